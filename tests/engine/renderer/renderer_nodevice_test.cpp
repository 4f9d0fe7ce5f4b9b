// The renderer's logic without a device: the clock, the queue, the registry and
// the setters that must stay harmless before the device exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset_locator.h"
#include "engine/renderer/d3d_resource.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"

namespace kx::engine::renderer {
namespace {

class NoDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Renderer::createInstance(false)); }
    void TearDown() override { Renderer::destroyInstance(); }
    Renderer& renderer() { return *Renderer::getInstance(); }
};

TEST_F(NoDeviceTest, OwnsTheMatrixStackAndLocatorSingletons) {
    EXPECT_NE(MatrixStack::getInstance(), nullptr);
    EXPECT_NE(AssetLocator::getInstance(), nullptr);
    Renderer* first = Renderer::getInstance();
    // A second create succeeds but keeps the first object, and its argument is ignored: isDs stays
    // false.
    EXPECT_TRUE(Renderer::createInstance(true));
    EXPECT_EQ(Renderer::getInstance(), first);
    EXPECT_FALSE(renderer().isDs());
    Renderer::destroyInstance();
    EXPECT_EQ(MatrixStack::getInstance(), nullptr);
    EXPECT_EQ(AssetLocator::getInstance(), nullptr);
    EXPECT_EQ(Renderer::device(), nullptr);
    // The test destroyed the instance itself; a new one gives TearDown something to destroy.
    ASSERT_TRUE(Renderer::createInstance(false));
}

TEST_F(NoDeviceTest, StartsWithTheDocumentedDefaults) {
    Renderer& r = renderer();
    EXPECT_TRUE(r.getCulling());
    EXPECT_TRUE(r.getZEnable());
    EXPECT_EQ(r.getBlendMode(), 0);
    EXPECT_EQ(r.getClearColor(), math::ColorRGB(255, 255, 255));
    EXPECT_EQ(r.getScreenWidth(), 0);
    EXPECT_FALSE(r.halfRate);
    EXPECT_EQ(r.getCurrentCamera(), nullptr);
    EXPECT_EQ(r.getDevice(), nullptr);
    EXPECT_EQ(r.getUpScale().x, 1.0f);
}

TEST_F(NoDeviceTest, StepsAboveHalfASecondCountAsZero) {
    Renderer& r = renderer();
    r.frameMove(0.5f);
    EXPECT_FLOAT_EQ(r.getFrameStep(), 0.5f);
    // The limit is inclusive: 0.5 passes, 0.6 becomes 0. Running time adds up the accepted steps,
    // 0.5 + 0 + 0.25 = 0.75.
    r.frameMove(0.6f);
    EXPECT_FLOAT_EQ(r.getFrameStep(), 0.0f);
    r.frameMove(0.25f);
    EXPECT_FLOAT_EQ(r.getRunningTime(), 0.75f);
}

TEST_F(NoDeviceTest, SettersBeforeTheDeviceDoNothingHarmful) {
    Renderer& r = renderer();
    // The renderer keeps these values even when there is no device to send them to, which the
    // getters confirm here and after the empty frame.
    r.setBlendMode(2);
    EXPECT_EQ(r.getBlendMode(), 2);
    r.setCulling(false);
    r.setZEnable(false);
    r.setLightingEnabled(false);
    r.setLightingState(true, true);
    r.setVertexFormat(0x3F);
    r.setTexture(nullptr);
    r.setFog(nullptr);
    r.setScissor(0, 0, 4, 4);
    r.disableScissor();
    r.resetStates();
    r.beginFrame();
    r.beginHud();
    r.endHud();
    r.endFrame();
    EXPECT_FALSE(r.getCulling());
    EXPECT_FALSE(r.getZEnable());
    // No viewports exist yet: the camera becomes current, no viewport is written.
    auto camera = std::make_shared<scene::Camera>(math::Vector3(0, 0, 1), math::Vector3(), 10.0f,
                                                  10.0f, 1.0f, 10.0f);
    // setCamera returns the camera that was current before: none on the first call, then the one
    // just set. Index 99 has no viewport, but the call still succeeds.
    EXPECT_EQ(r.setCamera(camera, true, 0), nullptr);
    EXPECT_EQ(r.setCamera(camera, false, 99), camera);
    EXPECT_EQ(r.getCurrentCamera(), camera);
    EXPECT_EQ(r.getViewportCamera(0), nullptr);
    EXPECT_EQ(r.setTopCamera(camera, false), nullptr);
}

// Records the order it is drawn in.
class Recorder : public scene::SceneObject {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void draw(const scene::RenderContext& context) override {
        // A context mode other than 1 adds a question mark, so the comparison of names also checks
        // the mode.
        log_.push_back(name_ + (context.mode == 1 ? "" : "?"));
    }

private:
    std::string name_;
    // Held by reference: the log must outlive the recorder.
    std::vector<std::string>& log_;
};

