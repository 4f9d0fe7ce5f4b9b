/*
 * Routes the game's sound requests to three players: one for music, one for jingles and a cue
 * player shared by effects and ambience. A single global manager is made by createAudioManager and
 * fetched with getInstance, and update has to be called regularly to drive the players. Any player
 * may be null, in which case its requests are dropped. Starting music unloads the jingle and the
 * other way round, so the two do not overlap.
 */
#include "game/audio/audio_manager.h"

#include "audio/player/kxim_player.h"
#include "audio/player/ogg_player.h"
#include "audio/player/xact/xact3_player.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "game/main/trace.h"
#include "game/paths/paths.h"

namespace pollimo::audio {

namespace player = kx::audio::player;

namespace {

std::unique_ptr<AudioManager> gAudioManager;

constexpr s32 kFileSystem = 0;
constexpr s32 kSoundSystem = 0;

bool validCategory(AudioCategory c) {
    return c >= Effects && c <= Ambient;
}

// The cue player with the game's settings and banks; null when any is missing.
std::unique_ptr<player::Xact3Player> makeEffectsPlayer() {
    const std::string base = paths::getBasePath() + "audio/";
    auto fx = std::make_unique<player::Xact3Player>();
    // The chain stops at the first failure, and the settings must load before the banks. One
    // missing file therefore leaves the game without effects and ambience, while music and jingles
    // still work.
    const bool ready =
        fx->initialize(base + "pollimo.xgs") && fx->loadSoundBank(base + "ambient.xsb") &&
        fx->loadSoundBank(base + "sfx.xsb") && fx->loadWaveBank(base + "ambient.xwb", true) &&
        fx->loadWaveBank(base + "sfx.xwb", true);
    return ready ? std::move(fx) : nullptr;
}

}  // namespace

AudioManager::AudioManager(std::shared_ptr<kx::snd::SoundSystem> system,
                           std::unique_ptr<player::MusicPlayer> music,
                           std::unique_ptr<player::SoundPlayer> effects,
                           std::unique_ptr<player::MusicPlayer> jingle)
    : system_(std::move(system)),
      music_(std::move(music)),
      effects_(std::move(effects)),
      jingle_(std::move(jingle)) {
    // Runs after the players have been moved into place, so the volume reaches them as well as the
    // stored table.
    setVolume(Music, 1.0f);
    setVolume(Jingles, 1.0f);
}

// Playback is stopped before each player is released, and the sound system goes last because the
// players work on top of it.
AudioManager::~AudioManager() {
    unloadJingle();
    jingle_.reset();
    if (effects_) {
        effects_->stopCategory("Effects");
        effects_->stopCategory("Ambient");
        effects_.reset();
    }
    unloadMusic();
    music_.reset();
    system_.reset();
}

AudioManager* AudioManager::getInstance() {
    return gAudioManager.get();
}

void AudioManager::update() {
    if (music_)
        music_->update();
    if (jingle_)
        jingle_->update();
    if (effects_)
        effects_->update();
}

void AudioManager::playCue(SoundCue cue) {
    const char* name = soundCueName(cue);
    if (name && effects_)
        effects_->playCue(name);
}

void AudioManager::stopCue(SoundCue cue) {
    const char* name = soundCueName(cue);
    if (name && effects_)
        effects_->stopCue(name);
}

// Does not stop an ambience that is already playing; stop(Ambient) does that.
void AudioManager::playAmbience(Ambience ambience) {
    if (effects_)
        effects_->playCue(ambienceName(ambience));
}

void AudioManager::unloadJingle() {
    if (jingle_ && jingle_->isLoaded())
        jingle_->unload();
}

void AudioManager::unloadMusic() {
    if (music_ && music_->isLoaded())
        music_->unload();
}

void AudioManager::startMusic(const std::string& path) {
    // The jingle ends even when the path is empty, but the loaded music is then left as it is.
    unloadJingle();
    if (music_ && !path.empty())
        music_->load(path, true);
}

void AudioManager::playMusic(MusicTrack track) {
    // The empty case is kept apart because the base path alone would no longer look empty to
    // startMusic. Track 7, for example, has no path, so no load is attempted.
    startMusic(musicPath(track).empty() ? "" : paths::getBasePath() + musicPath(track));
}

// Takes a bare name without folder or extension: "Title" becomes "audio/music/Title.kxim" below
// the base path.
void AudioManager::playMusicByName(const std::string& name) {
    startMusic(paths::getBasePath() + "audio/music/" + name + ".kxim");
}

void AudioManager::playJingle(Jingle jingle) {
    main::trace("jingle", jingle);
    // The music is unloaded and not paused, so it has to be started again after the jingle.
    unloadMusic();
    if (jingle_)
        jingle_->load(paths::getBasePath() + "audio/jingles/" + jingleName(jingle), false);
}

void AudioManager::stopMusic() {
    unloadMusic();
}

void AudioManager::stopJingle() {
    unloadJingle();
}

void AudioManager::setVolume(AudioCategory category, float volume) {
    // An invalid category is treated as Effects before it is used as an index, and getVolume maps
    // it the same way.
    if (!validCategory(category))
        category = Effects;
    // Stored even when the player is missing, so getVolume still reports what was set.
    volumes_[category] = volume;
    switch (category) {
        case Jingles:
            if (jingle_)
                jingle_->setVolume(volume);
            break;
        case Music:
            if (music_)
                music_->setVolume(volume);
            break;
        default:
            if (effects_)
                effects_->setCategoryVolume(categoryName(category), volume);
    }
}

float AudioManager::getVolume(AudioCategory category) const {
    return volumes_[validCategory(category) ? category : Effects];
}

// Music and jingles are unloaded, so resume cannot bring them back; pause keeps them loaded.
// Unlike setVolume, an invalid category does nothing here.
void AudioManager::stop(AudioCategory category) {
    switch (category) {
        case Jingles: unloadJingle(); break;
        case Music: unloadMusic(); break;
        case Effects:
        case Ambient:
            if (effects_)
                effects_->stopCategory(categoryName(category));
            break;
    }
}

// Effects and ambience pause through their own category of the cue player.
void AudioManager::pause(AudioCategory category) {
    switch (category) {
        case Jingles:
            if (jingle_)
                jingle_->pause();
            break;
        case Music:
            if (music_)
                music_->pause();
            break;
        case Effects:
        case Ambient:
            if (effects_)
                effects_->pauseCategory(categoryName(category));
            break;
    }
}

void AudioManager::resume(AudioCategory category) {
    switch (category) {
        case Jingles:
            if (jingle_)
                jingle_->resume();
            break;
        case Music:
            if (music_)
                music_->resume();
            break;
        case Effects:
        case Ambient:
            if (effects_)
                effects_->resumeCategory(categoryName(category));
            break;
    }
}

void createAudioManager() {
    if (gAudioManager)
        return;
    std::shared_ptr<kx::snd::XAudio2SoundSystem> system =
        kx::snd::XAudio2SoundSystem::create(kSoundSystem);
    if (!system) {
        // Without a sound system the manager still exists but has no players, so callers get a
        // valid instance whose playback calls do nothing.
        gAudioManager = std::make_unique<AudioManager>(nullptr, nullptr, nullptr, nullptr);
        return;
    }
    gAudioManager = std::make_unique<AudioManager>(
        system, std::make_unique<player::KXIMPlayer>(kFileSystem, kSoundSystem),
        makeEffectsPlayer(), std::make_unique<player::OggPlayer>(kFileSystem, kSoundSystem));
}

// getInstance returns null from here on, until createAudioManager is called again.
void destroyAudioManager() {
    gAudioManager.reset();
}

}  // namespace pollimo::audio
