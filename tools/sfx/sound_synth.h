// Renders a sound description to mono samples at one fixed rate, and
// scales and converts them for the 16-bit PCM files the game loads.
#pragma once

#include <vector>

#include "core/code/types.h"
#include "tools/sfx/sound_desc.h"

namespace kx::tools::sfx {

constexpr s32 kSampleRate = 22050;

// Unscaled samples, length * rate of them. A loop's last sample leads into
// its first without a step: what rings past the end is folded into the start.
std::vector<float> renderSound(const SoundDesc& sound);

// Scales the samples so that their largest magnitude is `peak` (0..1 of
// full scale); false for silence.
bool normalisePeak(std::vector<float>& samples, double peak);

std::vector<s16> toPcm16(const std::vector<float>& samples);

}  // namespace kx::tools::sfx
