// The application shell: turns a game object into a running program. It owns
// the start-up (build information, options, renderer, file systems, working
// folder, store service, window, device, input hooks), the frame loop with its
// limiter and half-rate mode, the device events and the orderly shutdown.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "platform/app/app_interface.h"
#include "platform/app/app_settings.h"
#include "port/steam/remote_storage.h"
#include "port/steam/steam_api.h"

namespace kx::fs {
class FileSystem;
}

namespace kx::dxut {
struct DeviceSettings;
struct Message;
}  // namespace kx::dxut

namespace kx::app {

// The target frame rate (0 none), set by the shell's constructor.
extern s32 targetFrameRate;

class WinApp {
public:
    // Takes ownership of the game object. Returns only when every start-up
    // step succeeded; a failing step shows a "Fatal Error" box and exits -1.
    WinApp(AppInterface* app, const AppSettings& settings);
    virtual ~WinApp();
    WinApp(const WinApp&) = delete;
    WinApp& operator=(const WinApp&) = delete;

    // Runs the frame loop until the window closes or a quit is asked for;
    // returns the exit code (1 at once when the game did not initialise).
    s32 run();

    virtual bool isOverlayEnabled();

    // The framework's callbacks.
    static bool onModifyDeviceSettings(dxut::DeviceSettings& settings);
    static bool onDeviceCreated();
    static bool onDeviceReset(AppInterface* app);
    static void onDeviceLost();
    static void onDeviceDestroyed();
    static bool msgProc(const dxut::Message& message, const bool* hideCursor);
    void onFrameMove(float seconds);
    void onFrameRender();
    void onOverlayActivated(const port::steam::GameOverlayActivated& record);

    u64 frameStartMs = 0;
    s32 frameTimeMs = 0;
    bool halfRate = false;
    bool frameLimiter = true;

    // Whether the store service runs for this program (false too when it
    // failed to start).
    bool steamRunning() const { return steam_; }

private:
    void registerCallbacks();

    AppInterface* app_ = nullptr;
    bool initialised_ = false;
    bool ds_ = false;
    bool steam_ = false;
    bool hideCursor_ = false;
    bool active_ = true;
    port::steam::Callback<port::steam::GameOverlayActivated> overlayCallback_;
    std::shared_ptr<fs::FileSystem> windowsFileSystem_;
    // The save files' storage when the service gives none: the user's folder, or
    // nothing at all, never the program's folder.
    std::unique_ptr<port::steam::RemoteStorage> ownStorage_;
    std::shared_ptr<fs::FileSystem> steamFileSystem_;
    std::shared_ptr<void> provided_;
};

}  // namespace kx::app
