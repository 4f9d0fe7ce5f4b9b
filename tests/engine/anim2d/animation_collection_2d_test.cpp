/*
 * Checks how collections combine 2D animations and how they are stored. Position collections merge
 * their animations into one matrix, whose effect is read by transforming a point; colour
 * collections add offsets to a base colour. Storage is tested as byte buffers, XML and files, with
 * a hand-built byte sequence as the reference for both the tool's writer and the engine. Whether
 * loaded animations run depends on the route: buffers and XML start them unless the collection is
 * suspended, while binary files are read without starting them.
 */
#include "engine/anim2d/animation_collection_2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "core/xml/xml_document.h"
#include "tests/engine/data_folder.h"
#include "tools/anim2d/anim2d_writer.h"

namespace kx::engine::anim2d {
namespace {

using tools::anim2d::ColorRecord;
using tools::anim2d::PositionKind;
using tools::anim2d::PositionRecord;

// The point is a row vector multiplied from the left, with the translation in row 3 added in full,
// as for a fourth component of 1. In a product A * B, A therefore acts on the point first.
math::Vector3 apply(const math::Matrix44& m, const math::Vector3& p) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// At its end value once it has run.
TranslationAnimation2D* translation(float x) {
    // Begin equals end, so progress does not affect the value. The raw pointer is meant for a
    // collection's add, after which the tests no longer delete it.
    auto* a = new TranslationAnimation2D;
    a->setValues({x, 0, 0}, {x, 0, 0});
    return a;
}

ScaleAnimation2D* scale(float s) {
    auto* a = new ScaleAnimation2D;
    a->setValues(s, s);
    return a;
}

ColorAnimation2D* red(float offset) {
    auto* a = new ColorAnimation2D;
    // The slots are begin r, g, b, a, then end r, g, b, a. Red is held at the offset from begin to
    // end, and the empty ranges are 0, which leaves the base's other components unchanged.
    a->setRanges({offset, offset}, {}, {}, {}, {offset, offset}, {}, {}, {});
    return a;
}

TEST(AnimationCollection2DTest, AutosortAppliesScaleRotationTranslationInThatOrder) {
    for (bool translationFirst : {true, false}) {
        AnimationCollection2D c;
        c.setAutosort(true);
        if (translationFirst) {
            c.add(translation(10));
            c.add(scale(2));
        } else {
            c.add(scale(2));
            c.add(translation(10));
        }
        c.update(2.0f);
        const math::Vector3 p = apply(c.getMatrix(), {1, 0, 0});
        // Scale acts before translation whichever was added first: 1 * 2 + 10 = 12.
        EXPECT_FLOAT_EQ(p.x, 12.0f) << translationFirst;
        // Type 1 is the translation. It sorts to the front although it acts last, because the list
        // is applied to a point from its last entry back to its first.
        EXPECT_EQ(c.getAnimations().front()->getType(), 1);
    }
    AnimationCollection2D unsorted;
    unsorted.add(scale(2));
    unsorted.add(translation(10));
    unsorted.update(2.0f);
    // A newly constructed collection does not sort. The translation, added last, acts first: (1 +
    // 10) * 2 = 22.
    EXPECT_FLOAT_EQ(apply(unsorted.getMatrix(), {1, 0, 0}).x, 22.0f);
    unsorted.setAutosort(true);  // sorts at once
    EXPECT_FLOAT_EQ(apply(unsorted.getMatrix(), {1, 0, 0}).x, 12.0f);
}

TEST(AnimationCollection2DTest, EmptyIsIdentityAndQueriesLookAtEveryAnimation) {
    AnimationCollection2D c;
    EXPECT_EQ(c.getMatrix(), math::Matrix44());
    EXPECT_FALSE(c.changesDepth());
    EXPECT_FALSE(c.hasRotation());
    auto* deep = new TranslationAnimation2D;
    // Only the upper bound of end z differs from 0, and no update has run, so the answer has to
    // come from the ranges and not from the current position.
    deep->setRanges({}, {}, {0, 0}, {}, {}, {0, 0.5f});
    c.add(deep);
    EXPECT_TRUE(c.changesDepth());
    auto* turn = new RotationAnimation2D;
    c.add(turn);
    EXPECT_TRUE(c.hasRotation());
}

TEST(AnimationCollection2DTest, SuspendedCollectionsWaitForStartAll) {
    AnimationCollection2D c;
    c.setSuspended(true);
    // While suspended, add leaves the new animation stopped; startAll is what sets it going.
    c.add(scale(2));
    EXPECT_FALSE(c.getAnimations()[0]->isRunning());
    c.startAll();
    EXPECT_TRUE(c.getAnimations()[0]->isRunning());
    c.pauseAll();
    EXPECT_TRUE(c.getAnimations()[0]->isPaused());
    c.resumeAll();
    c.stopAll();
    EXPECT_FALSE(c.getAnimations()[0]->isRunning());
    c.clear();
    EXPECT_TRUE(c.getAnimations().empty());
}

TEST(ColorAnimationCollection2DTest, OffsetsAreSummedAndClamped) {
    const math::ColorRGBA base(10, 20, 30, 40);
    ColorAnimationCollection2D empty;
    EXPECT_EQ(empty.getColor(base), base);

    ColorAnimationCollection2D up;
    // Neither offset reaches the limit alone: 10 + 0.7 * 255 is 188.5. Together they give 10 + 1.2
    // * 255 = 316, so the clamp to 255 has to come after the sum.
    up.add(red(0.5f));
    up.add(red(0.7f));
    up.update(1.0f);
    EXPECT_EQ(up.getColor(base).r, 255);

    ColorAnimationCollection2D down;
    // 10 - 25.5 is below zero and must stop at 0 instead of wrapping round to a large byte.
    down.add(red(-0.1f));
    down.update(1.0f);
    const math::ColorRGBA c = down.getColor(base);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 20);
    EXPECT_EQ(c.a, 40);  // a constructed colour offset starts at alpha 0 once ranges are set

