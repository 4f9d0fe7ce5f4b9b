// Small settings, sound and wave banks written by our writers: wave bank
// "sfx" with a short mono beep and a stereo hum, sound bank "sfx" with an
// effect cue "beep" and a looping ambience cue "hum".
#pragma once

#include <cmath>
#include <vector>

#include "tools/xact/xact_writer.h"

namespace kx::test {

namespace xw = tools::xact;

constexpr u16 kEffects = 3;  // category indices in xw::gameCategories()
constexpr u16 kAmbient = 4;

inline xw::WaveDesc tone(s32 frames, s32 channels, s32 rate = 22050) {
    xw::WaveDesc w;
    w.channels = channels;
    w.sampleRate = rate;
    w.bitsPerSample = 16;
    for (s32 f = 0; f < frames; ++f) {
        const s16 s = static_cast<s16>(8000.0 * std::sin(f * 0.05));
        for (s32 c = 0; c < channels; ++c) {
            w.data.push_back(static_cast<u8>(s & 0xFF));
            w.data.push_back(static_cast<u8>((s >> 8) & 0xFF));
        }
    }
    return w;
}

inline std::vector<u8> settingsFile() {
    return xw::writeGlobalSettings(xw::gameCategories());
}

inline std::vector<u8> waveBankFile(const std::string& name = "sfx") {
    return xw::writeWaveBank(name, {tone(2205, 1), tone(4410, 2)});
}

inline std::vector<u8> soundBankFile(const std::string& name = "sfx",
                                     const std::string& waveBank = "sfx",
                                     std::vector<xw::CueDesc> cues = {{"beep", 0, kEffects, false},
                                                                      {"hum", 1, kAmbient, true}}) {
    return xw::writeSoundBank(name, waveBank, cues);
}

}  // namespace kx::test
