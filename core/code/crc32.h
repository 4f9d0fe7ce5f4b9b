// The standard CRC-32 (reflected polynomial 0xEDB88320) over byte ranges,
// with lookup tables fixed at compile time; long buffers are folded with
// carry-less multiplication where the processor has it.
#pragma once

#include "core/code/types.h"

namespace kx::code {

class Crc32 {
public:
    Crc32();
    explicit Crc32(u32 start);
    ~Crc32();
    Crc32(const Crc32& other);
    Crc32& operator=(const Crc32& other) = default;

    void setValue(u32 value) { value_ = value; }
    u32 getValue() const { return value_; }
    // The running value with all bits flipped: the checksum of what was fed
    // since a start value of 0xFFFFFFFF.
    u32 getCrc() const { return ~value_; }

    void update(const unsigned char* data, s32 length);
    // The checksum of the bytes alone; the running value is not touched.
    u32 calculate(const unsigned char* data, s32 length) const;

    // Number of live instances.
    static s32 tableUsers();

private:
    u32 value_;
};

}  // namespace kx::code
