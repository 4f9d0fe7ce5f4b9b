/*
 * Chooses the credits file and the music by whether the profile's game is completed, and if so
 * unlocks the achievement when closing starts.
 */
#include "game/sequences/credits_sequence.h"

#include "game/profile/save_data.h"
#include "game/sequences/sequence_media.h"

namespace pollimo::sequences {

namespace {
bool gameCompleted() {
    const profile::SaveData* save = profile::SaveData::getInstance();
    return save && save->gameCompleted;
}
}  // namespace

CreditsSequence::CreditsSequence() : Sequence(false) {
    // With opening_ set and fade_ at 255, update counts the fade down to 0 and the music rises
    // with it.
    opening_ = true;
    fade_ = 255;
    read(std::string("credits/credits_") + (gameCompleted() ? "completed" : "normal") + ".xml", "credits");
    loadSceneries();
    if (gameCompleted()) {
        playCreditsMusic();
    } else {
        playTitleMusic();
    }
}

void CreditsSequence::onClosingStarted() {
    if (gameCompleted()) {
        unlockEndingAchievement();
    }
}

}  // namespace pollimo::sequences
