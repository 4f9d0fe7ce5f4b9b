// A sound effect as written in a parameter file: layers of oscillators or
// noise, each with an envelope, pitch slide, filters and placement.
//
// One entry a line; '#' starts a comment:
//   length <seconds>              the sound's length
//   loop [<crossfade seconds>]    a seamless loop of that length
//   seed <n>                      the noise and scatter seed
//   layer <wave> <key> <value>... a layer; waves: sine square pulse saw
//                                 triangle noise pink brown
// Layer keys (times in seconds, frequencies in Hz, a:b:c = a slide through
// evenly spaced points over the layer):
//   at, dur, gain, attack, decay, sustain, release, freq, slide (exp|lin),
//   duty, fm <ratio:index>, vibrato <rate:semitones>, tremolo <rate:depth>,
//   lowpass, highpass, bandpass, q, drive, repeat <n>, every <s>,
//   scatter <n>, vary <semitones>, gainvary <0..1>
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::sfx {

enum class Wave { Sine, Square, Pulse, Saw, Triangle, Noise, Pink, Brown };

struct LayerDesc {
    Wave wave = Wave::Sine;
    double at = 0.0;
    double dur = -1.0;  // below 0: to the end of the sound
    double gain = 1.0;
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
    std::vector<double> freq{440.0};
    bool expSlide = true;
    double duty = 0.5;
    double fmRatio = 0.0, fmIndex = 0.0;
    double vibratoRate = 0.0, vibratoDepth = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    std::vector<double> lowpass, highpass, bandpass;
    double q = 0.707;
    double drive = 0.0;
    s32 repeat = 1;
    double every = 0.0;
    s32 scatter = 0;
    double vary = 0.0;
    double gainVary = 0.0;
    bool explicitDur = false;
    bool explicitFreq = false;  // noise with a frequency is held at that rate
};

struct SoundDesc {
    double length = 0.0;
    bool loop = false;
    double crossfade = 0.5;
    u32 seed = 1;
    std::vector<LayerDesc> layers;
};

// False with a message naming the line at the first fault.
bool parseSoundDesc(const std::string& text, SoundDesc& sound, std::string& error);

}  // namespace kx::tools::sfx
