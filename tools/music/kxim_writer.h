// Writes the music players' playlist text: samples named below a root,
// played in order, the last one looping when a loop is asked for.
#pragma once

#include <string>
#include <vector>

namespace kx::tools::music {

// `root` goes in front of each name when the player opens it. With
// `loopLast` the last sample repeats for ever after the ones before it.
std::string writeKximPlaylist(const std::string& root, const std::vector<std::string>& samples,
                              bool loopLast);

}  // namespace kx::tools::music
