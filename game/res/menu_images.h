// The three frame images every menu draws its frame with.
#pragma once

#include <string>

#include "game/common/types.h"
#include "game/sprites/frame_image.h"

namespace pollimo::res {

enum MenuImage : s32 { BackButton = 0, GenericButton = 1, Header = 2, menuImageCount = 3 };

void loadMenuImages();
void destroyMenuImages();
// Null when its image did not load.
sprites::FrameImage* getMenuImage(s32 id);
// The data files of the images that did not load, by path; empty when all loaded.
// Menus draw their buttons and headers with them: without one the game cannot run.
std::string missingMenuImages();

}  // namespace pollimo::res
