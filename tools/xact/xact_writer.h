// Writers of the cue engine's three files: global settings (.xgs),
// sound banks (.xsb) and in-memory PCM wave banks (.xwb), little-endian.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::xact {

constexpr u16 kNoParent = 0xFFFF;
constexpr u8 kVolume0Db = 0xB4;  // the volume byte of 0 dB

struct CategoryDesc {
    std::string name;
    u16 parent = 0;  // index of the parent category, kNoParent for the root
    u8 instanceLimit = 0xFF;
    u8 volume = kVolume0Db;
};

// "Global", "Default" and "Music": the categories every settings file has.
std::vector<CategoryDesc> defaultCategories();
// The defaults plus "Effects" and "Ambient", as the game uses them.
std::vector<CategoryDesc> gameCategories();

std::vector<u8> writeGlobalSettings(const std::vector<CategoryDesc>& categories);

struct WaveDesc {
    s32 channels = 1;
    s32 sampleRate = 22050;
    s32 bitsPerSample = 16;  // 8 (unsigned) or 16 (signed little-endian)
    std::vector<u8> data;    // interleaved frames
};

// The frames of a PCM WAV file of 8 or 16 bits; false for anything else.
bool readPcmWav(const std::vector<u8>& file, WaveDesc& wave);

// An in-memory wave bank of PCM entries named `bankName` (at most 63 bytes).
std::vector<u8> writeWaveBank(const std::string& bankName, const std::vector<WaveDesc>& waves);

struct CueDesc {
    std::string name;
    u16 waveIndex = 0;
    u16 category = 1;   // index into the settings' categories
    bool loop = false;  // loops for ever (ambience)
    u8 volume = kVolume0Db;
};

// A sound bank whose cues each play one sound of one track with one
// PlayWave event on wave `waveIndex` of the wave bank `waveBankName`.
std::vector<u8> writeSoundBank(const std::string& bankName, const std::string& waveBankName,
                               const std::vector<CueDesc>& cues);

}  // namespace kx::tools::xact
