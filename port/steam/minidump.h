// Crash reports: a text file with the build, the fault code, a comment and
// the call stack, written next to the saves.
#pragma once

#include <string>

#include "core/code/types.h"

namespace port::steam {

void setMiniDumpComment(const std::string& comment);

// Writes the report; the fault record is not examined. False when no folder
// is known or the file cannot be written.
bool writeMiniDump(kx::u32 exceptionCode, const void* exceptionInfo, kx::u32 buildId);

// Reports from a fatal signal. prepareSignalMiniDump runs while the program
// is sound: it fixes the file name and loads what the stack walk needs.
// writeSignalMiniDump then uses only async-signal-safe calls; the stack is
// written as raw frames, since symbol lookup is not safe there.
bool prepareSignalMiniDump(kx::u32 buildId);
bool writeSignalMiniDump(int signalNumber, const char* comment);
// The file the signal report goes to; empty before it was prepared.
std::string signalMiniDumpPath();

// Path of the last report written; empty when none.
std::string lastMiniDumpPath();

}  // namespace port::steam
