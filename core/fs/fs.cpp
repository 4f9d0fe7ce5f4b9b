/*
 * Routes file and directory calls, addressed by id or by handle, to the file system registered
 * under that id, and gives a neutral result when none can answer. A lookup in the registry comes
 * first, then the virtual call on the FileSystem found. Opening goes through Handles, which
 * records the owning file system in the handle and lists the handle in that file system's sets, so
 * that either side can end first. The File methods lock their weak self reference and take the
 * same route as outside callers. A file system must therefore be registered before it can be used,
 * and must close its handles before its own close disappears.
 */
#include "core/fs/fs.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/fs/file_content.h"

namespace kx::fs {

namespace {

// The map is built on the first call, so a file system registered during static initialisation
// already finds it constructed.
std::map<s32, FileSystem*>& registry() {
    static std::map<s32, FileSystem*> map;
    return map;
}

// Runs op on the file system of an id for a non-empty path.
template <class R, class Op>
R onPath(const std::string& path, s32 id, R neutral, Op op) {
    // Checked before the lookup, so a file system reached through here does not see an empty path.
    if (path.empty()) {
        return neutral;
    }
    FileSystem* fs = getFileSystem(id);
    return fs ? op(*fs) : neutral;
}

// The variant for questions that involve no path. R is deduced from the neutral value alone, so
// callers spell its type out: u32{0} rather than 0, which would make R an int.
template <class R, class Op>
R onId(s32 id, R neutral, Op op) {
    FileSystem* fs = getFileSystem(id);
    return fs ? op(*fs) : neutral;
}

// The size test comes first so that the three indexes are in range. With '/' as separator "../a"
// matches, while "..a" and a bare ".." do not.
bool startsWithDotsSeparator(const std::string& text, char sep) {
    return text.size() >= 3 && text[0] == '.' && text[1] == '.' && text[2] == sep;
}

}  // namespace

// Files and directory listings are opened, tracked and closed the same way.
struct Handles {
    // The second parameter is not used for its value: its type picks the set, which lets the
    // templates below serve File and Dir with one body. The same goes for closeOn, since the two
    // virtual closes have different names.
    static std::set<File*>& tracked(FileSystem& fs, File*) { return fs.openFiles_; }
    static std::set<Dir*>& tracked(FileSystem& fs, Dir*) { return fs.openDirs_; }
    static bool closeOn(FileSystem& fs, File* raw) { return fs.close(raw); }
    static bool closeOn(FileSystem& fs, Dir* raw) { return fs.closeDir(raw); }
    template <class Handle>
    static FileSystem* ownerOf(const Handle& handle) {
        return handle.owner_;
    }
    template <class Handle>
    static void detach(Handle* handle) {
        handle->owner_ = nullptr;
    }

    // A handle whose deleter closes it; null when openOp fails.
    template <class Handle, class Open>
    static std::shared_ptr<Handle> open(FileSystem& fs, s32 id, Open openOp) {
        // The File and Dir constructors are private and open to this friend, so the object is made
        // with new here; std::make_shared could not reach them. The deleter closes first and
        // deletes afterwards, because the file system's close still needs the object.
        std::shared_ptr<Handle> handle(new Handle(id), [](Handle* raw) {
            close(raw);
            delete raw;
        });
        // Set before openOp so that the handle can already be locked from itself during the open.
        // It is a weak reference and so does not keep the handle alive.
        handle->self = handle;
        // On failure owner_ is still null, so the deleter frees the handle without calling the
        // file system's close. An open that returns false must therefore release whatever it had
        // already attached to the handle.
        if (!openOp(handle)) {
            return nullptr;
        }
        handle->owner_ = &fs;
        {
            // The lock covers just the insertion. openOp has run before it, so a slow open does
            // not hold up other threads that are closing handles.
            std::lock_guard lock(fs.handlesMutex_);
            tracked(fs, handle.get()).insert(handle.get());
        }
        return handle;
    }

