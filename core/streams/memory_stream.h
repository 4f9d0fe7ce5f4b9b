// Binary streams over memory: input from a byte range, output into a growing vector.
#pragma once

#include <vector>

#include "core/streams/bi_stream.h"
#include "core/streams/bo_stream.h"

namespace kx::streams {

class MemoryBIStream : public BIStream {
public:
    // The bytes are not copied and must outlive the stream.
    MemoryBIStream(const void* data, u32 size) : data_(static_cast<const u8*>(data)), size_(size) {}

    u32 readRaw(void* buffer, u32 size) override;

private:
    const u8* data_;
    u32 size_;
    u32 position_ = 0;
};

class MemoryBOStream : public BOStream {
public:
    u32 writeRaw(const void* buffer, u32 size) override;

    const std::vector<u8>& getBytes() const { return bytes_; }

private:
    std::vector<u8> bytes_;
};

}  // namespace kx::streams
