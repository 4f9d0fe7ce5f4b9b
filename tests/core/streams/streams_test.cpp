// Binary streams in both byte orders, their state after short reads, and the byte cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/fs/windows_file_system.h"
#include "core/streams/bif_stream.h"
#include "core/streams/buffer_utils.h"
#include "core/streams/memory_stream.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::streams {
namespace {

// Each byte holds its index plus one, so a value read from a prefix of this array shows which
// bytes were taken and in which order.
const u8 counting[] = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(BIStream, ByteOrders) {
    struct Case {
        bool little;
        u16 u16v;
        u32 u32v;
        u64 u64v;
    };
    const Case cases[] = {
        {true, 0x0201, 0x04030201, 0x0807060504030201ull},
        {false, 0x0102, 0x01020304, 0x0102030405060708ull},
    };
    for (const Case& c : cases) {
        u16 a = 0;
        u32 b = 0;
        u64 d = 0;
        // Separate streams of 2, 4 and 8 bytes make each read start at byte 1 and use up its
        // stream exactly. The good() check on the last one shows that reaching the end is not an
        // error in itself; only asking for more than is left sets the end-of-data state.
        MemoryBIStream s16(counting, 2), s32(counting, 4), s64(counting, 8);
        s16.setLittleEndian(c.little);
        s32.setLittleEndian(c.little);
        s64.setLittleEndian(c.little);
        s16.readU16(a);
        s32.readU32(b);
        s64.readU64(d);
        EXPECT_EQ(a, c.u16v);
        EXPECT_EQ(b, c.u32v);
        EXPECT_EQ(d, c.u64v);
        EXPECT_TRUE(s64.good());
    }
}

TEST(BIStream, SignedRealAndBoolValues) {
    // The bytes are laid out least significant first, matching the order a new stream uses before
    // setLittleEndian is called. For example, 00 00 80 3F is read as 0x3F800000, the bit pattern
    // of 1.0f.
    const u8 bytes[] = {0xFE, 0xFF,                                      // s16 -2
                        0x00, 0x00, 0x80, 0x3F,                          // 1.0f
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF,  // -1.0
                        0x07,                                            // true
                        0x80};                                           // s8 -128
    MemoryBIStream in(bytes, sizeof bytes);
    s16 a = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    s8 c = 0;
    // The reads must follow the layout of the array, since nothing in the data marks a type: 2 + 4
    // + 8 + 1 + 1 bytes take all 16. The bool comes from a 7, so a true value need not be stored
    // as 1.
    in.readS16(a).readReal(f).readDouble(d).readBool(b).readS8(c);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(a, -2);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -1.0);
    EXPECT_TRUE(b);
    EXPECT_EQ(c, -128);
}

TEST(BIStream, ShortReadThenRefusal) {
    MemoryBIStream in(counting, 3);
    u16 value = 0;
    in.readU16(value);
    EXPECT_EQ(value, 0x0201);
    // The marker value shows whether a short read touches its target. Two of the three bytes are
    // gone, so the next readU16 finds one byte, sets end of data and leaves 0xAAAA in place.
    value = 0xAAAA;
    in.readU16(value);  // one byte left
    EXPECT_EQ(value, 0xAAAA);
    EXPECT_EQ(in.getState(), BIOStreamBase::stateEndOfData);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.fail());
    EXPECT_FALSE(in.good());
    u8 byte = 9;
    // The first short read set eof() but not fail(). A further read on the ended stream is
    // refused: the refused bit joins the end-of-data bit instead of replacing it, and the target
    // keeps its 9.
    in.readU8(byte);
    EXPECT_EQ(byte, 9);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(in.getState(), BIOStreamBase::stateEndOfData | BIOStreamBase::stateRefused);
}

TEST(BIStream, RawReadKeepsWhatArrived) {
    MemoryBIStream in(counting, 3);
    u8 out[5] = {};
    // Unlike the typed reads, a raw read delivers a part: five bytes are asked for, the three
    // present are stored, and the state still reports end of data.
    in.read(out, 5);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(out[2], 3);
}

TEST(BIFStream, MissingFileRefusesEverything) {
    auto fs = fs::WindowsFileSystem::create(0);
    BIFStream in("no/such/file.bin", 0);
    // The state is the refused bit alone, without end of data, so a file that could not be opened
    // can be told from one that was read to its end.
    EXPECT_EQ(in.getState(), BIOStreamBase::stateRefused);
    EXPECT_TRUE(in.fail());
    s32 value = 5;
    in.readS32(value);
    EXPECT_EQ(value, 5);

    BIFStream none(std::shared_ptr<fs::File>{});
    EXPECT_TRUE(none.fail());
}

