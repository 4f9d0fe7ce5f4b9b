// Fuzz entry point for the .anim reader: every animation read is played forward
// and backward on a sprite. Built into the bounded CTest run (anim_fuzz_test.cpp)
// and, with clang and KX_FUZZ, into a libFuzzer program.
#include <cstddef>
#include <cstdint>

#include "game/sprites/sprite.h"
#include "game/sprites/sprite_animation_set.h"
#include "game/sprites/sprite_tracker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pollimo::sprites;
    SpriteAnimationSet set;
    if (!set.parse(data, static_cast<pollimo::u32>(size))) {
        return 0;
    }
    SpriteTracker::createInstance();
    {
        Sprite sprite;
        sprite.setAnimationSet(&set);
        for (const auto& [name, animation] : set.all()) {
            sprite.playAnimation(0, name, 0, false);
            for (int i = 0; i < 8; ++i) {
                sprite.stepForward(i % 2 == 0, i % 3 == 0);
            }
            sprite.playAnimation(1, name, 0, true);
            for (int i = 0; i < 8; ++i) {
                sprite.stepBackward(false, false);
            }
            sprite.setFrame(animation.frameCount() - 1);
            sprite.applyCurrentFrame();
            sprite.moveToAnimationStart(name);
            sprite.snapToTile();
        }
    }
    SpriteTracker::destroyInstance();
    return 0;
}
