/*
 * Input copies out of a borrowed range until it is used up; output appends to a vector the stream
 * owns.
 */
#include "core/streams/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace kx::streams {

u32 MemoryBIStream::readRaw(void* buffer, u32 size) {
    // position_ never passes size_, so the subtraction cannot wrap; with 3 bytes left, a request
    // for 8 returns 3.
    u32 count = std::min(size, size_ - position_);
    if (count > 0) {
        std::memcpy(buffer, data_ + position_, count);
        position_ += count;
    }
    return count;
}

u32 MemoryBOStream::writeRaw(const void* buffer, u32 size) {
    const auto* bytes = static_cast<const u8*>(buffer);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
    return size;
}

}  // namespace kx::streams
