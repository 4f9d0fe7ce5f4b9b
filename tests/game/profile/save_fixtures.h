// An independent writer of the save-file layouts for tests: every field is put at the
// offset the layout gives, without the game's own writers.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "game/common/types.h"

namespace pollimo::profile::fixtures {

inline void put8(std::vector<u8>& b, size_t at, u32 v) {
    b[at] = static_cast<u8>(v);
}
inline void put16(std::vector<u8>& b, size_t at, u32 v) {
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}
inline void put32(std::vector<u8>& b, size_t at, u32 v) {
    for (size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<u8>(v >> (8 * i));
    }
}
inline void append16(std::vector<u8>& b, u32 v) {
    b.resize(b.size() + 2);
    put16(b, b.size() - 2, v);
}
inline void append32(std::vector<u8>& b, u32 v) {
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}

// "global/global.sav": 0 "GSS\0", 4 version, 8 slot, 9 build (unaligned), 13 member (v2).
inline std::vector<u8> globalSave(u32 version, u8 slot, u32 build, u8 member) {
    std::vector<u8> b(version >= 2 ? 14 : 13);
    std::memcpy(b.data(), "GSS", 4);
    put32(b, 4, version);
    put8(b, 8, slot);
    put32(b, 9, build);
    if (version >= 2) {
        put8(b, 13, member);
    }
    return b;
}

// Main levels per world and the first main level's index in the 77-entry arrays.
inline constexpr std::array<size_t, 4> mainLevels = {19, 19, 21, 18};
inline size_t levelIndex(s32 world, s32 number) {
    size_t index = 0;
    for (s32 w = 1; w < world; ++w) {
        index += mainLevels[static_cast<size_t>(w - 1)];
    }
    return index + static_cast<size_t>(number - 1);
}

// ".sav" version 3, 527 bytes:
//   0 "SAV\0"  4 version  8 wildcards  12 cutscene shown x4
//   16 skipped x77  93 completed x77  170 attempts x77 (u32)
//   478 last level x4 (u32)  494 current world  498 current level
//   502 music on  503 sfx on  504 full completion shown  505 game completed
//   506 reserved  507 menu notice  508 full screen  509 rumble  510 visual quality
//   511 counters x4 (u32)
struct Sav {
    u32 version = 3;
    u32 wildcards = 1;
    std::array<u8, 4> cutscene{};
    std::vector<std::pair<size_t, u8>> skipped;    // (index, flag)
    std::vector<std::pair<size_t, u8>> completed;  // (index, flag)
    std::vector<std::pair<size_t, u32>> attempts;  // (index, count)
    std::array<u32, 4> lastLevel = {1, 1, 1, 1};
    u32 world = 1;
    u32 level = 1;
    std::array<u8, 9> bytes = {1, 1, 0, 0, 0, 0, 1, 1, 0};
    std::array<u32, 4> counters{};

    std::vector<u8> build() const {
        std::vector<u8> b(527);
        std::memcpy(b.data(), "SAV", 4);
        put32(b, 4, version);
        put32(b, 8, wildcards);
        for (size_t i = 0; i < 4; ++i) {
            put8(b, 12 + i, cutscene[i]);
            put32(b, 478 + 4 * i, lastLevel[i]);
            put32(b, 511 + 4 * i, counters[i]);
        }
        for (auto [i, f] : skipped) {
            put8(b, 16 + i, f);
        }
        for (auto [i, f] : completed) {
            put8(b, 93 + i, f);
        }
        for (auto [i, n] : attempts) {
            put32(b, 170 + 4 * i, n);
        }
        put32(b, 494, world);
        put32(b, 498, level);
        for (size_t i = 0; i < 9; ++i) {
            put8(b, 502 + i, bytes[i]);
        }
        return b;
    }
};

// "_extra.sav":
//   0 music volume (u32)  4 sfx volume (u32)  8 current kind  9 announced x4
//   13 current bonus world  14 bonus level x4 (u16)  22 record count N
//   23 N records {world, u16 count C, C x {flags, u16 attempts}}
//   then, for slots 0..3: "PFS\0", u32 version, two texts {u16 byte length, UTF-16LE},
//   first flag, second flag.
struct Extra {
    struct Level {
        u8 flags;
        u16 attempts;
    };
    struct Record {
        u8 world;
        std::vector<Level> levels;
        s32 countOverride = -1;  // a stored count other than levels.size()
    };
    u32 music = 75;
    u32 sfx = 75;
    u8 kind = 0;
    std::array<u8, 4> announced{};
    u8 bonusWorld = 1;
    std::array<u16, 4> bonusLevel = {1, 1, 1, 1};
    std::vector<Record> records = {
        {1, {{0, 0}, {0, 0}, {0, 0}}}, {2, {{0, 0}, {0, 0}}}, {3, {{0, 0}, {0, 0}}}};
    s32 recordCountOverride = -1;
    bool identity = true;
    std::string identityMagic = std::string("PFS\0", 4);
    u32 identityVersion = 1;
    std::u16string name;
    std::u16string second;
    s32 nameLengthOverride = -1;
    u8 firstFlag = 0;
    u8 secondFlag = 0;

    static void text(std::vector<u8>& b, const std::u16string& t, s32 lengthOverride) {
        append16(b, lengthOverride >= 0 ? static_cast<u32>(lengthOverride)
                                        : static_cast<u32>(t.size() * 2));
        for (char16_t unit : t) {
            append16(b, unit);
        }
    }

    std::vector<u8> build() const {
        std::vector<u8> b(23);
        put32(b, 0, music);
        put32(b, 4, sfx);
        put8(b, 8, kind);
        for (size_t i = 0; i < 4; ++i) {
            put8(b, 9 + i, announced[i]);
            put16(b, 14 + 2 * i, bonusLevel[i]);
        }
        put8(b, 13, bonusWorld);
        put8(b, 22,
             recordCountOverride >= 0 ? static_cast<u32>(recordCountOverride)
                                      : static_cast<u32>(records.size()));
        for (const Record& r : records) {
            b.push_back(r.world);
            append16(b, r.countOverride >= 0 ? static_cast<u32>(r.countOverride)
                                             : static_cast<u32>(r.levels.size()));
            for (const Level& l : r.levels) {
                b.push_back(l.flags);
                append16(b, l.attempts);
            }
        }
        if (identity) {
            b.insert(b.end(), identityMagic.begin(), identityMagic.end());
            append32(b, identityVersion);
            text(b, name, nameLengthOverride);
            text(b, second, -1);
            b.push_back(firstFlag);
            b.push_back(secondFlag);
        }
        return b;
    }
};

// "_keybindings.sav": count A, then A x {u16 big-endian name length, name, K, K codes}.
inline std::vector<u8> keyBindings(
    const std::vector<std::pair<std::string, std::vector<u8>>>& actions) {
    std::vector<u8> b{static_cast<u8>(actions.size())};
    for (const auto& [name, keys] : actions) {
        b.push_back(static_cast<u8>(name.size() >> 8));
        b.push_back(static_cast<u8>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(static_cast<u8>(keys.size()));
        b.insert(b.end(), keys.begin(), keys.end());
    }
    return b;
}

}  // namespace pollimo::profile::fixtures
