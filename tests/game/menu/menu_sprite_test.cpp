// Menu items: the slide in after a start delay, the text drawn into the item's
// texture and placed on the screen, and the picture cell of each style.
#include "game/menu/menu_sprite.h"

#include <gtest/gtest.h>

#include "engine/font/glyph_set.h"
#include "engine/renderer/texture.h"
#include "game/res/glyph_sets.h"
#include "game/res/menu_images.h"
#include "game/sprites/sprite_animation_set.h"
#include "tests/game/menu/menu_fixture.h"
#include "tools/anim/anim_writer.h"

namespace pollimo::menu {
namespace {

namespace glyph = kx::engine::glyph;
using kx::engine::renderer::Texture;

// Updates menu items frame by frame, draws them on the test device, and checks their position,
// their text texture and the pixels on the screen. Most tests bring an item to rest, give it lines
// of text, render a frame and then measure where the ink lies. The text is red on a black screen
// with the shadow switched off, so a colour test can find it. Names and texture sizes are checked
// first, without a device.
TEST(MenuSpriteNames, DirectionsAnimationsAndTextureSizes) {
    const char* const names[] = {"fromleft", "fromright", "fromtop", "frombottom"};
    for (s32 d = 0; d < 4; ++d) {
        EXPECT_EQ(getEntryDirectionName(d), names[d]);
        EXPECT_EQ(getInOutAnimationName(d, Entering), std::string(names[d]) + "_in");
        EXPECT_EQ(getInOutAnimationName(d, Leaving), std::string(names[d]) + "_out");
    }
    EXPECT_EQ(getEntryDirectionName(4), "");
    EXPECT_EQ(getEntryDirectionName(-1), "");
    // Sizes round up to a power of two and a power of two stays as it is: 3 gives 4, 255 and 256
    // both give 256. Zero and negative sizes give 1.
    struct {
        s32 n, p;
    } const sizes[] = {{-3, 1}, {0, 1},     {1, 1},     {2, 2},
                       {3, 4},  {255, 256}, {256, 256}, {32768, 32768}};
    for (const auto& s : sizes) {
        EXPECT_EQ(nextPowerOfTwo(s.n), s.p) << s.n;
    }
}

class MenuSpriteTest : public test::MenuTest {
protected:
    // A fixed-size label with red text and no shadow, at rest.
    void label(MenuSprite& item, s32 lines, s32 x, s32 y, s32 w, s32 h, s32 hAlign, s32 vAlign) {
        MenuSpriteDesc d;
        d.kind = LabelItem;
        d.x = x, d.y = y, d.fixedWidth = w, d.fixedHeight = h;
        d.glyphSet = res::Font;
        d.hAlign = hAlign, d.vAlign = vAlign;
        d.enabled = 1;
        d.lineCount = lines;
        item.setup(d);
        item.setTextColor({255, 0, 0, 255});
        item.setShadowColor({0, 0, 0, 0});
        item.setPhase(Entering);
        // update() returns true once the item rests, so the loop has no body. It stops after 100
        // frames in any case, without reporting that the item is still moving.
        for (s32 i = 0; i < 100 && !item.update(); ++i) {
        }
    }
    // Takes 0xRRGGBB with the top byte already masked off, as inkBox() passes it. 0xC01010 passes,
    // since 0xC0 is above 0x80 and 0x1010 is below 0x4040; white fails on the second part.
    static bool red(u32 c) { return (c >> 16) > 0x80 && (c & 0xFFFF) < 0x4040; }
    // The leftmost column of the texture with ink in the given rows.
    static s32 firstInk(const Texture& t, s32 y0, s32 y1) {
        // The cast is there to call lock(); the pixels are only read.
        Texture& texture = const_cast<Texture&>(t);
        kx::engine::renderer::TextureLock lock = texture.lock();
        // Columns are the outer loop, so the first inked pixel found is in the leftmost column.
        // With rows outside, it would be the leftmost of the topmost inked row.
        for (s32 x = 0; x < s32(lock.getWidth()); ++x) {
            for (s32 y = y0; y < y1; ++y) {
                kx::math::ColorRGBA p;
                if (lock.getPixel(x, y, p) && p.a > 0) {
                    return x;
                }
            }
        }
        return -1;
    }
};

TEST_F(MenuSpriteTest, AButtonWaitsItsDelayThenSlidesInAndRestsAtItsPlace) {
    MenuSprite item;
    setupTextItem({400, 300}, res::getMenuImage(res::GenericButton), item, FromLeft, res::Font,
                  true, 1);
    EXPECT_EQ(item.getPhase(), Hidden);
    // A hidden item waits one screen width to the left of its place, here at 400 - 1280 = -880. It
    // counts as being at rest, so update() returns true.
    EXPECT_EQ(item.getPosition().x, 400 - 1280);
    EXPECT_TRUE(item.update());
    item.setStartDelay(8);
    item.setPhase(Entering);
    // During the delay update() returns false although nothing moves, so a menu that waits for its
    // items does not take this one as settled.
    for (s32 i = 0; i < 8; ++i) {
        EXPECT_FALSE(item.update());
        EXPECT_EQ(item.getPosition().x, 400 - 1280) << i;
    }
    s32 frames = 0;
    s32 lastX = item.getPosition().x;
    while (!item.update() && frames < 100) {
        EXPECT_GT(item.getPosition().x, lastX);
        lastX = item.getPosition().x;
        ++frames;
    }
    EXPECT_GT(frames, 4);
    EXPECT_EQ(item.getPhase(), Shown);
    // getX() and getY() are the offset from the item's place, which is 0 at rest, while
    // getPosition() includes the place.
    EXPECT_EQ(item.getX(), 0);
    EXPECT_EQ(item.getY(), 0);
    EXPECT_EQ(item.getPosition(), (kx::math::Point2{400, 300}));
    EXPECT_TRUE(item.update());

    // Leaving takes it off the screen to the side it came from.
    item.setPhase(Leaving);
    // The frame count carries on from the entry, so 200 bounds both slides together.
    while (!item.update() && frames < 200) {
        ++frames;
    }
    EXPECT_EQ(item.getPhase(), Hidden);
    EXPECT_LE(item.getPosition().x + item.getWidth(), 0);
}

TEST_F(MenuSpriteTest, LinesAreAlignedInsideTheTextureOnlyFromTwoLinesOn) {
    const std::wstring text = L"Menu";
    const glyph::GlyphSet* font = res::getGlyphSet(res::Font);
    ASSERT_NE(font, nullptr);
    const s32 w = font->getTextWidth(text, -1);
    MenuSprite left, centred, single;
    label(left, 2, 0, 0, 256, 120, glyph::Left, glyph::Top);
    label(centred, 2, 0, 0, 256, 120, glyph::Center, glyph::Top);
    label(single, 1, 0, 0, 256, 120, glyph::Center, glyph::Top);
    for (MenuSprite* item : {&left, &centred, &single}) {
        item->setLine(0, text);
    }
    hudFrame([&] {
        for (MenuSprite* item : {&left, &centred, &single}) {
            item->render(255);
        }
    });
    ASSERT_NE(centred.getTextTexture(), nullptr);
    ASSERT_EQ(centred.getTextTexture()->getWidth(), 256u);
    // The blank columns before the first ink of a left-aligned line. This belongs to the glyph and
    // has to be added to the expected position of the centred line. The 120 rows asked for round
    // up to a texture height of 128.
    const s32 bearing = firstInk(*left.getTextTexture(), 0, 128);
    ASSERT_GE(bearing, 0);
    // With a text width of 100 and a bearing of 2 the ink would start at (256 - 100) / 2 + 2 = 80.
    // The single line starts at the bearing alone, because its alignment is applied when the block
    // is placed on the screen; its block is therefore as wide as the text and not 256.
    EXPECT_EQ(firstInk(*centred.getTextTexture(), 0, 128), (256 - w) / 2 + bearing);
    EXPECT_EQ(firstInk(*single.getTextTexture(), 0, 128), bearing);
    EXPECT_EQ(centred.getTextBlockWidth(), 256);
    EXPECT_EQ(single.getTextBlockWidth(), w);
}

TEST_F(MenuSpriteTest, TrailingEmptyLinesTakeNoRoomAndBlankLinesDrawNothing) {
    MenuSprite one, three, blank;
    label(one, 1, 100, 100, 300, 100, glyph::Center, glyph::Center);
    label(three, 3, 500, 100, 300, 100, glyph::Center, glyph::Center);
    label(blank, 2, 100, 400, 300, 100, glyph::Center, glyph::Center);
    one.setLine(0, L"Eggs");
    three.setLine(0, L"Eggs");
    blank.setLine(0, L"  ");
    // The shadow is made visible here, so a blank line that still drew its shadow would show up as
    // green in the last check.
    blank.setShadowColor({0, 255, 0, 255});
    hudFrame([&] {
        one.render(255);
        three.render(255);
        blank.render(255);
    });
    EXPECT_GT(one.getTextBlockHeight(), 0);
    EXPECT_EQ(three.getTextBlockHeight(), one.getTextBlockHeight());
    const Box a = inkBox(100, 100, 300, 100, red);
    const Box b = inkBox(500, 100, 300, 100, red);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(b.y0, a.y0);
    // The two items stand 400 pixels apart, so the shift is taken off before comparing. One pixel
    // is allowed for rounding.
    EXPECT_NEAR(b.x0 - 400, a.x0, 1);
    EXPECT_TRUE(inkBox(100, 400, 300, 100, [](u32 c) { return c != 0; }).empty());
}

TEST_F(MenuSpriteTest, TheTextIsPlacedByTheItemsAlignment) {
    struct {
        s32 hAlign;
        s32 low, high;  // where the ink's reference edge may fall
        // The item spans x from 200 to 456 with its middle at 328. Left text is measured at its
        // first inked column, right text at its last and centred text at the middle of its box;
        // the few pixels of slack take up the glyphs' side bearings.
        bool centre;
    } const cases[] = {{glyph::Left, 200, 205, false},
                       {glyph::Center, 326, 330, true},
                       {glyph::Right, 450, 456, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hAlign);
        MenuSprite item;
        label(item, 1, 200, 200, 256, 64, c.hAlign, glyph::Top);
        item.setLine(0, L"Hello");
        hudFrame([&] { item.render(255); });
        const Box box = inkBox(150, 150, 400, 150, red);
        ASSERT_FALSE(box.empty());
        const s32 edge = c.centre ? box.centreX() : c.hAlign == glyph::Left ? box.x0 : box.x1;
        EXPECT_GE(edge, c.low);
        EXPECT_LE(edge, c.high);
        EXPECT_GE(box.y0, 195);
        EXPECT_LT(box.y1, 264);
    }
}

TEST_F(MenuSpriteTest, TextBeyondTheTextureIsCutAtItsEdges) {
    MenuSprite narrow;
    // The 40 x 20 item gets a 64 x 32 texture, as both sides round up to a power of two. The text
    // is therefore cut at the texture's edge and not at the item's.
    label(narrow, maxLines, 300, 300, 40, 20, glyph::Left, glyph::Top);
    for (s32 i = 0; i < maxLines; ++i) {
        narrow.setLine(i, L"A line far wider than the item it stands in");
    }
    hudFrame([&] { narrow.render(255); });
    const auto& texture = narrow.getTextTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getWidth(), 64u);
    EXPECT_EQ(texture->getHeight(), 32u);
    // Ink reaches the texture's edge and nothing is drawn past the quad.
    kx::engine::renderer::TextureLock lock = texture->lock();
    bool edgeInk = false;
    for (s32 y = 0; y < 32; ++y) {
        kx::math::ColorRGBA p;
        edgeInk = edgeInk || (lock.getPixel(63, y, p) && p.a > 0);
    }
    EXPECT_TRUE(edgeInk);
    // The area starts 100 pixels outside the item, so ink beyond the quad would be found. The quad
    // ends at 300 + 64 = 364 and 300 + 32 = 332.
    const Box box = inkBox(200, 200, 300, 300, red);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.x0, 300);
    EXPECT_LT(box.x1, 364);
    EXPECT_GE(box.y0, 300 - 8);
    EXPECT_LT(box.y1, 332);
}