    ColorAnimationCollection2D some;
    some.add(red(0.1f));  // 10 + 25.5 truncated
    some.update(1.0f);
    EXPECT_EQ(some.getColor(base).r, 35);
}

// One translation by 10 along x, then one rotation, in file order:
//   01 00 00 00 00 02                header: tag, autosort 0, suspended 0, count 2
//   01                               type: translation
//   01 02  3F800000 x 2 ...          (71 bytes)
//   02                               type: rotation
//   01 01  ...                       (39 bytes)
std::vector<u8> handMadeCollection() {
    // The six header bytes, with the count as two big-endian bytes, then the type byte of the
    // first entry and the two-byte tag of its translation part.
    std::vector<u8> bytes = {0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x01, 0x02};
    const u8 ten[] = {0x41, 0x20, 0x00, 0x00};
    const u8 zero[] = {0, 0, 0, 0};
    const u8 one[] = {0x3F, 0x80, 0x00, 0x00};
    // The 21 base bytes that both entries share: tag, duration 1..1, delay 0..0, then zero for
    // timing, direction and looping.
    const u8 baseRecord[] = {0x01, 0x01, 0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0, 0,
                             0,    0,    0,    0,    0, 0, 0,    0,    0, 0};
    // Twelve floats form min/max pairs for begin x, y, z and end x, y, z. Indices 0 and 1 are
    // begin x, 6 and 7 end x, so x stays at 10 and the other axes at 0.
    for (int i = 0; i < 12; ++i) {
        const bool x = i == 0 || i == 1 || i == 6 || i == 7;
        bytes.insert(bytes.end(), x ? ten : zero, (x ? ten : zero) + 4);
    }
    bytes.insert(bytes.end(), baseRecord, baseRecord + 21);
    bytes.push_back(0x02);
    bytes.push_back(0x01);
    bytes.push_back(0x01);
    // Begin 0..0, then end 1..1, in radians.
    for (int i = 0; i < 4; ++i) {
        bytes.insert(bytes.end(), i < 2 ? zero : one, (i < 2 ? zero : one) + 4);
    }
    bytes.insert(bytes.end(), baseRecord, baseRecord + 21);
    return bytes;
}

TEST(AnimationCollection2DBinaryTest, WriterMatchesTheHandMadeFileAndTheEngineAgrees) {
    std::vector<u8> expected = handMadeCollection();
    // Each entry has a type byte before its record: 1 + 71 for the translation and 1 + 39 for the
    // rotation, 118 bytes with the header.
    ASSERT_EQ(expected.size(), 6u + 72 + 40);
    // The empty braces leave the timing at the writer's defaults, which have to match baseRecord:
    // duration 1 and zero for the rest.
    PositionRecord move{PositionKind::Translation, {10, 10, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0}, {}};
    PositionRecord turn{PositionKind::Rotation, {0, 0, 1, 1}, {}};
    EXPECT_EQ(tools::anim2d::writePositionCollection(false, false, {move, turn}), expected);

    AnimationCollection2D c;
    const u8* cursor = expected.data();
    u32 remaining = static_cast<u32>(expected.size());
    ASSERT_TRUE(c.readFromBuffer(cursor, remaining));
    EXPECT_EQ(remaining, 0u);
    ASSERT_EQ(c.getAnimations().size(), 2u);
    EXPECT_TRUE(c.getAnimations()[0]->isRunning());  // the buffer form starts them
    EXPECT_FALSE(c.isAutosort());
    EXPECT_EQ(c.getSerializedSize(), expected.size());
    std::vector<u8> out(expected.size());
    u8* w = out.data();
    u32 room = static_cast<u32>(out.size());
    ASSERT_TRUE(c.writeToBuffer(w, room));
    EXPECT_EQ(out, expected);
    // One byte less than getSerializedSize is refused.
    room = static_cast<u32>(out.size()) - 1;
    w = out.data();
    EXPECT_FALSE(c.writeToBuffer(w, room));
}

TEST(AnimationCollection2DBinaryTest, EmptyCollectionIsSixBytes) {
    AnimationCollection2D c;
    c.setAutosort(true);
    c.setSuspended(true);
    std::vector<u8> out(6);
    u8* w = out.data();
    u32 room = 6;
    ASSERT_TRUE(c.writeToBuffer(w, room));
    // The tag 01 00, then one byte each for autosort and suspended, then a count of zero.
    EXPECT_EQ(out, (std::vector<u8>{1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(tools::anim2d::writePositionCollection(true, true, {}), out);
}

TEST(AnimationCollection2DBinaryTest, HeaderAloneLeavesNothingToUpdate) {
    const std::vector<u8> header = {1, 0, 0, 0, 0, 3};
    AnimationCollection2D c;
    const u8* cursor = header.data();
    u32 remaining = 6;
    ASSERT_TRUE(c.readHeader(cursor, remaining));
    // The announced count is kept apart from the list. readHeader creates no animations, so calls
    // made before the entries are read meet an empty list rather than three empty slots.
    EXPECT_EQ(c.getExpectedCount(), 3);
    EXPECT_TRUE(c.getAnimations().empty());
    c.update(1.0f);  // no null entries to step on
    c.startAll();
    EXPECT_EQ(c.getMatrix(), math::Matrix44());

    // The same six bytes taken as a whole collection: three entries are announced and none follow,
    // so the read fails.
    cursor = header.data();
    remaining = 6;
    EXPECT_FALSE(c.readFromBuffer(cursor, remaining));
    EXPECT_TRUE(c.getAnimations().empty());

    ColorAnimationCollection2D colours;
    // Colour headers carry no autosort byte and are 5 bytes long. Even a count of 0xFFFF, 65535,
    // must not put anything in the list.
    const std::vector<u8> colourHeader = {1, 0, 0, 0xFF, 0xFF};
    cursor = colourHeader.data();
    remaining = 5;
    ASSERT_TRUE(colours.readHeader(cursor, remaining));
    EXPECT_TRUE(colours.getAnimations().empty());
    colours.update(1.0f);
    EXPECT_EQ(colours.getColor({1, 2, 3, 4}), math::ColorRGBA(1, 2, 3, 4));
}

TEST(AnimationCollection2DBinaryTest, EveryDamagedOrShortFileIsRejectedAndLeavesItEmpty) {
    const std::vector<u8> good = handMadeCollection();
    std::vector<std::vector<u8>> bad;
    // Every proper prefix of the good bytes, from 0 to 117.
    for (size_t size = 0; size < good.size(); ++size) {
        bad.emplace_back(good.begin(), good.begin() + size);
    }
    // Offsets 0 and 1 are the header's tag, 6 is the first type byte, which must be 1 to 3, and 7
    // and 8 are the translation's tag. The second entry begins at 6 + 72 = 78 with its type byte,
    // followed by its tag at 79. By then the translation has been read, and it has to be discarded
    // too.
    for (auto [offset, value] : std::vector<std::pair<size_t, u8>>{
             {0, 2}, {1, 1}, {6, 0}, {6, 4}, {7, 9}, {8, 1}, {78, 7}, {79, 2}}) {
        bad.push_back(good);
        bad.back()[offset] = value;
    }
    for (size_t i = 0; i < bad.size(); ++i) {
        AnimationCollection2D c;
        // Present before the read, to show that a failure removes the old content as well as the
        // entries read so far.
        c.add(scale(1));
        const u8* cursor = bad[i].data();
        u32 remaining = static_cast<u32>(bad[i].size());
        EXPECT_FALSE(c.readFromBuffer(cursor, remaining)) << i;
        EXPECT_TRUE(c.getAnimations().empty()) << i;
    }
}

TEST(ColorAnimationCollection2DBinaryTest, WriterMatchesTheEngineAndDamageIsRejected) {
    ColorRecord record;
    // The sixteen values are min/max pairs in the order begin r, g, b, a, end r, g, b, a, so 0 and
    // 1 are begin r, and 14 and 15 are end a.
    record.values[0] = record.values[1] = 0.5f;    // begin r
    record.values[14] = record.values[15] = 1.0f;  // end a
    record.timing.looping = true;
    const std::vector<u8> bytes = tools::anim2d::writeColorCollection(true, {record, record});
    // Colour entries have no type byte, so each takes just its 87-byte record.
    ASSERT_EQ(bytes.size(), 5u + 2 * 87);
    // header 01 00 01 00 02, then a record beginning with its tag 01 00 and 0.5 (3F000000)
    EXPECT_EQ(std::vector<u8>(bytes.begin(), bytes.begin() + 11),
              (std::vector<u8>{1, 0, 1, 0, 2, 1, 0, 0x3F, 0, 0, 0}));

    ColorAnimationCollection2D c;
    const u8* cursor = bytes.data();
    u32 remaining = static_cast<u32>(bytes.size());
    ASSERT_TRUE(c.readFromBuffer(cursor, remaining));
    ASSERT_EQ(c.getAnimations().size(), 2u);
    EXPECT_TRUE(c.isSuspended());
    // The buffer form would start them, but the header's suspended flag holds them back.
    EXPECT_FALSE(c.getAnimations()[0]->isRunning());
    EXPECT_TRUE(c.getAnimations()[0]->isLooping());
    std::vector<u8> out(c.getSerializedSize());
    u8* w = out.data();
    u32 room = static_cast<u32>(out.size());
    ASSERT_TRUE(c.writeToBuffer(w, room));
    EXPECT_EQ(out, bytes);

    for (size_t size = 0; size < bytes.size(); ++size) {
        ColorAnimationCollection2D d;
        cursor = bytes.data();
        remaining = static_cast<u32>(size);
        EXPECT_FALSE(d.readFromBuffer(cursor, remaining)) << size;
        EXPECT_TRUE(d.getAnimations().empty());
    }
}

TEST(AnimationCollection2DXmlTest, AutosortDefaultsOnAndFalseKeepsFileOrder) {
    auto build = [](const char* autosort) {
        xml::XmlNode root("animations");
        // A null pointer leaves the attribute out altogether, which is how the default is reached.
        if (autosort) {
            root.setAttribute("autosort", autosort);
        }
        AnimationCollection2D source;
        source.add(scale(2));
        source.add(translation(10));
        for (const PositionAnimation2D* a : source.getAnimations()) {
            // The loader chooses the kind to create from the element's name, so the child must
            // bear the type name of its animation.
            auto child = std::make_unique<xml::XmlNode>(getAnimation2DTypeName(a));
            EXPECT_TRUE(a->saveXml(child.get()));
            root.addChild(std::move(child));
        }
        auto c = std::make_unique<AnimationCollection2D>();
        EXPECT_TRUE(c->loadXml(&root));
        c->update(2.0f);
        return c;
    };
    auto sorted = build(nullptr);
    EXPECT_TRUE(sorted->isAutosort());
    // 12 means scale first, 22 below means file order. A collection loaded from XML sorts by
    // default, unlike one that is merely constructed.
    EXPECT_FLOAT_EQ(apply(sorted->getMatrix(), {1, 0, 0}).x, 12.0f);
    auto fileOrder = build("false");
    EXPECT_FALSE(fileOrder->isAutosort());
    EXPECT_FLOAT_EQ(apply(fileOrder->getMatrix(), {1, 0, 0}).x, 22.0f);
    auto bad = build("maybe");  // a bad value reads as false
    // A bad looping value on an animation fails its load, but this one does not: build expects
    // loadXml to succeed here as well.
    EXPECT_FALSE(bad->isAutosort());
}

TEST(AnimationCollection2DXmlTest, UnknownNamesStopAndFailedChildrenEmpty) {
    xml::XmlNode root("animations");
    root.setAttribute("suspended", "true");
    auto s = std::make_unique<xml::XmlNode>("scale");
    // No collection takes this scale, so a unique_ptr owns it for the length of the statement.
    ASSERT_TRUE(std::unique_ptr<ScaleAnimation2D>(scale(2))->saveXml(s.get()));
    root.addChild(std::move(s));
    root.addChild(std::make_unique<xml::XmlNode>("wobble"));
    AnimationCollection2D c;
    EXPECT_FALSE(c.loadXml(&root));
    ASSERT_EQ(c.getAnimations().size(), 1u);  // what came before the unknown name stays
    EXPECT_TRUE(c.isSuspended());
    EXPECT_FALSE(c.getAnimations()[0]->isRunning());

    root.getChild()->getSibling()->setName("rotation");  // a rotation without its children
    // The two failures end differently: an unknown name keeps the entries before it, while a known
    // kind that cannot be loaded empties the collection, the valid scale included. A false result
    // therefore does not mean the collection is empty.
    EXPECT_FALSE(c.loadXml(&root));
    EXPECT_TRUE(c.getAnimations().empty());
    EXPECT_FALSE(c.loadXml(nullptr));
}

TEST(ColorAnimationCollection2DXmlTest, SavesColorChildrenAndLoadsAnyName) {
    ColorAnimationCollection2D c;
    c.add(red(0.2f));
    xml::XmlNode root("colors");
    ASSERT_TRUE(c.saveXml(&root));
    ASSERT_NE(root.findChild("color"), nullptr);
    EXPECT_EQ(root.getAttribute("suspended"), "false");
    // Colour collections hold one kind of animation, so on loading the children's names do not
    // matter.
    root.getChild()->setName("tint");
    ColorAnimationCollection2D d;
    ASSERT_TRUE(d.loadXml(&root));
    ASSERT_EQ(d.getAnimations().size(), 1u);
    EXPECT_TRUE(d.getAnimations()[0]->isRunning());
    d.update(1.0f);
    // 0.2 * 255 = 51 on a base of 0.
    EXPECT_EQ(d.getColor({0, 0, 0, 0}).r, 51);
}

// googletest builds a new fixture object for each test, so each has its own DataFolder. A fatal
// failure in SetUp skips the test body, which therefore does not run without the folder.
class AnimationFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.enter()); }

    void write(const std::string& name, const std::vector<u8>& bytes) {
        // The string is built from iterators and keeps zero bytes; taken as a C string, the
        // collection would end after its first byte.
        dir_.writeFile(name, std::string(bytes.begin(), bytes.end()));
    }

    testing::DataFolder dir_;
};

TEST_F(AnimationFileTest, BinaryIsPreferredAndReadWithoutStarting) {
    write("move.2dab", handMadeCollection());
    // An empty collection under the same base name: finding two animations below shows that the
    // binary file was the one read.
    dir_.writeFile("move.2dax", "<animations/>");
    bool loaded = false;
    std::unique_ptr<AnimationCollection2D> c(loadAnimationCollection2D("move", &loaded));
    EXPECT_TRUE(loaded);
    ASSERT_EQ(c->getAnimations().size(), 2u);
    // The header's suspended byte is 0, yet nothing runs. Through readFromBuffer the same bytes
    // give running animations; here starting is left to the caller.
    EXPECT_FALSE(c->getAnimations()[0]->isRunning());
    EXPECT_EQ(c->getAnimations()[1]->getType(), 2);
}

TEST_F(AnimationFileTest, XmlFileIsReadWhenThereIsNoBinary) {
    // The rotation stands first on purpose. Sorting would bring the translation to the front, so
    // type 2 at index 0 shows that autosort was read as false. The end z of 1 is what makes
    // changesDepth true.
    dir_.writeFile("spin.2dax",
                   "<animations autosort=\"false\">"
                   "<rotation duration=\"1\" preset=\"looping\"><begin rotation=\"0\"/>"
                   "<end rotation=\"180\"/></rotation>"
                   "<translation duration=\"r(2)\"><begin x=\"1\" y=\"2\"/><end x=\"3\" "
                   "y=\"4\" z=\"1\"/></translation></animations>");
    bool loaded = false;
    std::unique_ptr<AnimationCollection2D> c(loadAnimationCollection2D("spin", &loaded));
    EXPECT_TRUE(loaded);
    ASSERT_EQ(c->getAnimations().size(), 2u);
    EXPECT_EQ(c->getAnimations()[0]->getType(), 2);
    EXPECT_TRUE(c->getAnimations()[0]->isLooping());
    EXPECT_TRUE(c->changesDepth());
    EXPECT_TRUE(c->getAnimations()[1]->isRunning());
}

TEST_F(AnimationFileTest, MissingOrBrokenFilesGiveEmptyCollections) {
    // Begins as true so that the loader has to write false. Failure is reported through this flag,
    // while the result is still a collection that the caller owns.
    bool loaded = true;
    std::unique_ptr<AnimationCollection2D> none(loadAnimationCollection2D("nothing", &loaded));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(none->getAnimations().empty());

    std::vector<u8> broken = handMadeCollection();
    // Cuts the last byte of the rotation. The translation before it is complete, but it is not
    // kept either.
    broken.resize(broken.size() - 1);
    write("broken.2dab", broken);
    std::unique_ptr<AnimationCollection2D> cut(loadAnimationCollection2D("broken", &loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(cut->getAnimations().empty());

    write("huge.2dab", {1, 0, 0, 0, 0xFF, 0xFF, 3});  // announces 65535, holds none
    std::unique_ptr<AnimationCollection2D> huge(loadAnimationCollection2D("huge", &loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(huge->getAnimations().empty());
}

TEST_F(AnimationFileTest, CollectionsWriteAndReadFiles) {
    AnimationCollection2D c;
    c.add(translation(3));
    c.add(scale(2));
    auto out = fs::open("out.2dab", fs::openmode::write, 0);
    ASSERT_TRUE(c.writeToFile(out));
    // The writing handle is given up before the same file is opened for reading.
    out.reset();
    AnimationCollection2D back;
    ASSERT_TRUE(back.readFromFile(fs::open("out.2dab", fs::openmode::read, 0)));
    EXPECT_EQ(back.getAnimations().size(), 2u);
    EXPECT_FALSE(back.readFromFile(nullptr));

    ColorAnimationCollection2D colours;
    colours.add(red(0.5f));
    out = fs::open("tint.2dab", fs::openmode::write, 0);
    ASSERT_TRUE(colours.writeToFile(out));
    out.reset();
    EXPECT_EQ(dir_.readFile("tint.2dab").size(), 5u + 87);
    ColorAnimationCollection2D colourBack;
    ASSERT_TRUE(colourBack.readFromFile(fs::open("tint.2dab", fs::openmode::read, 0)));
    ASSERT_EQ(colourBack.getAnimations().size(), 1u);
    // As with position collections, reading from a file does not start the animations.
    EXPECT_FALSE(colourBack.getAnimations()[0]->isRunning());

    u8 byte = 0;
    // A null file or a null target gives false; otherwise the first byte comes back, here the 01
    // that opens the header's tag.
    EXPECT_FALSE(readByteFromFile(nullptr, &byte));
    EXPECT_FALSE(readByteFromFile(fs::open("tint.2dab", fs::openmode::read, 0), nullptr));
    EXPECT_TRUE(readByteFromFile(fs::open("tint.2dab", fs::openmode::read, 0), &byte));
    EXPECT_EQ(byte, 1);
}

}  // namespace
}  // namespace kx::engine::anim2d
