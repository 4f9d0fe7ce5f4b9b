/*
 * Passes file, directory and path calls on to the port::win layer and turns its results into the
 * plain values of FileSystem: false, 0 or an empty string on failure. An open file keeps its
 * system handle in File::impl, and a listing keeps its search in Dir::impl; close and closeDir
 * free them. Sizes and positions are 64-bit below and 32-bit above, so each method that hands one
 * out decides what happens to a value that does not fit. Paths use the backslash as separator, and
 * the folder getters that build their result here end it with one.
 */
#include "core/fs/windows_file_system.h"

#include <limits>

#include "port/win/file.h"

namespace kx::fs {

namespace {

namespace win = port::win;

struct WindowsFileImpl {
    win::FileHandle file = win::invalidFile;
};

// A listing runs one entry ahead: openDir fetches the first, and each readDir hands out the stored
// one and fetches its successor.
struct WindowsDirImpl {
    win::DirectoryFind find;
    win::FindData data;  // the entry that the next readDir delivers
    bool valid = false;  // false once the listing is empty, finished or failed
};

constexpr u64 maxU32 = std::numeric_limits<u32>::max();

// The cast is unchecked, so the File must have been opened by this class; another file system's
// impl has a different layout.
WindowsFileImpl* fileImpl(const std::shared_ptr<File>& file) {
    return file ? static_cast<WindowsFileImpl*>(file->impl) : nullptr;
}

// Folds a null file and a file that is not open into invalidFile, so callers need a single test.
win::FileHandle handleOf(const std::shared_ptr<File>& file) {
    WindowsFileImpl* impl = fileImpl(file);
    return impl ? impl->file : win::invalidFile;
}

bool infoOf(const std::shared_ptr<File>& file, win::FileInfo& info) {
    win::FileHandle handle = handleOf(file);
    return handle != win::invalidFile && win::getFileInfo(handle, info);
}

bool isNetworkPath(const std::string& path) {
    return path.size() > 1 && path[0] == '\\' && path[1] == '\\';
}

// Server and share of a network path; false when either is not terminated by '\'.
bool networkRoot(const std::string& path, std::string& server, std::string& share) {
    // The search starts behind the two leading backslashes. For \\srv\data\x.txt, serverEnd is 5
    // and shareEnd is 10, which gives srv and data.
    size_t serverEnd = path.find('\\', 2);
    if (serverEnd == std::string::npos) {
        return false;
    }
    size_t shareEnd = path.find('\\', serverEnd + 1);
    if (shareEnd == std::string::npos) {
        return false;
    }
    server = path.substr(2, serverEnd - 2);
    share = path.substr(serverEnd + 1, shareEnd - serverEnd - 1);
    return true;
}

}  // namespace

// When the id is taken, the new object is destroyed on return. Otherwise the caller's pointer
// keeps it alive, as registration is given only the bare address.
std::shared_ptr<FileSystem> WindowsFileSystem::create(s32 id) {
    auto fs = std::make_shared<WindowsFileSystem>(id);
    if (!registerFileSystem(fs.get(), id)) {
        return nullptr;
    }
    return fs;
}

WindowsFileSystem::~WindowsFileSystem() {
    // Has to run before the base destructor, from which a virtual close would not arrive at the
    // override below.
    closeOpenHandles();
}

bool WindowsFileSystem::open(std::shared_ptr<File>& file, const std::string& path, u32 mode) {
    if (!file || path.empty() || file->impl) {
        return false;
    }
    // These defaults serve base modes 4 and 6: write access to a file that is created if missing
    // and keeps its content if present.
    win::FileAccess access = win::FileAccess::write;
    win::FileDisposition disposition = win::FileDisposition::openAlways;
    bool atEnd = openmode::wantsEnd(mode);
    switch (openmode::base(mode)) {
        case 1:
            access = win::FileAccess::read;
            disposition = win::FileDisposition::openExisting;
            break;
        // Modes 2 and 10 create the file or empty an existing one; 3 and 7 need an existing file
        // and keep its content; 11 needs one too but empties it.
        case 2:
        case 10: disposition = win::FileDisposition::createAlways; break;
        case 3:
        case 7:
            access = win::FileAccess::readWrite;
            disposition = win::FileDisposition::openExisting;
            break;
        case 4: atEnd = true; break;
        case 6: break;
        case 11:
            access = win::FileAccess::readWrite;
            disposition = win::FileDisposition::truncateExisting;
            break;
        default: return false;
    }
    // Only a read-only open asks for shared reading; an open that may write passes false.
    bool shareRead = access == win::FileAccess::read;
    win::FileHandle handle = win::openFile(path, access, disposition, shareRead);
    if (handle == win::invalidFile) {
        return false;
    }
    // The move to the end happens once, at open; a later seek can leave it again. No impl owns the
    // handle yet, so a failure has to close it here.
    if (atEnd && win::seekFile(handle, 0, win::SeekMethod::end) < 0) {
        win::closeFile(handle);
        return false;
    }
    file->impl = new WindowsFileImpl{handle};
    return true;
}

bool WindowsFileSystem::close(File* raw) {
    if (!raw || !raw->impl) {
        return false;
    }
    auto* impl = static_cast<WindowsFileImpl*>(raw->impl);
    // The state is freed and the pointer cleared even when closing fails, so the same handle
    // cannot be closed twice through this File.
    bool closed = impl->file != win::invalidFile && win::closeFile(impl->file);
    delete impl;
    raw->impl = nullptr;
    return closed;
}

u32 WindowsFileSystem::read(std::shared_ptr<File>& file, void* buffer, u32 size) {
    win::FileHandle handle = handleOf(file);
    if (!buffer || size == 0 || handle == win::invalidFile) {
        return 0;
    }
    s64 count = win::readFile(handle, buffer, size);
    // An error and the end of the file both come back as 0 bytes.
    return count < 0 ? 0 : static_cast<u32>(count);
}

u32 WindowsFileSystem::write(std::shared_ptr<File>& file, const void* buffer, u32 size) {
    win::FileHandle handle = handleOf(file);
    if (!buffer || size == 0 || handle == win::invalidFile) {
        return 0;
    }
    s64 count = win::writeFile(handle, buffer, size);
    return count < 0 ? 0 : static_cast<u32>(count);
}

bool WindowsFileSystem::flush(std::shared_ptr<File>& file) {
    win::FileHandle handle = handleOf(file);
    return handle != win::invalidFile && win::flushFile(handle);
}

bool WindowsFileSystem::seek(std::shared_ptr<File>& file, s32 offset, s32 origin) {
    win::FileHandle handle = handleOf(file);
    if (handle == win::invalidFile) {
        return false;
    }
    win::SeekMethod method;
    switch (origin) {
        case seekorigin::begin: method = win::SeekMethod::begin; break;
        case seekorigin::current: method = win::SeekMethod::current; break;
        case seekorigin::end: method = win::SeekMethod::end; break;
        default: return false;
    }
    // Remembers where the handle stood, because the system's seek accepts positions beyond 32 bits
    // and has then already moved.
    s64 before = win::seekFile(handle, 0, win::SeekMethod::current);
    s64 position = win::seekFile(handle, offset, method);
    if (position < 0) {
        return false;
    }
    // Positions are 32-bit; one that the field cannot hold is refused, not wrapped.
    if (static_cast<u64>(position) >= maxU32) {
        win::seekFile(handle, before, win::SeekMethod::begin);
        return false;
    }
    return true;
}

u32 WindowsFileSystem::getPosition(std::shared_ptr<File>& file) {
    win::FileHandle handle = handleOf(file);
    if (handle == win::invalidFile) {
        return 0;
    }
    s64 position = win::seekFile(handle, 0, win::SeekMethod::current);
    // 0 also stands for a failure, so it does not prove that the file is at its start.
    return (position < 0 || static_cast<u64>(position) >= maxU32) ? 0 : static_cast<u32>(position);
}

u32 WindowsFileSystem::getLength(std::shared_ptr<File>& file) {
    win::FileInfo info;
    // A file too long for the 32-bit length reads as a failure rather than a wrapped size.
    return (infoOf(file, info) && info.size <= maxU32) ? static_cast<u32>(info.size) : 0;
}

// 0 means that the file is not open or its information could not be read; the other two times
// follow the same rule.
u64 WindowsFileSystem::getCreationTime(std::shared_ptr<File>& file) {
    win::FileInfo info;
    return infoOf(file, info) ? info.creationTime : 0;
}

u64 WindowsFileSystem::getAccessTime(std::shared_ptr<File>& file) {
    win::FileInfo info;
    return infoOf(file, info) ? info.accessTime : 0;
}

u64 WindowsFileSystem::getWriteTime(std::shared_ptr<File>& file) {
    win::FileInfo info;
    return infoOf(file, info) ? info.writeTime : 0;
}

bool WindowsFileSystem::openDir(std::shared_ptr<Dir>& dir, const std::string& path,
                                const std::string& filter) {
    if (!dir || path.empty() || dir->impl || !dirExists(path)) {
        return false;
    }
    auto* impl = new WindowsDirImpl;
    // The outcome goes into valid instead of the return value: a folder without matching entries
    // opens normally, and its first readDir returns false.
    impl->valid = impl->find.first(path, filter, impl->data);
    dir->impl = impl;
    return true;
}

bool WindowsFileSystem::closeDir(Dir* raw) {
    if (!raw || !raw->impl) {
        return false;
    }
    delete static_cast<WindowsDirImpl*>(raw->impl);
    raw->impl = nullptr;
    return true;
}

// Returns true for the entry it delivers even if fetching the next one fails; the end shows only
// on the following call.
bool WindowsFileSystem::readDir(std::shared_ptr<Dir>& dir, DirEntry& out) {
    auto* impl = dir ? static_cast<WindowsDirImpl*>(dir->impl) : nullptr;
    if (!impl || !impl->valid) {
        return false;
    }
    // A reference to the stored entry, which find.next overwrites below, so all fields must be
    // copied to out before the loop.
    const win::FindData& data = impl->data;
    out.name = data.name;
    out.isDirectory = data.info.isDirectory;
    out.isHidden = data.info.isHidden;
    // A size too large for the field is capped: a 5 GiB file is listed with 4294967295 bytes,
    // whereas getLength returns 0 for it.
    out.size =
        data.info.size > maxU32 ? static_cast<u32>(maxU32) : static_cast<u32>(data.info.size);
    out.creationTime = data.info.creationTime;
    out.accessTime = data.info.accessTime;
    out.writeTime = data.info.writeTime;
    // Hidden entries after the first are skipped; an error ends the listing like its end.
    for (;;) {
        win::DirectoryFind::Next next = impl->find.next(impl->data);
        if (next != win::DirectoryFind::Next::entry) {
            impl->valid = false;
            break;
        }
        if (!impl->data.info.isHidden) {
            break;
        }
    }
    return true;
}

// A folder of that name does not count; dirExists answers for those.
bool WindowsFileSystem::fileExists(const std::string& path) {
    return !path.empty() && win::getPathType(path) == win::PathType::file;
}

bool WindowsFileSystem::fileRemove(const std::string& path) {
    return !path.empty() && win::deleteFile(path);
}

bool WindowsFileSystem::fileCopy(const std::string& source, const std::string& destination,
                                 bool failIfExists) {
    return !source.empty() && !destination.empty() &&
           win::copyFile(source, destination, failIfExists);
}

bool WindowsFileSystem::fileMove(const std::string& source, const std::string& destination,
                                 bool failIfExists) {
    // The flag changes its sense on the way: moveFile is told whether it may replace.
    // SteamFileSystem's storeLocal passes false for failIfExists and so replaces the old save.
    return !source.empty() && !destination.empty() &&
           win::moveFile(source, destination, !failIfExists);
}

bool WindowsFileSystem::dirExists(const std::string& path) {
    return !path.empty() && win::getPathType(path) == win::PathType::directory;
}

bool WindowsFileSystem::createDir(const std::string& path) {
    return !path.empty() && win::createDirectory(path);
}

bool WindowsFileSystem::removeDir(const std::string& path) {
    return !path.empty() && win::removeDirectory(path);
}

std::string WindowsFileSystem::getWorkingDir() {
    std::string dir = win::getWorkingDirectory();
    if (dir.empty()) {
        return {};
    }
    // The root already ends with its separator; a second one would make it a network path.
    if (dir.back() != '\\') {
        dir += '\\';
    }
    return dir;
}

bool WindowsFileSystem::setWorkingDir(const std::string& path) {
    return win::setWorkingDirectory(path);
}

// Keeps the last separator, so a file name can be appended directly: C:\Game\app.exe gives
// C:\Game\. A name without a separator gives an empty string.
std::string WindowsFileSystem::getApplicationDir() {
    std::string exe = win::getModuleFileName();
    size_t sep = exe.rfind('\\');
    return sep == std::string::npos ? std::string() : exe.substr(0, sep + 1);
}

std::string WindowsFileSystem::getTempDir() {
    return win::getTempPath();
}

std::string WindowsFileSystem::getAbsolutePath(const std::string& path) {
    return win::getFullPathName(path);
}

std::string WindowsFileSystem::getRelativePath(const std::string& path) {
    return getRelativePath(path, getWorkingDir());
}

std::string WindowsFileSystem::getRelativePath(const std::string& path, const std::string& base) {
    std::string b = getAbsolutePath(base);
    if (b.empty()) {
        return {};
    }
    if (b.back() != '\\') {
        b += '\\';
    }
    std::string p = getAbsolutePath(path);
    if (p.empty()) {
        return {};
    }
    bool networkB = isNetworkPath(b);
    bool networkP = isNetworkPath(p);
    if (networkB != networkP) {
        return {};
    }
    if (networkB) {
        std::string serverB, shareB, serverP, shareP;
        if (!networkRoot(b, serverB, shareB) || !networkRoot(p, serverP, shareP) ||
            serverB != serverP || shareB != shareP) {
            return {};
        }
    }
    size_t shorter = std::min(b.size(), p.size());
    size_t at = 0;
    while (at < shorter && b[at] == p[at]) {
        ++at;
    }
    while (at > 0 && b[at - 1] != '\\') {
        --at;
    }
    if (at == 0) {
        return {};
    }
    std::string result = p.substr(at);
    // Each separator remaining in the base stands for one folder to climb out of.
    for (size_t i = at; i < b.size(); ++i) {
        if (b[i] == '\\') {
            result.insert(0, "..\\");
        }
    }
    return result;
}

std::string WindowsFileSystem::getApplicationPath() {
    return win::getModuleFileName();
}

}  // namespace kx::fs
