/*
 * Works out stride and component count from vertex format bits, then loads vertex lists from files
 * built in memory. A load takes either a vertex count from the caller or -1, in which case each
 * list carries its own length, and both layouts must give the same data. Bad counts and truncated
 * data must make the load fail.
 */
#include "engine/scene/vertex_streams.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/objects/file_fixture.h"
#include "tools/eso/eso_writer.h"

namespace kx::engine::renderer {
namespace {

using tools::eso::appendFloat;
using tools::eso::appendU32;

TEST(VertexStreamsTest, FormatGivesStrideAndComponents) {
    struct Case {
        u32 format, stride, components;
    };
    // Positions cost 12 bytes; bit 0x1 adds 12, 0x2 adds 4 and each texture bit adds 8. So 0x24
    // gives 12 + 8 + 8 = 28 in three components, and 0x40 adds nothing.
    const Case cases[] = {{0, 12, 1},    {0x1, 24, 2},  {0x2, 16, 2}, {0x4, 20, 2},
                          {0x24, 28, 3}, {0x3F, 60, 7}, {0x40, 12, 1}};
    for (const Case& c : cases) {
        VertexStreams s(c.format);
        EXPECT_EQ(s.stride, c.stride) << c.format;
        EXPECT_EQ(s.componentCount, c.components) << c.format;
        s.setFormat(0);
        EXPECT_EQ(s.stride, 12u);
        EXPECT_EQ(s.componentCount, 1u);
    }
    VertexStreams fresh;
    EXPECT_EQ(fresh.stride, 12u);
    EXPECT_EQ(fresh.componentCount, 1u);
}

class VertexStreamsLoadTest : public testing::DataFolderTest {};

TEST_F(VertexStreamsLoadTest, ReadsEveryListOfTheFormat) {
    tools::eso::SubModel part;
    part.format = 0x1 | 0x2 | 0x10;  // normals, colour, texture set 2
    part.positions = {1, 2, 3, 4, 5, 6};
    part.normals = {0, 0, 1, 0, 1, 0};
    part.colours = {0xFF0000FF, 0x80FFFFFF};
    part.texCoords[2] = {0.5f, 0.25f, 1, 0};
    for (bool withLengths : {false, true}) {
        std::vector<u8> bytes;
        tools::eso::appendVertexStreams(bytes, part, withLengths);
        auto f = file(bytes);
        VertexStreams s(part.format);
        ASSERT_TRUE(s.load(*f, withLengths ? -1 : 2)) << withLengths;
        ASSERT_EQ(s.getVertexCount(), 2u);
        EXPECT_EQ(s.positions[1], math::Vector3(4, 5, 6));
        EXPECT_EQ(s.normals[0], math::Vector3(0, 0, 1));
        EXPECT_EQ(s.colours[1], 0x80FFFFFFu);
        EXPECT_EQ(s.texCoords[2][0], math::Vector2(0.5f, 0.25f));
        EXPECT_TRUE(s.texCoords[0].empty());
        // The reader must stop exactly at the end: a list skipped or read at the wrong width would
        // leave the position elsewhere.
        EXPECT_EQ(f->getPosition(), f->getLength());
    }
}

TEST_F(VertexStreamsLoadTest, BadLengthsAndShortFilesFail) {
    // {2, 1} with 3 floats gives a length of 2, six floats, a length of 1 and three floats, 44
    // bytes in all.
    auto lengths = [](std::initializer_list<u32> perList, u32 floatsPerVertex) {
        std::vector<u8> bytes;
        for (u32 n : perList) {
            appendU32(bytes, n);
            for (u32 i = 0; i < n * floatsPerVertex; ++i) {
                appendFloat(bytes, 1.0f);
            }
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        u32 format;
        s32 count;
    };
    std::vector<u8> full;
    for (int i = 0; i < 6; ++i) {
        appendFloat(full, 1.0f);
    }
    // One byte short of two positions: 23 of 24 bytes.
    std::vector<u8> cut(full.begin(), full.end() - 1);
    std::vector<u8> huge;
    // At 12 bytes each this many positions need 0x300000000 bytes, which is 0 in 32 bits, so a
    // wrapped size would seem to fit the file.
    appendU32(huge, 0x40000000);
    const Case cases[] = {
        {"count 0", full, 0, 0},
        {"negative count", full, 0, -2},
        {"short positions", cut, 0, 2},
        {"count beyond the file", full, 0, 3},
        {"normals missing", full, 0x1, 2},
        {"list length 0", lengths({0}, 3), 0, -1},
        {"normals shorter than positions", lengths({2, 1}, 3), 0x1, -1},
        {"normals longer than positions", lengths({1, 2}, 3), 0x1, -1},
        {"huge length", huge, 0, -1},
        {"no length", {}, 0, -1},
    };
    for (const Case& c : cases) {
        auto f = file(c.bytes);
        VertexStreams s(c.format);
        EXPECT_FALSE(s.load(*f, c.count)) << c.what;
        // A failed load may keep what it read, but must not have sized the list from an unproven
        // length.
        EXPECT_LE(s.positions.size(), 2u) << c.what;
    }
}

TEST_F(VertexStreamsLoadTest, QuaternionRecords) {
    std::vector<u8> bytes;
    for (float v : {0.5f, -0.5f, 0.25f, 0.75f}) {
        appendFloat(bytes, v);
    }
    scene::QuaternionRecord q;
    EXPECT_EQ(q.w, 1.0f);
    ASSERT_TRUE(q.read(*file(bytes)));
    EXPECT_EQ(q.y, -0.5f);
    EXPECT_EQ(q.w, 0.75f);
    // 15 bytes hold three whole floats and part of a fourth, so the read must report failure.
    bytes.pop_back();
    EXPECT_FALSE(scene::QuaternionRecord().read(*file(bytes)));
}

}  // namespace
}  // namespace kx::engine::renderer
