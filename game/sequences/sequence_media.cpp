/*
 * Passes the sequences' requests on to the audio manager and the achievements; without an audio
 * manager the music calls do nothing.
 */
#include "game/sequences/sequence_media.h"

#include "game/achievements/achievements.h"
#include "game/audio/audio_manager.h"

namespace pollimo::sequences {

namespace {
audio::AudioManager* sound() { return audio::AudioManager::getInstance(); }
}  // namespace

void setMusicVolume(float volume) {
    if (sound()) {
        sound()->setVolume(audio::Music, volume);
    }
}

void playTitleMusic() {
    if (sound()) {
        sound()->playMusic(audio::Title);
    }
}

void playCreditsMusic() {
    if (sound()) {
        sound()->playMusic(audio::Credits);
    }
}

void startEndingMusic() {
    if (sound()) {
        // Stopped first, so that a jingle still playing does not run on into the ending's music.
        sound()->stopJingle();
        sound()->playMusic(audio::Credits);
    }
}

void unlockEndingAchievement() { achievements::unlock(achievements::MasterChef, true); }

}  // namespace pollimo::sequences
