// Binary output streams: the counterpart of BIStream over any byte sink.
#pragma once

#include "core/streams/bi_stream.h"

namespace kx::streams {

class BOStream : public BIOStreamBase {
public:
    // The byte sink: the number of bytes taken.
    virtual u32 writeRaw(const void* buffer, u32 size) = 0;

    // A sink that takes fewer bytes than given sets the error bit, so a writer can
    // test fail() once at the end.
    BOStream& writeU8(u8 value);
    BOStream& writeS8(s8 value);
    BOStream& writeChar(char value);
    BOStream& writeBool(bool value);
    BOStream& writeU16(u16 value);
    BOStream& writeS16(s16 value);
    BOStream& writeU32(u32 value);
    BOStream& writeS32(s32 value);
    BOStream& writeReal(float value);
    BOStream& writeU64(u64 value);
    BOStream& writeS64(s64 value);
    BOStream& writeDouble(double value);
    BOStream& write(const void* buffer, u32 size);

private:
    BOStream& writeValue(u64 value, u32 size);
};

}  // namespace kx::streams
