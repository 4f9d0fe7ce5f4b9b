// Conversions between linear gain and decibels, and between frequency
// ratio and semitones. Gains and ratios at or below the floor map to the
// floor instead of minus infinity.
#pragma once

#include <cmath>

namespace kx::snd {

constexpr float kMinVolumeDb = -100.0f;        // gain 1e-5
constexpr float kMinPitchSemitones = -120.0f;  // ratio 1/1024, the engine's lowest

inline float linearToDb(float volume) {
    return volume > 1e-5f ? 20.0f * std::log10(volume) : kMinVolumeDb;
}

inline float dbToLinear(float db) {
    return std::pow(10.0f, db / 20.0f);
}

inline float ratioToSemitones(float ratio) {
    return ratio > 1.0f / 1024.0f ? 12.0f * std::log10(ratio) / std::log10(2.0f)
                                  : kMinPitchSemitones;
}

inline float semitonesToRatio(float semitones) {
    return std::pow(2.0f, semitones / 12.0f);
}

}  // namespace kx::snd
