// Plays a level's solution and tells how the level ended:
//   solve_level [--data DIR] [--world N] [--seed N] [--no-render] [--verbose] [--trace] MAP
//   SOLUTION
// Prints "won|lost|stuck|error <frames> [message]"; exits 0 only when won.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/solve/solution_player.h"

// Exits with 2 for bad usage, and with 1 for an unreadable solution or any outcome but a win.
int main(int argc, char** argv) {
    pollimo::solve::PlayOptions options;
    options.dataDir = "data";
    std::string solutionPath;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that takes a value matches only if another argument follows, which keeps ++i
        // inside argv.
        if ((a == "--data" || a == "--world" || a == "--seed") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--data") {
                options.dataDir = v;
            } else if (a == "--world") {
                options.world = std::atoi(v.c_str());
            } else {
                options.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
            }
        } else if (a == "--no-render") {
            options.render = false;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--trace") {
            // Tracing also turns on the report after each command.
            options.verbose = true;
            options.trace = true;
        } else if (positional == 0) {
            options.mapPath = a;
            ++positional;
        } else if (positional == 1) {
            solutionPath = a;
            ++positional;
        } else {
            // A third positional argument sets a count that no longer equals 2, so the usage text
            // follows.
            positional = 3;
        }
    }
    if (positional != 2) {
        std::fprintf(stderr,
                     "usage: solve_level [--data DIR] [--world N] [--seed N] [--no-render] "
                     "[--verbose] [--trace] MAP SOLUTION\n");
        return 2;
    }
    pollimo::solve::Solution solution;
    std::string error;
    // Read before the session changes the current directory, so a relative path still resolves
    // from where the tool was called.
    if (!pollimo::solve::loadSolution(solutionPath, solution, error)) {
        // Keeps the shape of the normal result line, with 0 frames because no game was started.
        std::printf("error 0 %s\n", error.c_str());
        return 1;
    }
    const pollimo::solve::PlayResult result = pollimo::solve::playSolution(options, solution);
    std::printf("%s %d%s%s\n", pollimo::solve::outcomeName(result.outcome), result.frames,
                result.message.empty() ? "" : " ", result.message.c_str());
    // _Exit skips destructors and need not flush stdio buffers, so without this flush the result
    // line could be lost when stdout is a pipe or file.
    std::fflush(stdout);
    // The game's services end with the process.
    std::_Exit(result.outcome == pollimo::solve::Outcome::Won ? 0 : 1);
}
