/*
 * Brings a game object up as a windowed program, drives it frame by frame and takes everything
 * down again. The constructor does the whole start-up in a fixed order, and run() then hands
 * control to the framework's loop, which comes back through the callbacks set in
 * registerCallbacks(). In a frame, onFrameMove() publishes input and updates the game, and
 * onFrameRender() draws the viewports and waits out the frame limit, using the start time and
 * half-rate flag that the move step stored. The target rate, build name and refresh rates live
 * outside the object, so the static callback and the kept pointer can reach them.
 */
#include "platform/app/win_app.h"

#include <map>
#include <string>

#include "core/fs/steam_file_system.h"
#include "core/fs/windows_file_system.h"
#include "core/system/build_info.h"
#include "core/system/cmd_line.h"
#include "core/system/system_info.h"
#include "core/system/timer.h"
#include "platform/app/fatal_error.h"
#include "platform/app/frame_limiter.h"
#include "platform/app/shell_renderer.h"
#include "platform/app/startup_rules.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/pads.h"
#include "platform/input/screen_scale.h"
#include "port/dxut/dxut.h"
#include "port/win/clock.h"
#include "port/win/command_line.h"
#include "port/win/cursor.h"
#include "port/win/directory.h"
#include "port/win/main_window.h"
#include "port/win/messages.h"
#include "port/xinput/xinput.h"

