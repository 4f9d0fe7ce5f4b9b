#include "core/code/crc32.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KX_CRC32_CLMUL 1
#endif

namespace kx::code {
namespace {

constexpr u32 kPolynomial = 0xEDB88320u;

// Eight tables for slice-by-8: tables[0] is the byte-wise table, tables[k][i] the value of
// byte i followed by k zero bytes. Made by the compiler, so no instance ever builds or frees
// anything and no lock is needed.
using Tables = std::array<std::array<u32, 256>, 8>;

constexpr Tables makeTables() {
    Tables t{};
    for (u32 i = 0; i < 256; ++i) {
        u32 v = i;
        for (int bit = 0; bit < 8; ++bit) {
            v = (v & 1u) ? (v >> 1) ^ kPolynomial : v >> 1;
        }
        t[0][i] = v;
    }
    for (u32 i = 0; i < 256; ++i) {
        for (int k = 1; k < 8; ++k) {
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
        }
    }
    return t;
}

constexpr Tables kTables = makeTables();

// Only the count of live instances remains; it guards nothing.
std::atomic<s32> users{0};

u32 load32(const unsigned char* p) {
    u32 v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap32(v);
    }
    return v;
}

u32 feedBytes(u32 value, const unsigned char* data, size_t length) {
    const auto& t = kTables[0];
    for (size_t i = 0; i < length; ++i) {
        value = (value >> 8) ^ t[(value ^ data[i]) & 0xFFu];
    }
    return value;
}

u32 feedSliced(u32 value, const unsigned char* data, size_t length) {
    const auto& t = kTables;
    while (length >= 8) {
        const u32 a = load32(data) ^ value;
        const u32 b = load32(data + 4);
        value = t[7][a & 0xFFu] ^ t[6][(a >> 8) & 0xFFu] ^ t[5][(a >> 16) & 0xFFu] ^ t[4][a >> 24] ^
                t[3][b & 0xFFu] ^ t[2][(b >> 8) & 0xFFu] ^ t[1][(b >> 16) & 0xFFu] ^ t[0][b >> 24];
        data += 8;
        length -= 8;
    }
    return feedBytes(value, data, length);
}

#ifdef KX_CRC32_CLMUL

#define KX_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

KX_CLMUL_TARGET inline __m128i load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x moved forward by the distance k stands for, added to the next block.
KX_CLMUL_TARGET inline __m128i fold(__m128i x, __m128i k, __m128i next) {
    const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

// Folding with carry-less multiplication: four 128-bit lanes are folded forward 512 bits at
// a time, then into one lane, then reduced to 32 bits (Barrett). The constants are powers of
// x modulo the reflected polynomial. Takes at least 64 bytes and a multiple of 16.
KX_CLMUL_TARGET u32 foldClmul(u32 value, const unsigned char* data, size_t length) {
    const __m128i k1k2 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
    const __m128i k3k4 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
    const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124LL);
    const __m128i poly = _mm_set_epi64x(0x1F7011641LL, 0x1DB710641LL);
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);

    __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(value)));
    __m128i x2 = load(data + 16);
    __m128i x3 = load(data + 32);
    __m128i x4 = load(data + 48);
    data += 64;
    length -= 64;
    while (length >= 64) {
        x1 = fold(x1, k1k2, load(data));
        x2 = fold(x2, k1k2, load(data + 16));
        x3 = fold(x3, k1k2, load(data + 32));
        x4 = fold(x4, k1k2, load(data + 48));
        data += 64;
        length -= 64;
    }
    x1 = fold(x1, k3k4, x2);
    x1 = fold(x1, k3k4, x3);
    x1 = fold(x1, k3k4, x4);
    while (length >= 16) {
        x1 = fold(x1, k3k4, load(data));
        data += 16;
        length -= 16;
    }

    // 128 to 64 bits.
    __m128i t = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
    // 64 to 32 bits, then the reduction.
    t = _mm_srli_si128(x1, 4);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00);
    x1 = _mm_xor_si128(x1, t);
    t = x1;
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return static_cast<u32>(_mm_extract_epi32(x1, 1));
}

bool hasClmul() {
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}

#endif

// Below this many bytes the folding's setup costs more than it saves.
constexpr size_t kFoldMinimum = 256;

u32 feed(u32 value, const unsigned char* data, size_t length) {
#ifdef KX_CRC32_CLMUL
    if (length >= kFoldMinimum && hasClmul()) {
        const size_t folded = length & ~size_t{15};
        value = foldClmul(value, data, folded);
        data += folded;
        length -= folded;
    }
#endif
    return feedSliced(value, data, length);
}

}  // namespace

Crc32::Crc32() : Crc32(0xFFFFFFFFu) {}

Crc32::Crc32(u32 start) : value_(start) {
    users.fetch_add(1, std::memory_order_relaxed);
}

Crc32::Crc32(const Crc32& other) : value_(other.value_) {
    users.fetch_add(1, std::memory_order_relaxed);
}

Crc32::~Crc32() {
    users.fetch_sub(1, std::memory_order_relaxed);
}

void Crc32::update(const unsigned char* data, s32 length) {
    if (data && length > 0) {
        value_ = feed(value_, data, static_cast<size_t>(length));
    }
}

u32 Crc32::calculate(const unsigned char* data, s32 length) const {
    u32 value = 0xFFFFFFFFu;
    if (data && length > 0) {
        value = feed(value, data, static_cast<size_t>(length));
    }
    return ~value;
}

s32 Crc32::tableUsers() {
    return users.load(std::memory_order_relaxed);
}

}  // namespace kx::code
