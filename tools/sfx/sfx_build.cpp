// Renders a sound-effect parameter file to a mono 16-bit PCM WAV file,
// brought to its category's level from the content's targets file (or to a
// peak of -1 dBFS without one):
//   sfx_build [--levels <targets file> <category>] <input .sfx> <output .wav>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/audio/loudness.h"
#include "tools/audio/sample_writer.h"
#include "tools/sfx/sound_desc.h"
#include "tools/sfx/sound_synth.h"

namespace {

// Status 2 marks a wrong command line; failures during the work return 1.
int usage() {
    std::cerr
        << "usage: sfx_build [--levels <targets file> <category>] <input .sfx> <output .wav>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace sfx = kx::tools::sfx;
    namespace audio = kx::tools::audio;
    audio::LevelTarget target{audio::Measure::Loudest, -1.0, -1.0};
    std::string levels, category;
    int i = 1;
    // The count includes the program name, so input and output are argv[4] and argv[5] here, and
    // argv[1] and argv[2] in the short form.
    if (argc == 6 && std::string(argv[1]) == "--levels") {
        levels = argv[2];
        category = argv[3];
        i = 4;
    } else if (argc != 3) {
        return usage();
    }
    std::string error;
    if (!levels.empty() && !audio::readLevelTarget(levels, category, target, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::string input = argv[i], output = argv[i + 1];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << input << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    sfx::SoundDesc sound;
    if (!sfx::parseSoundDesc(text.str(), sound, error)) {
        std::cerr << input << ": " << error << "\n";
        return 1;
    }
    std::vector<float> samples = sfx::renderSound(sound);
    const double peak = audio::peakOf(samples);
    // Checked before the peak is turned into decibels, since zero has no finite level.
    if (peak <= 1e-9) {
        std::cerr << input << ": the sound is silent\n";
        return 1;
    }
    const double loudness = audio::loudnessOf(samples, 1, sfx::kSampleRate, target.measure);
    // Peak and loudness are both measured before scaling, and one gain serves all samples, so the
    // balance within the sound stays as rendered.
    const float gain = static_cast<float>(audio::levelGain(audio::toDb(peak), loudness, target));
    for (float& s : samples)
        s *= gain;
    namespace writer = kx::tools::audio;
    // The conversion has to follow the gain, because toPcm16 clamps whatever lies beyond full
    // scale.
    if (!writer::saveFile(output,
                          writer::writePcmWav(1, sfx::kSampleRate, 16, sfx::toPcm16(samples)))) {
        std::cerr << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
