// Appends the little- and big-endian values of the save files to a byte vector.
#pragma once

#include <vector>

#include "game/common/types.h"

namespace pollimo::profile {

// Builds a file image by appending to an owned vector, so call order alone fixes the layout and
// nothing is aligned or padded. Multi-byte values are split by shifts, which makes the output
// independent of the machine's byte order.
class ByteWriter {
public:
    void u8Value(u8 v) { bytes_.push_back(v); }
    void u16LE(u16 v) {
        bytes_.push_back(static_cast<u8>(v));
        bytes_.push_back(static_cast<u8>(v >> 8));
    }
    void u16BE(u16 v) {
        bytes_.push_back(static_cast<u8>(v >> 8));
        bytes_.push_back(static_cast<u8>(v));
    }
    // Lowest byte goes first: 0x01020304 is appended as 04 03 02 01.
    void u32LE(u32 v) {
        for (s32 i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<u8>(v >> (8 * i)));
        }
    }
    void s32LE(s32 v) { u32LE(static_cast<u32>(v)); }
    void raw(const void* data, size_t n) {
        const u8* p = static_cast<const u8*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
    }

    size_t size() const { return bytes_.size(); }
    const std::vector<u8>& bytes() const { return bytes_; }
    std::vector<u8>& bytes() { return bytes_; }

private:
    std::vector<u8> bytes_;
};

}  // namespace pollimo::profile
