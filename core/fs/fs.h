// The file layer: an interface for file systems, a registry of them by id, and the
// free functions through which every file access of the engine and the game goes.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/code/types.h"

namespace kx::code {
class Buffer;
}

namespace kx::fs {

class File;
class Dir;
class FileSystem;
struct Handles;  // opens, tracks and closes File and Dir handles alike

// Mode argument of open(). The low bits, after removing atEnd, select the mode.
using OpenMode = u32;
namespace openmode {
inline constexpr OpenMode read = 1;                // must exist, kept, read
inline constexpr OpenMode write = 2;               // created, emptied, write
inline constexpr OpenMode readWrite = 3;           // must exist, kept, read and write
inline constexpr OpenMode append = 4;              // created, kept, at the end, write
inline constexpr OpenMode writeNoTruncate = 6;     // created, kept, write
inline constexpr OpenMode readWrite2 = 7;          // as readWrite
inline constexpr OpenMode write2 = 10;             // as write
inline constexpr OpenMode readWriteTruncate = 11;  // must exist, emptied, read and write
inline constexpr OpenMode atEnd = 0x10;            // flag: position at the end after opening

inline constexpr OpenMode base(OpenMode mode) {
    return mode & ~atEnd;
}
inline constexpr bool wantsEnd(OpenMode mode) {
    return (mode & atEnd) != 0;
}
}  // namespace openmode

// Origin argument of seek().
namespace seekorigin {
inline constexpr s32 begin = 0;
inline constexpr s32 current = 1;
inline constexpr s32 end = 2;
}  // namespace seekorigin

// Completion callback of readAsync/writeAsync.
using FileCallback = void (*)(std::shared_ptr<File> file, void* user);

// One entry of a directory listing. Times are FILETIME values: 100 ns units since
// 1 January 1601 UTC.
struct DirEntry {
    std::string name;
    bool isDirectory = false;
    bool isHidden = false;
    u32 size = 0;  // 0xFFFFFFFF for a file too large for the field
    u64 creationTime = 0;
    u64 accessTime = 0;
    u64 writeTime = 0;
};

// A file handle, always held by a shared handle whose deleter closes it.
class File {
public:
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::shared_ptr<code::Buffer> getContent();
    // The whole file, as getContent: the game's bindings reader asks for it by this name.
    std::shared_ptr<code::Buffer> readAll();
    u32 read(void* buffer, u32 size);
    u32 write(const void* buffer, u32 size);
    u32 getLength();
    bool seek(s32 offset, s32 origin);
    u32 getPosition();
    bool seekToBegin();
    u64 getWriteTime();

    s32 fsId;
    void* impl = nullptr;  // the file system's per-file record
    std::weak_ptr<File> self;

private:
    explicit File(s32 id) : fsId(id) {}
    friend class FileSystem;
    friend struct Handles;

    // The file system whose open succeeded, until its close ran; the close does not
    // depend on the id still being registered.
    FileSystem* owner_ = nullptr;
};

// A directory-listing handle, built like File.
class Dir {
public:
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;

    s32 fsId;
    void* impl = nullptr;  // the file system's per-listing record
    std::weak_ptr<Dir> self;

private:
    explicit Dir(s32 id) : fsId(id) {}
    friend class FileSystem;
    friend struct Handles;

    FileSystem* owner_ = nullptr;
};

// Base of every file system. Operations that are not pure have the neutral default
// that a file system without that feature gives.
class FileSystem {
public:
    explicit FileSystem(s32 id) : id_(id) {}
    virtual ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    s32 getId() const { return id_; }
    bool isRegistered() const { return registered_; }

    virtual bool supportsFeature1() { return false; }
    virtual bool supportsFeature2() { return false; }
    virtual bool supportsFeature3() { return false; }
    virtual bool supportsFeature4() { return false; }
    virtual bool supportsFeature5() { return false; }
    virtual bool supportsFeature6() { return true; }
    virtual bool supportsFeature7() { return true; }

