// Models drawn for real: the renderer over Mesa's software GL, the scene read from
// files our writer made, pixels read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "engine/materials/material.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/instance.h"
#include "engine/scene/model.h"
#include "engine/scene/model_material.h"
#include "engine/scene/scene_objects.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"
#include "tests/engine/data_folder.h"
#include "tests/engine/renderer/renderer_fixture.h"
#include "tools/eso/eso_writer.h"
#include "tools/material/material_writer.h"

namespace kx::engine::scene {
namespace {

// Builds the id from the same hashes as the file names, under the namespace that the instances are
// created with.
tools::eso::Id esoId(const std::string& name) {
    const AssetID id(name, "test");
    return {id.nameHash, id.namespaceHash};
}

constexpr u32 kNormals = 0x1, kColours = 0x2;

// Compares red, green and blue one by one and ignores the top byte. With tolerance 3, 0x800000
// accepts red from 7D to 83. The bytes become signed ints first, so that a negative difference
// does not wrap.
void expectNear(u32 got, u32 want, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - b), tolerance) << std::hex << "got " << got << " want " << want;
    }
}

// A square of side 4 in the z = 0 plane facing +z, in both windings, with one
// colour (stored A, B, G, R) and normals.
tools::eso::SubModel square(u32 abgr, u32 format) {
    tools::eso::SubModel p;
    p.format = format;
    p.vertexCount = 4;
    p.positions = {-2, -2, 0, 2, -2, 0, -2, 2, 0, 2, 2, 0};
    p.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    p.colours = {abgr, abgr, abgr, abgr};
    // The last two triangles are the first two with their corners reversed, so the square shows
    // whichever winding is culled.
    p.indices = {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1};
    p.triangleCount = 4;
    return p;
}

class ModelDrawTest : public renderer::test::RendererTest {
protected:
    // The folder comes first so that files can be written and found. The camera comes after the
    // renderer, because the factory takes its size from the screen.
    void SetUp() override {
        ASSERT_TRUE(dir_.enter());
        RendererTest::SetUp();
        // At distance 10 and 60 degrees half the view height is 10 x tan 30 = 5.77. The square's
        // half side of 2 thus covers about 8 of the 24 pixel rows above the centre.
        camera_ = Camera::createPerspective({0, 0, 10}, {0, 0, 0}, 1, 100, 60);
        renderer().setCamera(camera_, true, 0);
        renderer().setClearColor({0, 0, 255});
    }
    void TearDown() override {
        camera_.reset();
        RendererTest::TearDown();
    }

    // Writes the material under its hashed file name and returns the id a part needs to refer to
    // it. Ambient is black, so that the light's share is the whole brightness under lighting.
    tools::eso::Id putMaterial(const std::string& name, tools::material::Rgba diffuse, u32 flags) {
        tools::material::MaterialFile m;
        m.diffuse = diffuse;
        m.ambient = {0, 0, 0, 255};
        m.flags = flags;
        m.textures.resize(1);  // one stage without a texture
        const std::vector<u8> bytes = tools::material::makeMaterialEma(m);
        const AssetID id(name, "test");
        dir_.writeFile(id.getFileName() + ".ema", std::string(bytes.begin(), bytes.end()));
        return {id.nameHash, id.namespaceHash};
    }

    // A surface facing +z gets cos 60 = 0.5 of the light, so a full channel of 255 comes out near
    // 80 in hex. This sets the device's light; the tests must still switch the renderer's lighting
    // on.
    void light60() {
        d3d9::Light light;
        light.type = d3d9::LightType::Directional;
        light.diffuse = {1, 1, 1, 1};
        light.direction = {0, -0.8660254f, -0.5f};  // 60 degrees off the normal
        ASSERT_TRUE(device().setLight(0, light));
        ASSERT_TRUE(device().lightEnable(0, true));
    }