namespace kx::app {

s32 targetFrameRate = 0;

namespace {

// Framework error codes the shell reports.
constexpr u32 kInitFailed = 0x80040901;
constexpr u32 kCreateDeviceFailed = 0x80040905;

// The build name is kept by pointer, so it needs a home for the whole run.
std::string& buildName() {
    static std::string name;
    return name;
}

// Text bytes widened one by one, as the window title and application name take them.
std::wstring widen(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (const char c : text) {
        // The step through unsigned char stops sign extension where char is signed: the byte 0xE9
        // must become 0x00E9, not 0xFFE9.
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return out;
}

// Refresh rate per adapter, asked once per run.
std::map<s32, s32>& adapterRefreshRates() {
    static std::map<s32, s32> rates;
    return rates;
}

}  // namespace

WinApp::WinApp(AppInterface* app, const AppSettings& settings)
    : app_(app),
      ds_(settings.platformMode == 1 || settings.platformMode == 2),
      steam_(settings.steam) {
    // Stored before setBuildInfo() takes the pointer; assigning the string again later could leave
    // that pointer dangling.
    buildName() = settings.buildName;
    system::setBuildInfo(settings.revision, buildName().c_str());
    system::setRegion(settings.region);
    system::setApplicationName(widen(settings.title));

    CmdLine options(port::win::getCommandLine().c_str(), "--");
    // An option that was not given counts as 0, and getInteger() is asked only for options that
    // are present.
    const WindowSize fromOptions =
        windowSizeFromOptions(options.has("width") ? options.getInteger("width") : 0,
                              options.has("height") ? options.getInteger("height") : 0);
    const bool showVersion = options.has("version");
    // Every other option is ignored: the choices below come from the settings.
    options.clear();

    hideCursor_ = settings.hideCursor;

    ShellRenderer& renderer = shellRenderer();
    // The renderer is shared through shellRenderer(), so one that already exists is kept and not
    // created twice.
    if (!renderer.exists() && !renderer.create(ds_)) {
        fatalError("Could not initialize render system");
    }

    windowsFileSystem_ = fs::WindowsFileSystem::create(0);
    if (!windowsFileSystem_) {
        fatalError("Could not initialize filesystem.");
    }

    std::string current;
    // If the current folder cannot be read, the working folder is left as it is.
    if (port::win::getCurrentDirectory(current)) {
        port::win::setCurrentDirectory(
            workingFolder(current, settings.steam, ds_, settings.platformMode));
    }

    // The app:: qualifier picks the free function; inside the class the plain name is the member
    // being assigned.
    frameTimeMs = app::frameTimeMs(settings.fps);
    // A setting below 1 is stored as 0, which makes onModifyDeviceSettings() leave the present
    // interval alone.
    targetFrameRate = settings.fps >= 1 ? settings.fps : 0;

    // Stays null unless the service started, the cloud setting is on and the service handed out a
    // storage; null leads to the shell's own storage below.
    port::steam::RemoteStorage* remote = nullptr;
    if (steam_) {
        if (port::steam::init()) {
            // The handler captures this, so the destructor has to unregister it. Records arrive
            // while onFrameMove() runs the service's callbacks.
            overlayCallback_.bind(
                [this](const port::steam::GameOverlayActivated& r) { onOverlayActivated(r); });
            if (settings.cloud) {
                remote = port::steam::remoteStorage();
            }
        } else {
            // Without the service nothing of it is used (callbacks, overlay, cloud,
            // shutdown); the folder and window size stay those of the store layout.
            steam_ = false;
        }
    }
    if (!remote) {
        // Saves never go into the program's folder, which may be shared or read-only:
        // the user's own folder holds them, and without one nothing is saved (the
        // game tells the player).
        if (auto folder = port::steam::FolderRemoteStorage::createInUserFolder()) {
            ownStorage_ = std::move(folder);
        } else {
            ownStorage_ = std::make_unique<port::steam::NoRemoteStorage>();
        }
        remote = ownStorage_.get();
    }
    // The test is on the storage really in use, so a folder gets its leftovers removed whichever
    // branch supplied it, and this happens before the file system is built on it.
    if (auto* folder = dynamic_cast<port::steam::FolderRemoteStorage*>(remote)) {
        folder->removeLeftovers();
    }
    steamFileSystem_ = fs::SteamFileSystem::create(1, remote);

    // Set before the device is made, because onModifyDeviceSettings() has a say in its settings;
    // targetFrameRate already has its value here.
    registerCallbacks();

    if (!dxut::init()) {
        // fatalError() does not return, so the general error code below is left for the other
        // failures.
        if (dxut::foundNoDisplay()) {
            fatalError(
                "No display was found, so the game cannot open its window. Start it from a "
                "desktop session (DISPLAY or WAYLAND_DISPLAY must be set).");
        }
        fatalDxutError(kInitFailed);
    }

    std::wstring title = widen(settings.title);
    if (showVersion) {
        title = widen(windowTitle(settings.title, true, system::getClientRevision(),
                                  system::getLibraryRevision()));
    }
    const bool resizable = false;
    if (!dxut::createWindow(title, resizable)) {
        fatalError("Could not create main window.");
    }
    const port::win::Window window = port::win::getMainWindow();
    setFatalErrorOwner(window);
    port::win::connectMessageChain();

    renderer.setClearColorBlack();
    renderer.loadNamespaces();

    // A device that cannot be made is fatal in every layout, not only the
    // store one: the loop cannot run without it.
    const WindowSize size =
        deviceSize(ds_, settings.steam, settings.platformMode, settings.orientation, fromOptions);
    if (!dxut::createDevice(true, size.width, size.height)) {
        fatalDxutError(kCreateDeviceFailed);
    }

    // The provider is optional. What it returns is held until the destructor, which lets go of it
    // after the game, the renderer and the save file system.
    if (settings.provider != nullptr) {
        provided_ = settings.provider->provide();
    }

    // Comes before hookMouse(), since every mouse position taken by the handler is scaled on
    // arrival through this source.
    input::setScreenScaleSource([] { return shellRenderer().screenScale(); });
    input::hookMouse(window, false);
    input::hookKeyboard(window);

    // The game starts last, when the window, device, file systems and input hooks are in place for
    // it to use.
    initialised_ = app_->init();
    if (!initialised_) {
        fatalError("Initializing the application failed.");
    }
}

WinApp::~WinApp() {
    // The game goes first, while the renderer, file systems and input that it may still use are
    // up.
    delete app_;
    app_ = nullptr;

    // Last hooked, first unhooked.
    input::unhookKeyboard();
    input::unhookMouse();
    input::setScreenScaleSource(nullptr);
    port::xinput::shutdown();

    // When the loop never ran, the framework is still up.
    if (port::win::getMainWindow() != nullptr) {
        port::win::releaseCursors();
        port::win::disconnectMessageChain();
        dxut::shutdown(0);
    }
    // Some callbacks hold this, the game pointer or a pointer to hideCursor_, so none may stay
    // registered past this object. They are cleared only after the framework's shutdown, so device
    // events raised by it can still reach the renderer.
    dxut::setCallbacks({});
    setFatalErrorOwner(nullptr);

    shellRenderer().destroy();
    system::Timer::destroyInstance();
    // The file system was given a plain pointer to the storage, so it is released before the
    // storage that ownStorage_ may hold.
    steamFileSystem_.reset();
    ownStorage_.reset();
    if (steam_) {
        port::steam::shutdown();
    }
    provided_.reset();
    windowsFileSystem_.reset();
    overlayCallback_.unregister();
    adapterRefreshRates().clear();
}

s32 WinApp::run() {
    if (!initialised_) {
        return 1;
    }
    // Blocks until a quit is requested; the frames run inside it, through onFrameMove() and
    // onFrameRender().
    dxut::mainLoop();
    port::win::releaseCursors();
    port::win::disconnectMessageChain();
    dxut::shutdown(0);
    return dxut::getExitCode();
}

bool WinApp::isOverlayEnabled() {
    if (!steam_) {
        return false;
    }
    port::steam::Utils* utils = port::steam::utils();
    return utils != nullptr && utils->isOverlayEnabled();
}

void WinApp::registerCallbacks() {
    dxut::Callbacks callbacks;
    callbacks.modifyDeviceSettings = [](dxut::DeviceSettings& s) {
        return onModifyDeviceSettings(s);
    };
    callbacks.deviceCreated = [](d3d9::Device&) { return onDeviceCreated(); };
    // The lambda keeps the game pointer itself, because onDeviceReset() is static and gets what it
    // needs as an argument.
    AppInterface* app = app_;
    callbacks.deviceReset = [app](d3d9::Device&) { return onDeviceReset(app); };
    callbacks.deviceLost = [] { onDeviceLost(); };
    callbacks.deviceDestroyed = [] { onDeviceDestroyed(); };
    // Passed by address, so msgProc() reads the member's current value at each message.
    const bool* hideCursor = &hideCursor_;
    callbacks.msgProc = [hideCursor](const dxut::Message& m) { return msgProc(m, hideCursor); };
    callbacks.frameMove = [this](double, float elapsed) { onFrameMove(elapsed); };
    callbacks.frameRender = [this](d3d9::Device&, double, float) { onFrameRender(); };
    dxut::setCallbacks(callbacks);
}

bool WinApp::onModifyDeviceSettings(dxut::DeviceSettings& settings) {
    const s32 rate = targetFrameRate;
    if (rate == 0) {
        return true;
    }
    s32 refresh = 0;
    if (settings.windowed) {
        // One display adapter here.
        const s32 adapter = 0;
        auto& rates = adapterRefreshRates();
        auto it = rates.find(adapter);
        // The display is asked at the first windowed change only; later resets reuse the answer
        // until the destructor clears the map.
        if (it == rates.end()) {
            it = rates.emplace(adapter, dxut::getDisplayRefreshRate()).first;
        }
        refresh = it->second;
    } else {
        // Full screen keeps the display's mode, so the closest valid refresh
        // rate is the display's own.
        refresh = settings.refreshRate;
    }
    // Waiting for the display paces the game correctly only when both rates agree. A target of 60
    // on a 60 Hz display takes Default; on a 144 Hz display it takes Immediate, and the pace is
    // left to the frame limiter.
    settings.presentInterval =
        refresh == rate ? dxut::PresentInterval::Default : dxut::PresentInterval::Immediate;
    return true;
}

bool WinApp::onDeviceCreated() {
    shellRenderer().onDeviceCreated();
    return true;
}

bool WinApp::onDeviceReset(AppInterface* app) {
    if (!shellRenderer().onDeviceReset()) {
        // Not an error for the framework: the next reset tries again.
        return true;
    }
    // A reset may come with a new window size, and the pointer-leave check compares against the
    // corners stored here.
    input::updateMouseRect(port::win::getMainWindow());
    if (app != nullptr) {
        app->onDeviceReset();
    }
    return true;
}

void WinApp::onDeviceLost() {
    shellRenderer().onDeviceLost();
}

void WinApp::onDeviceDestroyed() {
    shellRenderer().onDeviceDestroyed();
}

bool WinApp::msgProc(const dxut::Message& message, const bool* hideCursor) {
    switch (message.kind) {
        case dxut::MessageKind::Destroy: dxut::requestQuit(0); return false;
        case dxut::MessageKind::SetCursor:
            // Limited to the client area, so the cursor over the title bar and borders stays the
            // system's. Returning true marks the message as handled, which keeps a default cursor
            // from being put back.
            if (message.inClient && hideCursor != nullptr && *hideCursor) {
                port::win::setCursor(nullptr);
                return true;
            }
            return false;
        default: return false;
    }
}

void WinApp::onFrameMove(float seconds) {
    // active_ starts out true, so the game is told only of changes: a program that opens in front
    // gets no onActivated() call at first.
    if (dxut::isActive() != active_) {
        if (active_) {
            app_->onDeactivated();
            active_ = false;
        } else {
            app_->onActivated();
            active_ = true;
        }
    }
    // The framework's loop has no timer pass of its own.
    port::win::dispatchDueTimers();

    // Taken before input and update, so the limiter in onFrameRender() counts their time as part
    // of the frame.
    frameStartMs = static_cast<u64>(system::Timer::getInstance()->getMilliSeconds());

    // Input is published once per frame, ahead of the updates; in half-rate mode both updates read
    // the same state, pressed flags included.
    input::updatePads();
    input::updateMice();
    input::updateKeys();

    if (steam_) {
        port::steam::runCallbacks();
    }

    ShellRenderer& renderer = shellRenderer();
    renderer.frameMove(seconds);
    app_->update(seconds);
    // Half-rate mode updates twice for one drawn frame. The second pass gets 0 seconds, so game
    // time moves on only once.
    if (halfRate) {
        renderer.frameMove(0.0f);
        app_->update(0.0f);
    }
    // Read after the updates: a change made by them alters this frame's limit at once, but the
    // number of updates only from the next frame.
    halfRate = renderer.halfRate();
}

void WinApp::onFrameRender() {
    ShellRenderer& renderer = shellRenderer();
    renderer.beginFrame();
    const s32 count = renderer.viewportCount();
    for (s32 i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        renderer.beginViewport(i, last);
        app_->render();
        // The HUD is opened once per frame, inside the last viewport; with a viewport count of 0
        // it is not opened at all.
        if (last) {
            renderer.beginHud();
            renderer.endHud();
        }
        renderer.endViewport(i);
    }
    // The wait comes before endFrame(), so the frame is closed at the end of its time slot and not
    // at the start.
    if (frameLimiter) {
        waitForFrameEnd(frameStartMs, frameLimitMs(halfRate, frameTimeMs));
    }
    renderer.endFrame();
}

void WinApp::onOverlayActivated(const port::steam::GameOverlayActivated& record) {
    if (record.active != 0) {
        app_->onOverlayShown();
    } else {
        app_->onOverlayHidden();
    }
}

}  // namespace kx::app