    // Only the file system that opened the handle closes it, exactly once; after
    // closeOpenHandles() the handle has no owner and is freed as it is.
    template <class Handle>
    static bool close(Handle* raw) {
        if (!raw) {
            return false;
        }
        // owner_ doubles as the "still open" mark. It is null before a successful open, after a
        // close and after a detach, and in all three cases there is nothing to close.
        FileSystem* fs = raw->owner_;
        if (!fs) {
            return false;
        }
        // Cleared before the file system's close runs, so a second close of the same handle, such
        // as the deleter's after release(), stops at the check above.
        raw->owner_ = nullptr;
        {
            // The scope ends before closeOn. The mutex is not recursive, so a close that itself
            // let go of another handle of this file system would otherwise block on it.
            std::lock_guard lock(fs->handlesMutex_);
            tracked(*fs, raw).erase(raw);
        }
        return closeOn(*fs, raw);
    }

    // Closes handles already taken off fs's lists; they stay alive without an owner.
    template <class Handle>
    static void closeUntracked(FileSystem& fs, const std::vector<Handle*>& handles) {
        for (Handle* handle : handles) {
            // With the owner gone first, the deleter that runs later frees the memory without
            // closing again.
            handle->owner_ = nullptr;
            closeOn(fs, handle);
        }
    }
};

namespace {

// Runs op on the file system of a handle; the neutral result when the handle is null or
// its file system is gone. A file system registered under the id since the handle was
// opened is not the one whose record the handle holds, and is not called either.
template <class R, class Handle, class Op>
R onHandle(std::shared_ptr<Handle>& handle, R neutral, Op op) {
    if (!handle) {
        return neutral;
    }
    // The id is looked up on each call instead of using owner_ directly, so operations stop as
    // soon as the file system is unregistered. Example: a handle is opened on A under id 3, A is
    // unregistered and B takes id 3. The lookup gives B, the owner is A, and the neutral result
    // comes back.
    FileSystem* fs = getFileSystem(handle->fsId);
    return (fs && fs == Handles::ownerOf(*handle)) ? op(*fs) : neutral;
}

}  // namespace

// ---- FileSystem defaults ----

FileSystem::~FileSystem() {
    // A derived file system that did not close its handles can no longer do so: they are
    // left to be freed without a close rather than reach this object later.
    {
        // The derived part is already destroyed here, so its close can no longer be called.
        // Detaching makes a later deleter return at the owner check instead of locking this mutex
        // after its lifetime. If closeOpenHandles() ran first, both sets are empty and the loops
        // do nothing.
        std::lock_guard lock(handlesMutex_);
        for (File* file : openFiles_) {
            Handles::detach(file);
        }
        for (Dir* dir : openDirs_) {
            Handles::detach(dir);
        }
        openFiles_.clear();
        openDirs_.clear();
    }
    // Only its own entries, whatever id they were made under: the id may have been
    // given to another file system since, and no entry may outlive this one.
    std::erase_if(registry(), [this](const auto& entry) { return entry.second == this; });
    registered_ = false;
}

// Moves the handles to local lists under the lock and closes them after it is released, so a close
// may use the mutex again and no set is changed while it is being walked. A second call finds
// empty sets and does nothing.
void FileSystem::closeOpenHandles() {
    std::vector<File*> files;
    std::vector<Dir*> dirs;
    {
        std::lock_guard lock(handlesMutex_);
        files.assign(openFiles_.begin(), openFiles_.end());
        dirs.assign(openDirs_.begin(), openDirs_.end());
        openFiles_.clear();
        openDirs_.clear();
    }
    Handles::closeUntracked(*this, files);
    Handles::closeUntracked(*this, dirs);
}

// The default does the whole read before it returns. The callback runs on the caller's thread,
// also after a short read, and is not told the count, which comes back as the return value alone.
u32 FileSystem::readAsync(std::shared_ptr<File>& file, void* buffer, u32 size,
                          FileCallback callback, void* user) {
    u32 count = read(file, buffer, size);
    if (callback) {
        callback(file, user);
    }
    return count;
}

// Synchronous in the same way as readAsync: the data has been handed to write() before the
// callback runs.
u32 FileSystem::writeAsync(std::shared_ptr<File>& file, const void* buffer, u32 size,
                           FileCallback callback, void* user) {
    u32 count = write(file, buffer, size);
    if (callback) {
        callback(file, user);
    }
    return count;
}

// Succeeds without doing anything. Through the free flush(), false can still come back for a null
// handle or one whose file system is no longer registered.
bool FileSystem::flush(std::shared_ptr<File>&) {
    return true;
}

bool FileSystem::discard(std::shared_ptr<File>&) {
    return false;
}

// Reads from the start whatever the current position is, then puts the position back, also when
// the read failed. The File methods used here go through the registry, so for an unregistered file
// system the length is 0 and the result is null.
std::shared_ptr<code::Buffer> FileSystem::getFileContent(std::shared_ptr<File>& file) {
    if (!file) {
        return nullptr;
    }
    u32 length = file->getLength();
    u32 position = file->getPosition();
    file->seekToBegin();
    std::shared_ptr<code::Buffer> content = readContent(*file, length);
    file->seek(static_cast<s32>(position), seekorigin::begin);
    return content;
}

// Opens through the registry under id_, so this file system has to be registered under that same
// id. The handle is local and is closed on return.
std::shared_ptr<code::Buffer> FileSystem::getFileContent(const std::string& path) {
    std::shared_ptr<File> file = kx::fs::open(path, openmode::read, id_);
    if (!file) {
        return nullptr;
    }
    return file->getContent();
}

bool FileSystem::isAsyncBusy(std::shared_ptr<File>&) {
    return false;
}
// Matches the default readAsync and writeAsync, which have finished by the time they return: not
// busy, done, and nothing to wait for or cancel.
bool FileSystem::isAsyncDone(std::shared_ptr<File>&) {
    return true;
}
bool FileSystem::waitAsync(std::shared_ptr<File>&) {
    return true;
}
bool FileSystem::cancelAsync(std::shared_ptr<File>&) {
    return true;
}
// Built on the virtual seek, so a file system that implements seek gets both shortcuts without
// more work.
bool FileSystem::seekToBegin(std::shared_ptr<File>& file) {
    return seek(file, 0, seekorigin::begin);
}
bool FileSystem::seekToEnd(std::shared_ptr<File>& file) {
    return seek(file, 0, seekorigin::end);
}
u64 FileSystem::getCreationTime(std::shared_ptr<File>&) {
    return 0;
}
u64 FileSystem::getAccessTime(std::shared_ptr<File>&) {
    return 0;
}
u64 FileSystem::getWriteTime(std::shared_ptr<File>&) {
    return 0;
}
// With this default Handles::open returns null, so no Dir handle comes from a file system without
// listings.
bool FileSystem::openDir(std::shared_ptr<Dir>&, const std::string&, const std::string&) {
    return false;
}
bool FileSystem::closeDir(Dir*) {
    return false;
}
bool FileSystem::readDir(std::shared_ptr<Dir>&, DirEntry&) {
    return false;
}
bool FileSystem::fileRemove(const std::string&) {
    return false;
}
bool FileSystem::fileCopy(const std::string&, const std::string&, bool) {
    return false;
}
bool FileSystem::fileMove(const std::string&, const std::string&, bool) {
    return false;
}
bool FileSystem::dirExists(const std::string&) {
    return false;
}
bool FileSystem::createDir(const std::string&) {
    return false;
}
bool FileSystem::removeDir(const std::string&) {
    return false;
}
std::string FileSystem::getWorkingDir() {
    return {};
}
bool FileSystem::setWorkingDir(const std::string&) {
    return false;
}
std::string FileSystem::getApplicationDir() {
    return {};
}
std::string FileSystem::getTempDir() {
    return {};
}
std::string FileSystem::getAbsolutePath(const std::string&) {
    return {};
}
std::string FileSystem::getRelativePath(const std::string&) {
    return {};
}
std::string FileSystem::getRelativePath(const std::string&, const std::string&) {
    return {};
}

// Returns the text after the last dot, without the dot: "a/b.txt" gives "txt" and ".cfg" gives
// "cfg". "name." gives an empty string, since substr accepts a start equal to the length.
std::string FileSystem::getExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    // A dot before the last separator belongs to a directory: in "dir.x/name" the separator at 5
    // lies after the dot at 3, so there is no extension.
    size_t sep = path.find_last_of("\\/");
    if (sep != std::string::npos && sep > dot) {
        return {};
    }
    return path.substr(dot + 1);
}

