// Sprites that must not load a sheet during play hold every sheet of their set.
#pragma once

namespace pollimo::sprites {

class Sprite;

// Clears the sprite's held handles and holds the sheet texture of every
// animation of its set that names one; nothing without a set.
void holdSheetTextures(Sprite& sprite);

}  // namespace pollimo::sprites