    // The file name is the hashed id, which is how Instance::create finds the model. The box is
    // the square's own and has to fit the parts, since culling depends on the bounds.
    void putModel(const std::string& name, const std::vector<tools::eso::SubModel>& parts,
                  u32 typeCode = 1, u32 flags = 0) {
        tools::eso::Node node;
        node.typeCode = typeCode;
        node.flags = flags;
        tools::eso::Model model;
        model.boxMin = {-2, -2, 0};
        model.boxMax = {2, 2, 0};
        model.subModels = parts;
        tools::eso::appendModel(node.classRecord, model);
        const std::vector<u8> bytes = tools::eso::makeSceneObjectEso(node);
        dir_.writeFile(AssetID(name, "test").getFileName() + ".eso",
                       std::string(bytes.begin(), bytes.end()));
    }

    // One frame in the only viewport; scene draws in it before the transparent
    // queue is flushed.
    void frame(const std::function<void()>& scene) {
        renderer::Renderer& r = renderer();
        r.beginFrame();
        auto& list = renderer::Renderer::viewports();
        r.beginViewport(list[0], true);
        scene();
        r.endViewport(list[0]);
        r.endFrame();
    }

    // The update leaves the instance's transform on the stack; nodes render from
    // their world matrices, over an identity top as a render pass sets it.
    static void updateAndRender(Instance& instance) {
        instance.update();
        renderer::MatrixStack::getInstance()->loadIdentity();
        instance.render(nullptr);
    }

    void show(const std::shared_ptr<Instance>& instance) {
        frame([&] { updateAndRender(*instance); });
    }

    // A running total, so tests take it before a frame and compare afterwards.
    u64 drawCalls() { return device().counters().drawCalls; }

    testing::DataFolder dir_;
    std::shared_ptr<Camera> camera_;
};

TEST_F(ModelDrawTest, UnlitModelShowsItsVertexColours) {
    putModel("red", {square(0xFF0000FF, kColours)});  // red: A, B, G, R = FF, 00, 00, FF
    auto instance = Instance::create("red", "test", 0);
    ASSERT_NE(instance->getSceneObject(), nullptr);
    ASSERT_NE(instance->getSceneObject()->asModel(), nullptr);
    show(instance);
    EXPECT_EQ(rgb(32, 24), 0xFF0000u);
    EXPECT_EQ(rgb(1, 1), 0x0000FFu);  // outside the square

    instance->position = {1.5f, 0, 0};  // world units move it right
    // Writing the position is not enough; this flag makes the next update() rebuild the transform.
    // The move of 1.5 is about 6 pixels, which brings x 44 inside the square.
    instance->flags |= Instance::RebuildTransform;
    show(instance);
    EXPECT_EQ(rgb(20, 24), 0x0000FFu);
    EXPECT_EQ(rgb(44, 24), 0xFF0000u);
}

TEST_F(ModelDrawTest, LitModelIsShadedByTheLight) {
    putModel("lit", {square(0xFF0000FF, kColours | kNormals)});
    auto instance = Instance::create("lit", "test", 0);
    ASSERT_NE(instance->getSceneObject(), nullptr);
    light60();
    renderer().setLightingEnabled(true);
    show(instance);
    expectNear(rgb(32, 24), 0x800000u, 3);
    renderer().setLightingEnabled(false);
}

