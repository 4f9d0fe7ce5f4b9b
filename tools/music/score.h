// A piece of music as written in a score file: instruments of the General
// MIDI set and sections of bars, each part a line of note tokens.
//
//   tempo <beats a minute>        meter <beats a bar>     swing <0.5..0.75>
//   tail <seconds>                what rings on after a piece without a loop
//   instrument <name> <program 0..127 | drums> [vol v] [pan p] [reverb r]
//              [chorus c] [vel v] [gate 0.1..1]
//   section <name>                the sections play in order; one named
//                                 "loop", the last, repeats for ever
//   <part> | <tokens> | <tokens> | [*<n>]   bars of a part, the line n times
//
// A token is [!|?]<elements joined by +>[<length>]: "!" accents, "?" plays
// softly; an element is a note (C4 is middle C, "#" and "b" after the
// letter), a drum letter (k kick, s snare, x side stick, p clap, h closed
// hat, l pedal hat, o open hat, c crash, r ride, t m i low, mid, high tom,
// g tambourine, n cowbell, b shaker, w wood block, v triangle) or "_" for a
// rest. The length sums letters w h q e s (4, 2, 1, 1/2, 1/4 beats) and t
// (a third of a beat), each optionally dotted; without one the previous
// length holds. "-<length>" holds the notes before it longer.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::music {

struct Instrument {
    std::string name;
    s32 channel = 0;
    s32 program = 0;
    bool drums = false;
    s32 volume = 100, pan = 64, reverb = 40, chorus = 0, velocity = 90;
    double gate = 0.95;  // the part of a note's length it sounds
};

struct Note {
    double start = 0.0, end = 0.0;  // beats from the section's start
    s32 channel = 0, key = 60, velocity = 90;
};

struct Section {
    std::string name;
    double beats = 0.0;
    std::vector<Note> notes;
};

struct Score {
    double tempo = 120.0;
    s32 meter = 4;
    double swing = 0.5;
    double tail = 2.0;
    std::vector<Instrument> instruments;
    std::vector<Section> sections;

    // The last section when it is named "loop", else null.
    const Section* loop() const;
};

// False with a message naming the line at the first fault: unknown words,
// bars that do not add up to the meter, parts of unequal length.
bool parseScore(const std::string& text, Score& score, std::string& error);

}  // namespace kx::tools::music
