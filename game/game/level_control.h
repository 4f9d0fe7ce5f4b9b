// What the menus ask of the level being played: loading and starting it, the
// actions of the pause and game-over menus, and the dimming behind them. The
// level-play object implements it; tests put a recorder in its place.
#pragma once

#include <string>

#include "game/common/types.h"
#include "game/levels/level_id.h"

namespace pollimo::game {

class LevelControl {
public:
    virtual ~LevelControl() = default;

    // False when the level could not be loaded; nothing is started then.
    virtual bool loadLevel(const levels::LevelId& id, bool restart) = 0;
    virtual void startLevel(bool restarted) = 0;

    virtual levels::LevelId getLevelId() const = 0;
    virtual void setState(s32 state) = 0;
    virtual void restartLevel(bool afterDeath) = 0;
    virtual void completeLevel(bool bySkip) = 0;
    virtual void quitLevel() = 0;
    virtual void spawnScreenEffect(const std::string& name) = 0;
    // The level's dimming, 0 clear to 255 black.
    virtual s32& fadeValue() = 0;
    virtual void fadeInMenuBlur() = 0;
    virtual void fadeOutMenuBlur() = 0;
    virtual void fadeHud(s32 step) = 0;
    // 0 none at the volume given, 1 fade in from silence.
    virtual void setMusicFade(s32 mode, float volume) = 0;
};

}  // namespace pollimo::game
