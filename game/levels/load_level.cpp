/*
 * Turns a level id into a path, adds the extension and parses that file, giving an empty pointer
 * when either step fails.
 */
#include "game/levels/load_level.h"

#include "game/levels/level_paths.h"

namespace pollimo::levels {

std::shared_ptr<PemoLevel> loadLevel(const LevelId& id) {
    const std::string path = getLevelPath(id);
    if (path.empty()) {
        return {};
    }
    auto level = std::make_shared<PemoLevel>();
    if (!level->load(path + ".pemolevel")) {
        return {};
    }
    return level;
}

}  // namespace pollimo::levels
