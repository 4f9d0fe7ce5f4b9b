/*
 * Pins down how the matrix stack combines, selects and guards its matrices, and how the light
 * table hands out its slots. The stack tests work on one singleton that the fixture creates and
 * destroys around each test. The light table is a plain local object. No device is created, so
 * results are read from the matrices and masks themselves.
 */
#include "engine/renderer/matrix_stack.h"

#include <gtest/gtest.h>

#include "core/math/math_utils.h"
#include "engine/renderer/light_table.h"
#include "engine/scene/light.h"

namespace kx::engine::renderer {
namespace {

class MatrixStackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(MatrixStack::createInstance()); }
    void TearDown() override { MatrixStack::destroyInstance(); }
    MatrixStack& stack() { return *MatrixStack::getInstance(); }
};

void expectPoint(const math::Vector3& got, const math::Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST_F(MatrixStackTest, LaterMultiplicationsActOnTheVertexFirst) {
    MatrixStack& s = stack();
    s.translate({1, 0, 0});
    s.translate({0, 2, 0});
    expectPoint(math::transform({0, 0, 0}, s.getTop()), {1, 2, 0});
    s.loadIdentity();
    s.translate({1, 0, 0});
    s.push();
    s.scale({2, 2, 2});
    // The scale acts first and leaves the origin alone, so only the move by 1 shows. The point (1,
    // 0, 0) becomes 2 and then 3; the opposite order would give 4.
    expectPoint(math::transform({0, 0, 0}, s.getTop()), {1, 0, 0});
    expectPoint(math::transform({1, 0, 0}, s.getTop()), {3, 0, 0});
    s.pop();
    expectPoint(math::transform({1, 0, 0}, s.getTop()), {2, 0, 0});
}

TEST_F(MatrixStackTest, ModesSelectTheirStacks) {
    MatrixStack& s = stack();
    s.translate({1, 0, 0});
    s.mode = 3;
    EXPECT_EQ(s.getTop(), math::Matrix44());
    s.translate({0, 5, 0});
    s.mode = 0;
    s.push();
    // The push reaches the stack of mode 0 only; mode 2 still has depth 1 and holds the x of 1 set
    // under the starting mode.
    EXPECT_EQ(s.depth(), 2u);
    s.mode = 2;
    EXPECT_EQ(s.depth(), 1u);
    EXPECT_EQ(s.getTop().m[3][0], 1.0f);
    s.mode = 7;  // no stack: the general operations do nothing
    s.push();
    s.translate({9, 9, 9});
    EXPECT_EQ(s.depth(), 0u);
    EXPECT_EQ(s.getWorldTop().m[3][0], 1.0f);
}

// A pop at depth 1 is ignored and keeps the matrix, so a surplus pop cannot leave the stack empty.
TEST_F(MatrixStackTest, TheBaseMatrixCannotBePopped) {
    MatrixStack& s = stack();
    s.translate({4, 0, 0});
    s.pop();
    s.pop();
    EXPECT_EQ(s.depth(), 1u);
    EXPECT_EQ(s.getTop().m[3][0], 4.0f);
    s.push();
    s.pop();
    s.pop();
    EXPECT_EQ(s.depth(), 1u);
}

TEST_F(MatrixStackTest, SingletonIsMadeOnce) {
    MatrixStack* first = MatrixStack::getInstance();
    EXPECT_TRUE(MatrixStack::createInstance());
    EXPECT_EQ(MatrixStack::getInstance(), first);
    // Without a device the apply operations send nothing and do not fail.
    first->applyWorld();
    first->resetTextureMatrix();
}

TEST(LightTableTest, EightSlotsWithTwoMasks) {
    LightTable table;
    scene::Light lights[9];
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(table.addLight(&lights[i], i % 2 == 1));
    }
    EXPECT_FALSE(table.addLight(&lights[8], false));
    // Even i go to the false mask: bits 0, 2, 4 and 6 make 0x55, and the odd ones 0xAA. Taking out
    // slot 3 clears 0x08, which leaves 0xA2.
    EXPECT_EQ(table.mask(false), 0x55u);
    EXPECT_EQ(table.mask(true), 0xAAu);
    EXPECT_TRUE(table.removeLight(&lights[3], true));
    EXPECT_EQ(table.mask(true), 0xA2u);
    EXPECT_EQ(table.slot(3), nullptr);
    EXPECT_FALSE(table.removeLight(&lights[3], true));
    EXPECT_FALSE(table.removeLight(nullptr, false));
    EXPECT_TRUE(table.addLight(&lights[8], false));
    EXPECT_EQ(table.slot(3), &lights[8]);
    table.reapply();
}

}  // namespace
}  // namespace kx::engine::renderer