TEST(BIFStream, ReadsAFileInBothOrders) {
    testing::TempFolder dir;
    dir.writeFile("v.bin", std::string("\x01\x02\x03\x04\x05\x06", 6));
    auto fs = fs::WindowsFileSystem::create(0);
    BIFStream in(dir.winPath() + "v.bin", 0);
    u32 little = 0;
    u16 big = 0;
    in.readU32(little);
    // The byte order can change in the middle of a stream and affects only later reads. Bytes 1 to
    // 4 were combined little-endian, and 05 06 now gives 0x0506.
    in.setLittleEndian(false);
    in.readU16(big);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(little, 0x04030201u);
    EXPECT_EQ(big, 0x0506);
    // All six bytes are consumed and the stream was still good, so this one-byte read is the first
    // to go past the end. Only the state matters here, and the cast merely supplies a place for a
    // byte.
    in.readU8(*reinterpret_cast<u8*>(&big));
    EXPECT_TRUE(in.eof());
}

// A sink that takes at most a given number of bytes.
class LimitedBOStream : public BOStream {
public:
    explicit LimitedBOStream(u32 limit) : limit_(limit) {}
    u32 writeRaw(const void* buffer, u32 size) override {
        // With a limit of 3 and 2 bytes held, a request for 2 is cut to 1. The subtraction is
        // unsigned and relies on bytes never growing beyond limit_, which holds while this method
        // alone adds to it. The count returned is how the caller learns of a short write.
        u32 count = std::min(size, limit_ - static_cast<u32>(bytes.size()));
        const u8* in = static_cast<const u8*>(buffer);
        bytes.insert(bytes.end(), in, in + count);
        return count;
    }
    std::vector<u8> bytes;

private:
    u32 limit_;
};

TEST(BOStream, WritesInBothOrdersAndRoundTrips) {
    MemoryBOStream out;
    // The same two values are written in both orders into one buffer, so the first six bytes
    // expected are little-endian and the last six big-endian.
    out.writeU16(0x0102).writeU32(0x03040506);
    out.setLittleEndian(false);
    out.writeU16(0x0102).writeU32(0x03040506);
    EXPECT_EQ(out.getBytes(), (std::vector<u8>{2, 1, 6, 5, 4, 3, 1, 2, 3, 4, 5, 6}));

    MemoryBOStream values;
    // The negative numbers check that the sign survives at each width. 2.5 and -0.125 have exact
    // binary forms, so the comparisons below can ask for equality without a tolerance.
    values.writeS8(-1).writeBool(true).writeS16(-300).writeS32(-70000).writeS64(-5).writeReal(2.5f);
    values.writeDouble(-0.125).writeU64(0x0102030405060708ull).writeChar('z');
    MemoryBIStream in(values.getBytes().data(), static_cast<u32>(values.getBytes().size()));
    s8 a;
    bool b;
    s16 c;
    s32 d;
    s64 e;
    float f;
    double g;
    u64 h;
    char i;
    // The stream carries no type marks, so the reads have to repeat the order of the writes above
    // exactly.
    in.readS8(a).readBool(b).readS16(c).readS32(d).readS64(e).readReal(f).readDouble(g);
    in.readU64(h).readChar(i);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(a, -1);
    EXPECT_TRUE(b);
    EXPECT_EQ(c, -300);
    EXPECT_EQ(d, -70000);
    EXPECT_EQ(e, -5);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(g, -0.125);
    EXPECT_EQ(h, 0x0102030405060708ull);
    EXPECT_EQ(i, 'z');
}

TEST(BOStream, ShortSinkIsAnErrorAndLaterWritesAreRefused) {
    LimitedBOStream out(3);
    out.writeU16(1);
    EXPECT_TRUE(out.good());
    // Two of the three places are taken, so the sink accepts only one byte of this value. That
    // byte stays in the sink, and the stream goes into its error state.
    out.writeU16(2);
    EXPECT_TRUE(out.bad());
    EXPECT_TRUE(out.fail());
    // The sink is already full, so its size alone would not prove a refusal; the refused bit
    // checked below does.
    out.writeU8(3);
    EXPECT_EQ(out.bytes.size(), 3u);
    EXPECT_EQ(out.getState(), BIOStreamBase::stateError | BIOStreamBase::stateRefused);
}

}  // namespace
}  // namespace kx::streams