TEST_F(ModelDrawTest, MaterialsLightTheirPartsUnlessTheOwnerSwitchesLightingOff) {
    ASSERT_TRUE(materials::available());
    // The format leaves the colours out, so what is seen comes from the material and the light.
    tools::eso::SubModel lit = square(0, kNormals);
    lit.material = putMaterial("green", {0, 255, 0, 255}, 0);
    putModel("litMaterial", {lit});
    tools::eso::SubModel unlit = square(0, kNormals);
    unlit.material = putMaterial("white", {255, 255, 255, 255}, 0);
    // The flag 0x4 is set on the node, not in the material, and reaches the part's material as
    // kUnlit on loading.
    putModel("unlitMaterial", {unlit}, 1, 0x4);
    light60();
    renderer().setLightingEnabled(true);

    auto a = Instance::create("litMaterial", "test", 0);
    ASSERT_NE(a->getSceneObject(), nullptr);
    const auto& part = a->getSceneObject()->asModel()->subModels[0];
    ASSERT_NE(part.material, nullptr);
    EXPECT_EQ(part.material->diffuse, math::ColorRGBA(0, 255, 0, 255));
    EXPECT_EQ(materials::getFlags(*part.material) & materials::kUnlit, 0u);
    show(a);
    expectNear(rgb(32, 24), 0x008000u, 3);

    auto b = Instance::create("unlitMaterial", "test", 0);
    ASSERT_NE(b->getSceneObject(), nullptr);
    EXPECT_NE(materials::getFlags(*b->getSceneObject()->asModel()->subModels[0].material) &
                  materials::kUnlit,
              0u);
    show(b);
    EXPECT_EQ(rgb(32, 24), 0xFFFFFFu);  // no light, no vertex colour: plain white
    renderer().setLightingEnabled(false);
}

TEST_F(ModelDrawTest, MaterialsMakeTheirOwnerTransparentOrFallBackToMagenta) {
    tools::eso::SubModel glass = square(0xFF0000FF, kColours);
    glass.material = putMaterial("glass", {255, 255, 255, 255}, 0x2);
    putModel("glass", {glass});
    auto g = Instance::create("glass", "test", 0);
    ASSERT_NE(g->getSceneObject(), nullptr);
    EXPECT_NE(g->getSceneObject()->flags & SceneObject::Transparent, 0u);
    frame([&] {
        // Counted inside the frame, because the queue is emptied when the viewport ends.
        updateAndRender(*g);
        EXPECT_EQ(renderer().getTransparentCount(), 1u);
    });

    tools::eso::SubModel unnamed = square(0xFF0000FF, kColours);
    unnamed.material = esoId("nowhere");
    putModel("unnamed", {unnamed});
    auto u = Instance::create("unnamed", "test", 0);
    ASSERT_NE(u->getSceneObject(), nullptr);
    const auto& material = u->getSceneObject()->asModel()->subModels[0].material;
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->diffuse, math::ColorRGBA(255, 0, 255, 255));
    EXPECT_EQ(material->ambient, math::ColorRGBA(0, 0, 0, 255));
    EXPECT_EQ(material->id, AssetID(0, 0));
}

TEST_F(ModelDrawTest, UnseenShadowAndExternalPartsDrawNothing) {
    putModel("far", {square(0xFF00FF00, kColours)});
    auto far = Instance::create("far", "test", 0);
    // The view reaches only about 7.7 to each side at z = 0, so the model is culled before a draw
    // call is made.
    far->position = {40, 0, 0};
    far->flags |= Instance::RebuildTransform;
    u64 before = drawCalls();
    show(far);
    EXPECT_EQ(drawCalls(), before);
    EXPECT_EQ(rgb(32, 24), 0x0000FFu);

    // Type 9 loads like a model, with the same square in view, yet its render makes no draw call.
    putModel("shadow", {square(0xFF00FF00, kColours)}, 9);
    auto shadow = Instance::create("shadow", "test", 0);
    ASSERT_NE(shadow->getSceneObject(), nullptr);
    EXPECT_EQ(shadow->getSceneObject()->typeCode, 9u);
    before = drawCalls();
    show(shadow);
    EXPECT_EQ(drawCalls(), before);
    EXPECT_EQ(rgb(32, 24), 0x0000FFu);

    // Has counts but no vertex or index data. It must be passed over without stopping the part
    // after it.
    tools::eso::SubModel external;
    external.vertexCount = 4;
    external.triangleCount = 2;
    external.external = 1;
    putModel("external", {external, square(0xFF00FF00, kColours)});
    auto ext = Instance::create("external", "test", 0);
    ASSERT_NE(ext->getSceneObject(), nullptr);
    before = drawCalls();
    show(ext);
    EXPECT_EQ(drawCalls(), before + 1);  // only the part with geometry
    EXPECT_EQ(rgb(32, 24), 0x00FF00u);
}