    virtual bool open(std::shared_ptr<File>& file, const std::string& path, u32 mode) = 0;
    virtual bool close(File* raw) = 0;
    virtual u32 read(std::shared_ptr<File>& file, void* buffer, u32 size) = 0;
    virtual u32 readAsync(std::shared_ptr<File>& file, void* buffer, u32 size,
                          FileCallback callback, void* user);
    virtual u32 write(std::shared_ptr<File>& file, const void* buffer, u32 size) = 0;
    virtual u32 writeAsync(std::shared_ptr<File>& file, const void* buffer, u32 size,
                           FileCallback callback, void* user);
    virtual bool flush(std::shared_ptr<File>& file);
    // Drops what was written through the handle: its close then stores nothing and
    // reports false. False when the file system cannot do it.
    virtual bool discard(std::shared_ptr<File>& file);
    virtual std::shared_ptr<code::Buffer> getFileContent(std::shared_ptr<File>& file);
    virtual std::shared_ptr<code::Buffer> getFileContent(const std::string& path);
    virtual bool isAsyncBusy(std::shared_ptr<File>& file);
    virtual bool isAsyncDone(std::shared_ptr<File>& file);
    virtual bool waitAsync(std::shared_ptr<File>& file);
    virtual bool cancelAsync(std::shared_ptr<File>& file);
    virtual bool seek(std::shared_ptr<File>& file, s32 offset, s32 origin) = 0;
    virtual bool seekToBegin(std::shared_ptr<File>& file);
    virtual bool seekToEnd(std::shared_ptr<File>& file);
    virtual u32 getPosition(std::shared_ptr<File>& file) = 0;
    virtual u32 getLength(std::shared_ptr<File>& file) = 0;
    virtual u64 getCreationTime(std::shared_ptr<File>& file);
    virtual u64 getAccessTime(std::shared_ptr<File>& file);
    virtual u64 getWriteTime(std::shared_ptr<File>& file);
    virtual bool openDir(std::shared_ptr<Dir>& dir, const std::string& path,
                         const std::string& filter);
    virtual bool closeDir(Dir* raw);
    virtual bool readDir(std::shared_ptr<Dir>& dir, DirEntry& out);
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool fileRemove(const std::string& path);
    virtual bool fileCopy(const std::string& source, const std::string& destination,
                          bool failIfExists);
    virtual bool fileMove(const std::string& source, const std::string& destination,
                          bool failIfExists);
    virtual bool dirExists(const std::string& path);
    virtual bool createDir(const std::string& path);
    virtual bool removeDir(const std::string& path);
    virtual std::string getWorkingDir();
    virtual bool setWorkingDir(const std::string& path);
    virtual std::string getApplicationDir();
    virtual std::string getTempDir();
    virtual std::string getAbsolutePath(const std::string& path);
    virtual std::string getRelativePath(const std::string& path);
    virtual std::string getRelativePath(const std::string& path, const std::string& base);
    virtual std::string getExtension(const std::string& path);
    virtual std::string getDirectory(const std::string& path);
    virtual char getDirSeparator();
    virtual std::string compactPath(const std::string& path, const std::string& separators);
    virtual std::string getApplicationPath();
    virtual s32 getReserved();

protected:
    // Closes every handle this file system opened that is still alive, so that no
    // per-handle record (or unsaved content) is lost when a handle outlives its file
    // system. Each concrete file system calls it first in its destructor, while its
    // own close is still reachable.
    void closeOpenHandles();

private:
    friend bool registerFileSystem(FileSystem* fs, s32 id);
    friend bool unregisterFileSystem(s32 id);
    friend struct Handles;

