// Little- and big-endian appends to a byte vector.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::audio {

class ByteSink {
public:
    explicit ByteSink(std::vector<u8>& out) : out_(out) {}
    void u8v(u8 v) { out_.push_back(v); }
    void u16le(u16 v) {
        u8v(static_cast<u8>(v));
        u8v(static_cast<u8>(v >> 8));
    }
    void u32le(u32 v) {
        u16le(static_cast<u16>(v));
        u16le(static_cast<u16>(v >> 16));
    }
    void tag(const std::string& t) {
        for (size_t i = 0; i < 4; ++i)
            u8v(i < t.size() ? static_cast<u8>(t[i]) : ' ');
    }
    void bytes(const std::vector<u8>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
    size_t size() const { return out_.size(); }
    void patchU32le(size_t at, u32 v) {
        for (int i = 0; i < 4; ++i)
            out_[at + i] = static_cast<u8>(v >> (8 * i));
    }

private:
    std::vector<u8>& out_;
};

}  // namespace kx::tools::audio
