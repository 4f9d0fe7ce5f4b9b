// Frame images drawn for real, in the HUD pass's pixel space.
#include "game/sprites/frame_image.h"

#include <gtest/gtest.h>

#include "engine/asset_id.h"
#include "engine/renderer/texture.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/sprite.h"
#include "game/sprites/sprite_tracker.h"
#include "tests/engine/renderer/renderer_fixture.h"
#include "tests/game/sprites/anim_fixture.h"

namespace pollimo::sprites {
namespace {

using kx::engine::renderer::Texture;
using kx::engine::renderer::TextureLock;

// Cell n of an 8 x 2 grid of 4-pixel cells is colour(n); the left half of each
// cell is a shade darker, so mirroring shows.
u32 colour(s32 n) {
    // Red and blue rise with n, so each of the 16 cells has its own colour and no byte overflows:
    // red ends at 15 * 15 + 8 = 233. Cell 13 is 0xCB4068.
    return u32(((n * 15 + 8) << 16) | 0x4000 | (n * 8));
}

class FrameImageTest : public kx::engine::renderer::test::RendererTest {
protected:
    FrameImageTest() : RendererTest(64, 48) {}

    std::shared_ptr<Texture> sheet() {
        auto t = Texture::create(32, 8);
        {
            // The lock gets its own block so that it is released before the texture is handed out.
            TextureLock l = t->lock();
            for (u32 y = 0; y < 8; ++y) {
                for (u32 x = 0; x < 32; ++x) {
                    // Cells are counted along the rows, eight to a row: pixel (22, 5) is in column
                    // 5 of row 1, so cell 13.
                    const s32 n = s32(x / 4 + (y / 4) * 8);
                    // Taking 0x100 away lowers green by one step, from 0x40 to 0x3F, in the left
                    // two columns of the cell.
                    const u32 c = colour(n) - (x % 4 < 2 ? 0x100 : 0);
                    l.setPixel(x, y, kx::math::ColorRGBA(u8(c >> 16), u8(c >> 8), u8(c), 255));
                }
            }
        }
        return t;
    }

