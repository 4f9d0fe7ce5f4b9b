// The program: settings, command line, application object and shell.
#pragma once

#include "platform/app/app_settings.h"

namespace pollimo::main {

// The game's build number, shown in crash reports and sent with the statistics.
inline constexpr int buildNumber = 5667;

// The settings the program gives its shell.
kx::app::AppSettings shellSettings();

int main();

}  // namespace pollimo::main
