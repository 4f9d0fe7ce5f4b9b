#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include "engine/scene/camera.h"

namespace kx::engine::scene {
namespace {

TEST(SceneObjectTest, StartsWithTheDocumentedDefaults) {
    SceneObject o;
    EXPECT_EQ(o.typeCode, 0u);
    EXPECT_FALSE(o.id.isValid());
    EXPECT_EQ(o.localTransform, math::Matrix44());
    EXPECT_EQ(o.scale, math::Vector3(1, 1, 1));
    EXPECT_EQ(o.storedScale, math::Vector3(1, 1, 1));
    EXPECT_EQ(o.uniformScale, 1.0f);
    EXPECT_TRUE(o.visible);
    EXPECT_EQ(o.flags, 0u);
    EXPECT_EQ(o.baseAlpha, 255);
    EXPECT_EQ(o.drawAlpha, 255);
    EXPECT_EQ(o.renderGroup, 1);
    EXPECT_EQ(o.alpha, 1.0f);
    EXPECT_FALSE(o.isShadow);
    EXPECT_EQ(o.asModel(), nullptr);
    EXPECT_EQ(o.getBaseSize(), int(sizeof(SceneObject)));
    EXPECT_EQ(Camera({0, 0, 1}, {}, 1, 1, 1, 2).getBaseSize(), o.getBaseSize());
}

TEST(SceneObjectTest, WorldPositionIsTheTranslationRow) {
    SceneObject o;
    o.worldMatrix = math::Matrix44::getTranslation(1, 2, 3);
    math::Vector3 p;
    o.getWorldPosition(p);
    EXPECT_EQ(p, math::Vector3(1, 2, 3));
    EXPECT_EQ(o.getWorldMatrix(), o.worldMatrix);
}

TEST(SceneObjectTest, ACopyNamesNoAsset) {
    SceneObject o;
    o.id = AssetID(5, 6);
    o.flags = SceneObject::Transparent | 0x8000;
    o.position = {1, 2, 3};
    o.child = std::make_shared<SceneObject>();
    o.properties.push_back({"name", {1, 2}});
    SceneObject copy(o);
    EXPECT_EQ(copy.id, AssetID(0, 0));
    EXPECT_EQ(copy.flags, o.flags);
    EXPECT_EQ(copy.position, o.position);
    EXPECT_EQ(copy.child, o.child);
    EXPECT_EQ(copy.properties.size(), 1u);
    SceneObject assigned;
    assigned = o;
    EXPECT_EQ(assigned.id, AssetID(0, 0));
    EXPECT_EQ(assigned.position, o.position);
}

}  // namespace
}  // namespace kx::engine::scene
