// The C interface of the libkx_assert shared library.
#pragma once

extern "C" {

// Reports a failed assertion. Returns 1 (debug), 2 (continue; also when this
// file and line are ignored or the window was closed), 3 (exit) or -1 when
// no dialog could be shown. Acting on the choice is the caller's business.
int HandleAssert(const char* file, int line, const char* function, const char* message);

// Sets the build revision the dialog shows, as "second.first".
void SetBuildInfo(int first, int second);
}
