/*
 * Reads two switches from the command line into the application object, hands it with the settings
 * to the shell, and returns what the shell's run gave.
 */
#include "game/main/program.h"

#include <memory>

#include "core/system/cmd_line.h"
#include "game/main/app_main.h"
#include "platform/app/win_app.h"
#include "port/dxut/dxut.h"
#include "port/win/command_line.h"

namespace pollimo::main {

kx::app::AppSettings shellSettings() {
    kx::app::AppSettings settings;
    settings.steam = true;
    settings.cloud = true;
    settings.revision = buildNumber;
    settings.title = "Pollimo";
    settings.fps = 60;
    settings.hideCursor = false;
    return settings;
}

int main() {
    const kx::app::AppSettings settings = shellSettings();
    const kx::app::CmdLine commandLine(port::win::getCommandLine().c_str(), "--");
    auto* app = new AppMain(commandLine.has("invertscroll"), commandLine.has("swapmousebuttons"));
    auto shell = std::make_unique<kx::app::WinApp>(app, settings);
    kx::dxut::setHotkeyHandling(false, false, false);
    const int result = shell->run();
    // The result is read out first: the shell is gone after this line, and it must be torn down
    // before main returns.
    shell.reset();
    return result;
}

}  // namespace pollimo::main
