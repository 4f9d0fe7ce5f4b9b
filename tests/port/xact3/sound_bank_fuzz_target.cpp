// Fuzz entry point for the sound files: a sound bank, a wave bank or the global settings
// (told apart by their magic). What passes the checks goes to FAudio on SDL's dummy
// driver beside the shipped files, and every cue of every sound bank is played.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "port/xact3/bank_check.h"
#include "port/xact3/cue_engine.h"
#include "tests/port/xact3/bank_fixtures.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

using kx::port::xact3::CueEngine;
using kx::port::xact3::SoundBank;
using kx::port::xact3::WaveBank;
using Bytes = std::vector<kx::u8>;

std::unique_ptr<CueEngine> engine;
Bytes settings;
std::vector<Bytes> shippedSoundBanks, shippedWaveBanks;

std::unique_ptr<CueEngine> startEngine(const Bytes& with) {
    std::unique_ptr<CueEngine> e = CueEngine::create();
    if (!e || e->initialize(250, with) != kx::port::xact3::kOk) {
        return nullptr;
    }
    return e;
}

bool hasMagic(const std::uint8_t* data, std::size_t size, const char* magic) {
    return size >= 4 && std::memcmp(data, magic, 4) == 0;
}

void playAll(const std::vector<const Bytes*>& soundBanks,
             const std::vector<const Bytes*>& waveBanks) {
    // Sound banks go before the wave banks they play from.
    std::vector<std::unique_ptr<WaveBank>> waves;
    for (const Bytes* b : waveBanks) {
        std::unique_ptr<WaveBank> bank;
        if (engine->createInMemoryWaveBank(b->data(), b->size(), bank) == kx::port::xact3::kOk) {
            waves.push_back(std::move(bank));
        }
    }
    std::vector<std::unique_ptr<SoundBank>> sounds;
    for (const Bytes* b : soundBanks) {
        std::unique_ptr<SoundBank> bank;
        if (engine->createSoundBank(b->data(), b->size(), bank) == kx::port::xact3::kOk) {
            sounds.push_back(std::move(bank));
        }
    }
    for (auto& bank : sounds) {
        for (kx::u16 cue = 0; bank->play(cue) != kx::port::xact3::kErrInvalidCueIndex; ++cue) {
            engine->doWork();
            if (cue == 0xFFFF) {
                break;
            }
        }
    }
    engine->doWork();
    for (auto& bank : sounds) {
        for (kx::u16 cue = 0; bank->stop(cue, 0) != kx::port::xact3::kErrInvalidCueIndex; ++cue) {
            if (cue == 0xFFFF) {
                break;
            }
        }
    }
    sounds.clear();
    waves.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    settings = kx::fuzz::dataFile("audio/pollimo.xgs");
    for (const char* bank : {"sfx", "ambient"}) {
        shippedSoundBanks.push_back(kx::fuzz::dataFile(std::string("audio/") + bank + ".xsb"));
        shippedWaveBanks.push_back(kx::fuzz::dataFile(std::string("audio/") + bank + ".xwb"));
    }
    engine = startEngine(settings);
    if (!engine) {
        __builtin_trap();
    }
    // A small wave bank to start from: the shipped ones take long to mutate.
    kx::fuzz::addSeed("small.xwb", kx::test::waveBankFile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, data + size);
    if (hasMagic(data, size, "XGSF")) {
        kx::port::xact3::SettingsInfo info;
        if (kx::port::xact3::checkGlobalSettings(data, size, info)) {
            // The dummy driver has one device: the fuzzed settings get it for a while.
            engine.reset();
            std::unique_ptr<CueEngine> other = startEngine(input);
            if (other) {
                other->shutDown();
            }
            other.reset();
            engine = startEngine(settings);
        }
        return 0;
    }
    std::vector<const Bytes*> soundBanks, waveBanks;
    for (size_t i = 0; i < shippedSoundBanks.size(); ++i) {
        soundBanks.push_back(&shippedSoundBanks[i]);
        waveBanks.push_back(&shippedWaveBanks[i]);
    }
    // The input takes the place of the shipped bank of its kind and name.
    if (hasMagic(data, size, "WBND")) {
        waveBanks = {&input};
    } else {
        soundBanks = {&input};
    }
    playAll(soundBanks, waveBanks);
    return 0;
}
