// Renders a score offline through a General MIDI sound font to stereo
// float samples, interleaved.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"
#include "tools/music/score.h"

namespace kx::tools::music {

constexpr s32 kMusicRate = 44100;

struct Rendering {
    // With a loop: the sections before it and one pass of the loop, ending
    // so that `loop` follows without a seam; without: the whole piece and
    // its tail.
    std::vector<float> intro;
    // One pass of the loop as it sounds when it follows itself: what rings on
    // past its end is at its start. Empty without a loop.
    std::vector<float> loop;
};

// Both parts scaled together so that their peak is `peak` (0..1).
bool renderScore(const Score& score, const std::string& soundFontPath, double peak, Rendering& out,
                 std::string& error);

}  // namespace kx::tools::music
