// The music and the achievement the sequences reach.
#pragma once

namespace pollimo::sequences {

void setMusicVolume(float volume);
void playTitleMusic();
void playCreditsMusic();
// The ending's own start: the jingle goes and the credits music loops.
void startEndingMusic();
// The achievement for having seen the game through to its end.
void unlockEndingAchievement();

}  // namespace pollimo::sequences