// Keeps the trailing separator, so a file name can be appended directly: "a/b.txt" gives "a/".
// Both slashes count, whatever getDirSeparator() returns.
std::string FileSystem::getDirectory(const std::string& path) {
    size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

char FileSystem::getDirSeparator() {
    return '/';
}

// Works on the text alone and does not look at the disk. It unifies separators, drops "."
// segments, then resolves ".." segments against the segment before them. An empty result means
// that the path climbs above its start, or that it was empty to begin with.
std::string FileSystem::compactPath(const std::string& path, const std::string& separators) {
    const char sep = getDirSeparator();
    std::string text = path;
    // The characters of separators are alternatives, replaced one at a time; with "\\/" and a '/'
    // separator just the backslashes change.
    for (char c : separators) {
        if (c != sep) {
            std::replace(text.begin(), text.end(), c, sep);
        }
    }
    const std::string dotSegment{sep, '.', sep};
    for (;;) {
        // A leading "./" has no separator in front, so the search for the dot segment below would
        // not find it.
        while (text.size() >= 2 && text[0] == '.' && text[1] == sep) {
            text.erase(0, 2);
        }
        size_t at = text.find(dotSegment);
        if (at == std::string::npos) {
            break;
        }
        // Removes the dot and the separator after it and keeps the one before. In "a/./b" the
        // match is at 1, the characters at 2 and 3 go, and "a/b" is left. The search then starts
        // over, which handles runs such as "a/././b".
        text.erase(at + 1, 2);
    }
    // Nothing precedes a leading "..", so it cannot be resolved. Rejecting it here also ensures
    // that the first match in the next loop does not follow another ".." segment.
    if (startsWithDotsSeparator(text, sep)) {
        return {};
    }
    const std::string parentSegment{sep, '.', '.', sep};
    for (;;) {
        size_t at = text.find(parentSegment);
        if (at == std::string::npos) {
            return text;
        }
        // The path starts with the separator and goes straight up from there, as in "/../a".
        // Returning here also keeps at - 1 below from wrapping around.
        if (at == 0) {
            return {};
        }
        // Finds the start of the segment before the ".." and removes both. For "a/b/../c" the
        // match is at 3, the separator before it at 1, start is 2, and 3 + 4 - 2 = 5 characters
        // go, leaving "a/c".
        size_t before = text.rfind(sep, at - 1);
        size_t start = before == std::string::npos ? 0 : before + 1;
        text.erase(start, at + parentSegment.size() - start);
        // Removing the first segment can bring another ".." to the front: "a/../../b" loses its
        // first 5 characters and becomes "../b", which climbs above the start.
        if (startsWithDotsSeparator(text, sep)) {
            return {};
        }
    }
}

std::string FileSystem::getApplicationPath() {
    return {};
}
s32 FileSystem::getReserved() {
    return 0;
}

// ---- File methods ----

std::shared_ptr<code::Buffer> File::getContent() {
    // The lock yields null once the last shared handle is gone, and the free function then returns
    // its neutral result. This is why the File methods do no checks of their own.
    return getFileContent(self.lock());
}
std::shared_ptr<code::Buffer> File::readAll() {
    return getContent();
}
u32 File::read(void* buffer, u32 size) {
    // Qualified because the member of the same name hides the free function inside the class.
    return kx::fs::read(self.lock(), buffer, size);
}
u32 File::write(const void* buffer, u32 size) {
    return kx::fs::write(self.lock(), buffer, size);
}
u32 File::getLength() {
    return kx::fs::getLength(self.lock());
}
bool File::seek(s32 offset, s32 origin) {
    return kx::fs::seek(self.lock(), offset, origin);
}
u32 File::getPosition() {
    return kx::fs::getPosition(self.lock());
}
bool File::seekToBegin() {
    return kx::fs::seekToBegin(self.lock());
}
u64 File::getWriteTime() {
    return kx::fs::getWriteTime(self.lock());
}

// ---- Registry ----

bool registerFileSystem(FileSystem* fs, s32 id) {
    // emplace does not replace an entry, so a taken id keeps its first file system and the call
    // returns false.
    if (!fs || !registry().emplace(id, fs).second) {
        return false;
    }
    fs->registered_ = true;
    return true;
}

bool unregisterFileSystem(s32 id) {
    auto it = registry().find(id);
    if (it == registry().end()) {
        return false;
    }
    // Must come before the erase, which invalidates the iterator. Handles that are still open are
    // not closed here: their operations turn neutral through onHandle, while their close still
    // reaches the file system through owner_.
    it->second->registered_ = false;
    registry().erase(it);
    return true;
}

FileSystem* getFileSystem(s32 id) {
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

// ---- Free functions ----

bool supportsFeature1(s32 id) {
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature1(); });
}
bool supportsFeature2(s32 id) {
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature2(); });
}
bool supportsFeature3(s32 id) {
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature3(); });
}
bool supportsFeature4(s32 id) {
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature4(); });
}
bool supportsFeature5(s32 id) {
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature5(); });
}
bool supportsFeature6(s32 id) {
    // The base class answers true for this one and the next, so an id without a file system
    // differs here from a file system that keeps the defaults.
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature6(); });
}
bool supportsFeature7(s32 id) {
    return onId(id, false, [](FileSystem& fs) { return fs.supportsFeature7(); });
}

