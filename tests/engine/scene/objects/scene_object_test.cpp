/*
 * Builds scene nodes, either as files read through the cache or directly in memory, and checks
 * loading, per-frame updates, tree walks, copying and instances. File tests fill a Node, append a
 * class record where the type needs one, write it with put and read it back with
 * SceneObjectCache::get. The in-memory tests need no files, but update works through the
 * MatrixStack singleton, which their fixture creates and destroys around each test. One test
 * compares the writer's output with bytes laid out by hand, because the loading tests would not
 * notice a mistake shared by writer and reader. The last test reads fog sets from byte buffers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/math/math_utils.h"
#include "engine/animation/animation.h"
#include "engine/animation/fog.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/scene/instance.h"
#include "engine/scene/model.h"
#include "engine/scene/scene_object_cache.h"
#include "engine/scene/scene_objects.h"
#include "engine/scene/scene_tree.h"
#include "tests/engine/scene/objects/scene_fixture.h"
#include "tools/animation/animation_writer.h"

namespace kx::engine::scene {
namespace {

using testing::esoId;
using tools::eso::Node;

// Puts the matrix first, so nested calls read like the composition they check: apply(z, apply(y,
// apply(x, p))) applies x first and z last.
math::Vector3 apply(const math::Matrix44& m, const math::Vector3& p) {
    return math::transform(p, m);
}

// Compares each component by absolute difference, so the default tolerance suits the small
// coordinates used here and would be too tight for large float values.
void expectNear(const math::Vector3& a, const math::Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ComposeTransformTest, ScalesThenRotatesXYZThenTranslates) {
    // The quarter turn about z exposes the order: (1, 0, 0) is scaled to (2, 0, 0), turned to (0,
    // 2, 0), then moved to (1, 2, 0). Translating before rotating would end elsewhere.
    const math::Matrix44 m = composeTransform({2, 2, 2}, {0, 0, 1.5707963f}, {1, 0, 0});
    expectNear(apply(m, {1, 0, 0}), {1, 2, 0});
    // Three unequal angles make the rotations non-commuting, so composing them in another order
    // would fail the comparison below.
    const float a = 0.3f, b = -1.1f, c = 2.0f;
    const math::Matrix44 x = composeTransform({1, 1, 1}, {a, 0, 0}, {});
    const math::Matrix44 y = composeTransform({1, 1, 1}, {0, b, 0}, {});
    const math::Matrix44 z = composeTransform({1, 1, 1}, {0, 0, c}, {});
    const math::Matrix44 xyz = composeTransform({1, 1, 1}, {a, b, c}, {});
    const math::Vector3 p(0.5f, -2, 3);
    expectNear(apply(xyz, p), apply(z, apply(y, apply(x, p))));
    // With unequal scales the point (0.5, -2, 3) becomes (0.5, -4, 9) before the rotation, and the
    // translation is added unrotated at the end.
    const math::Matrix44 full = composeTransform({1, 2, 3}, {a, b, c}, {4, 5, 6});
    expectNear(apply(full, p), apply(xyz, {0.5f, -4, 9}) + math::Vector3(4, 5, 6));
}

class SceneObjectLoadTest : public testing::SceneFolderTest {};

// Loads a root with one child and one sibling, then checks the fields, the flags, the sharing of
// nodes and how long the cache keeps them.
TEST_F(SceneObjectLoadTest, TreesLoadChildrenAndSiblingsThroughTheCache) {
    Node leaf;
    leaf.position = {1, 2, 3};
    // The second field selects how a property is stored: type 0 carries the byte block, type 1 the
    // 32-bit value. 0x3F800000 is 1.0f and comes back as the little-endian bytes 0, 0, 0x80, 0x3F.
    // Type 7 loads without error but with an empty value.
    leaf.properties.push_back({"speed", 1, {}, 0x3F800000});
    leaf.properties.push_back({"blob", 0, {1, 2, 3}, 0});
    leaf.properties.push_back({"odd", 7, {}, 0});
    put("leaf", leaf);
    Node next;
    next.typeCode = 7;
    // An all-zero pivot must leave HasPivot clear, whereas the root's (0, 1, 0) sets it.
    next.pivot = {0, 0, 0};
    put("next", next);
    Node root;
    root.typeCode = 3;
    root.flags = 0x40;
    root.child = esoId("leaf");
    root.sibling = esoId("next");
    root.pivot = {0, 1, 0};
    root.rotation = {0, 0, 0.5f};
    root.alpha = 0.75f;
    put("root", root);

    auto node = SceneObjectCache::get("root", "test", false, 0x8);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->typeCode, 3u);
    EXPECT_EQ(node->id, AssetID("root", "test"));
    // The flags join four sources: 0x8 from the caller, 0x40 from the file, Loaded from the
    // loader, and HasPivot derived from the nonzero pivot.
    EXPECT_EQ(node->flags, 0x8u | 0x40 | SceneObject::Loaded | SceneObject::HasPivot);
    EXPECT_FLOAT_EQ(node->alpha, 0.75f);
    EXPECT_EQ(node->storedRotation, math::Vector3(0, 0, 0.5f));
    EXPECT_EQ(node->bindTransform, composeTransform({1, 1, 1}, {0, 0, 0.5f}, {}));
    ASSERT_NE(node->child, nullptr);
    ASSERT_NE(node->sibling, nullptr);
    EXPECT_EQ(node->sibling->typeCode, 7u);
    EXPECT_EQ(node->sibling->flags & SceneObject::HasPivot, 0u);
    // Children get the flags the parent had before its file's were ORed in.
    EXPECT_EQ(node->child->flags, 0x8u | SceneObject::Loaded);
    EXPECT_EQ(node->child->position, math::Vector3(1, 2, 3));
    ASSERT_EQ(node->child->properties.size(), 3u);
    EXPECT_EQ(node->child->properties[0].name, "speed");
    EXPECT_EQ(node->child->properties[0].value, (std::vector<u8>{0, 0, 0x80, 0x3F}));
    EXPECT_EQ(node->child->properties[1].value, (std::vector<u8>{1, 2, 3}));
    EXPECT_TRUE(node->child->properties[2].value.empty());
    // The cache hands out the node that is already alive instead of loading a second one, so
    // pointers can be compared directly.
    EXPECT_EQ(SceneObjectCache::get("leaf", "test", false, 0), node->child);  // shared
    EXPECT_EQ(SceneObjectCache::find(AssetID("next", "test")), node->sibling);
    // The cache does not keep nodes alive. This was the last outside owner of the root, and the
    // root in turn was the last owner of its child, so both lookups come back empty.
    node.reset();
    EXPECT_EQ(SceneObjectCache::find(AssetID("root", "test")), nullptr);
    EXPECT_EQ(SceneObjectCache::find(AssetID("leaf", "test")), nullptr);
}

// An id refers to a file when both its name hash and its namespace hash are nonzero. With either
// half zero the link stays null and no default takes its place.
TEST_F(SceneObjectLoadTest, HalfIdsNameNothingAndMissingChildrenBecomeTheDefault) {
    put("default", Node(), "default");
    Node half;
    half.child = {0, 5};
    half.sibling = {5, 0};
    put("half", half);
    Node missing;
    missing.child = esoId("nowhere");
    put("missing", missing);

    auto a = SceneObjectCache::get("half", "test", false, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->child, nullptr);
    EXPECT_EQ(a->sibling, nullptr);
    // The false passed here governs the requested node alone: its missing child is still replaced
    // by the default object.
    auto b = SceneObjectCache::get("missing", "test", false, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->child, SceneObjectCache::getDefault());
    // The third argument selects the fallback: false gives null for a missing file, true gives the
    // same default object that the missing child received.
    EXPECT_EQ(SceneObjectCache::get("nowhere", "test", false, 0), nullptr);
    EXPECT_EQ(SceneObjectCache::get("nowhere", "test", true, 0), b->child);
}

TEST_F(SceneObjectLoadTest, CyclesAndDeepTreesAreRefused) {
    Node self;
    self.child = esoId("self");
    put("self", self);
    Node a, b, c;
    // This loop runs through both kinds of link, a to b by child, b to c by sibling and c to a by
    // child, so a check that followed child links alone would miss it.
    a.child = esoId("b");
    b.sibling = esoId("c");
    c.child = esoId("a");
    put("a", a);
    put("b", b);
    put("c", c);
    put("default", Node(), "default");  // a refused node never falls back to it
    EXPECT_EQ(SceneObjectCache::get("self", "test", true, 0), nullptr);
    EXPECT_EQ(SceneObjectCache::get("a", "test", true, 0), nullptr);
    // Nodes that were loaded before the cycle was noticed must be gone as well, not merely the one
    // asked for.
    EXPECT_EQ(SceneObjectCache::size(), 0u);

    // A chain as long as the bound allows loads; one more level is refused.
    const u32 limit = SceneObjectCache::kMaxLoadDepth;
    // Writes limit + 1 files, deep0 to deep<limit>, the last without a link. The chain from deep0
    // is therefore one node too long, and the one from deep1 has exactly limit nodes. It also
    // shows that sibling links count towards the depth.
    for (u32 i = 0; i <= limit; ++i) {
        Node n;
        if (i < limit) {
            n.sibling = esoId("deep" + std::to_string(i + 1));
        }
        put("deep" + std::to_string(i), n);
    }
    EXPECT_EQ(SceneObjectCache::get("deep0", "test", false, 0), nullptr);
    EXPECT_EQ(SceneObjectCache::size(), 0u);
    auto shorter = SceneObjectCache::get("deep1", "test", false, 0);
    ASSERT_NE(shorter, nullptr);
    u32 length = 0;
    // Raw pointers suffice for the walk because shorter owns the head and each node owns the next.
    for (SceneObject* n = shorter.get(); n; n = n->sibling.get()) {
        ++length;
    }
    EXPECT_EQ(length, limit);
    // The chain has to be released here, or its entries would still be counted when the cache is
    // expected to be empty below.
    shorter.reset();

    // Few files, but each node names the next as child and as sibling: the walks
    // of twin0 would visit 2^17 - 1 nodes, those of twin1 2^16 - 1.
    for (int i = 0; i <= 16; ++i) {
        Node n;
        if (i < 16) {
            // Visits double at each level because a shared node is counted again on every path
            // that reaches it: twin16 costs 1, twin15 costs 3, twin14 costs 7.
            n.child = n.sibling = esoId("twin" + std::to_string(i + 1));
        }
        put("twin" + std::to_string(i), n);
    }
    // The test depends on this exact bound: 65535 visits from twin1 fit under it and 131071 from
    // twin0 do not. Changing the constant means choosing new chain lengths.
    static_assert(SceneObjectCache::kMaxTreeVisits == 65536);
    EXPECT_EQ(SceneObjectCache::get("twin0", "test", false, 0), nullptr);
    EXPECT_EQ(SceneObjectCache::size(), 0u);
    auto twin = SceneObjectCache::get("twin1", "test", false, 0);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->child, twin->sibling);
}

// Starts from one valid model file and damages it in one way at a time. Each result must be
// refused with null and must leave nothing in the cache.
TEST_F(SceneObjectLoadTest, MalformedFilesFailCleanlyAndLeaveNoEntry) {
    tools::eso::Model model;
    model.boxMin = {-1, -1, -1};
    model.boxMax = {1, 1, 1};
    tools::eso::SubModel part;
    part.vertexCount = 3;
    part.triangleCount = 1;
    part.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    part.indices = {0, 1, 2};
    model.subModels = {part};
    Node good;
    good.typeCode = 1;
    good.properties.push_back({"p", 0, {9, 9}, 0});
    tools::eso::appendModel(good.classRecord, model);
    const std::vector<u8> bytes = tools::eso::makeSceneObjectEso(good);
    putAsset("good", bytes);
    // Proves that the undamaged file loads, so a refusal further down can be put down to the
    // change made there.
    ASSERT_NE(SceneObjectCache::get("good", "test", false, 0), nullptr);

    std::vector<std::pair<std::string, std::vector<u8>>> bad;
    // Takes every proper prefix of the file, from zero bytes to one byte short, so that the data
    // ends inside each field in turn.
    for (size_t size = 0; size < bytes.size(); ++size) {
        bad.emplace_back("cut" + std::to_string(size),
                         std::vector<u8>(bytes.begin(), bytes.begin() + size));
    }
    // The change is applied to copies, and the class record is then rebuilt from the changed
    // model. Without the clear, the new record would follow the valid one already in good, and the
    // loader would meet the valid one first.
    auto variant = [&](const std::string& name, auto change) {
        Node n = good;
        tools::eso::Model m = model;
        change(n, m);
        n.classRecord.clear();
        tools::eso::appendModel(n.classRecord, m);
        bad.emplace_back(name, tools::eso::makeSceneObjectEso(n));
    };
    variant("type 2", [](Node& n, tools::eso::Model&) { n.typeCode = 2; });
    variant("type 0", [](Node& n, tools::eso::Model&) { n.typeCode = 0; });
    variant("type 99", [](Node& n, tools::eso::Model&) { n.typeCode = 99; });
    variant("name length 0",
            [](Node& n, tools::eso::Model&) { n.properties[0].nameLengthOverride = 0; });
    variant("name past the end",
            [](Node& n, tools::eso::Model&) { n.properties[0].nameLengthOverride = 0xFFFF; });
    // A negative size has to be refused before it is used as an unsigned length, where -1 would
    // become a huge number.
    variant("negative block",
            [](Node& n, tools::eso::Model&) { n.properties[0].blockSizeOverride = -1; });
    variant("block past the end",
            [](Node& n, tools::eso::Model&) { n.properties[0].blockSizeOverride = 0x7FFF; });
    // Counts like this must be checked against the bytes that remain before they are used to size
    // a container.
    variant("huge property count",
            [](Node& n, tools::eso::Model&) { n.propertyCountOverride = 0x7FFFFFFF; });
    variant("huge part count",
            [](Node&, tools::eso::Model& m) { m.partCountOverride = 0xFFFFFFFF; });
    // The part has three vertices, so 2 is the last valid index and 3 is the first one outside.
    variant("index past the vertices", [](Node&, tools::eso::Model& m) {
        m.subModels[0].indices = {0, 1, 3};
    });
    // Three indices for each of 0x7FFFFFFF triangles exceed 32 bits, so the size check needs wider
    // arithmetic or a division.
    variant("triangles beyond the file",
            [](Node&, tools::eso::Model& m) { m.subModels[0].triangleCount = 0x7FFFFFFF; });
    variant("vertices beyond the file",
            [](Node&, tools::eso::Model& m) { m.subModels[0].vertexCount = 0x10000000; });
    // Flag 0x1000 announces a marker after the model parts, but a model left at its defaults
    // writes none, so the reader runs out of data.
    variant("missing marker", [](Node& n, tools::eso::Model&) { n.flags = 0x1000; });
    {
        Node n = good;
        n.flags = 0x1000;
        tools::eso::Model m = model;
        m.marker = 1;
        n.classRecord.clear();
        tools::eso::appendModel(n.classRecord, m);
        const std::vector<u8> full = tools::eso::makeSceneObjectEso(n);
        putAsset("controlled", full);
        // Again a check that the whole file loads, this time with the marker and control record in
        // place.
        ASSERT_NE(SceneObjectCache::get("controlled", "test", false, 0), nullptr);
        // Cutting all 16 bytes removes the whole record but leaves the marker, so the last case is
        // a marker with nothing behind it.
        for (size_t cut = 1; cut <= 16; ++cut) {  // the control record is 16 bytes
            bad.emplace_back("control short by " + std::to_string(cut),
                             std::vector<u8>(full.begin(), full.end() - cut));
        }
    }
    // All the cases reuse one asset name and overwrite its file. That works because a refused load
    // leaves no entry that could answer for the next case.
    for (const auto& [name, data] : bad) {
        putAsset("bad", data);
        EXPECT_EQ(SceneObjectCache::get("bad", "test", false, 0), nullptr) << name;
        EXPECT_EQ(SceneObjectCache::find(AssetID("bad", "test")), nullptr) << name;
    }
}

TEST_F(SceneObjectLoadTest, ModelRecordsGiveBoundsPartsAndTheirControl) {
    Node empty;
    empty.typeCode = 1;
    tools::eso::appendModel(empty.classRecord, tools::eso::Model());
    put("empty", empty);
    auto e = SceneObjectCache::get("empty", "test", false, 0);
    ASSERT_NE(e, nullptr);
    Model* em = e->asModel();
    ASSERT_NE(em, nullptr);
    EXPECT_TRUE(em->subModels.empty());
    EXPECT_EQ(em->bounds.centre, math::Vector3());
    // The box is all zeros here, yet the radius comes out as 1 and not 0.
    EXPECT_EQ(em->bounds.radius, 1.0f);

    tools::eso::Model model;
    model.boxMin = {-1, -2, -3};
    model.boxMax = {1, 2, 3};
    tools::eso::SubModel geometry;
    // This format turns on all the optional streams. A vertex then takes 12 bytes of position, 12
    // of normal, 4 of colour and four texture coordinate pairs of 8, which gives the stride of 60
    // and the 7 components expected below.
    geometry.format = 0x3F;
    geometry.vertexCount = 1;
    geometry.positions = {1, 2, 3};
    geometry.normals = {0, 0, 1};
    geometry.colours = {0xFF0000FF};
    for (auto& set : geometry.texCoords) {
        set = {0.5f, 0.5f};
    }
    // An external part states its counts but brings no geometry: after loading it keeps its 2
    // triangles as a number, while its streams hold no vertices.
    tools::eso::SubModel external;
    external.vertexCount = 4;
    external.triangleCount = 2;
    external.external = 1;
    model.subModels = {geometry, external};
    model.marker = 1;
    // The values are start, end, looping and mode in that order, as the checks at the end of the
    // test show.
    model.control = {2, 8, 1, 3};
    Node shadow;
    shadow.typeCode = 9;
    shadow.flags = 0x1000 | 0x4;
    tools::eso::appendModel(shadow.classRecord, model);
    put("shadow", shadow);
    auto s = SceneObjectCache::get("shadow", "test", false, 0);
    ASSERT_NE(s, nullptr);
    Model* m = s->asModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->typeCode, 9u);
    EXPECT_TRUE(m->isShadow);
    EXPECT_EQ(m->baseAlpha, 128);
    EXPECT_EQ(m->bounds.centre, math::Vector3());
    // The radius is half the box diagonal: the half extents 1, 2 and 3 give the square root of 14.
    EXPECT_NEAR(m->bounds.radius, 3.7416575f, 1e-5f);
    ASSERT_EQ(m->subModels.size(), 2u);
    // Each part points back at its model with a plain pointer, which must match the object the
    // cache returned.
    EXPECT_EQ(m->subModels[0].owner, m);
    EXPECT_EQ(m->subModels[0].streams.stride, 60u);
    EXPECT_EQ(m->subModels[0].streams.componentCount, 7u);
    EXPECT_EQ(m->subModels[0].streams.colours[0], 0xFF0000FFu);
    EXPECT_EQ(m->subModels[1].streams.getVertexCount(), 0u);
    EXPECT_EQ(m->subModels[1].triangleCount, 2u);
    EXPECT_FALSE(m->subModels[1].hasBuffers());
    ASSERT_NE(m->animationControl, nullptr);
    EXPECT_EQ(m->animationControl->start, 2.0f);
    EXPECT_EQ(m->animationControl->end, 8.0f);
    EXPECT_TRUE(m->animationControl->looping);
    EXPECT_EQ(m->animationControl->mode, 3);
}

TEST_F(SceneObjectLoadTest, EventObjectsKeepEveryRecordAndTheirMaterialCount) {
    tools::eso::EventObject event;
    for (size_t i = 0; i < event.events.size(); ++i) {
        event.events[i] = {u32(i), u32(i * 10), u32(i * 100)};
    }
    // Both ids have a zero name half and so name no material, but they still take up slots: the
    // count stays 2 and the first entry is null.
    event.materials = {{0, 0}, {0, 7}};
    Node n;
    n.typeCode = 12;
    tools::eso::appendEventObject(n.classRecord, event);
    put("event", n);
    auto node = SceneObjectCache::get("event", "test", false, 0);
    ASSERT_NE(node, nullptr);
    auto* e = dynamic_cast<EventObject*>(node.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->materialCount, 2);
    ASSERT_EQ(e->materials.size(), 2u);
    EXPECT_EQ(e->materials[0], nullptr);
    EXPECT_EQ(e->events[7][2], 700u);
    // The node must be released before the file is rewritten, or the cache would return the live
    // object and the new file would not be read.
    node.reset();

    // At eight bytes an id this count asks for 2^33 bytes, a product that wraps to zero in 32 bits
    // and would then slip past a size check.
    event.materialCountOverride = 0x40000000;  // ids the file does not hold
    n.classRecord.clear();
    tools::eso::appendEventObject(n.classRecord, event);
    put("event", n);
    EXPECT_EQ(SceneObjectCache::get("event", "test", false, 0), nullptr);
}

// Gives every test a new matrix stack, so neither its depth nor its top matrix carries over.
// stack() is valid between SetUp and TearDown.
class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer::MatrixStack::createInstance()); }
    void TearDown() override { renderer::MatrixStack::destroyInstance(); }
    renderer::MatrixStack& stack() { return *renderer::MatrixStack::getInstance(); }
};

TEST_F(HierarchyTest, ChildrenSeeTheNodeFrameSiblingsTheParentFrame) {
    auto root = std::make_shared<Dummy>();
    root->bindTransform = math::Matrix44::getTranslation(10, 0, 0);
    root->pivot = {0, 5, 0};
    root->flags |= SceneObject::HasPivot;
    root->uniformScale = 2.0f;
    auto child = std::make_shared<Dummy>();
    child->bindTransform = math::Matrix44::getTranslation(1, 0, 0);
    auto sibling = std::make_shared<Dummy>();
    sibling->bindTransform = math::Matrix44::getTranslation(0, 0, 3);
    root->child = child;
    root->sibling = sibling;
    // This is the parent frame. The root adds 10 in x for its child, which adds 1 more and lands
    // at (11, 100, 0). The sibling starts again from the parent frame and lands at (0, 100, 3),
    // without the root's 10.
    stack().load(math::Matrix44::getTranslation(0, 100, 0));
    root->update(nullptr);
    math::Vector3 p;
    child->getWorldPosition(p);
    expectNear(p, {11, 100, 0});  // no pivot, no uniform scale
    root->getWorldPosition(p);
    expectNear(p, {10, 105, 0});  // the pivot applies after the subtree
    // The uniform scale acts on the node's own points first.
    expectNear(apply(root->getWorldMatrix(), {1, 0, 0}), {12, 105, 0});
    sibling->getWorldPosition(p);
    expectNear(p, {0, 100, 3});
    // Every push during the update must have been popped again, leaving just the matrix loaded
    // above.
    EXPECT_EQ(stack().depth(), 1u);

    // A uniform scale very close to 1 is ignored. The pairs sit on both sides of the cut-off,
    // which is about 0.0005 away from 1 in either direction.
    for (auto [u, applied] : std::vector<std::pair<float, bool>>{
             {1.0004f, false}, {1.0005f, true}, {0.9996f, false}, {0.9995f, true}}) {
        Dummy n;
        n.uniformScale = u;
        stack().loadIdentity();
        n.update(nullptr);
        EXPECT_EQ(n.worldMatrix.m[0][0] != 1.0f, applied) << u;
    }
}

TEST_F(HierarchyTest, LocalTransformAndAlpha) {
    Dummy n;
    // With both flags set, update builds the transform from position instead of using
    // bindTransform, then clears TransformStale so that the work is not repeated.
    n.flags |= SceneObject::UseLocalTransform | SceneObject::TransformStale;
    n.position = {0, 0, 7};
    n.alpha = 0.5f;
    stack().loadIdentity();
    n.update(nullptr);
    // 0.5 times 255 is 127.5, and the fraction is dropped rather than rounded.
    EXPECT_EQ(n.drawAlpha, 127);
    EXPECT_EQ(n.flags & SceneObject::TransformStale, 0u);
    EXPECT_NE(n.flags & SceneObject::Transparent, 0u);
    n.alpha = 1.0f;
    n.update(nullptr);
    EXPECT_EQ(n.drawAlpha, 255);
    EXPECT_NE(n.flags & SceneObject::Transparent, 0u);  // once transparent, for good
    math::Vector3 p;
    n.getWorldPosition(p);
    expectNear(p, {0, 0, 7});
    Dummy opaque;
    opaque.update(nullptr);
    EXPECT_EQ(opaque.flags & SceneObject::Transparent, 0u);
    // Values above the range wrap instead of clamping: 510 keeps its low byte, 254. NaN and values
    // too large for an integer give 0, since converting them directly would be undefined in C++.
    EXPECT_EQ(computeDrawAlpha(2.0f, 255), u8(510 & 0xFF));
    EXPECT_EQ(computeDrawAlpha(std::nanf(""), 255), 0);
    EXPECT_EQ(computeDrawAlpha(1e30f, 255), 0);
}

TEST_F(HierarchyTest, AnimationsReplaceTheBindTransformNodeForNode) {
    auto anim = std::make_shared<animation::Animation>(AssetID(0, 0));
    anim->transform = std::make_shared<animation::TransformController>();
    auto tx = std::make_shared<animation::HermiteFloatController>();
    tx->defaultValue = 4;
    tx->keys.push_back({0, 4, 0});
    anim->transform->curves[0] = tx;
    // Nine curves drive the transform. Those from index 6 on are scales and get 1, while the
    // others get 0, leaving the x translation of 4 as the whole effect.
    for (int i = 1; i < 9; ++i) {
        auto c = std::make_shared<animation::HermiteFloatController>();
        c->keys.push_back({0, i >= 6 ? 1.0f : 0.0f, 0});
        anim->transform->curves[i] = c;
    }
    Dummy n;
    n.bindTransform = math::Matrix44::getTranslation(100, 0, 0);
    stack().loadIdentity();
    n.update(anim);
    math::Vector3 p;
    n.getWorldPosition(p);
    // The result is 4 and not 104, so the animated transform replaces the bind transform and is
    // not combined with it.
    expectNear(p, {4, 0, 0});
}

// The gap is the centre distance minus both radii: 3 - 2 = 1 is separate, 3 - 3 = 0 is not, and 1
// - 1.5 is an overlap.
TEST(BoundingSphereTest, SeparateOnlyWhenTheGapIsPositive) {
    EXPECT_TRUE(isSeparate({{0, 0, 0}, 1}, {{3, 0, 0}, 1}));
    EXPECT_FALSE(isSeparate({{0, 0, 0}, 1}, {{3, 0, 0}, 2}));  // touching
    EXPECT_FALSE(isSeparate({{0, 0, 0}, 1}, {{0, 1, 0}, 0.5f}));
}

TEST_F(HierarchyTest, TreeWalksReachChildrenAndSiblings) {
    auto root = std::make_shared<Dummy>();
    root->child = std::make_shared<Dummy>();
    root->child->sibling = std::make_shared<Dummy>();
    root->sibling = std::make_shared<Dummy>();
    root->child->sibling->renderGroup = 255;
    root->sibling->renderGroup = 4;
    setFlagsInTree(*root, 0x80);
    EXPECT_NE(root->child->sibling->flags & 0x80, 0u);
    EXPECT_NE(root->sibling->flags & 0x80, 0u);
    // Starting from the child, the walk reaches that child's sibling but does not climb, so the
    // root keeps its flag.
    clearFlagsInTree(*root->child, 0x80);
    EXPECT_EQ(root->child->sibling->flags & 0x80, 0u);
    EXPECT_NE(root->flags & 0x80, 0u);
    // The new group replaces 255 on a node below the root, while the root's own sibling keeps its
    // 4.
    propagateRenderGroup(*root, 9);
    EXPECT_EQ(root->child->sibling->renderGroup, 9);
    EXPECT_EQ(root->sibling->renderGroup, 4);
}

TEST_F(HierarchyTest, CopiesNameNoAssetAndCopyModelSubtreesDeeply) {
    auto model = std::make_shared<Model>();
    model->id = AssetID(1, 2);
    model->subModels.resize(1);
    model->subModels[0].owner = model.get();
    model->subModels[0].streams.positions = {{1, 2, 3}};
    auto dummy = std::make_shared<Dummy>();
    Model parent;
    parent.id = AssetID(3, 4);
    parent.child = model;
    parent.sibling = dummy;
    parent.animationControl = std::make_shared<animation::AnimationControl>();
    parent.animationControl->time = 3;
    const std::shared_ptr<Model> copy = copyModel(parent);
    EXPECT_EQ(copy->id, AssetID(0, 0));
    // The sibling is shared with the original, whereas the child model is duplicated together with
    // its parts.
    EXPECT_EQ(copy->sibling, dummy);
    ASSERT_NE(copy->child, nullptr);
    EXPECT_NE(copy->child, model);
    EXPECT_EQ(copy->child->id, AssetID(0, 0));
    Model* childCopy = copy->child->asModel();
    ASSERT_EQ(childCopy->subModels.size(), 1u);
    // The copied part must point at the copied model. Left unchanged, its owner would refer to the
    // original and dangle once that was destroyed.
    EXPECT_EQ(childCopy->subModels[0].owner, childCopy);
    EXPECT_EQ(childCopy->subModels[0].streams.positions[0], math::Vector3(1, 2, 3));
    ASSERT_NE(copy->animationControl, nullptr);
    // A control of its own, starting at the same time, lets the copy play on without moving the
    // original.
    EXPECT_NE(copy->animationControl, parent.animationControl);
    EXPECT_EQ(copy->animationControl->time, 3.0f);
}

TEST_F(HierarchyTest, InstancesPlaceTheirTreeAndDropFinishedAnimations) {
    auto instance = std::make_shared<Instance>();
    instance->sceneObject = std::make_shared<Dummy>();
    instance->position = {0, 2, 0};
    instance->flags |= Instance::RebuildTransform;
    // With a counter of 1, the first update still leaves RebuildTransform set, and the second one
    // clears it together with JustChanged.
    instance->changedFrames = 1;
    instance->update();
    math::Vector3 p = instance->getPosition();
    expectNear(p, {0, 2, 0});
    EXPECT_NE(instance->flags & Instance::RebuildTransform, 0u);
    instance->update();
    EXPECT_EQ(instance->flags & (Instance::RebuildTransform | Instance::JustChanged), 0u);

    auto anim = std::make_shared<animation::Animation>(AssetID(0, 0));
    anim->control.start = 0;
    anim->control.end = 10;
    // Mode 1 plays once. Starting at 15 with the end at 10, the animation is already finished with
    // an overrun of 5, and the next update drops it and raises AnimationFinished.
    EXPECT_TRUE(instance->setAnimation(anim, 1, 15.0f));
    EXPECT_FALSE(instance->control.looping);
    EXPECT_TRUE(instance->isFinished());
    EXPECT_FLOAT_EQ(instance->control.getOverrun(), 5.0f);
    instance->update();
    EXPECT_EQ(instance->animation, nullptr);
    EXPECT_NE(instance->flags & Instance::AnimationFinished, 0u);

    instance->setAnimation(anim, 2, 12.0f);
    EXPECT_TRUE(instance->control.looping);
    EXPECT_EQ(instance->flags & Instance::AnimationFinished, 0u);
    auto next = std::make_shared<animation::Animation>(AssetID(0, 0));
    next->control.end = 50;
    // The old animation was started at 12 with its end at 10. The new one begins at the 2 left
    // over, so the switch keeps the timing.
    instance->changeAnimation(next, 0);
    EXPECT_FLOAT_EQ(instance->control.time, 2.0f);
    // Both are zeroed so that the flag and the count of 4 checked next can come from nowhere but
    // the setAnimation call.
    instance->changedFrames = 0;
    instance->flags = 0;
    instance->setAnimation(nullptr, 0, 0);  // dropping one that did not play mode 1
    EXPECT_NE(instance->flags & Instance::JustChanged, 0u);
    EXPECT_EQ(instance->changedFrames, 4);

    auto model = std::make_shared<Model>();
    instance->sceneObject = model;
    auto clone = instance->clone();
    // Cloning an instance duplicates its model instead of sharing it.
    EXPECT_NE(clone->sceneObject, model);
    EXPECT_NE(clone->sceneObject->asModel(), nullptr);
    EXPECT_EQ(clone->changedFrames, 4);
    // An instance without a scene object must survive update and render, and it reports the origin
    // as its position.
    Instance empty;
    empty.update();
    empty.render(nullptr);
    EXPECT_EQ(empty.getPosition(), math::Vector3());
}

}  // namespace
}  // namespace kx::engine::scene

namespace kx::engine::scene {
namespace {

TEST(EsoWriterTest, MatchesTheHandMadeModelFile) {
    const u8 one[] = {0x00, 0x00, 0x80, 0x3F};
    // The 136 bytes before the node record are expected to be zero for this file. Comparing whole
    // vectors at the end also catches extra or missing bytes.
    std::vector<u8> expected(136, 0);
    auto add = [&](std::initializer_list<u8> bytes) { expected.insert(expected.end(), bytes); };
    auto zeros = [&](size_t n) { expected.insert(expected.end(), n, 0); };
    auto addOne = [&] { expected.insert(expected.end(), one, one + 4); };
    add({1, 0, 0, 0});                      // type code: model
    add({0, 0, 0, 0});                      // flags
    add({1, 0, 0, 0, 2, 0, 0, 0});          // child id
    zeros(8);                               // sibling id
    zeros(12);                              // pivot
    addOne();                               // uniform scale
    zeros(24);                              // position, rotation
    addOne(), addOne(), addOne();           // scale
    addOne();                               // alpha
    add({1, 0, 0, 0});                      // one property
    add({2, 0, 'a', 0, 2, 0, 7, 0, 0, 0});  // name "a" with its zero, type 2, value 7
    add({1, 0, 0, 0});                      // one part
    zeros(24);                              // box
    zeros(8);                               // material id
    add({2, 0, 0, 0, 1, 0, 0, 0});          // format: colour; one vertex
    zeros(8);                               // no triangles, not external
    addOne();                               // position (1, 0, 0)
    zeros(8);
    // The colour 0xFF0000FF is stored low byte first. It follows the position directly because
    // this format has neither normals nor texture coordinates.
    add({0xFF, 0, 0, 0xFF});  // colour

    tools::eso::Node node;
    node.typeCode = 1;
    node.child = {1, 2};
    node.properties.push_back({"a", 2, {}, 7});
    tools::eso::Model model;
    tools::eso::SubModel part;
    part.format = 2;
    part.vertexCount = 1;
    part.positions = {1, 0, 0};
    part.colours = {0xFF0000FF};
    model.subModels = {part};
    tools::eso::appendModel(node.classRecord, model);
    EXPECT_EQ(tools::eso::makeSceneObjectEso(node), expected);
}

}  // namespace
}  // namespace kx::engine::scene

namespace kx::engine::scene {
namespace {

class FogSetTest : public testing::DataFolderTest {};

TEST_F(FogSetTest, LoadsEveryFogAndRefusesCountsBeyondTheFile) {
    std::vector<u8> bytes;
    tools::animation::appendU32(bytes, 2);
    std::array<tools::animation::Curve, 5> curves;
    // Of the five curves just this one has a key, and its value 5 is what getNear must return for
    // the first fog.
    curves[3].keys = {{0, 5, 0}};
    tools::animation::appendFog(bytes, 1, 7, curves);
    tools::animation::appendFog(bytes, 0, 9, curves);
    // create returns a raw pointer that the caller has to own, hence the unique_ptr.
    std::unique_ptr<FogSet> set(FogSet::create(AssetID(1, 1)));
    ASSERT_TRUE(set->loadFogs(*file(bytes)));
    ASSERT_EQ(set->fogs.size(), 2u);
    EXPECT_EQ(set->fogs[0]->fogId, 7);
    EXPECT_EQ(set->fogs[1]->fogId, 9);
    EXPECT_FLOAT_EQ(set->fogs[0]->getNear(), 5.0f);
    EXPECT_EQ(set->reservedA, -1);
    set->apply(9);  // no renderer: nothing to hand it to

    std::vector<u8> huge;
    // The buffer ends right after the count, so loading must fail without first making room for
    // that many entries, and the list must stay empty.
    tools::animation::appendU32(huge, 0x20000000);
    std::unique_ptr<FogSet> other(FogSet::create(AssetID(1, 1)));
    EXPECT_FALSE(other->loadFogs(*file(huge)));
    EXPECT_TRUE(other->fogs.empty());
    std::vector<u8> cut;
    tools::animation::appendU32(cut, 2);
    tools::animation::appendFog(cut, 1, 7, curves);
    tools::animation::appendU32(cut, 0);  // the second fog's kind, without its id
    EXPECT_FALSE(other->loadFogs(*file(cut)));
}

}  // namespace
}  // namespace kx::engine::scene
