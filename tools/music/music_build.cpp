// Renders a score to Ogg Vorbis through a General MIDI sound font:
//   music_build [--root <prefix>] <sound font> <score> <output .kxim|.ogg>
// A ".kxim" output is a playlist that plays <name>Intro.ogg once and then
// loops <name>Loop.ogg, both written beside it; its root is the prefix
// (the folder the game opens them from). An ".ogg" output is a piece
// without a loop, such as a jingle.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/audio/sample_writer.h"
#include "tools/music/kxim_writer.h"
#include "tools/music/score.h"
#include "tools/music/score_renderer.h"

namespace {

namespace music = kx::tools::music;
namespace writer = kx::tools::audio;

// Music sits a little below the effects' peak.
constexpr double kPeak = 0.708;  // -3 dBFS
constexpr float kQuality = 0.3f;

int usage() {
    std::cerr << "usage: music_build [--root <prefix>] <sound font> <score> <output .kxim|.ogg>\n";
    return 2;
}

bool encode(const std::vector<float>& samples, const std::string& path) {
    const writer::Bytes bytes = writer::writeOggVorbis(2, music::kMusicRate, samples, kQuality);
    if (bytes.empty() || !writer::saveFile(path, bytes)) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
    std::string error;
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
    if (!music::renderScore(score, soundFont, kPeak, rendering, error)) {
        std::cerr << scorePath << ": " << error << "\n";
        return 1;
    }
    if (!playlist)
        return encode(rendering.intro, output.string()) ? 0 : 1;
    const std::string stem = output.stem().string();
    const std::filesystem::path folder = output.parent_path();
    const std::string intro = stem + "Intro.ogg", loop = stem + "Loop.ogg";
    if (!encode(rendering.intro, (folder / intro).string()) ||
        !encode(rendering.loop, (folder / loop).string()))
        return 1;
    std::ofstream list(output, std::ios::binary | std::ios::trunc);
    list << music::writeKximPlaylist(root, {intro, loop}, true);
    if (!list) {
        std::cerr << "cannot write " << output.string() << "\n";
        return 1;
    }
    return 0;
}
