// The pause and game-over menus of a level as the level play drives them. The
// menus themselves are built elsewhere and handed in through a factory; a level
// without them plays on, and the pause button then does nothing.
#pragma once

#include <functional>
#include <memory>

#include "game/common/types.h"

namespace pollimo::game {

class Game;

class LevelMenus {
public:
    virtual ~LevelMenus() = default;
    virtual void openPause(s32 resumeState) = 0;
    virtual void openGameOver() = 0;
    // One frame of the open menu; true while the level is to be drawn under it.
    virtual bool update(float dt) = 0;
    virtual void render() = 0;
    virtual void layout() = 0;
};

using LevelMenusFactory = std::function<std::unique_ptr<LevelMenus>(Game&)>;

}  // namespace pollimo::game
