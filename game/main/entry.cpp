// The process entry: the crash handler, then the game.
#include "game/main/crash_handler.h"
#include "game/main/program.h"
#include "port/win/command_line.h"

int main(int argc, char** argv) {
    port::win::setCommandLine(argc, argv);
    pollimo::main::installCrashHandler();
    return pollimo::main::main();
}
