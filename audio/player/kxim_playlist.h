// The KXIM playlist: sample lines, labels, jumps and settings of a small
// text file that builds a tune from an intro and looping sections.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::audio::player {

struct KXIMPlaylist {
    std::map<std::string, std::string> settings;  // a later line replaces a value
    std::map<std::string, u32> labels;            // name -> sequence position
    std::map<u32, std::string> jumps;             // position -> label, after that sample
    std::vector<u32> sequence;                    // indexes into names, one per sample line
    std::vector<std::string> names;               // distinct sample names, first use first

    // Parses the text; lines end at LF or CR, empty ones are skipped and
    // nothing is trimmed.
    static KXIMPlaylist parse(const std::string& text);

    // Every jump names a label that some line defines.
    bool jumpsResolve() const;
    // The position after `position`: its jump's label, or the next line.
    u32 next(u32 position) const;
    // Text of a setting; empty when missing.
    std::string setting(const std::string& key) const;
};

}  // namespace kx::audio::player