    s32 id_;
    bool registered_ = false;
    // The last reference to a handle may go on another thread than the one opening files.
    std::mutex handlesMutex_;
    std::set<File*> openFiles_;
    std::set<Dir*> openDirs_;
};

// Registry. Not owning: the create functions of the file systems hand out the owner.
bool registerFileSystem(FileSystem* fs, s32 id);
bool unregisterFileSystem(s32 id);
FileSystem* getFileSystem(s32 id);

bool supportsFeature1(s32 id);
bool supportsFeature2(s32 id);
bool supportsFeature3(s32 id);
bool supportsFeature4(s32 id);
bool supportsFeature5(s32 id);
bool supportsFeature6(s32 id);
bool supportsFeature7(s32 id);

// Null for every failure; a handle is ready at position 0 (or at the end with
// openmode::atEnd or openmode::append).
std::shared_ptr<File> open(const std::string& path, u32 mode, s32 id);
bool close(File* raw);  // only the File deleter calls it
// Releases a handle now. When it was the last reference the file is closed here and
// the close's result is returned (the deleter cannot report it); otherwise only this
// reference goes and the result is false. The handle is empty afterwards.
bool release(std::shared_ptr<File>& file);
u32 read(std::shared_ptr<File> file, void* buffer, u32 size);
u32 readAsync(std::shared_ptr<File> file, void* buffer, u32 size, FileCallback callback,
              void* user);
u32 write(std::shared_ptr<File> file, const void* buffer, u32 size);
u32 writeAsync(std::shared_ptr<File> file, const void* buffer, u32 size, FileCallback callback,
               void* user);
bool flush(std::shared_ptr<File> file);
// After a write that fell short: the old stored content stays.
bool discard(std::shared_ptr<File> file);
// The whole file; null when it is empty or cannot be read completely.
std::shared_ptr<code::Buffer> getFileContent(std::shared_ptr<File> file);
std::shared_ptr<code::Buffer> getFileContent(const std::string& path, s32 id);
bool isAsyncBusy(std::shared_ptr<File> file);
bool isAsyncDone(std::shared_ptr<File> file);
bool waitAsync(std::shared_ptr<File> file);
bool cancelAsync(std::shared_ptr<File> file);
bool seek(std::shared_ptr<File> file, s32 offset, s32 origin);
bool seekToBegin(std::shared_ptr<File> file);
bool seekToEnd(std::shared_ptr<File> file);
u32 getPosition(std::shared_ptr<File> file);
u32 getLength(std::shared_ptr<File> file);
u64 getCreationTime(std::shared_ptr<File> file);
u64 getAccessTime(std::shared_ptr<File> file);
u64 getWriteTime(std::shared_ptr<File> file);

std::shared_ptr<Dir> openDir(const std::string& path, const std::string& filter, s32 id);
bool closeDir(Dir* raw);  // only the Dir deleter calls it
bool readDir(std::shared_ptr<Dir> dir, DirEntry& out);

bool fileExists(const std::string& path, s32 id);
bool fileRemove(const std::string& path, s32 id);
bool fileCopy(const std::string& source, const std::string& destination, bool failIfExists, s32 id);
bool fileMove(const std::string& source, const std::string& destination, bool failIfExists, s32 id);
bool dirExists(const std::string& path, s32 id);
bool createDir(const std::string& path, s32 id);
bool removeDir(const std::string& path, s32 id);
std::string getWorkingDir(s32 id);
bool setWorkingDir(const std::string& path, s32 id);
std::string getApplicationDir(s32 id);
std::string getTempDir(s32 id);
std::string getAbsolutePath(const std::string& path, s32 id);
std::string getRelativePath(const std::string& path, s32 id);
std::string getRelativePath(const std::string& path, const std::string& base, s32 id);
std::string getExtension(const std::string& path, s32 id);
std::string getDirectory(const std::string& path, s32 id);
char getDirSeparator(s32 id);
std::string compactPath(const std::string& path, const std::string& separators, s32 id);
std::string getApplicationPath(s32 id);
s32 getReserved(s32 id);
// True when A was written no earlier than B; false when either cannot be opened.
bool isNewer(const std::string& pathA, const std::string& pathB, s32 id);

}  // namespace kx::fs
