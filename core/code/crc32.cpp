#include "core/code/crc32.h"

#include <memory>
#include <mutex>

namespace kx::code {
namespace {

constexpr u32 kPolynomial = 0xEDB88320u;

// The table lives while any instance does. A mutex keeps the count right if
// instances are made on more than one thread.
std::mutex tableMutex;
std::unique_ptr<u32[]> table;
s32 users = 0;

void acquireTable() {
    std::lock_guard<std::mutex> lock(tableMutex);
    if (users++ == 0) {
        table = std::make_unique<u32[]>(256);
        for (u32 i = 0; i < 256; ++i) {
            u32 v = i;
            for (int bit = 0; bit < 8; ++bit) {
                v = (v & 1u) ? (v >> 1) ^ kPolynomial : v >> 1;
            }
            table[i] = v;
        }
    }
}

void releaseTable() {
    std::lock_guard<std::mutex> lock(tableMutex);
    if (--users == 0) {
        table.reset();
    }
}

u32 feed(u32 value, const unsigned char* data, s32 length) {
    const u32* t = table.get();
    for (s32 i = 0; i < length; ++i) {
        value = (value >> 8) ^ t[(value ^ data[i]) & 0xFFu];
    }
    return value;
}

}  // namespace

Crc32::Crc32() : Crc32(0xFFFFFFFFu) {}

Crc32::Crc32(u32 start) : value_(start) {
    acquireTable();
}

Crc32::Crc32(const Crc32& other) : value_(other.value_) {
    acquireTable();
}

Crc32::~Crc32() {
    releaseTable();
}

void Crc32::update(const unsigned char* data, s32 length) {
    if (data && length > 0) {
        value_ = feed(value_, data, length);
    }
}

u32 Crc32::calculate(const unsigned char* data, s32 length) const {
    u32 value = 0xFFFFFFFFu;
    if (data && length > 0) {
        value = feed(value, data, length);
    }
    return ~value;
}

s32 Crc32::tableUsers() {
    std::lock_guard<std::mutex> lock(tableMutex);
    return users;
}

}  // namespace kx::code
