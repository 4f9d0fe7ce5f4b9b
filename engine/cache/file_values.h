// Little-endian values read from asset files, each read checked against what the
// file still holds.
#pragma once

#include <cstring>
#include <type_traits>

#include "core/code/types.h"
#include "core/fs/fs.h"

namespace kx::engine {

// False (value unchanged) on a short read.
template <typename T>
bool readValue(fs::File& file, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    T v;
    if (file.read(&v, sizeof(T)) != sizeof(T)) {
        return false;
    }
    value = v;
    return true;
}

// Bytes left between the position and the end.
inline u32 bytesLeft(fs::File& file) {
    const u32 length = file.getLength();
    const u32 position = file.getPosition();
    return position < length ? length - position : 0;
}

// True when count records of the given size can still be in the file, so that a
// count is never trusted beyond the data behind it.
inline bool fileHolds(fs::File& file, u64 count, u64 recordSize) {
    return count * recordSize <= bytesLeft(file);
}

// Passes over a fixed block; false when the file ends first.
inline bool skipBytes(fs::File& file, u32 size) {
    if (bytesLeft(file) < size) {
        return false;
    }
    return file.seek(s32(size), fs::seekorigin::current);
}

}  // namespace kx::engine
