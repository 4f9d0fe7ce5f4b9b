// A level kept behind a condition of its own (the bonus levels behind the
// community-group flag): whether it may be played, what a locked choice shows,
// and what finishing it brings.
#pragma once

#include <functional>
#include <tuple>

#include "game/levels/level_id.h"

namespace pollimo::menu {

struct SpecialLevelRule {
    std::function<bool()> isUnlocked;
    std::function<void()> onLocked;
    // Empty when finishing brings nothing.
    std::function<void()> onFinished;
};

// By kind, then world, then number; the profile does not count.
struct LevelIdOrder {
    bool operator()(const levels::LevelId& a, const levels::LevelId& b) const {
        return std::tie(a.kind, a.world, a.number) < std::tie(b.kind, b.world, b.number);
    }
};

}  // namespace pollimo::menu
