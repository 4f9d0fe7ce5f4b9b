// The target marker and the cursor's preview graphics drawn for real, from
// one-colour sheets in a data folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/fs/windows_file_system.h"
#include "game/game/path_cursor.h"
#include "game/game/path_grid.h"
#include "tests/engine/renderer/renderer_fixture.h"
#include "tests/game/game/path_cursor_fixture.h"
#include "tests/game/game/path_fixture.h"
#include "tests/support/fs/temp_folder.h"

namespace pollimo::game {
namespace {

using test::FakeHost;
using test::TextGrid;

// Each sheet gets a colour of its own, except that the badge background shares yellow with the
// falling preview.
constexpr u32 red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, cyan = 0x00FFFF,
              magenta = 0xFF00FF, yellow = 0xFFFF00;

// An uncompressed 32-bit image, top row first; the image reader takes it
// whatever the file is called.
std::string sheet(u32 rgb, s32 size) {
    // The side length goes into one byte each at 12 and 14 and the bytes after them stay zero, so
    // size must be below 256.
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = static_cast<char>(size);
    out[14] = static_cast<char>(size);
    out[16] = 32;
    out[17] = 0x28;
    for (s32 i = 0; i < size * size; ++i) {
        // Bytes go out blue first, then green, red and a full alpha: red, 0xFF0000, becomes 00 00
        // FF FF.
        out += static_cast<char>(rgb & 0xFF);
        out += static_cast<char>((rgb >> 8) & 0xFF);
        out += static_cast<char>(rgb >> 16);
        out += static_cast<char>(0xFF);
    }
    return out;
}

// The frame of 256 by 128 pixels shows 8 by 4 cells of 32 pixels, which is the size of the maps in
// these tests.
class PathRenderTest : public kx::engine::renderer::test::RendererTest {
protected:
    PathRenderTest() : RendererTest(256, 128) {}

    void SetUp() override {
        RendererTest::SetUp();
        const struct {
            const char* name;
            u32 rgb;
        } sheets[] = {{"pathtarget", red},       {"pathbubbletarget", green},
                      {"pathpreview", blue},     {"pathpreviewfall", yellow},
                      {"pathpreviewturn", cyan}, {"pathbubblepreview", magenta}};
        for (const auto& s : sheets) {
            folder_.writeFile(std::string("textures/sprites/effects/") + s.name + ".png",
                              sheet(s.rgb, 64));
        }
        folder_.writeFile("textures/hud/items/text_bg.png", sheet(yellow, 32));
        // Remembered before the change so that TearDown() can go back. The tests run inside the
        // temporary folder, where the texture paths written above resolve as relative paths.
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        files_ = kx::fs::WindowsFileSystem::create(0);
    }
    void TearDown() override {
        // Leaves the temporary folder before the members, and with them the folder object, are
        // destroyed.
        std::filesystem::current_path(home_);
        RendererTest::TearDown();
    }

    kx::testing::TempFolder folder_;
    std::filesystem::path home_;
    std::shared_ptr<kx::fs::FileSystem> files_;
};

TEST_F(PathRenderTest, MarkerSitsOnTheEndCellOfTheStoredPath) {
    TextGrid text({"........", "........", "........", "########"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 1, 4, 1));
    grid.updateMarker();
    hudFrame([&] { grid.renderMarker(); });
    // The marker covers the two by two cells of the block, 64 pixels a side. With the end at (4,
    // 1) it spans x 128 to 191 and y 32 to 95; the probes lie just inside two corners and just
    // outside the left edge.
    EXPECT_EQ(rgb(4 * 32 + 2, 32 + 2), red);
    EXPECT_EQ(rgb(4 * 32 + 61, 32 + 61), red);
    EXPECT_NE(rgb(4 * 32 - 2, 32 + 2), red);

    ASSERT_EQ(grid.findBubblePath(0, 1, 2, 0), 3);
    // updateMarker() is not called again: drawing alone has to pick up the new end cell and the
    // switch to the bubble sheet.
    hudFrame([&] { grid.renderMarker(); });
    EXPECT_EQ(rgb(2 * 32 + 2, 2), green);

    // Arrived: no path, no marker.
    grid.getDirection(2, 0, true);
    hudFrame([&] { grid.renderMarker(); });
    EXPECT_NE(rgb(2 * 32 + 2, 2), green);
}

TEST_F(PathRenderTest, CursorDrawsTheGraphicOfItsKind) {
    TextGrid text({"........", "........", "........", "########"});
    folder_.writeFile("input/path_check_offsets.txt", "0, 0\n");
    folder_.writeFile("input/path_check_offsets_bubble.txt", "0, 0\n");
    // The offsets are loaded through the class, not through one cursor, so both cursors below use
    // them until freeOffsets().
    PathCursor::loadOffsets(folder_.path() + "/");
    FakeHost host(text);
    host.hero.placeAt(0, 1);
    PathCursor cursor(host);

    host.pointAt(5, 1);
    ASSERT_EQ(cursor.update(false), PathCursor::Reachable);
    hudFrame([&] { cursor.render(); });
    EXPECT_EQ(rgb(5 * 32 + 2, 32 + 2), blue);

    host.pointAt(1, 1);  // on the hero
    ASSERT_EQ(cursor.update(false), PathCursor::Turn);
    hudFrame([&] { cursor.render(); });
    // The pointer is at (1, 1), but the graphic starts at the hero's own cell (0, 1).
    EXPECT_EQ(rgb(2, 32 + 2), cyan);

    // A bubble route: its step count stands in a badge over the preview's
    // middle, unless the bubbles are unlimited.
    host.hero.state = 55;
    host.pointAt(5, 0);
    ASSERT_EQ(cursor.update(true), PathCursor::Reachable);
    EXPECT_EQ(cursor.getStepBadge().getNumber(), cursor.getBubbleSteps());
    hudFrame([&] { cursor.render(); });
    EXPECT_EQ(rgb(5 * 32 + 2, 2), magenta);
    // The host's use count still has its initial value here and no badge appears, so the middle
    // keeps the preview's colour. Once uses is 20, the badge covers pixel 16 of the preview but
    // not pixel 50.
    EXPECT_EQ(rgb(5 * 32 + 16, 16), magenta);
    host.uses = 20;
    host.pointAt(6, 0);
    ASSERT_EQ(cursor.update(true), PathCursor::Reachable);
    hudFrame([&] { cursor.render(); });
    EXPECT_EQ(rgb(6 * 32 + 16, 16), yellow);
    EXPECT_EQ(rgb(6 * 32 + 50, 50), magenta);

    cursor.setVisible(false, true);
    hudFrame([&] { cursor.render(); });
    EXPECT_NE(rgb(6 * 32 + 2, 2), magenta);

    // A pointer that was never in the window gives no preview at all.
    FakeHost away(text);
    away.hero.placeAt(0, 1);
    away.shown = false;
    away.pointAt(5, 1);
    PathCursor unseen(away);
    // The route is still found; the hidden pointer only suppresses the drawing.
    ASSERT_EQ(unseen.update(false), PathCursor::Reachable);
    hudFrame([&] { unseen.render(); });
    EXPECT_NE(rgb(5 * 32 + 2, 32 + 2), blue);
    PathCursor::freeOffsets();
}

}  // namespace
}  // namespace pollimo::game
