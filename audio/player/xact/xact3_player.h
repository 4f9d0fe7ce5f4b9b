// The sound-effect player on the cue engine: global settings, sound and
// wave banks kept by file name, cues played and stopped by name across
// all sound banks, and the categories of the settings.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/player/sound_player.h"
#include "core/code/types.h"

namespace kx::code {
class Buffer;
}

namespace kx::port::xact3 {
class CueEngine;
class SoundBank;
class WaveBank;
class MappedFile;
}  // namespace kx::port::xact3

namespace kx::audio::player {

class Xact3Player : public SoundPlayer {
public:
    Xact3Player();
    ~Xact3Player() override;
    Xact3Player(const Xact3Player&) = delete;
    Xact3Player& operator=(const Xact3Player&) = delete;

    // An empty name starts the engine without global settings.
    bool initialize(const std::string& globalSettingsFile);
    bool loadSoundBank(const std::string& file);
    bool unloadSoundBank(const std::string& file);
    bool unloadAllSoundBanks();
    bool loadWaveBank(const std::string& file, bool memoryMapped);
    bool unloadWaveBank(const std::string& file);
    bool unloadAllWaveBanks();
    bool shutdown();

    void update() override;
    bool playCue(const std::string& name) override;
    bool stopCue(const std::string& name) override;
    bool hasCategory(const std::string& name) override;
    bool stopCategory(const std::string& name) override;
    bool pauseCategory(const std::string& name) override;
    bool resumeCategory(const std::string& name) override;
    bool setCategoryVolume(const std::string& name, float volume) override;

    // Texts of the engine's result codes, "[unknown]" for any other.
    static const char* errorName(u32 code);
    static const char* errorDescription(u32 code);

private:
    struct SoundBankEntry {
        std::shared_ptr<code::Buffer> data;  // must outlive the bank
        std::unique_ptr<port::xact3::SoundBank> bank;
    };
    struct WaveBankEntry {
        std::shared_ptr<code::Buffer> data;                // read through the file layer, or
        std::unique_ptr<port::xact3::MappedFile> mapping;  // mapped
        std::unique_ptr<port::xact3::WaveBank> bank;
    };

    // The loaded bank that knows the cue, in file-name order; null when none.
    port::xact3::SoundBank* findCue(const std::string& name, u16& index);
    // The category's index; invalid without an engine or for an unknown name.
    u16 findCategory(const std::string& name) const;

    std::unique_ptr<port::xact3::CueEngine> engine_;
    std::map<std::string, SoundBankEntry> soundBanks_;
    std::map<std::string, WaveBankEntry> waveBanks_;
};

}  // namespace kx::audio::player