TEST_F(MenuSpriteTest, AnItemWithoutSizeGetsNoTexture) {
    MenuSprite item;
    // Without a picture and without a fixed size there is nothing to give the item a width or
    // height. Setting a line and rendering must still work and leave the screen black.
    setupTextItem({100, 100}, nullptr, item, FromLeft, res::Font, true, 1);
    item.setLine(0, L"Nothing");
    EXPECT_EQ(item.getTextTexture(), nullptr);
    hudFrame([&] { item.render(255); });
    EXPECT_TRUE(inkBox(0, 0, 1280, 720, [](u32 c) { return c != 0; }).empty());
}

TEST_F(MenuSpriteTest, EachStyleDrawsItsPictureCell) {
    FrameImage* image = res::getMenuImage(res::GenericButton);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getCellCount(), 3);
    MenuSprite item;
    setupTextItem({400, 300}, image, item, FromLeft, res::Font, true, 1);
    item.setPhase(Entering);
    while (!item.update()) {
    }
    auto body = [&] {
        hudFrame([&] { item.render(255); });
        return rgb(400 + 40, 300 + 30);
    };
    // Reads the sheet at the same offset of 40, 30 that body() samples on the screen. Cells lie
    // side by side 384 pixels apart, so cell 2 is read at x = 2 * 384 + 40 = 808.
    auto cell = [&](s32 n) {
        kx::engine::renderer::TextureLock lock = image->getSheet()->lock();
        kx::math::ColorRGBA p;
        lock.getPixel(n * 384 + 40, 30, p);
        return u32(p.r) << 16 | u32(p.g) << 8 | p.b;
    };
    EXPECT_EQ(body(), cell(NormalStyle));
    item.setSelected(true);
    EXPECT_EQ(body(), cell(SelectedStyle));
    item.setEnabled(false);
    EXPECT_EQ(item.getStyle(), DisabledStyle);
    EXPECT_EQ(body(), cell(DisabledStyle));
    // Disabling hides the selected style but does not clear the selection, so enabling the item
    // brings SelectedStyle back without another setSelected().
    item.setEnabled(true);
    EXPECT_EQ(item.getStyle(), SelectedStyle);
    EXPECT_EQ(body(), cell(SelectedStyle));
    // A fixed cell overrides the style: the item is still selected, yet cell 2 is drawn.
    item.setFixedCell(2);
    EXPECT_EQ(body(), cell(2));
}

