/*
 * Sorts the lines of a playlist into samples, labels, jumps and settings, then tells which
 * position follows a sample. Positions count sample lines only. The lines "a", "loop:", "b", "goto
 * loop" give the sequence 0, 1, the label at 1 and a jump after 1, so next(1) is 1 and b repeats.
 */
#include "audio/player/kxim_playlist.h"

#include <algorithm>

namespace kx::audio::player {

namespace {

void parseLine(KXIMPlaylist& p, const std::string& line) {
    if (line[0] == '#')
        return;
    if (line.compare(0, 5, "goto ") == 0) {
        // Belongs to the last sample line so far; the first jump there counts.
        if (!p.sequence.empty()) {
            p.jumps.emplace(static_cast<u32>(p.sequence.size() - 1), line.substr(5));
        }
        return;
    }
    if (line.back() == ':') {
        // Marks the next sample line; after the last one it equals the sequence's size, which
        // means the end. The first definition of a name counts.
        p.labels.emplace(line.substr(0, line.size() - 1), static_cast<u32>(p.sequence.size()));
        return;
    }
    if (line.back() == ';') {
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            // For "volume=-6;" the '=' is at 6 and the size is 10, so the value is the 2
            // characters from 7.
            p.settings[line.substr(0, eq)] = line.substr(eq + 1, line.size() - 1 - (eq + 1));
        }
        return;
    }
    auto it = std::find(p.names.begin(), p.names.end(), line);
    if (it == p.names.end()) {
        p.names.push_back(line);
        it = p.names.end() - 1;
    }
    p.sequence.push_back(static_cast<u32>(it - p.names.begin()));
}

}  // namespace

KXIMPlaylist KXIMPlaylist::parse(const std::string& text) {
    KXIMPlaylist p;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        // CR LF leaves an empty piece between its two characters; parseLine needs at least one
        // character.
        if (end > start)
            parseLine(p, text.substr(start, end - start));
        start = end + 1;
    }
    return p;
}

bool KXIMPlaylist::jumpsResolve() const {
    return std::all_of(jumps.begin(), jumps.end(),
                       [&](const auto& jump) { return labels.count(jump.second) != 0; });
}

u32 KXIMPlaylist::next(u32 position) const {
    auto jump = jumps.find(position);
    if (jump == jumps.end())
        return position + 1;
    auto label = labels.find(jump->second);
    return label == labels.end() ? static_cast<u32>(sequence.size()) : label->second;
}

std::string KXIMPlaylist::setting(const std::string& key) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
}

}  // namespace kx::audio::player