namespace kx::code::bufferutils {
namespace {

TEST(ByteCursor, GetU16) {
    const u8 bytes[] = {0x12, 0x34, 0x56};
    const u8* cursor = bytes;
    u32 remaining = 3;
    EXPECT_EQ(getU16(cursor, remaining), 0x1234);
    EXPECT_EQ(remaining, 1u);
    // One byte cannot make a u16, so the result is 0 and the remaining count drops to 0, while the
    // cursor stays where the last complete value ended.
    EXPECT_EQ(getU16(cursor, remaining), 0);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(cursor, bytes + 2);
}

TEST(ByteCursor, GetString) {
    struct Case {
        std::vector<u8> bytes;
        std::string expected;
        u32 remainingAfter;
        u32 cursorAfter;
    };
    // A two-byte big-endian length precedes the text. When it promises 5 bytes and 1 is there, the
    // cursor still moves to the end, at 3; when the length itself is cut off, the cursor stays at
    // 0. The third text contains a zero byte, so its expected string is built with an explicit
    // size.
    const Case cases[] = {
        {{0x00, 0x05, 0x41}, "", 0, 3},  // shorter than its length
        {{0x00, 0x00, 0x41}, "", 1, 2},  // empty string
        {{0x00, 0x02, 'h', 0x00, 'x'}, std::string("h\0", 2), 1, 4},
        {{0x00}, "", 0, 0},  // no room for the length
    };
    for (const Case& c : cases) {
        const u8* cursor = c.bytes.data();
        u32 remaining = static_cast<u32>(c.bytes.size());
        EXPECT_EQ(getString(cursor, remaining), c.expected);
        EXPECT_EQ(remaining, c.remainingAfter);
        EXPECT_EQ(cursor - c.bytes.data(), static_cast<long>(c.cursorAfter));
    }
}

TEST(ByteCursor, GetWString) {
    struct Case {
        std::vector<u8> bytes;
        std::wstring expected;
        u32 remainingAfter;
    };
    // The length counts bytes, not characters: 4 gives two big-endian characters. An odd length
    // yields no text, yet its bytes are skipped, so 6 - 2 - 3 leaves 1.
    const Case cases[] = {
        {{0x00, 0x04, 0x00, 0x41, 0x00, 0x42}, L"AB", 0},
        {{0x00, 0x03, 0x00, 0x41, 0x00, 0x42}, L"", 1},  // odd length: three bytes skipped
        {{0x00, 0x04, 0x00, 0x41}, L"", 0},
        {{0x00, 0x02, 0xFF, 0xFE, 0x01}, std::wstring(1, wchar_t{0xFFFE}), 1},
    };
    for (const Case& c : cases) {
        const u8* cursor = c.bytes.data();
        u32 remaining = static_cast<u32>(c.bytes.size());
        EXPECT_EQ(getWString(cursor, remaining), c.expected);
        EXPECT_EQ(remaining, c.remainingAfter);
        // In all these cases, malformed ones included, cursor and count move together, so their
        // sum still points at the end of the data.
        EXPECT_EQ(cursor + remaining, c.bytes.data() + c.bytes.size());
    }
}

TEST(ByteCursor, PutStringWritesWholeRecordsOrNothing) {
    u8 bytes[8] = {};
    u8* cursor = bytes;
    u32 remaining = 4;
    // The record needs 2 + 5 = 7 bytes and only 4 are offered. Failure sets the remaining count to
    // 0 but leaves the cursor alone, which is why the test can raise the count to 8 and write
    // again from the start.
    EXPECT_FALSE(putString(cursor, remaining, "hello"));  // would not fit whole
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(cursor, bytes);
    EXPECT_EQ(bytes[1], 0);  // no length that disagrees with the bytes

    remaining = 8;
    EXPECT_TRUE(putString(cursor, remaining, "hello"));
    EXPECT_EQ(remaining, 1u);
    // Even an empty string needs two bytes for its length, and only 8 - 7 = 1 is left.
    EXPECT_FALSE(putString(cursor, remaining, ""));
    const u8* in = bytes;
    u32 left = 7;
    EXPECT_EQ(getString(in, left), "hello");

    std::vector<u8> big(70000);
    u8* at = big.data();
    u32 room = static_cast<u32>(big.size());
    // The room of 70000 bytes would hold the record, so it is the length that causes the refusal:
    // 65535 is the most that two bytes can express.
    EXPECT_FALSE(putString(at, room, std::string(65536, 'x')));  // beyond the length field
    EXPECT_EQ(big[0], 0);
}

}  // namespace
}  // namespace kx::code::bufferutils
