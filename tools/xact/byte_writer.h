// Little-endian byte appender shared by the bank writers.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "tools/common/le_bytes.h"

namespace kx::tools::xact {

class ByteWriter {
public:
    void u8v(u8 v) { bytes_.push_back(v); }
    void u16v(u16 v) { put(v, 2); }
    void u32v(u32 v) { put(v, 4); }
    void u64v(u64 v) { put(v, 8); }
    void f32v(float v) {
        u32 bits;
        std::memcpy(&bits, &v, 4);
        u32v(bits);
    }
    void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void bytes(const std::vector<u8>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // A NUL-terminated text.
    void cstr(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    // A text in a fixed field of `width` bytes, cut to leave its NUL.
    void fixedStr(const std::string& s, size_t width) {
        size_t n = s.size() < width ? s.size() : width - 1;
        bytes_.insert(bytes_.end(), s.begin(), s.begin() + n);
        zeros(width - n);
    }
    void alignTo(size_t alignment) {
        while (bytes_.size() % alignment != 0)
            bytes_.push_back(0);
    }
    size_t size() const { return bytes_.size(); }
    void patchU16(size_t at, u16 v) { patch(at, v, 2); }
    void patchU32(size_t at, u32 v) { patch(at, v, 4); }
    // Consecutive u32 fields from `at`, such as a table of section offsets.
    void patchU32s(size_t at, std::initializer_list<u32> values) {
        for (u32 v : values) {
            patchU32(at, v);
            at += 4;
        }
    }
    std::vector<u8> take() { return std::move(bytes_); }

private:
    void put(u64 v, int n) { appendLE(bytes_, v, n); }
    void patch(size_t at, u64 v, int n) { patchLE(bytes_, at, v, n); }
    std::vector<u8> bytes_;
};

// The start of a settings or sound bank file: magic, versions, an unchecked
// checksum, no modification time, then the platform.
inline void writeBankStart(ByteWriter& w, u32 magic, u16 toolVersion, u8 platform) {
    w.u32v(magic);
    w.u16v(46);  // content version
    w.u16v(toolVersion);
    w.u16v(0);  // checksum, not checked
    w.u64v(0);  // last modified
    w.u8v(platform);
}

// A name index, an entry per item (where its name starts and the next entry in
// its hash chain, from nextInChain(i)), followed by the names. Returns the offset
// of the names.
template <typename Item, typename NextInChain>
u32 writeNameIndex(ByteWriter& w, const std::vector<Item>& items, NextInChain nextInChain) {
    size_t nameAt = w.size() + 6 * items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        w.u32v(static_cast<u32>(nameAt));
        w.u16v(nextInChain(i));
        nameAt += items[i].name.size() + 1;
    }
    const u32 namesOffset = static_cast<u32>(w.size());
    for (const Item& item : items)
        w.cstr(item.name);
    return namesOffset;
}

}  // namespace kx::tools::xact
