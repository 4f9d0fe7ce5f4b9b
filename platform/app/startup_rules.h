// The shell's start-up decisions that depend only on their inputs: window
// size from the options, title, working folder, frame time and error texts.
#pragma once

#include <string>

#include "core/code/types.h"

namespace kx::app {

struct WindowSize {
    s32 width = 0;
    s32 height = 0;
};

// Larger sizes than this are taken as this, so that the 16:9 arithmetic
// cannot overflow.
constexpr s32 kMaxWindowSide = 16384;

// At least 800 x 600 and no wider than 16:9; an option not given counts as 0.
WindowSize windowSizeFromOptions(s32 width, s32 height);

// The title, with " (Build client.library)" when the version was asked for.
std::string windowTitle(const std::string& title, bool showVersion, s32 clientRevision,
                        s32 libraryRevision);

// The folder the program runs in: outside store mode a layout subfolder.
std::string workingFolder(const std::string& current, bool steam, bool ds, s32 platformMode);

// The device size for the layout; steam picks the size from the options.
WindowSize deviceSize(bool ds, bool steam, s32 platformMode, u8 orientation,
                      const WindowSize& fromOptions);

// Whole milliseconds per frame; 0 without a rate.
s32 frameTimeMs(s32 fps);

// The frame limiter's target: 33 ms in half-rate mode.
s32 frameLimitMs(bool halfRate, s32 frameTime);

// The text of a framework error code.
const char* frameworkErrorText(u32 code);

}  // namespace kx::app
