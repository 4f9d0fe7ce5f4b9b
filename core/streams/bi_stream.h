// Binary input streams: fixed-width values in a selectable byte order from any byte
// source, with an error state in the manner of the standard streams.
#pragma once

#include "core/code/types.h"

namespace kx::streams {

class BIOStreamBase {
public:
    static constexpr s32 stateError = 1;
    static constexpr s32 stateEndOfData = 2;  // a read delivered fewer bytes than asked
    static constexpr s32 stateRefused = 4;    // attempted while not good; no file

    virtual ~BIOStreamBase() = default;

    bool good() const { return state_ == 0; }
    // End of data alone is not a failure: a reader that stops right after its last
    // value tests good() or eof().
    bool fail() const { return (state_ & (stateError | stateRefused)) != 0; }
    bool eof() const { return (state_ & stateEndOfData) != 0; }
    bool bad() const { return (state_ & stateError) != 0; }
    s32 getState() const { return state_; }
    void setState(s32 state) { state_ = state; }
    void addState(s32 bits) { state_ |= bits; }

    bool isLittleEndian() const { return littleEndian_; }
    void setLittleEndian(bool littleEndian) { littleEndian_ = littleEndian; }

protected:
    // Decodes size bytes (at most 8) in the stream's byte order.
    u64 decode(const u8* bytes, u32 size) const;
    void encode(u64 value, u8* bytes, u32 size) const;

private:
    s32 state_ = 0;
    bool littleEndian_ = true;
};

class BIStream : public BIOStreamBase {
public:
    using Manipulator = BIStream& (*)(BIStream&);

    // The byte source: the number of bytes delivered.
    virtual u32 readRaw(void* buffer, u32 size) = 0;

    // Each read leaves its output unchanged when it fails.
    BIStream& readBool(bool& out);
    BIStream& readU8(u8& out);
    BIStream& readS8(s8& out);
    BIStream& readChar(char& out);
    BIStream& readU16(u16& out);
    BIStream& readS16(s16& out);
    BIStream& readU32(u32& out);
    BIStream& readS32(s32& out);
    BIStream& readU64(u64& out);
    BIStream& readS64(s64& out);
    BIStream& readReal(float& out);
    BIStream& readDouble(double& out);
    // The bytes as they are; a short delivery keeps what arrived in the buffer.
    BIStream& read(void* buffer, u32 size);

    BIStream& apply(Manipulator manipulator) { return manipulator(*this); }

private:
    // Reads size bytes and decodes them; false (state updated) when they did not arrive.
    bool readValue(u32 size, u64& value);
    // Reads a value of T's width into out, which stays unchanged on failure.
    template <class T>
    BIStream& readAs(T& out);
};

}  // namespace kx::streams
