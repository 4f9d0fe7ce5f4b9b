/*
 * Plain functions without shared state: each result follows from the arguments alone, so they can
 * be called in any order and before the window exists.
 */
#include "platform/app/startup_rules.h"

#include <algorithm>

namespace kx::app {

WindowSize windowSizeFromOptions(s32 width, s32 height) {
    width = std::clamp(width, 800, kMaxWindowSide);
    height = std::clamp(height, 600, kMaxWindowSide);
    // Only the width gives way: 1920 x 800 has a ratio of 2.4 and becomes 1422 x 800. The bound
    // lies just above 16/9, so 1920 x 1080 stays as it is. The result cannot drop under 800, since
    // the least height of 600 still allows 1066.
    if (static_cast<double>(width) / static_cast<double>(height) > 1.7777778) {
        width = static_cast<s32>(static_cast<s64>(height) * 16 / 9);
    }
    return WindowSize{width, height};
}

std::string windowTitle(const std::string& title, bool showVersion, s32 clientRevision,
                        s32 libraryRevision) {
    if (!showVersion) {
        return title;
    }
    return title + " (Build " + std::to_string(clientRevision) + "." +
           std::to_string(libraryRevision) + ")";
}

std::string workingFolder(const std::string& current, bool steam, bool ds, s32 platformMode) {
    // The store mode wins over the layout here, whereas deviceSize looks at the two-screen layout
    // first.
    if (steam) {
        return current;
    }
    if (ds) {
        return current + (platformMode == 2 ? "\\win-twl" : "\\win-ntr");
    }
    return current + "\\win-rvl";
}

WindowSize deviceSize(bool ds, bool steam, s32 platformMode, u8 orientation,
                      const WindowSize& fromOptions) {
    // The fixed two-screen size holds even in store mode, so the options are then ignored.
    if (ds) {
        return WindowSize{512, 800};
    }
    if (steam) {
        return fromOptions;
    }
    if (platformMode == 4) {
        return orientation != 0 ? WindowSize{320, 480} : WindowSize{480, 320};
    }
    return WindowSize{640, 456};
}

s32 frameTimeMs(s32 fps) {
    // The division drops the fraction: 60 gives 16 ms. A rate above 1000 gives 0, the same as no
    // rate.
    return fps >= 1 ? 1000 / fps : 0;
}

s32 frameLimitMs(bool halfRate, s32 frameTime) {
    // Half rate limits the frame even when frameTime is 0.
    return halfRate ? 33 : frameTime;
}

const char* frameworkErrorText(u32 code) {
    // A code without a case gets the general text, so the result is never null; the strings are
    // literals and need no release.
    switch (code) {
        case 0x80040901: return "DXUTInit: Could not initialize Direct3D.";
        case 0x80040902: return "DXUTInit: Could not find any compatible Direct3D devices.";
        case 0x80040903: return "DXUTInit: Could not find required media.";
        case 0x80040904: return "DXUTInit: The Direct3D device has a non-zero reference count.";
        case 0x80040905:
            return "DXUTInit: An error occurred when attempting to create a Direct3D device.";
        case 0x80040906:
            return "DXUTInit: An error occurred when attempting to reset a Direct3D device.";
        case 0x80040907:
            return "DXUTInit: An error occurred in the device create callback function.";
        case 0x80040908:
            return "DXUTInit: An error occurred in the device reset callback function.";
        case 0x8004090A: return "DXUTInit: The Direct3D device was removed.";
        default: return "DXUTInit: Unknown error occured while initializing DXUT.";
    }
}

}  // namespace kx::app
