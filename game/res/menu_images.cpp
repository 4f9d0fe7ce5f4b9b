/*
 * Loads the menu images named in the configuration and owns them by id. An image that fails to
 * load leaves its slot as it was, empty on the first load, and missingMenuImages lists the empty
 * slots.
 */
#include "game/res/menu_images.h"

#include <array>
#include <memory>

#include "game/cfg/game_config.h"

namespace pollimo::res {

namespace {
std::array<std::unique_ptr<sprites::FrameImage>, menuImageCount> images;
const char* const names[menuImageCount] = {"back_button", "generic_button", "header"};
}  // namespace

void loadMenuImages() {
    for (s32 id = 0; id < menuImageCount; ++id) {
        const std::string prefix = std::string("pemo.menu.images.") + names[id];
        auto image = std::make_unique<sprites::FrameImage>();
        if (image->load(cfg::getString(prefix + ".filename"), cfg::getInteger(prefix + ".width"),
                        cfg::getInteger(prefix + ".height"))) {
            images[id] = std::move(image);
        }
    }
}

void destroyMenuImages() {
    for (auto& i : images) {
        i.reset();
    }
}

std::string missingMenuImages() {
    std::string missing;
    for (s32 id = 0; id < menuImageCount; ++id) {
        if (!images[size_t(id)]) {
            const std::string file =
                cfg::getString(std::string("pemo.menu.images.") + names[id] + ".filename");
            // Names the file when one is configured, else the image itself: with no filename set
            // for the third image the list says "header", not a bare "textures/".
            missing += (missing.empty() ? "" : ", ") +
                       (file.empty() ? std::string(names[id]) : "textures/" + file);
        }
    }
    return missing;
}

sprites::FrameImage* getMenuImage(s32 id) { return id >= 0 && id < menuImageCount ? images[id].get() : nullptr; }

}  // namespace pollimo::res
