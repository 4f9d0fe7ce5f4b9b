/*
 * Implements file operations over byte vectors kept in a map by path. An open file holds just its
 * path and position, and operations look the bytes up again, so a test may replace, shorten or
 * remove a file while it is open. Reads then see the current content, or nothing if it is gone.
 */
#include "tests/core/xml/memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace kx::test {

MemoryFileSystem::MemoryFileSystem(s32 id) : fs::FileSystem(id) {
    fs::registerFileSystem(this, id);
}

MemoryFileSystem::~MemoryFileSystem() {
    // This has to happen here: once the base destructor runs, a virtual call to close would no
    // longer reach this class.
    closeOpenHandles();
}

std::vector<u8>* MemoryFileSystem::find(const std::string& path) {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

bool MemoryFileSystem::open(std::shared_ptr<fs::File>& file, const std::string& path, u32 mode) {
    const u32 base = fs::openmode::base(mode);
    if (base == fs::openmode::read) {
        if (!find(path)) {
            return false;
        }
    } else if (base == fs::openmode::write) {
        // Indexing creates a missing file, and clear empties an existing one, so opening for
        // writing starts from zero bytes.
        files_[path].clear();
    } else {
        return false;
    }
    file->impl = new Handle{path, 0};
    ++opens_;
    return true;
}

bool MemoryFileSystem::close(fs::File* raw) {
    delete static_cast<Handle*>(raw->impl);
    raw->impl = nullptr;
    return true;
}

u32 MemoryFileSystem::read(std::shared_ptr<fs::File>& file, void* buffer, u32 size) {
    auto* handle = static_cast<Handle*>(file->impl);
    std::vector<u8>* bytes = find(handle->path);
    // The position can lie past the end after a seek or after the file was cut. Returning here
    // keeps the unsigned subtraction below from wrapping. With 10 bytes, position 8 and size 5,
    // the read gives 2.
    if (!bytes || handle->position >= bytes->size()) {
        return 0;
    }
    const u32 count = std::min<u32>(size, static_cast<u32>(bytes->size()) - handle->position);
    std::memcpy(buffer, bytes->data() + handle->position, count);
    handle->position += count;
    return count;
}

u32 MemoryFileSystem::write(std::shared_ptr<fs::File>& file, const void* buffer, u32 size) {
    auto* handle = static_cast<Handle*>(file->impl);
    // Indexing brings back a file that was removed while open, as an empty one.
    std::vector<u8>& bytes = files_[handle->path];
    if (bytes.size() < handle->position + size) {
        // Writing past the end fills the gap with zeros: 4 bytes held, position 6 and size 2 give
        // a length of 8.
        bytes.resize(handle->position + size);
    }
    std::memcpy(bytes.data() + handle->position, buffer, size);
    handle->position += size;
    return size;
}

bool MemoryFileSystem::seek(std::shared_ptr<fs::File>& file, s32 offset, s32 origin) {
    auto* handle = static_cast<Handle*>(file->impl);
    std::vector<u8>* bytes = find(handle->path);
    const s64 length = bytes ? static_cast<s64>(bytes->size()) : 0;
    s64 base = 0;
    if (origin == fs::seekorigin::current) {
        base = handle->position;
    } else if (origin == fs::seekorigin::end) {
        base = length;
    } else if (origin != fs::seekorigin::begin) {
        return false;
    }
    // The sum is made in 64 bits so that a negative or too large target can be recognised. A
    // target past the end is allowed, and a rejected one leaves the position unchanged.
    const s64 target = base + offset;
    if (target < 0 || target > 0xFFFFFFFF) {
        return false;
    }
    handle->position = static_cast<u32>(target);
    return true;
}

u32 MemoryFileSystem::getPosition(std::shared_ptr<fs::File>& file) {
    return static_cast<Handle*>(file->impl)->position;
}

u32 MemoryFileSystem::getLength(std::shared_ptr<fs::File>& file) {
    std::vector<u8>* bytes = find(static_cast<Handle*>(file->impl)->path);
    return bytes ? static_cast<u32>(bytes->size()) : 0;
}

bool MemoryFileSystem::fileExists(const std::string& path) {
    return find(path) != nullptr;
}

}  // namespace kx::test
