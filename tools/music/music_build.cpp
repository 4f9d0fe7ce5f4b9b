// Renders a score to Ogg Vorbis through a General MIDI sound font, brought
// to its category's level from the content's targets file (or to a peak of
// -3 dBFS without one):
//   music_build [--levels <targets file> <category>] [--root <prefix>]
//               <sound font> <score> <output .kxim|.ogg>
// A ".kxim" output is a playlist that plays <name>Intro.ogg once and then
// loops <name>Loop.ogg, both written beside it; its root is the prefix
// (the folder the game opens them from). An ".ogg" output is a piece
// without a loop, such as a jingle.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/codec/ogg/ogg_decoder.h"
#include "core/fs/windows_file_system.h"
#include "tools/audio/loudness.h"
#include "tools/audio/sample_writer.h"
#include "tools/music/kxim_writer.h"
#include "tools/music/score.h"
#include "tools/music/score_renderer.h"

namespace {

namespace music = kx::tools::music;
namespace writer = kx::tools::audio;

constexpr float kQuality = 0.3f;
constexpr kx::s32 kFileSystem = 0;

int usage() {
    std::cerr << "usage: music_build [--levels <targets file> <category>] [--root <prefix>] "
                 "<sound font> <score> <output .kxim|.ogg>\n";
    return 2;
}

bool save(const std::vector<float>& samples, const std::string& path) {
    const writer::Bytes bytes = writer::writeOggVorbis(2, music::kMusicRate, samples, kQuality);
    if (bytes.empty() || !writer::saveFile(path, bytes)) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

// The peak of the file as the game decodes it.
double decodedPeak(const std::string& path) {
    kx::audio::codec::ogg::OggDecoder d(path, kFileSystem);
    const kx::s32 channels = d.getChannels();
    if (channels <= 0)
        return 0;
    std::vector<float> block(4096 * static_cast<size_t>(channels));
    double peak = 0;
    for (;;) {
        const kx::s32 got = d.decodeInterleaved(kx::audio::codec::SampleType::Float, block.data(),
                                                channels, 4096, 0);
        block.resize(static_cast<size_t>(got * channels));
        peak = std::max(peak, writer::peakOf(block));
        if (got < 4096)
            return peak;
        block.resize(4096 * static_cast<size_t>(channels));
    }
}

// The encoder rings a little past the peaks it was given: the parts are
// written again, all a little lower so that they still join, until every
// decoded file keeps the ceiling.
bool encode(std::vector<std::vector<float>> parts, const std::vector<std::string>& paths,
            double ceilingDb) {
    const double ceiling = writer::fromDb(ceilingDb);
    for (int attempt = 0; attempt < 8; ++attempt) {
        double peak = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!save(parts[i], paths[i]))
                return false;
            const double p = decodedPeak(paths[i]);
            if (p <= 0) {
                std::cerr << "cannot read back " << paths[i] << "\n";
                return false;
            }
            peak = std::max(peak, p);
        }
        if (peak <= ceiling)
            return true;
        const float gain = static_cast<float>(ceiling / peak * 0.995);
        for (auto& part : parts)
            for (float& s : part)
                s *= gain;
    }
    std::cerr << paths.front() << ": the encoded file keeps passing its ceiling\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto files = kx::fs::WindowsFileSystem::create(kFileSystem);
    writer::LevelTarget target{writer::Measure::Mean, -3.0, -3.0};
    std::string error;
    if (args.size() >= 3 && args[0] == "--levels") {
        if (!writer::readLevelTarget(args[1], args[2], target, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        args.erase(args.begin(), args.begin() + 3);
    }
    std::string root;
    if (args.size() == 5 && args[0] == "--root") {
        root = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3)
        return usage();
    const std::string& soundFont = args[0];
    const std::string& scorePath = args[1];
    const std::filesystem::path output = args[2];
    std::ifstream in(scorePath, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << scorePath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    music::Score score;
    if (!music::parseScore(text.str(), score, error)) {
        std::cerr << scorePath << ": " << error << "\n";
        return 1;
    }
    const bool playlist = output.extension() == ".kxim";
    if (!playlist && output.extension() != ".ogg")
        return usage();
    if (playlist != (score.loop() != nullptr)) {
        std::cerr << scorePath << ": a playlist needs a loop section, an Ogg file none\n";
        return 1;
    }
    music::Rendering rendering;
    if (!music::renderScore(score, soundFont, 1.0, rendering, error)) {
        std::cerr << scorePath << ": " << error << "\n";
        return 1;
    }
    // Intro and loop are one piece: one gain for both.
    std::vector<float> whole = rendering.intro;
    whole.insert(whole.end(), rendering.loop.begin(), rendering.loop.end());
    const double loudness = writer::loudnessOf(whole, 2, music::kMusicRate, target.measure);
    const float gain = static_cast<float>(
        writer::levelGain(writer::toDb(writer::peakOf(whole)), loudness, target));
    for (std::vector<float>* part : {&rendering.intro, &rendering.loop})
        for (float& s : *part)
            s *= gain;
    if (!playlist)
        return encode({rendering.intro}, {output.string()}, target.ceilingDb) ? 0 : 1;
    const std::string stem = output.stem().string();
    const std::filesystem::path folder = output.parent_path();
    const std::string intro = stem + "Intro.ogg", loop = stem + "Loop.ogg";
    if (!encode({rendering.intro, rendering.loop},
                {(folder / intro).string(), (folder / loop).string()}, target.ceilingDb))
        return 1;
    std::ofstream list(output, std::ios::binary | std::ios::trunc);
    list << music::writeKximPlaylist(root, {intro, loop}, true);
    if (!list) {
        std::cerr << "cannot write " << output.string() << "\n";
        return 1;
    }
    return 0;
}
