/*
 * Shows the start-up screens, starts the title music when a screen asks for it, and lets a skip
 * pass over the rest of a group.
 */
#include "game/sequences/splash_sequence.h"

#include "game/profile/save_data.h"
#include "game/sequences/sequence_media.h"

namespace pollimo::sequences {

SplashSequence::SplashSequence() : Sequence(true) {
    read("splash/splash.xml", "splash");
    loadSceneries();
}

void SplashSequence::beforeSkipTest() {
    if (musicStarted_ || !screens_[index_].startMusic) {
        return;
    }
    const profile::SaveData* save = profile::SaveData::getInstance();
    if (save && save->musicOn) {
        playTitleMusic();
    }
    // Set even with music off, so the request is handled once.
    musicStarted_ = true;
}

void SplashSequence::advance(bool skipped) {
    const SequenceScreen& from = screens_[index_];
    const s32 group = from.group;
    ++index_;
    if (!skipped || group == 0 || !from.skipGroup) {
        return;
    }
    while (!past() && screens_[index_].group == group) {
        // Render goes through passed screens too; this keeps the skipped ones hidden.
        screens_[index_].active = false;
        ++index_;
    }
}

}  // namespace pollimo::sequences
