/*
 * Checks the state of a scene object and the order in which a tree of them is drawn. Node replaces
 * draw with a log entry, so the tests compare whole traversals as lists of strings.
 * renderHierarchy settles time, mode and material alpha before a node draws, and the log shows
 * what reached it. The traversal works on the renderer and matrix stack singletons, so the fixture
 * creates and destroys a renderer around each test.
 */
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_control.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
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
    // Camera reports the same base size: the value is that of the SceneObject part, not of the
    // derived class.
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
    // Equal shared pointers: the copy shares the child instead of cloning its subtree.
    EXPECT_EQ(copy.child, o.child);
    EXPECT_EQ(copy.properties.size(), 1u);
    SceneObject assigned;
    assigned = o;
    EXPECT_EQ(assigned.id, AssetID(0, 0));
    EXPECT_EQ(assigned.position, o.position);
}

// Logs its draws: name, draw record mode and time, material alpha.
class Node : public SceneObject {
public:
    Node(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void draw(const RenderContext& c) override {
        const auto& a = renderer::materialAlpha;
        // The alpha is a fraction, so adding 0.5 before the cast rounds it back to its byte: 128 /
        // 255 is logged as 128 even if the product falls just below. With material alpha off the
        // entry reads 255.
        log_.push_back(name_ + ":" + std::to_string(c.mode) + ":" + std::to_string(int(c.time)) +
                       ":" + std::to_string(a.on ? int(a.alpha * 255 + 0.5f) : 255));
    }

private:
    std::string name_;
    // Only a reference: the log must outlive the nodes, which holds here because the fixture owns
    // it.
    std::vector<std::string>& log_;
};

class RenderHierarchyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer::Renderer::createInstance(false)); }
    void TearDown() override { renderer::Renderer::destroyInstance(); }
    std::vector<std::string> log;
};

TEST_F(RenderHierarchyTest, ChildrenFirstThenTheNodeThenSiblings) {
    auto root = std::make_shared<Node>("root", log);
    auto child = std::make_shared<Node>("child", log);
    auto sibling = std::make_shared<Node>("sibling", log);
    auto hidden = std::make_shared<Node>("hidden", log);
    root->child = child;
    child->sibling = hidden;
    hidden->visible = false;
    root->sibling = sibling;
    // Applies to the root alone: child and sibling are logged with 255.
    root->drawAlpha = 200;
    sibling->typeCode = 9;  // shadows draw twice
    root->animationControl = std::make_shared<animation::AnimationControl>();
    // This time replaces the 2.0 passed in the context, for the child and the sibling as well as
    // the root.
    root->animationControl->time = 7;
    root->renderHierarchy({nullptr, 2.0f, 0});
    const std::vector<std::string> want = {"child:0:7:255", "root:0:7:200", "sibling:0:7:255",
                                           "sibling:0:7:255"};
    EXPECT_EQ(log, want);
    // The traversal popped every matrix it pushed.
    EXPECT_EQ(renderer::MatrixStack::getInstance()->depth(), 1u);
}

TEST_F(RenderHierarchyTest, SingleNodeModesDrawOnlyTheNodeWithItsBaseAlpha) {
    auto root = std::make_shared<Node>("root", log);
    root->child = std::make_shared<Node>("child", log);
    root->baseAlpha = 128;
    root->flags = SceneObject::Transparent;
    // Mode 1 draws at once even though the node is flagged transparent, and does not reach the
    // child.
    root->renderHierarchy({nullptr, 0.0f, 1});
    EXPECT_EQ(log, std::vector<std::string>{"root:1:0:128"});
    // The material alpha is global state, so the 128 is undone for whatever draws next.
    renderer::Renderer::getInstance()->setMaterialAlpha(255);
}

TEST_F(RenderHierarchyTest, TransparentNodesAreQueuedBySquaredDistance) {
    renderer::Renderer& r = *renderer::Renderer::getInstance();
    auto camera = std::make_shared<Camera>(math::Vector3(0, 0, 0), math::Vector3(0, 0, -1), 10.0f,
                                           10.0f, 1.0f, 100.0f);
    camera->update(nullptr);
    r.beginFrame();
    r.setCamera(camera, false, 0);
    auto root = std::make_shared<Node>("glass", log);
    root->flags = SceneObject::Transparent;
    root->worldMatrix = math::Matrix44::getTranslation(0, 3, 0);
    root->child = std::make_shared<Node>("inside", log);
    renderer::MatrixStack::getInstance()->load(math::Matrix44::getTranslation(0, 0, -4));
    root->renderHierarchy({nullptr, 0.0f, 0});
    EXPECT_EQ(log, std::vector<std::string>{"inside:0:0:255"});  // the child is still visited
    ASSERT_EQ(r.getTransparentCount(), 1u);
    r.flushTransparent();  // drawn twice, single-node mode
    // One entry from the traversal plus two from the flush.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "glass:1:0:255");
    r.endFrame();
    // load replaced the top of the shared stack without a push, so there is nothing to pop and
    // identity is put back by hand.
    renderer::MatrixStack::getInstance()->loadIdentity();
}

}  // namespace
}  // namespace kx::engine::scene
