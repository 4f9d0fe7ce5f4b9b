// A level's solution: the player's steps as text, one command a line, read
// into commands the solution player runs.
#pragma once

#include <string>
#include <vector>

#include "game/common/types.h"

namespace pollimo::solve {

enum class CommandKind { Wait, WaitFrames, Goto, Item, Use, Key, Hold };

struct Command {
    CommandKind kind = CommandKind::Wait;
    s32 x = 0;  // cell, or the frame count of WaitFrames and Hold
    s32 y = 0;
    std::string name;  // item or action name
    s32 line = 0;
};

struct Solution {
    std::vector<Command> commands;
};

// False with a message naming the line for anything it cannot read.
bool parseSolution(const std::string& text, Solution& out, std::string& error);
bool loadSolution(const std::string& path, Solution& out, std::string& error);

// The item names of the level format, as ItemType values; -1 for another name.
s32 itemTypeByName(const std::string& name);

}  // namespace pollimo::solve
