// The three frame images every menu draws its frame with.
#pragma once

#include "game/common/types.h"
#include "game/sprites/frame_image.h"

namespace pollimo::res {

enum MenuImage : s32 { BackButton = 0, GenericButton = 1, Header = 2, menuImageCount = 3 };

void loadMenuImages();
void destroyMenuImages();
// Null when its image did not load.
sprites::FrameImage* getMenuImage(s32 id);

}  // namespace pollimo::res
