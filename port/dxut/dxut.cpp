/*
 * Drives one SDL window, its GL context and a d3d9::Device, and reports to the application through
 * callbacks. All functions share the single State object; the working order is setCallbacks, init,
 * createWindow, createDevice, runFrame until it returns false, then shutdown. A frame drains the
 * event queue, advances the clock, moves, renders and presents. An event updates the key table,
 * passes the observers and then becomes a Message for msgProc. Changes of the drawable size end in
 * resetDevice, which puts the lost and reset callbacks around the device's reset.
 */
#include "port/dxut/dxut.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "port/dxut/sdl_events.h"
#include "port/dxut/virtual_key.h"

namespace kx::dxut {

namespace {

// Everything the framework remembers between calls. Window, context and device are built in that
// order and torn down in reverse.
struct State {
    Callbacks callbacks;
    bool initialised = false;
    bool noDisplay = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<d3d9::Device> device;
    // After device creation width and height hold the real drawable size, not the size asked for.
    DeviceSettings settings;
    bool active = true;
    bool quitting = false;
    s32 exitCode = 0;
    u64 startTicks = 0;
    // Counter values from SDL_GetPerformanceCounter; pause moves both forward so that paused time
    // drops out.
    u64 lastTicks = 0;
    double time = 0;
    float elapsed = 0;
    std::vector<std::pair<int, EventObserver>> observers;
    int nextObserverId = 1;
    std::array<bool, 256> keys{};
    // The key table as it was at the end of the last frame, compared with keys to find new
    // presses.
    std::array<bool, 256> lastKeys{};
    // Nesting depths, not flags: the clock or the rendering runs only at 0.
    int pauseTimeCount = 0;
    int pauseRenderingCount = 0;
    u64 pausedAt = 0;
    bool altEnterToggles = false;
    bool escapeQuits = false;
    bool pauseToggles = false;
    // The window's size and place before it last went full screen.
    int windowedWidth = 0, windowedHeight = 0;
    int windowedX = 0, windowedY = 0;
    // Full screen as a borderless window over the display, where no window
    // manager would make the window full screen.
    bool coveringDisplay = false;
};

// Built on first use, so no other static object's initialisation order matters.
State& state() {
    static State s;
    return s;
}

// UTF-16 units to UTF-8 for the window system.
std::string toUtf8(const std::wstring& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // wchar_t is wider than 16 bits on some platforms, and a signed char type could bring sign
        // bits along; the mask keeps one UTF-16 unit.
        u32 c = u32(text[i]) & 0xFFFF;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            const u32 low = u32(text[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low < 0xE000) {
                // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600,
                // written below as F0 9F 98 80. The extra step of i skips the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Size in pixels, which can differ from the window size on scaled displays; the window size serves
// when GL reports nothing usable.
void drawableSize(s32& w, s32& h) {
    State& s = state();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    if (dw <= 0 || dh <= 0) {
        SDL_GetWindowSize(s.window, &dw, &dh);
    }
    w = dw;
    h = dh;
}

// Whether a window manager runs on the window's X display. Full screen there
// is a request to it; without one nothing would resize the window while the
// framework reports the display's size. Other window systems manage windows
// themselves.
bool hasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    // True means the atom is only looked up, not created; None shows that no client has ever named
    // it on this display.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // A successful call alone proves little, since a missing property also returns Success, with
    // type None and no items.
    const bool found = status == Success && type == XA_WINDOW && count == 1 && data != nullptr;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

// Into or out of full screen. Where no window manager runs, the window itself
// covers the display without a border, so that window, back buffer and the
// size the game lays out for stay one.
void setFullScreen(bool on) {
    State& s = state();
    if (on) {
        // Saved before anything changes, because these values are what the way back restores.
        SDL_GetWindowSize(s.window, &s.windowedWidth, &s.windowedHeight);
        SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
        // Decided once on entry and remembered, so that leaving undoes the same method that
        // entering used.
        s.coveringDisplay = !hasWindowManager(s.window);
        if (!s.coveringDisplay) {
            SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        int display = SDL_GetWindowDisplayIndex(s.window);
        // Starts out as the windowed size, for the case that the display's bounds can't be read.
        SDL_Rect bounds{0, 0, s.windowedWidth, s.windowedHeight};
        SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
        SDL_SetWindowBordered(s.window, SDL_FALSE);
        SDL_SetWindowPosition(s.window, bounds.x, bounds.y);
        SDL_SetWindowSize(s.window, bounds.w, bounds.h);
        return;
    }
    if (s.coveringDisplay) {
        SDL_SetWindowBordered(s.window, SDL_TRUE);
        s.coveringDisplay = false;
    } else {
        SDL_SetWindowFullscreen(s.window, 0);
    }
    // Without a window manager nothing resizes the window on the way back
    // either: its own size, set again, makes window and back buffer agree.
    if (s.windowedWidth > 0 && s.windowedHeight > 0) {
        SDL_SetWindowSize(s.window, s.windowedWidth, s.windowedHeight);
        SDL_SetWindowPosition(s.window, s.windowedX, s.windowedY);
    }
}

// Sets the interval on the current GL context, so one must be current. Default waits for the
// vertical retrace (1); Immediate does not (0).
void applySwapInterval() {
    State& s = state();
    SDL_GL_SetSwapInterval(s.settings.presentInterval == PresentInterval::Default ? 1 : 0);
}

// Builds the context first, since the device draws through it, and records the drawable size in
// the settings. On failure there is no device.
bool makeContextAndDevice() {
    State& s = state();
    s.context = SDL_GL_CreateContext(s.window);
    if (s.context == nullptr) {
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    applySwapInterval();
    s32 w = 0, h = 0;
    drawableSize(w, h);
    s.settings.width = w;
    s.settings.height = h;
    // The present function looks the window up at each call instead of keeping a pointer to it.
    s.device =
        std::make_unique<d3d9::Device>(u32(w), u32(h), [] { SDL_GL_SwapWindow(state().window); });
    return true;
}

// The device goes first, while the context it draws on still exists. Calling this with nothing
// created does nothing.
void destroyContextAndDevice() {
    State& s = state();
    s.device.reset();
    if (s.context != nullptr) {
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
}

// A callback that isn't set counts as success; if deviceCreated refuses, deviceReset is not
// called.
bool notifyCreatedAndReset() {
    State& s = state();
    if (s.callbacks.deviceCreated && !s.callbacks.deviceCreated(*s.device)) {
        return false;
    }
    if (s.callbacks.deviceReset && !s.callbacks.deviceReset(*s.device)) {
        return false;
    }
    return true;
}

void notifyLost() {
    State& s = state();
    if (s.callbacks.deviceLost) {
        s.callbacks.deviceLost();
    }
}

// Loss and reset around a change of the back buffer.
bool resetDevice() {
    State& s = state();
    if (!s.device) {
        return false;
    }
    notifyLost();
    // The callback works on a copy and only its present interval is taken over; the size comes
    // from the window, and the callback's return value is not used here.
    DeviceSettings wanted = s.settings;
    if (s.callbacks.modifyDeviceSettings) {
        s.callbacks.modifyDeviceSettings(wanted);
    }
    s.settings.presentInterval = wanted.presentInterval;
    applySwapInterval();
    s32 w = 0, h = 0;
    drawableSize(w, h);
    s.settings.width = w;
    s.settings.height = h;
    // Under X the GL back buffer takes the window's new size only at a swap;
    // without one the first frame after the reset would be drawn at the old size.
    SDL_GL_SwapWindow(s.window);
    s.device->reset(u32(w), u32(h));
    return !s.callbacks.deviceReset || s.callbacks.deviceReset(*s.device);
}

// False both when no callback is set and when it left the message unhandled.
bool deliver(const Message& m) {
    State& s = state();
    return s.callbacks.msgProc && s.callbacks.msgProc(m);
}

// The application hears Destroy before the loop ends, but can't prevent it: its answer is ignored.
// The exit code stays as it is.
void closeWindow() {
    Message m;
    m.kind = MessageKind::Destroy;
    deliver(m);
    state().quitting = true;
}

// The framework's own keys, for a key-down nobody handled.
void handleHotkey(const SDL_KeyboardEvent& key) {
    State& s = state();
    // Auto-repeat would otherwise flip full screen or the clock over and over while the key is
    // held.
    if (key.repeat != 0) {
        return;
    }
    const u8 vk = detail::virtualKeyOf(key.keysym.scancode);
    if (vk == detail::kVkReturn && (key.keysym.mod & KMOD_ALT) != 0 && s.altEnterToggles) {
        toggleFullScreen();
    } else if (vk == detail::kVkEscape && s.escapeQuits) {
        closeWindow();
    } else if (vk == detail::kVkPause && s.pauseToggles) {
        pause(!isTimePaused(), false);
    }
}

void handleEvent(const SDL_Event& e) {
    State& s = state();
    // The key state sees every key, whoever consumes the event.
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        // 0 stands for a key without a virtual-key code and is not recorded.
        if (const u8 vk = detail::virtualKeyOf(e.key.keysym.scancode); vk != 0) {
            s.keys[vk] = e.type == SDL_KEYDOWN;
        }
    }
    // Newest observer first; a copy, since an observer may remove itself.
    const auto observers = s.observers;
    for (auto it = observers.rbegin(); it != observers.rend(); ++it) {
        // A true result ends the event here: no message, no hotkey, and for window events no
        // change of the active flag or the back buffer.
        if (it->second(e)) {
            return;
        }
    }
    Message m;
    switch (e.type) {
        case SDL_QUIT: closeWindow(); return;
        case SDL_KEYDOWN:
            // Keys reach msgProc with the kind Other; only when it returns false do the
            // framework's own keys get their turn.
            if (!deliver(m)) {
                handleHotkey(e.key);
            }
            return;
        case SDL_MOUSEMOTION:
            m.kind = MessageKind::SetCursor;
            deliver(m);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeWindow(); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    s.active = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    m.kind = MessageKind::ActivateApp;
                    m.active = s.active;
                    deliver(m);
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    m.kind = MessageKind::Size;
                    m.width = e.window.data1;
                    m.height = e.window.data2;
                    deliver(m);
                    s32 w = 0, h = 0;
                    drawableSize(w, h);
                    // Compared in drawable pixels, not in the event's window units. An event that
                    // repeats the current size causes no second loss and reset.
                    if (s.device && (w != s.settings.width || h != s.settings.height)) {
                        resetDevice();
                    }
                    return;
                }
                default: break;
            }
            break;
        default: break;
    }
    m.kind = MessageKind::Other;
    deliver(m);
}

}  // namespace

void setCallbacks(const Callbacks& callbacks) {
    state().callbacks = callbacks;
}

// Calling it again while initialised returns true and changes nothing; after shutdown it starts
// afresh with cleared keys, pauses and clock.
bool init() {
    State& s = state();
    if (s.initialised) {
        return true;
    }
    s.noDisplay = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool drawsNowhere =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // A driver without visible output is accepted only if SDL_VIDEODRIVER is set. Otherwise the
    // subsystem is closed again, so that a later init starts clean.
    if (drawsNowhere && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.noDisplay = true;
        return false;
    }
    s.initialised = true;
    s.quitting = false;
    s.exitCode = 0;
    s.keys.fill(false);
    s.lastKeys.fill(false);
    s.pauseTimeCount = s.pauseRenderingCount = 0;
    s.startTicks = s.lastTicks = SDL_GetPerformanceCounter();
    return true;
}

bool foundNoDisplay() {
    return state().noDisplay;
}

bool createWindow(const std::wstring& title, bool resizable) {
    State& s = state();
    if (!s.initialised || s.window != nullptr) {
        // With a window already open this is true and the new title is ignored; before init it is
        // false.
        return s.window != nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // The device gives the size; until then a small window.
    s.window = SDL_CreateWindow(toUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                SDL_WINDOWPOS_UNDEFINED, 640, 480, flags);
    return s.window != nullptr;
}

// Needs a window, no existing device and a positive size. The callback may change the settings or
// refuse before the window is touched.
bool createDevice(bool windowed, s32 width, s32 height) {
    State& s = state();
    if (s.window == nullptr || s.device || width <= 0 || height <= 0) {
        return false;
    }
    DeviceSettings wanted;
    wanted.width = width;
    wanted.height = height;
    wanted.windowed = windowed;
    wanted.refreshRate = getDisplayRefreshRate();
    if (s.callbacks.modifyDeviceSettings && !s.callbacks.modifyDeviceSettings(wanted)) {
        return false;
    }
    s.settings = wanted;
    SDL_SetWindowSize(s.window, wanted.width, wanted.height);
    // The window was made small; at its real size it is centred again.
    SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (!wanted.windowed) {
        // Comes after the windowed size and position are set, since setFullScreen saves those for
        // the return, and before the context, so the device starts at the final size.
        setFullScreen(true);
    }
    if (!makeContextAndDevice()) {
        return false;
    }
    if (!notifyCreatedAndReset()) {
        return false;
    }
    // Size events of the creation itself are not a reset.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return true;
}

bool runFrame() {
    State& s = state();
    if (!s.initialised || s.quitting) {
        return false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        handleEvent(e);
    }
    // Checked again because an event may have asked to quit; no further frame is then moved or
    // rendered.
    if (s.quitting) {
        return false;
    }
    if (s.pauseTimeCount > 0) {
        // The time value is left alone, so frameMove keeps getting the same time with an elapsed
        // time of 0.
        s.elapsed = 0;
    } else {
        const u64 now = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        // Ticks divided by ticks per second: 16,000 ticks at 1,000,000 per second give 0.016
        // seconds.
        s.elapsed = float(double(now - s.lastTicks) / freq);
        s.time = double(now - s.startTicks) / freq;
        s.lastTicks = now;
    }
    if (s.callbacks.frameMove) {
        s.callbacks.frameMove(s.time, s.elapsed);
    }
    if (s.device && s.pauseRenderingCount == 0) {
        if (s.callbacks.frameRender) {
            s.callbacks.frameRender(*s.device, s.time, s.elapsed);
        }
        s.device->present();
    }
    // Copied after the callbacks, so that wasKeyPressed works in both of them and a held key
    // counts as pressed for one frame only.
    s.lastKeys = s.keys;
    return !s.quitting;
}

s32 mainLoop() {
    while (runFrame()) {
    }
    return state().exitCode;
}

// Only sets the flag: a frame under way is completed, and window and device stay until shutdown.
void requestQuit(s32 exitCode) {
    State& s = state();
    s.exitCode = exitCode;
    s.quitting = true;
}

// The callbacks run while the device still exists, so the application can release its resources;
// then context, window and video system follow. Each step checks what is there, so it also works
// after a partial start. The callbacks themselves stay set.
void shutdown(s32 exitCode) {
    State& s = state();
    if (s.device) {
        notifyLost();
        if (s.callbacks.deviceDestroyed) {
            s.callbacks.deviceDestroyed();
        }
    }
    destroyContextAndDevice();
    if (s.window != nullptr) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    if (s.initialised) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.initialised = false;
    }
    s.exitCode = exitCode;
    s.observers.clear();
}

s32 getExitCode() {
    return state().exitCode;
}

// Null without a device. The framework keeps ownership: a reset keeps the same object, while
// forceDeviceRecreate replaces it and makes old pointers invalid.
d3d9::Device* getDevice() {
    return state().device.get();
}

DeviceSettings getDeviceSettings() {
    return state().settings;
}

bool isActive() {
    return state().active;
}

bool isWindowed() {
    return state().settings.windowed;
}

double getTime() {
    return state().time;
}

float getElapsedTime() {
    return state().elapsed;
}

// Before a window exists the first display is asked; 0 also covers a failed query.
s32 getDisplayRefreshRate() {
    State& s = state();
    const int display = s.window != nullptr ? SDL_GetWindowDisplayIndex(s.window) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

std::string videoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    // A std::string must not be built from null, which SDL returns while no driver is running.
    return d != nullptr ? d : "";
}

std::string lastError() {
    return SDL_GetError();
}

bool toggleFullScreen() {
    State& s = state();
    if (s.window == nullptr || !s.device) {
        return false;
    }
    // Test runs keep their window whatever the profile asks for.
    const char* windowedOnly = std::getenv("KX_WINDOWED_ONLY");
    // Blocks only the way into full screen; a window already full screen can still go back.
    if (s.settings.windowed && windowedOnly != nullptr && *windowedOnly != '\0') {
        return false;
    }
    s.settings.windowed = !s.settings.windowed;
    setFullScreen(!s.settings.windowed);
    // Takes in the size events this switch caused and drops them, so the reset below is the only
    // one.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return resetDevice();
}

bool resizeBackBuffer(s32 width, s32 height) {
    State& s = state();
    if (s.window == nullptr || !s.device || width <= 0 || height <= 0) {
        return false;
    }
    SDL_SetWindowSize(s.window, width, height);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return resetDevice();
}

// The window and the settings stay, and modifyDeviceSettings is not asked again. If the new
// context fails, no device is left.
bool forceDeviceRecreate() {
    State& s = state();
    if (!s.device) {
        return false;
    }
    notifyLost();
    if (s.callbacks.deviceDestroyed) {
        s.callbacks.deviceDestroyed();
    }
    destroyContextAndDevice();
    if (!makeContextAndDevice()) {
        return false;
    }
    return notifyCreatedAndReset();
}

bool isKeyDown(u8 virtualKey) {
    // The table has 256 entries, so no u8 value can reach past its end.
    return state().keys[virtualKey];
}

bool wasKeyPressed(u8 virtualKey) {
    const State& s = state();
    return s.keys[virtualKey] && !s.lastKeys[virtualKey];
}

// Each call moves both counters, so false lowers a count rather than leaving it alone; the floor
// of 0 absorbs surplus resumes. Only the outermost pause and resume touch the clock.
void pause(bool pauseTime, bool pauseRendering) {
    State& s = state();
    const bool wasStopped = s.pauseTimeCount > 0;
    s.pauseTimeCount = std::max(0, s.pauseTimeCount + (pauseTime ? 1 : -1));
    s.pauseRenderingCount = std::max(0, s.pauseRenderingCount + (pauseRendering ? 1 : -1));
    const bool stopped = s.pauseTimeCount > 0;
    const u64 now = SDL_GetPerformanceCounter();
    if (stopped && !wasStopped) {
        s.pausedAt = now;
    } else if (!stopped && wasStopped) {
        // The clock goes on from where it stood.
        const u64 stood = now - s.pausedAt;
        // With a start at 200 and a last tick at 990, a pause from 1000 to 1500 moves them to 700
        // and 1490. A frame at 1510 then sees 20 ticks elapsed and a time of 810, as if the 500
        // had not passed.
        s.startTicks += stood;
        s.lastTicks += stood;
    }
}

bool isTimePaused() {
    return state().pauseTimeCount > 0;
}

bool isRenderingPaused() {
    return state().pauseRenderingCount > 0;
}

void setHotkeyHandling(bool altEnterTogglesFullScreen, bool escapeQuits, bool pauseTogglesTime) {
    State& s = state();
    s.altEnterToggles = altEnterTogglesFullScreen;
    s.escapeQuits = escapeQuits;
    s.pauseToggles = pauseTogglesTime;
}

int addEventObserver(EventObserver observer) {
    State& s = state();
    // Ids start at 1 and are not reused, even after shutdown clears the list, so an old id can't
    // remove a newer observer.
    const int id = s.nextObserverId++;
    s.observers.emplace_back(id, std::move(observer));
    return id;
}

// An unknown or already removed id does nothing.
void removeEventObserver(int id) {
    auto& list = state().observers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == id) {
            list.erase(it);
            return;
        }
    }
}

SDL_Window* sdlWindow() {
    return state().window;
}

}  // namespace kx::dxut
