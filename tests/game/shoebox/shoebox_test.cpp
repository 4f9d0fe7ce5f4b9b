/*
 * Loads small scenery files and checks both the planes built from them and the pixels they draw.
 * The fixture first writes a few textures of known colour; load then stores a test's XML under one
 * fixed name and lets the box read it. To look at the result, draw updates the box by zero
 * seconds, renders background and foreground over black and grabs the frame, from which at reads
 * single pixels. Animation time moves on only when a test calls update itself with a longer step,
 * so the pixel positions can be worked out by hand. A plane's x and y in the file are its centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_effect_manager.h"
#include "engine/scene2d/plane_scene.h"
#include "engine/scene2d/world_scene.h"
#include "game/shoebox/shoebox.h"
#include "tests/game/support/game_render_test.h"

namespace pollimo::shoebox {
namespace {

using kx::engine::scene2d::PlaneScene;

// Frame size in pixels. The constructor passes it to the renderer fixture and at uses kW as the
// row length, so both have to use the same constants.
constexpr s32 kW = 128, kH = 96;

// Fills the image with one colour, alpha in the top byte: 0xFFC80000 is an opaque red of 200.
std::vector<u8> solidPng(u32 w, u32 h, u32 argb) {
    return kx::tools::etx::encodePng(std::vector<u32>(size_t(w) * h, argb), w, h, true);
}

class ShoeboxTest : public test::GameRenderTest {
protected:
    ShoeboxTest() : GameRenderTest(kW, kH) {}

    void SetUp() override {
        GameRenderTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the camera and the files are used.
        if (HasFatalFailure()) {
            return;
        }
        useLevelCamera();
        files_.writeFile("textures/red.png", solidPng(16, 16, 0xFFC80000));
        files_.writeFile("textures/green.png", solidPng(32, 32, 0xFF006400));
        files_.writeFile("textures/white.png", solidPng(16, 16, 0xFFFFFFFF));
        // Left half black, right half white: scrolling moves the edge.
        std::vector<u32> half(64 * 8, 0xFF000000u);
        // The index modulo the width of 64 is the column, so each of the 8 rows turns from black
        // to white at column 32.
        for (size_t i = 0; i < half.size(); ++i) {
            half[i] = i % 64 < 32 ? 0xFF000000u : 0xFFFFFFFFu;
        }
        files_.writeFile("textures/half.png", kx::tools::etx::encodePng(half, 64, 8, true));
    }

    bool load(Shoebox& box, const std::string& xml, float factor = 1.0f) {
        files_.writeFile("scenery.xml", std::vector<u8>(xml.begin(), xml.end()));
        return box.load("scenery.xml", 0, 0, factor);
    }
    // The scenes' matrices follow their last update.
    std::vector<u32> draw(Shoebox& box) {
        box.update(0.0f);
        sceneFrame([&] {
            // Black underneath makes uncovered pixels read 0 and gives blended planes a known
            // colour to mix with.
            test::drawRect(0, 0, kW, kH, kx::math::ColorRGBA(0, 0, 0, 255));
            box.renderBackground();
            box.renderForeground();
        });
        return grab(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Pixels lie row by row. The mask drops the alpha, so results compare directly with 0xRRGGBB
    // values.
    static u32 at(const std::vector<u32>& f, s32 x, s32 y) {
        return f[size_t(y) * kW + size_t(x)] & 0xFFFFFF;
    }
    // Counts in file order over the planes that were kept; one left out for its texture has no
    // number. The cast is unchecked, so n must be below the member count and the member must be a
    // plane.
    static PlaneScene* plane(kx::engine::scene2d::WorldScene& scene, size_t n) {
        auto it = scene.getMembers().begin();
        std::advance(it, std::ptrdiff_t(n));
        return static_cast<PlaneScene*>(*it);
    }
};

TEST_F(ShoeboxTest, PlanesTakeTheirTextureSizeScaledByTheFactorAndFileYDownwards) {
    Shoebox box;
    ASSERT_TRUE(load(box, R"(<shoebox><background>
        <plane texture="red.png" x="30" y="60"/>
        <plane texture="red.png" x="3" y="6" width="10" height="20"/>
      </background></shoebox>)",
                     4.0f / 3.0f));
    ASSERT_EQ(box.getBackground().getMembers().size(), 2u);
    PlaneScene* first = plane(box.getBackground(), 0);
    // The factor applies to positions as well as sizes: 30 * 4/3 is 40, and 60 * 4/3 is 80,
    // negated because y grows upwards in the scene.
    EXPECT_FLOAT_EQ(first->getPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(first->getPosition().y, -80.0f);
    // Without a width in the file the 16 pixels of the texture are scaled, to about 21.3. The
    // second plane gives its own height, and its 20 is scaled instead.
    EXPECT_FLOAT_EQ(first->getWidth(), 16.0f * 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(plane(box.getBackground(), 1)->getHeight(), 20.0f * 4.0f / 3.0f);
    EXPECT_TRUE(box.getForeground().getMembers().empty());
}

TEST_F(ShoeboxTest, GroupsDrawAtTheOriginWithTheirBlendModesAndFlags) {
    Shoebox box;
    ASSERT_TRUE(load(box, R"(<shoebox>
      <background><plane texture="red.png" x="32" y="32" width="32" height="32"/></background>
      <foreground>
        <plane texture="green.png" x="40" y="32" blend_mode="additive"/>
        <plane texture="white.png" x="64" y="64" blend_mode="blend">
          <color_whole_quad r="0" g="0" b="255" a="128"/>
        </plane>
        <plane texture="missing.png" x="0" y="0"/>
      </foreground></shoebox>)"));
    EXPECT_EQ(box.getForeground().getMembers().size(), 2u);  // the missing texture's plane left out
    auto frame = draw(box);
    // The red square spans x 16 to 48 and the green one 24 to 56. So column 20 shows red alone,
    // column 40 both added together, and column 52 green alone.
    EXPECT_EQ(at(frame, 20, 32), 0xC80000u);
    EXPECT_EQ(at(frame, 40, 32), 0xC86400u);  // green added to red
    EXPECT_EQ(at(frame, 52, 32), 0x006400u);
    const u32 tinted = at(frame, 64, 64);  // half-transparent blue over black
    // The shift drops the blue byte, leaving red and green, which must be 0. Blue at alpha 128
    // over black comes to about 128; the tolerance allows for rounding in the blend.
    EXPECT_EQ(tinted >> 8, 0u);
    EXPECT_NEAR(double(tinted & 0xFF), 128.0, 2.0);

    box.drawBackground = false;
    frame = draw(box);
    EXPECT_EQ(at(frame, 20, 32), 0u);
    box.drawBackground = true;
    box.centerOn(40, 40);  // the origin moves 20 right and 20 down
    frame = draw(box);
    // The red square now spans 36 to 68 both ways and the green one starts at column 44, so this
    // pixel is red alone and the old place is empty.
    EXPECT_EQ(at(frame, 40, 52), 0xC80000u);
    EXPECT_EQ(at(frame, 20, 32), 0u);
}

TEST_F(ShoeboxTest, CornerColoursDefaultToWhiteAndAreUsedOnlyWhenGiven) {
    Shoebox box;
    ASSERT_TRUE(load(box, R"(<shoebox><background>
        <plane texture="white.png" x="32" y="32" width="64" height="64">
          <color_top_right r="255" g="0" b="0" a="255"/>
        </plane>
        <plane texture="red.png" x="96" y="32" width="32" height="32"/>
      </background></shoebox>)"));
    const auto frame = draw(box);
    // The plane covers 0 to 64 both ways, so these pixels lie just inside its upper corners. The
    // colour is blended between corners, which is why the right one is checked against limits
    // rather than an exact red.
    const u32 topRight = at(frame, 62, 1), topLeft = at(frame, 1, 1);
    EXPECT_EQ(topLeft, 0xFFFFFFu);
    EXPECT_GT((topRight >> 16) & 0xFF, 240u);
    EXPECT_LT(topRight & 0xFF, 20u);
    EXPECT_EQ(at(frame, 96, 32), 0xC80000u);  // no colours: the texture as it is
}

TEST_F(ShoeboxTest, StillPlanesClampAndScrollingOrSwayingOnesAnimate) {
    Shoebox box;
    ASSERT_TRUE(load(box, R"(<shoebox><background>
        <plane texture="half.png" x="32" y="16" width="64" height="8"/>
        <plane texture="half.png" x="32" y="48" width="64" height="8" texture_anim_u="16"/>
        <plane texture="red.png" x="100" y="40" offset_anim_y_move="10"
               offset_anim_y_duration="2"/>
        <plane texture="half.png" x="32" y="80" width="64" height="8"
               texture_top_right_u="2" texture_bottom_right_u="2"/>
      </background></shoebox>)"));
    // A plane that stays within its texture gets mode 0. Scrolling, or corner coordinates of 2 as
    // on the last plane, runs past the texture's edge and selects mode 2.
    PlaneScene* still = plane(box.getBackground(), 0);
    EXPECT_EQ(still->getAddressModeU(), 0);
    EXPECT_EQ(plane(box.getBackground(), 1)->getAddressModeU(), 2);
    EXPECT_EQ(plane(box.getBackground(), 3)->getAddressModeU(), 2);

    auto frame = draw(box);
    // The plane is as wide as its texture and starts at column 0, so screen and texture columns
    // agree: 20 is in the black half and 44 in the white.
    EXPECT_EQ(at(frame, 20, 48), 0u);
    EXPECT_EQ(at(frame, 44, 48), 0xFFFFFFu);
    // 16 pixels a second: a second later the white half starts 16 pixels earlier.
    box.update(1.0f);
    frame = draw(box);
    // Column 20 now shows texture column 20 + 16 = 36, past the edge at 32.
    EXPECT_EQ(at(frame, 20, 48), 0xFFFFFFu);
    EXPECT_EQ(at(frame, 20, 16), 0u);  // the still plane stays
    PlaneScene* swaying = plane(box.getBackground(), 2);
    box.update(0.5f);  // a quarter period: the full amplitude
    // Time adds up to 1.5 of the 2 seconds by now, so only a difference from the resting position
    // is checked, not its direction.
    EXPECT_NE(swaying->getAnimatedPosition().y, swaying->getPosition().y);
}

TEST_F(ShoeboxTest, WrongFilesFailAndEmptyScenesDrawNothing) {
    Shoebox box;
    // A missing file and a wrong root element both make load fail, while an unknown element inside
    // a valid root is passed over.
    EXPECT_FALSE(box.load("nowhere.xml", 0, 0));
    EXPECT_FALSE(load(box, "<scenery><background/></scenery>"));
    ASSERT_TRUE(load(box, "<shoebox><other/></shoebox>"));
    const auto frame = draw(box);
    EXPECT_EQ(at(frame, 64, 48), 0u);
}

TEST_F(ShoeboxTest, ParticleEffectsThatDoNotLoadAreSkipped) {
    // The manager is created before the box and destroyed after it; the inner braces end the box
    // first.
    kx::engine::particles::ParticleEffectManager::createInstance(true);
    {
        Shoebox box;
        ASSERT_TRUE(load(box, R"(<shoebox><foreground>
            <particle effect_file="none.xml" x="1" y="2" z="3"/>
          </foreground></shoebox>)"));
        // An effect that cannot be loaded is left out without failing the scenery, and removing
        // effects from the empty list must work too.
        EXPECT_TRUE(box.getParticleEffects().empty());
        box.removeParticleEffects();
    }
    kx::engine::particles::ParticleEffectManager::destroyInstance();
}

}  // namespace
}  // namespace pollimo::shoebox
