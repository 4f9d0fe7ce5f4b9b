/*
 * Keeps each open file as one block of memory: open fills it, read, write and seek touch nothing
 * else, and close stores it back whole. Whether the content lives in remote storage or in a local
 * file follows from remoteStorage_ being set or null, and every method that reaches the stored
 * file tests that pointer itself. The block hangs from File::impl between a successful open and
 * its close, and only grow enlarges it. Remote transfers run through withRetries, so open and
 * close can hold up the calling thread, and a failed store shows only in the result of close.
 */
#include "core/fs/steam_file_system.h"

#include <cstring>
#include <limits>

#include "core/code/buffer.h"
#include "core/thread/thread.h"
#include "port/steam/remote_storage.h"

namespace kx::fs {

namespace {

constexpr s32 windowsFs = 0;
constexpr s32 growStep = 1024;

// The methods keep 0 <= position <= length <= capacity; read depends on it when it subtracts as
// unsigned. data stays null until grow first has to make room.
struct SteamFileImpl {
    std::string path;
    std::unique_ptr<u8[]> data;
    s32 length = 0;
    s32 capacity = 0;  // a multiple of growStep
    s32 position = 0;
    bool writable = false;
    bool discarded = false;
};

SteamFileImpl* implOf(const std::shared_ptr<File>& file) {
    return file ? static_cast<SteamFileImpl*>(file->impl) : nullptr;
}

// Makes room for n more bytes at the position; false when the size would not fit
// the 32-bit fields.
bool grow(SteamFileImpl& impl, u64 n) {
    // Added in 64 bits, so a position near the s32 limit plus a large n cannot wrap to a small
    // number and pass the test below.
    u64 needed = static_cast<u64>(impl.position) + n;
    if (needed <= static_cast<u64>(impl.capacity)) {
        return true;
    }
    // Rounds up to a whole step: position 1000 and n 100 need 1100 bytes, (1100 + 1023) / 1024 is
    // 2, and the capacity becomes 2048.
    u64 capacity = (needed + growStep - 1) / growStep * growStep;
    if (capacity > static_cast<u64>(std::numeric_limits<s32>::max())) {
        return false;
    }
    // The old block stays in place until its content is copied, so a refused or throwing
    // allocation leaves the file unchanged.
    auto data = std::make_unique<u8[]>(capacity);
    if (impl.length > 0) {
        std::memcpy(data.get(), impl.data.get(), static_cast<size_t>(impl.length));
    }
    impl.data = std::move(data);
    impl.capacity = static_cast<s32>(capacity);
    return true;
}

enum class LoadResult { loaded, failed };

// Loads a local file whole; a missing or empty file loads as empty. Failed only when
// the file is there but cannot be read completely.
LoadResult loadLocal(SteamFileImpl& impl) {
    std::shared_ptr<File> file = kx::fs::open(impl.path, openmode::read, windowsFs);
    if (!file) {
        // Tells a file that does not exist yet from one that is there but cannot be opened. Were
        // the second taken as empty, close would replace its content.
        return kx::fs::fileExists(impl.path, windowsFs) ? LoadResult::failed : LoadResult::loaded;
    }
    if (file->getLength() == 0) {
        return LoadResult::loaded;
    }
    // Checked before getContent, so an oversized file is turned down without being read into
    // memory.
    if (file->getLength() > SteamFileSystem::maxContentBytes) {
        return LoadResult::failed;
    }
    std::shared_ptr<code::Buffer> content = file->getContent();
    if (!content || !grow(impl, static_cast<u64>(content->getSize()))) {
        return LoadResult::failed;
    }
    std::memcpy(impl.data.get(), content->getData(), static_cast<size_t>(content->getSize()));
    impl.length = content->getSize();
    return LoadResult::loaded;
}

// Stores a local file atomically: a temporary file beside it is written, flushed,
// closed and renamed over the old one. Any failed step leaves the old file as it was.
bool storeLocal(const SteamFileImpl& impl) {
    const std::string& path = impl.path;
    // An existing file proves that its folders exist, so the walk over the path is needed only for
    // a new one.
    if (!kx::fs::fileExists(path, windowsFs)) {
        const char sep = kx::fs::getDirSeparator(windowsFs);
        // Tries each parent from the top down, as a folder needs its parent first:
        // C:\Game\save\a.dat gives C:, C:\Game and C:\Game\save. Results are not checked here; a
        // folder that is still missing makes the open below fail.
        for (size_t at = path.find(sep); at != std::string::npos; at = path.find(sep, at + 1)) {
            std::string folder = path.substr(0, at);
            if (!folder.empty() && !kx::fs::dirExists(folder, windowsFs)) {
                kx::fs::createDir(folder, windowsFs);
            }
        }
    }
    const std::string temp = path + ".tmp";
    std::shared_ptr<File> file = kx::fs::open(temp, openmode::write, windowsFs);
    if (!file) {
        return false;
    }
    u32 length = static_cast<u32>(impl.length);
    // An empty file skips the write but still goes through the rename, so emptying a file takes
    // effect on disk.
    bool ok = length == 0 || file->write(impl.data.get(), length) == length;
    ok = ok && kx::fs::flush(file);
    // release stands left of && so that it runs even after a failed write or flush; swapped, the
    // temporary file would stay open.
    ok = kx::fs::release(file) && ok;
    // false for failIfExists lets the move replace the old file.
    ok = ok && kx::fs::fileMove(temp, path, false, windowsFs);
    if (!ok) {
        kx::fs::fileRemove(temp, windowsFs);
    }
    return ok;
}

}  // namespace

// Registration receives a bare pointer and shares no ownership, so the caller has to hold on to
// the returned pointer.
std::shared_ptr<FileSystem> SteamFileSystem::create(s32 id,
                                                    port::steam::RemoteStorage* remoteStorage,
                                                    SleepFunction sleep) {
    auto fs = std::make_shared<SteamFileSystem>(id, remoteStorage, std::move(sleep));
    if (!registerFileSystem(fs.get(), id)) {
        return nullptr;
    }
    return fs;
}

SteamFileSystem::SteamFileSystem(s32 id, port::steam::RemoteStorage* remoteStorage,
                                 SleepFunction sleep)
    : FileSystem(id), remoteStorage_(remoteStorage), sleep_(std::move(sleep)) {
    // Calling an empty std::function throws, so withRetries relies on one being set here.
    if (!sleep_) {
        sleep_ = [](u32 ms) { kx::thread::sleep(ms); };
    }
}

// Handles are closed here because close needs remoteStorage_ and sleep_, and a virtual call from
// the base destructor would no longer reach this class.
SteamFileSystem::~SteamFileSystem() {
    closeOpenHandles();
}

std::string SteamFileSystem::getLocation() const {
    return remoteStorage_ ? remoteStorage_->location() : kx::fs::getApplicationDir(windowsFs);
}

std::string SteamFileSystem::localPath(const std::string& name) const {
    return kx::fs::compactPath(kx::fs::getApplicationDir(windowsFs) + name, "\\/", windowsFs);
}

// Makes one attempt and up to 19 repetitions, with a growing wait before each: 250 ms, 500 ms, up
// to 4750 ms, 47.5 seconds in all. A lasting failure is looked for before the wait, so it ends the
// loop without further delay.
bool SteamFileSystem::withRetries(const std::function<bool()>& attempt) {
    if (attempt()) {
        return true;
    }
    for (u32 n = 1; n <= retryCount; ++n) {
        if (remoteStorage_ && remoteStorage_->lastFailureLasts()) {
            return false;
        }
        sleep_(retryWait(n));
        if (attempt()) {
            return true;
        }
    }
    return false;
}

bool SteamFileSystem::open(std::shared_ptr<File>& file, const std::string& path, u32 mode) {
    if (!file || path.empty() || file->impl) {
        return false;
    }
    bool atEnd = openmode::wantsEnd(mode);
    bool load = true;
    bool writable = true;
    bool mustExist = false;
    // Base mode 1 reads an existing file and never stores it. Modes 2, 10 and 11 start empty, 3, 6
    // and 7 start with the old content, and 4 also moves to its end. Only mode 1 insists that the
    // file exists.
    switch (openmode::base(mode)) {
        case 1:
            mustExist = true;
            writable = false;
            break;
        case 2:
        case 10:
        case 11: load = false; break;
        case 3:
        case 6:
        case 7: break;
        case 4: atEnd = true; break;
        default: return false;
    }
    auto impl = std::make_unique<SteamFileImpl>();
    impl->path = remoteStorage_ ? path : localPath(path);
    impl->writable = writable;
    if (impl->path.empty()) {
        return false;
    }
    if (mustExist && !(remoteStorage_ ? remoteStorage_->fileExists(impl->path)
                                      : kx::fs::fileExists(impl->path, windowsFs))) {
        return false;
    }
    if (load) {
        bool loaded;
        if (remoteStorage_) {
            s32 size = remoteStorage_->getFileSize(impl->path);
            loaded = size >= 0 && static_cast<u32>(size) <= maxContentBytes &&
                     grow(*impl, static_cast<u64>(size));
            if (loaded && size > 0) {
                u8* data = impl->data.get();
                // A short read counts as a failure and is repeated from the start into the same
                // block; length is set only once all bytes have arrived.
                loaded = withRetries(
                    [&] { return remoteStorage_->fileRead(impl->path, data, size) == size; });
                impl->length = loaded ? size : 0;
            }
        } else {
            loaded = loadLocal(*impl) == LoadResult::loaded;
        }
        if (!loaded) {
            impl->length = 0;
            // A file that is stored back at close must not replace content that could
            // not be read; a read-only open goes on with no content.
            if (writable) {
                return false;
            }
        }
    }
    if (atEnd) {
        impl->position = impl->length;
    }
    // Ownership passes to the File here; until this line, every early return frees impl.
    file->impl = impl.release();
    return true;
}

bool SteamFileSystem::close(File* raw) {
    if (!raw || !raw->impl) {
        return false;
    }
    // Takes ownership back and clears the pointer first, so the block is freed on each path below
    // and a second close returns false.
    std::unique_ptr<SteamFileImpl> impl(static_cast<SteamFileImpl*>(raw->impl));
    raw->impl = nullptr;
    // A discarded file is dropped without storing, and reports false just as a failed store does.
    if (impl->discarded) {
        return false;
    }
    if (!impl->writable) {
        return true;
    }
    if (remoteStorage_) {
        return withRetries(
            [&] { return remoteStorage_->fileWrite(impl->path, impl->data.get(), impl->length); });
    }
    return storeLocal(*impl);
}

u32 SteamFileSystem::read(std::shared_ptr<File>& file, void* buffer, u32 size) {
    SteamFileImpl* impl = implOf(file);
    if (!impl || !buffer || size == 0) {
        return 0;
    }
    // Cuts the request to what is left: with length 1000 and position 900, a request for 200 bytes
    // delivers 100. At the end it delivers 0.
    u32 count = std::min(size, static_cast<u32>(impl->length - impl->position));
    if (count > 0) {
        std::memcpy(buffer, impl->data.get() + impl->position, count);
    }
    impl->position += static_cast<s32>(count);
    return count;
}

u32 SteamFileSystem::write(std::shared_ptr<File>& file, const void* buffer, u32 size) {
    SteamFileImpl* impl = implOf(file);
    // A write goes in whole or not at all: when grow refuses, neither content nor position has
    // changed.
    if (!impl || !buffer || size == 0 || !grow(*impl, size)) {
        return 0;
    }
    std::memcpy(impl->data.get() + impl->position, buffer, size);
    impl->position += static_cast<s32>(size);
    // Overwriting inside the file keeps its length: 100 bytes written at 200 of 1000 move the
    // position to 300 and leave length at 1000.
    impl->length = std::max(impl->length, impl->position);
    return size;
}

bool SteamFileSystem::discard(std::shared_ptr<File>& file) {
    SteamFileImpl* impl = implOf(file);
    if (!impl) {
        return false;
    }
    impl->discarded = true;
    return true;
}

bool SteamFileSystem::seek(std::shared_ptr<File>& file, s32 offset, s32 origin) {
    SteamFileImpl* impl = implOf(file);
    if (!impl) {
        return false;
    }
    // 64 bits hold any position plus offset. The clamp then keeps the target within the content,
    // so seeking 20 past the end of 100 bytes lands on 100 and no gap can arise.
    s64 target;
    switch (origin) {
        case seekorigin::begin: target = offset; break;
        case seekorigin::current: target = s64{impl->position} + offset; break;
        case seekorigin::end: target = s64{impl->length} + offset; break;
        default: return true;
    }
    impl->position = static_cast<s32>(std::clamp<s64>(target, 0, impl->length));
    return true;
}

u32 SteamFileSystem::getPosition(std::shared_ptr<File>& file) {
    SteamFileImpl* impl = implOf(file);
    return impl ? static_cast<u32>(impl->position) : 0;
}

u32 SteamFileSystem::getLength(std::shared_ptr<File>& file) {
    SteamFileImpl* impl = implOf(file);
    return impl ? static_cast<u32>(impl->length) : 0;
}

bool SteamFileSystem::fileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (remoteStorage_) {
        return remoteStorage_->fileExists(path);
    }
    std::string local = localPath(path);
    return !local.empty() && kx::fs::fileExists(local, windowsFs);
}

}  // namespace kx::fs
