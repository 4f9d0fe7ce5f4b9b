// Spline knot lists through the binary streams: the byte layout, both byte orders and
// malformed input.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/spline.h"
#include "core/streams/memory_stream.h"

namespace kx::math {
namespace {

// The values are exact in binary, so tests can compare them with plain equality after a round
// trip.
SplineKnotList twoKnots() {
    SplineKnotList list;
    SplineKnot a;
    SplineKnot b;
    a.values = {1, 0, 0, 2, 0, 0, 0, 0, -1};
    b.values = {0.5f, 0, 0, 4, 5, 6, 0, 0, 0};
    list.append(a);
    list.append(b);
    return list;
}

std::vector<u8> savedBytes(const SplineKnotList& list, bool littleEndian) {
    streams::MemoryBOStream out;
    out.setLittleEndian(littleEndian);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(list.save(out));
    return out.getBytes();
}

TEST(SplineKnotStream, LayoutInBothByteOrders) {
    SplineKnotList list;
    SplineKnot knot;
    knot.values = {1, 0, 0, 0, 0, 0, 0, 0, -2};
    list.append(knot);
    // s32 count 1, then nine floats: 1.0 (3F800000), seven zeros, -2.0 (C0000000).
    const std::vector<u8> zeros(7 * 4, 0);
    std::vector<u8> little = {1, 0, 0, 0, 0, 0, 0x80, 0x3F};
    little.insert(little.end(), zeros.begin(), zeros.end());
    little.insert(little.end(), {0, 0, 0, 0xC0});
    std::vector<u8> big = {0, 0, 0, 1, 0x3F, 0x80, 0, 0};
    big.insert(big.end(), zeros.begin(), zeros.end());
    big.insert(big.end(), {0xC0, 0, 0, 0});
    // Checks the hand-built array itself, 40 bytes, before the writer is measured against it.
    ASSERT_EQ(little.size(), 4u + 9 * 4);
    EXPECT_EQ(savedBytes(list, true), little);
    EXPECT_EQ(savedBytes(list, false), big);
}

TEST(SplineKnotStream, RoundTripsInBothByteOrders) {
    for (bool littleEndian : {true, false}) {
        std::vector<u8> bytes = savedBytes(twoKnots(), littleEndian);
        streams::MemoryBIStream in(bytes.data(), static_cast<u32>(bytes.size()));
        // The bytes carry no mark of their order, so the reader has to be set to the one used for
        // writing.
        in.setLittleEndian(littleEndian);
        SplineKnotList list;
        ASSERT_TRUE(list.load(in)) << littleEndian;
        ASSERT_EQ(list.getCount(), 2);
        EXPECT_EQ(list.getKnots()[0].values, twoKnots().getKnots()[0].values);
        EXPECT_EQ(list.getKnots()[1].values, twoKnots().getKnots()[1].values);
        EXPECT_EQ(list.getPoint(1), Vector3(4, 5, 6));
    }
}

TEST(SplineKnotStream, MalformedListsFailAndLeaveNoKnots) {
    std::vector<u8> whole = savedBytes(twoKnots(), true);
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    };
    // Two knots take 4 + 2 * 36 = 76 bytes. Without the last 3 the data ends inside the final
    // float, after the first knot has been read in full; that knot must not survive either. Four
    // FF bytes are the count -1.
    const Case cases[] = {
        {"cut in the count", {2, 0}},
        {"cut in the second knot", std::vector<u8>(whole.begin(), whole.end() - 3)},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
        // Must fail at the end of the data, not try to make room for the count.
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0x80, 0x3F}},
    };
    for (const Case& c : cases) {
        streams::MemoryBIStream in(c.bytes.data(), static_cast<u32>(c.bytes.size()));
        // The list starts with two knots, so a count of 0 afterwards proves that a failed load
        // also drops the old contents.
        SplineKnotList list = twoKnots();
        EXPECT_FALSE(list.load(in)) << c.what;
        EXPECT_EQ(list.getCount(), 0) << c.what;
        EXPECT_TRUE(list.getKnots().empty()) << c.what;
    }

    // A count of zero is valid: loading succeeds and still replaces the two old knots.
    const u8 empty[] = {0, 0, 0, 0};
    streams::MemoryBIStream in(empty, sizeof empty);
    SplineKnotList list = twoKnots();
    EXPECT_TRUE(list.load(in));
    EXPECT_EQ(list.getCount(), 0);
}

class FullSink : public streams::BOStream {
public:
    // Reports that none of the bytes were taken, so saving meets a failure at its very first
    // write.
    u32 writeRaw(const void*, u32) override { return 0; }
};

TEST(SplineKnotStream, SaveIntoAFailingSinkFails) {
    FullSink out;
    EXPECT_FALSE(twoKnots().save(out));
}

}  // namespace
}  // namespace kx::math
