// Little-endian values appended to or patched into a byte vector: the one
// byte order of the formats our writers produce.
#pragma once

#include <bit>
#include <cstddef>
#include <vector>

#include "core/code/types.h"

namespace kx::tools {

// The low `count` bytes of v, lowest first.
inline void appendLE(std::vector<u8>& out, u64 v, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<u8>(v >> (8 * i)));
    }
}

// Overwrites `count` bytes at `at`, which must already exist.
inline void patchLE(std::vector<u8>& out, size_t at, u64 v, int count) {
    for (int i = 0; i < count; ++i) {
        out[at + size_t(i)] = static_cast<u8>(v >> (8 * i));
    }
}

inline void appendU16(std::vector<u8>& out, u16 v) {
    appendLE(out, v, 2);
}

inline void appendU32(std::vector<u8>& out, u32 v) {
    appendLE(out, v, 4);
}

inline void appendFloat(std::vector<u8>& out, float v) {
    appendU32(out, std::bit_cast<u32>(v));
}

}  // namespace kx::tools
