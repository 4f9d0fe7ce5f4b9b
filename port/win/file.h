// The Windows file API as the engine's file system uses it, over POSIX.
// Paths come in the engine's own form ('\' or '/' as separators) and are mapped to
// the OS at this boundary: '\' becomes '/', and a component that does not exist as
// written is looked up case-insensitively. Paths handed back use '\'.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace port::win {

using kx::s64;
using kx::u32;
using kx::u64;

using FileHandle = int;
inline constexpr FileHandle invalidFile = -1;

enum class FileAccess { read, write, readWrite };
enum class FileDisposition { openExisting, createAlways, openAlways, truncateExisting };
enum class SeekMethod { begin, current, end };
enum class PathType { missing, file, directory };

// Times are FILETIME values: 100 ns units since 1 January 1601 UTC.
struct FileInfo {
    u64 size = 0;
    u64 creationTime = 0;
    u64 accessTime = 0;
    u64 writeTime = 0;
    bool isDirectory = false;
    bool isHidden = false;  // names starting with '.'
};

struct FindData {
    std::string name;
    FileInfo info;
};

// The OS path for an engine path (see above). Missing trailing components stay as written.
std::string toOsPath(const std::string& path);
// An OS path in the engine's form ('\' separators).
std::string fromOsPath(const std::string& osPath);

// shareRead lets other readers open the file at the same time; otherwise the file is
// held exclusively (advisory lock) for as long as the handle is open.
FileHandle openFile(const std::string& path, FileAccess access, FileDisposition disposition,
                    bool shareRead);
// Closes the descriptor exactly once, whatever the outcome.
bool closeFile(FileHandle file);
// Whole transfers: the count is short only at the end of the file; -1 on failure.
s64 readFile(FileHandle file, void* buffer, u32 size);
s64 writeFile(FileHandle file, const void* buffer, u32 size);
bool flushFile(FileHandle file);
// The new position, or -1.
s64 seekFile(FileHandle file, s64 offset, SeekMethod method);
bool getFileInfo(FileHandle file, FileInfo& info);

PathType getPathType(const std::string& path);
bool deleteFile(const std::string& path);
bool copyFile(const std::string& source, const std::string& destination, bool failIfExists);
// Durable rename (the target folder is synced); replaceExisting false fails on an existing target.
bool moveFile(const std::string& source, const std::string& destination, bool replaceExisting);
bool createDirectory(const std::string& path);
bool removeDirectory(const std::string& path);

// The working directory (port/win/directory.h) in the engine's form, without a
// trailing separator; empty on failure.
std::string getWorkingDirectory();
bool setWorkingDirectory(const std::string& path);
std::string getModuleFileName();  // the running executable; empty on failure
std::string getTempPath();        // ends with '\'
// The path made absolute against the working directory and normalised ('.' and '..'
// resolved lexically); a trailing separator is kept. Network paths ("\\server\share")
// keep their leading pair.
std::string getFullPathName(const std::string& path);

// A directory listing in name order (ignoring case), without "." and "..". The filter is a Windows
// wildcard pattern ('*', '?', matched case-insensitively; "*.*" matches every name).
class DirectoryFind {
public:
    enum class Next { entry, noMoreFiles, error };

    // False when the folder cannot be listed or no entry matches.
    bool first(const std::string& directory, const std::string& filter, FindData& out);
    Next next(FindData& out);

private:
    std::vector<FindData> entries_;
    size_t index_ = 0;
    bool failed_ = false;  // the listing stopped at an error after entries_.back()
};

// Whether a name matches a Windows wildcard pattern.
bool matchesFilter(const std::string& name, const std::string& filter);

}  // namespace port::win
