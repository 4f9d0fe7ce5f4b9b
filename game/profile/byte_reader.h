// A bounded reader over the bytes of a save file: every read checks what is left and a
// read past the end fails and leaves the reader failed.
#pragma once

#include <string>
#include <vector>

#include "game/common/types.h"

namespace pollimo::profile {

class ByteReader {
public:
    explicit ByteReader(const std::vector<u8>& bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
    bool atEnd() const { return position_ >= bytes_.size(); }

    // Each gives 0 (and fails the reader) when the value does not fit what is left.
    u8 u8Value();
    u16 u16LE();
    u16 u16BE();
    u32 u32LE();
    s32 s32LE() { return static_cast<s32>(u32LE()); }
    // n raw bytes; false when fewer are left.
    bool bytes(size_t n, std::vector<u8>& out);
    bool skip(size_t n);

private:
    bool take(size_t n);

    const std::vector<u8>& bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace pollimo::profile
