/*
 * Decodes compressed blocks incrementally, keeping partly read headers, tokens, tables and bit
 * words in members so that input may be split at any byte. After init, feed completes the header,
 * lets the method's decodeBody write output, and counts what follows as trailing bytes. The base
 * class owns the output position and the expected count, which the methods advance directly or
 * through put. Errors are latched by feed until the next effective init.
 */
#include "core/compression/block_stream.h"

#include <algorithm>
#include <cstring>

#include "core/compression/compression.h"

namespace kx::compression {

namespace {

// Trailing bytes tolerated after a block: encoders pad to a multiple of 4 and
// containers may add a little more.
constexpr size_t kMaxLeftOver = 32;

u32 readLE32(const u8* p) {
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

}  // namespace

void BlockStream::init(void* destination, size_t capacity, u32 maxSize) {
    if (destination == nullptr && capacity != 0) {
        return;
    }
    out_ = static_cast<u8*>(destination);
    capacity_ = capacity;
    maxSize_ = maxSize;
    written_ = 0;
    remaining_ = 0;
    // Assumes the long header of 8 bytes; readHeader shortens it to 4 when the size fits the first
    // word.
    headerLeft_ = 8;
    leftOver_ = 0;
    error_ = 0;
}

s64 BlockStream::readHeader(const u8*& p, const u8* end) {
    while (headerLeft_ > 0 && p < end) {
        const u32 have = 8 - headerLeft_;
        header_[have] = *p++;
        --headerLeft_;
        if (have == 0 && !acceptsHeader(header_[0])) {
            return kStreamWrongMethod;
        }
        // Bytes 1 to 3 hold the size, and zero there means that a 32-bit size follows. The bytes
        // 10 00 01 00 (hex) give 0x000100, so 256 bytes and no second word.
        if (have == 3 && (readLE32(header_) >> 8) != 0) {
            headerLeft_ = 0;
        }
    }
    if (headerLeft_ > 0) {
        return 0;
    }
    u32 size = readLE32(header_) >> 8;
    if (size == 0) {
        size = readLE32(header_ + 4);
    }
    // The cut comes before the capacity test, so a large block can be decoded partly into a small
    // destination.
    if (maxSize_ != 0 && maxSize_ < size) {
        size = maxSize_;
    }
    if (size > capacity_) {
        return kStreamTooLarge;
    }
    remaining_ = size;
    startBody(header_[0]);
    return 0;
}

s64 BlockStream::feed(const void* data, size_t size) {
    if (error_ != 0) {
        return error_;
    }
    const u8* p = static_cast<const u8*>(data);
    // A null part counts as empty, whatever its size says.
    const u8* end = p == nullptr ? p : p + size;
    if (headerLeft_ > 0) {
        if (const s64 r = readHeader(p, end); r < 0) {
            return error_ = r;
        }
        if (headerLeft_ > 0) {
            return headerLeft_;
        }
    }
    if (remaining_ > 0) {
        if (const s64 r = decodeBody(p, end); r < 0) {
            return error_ = r;
        }
        if (remaining_ > 0) {
            return static_cast<s64>(remaining_);
        }
    }
    // Reached once the output is complete. The count adds up over calls, so padding that arrives
    // in several parts is held to the same limit.
    leftOver_ += static_cast<size_t>(end - p);
    if (maxSize_ == 0 && leftOver_ > kMaxLeftOver) {
        return error_ = kStreamLeftOver;
    }
    return 0;
}

s64 BlockStream::clampLength(u32 length) const {
    // With 5 bytes expected, a length of 8 becomes 5 under a maximum size and is an error
    // otherwise. The result never exceeds remaining_, which keeps the callers' writes inside the
    // destination.
    if (length <= remaining_) {
        return length;
    }
    if (maxSize_ == 0) {
        return kStreamOverrun;
    }
    return static_cast<s64>(remaining_);
}

// Run-length: a flag byte, then either one byte repeated or a literal group.

bool RunLengthStream::acceptsHeader(u8 first) const { return first == kTypeRunLength; }

void RunLengthStream::startBody(u8) {
    literalsLeft_ = 0;
    runLength_ = 0;
}

s64 RunLengthStream::decodeBody(const u8*& p, const u8* end) {
    while (remaining_ > 0 && p < end) {
        if (literalsLeft_ > 0) {
            // Only the input needs checking here: literalsLeft_ was clamped to the expected output
            // when its flag was read.
            const size_t n = std::min<size_t>(literalsLeft_, static_cast<size_t>(end - p));
            std::memcpy(out_ + written_, p, n);
            p += n;
            written_ += n;
            remaining_ -= n;
            literalsLeft_ -= static_cast<u32>(n);
            continue;
        }
        if (runLength_ > 0) {
            std::memset(out_ + written_, *p++, runLength_);
            written_ += runLength_;
            remaining_ -= runLength_;
            runLength_ = 0;
            continue;
        }
        const u8 flag = *p++;
        const bool run = (flag & 0x80) != 0;
        // Flag 0x82 means a run of 5 bytes and flag 0x02 a group of 3 literals. Both lengths are
        // stored, because the data may come with a later part.
        const s64 length = clampLength((flag & 0x7F) + (run ? 3u : 1u));
        if (length < 0) {
            return length;
        }
        (run ? runLength_ : literalsLeft_) = static_cast<u32>(length);
    }
    return 0;
}

// LZ: flag bytes whose bits, high to low, mark literals (0) and back
// references (1) of two, three or four bytes.

bool LZStream::acceptsHeader(u8 first) const { return first == 0x10 || first == 0x11; }

void LZStream::startBody(u8 first) {
    extended_ = (first & 0x0F) != 0;
    flags_ = 0;
    itemsLeft_ = 0;
    tokenHave_ = 0;
    tokenNeed_ = 0;
}

s64 LZStream::decodeBody(const u8*& p, const u8* end) {
    while (remaining_ > 0 && p < end) {
        if (tokenNeed_ > 0) {
            while (tokenHave_ < tokenNeed_ && p < end) {
                token_[tokenHave_++] = *p++;
                if (tokenHave_ == 1 && extended_) {
                    const u32 n = token_[0] >> 4;
                    // In the extended form the first byte's high nibble sets the token size: 0
                    // means three bytes, 1 means four, and anything else two. The need starts at 1
                    // so that this byte can be examined first.
                    tokenNeed_ = n == 0 ? 3 : n == 1 ? 4 : 2;
                }
            }
            if (tokenHave_ < tokenNeed_) {
                break;
            }
            u32 length = 0;
            u32 distance = 0;
            const u8* t = token_;
            if (!extended_) {
                // The bytes 30 05 (hex) give length 6 and distance 6 here; in the extended form
                // the same two bytes give length 4.
                length = (t[0] >> 4) + 3u;
                distance = ((t[0] & 0x0Fu) << 8 | t[1]) + 1;
            } else if (tokenNeed_ == 3) {
                length = ((t[0] & 0x0Fu) << 4 | t[1] >> 4) + 17;
                distance = ((t[1] & 0x0Fu) << 8 | t[2]) + 1;
            } else if (tokenNeed_ == 4) {
                length = ((t[0] & 0x0Fu) << 12 | u32(t[1]) << 4 | t[2] >> 4) + 273;
                distance = ((t[2] & 0x0Fu) << 8 | t[3]) + 1;
            } else {
                length = (t[0] >> 4) + 1u;
                distance = ((t[0] & 0x0Fu) << 8 | t[1]) + 1;
            }
            tokenNeed_ = 0;
            // The source must lie in output already written; a distance equal to written_ reaches
            // the first byte.
            if (distance > written_) {
                return kStreamBadReference;
            }
            const s64 n = clampLength(length);
            if (n < 0) {
                return n;
            }
            // Copies byte by byte because source and target may overlap: each put moves written_
            // on, so distance 1 repeats the last byte n times.
            for (s64 i = 0; i < n; ++i) {
                put(out_[written_ - distance]);
            }
            continue;
        }
        if (itemsLeft_ == 0) {
            flags_ = *p++;
            itemsLeft_ = 8;
            continue;
        }
        const bool reference = (flags_ & 0x80) != 0;
        flags_ <<= 1;
        --itemsLeft_;
        if (reference) {
            tokenHave_ = 0;
            tokenNeed_ = extended_ ? 1 : 2;
        } else {
            // Nothing has been consumed in this pass, so the loop condition still guarantees a
            // byte.
            put(*p++);
        }
    }
    return 0;
}

// Huffman: the tree table, then 32-bit little-endian words read from bit 31
// down, each bit choosing a child until a leaf gives a symbol.

bool HuffmanStream::acceptsHeader(u8 first) const { return first == 0x24 || first == 0x28; }

void HuffmanStream::startBody(u8 first) {
    symbolBits_ = first & 0x0F;
    tableSize_ = 0;
    tableHave_ = 0;
    bitWord_ = 0;
    bitWordHave_ = 0;
    node_ = 1;
    symbolWord_ = 0;
    symbolCount_ = 0;
}

s64 HuffmanStream::decodeBody(const u8*& p, const u8* end) {
    // acceptsHeader admits just 4 or 8 bits per symbol, so a word holds 8 or 4 symbols and the
    // division is never by zero.
    const u32 symbolsPerWord = 32 / symbolBits_;
    const u32 symbolMask = (1u << symbolBits_) - 1;
    while (remaining_ > 0 && p < end) {
        if (tableSize_ == 0) {
            table_[0] = *p++;
            // The first byte counts pairs less one, so its largest value, 255, gives 512 bytes and
            // exactly fills table_.
            tableSize_ = (table_[0] + 1u) * 2;
            tableHave_ = 1;
            continue;
        }
        if (tableHave_ < tableSize_) {
            const size_t n = std::min<size_t>(tableSize_ - tableHave_, static_cast<size_t>(end - p));
            std::memcpy(table_ + tableHave_, p, n);
            p += n;
            tableHave_ += static_cast<u32>(n);
            // The test must pass before any bit is decoded, since the tree walk below indexes the
            // table without bounds checks.
            if (tableHave_ == tableSize_ && !isValidHuffmanTable(table_, tableSize_, symbolBits_)) {
                return kStreamBadTable;
            }
            continue;
        }
        bitWord_ |= u32(*p++) << (8 * bitWordHave_);
        if (++bitWordHave_ < 4) {
            continue;
        }
        const u32 word = bitWord_;
        bitWord_ = 0;
        bitWordHave_ = 0;
        for (int bit = 31; bit >= 0; --bit) {
            const u32 b = (word >> bit) & 1;
            const u8 node = table_[node_];
            // The low 6 bits give the distance to the child pair, and b picks one of the two. From
            // the root at offset 1, a node byte of 0xC0 leads to offsets 2 and 3, both leaves:
            // 0x80 marks child 0 as a leaf and 0x40 child 1.
            const u32 child = (node_ & ~1u) + (node & 0x3Fu) * 2 + 2 + b;
            if ((node & (b != 0 ? 0x40 : 0x80)) == 0) {
                node_ = child;
                continue;
            }
            node_ = 1;
            // Symbols enter at the top and move down, so the first of a word ends in its lowest
            // bits. With 4-bit symbols the first one is the low nibble of the first byte.
            symbolWord_ = (symbolWord_ >> symbolBits_) | (table_[child] & symbolMask) << (32 - symbolBits_);
            if (++symbolCount_ < symbolsPerWord) {
                continue;
            }
            symbolCount_ = 0;
            // Stops early when the output size is not a multiple of 4. Since node_ and symbolWord_
            // are members, codes and output words may span several bit words.
            for (u32 i = 0; i < 4 && remaining_ > 0; ++i) {
                put(static_cast<u8>(symbolWord_ >> (8 * i)));
            }
            if (remaining_ == 0) {
                break;
            }
        }
    }
    return 0;
}

bool isValidHuffmanTable(const u8* table, size_t tableSize, u32 symbolBits) {
    // The size is tested before table[0] is read, so an empty table is rejected without being
    // touched.
    if (tableSize < 2 || tableSize > 512 || tableSize != (table[0] + 1u) * 2) {
        return false;
    }
    if (symbolBits == 4 && table[0] > 15) {
        return false;
    }
    // Children always lie after their parent, so each node is checked once.
    bool pending[512] = {};
    pending[1] = true;
    for (size_t a = 1; a < tableSize; ++a) {
        // Skips leaves, whose bytes are symbols and must not be read as nodes, and entries that no
        // node leads to.
        if (!pending[a]) {
            continue;
        }
        const u8 node = table[a];
        const size_t child = (a & ~size_t{1}) + (node & 0x3Fu) * 2 + 2;
        // Both children must lie inside, which also keeps the pending writes below within the
        // array.
        if (child + 1 >= tableSize) {
            return false;
        }
        if ((node & 0x80) == 0) {
            pending[child] = true;
        }
        if ((node & 0x40) == 0) {
            pending[child + 1] = true;
        }
    }
    return true;
}

}  // namespace kx::compression
