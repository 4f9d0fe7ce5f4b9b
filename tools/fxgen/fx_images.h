// The images the world effects read: noise volumes, a noise picture and the
// soft mask around the hero. Every image comes from a fixed seed, so the data
// is the same on every machine.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::fxgen {

// 0xAARRGGBB words, rows from the top, slice after slice.
using Pixels = std::vector<u32>;

// Smooth fractal noise that tiles in all three axes; each channel is an
// independent field around 128, so shaders read it as a signed offset.
Pixels smoothNoiseVolume(u32 size, u32 seed);
// Independent random bytes per texel and channel (grain and flicker).
Pixels randomVolume(u32 size, u32 seed);
// Random opaque colour per pixel (the rewind's static).
Pixels randomImage(u32 size, u32 seed);
// Opaque grey: white in a disc of 0.3 of the side around the centre, falling
// smoothly to black at 0.5.
Pixels softDiscMask(u32 size);

// Writes the effects' textures below a data folder, as the game reads them:
// the volume assets "NoiseVolume" and "Random3D" of "fx.shaders" and the
// images "fx/shaders/noise_rgb.png" and "fx/shaders/pemo_mask.png".
bool writeEffectTextures(const std::string& dataFolder);

}  // namespace kx::tools::fxgen
