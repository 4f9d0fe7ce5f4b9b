/*
 * Builds the playlist text in one string; for a loop, the label goes before the last sample and
 * the closing goto returns to it, while an empty list gets neither.
 */
#include "tools/music/kxim_writer.h"

namespace kx::tools::music {

std::string writeKximPlaylist(const std::string& root, const std::vector<std::string>& samples,
                              bool loopLast) {
    std::string text = "# Written by music_build from its score.\n";
    if (!root.empty())
        text += "root=" + root + ";\n";
    for (size_t i = 0; i < samples.size(); ++i) {
        if (loopLast && i + 1 == samples.size())
            text += "loop:\n";
        text += samples[i] + "\n";
    }
    if (loopLast && !samples.empty())
        text += "goto loop\n";
    return text;
}

}  // namespace kx::tools::music