std::shared_ptr<File> open(const std::string& path, u32 mode, s32 id) {
    FileSystem* fs = getFileSystem(id);
    if (!fs) {
        return nullptr;
    }
    // An empty path is not filtered here, unlike in openDir; the file system's own open decides
    // about it.
    return Handles::open<File>(
        *fs, id, [&](std::shared_ptr<File>& file) { return fs->open(file, path, mode); });
}

bool close(File* raw) {
    return Handles::close(raw);
}

bool release(std::shared_ptr<File>& file) {
    if (!file) {
        return false;
    }
    bool closed = false;
    // The parameter is a reference so that the caller's handle is the one counted; a copy would
    // raise the count and 1 would never be seen. The count is reliable only while no other thread
    // copies or drops this handle.
    if (file.use_count() == 1) {
        closed = close(file.get());  // the deleter then finds it closed
    }
    // If this was the last reference, the deleter runs here and frees the object without a second
    // close.
    file.reset();
    return closed;
}

u32 read(std::shared_ptr<File> file, void* buffer, u32 size) {
    // Taking the handle by value keeps the file open until the operation returns, even if the
    // caller's own reference goes meanwhile.
    return onHandle(file, u32{0}, [&](FileSystem& fs) { return fs.read(file, buffer, size); });
}

u32 readAsync(std::shared_ptr<File> file, void* buffer, u32 size, FileCallback callback,
              void* user) {
    // For a null or ownerless handle the result is 0 and the callback is not called, so a caller
    // must not rely on the callback alone to learn that the request ended.
    return onHandle(file, u32{0}, [&](FileSystem& fs) {
        return fs.readAsync(file, buffer, size, callback, user);
    });
}