TEST_F(NoDeviceTest, TransparentQueueDrawsFarthestFirstEachTwice) {
    Renderer& r = renderer();
    std::vector<std::string> log;
    Recorder near("near", log), far("far", log), sameA("a", log), sameB("b", log);
    math::Matrix44 m;
    r.queueTransparent(1.0f, &near, m);
    r.queueTransparent(9.0f, &far, m);
    r.queueTransparent(4.0f, &sameA, m);
    r.queueTransparent(4.0f, &sameB, m);
    EXPECT_EQ(r.getTransparentCount(), 4u);
    // Switched on so that the flush can be seen to switch it off.
    r.setMaterialAlpha(100);
    r.flushTransparent();
    // Distances 9, 4, 4 and 1 run from far to near. At equal distance the entry queued later is
    // drawn first, so b comes before a.
    const std::vector<std::string> want = {"far", "far", "b", "b", "a", "a", "near", "near"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(r.getTransparentCount(), 0u);
    EXPECT_FALSE(r.isFlushing());
    EXPECT_FALSE(materialAlpha.on);
    // An empty flush leaves material alpha as it is.
    r.setMaterialAlpha(100);
    r.flushTransparent();
    EXPECT_TRUE(materialAlpha.on);
    // materialAlpha is not a member of the renderer object, so the test turns it off again by
    // hand.
    r.setMaterialAlpha(255);
}

TEST_F(NoDeviceTest, TheFlushLoadsEachEntrysMatrix) {
    Renderer& r = renderer();
    struct Probe : scene::SceneObject {
        std::vector<float> seen;
        void draw(const scene::RenderContext&) override {
            seen.push_back(MatrixStack::getInstance()->getTop().m[3][0]);
        }
    } probe;
    // The probe is drawn twice and sees x = 5 both times, so the second draw starts from the same
    // matrix and does not add to the first. Depth 1 afterwards means the flush leaves no extra
    // matrix behind.
    r.queueTransparent(1.0f, &probe, math::Matrix44::getTranslation(5, 0, 0));
    r.flushTransparent();
    // The object's own world matrix (identity) is multiplied onto the loaded one.
    EXPECT_EQ(probe.seen, (std::vector<float>{5, 5}));
    EXPECT_EQ(MatrixStack::getInstance()->depth(), 1u);
}

// Logs each callback as a letter plus its name. It is registered from construction to destruction,
// so its scope decides which broadcasts reach it.
class Event final : public D3DResource {
public:
    Event(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
        registerResource(this);
    }
    ~Event() { unregisterResource(this); }
    void onDeviceCreated() override { log_.push_back("c" + name_); }
    void onDeviceLost() override { log_.push_back("l" + name_); }
    void onDeviceReset() override { log_.push_back("r" + name_); }
    void onDeviceDestroyed() override { log_.push_back("d" + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(D3DResourceTest, CreateAndResetOldestFirstLossAndDestroyNewestFirst) {
    std::vector<std::string> log;
    Event a("1", log), b("2", log);
    {
        // Registered last and gone at the end of the block, so the final broadcast logs only c1
        // and c2.
        Event c("3", log);
        D3DResource::broadcastCreated();
        D3DResource::broadcastReset();
        D3DResource::broadcastLost();
        D3DResource::broadcastDestroyed();
    }
    D3DResource::broadcastCreated();
    const std::vector<std::string> want = {"c1", "c2", "c3", "r1", "r2", "r3", "l3",
                                           "l2", "l1", "d3", "d2", "d1", "c1", "c2"};
    EXPECT_EQ(log, want);
    D3DResource::unregisterResource(nullptr);  // not registered: nothing happens
}

// Registration order matters: loss runs newest first, so the killer, registered second, deletes
// the victim before its turn. The victim's destructor unregisters it in the middle of the
// broadcast, and the empty log shows that its callback was not called.
TEST(D3DResourceTest, AResourceDestroyedDuringABroadcastIsSkipped) {
    std::vector<std::string> log;
    auto* victim = new Event("v", log);
    struct Killer : D3DResource {
        // Points at the test's own pointer, so the deletion can also null it; a second loss would
        // then delete null, which does nothing.
        Event** target;
        explicit Killer(Event** t) : target(t) { registerResource(this); }
        ~Killer() { unregisterResource(this); }
        void onDeviceLost() override {
            delete *target;
            *target = nullptr;
        }
    } killer(&victim);
    D3DResource::broadcastLost();  // the killer is newer: it runs first
    EXPECT_EQ(victim, nullptr);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace kx::engine::renderer