TEST_F(ModelDrawTest, CullingUsesTheScaledRadius) {
    Model m;
    m.bounds = {{0, 0, 0}, 1.5f};
    math::Matrix44 twice;
    twice.makeScale(2, 2, 2);
    EXPECT_NEAR(m.getDrawnRadius(twice), 3.0f, 1e-4f);
    EXPECT_NEAR(m.getDrawnRadius(math::Matrix44()), 1.5f, 1e-4f);
    // Far enough to the side that only the doubled radius reaches into view.
    putModel("edge", {square(0xFF00FF00, kColours)});
    auto edge = Instance::create("edge", "test", 0);
    // The view ends near x 7.7 and the square's sphere has radius 2.83, so its centre may lie up
    // to about 10.5 and 13 is out. At scale 2 the radius is 5.66, the limit is about 13.4 and 13
    // is in.
    edge->position = {13.0f, 0, 0};
    edge->flags |= Instance::RebuildTransform;
    u64 before = drawCalls();
    show(edge);
    EXPECT_EQ(drawCalls(), before);
    edge->scale = {2, 2, 2};
    edge->flags |= Instance::RebuildTransform;
    before = drawCalls();
    show(edge);
    // The doubled square spans x 11 to 15 and stays off the screen, so the draw call is counted
    // and no pixel is read.
    EXPECT_EQ(drawCalls(), before + 1);
}

TEST_F(ModelDrawTest, PartsRebuildTheirBuffersWhenTheDeviceIsMadeAgain) {
    putModel("again", {square(0xFFFFFF00, kColours)});  // cyan: B and G
    auto instance = Instance::create("again", "test", 0);
    ASSERT_NE(instance->getSceneObject(), nullptr);
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    // SetUp() gave the camera to the renderer before the recreate, so it is set once more for the
    // new device.
    renderer().setCamera(camera_, true, 0);
    show(instance);
    EXPECT_EQ(rgb(32, 24), 0x00FFFFu);
}

// Records the order in which the queue draws its nodes.
class RecordingNode : public BasicSceneObject<4> {
public:
    // Keeps a reference to the log, which must outlive the node; the test declares the log before
    // the instances for that reason.
    RecordingNode(std::vector<int>& log, int tag) : log_(log), tag_(tag) {}
    void draw(const RenderContext& context) override {
        // Calls in other modes are left out, so the log holds one kind of pass.
        if (context.mode == 1) {
            log_.push_back(tag_);
        }
    }

private:
    std::vector<int>& log_;
    int tag_;
};

TEST_F(ModelDrawTest, TransparentNodesAreDrawnFarthestFirst) {
    std::vector<int> log;
    std::vector<std::shared_ptr<Instance>> instances;
    // The distances from the camera are 5, 30 and 15, so the expected order is 1, 2, 0, which
    // differs from the order of adding.
    const float depths[] = {5, -20, -5};  // the camera is at z = 10
    for (int i = 0; i < 3; ++i) {
        auto instance = std::make_shared<Instance>();
        auto node = std::make_shared<RecordingNode>(log, i);
        // An alpha below 1 sends the node to the transparent queue instead of drawing it at once.
        node->alpha = 0.5f;
        instance->sceneObject = node;
        instance->position = {0, 0, depths[i]};
        instance->flags |= Instance::RebuildTransform;
        instances.push_back(instance);
    }
    frame([&] {
        for (auto& i : instances) {
            updateAndRender(*i);
        }
        EXPECT_EQ(renderer().getTransparentCount(), 3u);
        // Rendering has only queued the nodes so far; they are sorted and drawn when the viewport
        // ends.
        EXPECT_TRUE(log.empty());
    });
    EXPECT_EQ(renderer().getTransparentCount(), 0u);
    // Each entry is drawn once per cull mode.
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2, 2, 0, 0}));
}

}  // namespace
}  // namespace kx::engine::scene
