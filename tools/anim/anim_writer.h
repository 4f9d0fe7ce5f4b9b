// Sprite-animation sets (.anim): written from their fields, and read from the
// readable text source they are kept in.
//
// Text source, one statement per line ('#' starts a comment line):
//   prefix <text>                 put in front of every sheet name (optional)
//   animation <name>              starts an animation; the lines below belong to it
//   sheet <suffix>                sheet file after the prefix
//   cell <width> <height>         cell size in pixels, even (0 means 64)
//   loop <frame>                  loops, resuming at that frame
//   flip x | y | xy
//   frame <duration> <cell> [move <dx> <dy>] [offset <x> <y>] [alpha <a>]
//                                 duration in updates (1..255); cell -1 keeps the
//                                 previous cell; move is applied when the frame
//                                 starts; alpha -1 (the default) is none
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace pollimo::tools::anim {

using kx::s32;
using kx::u32;
using kx::u8;

struct Frame {
    s32 duration = 1, offsetX = 0, offsetY = 0, dx = 0, dy = 0, cell = 0, alpha = -1;
};

struct Animation {
    std::string name;
    std::string sheet;
    s32 cellWidth = 64, cellHeight = 64;
    bool loop = false;
    u32 loopStart = 0;
    bool flipX = false, flipY = false;
    std::vector<Frame> frames;
};

struct AnimSet {
    std::string prefix;
    std::vector<Animation> animations;
};

// The file as the game reads it; fields are written as given, so tests can make
// files the compiler would refuse.
std::vector<u8> writeAnimSet(const AnimSet& set);
// "" when the set is one the game can play on its grid, else the reason.
std::string checkAnimSet(const AnimSet& set);
// Reads a text source and checks it; "line N: reason" on failure.
bool parseAnimText(const std::string& text, AnimSet& out, std::string& error);

}  // namespace pollimo::tools::anim
