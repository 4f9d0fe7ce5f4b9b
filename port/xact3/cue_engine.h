// The cue engine over FACT: global settings, sound banks, in-memory wave
// banks, cues by index and categories. Every file is checked before the
// engine sees it, and a cue plays only when each wave it names is in a
// loaded wave bank.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "port/xact3/bank_check.h"
#include "port/xact3/xact_result.h"

struct FACTAudioEngine;
struct FACTSoundBank;
struct FACTWaveBank;
struct FACTCue;

namespace kx::port::xact3 {

class CueEngine;
class SoundBank;

// A prepared cue, for callers that watch its state.
class Cue {
public:
    ~Cue();
    Cue(const Cue&) = delete;
    Cue& operator=(const Cue&) = delete;

    Result play();
    Result stop(u32 flags);
    u32 getState() const;  // 0 once the bank is gone

private:
    friend class SoundBank;
    Cue(SoundBank* bank, FACTCue* cue) : bank_(bank), cue_(cue) {}
    void detach() { bank_ = nullptr, cue_ = nullptr; }

    SoundBank* bank_;
    FACTCue* cue_;
};

class SoundBank {
public:
    ~SoundBank();  // destroys the bank when still alive
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    u16 getCueIndex(const std::string& name) const;
    Result play(u16 cueIndex);
    Result stop(u16 cueIndex, u32 flags);
    Result prepare(u16 cueIndex, std::unique_ptr<Cue>& cue);
    bool isInUse() const;
    Result destroy();

private:
    friend class CueEngine;
    friend class Cue;
    SoundBank(CueEngine* engine, FACTSoundBank* bank, SoundBankInfo info)
        : engine_(engine), bank_(bank), info_(std::move(info)) {}
    void detach();
    Result checkWaves(u16 cueIndex) const;

    CueEngine* engine_;
    FACTSoundBank* bank_;
    SoundBankInfo info_;
    std::vector<Cue*> cues_;
};

// The data must stay valid as long as the bank.
class WaveBank {
public:
    ~WaveBank();
    WaveBank(const WaveBank&) = delete;
    WaveBank& operator=(const WaveBank&) = delete;

    const std::string& getName() const { return info_.name; }
    u32 getEntryCount() const { return info_.entryCount; }
    Result destroy();

private:
    friend class CueEngine;
    WaveBank(CueEngine* engine, FACTWaveBank* bank, WaveBankInfo info)
        : engine_(engine), bank_(bank), info_(std::move(info)) {}
    void detach() { engine_ = nullptr, bank_ = nullptr; }

    CueEngine* engine_;
    FACTWaveBank* bank_;
    WaveBankInfo info_;
};

class CueEngine {
public:
    // Null when FACT cannot make an engine.
    static std::unique_ptr<CueEngine> create();
    ~CueEngine();  // releases the engine, then frees the settings
    CueEngine(const CueEngine&) = delete;
    CueEngine& operator=(const CueEngine&) = delete;

    // Empty settings: the engine's default categories only.
    Result initialize(u32 lookAheadMs, std::vector<u8> settings);
    Result shutDown();
    Result doWork();

    // The data must stay valid as long as the bank.
    Result createSoundBank(const u8* data, size_t size, std::unique_ptr<SoundBank>& bank);
    Result createInMemoryWaveBank(const u8* data, size_t size, std::unique_ptr<WaveBank>& bank);

    u16 getCategory(const std::string& name) const;
    Result stop(u16 category, u32 flags);
    Result pause(u16 category, bool paused);
    Result setVolume(u16 category, float volume);

private:
    friend class SoundBank;
    friend class WaveBank;
    explicit CueEngine(FACTAudioEngine* engine) : engine_(engine) {}
    const WaveBank* findWaveBank(const std::string& name) const;
    bool validCategory(u16 category) const { return initialized_ && category < categoryCount_; }

    FACTAudioEngine* engine_;
    bool startFailed_ = false;
    std::vector<u8> settings_;
    bool initialized_ = false;
    u16 categoryCount_ = 0;
    std::vector<SoundBank*> soundBanks_;
    std::vector<WaveBank*> waveBanks_;
};

}  // namespace kx::port::xact3
