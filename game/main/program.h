// The program: settings, command line, application object and shell.
#pragma once

namespace pollimo::main {

// The game's build number, shown in crash reports and sent with the statistics.
inline constexpr int buildNumber = 5667;

int main();

}  // namespace pollimo::main
