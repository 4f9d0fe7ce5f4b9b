/*
 * Reads integers and byte runs from a buffer in order, checking the length before each read. The
 * first read that does not fit clears ok_, and every later one fails too, so a caller can test
 * once after a series.
 */
#include "game/profile/byte_reader.h"

namespace pollimo::profile {

bool ByteReader::take(size_t n) {
    // position_ never passes the end, so the subtraction cannot wrap, whereas position_ + n could
    // for a huge n.
    if (!ok_ || n > bytes_.size() - position_) {
        ok_ = false;
        return false;
    }
    return true;
}

u8 ByteReader::u8Value() {
    if (!take(1)) {
        return 0;
    }
    return bytes_[position_++];
}

u16 ByteReader::u16LE() {
    if (!take(2)) {
        return 0;
    }
    u16 v = static_cast<u16>(bytes_[position_] | (bytes_[position_ + 1] << 8));
    position_ += 2;
    return v;
}

u16 ByteReader::u16BE() {
    if (!take(2)) {
        return 0;
    }
    u16 v = static_cast<u16>((bytes_[position_] << 8) | bytes_[position_ + 1]);
    position_ += 2;
    return v;
}

u32 ByteReader::u32LE() {
    if (!take(4)) {
        return 0;
    }
    u32 v = 0;
    for (size_t i = 0; i < 4; ++i) {
        v |= static_cast<u32>(bytes_[position_ + i]) << (8 * i);
    }
    position_ += 4;
    return v;
}

// On failure out keeps its old content.
bool ByteReader::bytes(size_t n, std::vector<u8>& out) {
    if (!take(n)) {
        return false;
    }
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + n));
    position_ += n;
    return true;
}

bool ByteReader::skip(size_t n) {
    if (!take(n)) {
        return false;
    }
    position_ += n;
    return true;
}

}  // namespace pollimo::profile
