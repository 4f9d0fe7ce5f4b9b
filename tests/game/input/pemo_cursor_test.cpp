// The pointer cursor: its world position for effects, and its quad drawn
// opaque while shown and faint while hidden.
#include "game/input/pemo_cursor.h"

#include <gtest/gtest.h>

#include "engine/quads/quad_sprite.h"
#include "game/res/resources.h"
#include "tests/game/menu/menu_fixture.h"

namespace pollimo::input {
namespace {

class PemoCursorTest : public menu::test::MenuTest {};

TEST_F(PemoCursorTest, AHiddenCursorIsDrawnFaintWhereItWas) {
    PemoCursor cursor;
    auto texture = res::loadTexture("menu/menucursor.png");
    ASSERT_NE(texture, nullptr);
    cursor.setSprite(
        kx::engine::renderer::QuadSprite::createFromTexture(texture, {255, 255, 255, 255}));
    // The arrow's body lies below and right of its tip, which is the pointer.
    const s32 bx = 300 + 6, by = 200 + 16;
    cursor.follow(300.0f, 200.0f, 255);
    hudFrame([&] { cursor.render(); });
    const u32 shown = rgb(bx, by);
    EXPECT_GT(shown >> 16, 0xC0u);
    EXPECT_EQ(rgb(300 - 6, 200 - 6), 0u);

    cursor.follow(640.0f, 360.0f, 50);
    hudFrame([&] { cursor.render(); });
    EXPECT_FALSE(cursor.isVisible());
    EXPECT_EQ(rgb(bx, by), 0u);
    const u32 faint = rgb(640 + 6, 360 + 16);
    EXPECT_NEAR(double(faint >> 16), double(shown >> 16) * 50 / 255, 4);
    EXPECT_EQ(cursor.getSprite()->alpha, 50);
}

TEST_F(PemoCursorTest, EffectsFollowTheShownCursorAndParkWhileHidden) {
    PemoCursor cursor;
    struct {
        float x, y;
        u8 alpha;
        kx::math::Vector3 world;
    } const cases[] = {
        {120.0f, 80.0f, 255, {120.0f, -80.0f, 0.0f}},
        {121.7f, 80.2f, 255, {121.0f, -80.0f, 0.0f}},
        {500.0f, 400.0f, 50, {100.0f, 100.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        cursor.follow(c.x, c.y, c.alpha);
        const kx::math::Vector3 w = cursor.getPosition();
        EXPECT_EQ(std::vector<float>({w.x, w.y, w.z}),
                  std::vector<float>({c.world.x, c.world.y, c.world.z}))
            << c.x;
    }
    // Without a sprite the position is still kept.
    EXPECT_EQ(cursor.getX(), 500);
    EXPECT_EQ(cursor.getY(), 400);
    EXPECT_EQ(cursor.getSprite(), nullptr);
}

}  // namespace
}  // namespace pollimo::input
