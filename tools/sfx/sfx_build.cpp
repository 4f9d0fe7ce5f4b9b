// Renders a sound-effect parameter file to a mono 16-bit PCM WAV file,
// scaled to a common peak level:
//   sfx_build [--peak <dBFS>] <input .sfx> <output .wav>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/audio/sample_writer.h"
#include "tools/sfx/sound_desc.h"
#include "tools/sfx/sound_synth.h"

namespace {

int usage() {
    std::cerr << "usage: sfx_build [--peak <dBFS>] <input .sfx> <output .wav>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace sfx = kx::tools::sfx;
    double peakDb = -1.0;
    int i = 1;
    if (argc == 5 && std::string(argv[1]) == "--peak") {
        char* end = nullptr;
        peakDb = std::strtod(argv[2], &end);
        if (*end != '\0' || !(peakDb <= 0.0 && peakDb >= -60.0))
            return usage();
        i = 3;
    } else if (argc != 3) {
        return usage();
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
    std::string error;
    if (!sfx::parseSoundDesc(text.str(), sound, error)) {
        std::cerr << input << ": " << error << "\n";
        return 1;
    }
    std::vector<float> samples = sfx::renderSound(sound);
    if (!sfx::normalisePeak(samples, std::pow(10.0, peakDb / 20.0))) {
        std::cerr << input << ": the sound is silent\n";
        return 1;
    }
    namespace writer = kx::tools::audio;
    if (!writer::saveFile(output,
                          writer::writePcmWav(1, sfx::kSampleRate, 16, sfx::toPcm16(samples)))) {
        std::cerr << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
