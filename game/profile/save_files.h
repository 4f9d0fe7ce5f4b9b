// Whole-file access to the save files on file system 1, telling a missing file from one
// that is there but cannot be read now, so that no caller mistakes a passing failure
// for damage and writes defaults over a good save.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/types.h"

namespace pollimo::profile {

enum class ReadStatus {
    ok,          // bytes hold the whole file (possibly empty)
    missing,     // no such file
    unreadable,  // there, but could not be read completely
};

struct SaveFileContent {
    ReadStatus status = ReadStatus::missing;
    std::vector<u8> bytes;
};

inline constexpr s32 saveFileSystem = 1;

SaveFileContent readSaveFile(const std::string& path);

// Stores the whole file; the storage replaces the old content only once all of it is
// written, so false means the old file is still there as it was.
bool writeSaveFile(const std::string& path, const std::vector<u8>& bytes);

// Runs job, which reads and writes save files, on a worker thread while the caller
// goes on (on the caller's thread when no thread can be made). One job runs at a time;
// every other read or write of a save file waits for it to end, so that no file is
// touched by two threads at once.
void writeInBackground(std::function<void()> job);
// Returns once the job of writeInBackground has ended.
void waitForBackgroundWrites();

// A damaged file is stored under this name before anything replaces it. It never
// takes the place of the last good copy.
std::string keptAsidePath(const std::string& path);
// False when the copy could not be stored; then the original must not be replaced.
bool keepAside(const std::string& path, const std::vector<u8>& bytes);
// The last good copy of a file: written only with bytes that were read back good, and
// used when the file itself turns out damaged.
std::string backupPath(const std::string& path);

}  // namespace pollimo::profile
