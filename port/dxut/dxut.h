// The application framework under the shell: one window with a GL context, the
// drawing device on it, the main loop and its callbacks, and device loss and
// reset when the back buffer changes size or the window goes full screen.
#pragma once

#include <functional>
#include <string>

#include "core/code/types.h"
#include "port/d3d9/device.h"

namespace kx::dxut {

enum class PresentInterval { Default, Immediate };

struct DeviceSettings {
    s32 width = 0;
    s32 height = 0;
    bool windowed = true;
    s32 refreshRate = 0;  // of the display the window is on; 0 unknown
    PresentInterval presentInterval = PresentInterval::Default;
};

// What the message callback is told; the raw events reach port layers through
// port/dxut/sdl_events.h.
enum class MessageKind { Destroy, SetCursor, ActivateApp, Size, Other };
struct Message {
    MessageKind kind = MessageKind::Other;
    bool active = false;   // ActivateApp
    bool inClient = true;  // SetCursor: the pointer is over the client area
    s32 width = 0, height = 0;
};

struct Callbacks {
    // Returning false stops device creation.
    std::function<bool(DeviceSettings&)> modifyDeviceSettings;
    std::function<bool(d3d9::Device&)> deviceCreated;
    std::function<bool(d3d9::Device&)> deviceReset;
    std::function<void()> deviceLost;
    std::function<void()> deviceDestroyed;
    // Returns true when the message was handled completely.
    std::function<bool(const Message&)> msgProc;
    std::function<void(double time, float elapsed)> frameMove;
    std::function<void(d3d9::Device&, double time, float elapsed)> frameRender;
};

void setCallbacks(const Callbacks& callbacks);

// Starts the video system; false (with no window) when there is none.
bool init();
// True after an init that failed because no display was found: SDL would
// otherwise fall back to a driver that draws nowhere, unless that driver was
// asked for by name (SDL_VIDEODRIVER).
bool foundNoDisplay();
// Title in UTF-16 units.
bool createWindow(const std::wstring& title, bool resizable);
bool createDevice(bool windowed, s32 width, s32 height);

// Runs frames until a quit is asked for or the window is closed; returns the exit code.
s32 mainLoop();
// One pass of the loop: events, frame move, frame render, present. False once quitting.
bool runFrame();
void requestQuit(s32 exitCode);
// Destroys device and window.
void shutdown(s32 exitCode);
s32 getExitCode();

d3d9::Device* getDevice();
DeviceSettings getDeviceSettings();
bool isActive();
bool isWindowed();
double getTime();
float getElapsedTime();
s32 getDisplayRefreshRate();
std::string videoDriver();
// The window system's text for the last failure.
std::string lastError();

// Switches between window and full screen, with a device loss and reset.
// With KX_WINDOWED_ONLY set (test runs) a window stays a window.
bool toggleFullScreen();
// As the window being resized to this client size: loss and reset of the device.
bool resizeBackBuffer(s32 width, s32 height);
// Test hook: lost, destroyed, created and reset, as after a removed device.
bool forceDeviceRecreate();

// Key state by virtual-key code (the codes the window's key messages carry):
// held now, and pressed since the end of the last frame.
bool isKeyDown(u8 virtualKey);
bool wasKeyPressed(u8 virtualKey);
// True stops, false resumes the clock and the rendering; the calls nest, and a
// resume without a pause does nothing. While the clock stands, time stays and
// the elapsed time is 0; the time it stood is never counted. While rendering
// stands, frames still move but are neither rendered nor presented.
void pause(bool pauseTime, bool pauseRendering);
bool isTimePaused();
bool isRenderingPaused();
// Alt+Enter switches full screen, Escape quits, Pause stops or resumes the
// clock. Each is off until switched on here.
void setHotkeyHandling(bool altEnterTogglesFullScreen, bool escapeQuits, bool pauseTogglesTime);

}  // namespace kx::dxut
