/*
 * Translates the game's sound enums into the strings that the audio players use, through tables
 * indexed by enum value. Values outside a table give null, a placeholder or an empty string,
 * depending on the function, and soundCueFromName searches the cue table in the opposite
 * direction.
 */
#include "game/audio/audio_ids.h"

#include <array>

namespace pollimo::audio {

namespace {

// The position is the SoundCue value, so a new cue must be inserted at the same place here and in
// the enum.
constexpr std::array<const char*, soundCueCount> kCueNames = {
    "appear",
    "brick-hit-ground",
    "brick-hit-ground-sewer",
    "brick-switch",
    "bridge-builder",
    "bubble-suit",
    "bubble-suit-disable",
    "cannot-use-item",
    "climb",
    "crate-create",
    "crate-fall",
    "crate-fall-sewer",
    "disappear",
    "fly",
    "footsteps",
    "footsteps-grass",
    "footsteps-wood",
    "footsteps-sewer",
    "freeze-miss",
    "freeze-o-matic",
    "generic-bleep",
    "ghost-in-lava",
    "ghost-in-trap",
    "ghost-trap",
    "grab-egg",
    "hit-ground",
    "hit-ground-grass",
    "hit-ground-sewer",
    "hit-monster",
    "hit-spikes",
    "item-switch",
    "jump",
    "negative-bleep",
    "pause",
    "positive-bleep",
    "shot",
    "snail-sucker",
    "snailsuck",
    "swim",
    "telewarp",
    "telewarp-activate",
    "telewarp-choose",
    "pemo-in-lava",
    "water",
    "water-in",
    "water-out",
};

constexpr std::array<const char*, 5> kAmbienceNames = {
    "forest_falls", "creepy_castle", "slimy_sewer", "bubble_barrage", "waterfall"};

constexpr std::array<const char*, 2> kJingleNames = {"LevelComplete.ogg", "PollimoDies.ogg"};

// These are paths below the base path, whereas the jingle table holds bare file names that
// playJingle puts behind its own folder.
constexpr std::array<const char*, 2> kMusicPaths = {"audio/music/Title.kxim",
                                                    "audio/music/Credits.kxim"};

// Bounds-checks an enum value that may have been cast from any integer. With the five ambience
// names, index 4 gives "waterfall", while 5 and -1 give null.
template <size_t N>
const char* lookup(const std::array<const char*, N>& table, s32 index) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)]
                                                        : nullptr;
}

}  // namespace

std::string categoryName(AudioCategory category) {
    switch (category) {
        case Jingles: return "Jingles";
        case Music: return "Music";
        case Ambient: return "Ambient";
        default: return "Effects";
    }
}

std::string ambienceName(Ambience ambience) {
    const char* name = lookup(kAmbienceNames, ambience);
    return name ? name : "<unknown>";
}

std::string jingleName(Jingle jingle) {
    const char* name = lookup(kJingleNames, jingle);
    return name ? name : "<unknown>";
}

const char* soundCueName(SoundCue cue) {
    return lookup(kCueNames, cue);
}

// Compares names exactly, including case, from the first cue on. When nothing matches, out keeps
// its previous value.
bool soundCueFromName(const std::string& name, SoundCue& out) {
    for (s32 c = 0; c < soundCueCount; ++c) {
        const char* n = soundCueName(SoundCue(c));
        // The null test comes first because a std::string must not be compared with a null
        // pointer.
        if (n && name == n) {
            out = SoundCue(c);
            return true;
        }
    }
    return false;
}

std::string musicPath(MusicTrack track) {
    const char* path = lookup(kMusicPaths, track);
    return path ? path : "";
}

}  // namespace pollimo::audio
