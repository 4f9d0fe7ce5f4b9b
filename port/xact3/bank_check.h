// Checks of settings, sound-bank and wave-bank files before the cue engine
// reads them: the engine trusts every count and offset, so anything it
// would read past, index out of range or not understand is refused here.
// Accepted: the little-endian form with categories (no variables, curves
// or effect presets), sound cues on one-track sounds of PlayWave events,
// and in-memory PCM wave banks.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::port::xact3 {

// Categories an engine has without a settings file.
constexpr u16 kDefaultCategoryCount = 3;

struct SettingsInfo {
    u16 categoryCount = 0;
};

struct WaveRef {
    u8 waveBank = 0;  // index into SoundBankInfo::waveBankNames
    u16 wave = 0;
};

struct SoundBankInfo {
    std::string name;
    std::vector<std::string> waveBankNames;
    std::vector<std::vector<WaveRef>> cueWaves;  // per cue, the waves its sound plays
};

struct WaveBankInfo {
    std::string name;
    u32 entryCount = 0;
};

bool checkGlobalSettings(const u8* data, size_t size, SettingsInfo& info);
bool checkSoundBank(const u8* data, size_t size, u16 categoryCount, SoundBankInfo& info);
bool checkWaveBank(const u8* data, size_t size, WaveBankInfo& info);

}  // namespace kx::port::xact3
