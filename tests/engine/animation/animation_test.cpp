/*
 * Checks animation playback from single key curves up to whole trees of assets. Curves are built
 * in memory, or written by the tools' writer into a temporary folder and loaded back, so that byte
 * layout and evaluation are tested together. The file-based tests share a fixture that must be set
 * up before a file is opened or the cache is asked for anything. A file spelled out by hand
 * anchors the writer, whose output then feeds the tree tests. Those show that the cache shares
 * live animations, lets go of unused ones and refuses cycles, overlong chains and trees with too
 * many visits.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/math_utils.h"
#include "engine/animation/fog.h"
#include "engine/animation/tex_matrix_controller.h"
#include "engine/renderer/matrix_stack.h"
#include "tests/engine/cache/asset_fixture.h"
#include "tools/animation/animation_writer.h"

namespace kx::engine::animation {
namespace {

using tools::animation::AnimationNode;
using tools::animation::Curve;
using tools::animation::Key;

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { files_.setUp(); }
    void TearDown() override { files_.tearDown(); }

    // Loads one curve record; returns whether the status took an error.
    bool loadCurve(const Curve& c, HermiteFloatController& out) {
        // The curve makes a round trip: writer to bytes, bytes to a file, file to out. Errors come
        // back through the status, while out keeps what was read before the error, which the
        // record test inspects.
        std::vector<u8> bytes;
        tools::animation::appendCurve(bytes, c);
        auto file = files_.openBytes(bytes);
        code::ErrorStatus status;
        out.load(*file, &status);
        return status.hasError();
    }

    testing::AssetFixture files_;
};

// Each key is {time, value, tangent}, given in time order. defaultValue stays 0, as in a new
// controller.
HermiteFloatController curveOf(std::vector<HermiteKey> keys) {
    HermiteFloatController c;
    c.keys = std::move(keys);
    return c;
}

TEST(HermiteTest, EvaluatesBetweenAndBeyondTheKeys) {
    const HermiteFloatController line = curveOf({{0, 0, 0}, {10, 10, 0}});
    EXPECT_FLOAT_EQ(line.evaluate(5), 5);
    // Outside the keys the nearest end value holds and the curve is not extended: -1 gives the 0
    // of the first key, 12 the 10 of the last.
    EXPECT_FLOAT_EQ(line.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.evaluate(12), 10);
    // Ease in and out with flat tangents: a quarter of the way gives 15.625 %.
    EXPECT_NEAR(line.evaluate(2.5f), 1.5625f, 1e-5f);
    // Tangents in value per time unit: a straight line through slope 1 keys.
    const HermiteFloatController slope = curveOf({{0, 0, 1}, {4, 4, 1}});
    // A quarter of the way the two values contribute 0.625. The tangents, multiplied by the
    // segment length 4, add 0.5625 - 0.1875 = 0.375, which makes 1. Without that factor the result
    // would be 0.71875.
    EXPECT_NEAR(slope.evaluate(1), 1, 1e-5f);

    HermiteFloatController empty;
    empty.defaultValue = 7;
    EXPECT_EQ(empty.evaluate(3), 7);
    // A single key holds everywhere: 95 units after it the value is still 2, and its tangent of 9
    // has no effect.
    EXPECT_EQ(curveOf({{5, 2, 9}}).evaluate(100), 2);
}

TEST(HermiteTest, KeysAreHitExactlyAndStepsTakeTheLaterKey) {
    const HermiteFloatController c =
        curveOf({{0, 0, 0}, {1, 3, 5}, {2, 8, 0}, {2, 20, 0}, {4, 0, 0}});
    // A time 0.0004 away from a key counts as being on it. Interpolation with the tangent of 5
    // would already be off by about 0.002, so the exact comparison needs this snap.
    EXPECT_EQ(c.evaluate(1.0004f), 3);
    EXPECT_EQ(c.evaluate(0.9996f), 3);
    // Two keys at t = 2, neither the first: the later value holds there.
    EXPECT_EQ(c.evaluate(2), 20);
    // The snap also works just before a step. Interpolating towards the first key at t = 2 would
    // give nearly 8, but 1.9998 is close enough to take the 20.
    EXPECT_EQ(c.evaluate(1.9998f), 20);
}

TEST_F(AnimationTest, CurveRecordsAndTheirCounts) {
    struct Case {
        const char* name;
        Curve curve;
        bool error;
        size_t keys;
    };
    // The third member of Curve replaces the key count written in the record; empty braces leave
    // the real number. At twelve bytes a key, 0x15555555 keys would take 4294967292 bytes, more
    // than a signed 32-bit size can hold. A negative count reads as no keys and is not an error.
    const Case cases[] = {
        {"two keys", {1.5f, {{0, 1, 0}, {2, 3, 0}}, {}}, false, 2},
        {"no keys", {4, {}, {}}, false, 0},
        {"negative count", {4, {{0, 1, 0}}, -3}, false, 0},
        {"count too large", {4, {}, 0x15555555}, true, 0},
        // A count beyond the data reserves only what the file holds.
        {"count beyond the file", {4, {{0, 1, 0}, {1, 2, 0}}, 0x1000000}, true, 2},
    };
    for (const Case& c : cases) {
        HermiteFloatController out;
        EXPECT_EQ(loadCurve(c.curve, out), c.error) << c.name;
        EXPECT_EQ(out.keys.size(), c.keys) << c.name;
        // The default value precedes the count in the record, so it arrives even when the count is
        // refused.
        EXPECT_EQ(out.defaultValue, c.curve.defaultValue) << c.name;
        // Memory must follow the data in the file, not the claimed count: 0x1000000 would
        // otherwise reserve over 16 million keys for the two that exist.
        EXPECT_LE(out.keys.capacity(), 8u) << c.name;
    }
    // A parent already in error makes the reader skip its work.
    std::vector<u8> bytes;
    tools::animation::appendCurve(bytes, {2, {{0, 1, 0}}, {}});
    auto file = files_.openBytes(bytes);
    code::ErrorStatus root;
    root.addError();
    HermiteFloatController skipped;
    skipped.load(*file, &root);
    // The record holds a default of 2, so the 0 here is the initial value, and the unmoved
    // position shows that no byte was consumed.
    EXPECT_EQ(skipped.defaultValue, 0);
    EXPECT_EQ(file->getPosition(), 0u);
}

// Time runs 30 units for each 1.0 passed to advance, so 0.5 adds 15. The looping control takes off
// its length of 10 once and lands on 5. The other one keeps 15, past its end, and reports the
// excess of 5 as overrun.
TEST(AnimationControlTest, AdvanceLoopsOncePerCallAndFinishes) {
    AnimationControl loop;
    loop.end = 10;
    loop.advance(0.5f);
    EXPECT_FLOAT_EQ(loop.time, 5);
    EXPECT_FALSE(loop.isFinished());

    AnimationControl once = AnimationControl{};
    once.end = 10;
    once.looping = false;
    once.advance(0.5f);
    EXPECT_FLOAT_EQ(once.time, 15);
    EXPECT_TRUE(once.isFinished());
    EXPECT_FLOAT_EQ(once.getOverrun(), 5);

    AnimationControl paused;
    paused.end = 10;
    paused.paused = true;
    // This step would add 30 units to a running control; a paused one keeps its time.
    paused.advance(1);
    EXPECT_EQ(paused.time, 0);
    EXPECT_EQ(paused.getOverrun(), 0);
}

TEST(TransformControllerTest, ComposesScaleRotationTranslation) {
    TransformController tc;
    math::Matrix44 m;
    // Other curves alone do nothing without translation x.
    tc.curves[TransformController::SX] =
        std::make_shared<HermiteFloatController>(curveOf({{0, 5, 0}}));
    tc.evaluate(0, m);
    EXPECT_EQ(m, math::Matrix44());

    // Every slot needs its own controller because the defaults set below differ. One shared object
    // would give all curves the value written last.
    for (auto& c : tc.curves) {
        c = std::make_shared<HermiteFloatController>();
    }
    tc.curves[TransformController::TX]->defaultValue = 10;
    tc.curves[TransformController::RZ]->defaultValue = float(M_PI / 2);
    // The three scales are adjacent in the enum, so the loop covers them. They must be set: a new
    // controller evaluates to 0, and a zero scale would collapse the point onto the translation.
    for (int i = TransformController::SX; i <= TransformController::SZ; ++i) {
        tc.curves[i]->defaultValue = 2;
    }
    tc.evaluate(0, m);
    // (1, 0, 0): scaled to (2, 0, 0), turned to (0, 2, 0), moved to (10, 2, 0).
    const math::Vector3 p = math::transform(math::Vector3(1, 0, 0), m);
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
}

TEST_F(AnimationTest, TexMatrixControllerReadsFiveCurves) {
    // The curves are stored in the argument order of makeTextureMatrix, here 2, 2, 0, 0.5, 0 at
    // time 1.
    std::array<Curve, 5> curves;
    curves[0] = {2, {}, {}};
    curves[1] = {2, {}, {}};
    curves[2] = {0, {}, {}};
    // The one curve with keys. Time 1 falls on its last key, which gives exactly 0.5 and allows
    // the matrices to be compared without a tolerance.
    curves[3] = {0, {{0, 0, 0}, {1, 0.5f, 0}}, {}};
    curves[4] = {0, {}, {}};
    std::vector<u8> bytes;
    tools::animation::appendTexMatrixController(bytes, curves);
    auto file = files_.openBytes(bytes);
    TexMatrixController tm;
    tm.load(*file, nullptr);
    // Stopping at the last byte shows that all five records were consumed and nothing after them
    // was touched.
    EXPECT_EQ(file->getPosition(), bytes.size());
    math::Matrix44 m, expected = math::makeTextureMatrix(2, 2, 0, 0.5f, 0);
    tm.evaluate(1, m);
    EXPECT_EQ(m, expected);
}

TEST_F(AnimationTest, FogReadsItsIdsAndCurves) {
    std::array<Curve, 5> curves;
    curves[0] = {300, {}, {}};  // 300 keeps its low byte: 44
    curves[1] = {128, {}, {}};
    // The colour is read right after loading and reflects time 0, so the first key's 64 is
    // expected and not the 0 at time 1.
    curves[2] = {0, {{0, 64, 0}, {1, 0, 0}}, {}};
    curves[3] = {10, {}, {}};
    curves[4] = {90, {}, {}};
    std::vector<u8> bytes;
    tools::animation::appendFog(bytes, 3, 17, curves);
    scene::Fog fog;
    ASSERT_TRUE(fog.load(*files_.openBytes(bytes)));
    EXPECT_EQ(fog.kind, 3u);
    EXPECT_EQ(fog.fogId, 17);
    EXPECT_EQ(fog.getColour(), math::ColorRGBA(44, 128, 64, 255));
    EXPECT_EQ(fog.getNear(), 10);
    EXPECT_EQ(fog.getFar(), 90);

    // Truncated curves still give a fog; a missing id does not.
    bytes.resize(8 + 20);
    // The twenty bytes after kind and id hold the first curve, twelve bytes long, and part of the
    // second. A true result therefore does not mean that all curves were complete.
    EXPECT_TRUE(scene::Fog().load(*files_.openBytes(bytes)));
    // Kind and id fill the first eight bytes, so six cut the id in half.
    bytes.resize(6);
    EXPECT_FALSE(scene::Fog().load(*files_.openBytes(bytes)));
}

// A hand-made animation asset: header, control, ids and nine curves.
std::vector<u8> handMadeEan() {
    // Literal bytes keep the expected file independent of the writer it is compared with. Numbers
    // are stored lowest byte first. A curve takes twelve bytes for its three leading fields and
    // twelve more per key, so tx is 36 bytes long and each of the others twelve.
    static const u8 rest[] = {
        0x00,
        0x00,
        0x00,
        0x00,  // start 0.0
        0x00,
        0x00,
        0x20,
        0x41,  // end 10.0
        0x01,
        0x00,
        0x00,
        0x00,  // looping 1
        0x02,
        0x00,
        0x00,
        0x00,  // mode 2
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,  // no child
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,  // no sibling
        // tx: unused, default 0.0, two keys (0, 0, 0) and (10, 20, 0)
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x02,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x20,
        0x41,
        0x00,
        0x00,
        0xA0,
        0x41,
        0x00,
        0x00,
        0x00,
        0x00,
        // ty, tz, rx, ry, rz: default 0.0, no keys
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        // sx, sy, sz: default 1.0, no keys
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x80,
        0x3F,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x80,
        0x3F,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x80,
        0x3F,
        0x00,
        0x00,
        0x00,
        0x00,
    };
    std::vector<u8> b(std::begin(rest), std::end(rest));
    // The zeroed header goes in front, so the control starts at offset 136. The short file in
    // TreesAndTheirFailures is cut by counting from there.
    b.insert(b.begin(), 136, u8(0));
    return b;
}

// Describes the same animation as handMadeEan in the writer's terms, so a change to one needs the
// matching change in the other. The tree tests take it as a base and add links.
AnimationNode simpleNode() {
    AnimationNode n;
    n.control = {0, 10, 1, 2};
    n.curves[0] = {0, {{0, 0, 0}, {10, 20, 0}}, {}};
    // Curves 6 to 8 are the scales, which rest at 1; the remaining defaults stay 0.
    for (int i = 6; i < 9; ++i) {
        n.curves[i].defaultValue = 1;
    }
    return n;
}

TEST_F(AnimationTest, WriterMatchesTheHandMadeFile) {
    EXPECT_EQ(tools::animation::makeAnimationEan(simpleNode()), handMadeEan());
}

TEST_F(AnimationTest, CacheLoadsSharesAndForgets) {
    files_.writeAsset("walk", "anims", AssetType::Animation, handMadeEan());
    const AssetID id("walk", "anims");
    std::shared_ptr<Animation> a = AnimationCache::get("walk", "anims", false, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->control.end, 10);
    EXPECT_TRUE(a->control.looping);
    EXPECT_EQ(a->control.mode, 2);
    EXPECT_EQ(a->transform->duration, 10);
    a->setTime(5);
    // Halfway between the keys (0, 0) and (10, 20) with flat tangents: half of 20.
    EXPECT_NEAR(a->getTranslation().x, 10, 1e-5f);
    ASSERT_TRUE(renderer::MatrixStack::createInstance());
    renderer::MatrixStack& stack = *renderer::MatrixStack::getInstance();
    // apply works on the top of the shared stack. Starting from identity leaves just the
    // animation's own translation to be read from m[3][0].
    stack.loadIdentity();
    a->apply();
    EXPECT_NEAR(stack.getTop().m[3][0], 10, 1e-5f);
    renderer::MatrixStack::destroyInstance();
    // Taken before the next get, so that the comparison sees the opens of that call alone.
    const u32 opens = files_.opens();
    EXPECT_EQ(AnimationCache::get(id, false, 0), a);
    EXPECT_EQ(files_.opens(), opens);
    // This drops the last owner. The cache does not keep an animation alive by itself, so find now
    // returns null and the next get has to read the file again.
    a.reset();
    EXPECT_EQ(AnimationCache::find(id), nullptr);
    EXPECT_NE(AnimationCache::get(id, false, 0), nullptr);
    EXPECT_GT(files_.opens(), opens);
}

TEST_F(AnimationTest, TreesAndTheirFailures) {
    AnimationNode leaf = simpleNode();
    AnimationNode root = simpleNode();
    const AssetID leafId("leaf", "anims"), rootId("root", "anims");
    // Links are stored as pairs of hashes. Child and sibling name the same leaf, which lets the
    // test see below whether both links end at one object.
    root.childName = leafId.nameHash;
    root.childNamespace = leafId.namespaceHash;
    root.siblingName = leafId.nameHash;
    root.siblingNamespace = leafId.namespaceHash;
    files_.writeAsset(rootId, AssetType::Animation, tools::animation::makeAnimationEan(root));
    // The child is missing: the load fails, even with the default present.
    files_.writeAsset("default", "default", AssetType::Animation, handMadeEan());
    EXPECT_EQ(AnimationCache::get(rootId, true, 0), nullptr);

    // Adding the leaf is enough for the same root to load: the earlier failure was not remembered.
    files_.writeAsset(leafId, AssetType::Animation, tools::animation::makeAnimationEan(leaf));
    std::shared_ptr<Animation> tree = AnimationCache::get(rootId, false, 0);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->child, tree->sibling);  // one shared leaf
    tree->setTime(3);
    EXPECT_EQ(tree->child->control.time, 3);
    EXPECT_EQ(tree->getMaxDuration(), 10);

    // A missing file falls back to the default only when asked.
    EXPECT_EQ(AnimationCache::get("none", "anims", false, 0), nullptr);
    EXPECT_NE(AnimationCache::get("none", "anims", true, 0), nullptr);

    // A short id read fails the load.
    std::vector<u8> shortFile = handMadeEan();
    // After 136 bytes of header and 16 of control, 4 bytes remain, half of the child id. The file
    // exists, so the default is not used although the call permits it.
    shortFile.resize(136 + 16 + 4);
    files_.writeAsset("short", "anims", AssetType::Animation, shortFile);
    EXPECT_EQ(AnimationCache::get("short", "anims", true, 0), nullptr);
}

TEST_F(AnimationTest, AnAnimationThatContainsItselfFails) {
    AnimationNode loop = simpleNode();
    const AssetID a("a", "anims"), b("b", "anims");
    loop.childName = b.nameHash;
    loop.childNamespace = b.namespaceHash;
    files_.writeAsset(a, AssetType::Animation, tools::animation::makeAnimationEan(loop));
    // The node is reused for the second file with its child link turned back to a, which closes
    // the circle a, b, a.
    loop.childName = a.nameHash;
    loop.childNamespace = a.namespaceHash;
    files_.writeAsset(b, AssetType::Animation, tools::animation::makeAnimationEan(loop));
    EXPECT_EQ(AnimationCache::get(a, false, 0), nullptr);
    // Neither half-built animation may stay behind, or a later get could hand it out.
    EXPECT_EQ(AnimationCache::find(a), nullptr);
    EXPECT_EQ(AnimationCache::find(b), nullptr);
}

TEST_F(AnimationTest, DeepAndExplodingTreesFail) {
    // A chain of files each naming the next as its sibling, longer than the
    // depth a load may reach.
    auto idOf = [](int i) { return AssetID("n" + std::to_string(i), "anims"); };
    auto writeChain = [&](int length, bool twin) {
        for (int i = 0; i < length; ++i) {
            AnimationNode node = simpleNode();
            // The last file keeps its zero ids, which mean no child and no sibling, and so ends
            // the chain.
            if (i + 1 < length) {
                const AssetID next = idOf(i + 1);
                node.siblingName = next.nameHash;
                node.siblingNamespace = next.namespaceHash;
                if (twin) {
                    node.childName = next.nameHash;
                    node.childNamespace = next.namespaceHash;
                }
            }
            files_.writeAsset(idOf(i), AssetType::Animation,
                              tools::animation::makeAnimationEan(node));
        }
    };
    writeChain(300, false);
    EXPECT_EQ(AnimationCache::get(idOf(0), false, 0), nullptr);
    EXPECT_EQ(AnimationCache::find(idOf(0)), nullptr);
    // A chain within the depth loads.
    EXPECT_NE(AnimationCache::get(idOf(100), false, 0), nullptr);

    // Forty files, each naming the next as child and sibling: 2^40 visits.
    writeChain(40, true);
    // The loaded chain was held by a temporary and is gone; a survivor could be used below in
    // place of its rewritten file. Files n40 to n299 are still on disk, but n39 has no links and
    // does not lead to them.
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(AnimationCache::find(idOf(i)), nullptr) << i;
    }
    // Forty levels are well within the depth of the 200-file chain that loaded from n100, so here
    // the number of visits makes the load fail.
    EXPECT_EQ(AnimationCache::get(idOf(0), false, 0), nullptr);
    // Its last sixteen form a tree of 2^16 - 1 visits, within the bound.
    EXPECT_NE(AnimationCache::get(idOf(24), false, 0), nullptr);
}

}  // namespace
}  // namespace kx::engine::animation