u32 write(std::shared_ptr<File> file, const void* buffer, u32 size) {
    return onHandle(file, u32{0}, [&](FileSystem& fs) { return fs.write(file, buffer, size); });
}

u32 writeAsync(std::shared_ptr<File> file, const void* buffer, u32 size, FileCallback callback,
               void* user) {
    return onHandle(file, u32{0}, [&](FileSystem& fs) {
        return fs.writeAsync(file, buffer, size, callback, user);
    });
}

bool flush(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.flush(file); });
}

bool discard(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.discard(file); });
}

std::shared_ptr<code::Buffer> getFileContent(std::shared_ptr<File> file) {
    return onHandle(file, std::shared_ptr<code::Buffer>(),
                    [&](FileSystem& fs) { return fs.getFileContent(file); });
}

std::shared_ptr<code::Buffer> getFileContent(const std::string& path, s32 id) {
    return onPath(path, id, std::shared_ptr<code::Buffer>(),
                  [&](FileSystem& fs) { return fs.getFileContent(path); });
}

bool isAsyncBusy(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.isAsyncBusy(file); });
}
bool isAsyncDone(std::shared_ptr<File> file) {
    // A null or ownerless handle is neither busy nor done. Code that loops until done would not
    // finish on one; looping while busy does.
    return onHandle(file, false, [&](FileSystem& fs) { return fs.isAsyncDone(file); });
}
bool waitAsync(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.waitAsync(file); });
}
bool cancelAsync(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.cancelAsync(file); });
}
bool seek(std::shared_ptr<File> file, s32 offset, s32 origin) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.seek(file, offset, origin); });
}
bool seekToBegin(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.seekToBegin(file); });
}
bool seekToEnd(std::shared_ptr<File> file) {
    return onHandle(file, false, [&](FileSystem& fs) { return fs.seekToEnd(file); });
}
u32 getPosition(std::shared_ptr<File> file) {
    return onHandle(file, u32{0}, [&](FileSystem& fs) { return fs.getPosition(file); });
}
u32 getLength(std::shared_ptr<File> file) {
    return onHandle(file, u32{0}, [&](FileSystem& fs) { return fs.getLength(file); });
}
u64 getCreationTime(std::shared_ptr<File> file) {
    return onHandle(file, u64{0}, [&](FileSystem& fs) { return fs.getCreationTime(file); });
}
u64 getAccessTime(std::shared_ptr<File> file) {
    return onHandle(file, u64{0}, [&](FileSystem& fs) { return fs.getAccessTime(file); });
}
u64 getWriteTime(std::shared_ptr<File> file) {
    return onHandle(file, u64{0}, [&](FileSystem& fs) { return fs.getWriteTime(file); });
}

