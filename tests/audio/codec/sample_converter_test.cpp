/*
 * Checks the sample converters against a table of hand-set values. A row's input is stored in the
 * element width of its source type, converted by the object getSampleConverter returns for the
 * pair, and loaded back as a double for comparison. Each row goes through both the flat and the
 * per-channel call. Two further tests cover the lookup itself and floats far outside the normal
 * range.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "audio/codec/sample_converter.h"

namespace kx::audio::codec {
namespace {

using T = SampleType;

// A sample of any type held as a double, stored in and read back from the
// element width of its type.
void store(T type, double value, void* at) {
    // A double holds each value of these types exactly, so one row type can serve them all. Float
    // is the default case.
    switch (type) {
        case T::S8: *static_cast<s8*>(at) = static_cast<s8>(value); break;
        case T::U8: *static_cast<u8*>(at) = static_cast<u8>(value); break;
        case T::S16: *static_cast<s16*>(at) = static_cast<s16>(value); break;
        default: *static_cast<float*>(at) = static_cast<float>(value); break;
    }
}

double load(T type, const void* at) {
    switch (type) {
        case T::S8: return *static_cast<const s8*>(at);
        case T::U8: return *static_cast<const u8*>(at);
        case T::S16: return *static_cast<const s16*>(at);
        default: return *static_cast<const float*>(at);
    }
}

// `in` and `out` are in the units of their own types. U8 is centred on 128, so 192 becomes (192 -
// 128) / 128 = 0.5. Fractions are cut toward zero: S16 -511 / 256 gives S8 -1, and float -0.999 *
// 127 = -126.87 gives -126. Float 0.0 as U8 is 127.5, cut to 127. Past full scale the value wraps:
// 1.5 * 32767 is cut to 49150, which as S16 is 49150 - 65536 = -16386.
struct Row {
    T from;
    T to;
    double in;
    double out;
};

// Every pair, with the ends of each range and the truncation cases.
const Row rows[] = {
    {T::U8, T::U8, 200, 200},
    {T::U8, T::S8, 0, -128},
    {T::U8, T::S8, 255, 127},
    {T::U8, T::S16, 0, -32768},
    {T::U8, T::S16, 255, 32512},
    {T::U8, T::Float, 0, -1.0},
    {T::U8, T::Float, 192, 0.5},
    {T::S8, T::U8, -128, 0},
    {T::S8, T::U8, 127, 255},
    {T::S8, T::S8, -7, -7},
    {T::S8, T::S16, -128, -32768},
    {T::S8, T::S16, 127, 32512},
    {T::S8, T::Float, -64, -0.5},
    {T::S16, T::U8, -32768, 0},
    {T::S16, T::U8, 32767, 255},
    {T::S16, T::U8, -255, 128},
    {T::S16, T::S8, -32768, -128},
    {T::S16, T::S8, -511, -1},
    {T::S16, T::S8, 511, 1},
    {T::S16, T::S16, -12345, -12345},
    {T::S16, T::Float, 32767, 1.0},
    {T::S16, T::Float, -32767, -1.0},
    {T::Float, T::U8, 1.0, 255},
    {T::Float, T::U8, -1.0, 0},
    {T::Float, T::U8, 0.0, 127},
    {T::Float, T::S8, 1.0, 127},
    {T::Float, T::S8, -0.999, -126},
    {T::Float, T::S16, 1.0, 32767},
    {T::Float, T::S16, -0.5, -16383},
    {T::Float, T::Float, 0.25, 0.25},
    // No clamping: beyond full scale the narrow types wrap.
    {T::Float, T::S16, 1.5, -16386},
    {T::Float, T::S8, 2.0, -2},
};

TEST(SampleConverter, ConvertsEveryPairByTheTable) {
    for (const Row& row : rows) {
        const SampleConverter* converter = getSampleConverter(row.from, row.to);
        ASSERT_NE(converter, nullptr);
        // Element 2 of a source, written to element 1 of a destination.
        alignas(8) u8 src[16] = {};
        alignas(8) u8 dst[16];
        // A known fill makes a write to the wrong element visible.
        std::memset(dst, 0x5A, sizeof dst);
        size_t inWidth = row.from == T::S16 ? 2 : row.from == T::Float ? 4 : 1;
        size_t outWidth = row.to == T::S16 ? 2 : row.to == T::Float ? 4 : 1;
        store(row.from, row.in, src + 2 * inWidth);
        // Indices count elements, not bytes, with the source index first. For float to S16 this
        // reads bytes 8 to 11 and writes bytes 2 and 3.
        converter->convert(src, dst, 2, 1);
        EXPECT_FLOAT_EQ(load(row.to, dst + outWidth), row.out)
            << static_cast<int>(row.from) << "->" << static_cast<int>(row.to) << " of " << row.in;
        EXPECT_EQ(dst[0], 0x5A) << "only the destination element is written";

        // The per-channel form reaches into channel 1's buffers.
        alignas(8) u8 src1[16] = {};
        alignas(8) u8 dst1[16] = {};
        const void* srcs[2] = {src, src1};
        void* dsts[2] = {dst, dst1};
        store(row.from, row.in, src1);
        // Channel 1, source element 0, destination element 3. With floats that is bytes 12 to 15,
        // the last element that fits in the buffer.
        converter->convertChannel(srcs, dsts, 1, 0, 3);
        EXPECT_FLOAT_EQ(load(row.to, dst1 + 3 * outWidth), row.out);
    }
}

TEST(SampleConverter, EachPairHasItsOwnInstanceAndNoneOutsideTheTypes) {
    // Asking twice gives the same object, while swapping source and destination gives another.
    EXPECT_EQ(getSampleConverter(T::S16, T::U8), getSampleConverter(T::S16, T::U8));
    EXPECT_NE(getSampleConverter(T::S16, T::U8), getSampleConverter(T::U8, T::S16));
    // Checks the concrete class too, which would show a lookup table filled in the wrong order.
    EXPECT_NE(dynamic_cast<const SampleConverterFloattoS8*>(getSampleConverter(T::Float, T::S8)),
              nullptr);
    EXPECT_EQ(getSampleConverter(T::None, T::S8), nullptr);
    EXPECT_EQ(getSampleConverter(T::S8, T::None), nullptr);
    // A value below the enumerators must be turned down before it is used as an index.
    EXPECT_EQ(getSampleConverter(static_cast<T>(-1), T::S8), nullptr);
}

// The volatile results keep the conversions from being optimised away. Only the NaN result is
// compared, and must be 0; for the huge values any result will do.
TEST(SampleConverter, HugeAndNonFiniteFloatsStayDefined) {
    // Only that these are defined (no trap, no sanitizer report).
    volatile s16 a = convertSample<T::Float, T::S16>(1e30f);
    volatile u8 b = convertSample<T::Float, T::U8>(-1e30f);
    volatile s8 c = convertSample<T::Float, T::S8>(std::nanf(""));
    (void)a;
    (void)b;
    EXPECT_EQ(c, 0);
}

}  // namespace
}  // namespace kx::audio::codec
