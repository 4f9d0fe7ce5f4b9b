// Streaming decoders of run-length, LZ and Huffman blocks: the block arrives
// in parts of any size and is decoded into a destination of known capacity.
#pragma once

#include <cstddef>

#include "core/code/types.h"

namespace kx::compression {

// Negative results of BlockStream::feed. A stream stays in its first error.
enum StreamError : s64 {
    kStreamWrongMethod = -1,   // first header byte of another method
    kStreamLeftOver = -3,      // more than 32 bytes after the block's end (no maximum size)
    kStreamOverrun = -4,       // a run or copy longer than the bytes still expected (no maximum size)
    kStreamBadTable = -5,      // a Huffman tree table that fails the validity test
    kStreamTooLarge = -6,      // the block's output does not fit the destination's capacity
    kStreamBadReference = -7,  // a back reference before the start of the output
};

// The header handling and bookkeeping shared by the three methods.
class BlockStream {
public:
    BlockStream() = default;
    virtual ~BlockStream() = default;
    BlockStream(const BlockStream&) = delete;
    BlockStream& operator=(const BlockStream&) = delete;

    // Starts a new block. maxSize 0 decodes the block's whole size and treats
    // anything longer as an error; a smaller maxSize cuts the output to it and
    // accepts what follows. Does nothing for a null destination unless the
    // capacity is 0.
    void init(void* destination, size_t capacity, u32 maxSize = 0);

    // Decodes the next part. Returns the output bytes still expected (while the
    // header is incomplete: the header bytes still missing), 0 once the block
    // is complete, or a StreamError.
    s64 feed(const void* data, size_t size);

    // True once the header has been read and nothing more is expected.
    bool done() const { return headerLeft_ == 0 && remaining_ == 0 && error_ == 0; }

    // Output bytes written so far.
    size_t written() const { return written_; }

protected:
    // Checks the first header byte; false for another method.
    virtual bool acceptsHeader(u8 first) const = 0;
    // Resets the method's state for a block whose header byte is first.
    virtual void startBody(u8 first) = 0;
    // Decodes from [p, end) while output is expected; returns 0 or a StreamError.
    virtual s64 decodeBody(const u8*& p, const u8* end) = 0;

    // The length a run or copy may write: cut to what is expected, or
    // kStreamOverrun when no maximum size allows the cut.
    s64 clampLength(u32 length) const;
    void put(u8 value) {
        out_[written_++] = value;
        --remaining_;
    }

    u8* out_ = nullptr;
    size_t written_ = 0;
    size_t remaining_ = 0;

private:
    s64 readHeader(const u8*& p, const u8* end);

    size_t capacity_ = 0;
    u32 maxSize_ = 0;
    u32 headerLeft_ = 8;
    u8 header_[8] = {};
    size_t leftOver_ = 0;
    s64 error_ = 0;
    bool started_ = false;
};

class RunLengthStream final : public BlockStream {
protected:
    bool acceptsHeader(u8 first) const override;
    void startBody(u8 first) override;
    s64 decodeBody(const u8*& p, const u8* end) override;

private:
    u32 literalsLeft_ = 0;  // of the current literal group
    u32 runLength_ = 0;     // of a run whose byte has not arrived
};

class LZStream final : public BlockStream {
protected:
    bool acceptsHeader(u8 first) const override;
    void startBody(u8 first) override;
    s64 decodeBody(const u8*& p, const u8* end) override;

private:
    bool extended_ = false;
    u32 flags_ = 0;
    u32 itemsLeft_ = 0;  // of the current flag byte
    u8 token_[4] = {};
    u32 tokenHave_ = 0;
    u32 tokenNeed_ = 0;  // 0: no token in progress
};

class HuffmanStream final : public BlockStream {
protected:
    bool acceptsHeader(u8 first) const override;
    void startBody(u8 first) override;
    s64 decodeBody(const u8*& p, const u8* end) override;

private:
    u32 symbolBits_ = 8;
    u8 table_[512] = {};
    u32 tableSize_ = 0;  // 0 until the table's first byte arrives
    u32 tableHave_ = 0;
    u32 bitWord_ = 0;
    u32 bitWordHave_ = 0;  // bytes of the next bit word gathered
    u32 node_ = 1;         // current node, as an offset in the table
    u32 symbolWord_ = 0;
    u32 symbolCount_ = 0;
};

// The tree table test shared with the whole-block decoder: T within bounds for
// the symbol size, and every node reachable from the root keeps its children
// inside the table.
bool isValidHuffmanTable(const u8* table, size_t tableSize, u32 symbolBits);

}  // namespace kx::compression