    template <typename Fn>
    void frame(Fn draw) {
        hudFrame(draw);
    }
};

TEST_F(FrameImageTest, CellsAreCutRowByRowAndDrawnAtTheirPixel) {
    FrameImage image;
    ASSERT_TRUE(image.setTexture(sheet(), 4, 4));
    EXPECT_EQ(image.getColumns(), 8);
    EXPECT_EQ(image.getCellCount(), 16);
    image.setFrame(13);
    // Cell 13 is column 5 of row 1, so it starts at 5/8 of the sheet's width and half its height.
    EXPECT_FLOAT_EQ(image.getUOffset(), 5.0f / 8.0f);
    EXPECT_FLOAT_EQ(image.getVOffset(), 0.5f);
    frame([&] { image.draw(255, 20, 10); });
    // Drawn at (20, 10), the cell covers columns 20 to 23 and rows 10 to 13. Column 23 is in the
    // lighter half and column 20 in the darker, while 24 and 14 are the first pixels outside.
    EXPECT_EQ(rgb(23, 12), colour(13));
    EXPECT_EQ(rgb(20, 12), colour(13) - 0x100);
    EXPECT_NE(rgb(24, 12), colour(13));
    EXPECT_NE(rgb(23, 14), colour(13));

    image.setFlip(FrameImage::FlipX);
    frame([&] { image.draw(255, 20, 10); });
    // Mirrored, the two shades change places while the cell stays at the same pixels.
    EXPECT_EQ(rgb(20, 12), colour(13));
    EXPECT_EQ(rgb(23, 12), colour(13) - 0x100);

    // Out-of-range and negative cells change nothing.
    image.setFrame(16);
    image.setFrame(-2);
    EXPECT_EQ(image.getCurrentCell(), 13);
}

TEST_F(FrameImageTest, SizesAreClampedAndEmptySheetsDrawNothing) {
    FrameImage whole;
    // A size of zero or less means the whole sheet in that direction, which leaves one cell of 32
    // by 8.
    ASSERT_TRUE(whole.setTexture(sheet(), 0, -3));
    EXPECT_EQ(whole.getCellCount(), 1);
    EXPECT_EQ(whole.getCellWidth(), 32);
    FrameImage odd;
    ASSERT_TRUE(odd.setTexture(sheet(), 5, 40));
    // 32 / 5 gives six whole columns and two pixels left over. The texture step stays 5/32
    // although the cell is drawn 4 wide.
    EXPECT_EQ(odd.getColumns(), 6);
    EXPECT_EQ(odd.getCellWidth(), 4);   // drawn even
    EXPECT_EQ(odd.getCellHeight(), 8);  // clamped to the sheet
    EXPECT_FLOAT_EQ(odd.getCellU(), 5.0f / 32.0f);

    FrameImage empty;
    EXPECT_FALSE(empty.setTexture(nullptr, 4, 4));
    // A texture without an image is accepted, unlike a null one, but it yields no cells and so
    // draws nothing.
    auto blank = std::make_shared<Texture>(kx::engine::AssetID(0, 0));
    ASSERT_TRUE(empty.setTexture(blank, 4, 4));
    EXPECT_EQ(empty.getCellCount(), 0);
    // An empty frame is drawn first to learn the background colour that the empty sheet must leave
    // alone.
    frame([] {});
    const u32 before = rgb(2, 2);
    frame([&] { empty.draw(255, 0, 0); });
    EXPECT_EQ(rgb(2, 2), before);
}

TEST_F(FrameImageTest, SpritesDrawTheirFramesCellAndOffset) {
    // The tracker has to exist before the first sprite and outlast it, hence the inner block.
    SpriteTracker::createInstance();
    {
        Sprite sprite;
        SpriteAnimationSet set =
            test::readSet(test::compiled("animation a\ncell 4 4\nframe 1 6 offset 8 2\n"));
        sprite.setAnimationSet(&set);
        sprite.getFrameImage().setTexture(sheet(), 4, 4);
        sprite.playAnimation(0, "a", 0, false);
        sprite.stepForward(false, false);
        sprite.setPosition(10, 20);
        frame([&] { sprite.render(255); });
        // The sprite's position and the frame's offset add up: 10 + 8 and 20 + 2 put the cell at
        // (18, 22), so (21, 23) is in its lighter half.
        EXPECT_EQ(rgb(21, 23), colour(6));
        sprite.setVisible(false);
        frame([&] { sprite.render(255); });
        EXPECT_NE(rgb(21, 23), colour(6));
    }
    SpriteTracker::destroyInstance();
}

TEST_F(FrameImageTest, ItemButtonsHitWithinTheirMargins) {
    SpriteTracker::createInstance();
    {
        // With a sheet of 4-pixel cells placed at (100, 50), the button answers from x 90 to 114
        // and from y 45 to 58. The rows below test the last point inside and the first outside on
        // each side.
        auto button = ItemSprite::create(Look, 3, 1, ItemSprite::Usable, nullptr);
        button->getFrameImage().setTexture(sheet(), 4, 4);
        button->setBarPosition(100, 50);
        const struct {
            s32 x, y;
            bool hit;
        } rows[] = {
            {90, 52, true},  {89, 52, false},  {114, 52, true}, {115, 52, false},
            {102, 45, true}, {102, 44, false}, {102, 58, true}, {102, 59, false},
        };
        for (const auto& row : rows) {
            EXPECT_EQ(button->containsPoint(row.x, row.y), row.hit) << row.x << "," << row.y;
        }
        // The margins count for hits only; the rectangle reported is the bare cell.
        EXPECT_EQ(button->screenRect(), (kx::math::Rect<kx::math::Point2>({100, 50}, 4, 4)));
    }
    SpriteTracker::destroyInstance();
}

}  // namespace
}  // namespace pollimo::sprites
