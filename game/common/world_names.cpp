/*
 * Translates between world ids and names, falling back to world 1 both ways: id 0 or 9 gives the
 * name of world 1.
 */
#include "game/common/world_names.h"

#include "game/levels/level_paths.h"

namespace pollimo {

std::string getWorldName(s32 world) {
    return levels::worldName(world >= 2 && world <= levels::worldCount ? world : 1);
}

s32 getWorldByName(const std::string& name) {
    for (s32 world = 1; world <= levels::worldCount; ++world) {
        if (name == levels::worldName(world)) {
            return world;
        }
    }
    return 1;
}

}  // namespace pollimo
