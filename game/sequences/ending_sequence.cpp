/*
 * Plays the ending's screens with its music at the profile's volume, and unlocks the achievement
 * when closing starts if the ending is pending or the game is completed.
 */
#include "game/sequences/ending_sequence.h"

#include "game/profile/save_data.h"
#include "game/sequences/sequence_media.h"

namespace pollimo::sequences {

EndingSequence::EndingSequence() : Sequence(false) {
    read("ending/ending.xml", "ending");
    loadSceneries();
    setMusicVolume(profileMusicVolume());
    startEndingMusic();
}

void EndingSequence::onClosingStarted() {
    const profile::SaveData* save = profile::SaveData::getInstance();
    if (save && (save->isEndingPending() || save->gameCompleted)) {
        unlockEndingAchievement();
    }
}

}  // namespace pollimo::sequences
