// The game's single entry to sound: music, jingles, effects and ambience by
// name, each on its own player. Without a sound system it has no players
// and every call does nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "audio/player/music_player.h"
#include "audio/player/sound_player.h"
#include "game/audio/audio_ids.h"

namespace kx::snd {
class SoundSystem;
}

namespace pollimo::audio {

class AudioManager {
public:
    // Any player may be null; the sound system outlives them all.
    AudioManager(std::shared_ptr<kx::snd::SoundSystem> system,
                 std::unique_ptr<kx::audio::player::MusicPlayer> music,
                 std::unique_ptr<kx::audio::player::SoundPlayer> effects,
                 std::unique_ptr<kx::audio::player::MusicPlayer> jingle);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Null before createAudioManager and after destroyAudioManager.
    static AudioManager* getInstance();

    // Once a frame.
    void update();
    void playCue(SoundCue cue);
    void stopCue(SoundCue cue);
    void playAmbience(Ambience ambience);
    // Music and jingles exclude each other: each start unloads the other.
    void playMusic(MusicTrack track);
    void playMusicByName(const std::string& name);
    void playJingle(Jingle jingle);
    void stopMusic();
    void stopJingle();
    // Linear 0..1; a music or jingle volume also holds for the next file.
    void setVolume(AudioCategory category, float volume);
    float getVolume(AudioCategory category) const;
    void stop(AudioCategory category);
    void pause(AudioCategory category);
    void resume(AudioCategory category);

    const kx::audio::player::MusicPlayer* getMusicPlayer() const { return music_.get(); }
    const kx::audio::player::MusicPlayer* getJinglePlayer() const { return jingle_.get(); }
    bool hasEffectsPlayer() const { return effects_ != nullptr; }

private:
    void unloadJingle();
    void unloadMusic();
    void startMusic(const std::string& path);

    std::shared_ptr<kx::snd::SoundSystem> system_;
    std::unique_ptr<kx::audio::player::MusicPlayer> music_;
    std::unique_ptr<kx::audio::player::SoundPlayer> effects_;
    std::unique_ptr<kx::audio::player::MusicPlayer> jingle_;
    float volumes_[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // by category
};

// Makes the singleton over the sound device and the shipped banks (no
// effect when it exists); destroyAudioManager tears it down.
void createAudioManager();
void destroyAudioManager();

}  // namespace pollimo::audio
