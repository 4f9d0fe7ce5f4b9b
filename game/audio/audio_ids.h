// The names by which game code asks for sound, and the cue names, files and
// categories they stand for.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo::audio {

enum AudioCategory : s32 { Effects = 0, Jingles = 1, Music = 2, Ambient = 3 };

enum Ambience : s32 {
    ForestFallsAmbience = 0,
    CreepyCastleAmbience = 1,
    SlimySewerAmbience = 2,
    BubbleBarrageAmbience = 3,
    WaterfallAmbience = 4,
};

enum MusicTrack : s32 { Title = 0, Credits = 1 };

enum Jingle : s32 { LevelComplete = 0, PollimoDies = 1 };

enum SoundCue : s32 {
    Appear = 0,
    BrickHitGround,
    BrickHitGroundSewer,
    BrickSwitch,
    BridgeBuilder,
    BubbleSuit,
    BubbleSuitDisable,
    CannotUseItem,
    Climb,
    CrateCreate,
    CrateFall,
    CrateFallSewer,
    Disappear,
    Fly,
    Footsteps,
    FootstepsGrass,
    FootstepsWood,
    FootstepsSewer,
    FreezeMiss,
    FreezeOMatic,
    GenericBleep,
    GhostInLava,
    GhostInTrap,
    GhostTrap,
    GrabEgg,
    HitGround,
    HitGroundGrass,
    HitGroundSewer,
    HitMonster,
    HitSpikes,
    ItemSwitch,
    Jump,
    NegativeBleep,
    Pause,
    PositiveBleep,
    Shot,
    SnailSucker,
    Snailsuck,
    Swim,
    Telewarp,
    TelewarpActivate,
    TelewarpChoose,
    PemoInLava,
    Water,
    WaterIn,
    WaterOut,
    soundCueCount
};

// "Jingles", "Music", "Ambient"; "Effects" for any other value.
std::string categoryName(AudioCategory category);
// The looping cue of a world; "<unknown>" for other values.
std::string ambienceName(Ambience ambience);
// The file below "audio/jingles/"; "<unknown>" for other values.
std::string jingleName(Jingle jingle);
// Null outside 0..45.
const char* soundCueName(SoundCue cue);
// The cue of a cue name; false for a name no cue has.
bool soundCueFromName(const std::string& name, SoundCue& out);
// The playlist of a track; empty for other values.
std::string musicPath(MusicTrack track);

}  // namespace pollimo::audio
