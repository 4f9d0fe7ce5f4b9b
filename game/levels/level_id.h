// Which level: a world's main, cutscene or bonus level, or a level kept in the
// user's folder for a profile or for everyone.
#pragma once

#include "game/common/types.h"

namespace pollimo::levels {

enum LevelKind : s32 {
    Main = 0,
    Cutscene = 1,
    Bonus = 2,
    ProfileLevel = 3,
    GlobalLevel = 4,
};

// Profile slot number meaning "no profile".
inline constexpr s32 noProfile = 5;

inline constexpr s32 worldCount = 4;

struct LevelId {
    s32 world = -1;   // 1..4
    s32 number = 0;   // 1-based; 0 for a world's cutscene
    s32 kind = Main;  // LevelKind
    s32 profile = noProfile;

    bool operator==(const LevelId&) const = default;
};

inline constexpr LevelId noLevel{-1, 0, Main, noProfile};

}  // namespace pollimo::levels