std::shared_ptr<Dir> openDir(const std::string& path, const std::string& filter, s32 id) {
    FileSystem* fs = getFileSystem(id);
    // The path is checked here because opening goes through Handles rather than onPath.
    if (!fs || path.empty()) {
        return nullptr;
    }
    return Handles::open<Dir>(
        *fs, id, [&](std::shared_ptr<Dir>& dir) { return fs->openDir(dir, path, filter); });
}

bool closeDir(Dir* raw) {
    return Handles::close(raw);
}

bool readDir(std::shared_ptr<Dir> dir, DirEntry& out) {
    return onHandle(dir, false, [&](FileSystem& fs) { return fs.readDir(dir, out); });
}

bool fileExists(const std::string& path, s32 id) {
    return onPath(path, id, false, [&](FileSystem& fs) { return fs.fileExists(path); });
}
bool fileRemove(const std::string& path, s32 id) {
    return onPath(path, id, false, [&](FileSystem& fs) { return fs.fileRemove(path); });
}
bool fileCopy(const std::string& source, const std::string& destination, bool failIfExists,
              s32 id) {
    // onPath checks just one path, the source, so the destination needs its own test; fileMove
    // does the same.
    if (destination.empty()) {
        return false;
    }
    return onPath(source, id, false,
                  [&](FileSystem& fs) { return fs.fileCopy(source, destination, failIfExists); });
}
bool fileMove(const std::string& source, const std::string& destination, bool failIfExists,
              s32 id) {
    if (destination.empty()) {
        return false;
    }
    return onPath(source, id, false,
                  [&](FileSystem& fs) { return fs.fileMove(source, destination, failIfExists); });
}
bool dirExists(const std::string& path, s32 id) {
    return onPath(path, id, false, [&](FileSystem& fs) { return fs.dirExists(path); });
}
bool createDir(const std::string& path, s32 id) {
    return onPath(path, id, false, [&](FileSystem& fs) { return fs.createDir(path); });
}
bool removeDir(const std::string& path, s32 id) {
    return onPath(path, id, false, [&](FileSystem& fs) { return fs.removeDir(path); });
}
std::string getWorkingDir(s32 id) {
    return onId(id, std::string(), [](FileSystem& fs) { return fs.getWorkingDir(); });
}
bool setWorkingDir(const std::string& path, s32 id) {
    return onPath(path, id, false, [&](FileSystem& fs) { return fs.setWorkingDir(path); });
}
std::string getApplicationDir(s32 id) {
    return onId(id, std::string(), [](FileSystem& fs) { return fs.getApplicationDir(); });
}
std::string getTempDir(s32 id) {
    return onId(id, std::string(), [](FileSystem& fs) { return fs.getTempDir(); });
}
std::string getAbsolutePath(const std::string& path, s32 id) {
    return onPath(path, id, std::string(),
                  [&](FileSystem& fs) { return fs.getAbsolutePath(path); });
}
std::string getRelativePath(const std::string& path, s32 id) {
    return onPath(path, id, std::string(),
                  [&](FileSystem& fs) { return fs.getRelativePath(path); });
}
std::string getRelativePath(const std::string& path, const std::string& base, s32 id) {
    // The same split as in fileCopy: base is tested here and path in onPath.
    if (base.empty()) {
        return {};
    }
    return onPath(path, id, std::string(),
                  [&](FileSystem& fs) { return fs.getRelativePath(path, base); });
}
std::string getExtension(const std::string& path, s32 id) {
    return onPath(path, id, std::string(), [&](FileSystem& fs) { return fs.getExtension(path); });
}
std::string getDirectory(const std::string& path, s32 id) {
    return onPath(path, id, std::string(), [&](FileSystem& fs) { return fs.getDirectory(path); });
}
char getDirSeparator(s32 id) {
    // An unknown id gets the same separator as the base class default, so callers always have a
    // usable character.
    return onId(id, '/', [](FileSystem& fs) { return fs.getDirSeparator(); });
}
std::string compactPath(const std::string& path, const std::string& separators, s32 id) {
    return onPath(path, id, std::string(),
                  [&](FileSystem& fs) { return fs.compactPath(path, separators); });
}
std::string getApplicationPath(s32 id) {
    return onId(id, std::string(), [](FileSystem& fs) { return fs.getApplicationPath(); });
}
s32 getReserved(s32 id) {
    return onId(id, s32{0}, [](FileSystem& fs) { return fs.getReserved(); });
}

bool isNewer(const std::string& pathA, const std::string& pathB, s32 id) {
    if (pathA.empty() || pathB.empty() || !getFileSystem(id)) {
        return false;
    }
    // Separates "no time available" from a time of 0: the return value tells success and the time
    // goes through the reference. The handle is closed when the lambda returns, so the two files
    // are not held open together by this function.
    auto writeTimeOf = [id](const std::string& path, u64& time) {
        if (!fileExists(path, id)) {
            return false;
        }
        std::shared_ptr<File> file = open(path, openmode::read, id);
        if (!file) {
            return false;
        }
        time = file->getWriteTime();
        return true;
    };
    u64 timeA = 0;
    u64 timeB = 0;
    if (!writeTimeOf(pathA, timeA) || !writeTimeOf(pathB, timeB)) {
        return false;
    }
    // Equal times count as newer: 200 against 100 and 100 against 100 give true, 100 against 200
    // gives false. With a file system that keeps the default getWriteTime both times are 0, so the
    // answer is true whenever both files open.
    return static_cast<s64>(timeA) >= static_cast<s64>(timeB);
}

}  // namespace kx::fs
