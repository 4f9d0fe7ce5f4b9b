// Plays a level's solution in the real game: the level is loaded from the data
// folder, the commands are fed through the input controller frame by frame at
// a fixed 1/60 s with fixed seeds, and the end of the level is reported.
#pragma once

#include <string>

#include "game/common/types.h"
#include "tools/solve/solution.h"

namespace pollimo::solve {

enum class Outcome { Won, Lost, Stuck, Error };

const char* outcomeName(Outcome outcome);

struct PlayOptions {
    std::string dataDir;  // the built data folder
    // The level's map source (content/levels/<folder>/<name>.txt, read from the
    // data folder's maps/<folder>/<name>.pemolevel) or a .pemolevel file.
    std::string mapPath;
    s32 world = 0;  // 0: from the map's folders, else 1
    u32 seed = 1;
    bool render = true;
    bool verbose = false;
};

struct PlayResult {
    Outcome outcome = Outcome::Error;
    s32 frames = 0;
    std::string message;
};

// One play per process: the game's services are process-wide.
PlayResult playSolution(const PlayOptions& options, const Solution& solution);

}  // namespace pollimo::solve
