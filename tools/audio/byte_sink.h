// Little- and big-endian appends to a byte vector.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"
#include "tools/common/le_bytes.h"

namespace kx::tools::audio {

// Appends to a vector the caller owns and must keep alive; bytes already in it stay and count in
// size().
class ByteSink {
public:
    explicit ByteSink(std::vector<u8>& out) : out_(out) {}
    void u8v(u8 v) { out_.push_back(v); }
    void u16le(u16 v) { appendU16(out_, v); }
    void u32le(u32 v) { appendU32(out_, v); }
    // Writes exactly four bytes: "fmt" gets a trailing space, and anything past the fourth
    // character is dropped.
    void tag(const std::string& t) {
        for (size_t i = 0; i < 4; ++i)
            u8v(i < t.size() ? static_cast<u8>(t[i]) : ' ');
    }
    void bytes(const std::vector<u8>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
    size_t size() const { return out_.size(); }
    // Here at is an offset from the vector's start, as size() returns before a placeholder is
    // appended.
    void patchU32le(size_t at, u32 v) { patchLE(out_, at, v, 4); }

private:
    std::vector<u8>& out_;
};

}  // namespace kx::tools::audio
