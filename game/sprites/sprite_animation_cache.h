// Every .anim file loaded once per level and shared by all sprites of its kind.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/sprites/sprite_animation_set.h"

namespace pollimo::sprites {

class SpriteAnimationCache {
public:
    static void createInstance();
    static void destroyInstance();
    static SpriteAnimationCache* getInstance();

    // The set of that exact path, loaded on first use; null when it does not load
    // (and the next call tries the file again).
    SpriteAnimationSet* getSet(const std::string& path);
    // Frees every set: sprites must reattach theirs (SpriteTracker).
    void clearSets();

    // The same on the process-wide cache; null and nothing without one.
    static SpriteAnimationSet* get(const std::string& path);
    static void clear();

    s32 size() const { return static_cast<s32>(sets_.size()); }

private:
    std::map<std::string, std::unique_ptr<SpriteAnimationSet>> sets_;
};

}  // namespace pollimo::sprites