// An item whose entry holds it at half alpha for a while.
class HalfSeenItem : public MenuSprite {
public:
    // Builds a set with the single animation fromleft_in, the name getInOutAnimationName() gives
    // for an item entering from the left. It matches the FromLeft used in the test; another
    // direction would not find it.
    HalfSeenItem() {
        tools::anim::AnimSet source;
        std::string error;
        EXPECT_TRUE(tools::anim::parseAnimText("animation fromleft_in\nframe 50 -1 alpha 128\n",
                                               source, error))
            << error;
        const auto bytes = tools::anim::writeAnimSet(source);
        animations_.parse(bytes.data(), u32(bytes.size()));
    }
    void loadAnimations() override { setAnimationSet(&animations_); }

private:
    sprites::SpriteAnimationSet animations_;
};

TEST_F(MenuSpriteTest, AFrameAlphaBelowTheMenusCapsTheDrawing) {
    HalfSeenItem faded;
    MenuSprite plain;
    for (MenuSprite* item : {static_cast<MenuSprite*>(&faded), &plain}) {
        setupTextItem({400, 300}, res::getMenuImage(res::GenericButton), *item, FromLeft, res::Font,
                      true, 1);
        item->setPhase(Entering);
    }
    // One update is enough to reach the frame with alpha 128. The plain item is instead run until
    // it rests, so it is drawn at full strength.
    faded.update();
    ASSERT_EQ(faded.getFrameAlpha(), 128);
    hudFrame([&] { faded.render(255); });
    const u32 half = rgb(440, 330);
    for (s32 i = 0; i < 60 && !plain.update(); ++i) {
    }
    hudFrame([&] { plain.render(255); });
    const u32 full = rgb(440, 330);
    EXPECT_GT(full & 0xFF, 0xA0u);
    // Over the black screen, drawing at alpha 128 leaves 128/255 of the colour: a full blue of 200
    // would give about 100. The check above wants the blue over 0xA0, so the difference is far
    // larger than the tolerance of 3.
    EXPECT_NEAR(double(half & 0xFF), double(full & 0xFF) * 128 / 255, 3);
}

}  // namespace
}  // namespace pollimo::menu
