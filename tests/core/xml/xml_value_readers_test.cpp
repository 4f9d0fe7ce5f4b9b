/*
 * Exercises the functions that turn attributes and child elements into numbers, colours, vectors
 * and rectangles. Each test builds a small tree from text, reads from it, and checks both the
 * value and the ErrorStatus that was passed in. A status is sticky: once it holds an error, later
 * reads through it return their defaults, so tests use a fresh one wherever a new error has to be
 * seen. Required values report absence as an error, while optional ones report it through their
 * present flag.
 */
#include "core/xml/xml_value_readers.h"

#include <gtest/gtest.h>

#include "core/xml/xml_document.h"
#include "core/xml/xml_math_readers.h"
#include "tests/core/xml/memory_xml_reader.h"

namespace kx::xml {
namespace {

using code::ErrorStatus;
using math::ColorRGBA;
using math::Point2;
using math::Quaternion;
using math::Rect;
using math::Vector2;
using math::Vector3;
using math::Vector4;

// Returns the root, which owns the whole tree; callers that use the result inline rely on the
// temporary living until the end of the full expression.
std::unique_ptr<XmlNode> tree(std::string_view document) {
    test::MemoryXmlReader reader(document);
    return buildTree(reader, false);
}

// Reads attribute "v" of <n v="text"/> (or of <n/> when text is null) with a fresh status.
template <typename T>
void expectRequired(T (*read)(const XmlNode*, const std::string&, ErrorStatus*), const char* text,
                    T expected, bool error) {
    // The text is pasted between the quotes as it stands, so it must not hold a double quote. A
    // null text leaves the attribute out, which is a different case from an empty one.
    std::unique_ptr<XmlNode> node =
        tree(text ? std::string("<n v=\"") + text + "\"/>" : std::string("<n/>"));
    ErrorStatus status;
    EXPECT_EQ(read(node.get(), "v", &status), expected) << (text ? text : "(absent)");
    EXPECT_EQ(status.hasError(), error) << (text ? text : "(absent)");
    // A null status reads the same value and reports nothing.
    EXPECT_EQ(read(node.get(), "v", nullptr), expected);
}

TEST(XmlValueReaders, RequiredAttributes) {
    // The type is spelled out because deduction would clash: the function pointer says u8, for
    // example, while the literal 255 says int.
    expectRequired<s32>(&parseS32Attribute, "42", 42, false);
    expectRequired<s32>(&parseS32Attribute, "4x", 0, true);
    expectRequired<s32>(&parseS32Attribute, "", 0, true);
    expectRequired<s32>(&parseS32Attribute, nullptr, 0, true);
    // Out of range means 0 and an error, not a wrapped value, which would be -25536 here. For the
    // u8 case of 256 wrapping would give 0 as well, so there only the error flag tells the two
    // apart.
    expectRequired<s16>(&parseS16Attribute, "40000", 0, true);
    expectRequired<s8>(&parseS8Attribute, "-128", -128, false);
    expectRequired<u32>(&parseU32Attribute, "-1", 0u, true);
    expectRequired<u16>(&parseU16Attribute, "65535", 65535, false);
    expectRequired<u8>(&parseU8Attribute, "255", 255, false);
    expectRequired<u8>(&parseU8Attribute, "256", 0, true);
    expectRequired<bool>(&parseBoolAttribute, "true", true, false);
    expectRequired<bool>(&parseBoolAttribute, "True", false, true);
    expectRequired<float>(&parseRealAttribute, "1.5", 1.5f, false);
    expectRequired<math::Range>(&parseRangeAttribute, "r(3)", math::Range(0, 3), false);
    expectRequired<math::Range>(&parseRangeAttribute, "r(", math::Range(0, 0), true);
    expectRequired<std::string>(&parseStringAttribute, "text", "text", false);
    expectRequired<std::string>(&parseStringAttribute, "", "", true);

    ErrorStatus status;
    EXPECT_EQ(parseS32Attribute(nullptr, "v", &status), 0);
    EXPECT_TRUE(status.hasError()) << "a null node is an error";
}

TEST(XmlValueReaders, StatusInErrorReadsNothing) {
    // The values of v, x and y are all readable, so the defaults for v and the vector below can
    // only come from the status.
    std::unique_ptr<XmlNode> node = tree("<n v=\"7\" x=\"1\" y=\"2\"/>");
    ErrorStatus status;
    parseS32Attribute(node.get(), "missing", &status);
    ASSERT_TRUE(status.hasError());
    // An unchanged number of contexts shows that the later calls added nothing to the first error.
    const size_t contexts = status.getError().contexts.size();
    EXPECT_EQ(parseS32Attribute(node.get(), "v", &status), 0);
    EXPECT_EQ(parseVector2(node.get(), &status), Vector2(0, 0));
    EXPECT_EQ(parseRect(node.get(), &status), Rect<Point2>(Point2(0, 0), 1, 1));
    EXPECT_EQ(status.getError().contexts.size(), contexts) << "the first error stays";
}

// Missing and empty attributes count alike as absent, as does a null node. An attribute that is
// there but malformed is present, has the default value and sets the error, so present alone does
// not prove that the value was read.
TEST(XmlValueReaders, OptionalAttributes) {
    std::unique_ptr<XmlNode> node = tree("<n good=\"5\" empty=\"\" bad=\"12abc\"/>");
    ErrorStatus status;
    Optional<s32> absent = parseOptionalS32Attribute(node.get(), "absent", &status);
    Optional<s32> empty = parseOptionalS32Attribute(node.get(), "empty", &status);
    Optional<std::string> text = parseOptionalStringAttribute(node.get(), "good", &status);
    EXPECT_EQ(absent.value, 0);
    EXPECT_FALSE(absent.present);
    EXPECT_FALSE(empty.present);
    EXPECT_EQ(text.value, "5");
    EXPECT_TRUE(text.present);
    EXPECT_FALSE(parseOptionalS32Attribute(nullptr, "good", &status).present);
    EXPECT_FALSE(status.hasError()) << "absence is no error";

    Optional<s32> bad = parseOptionalS32Attribute(node.get(), "bad", &status);
    EXPECT_EQ(bad.value, 0);
    EXPECT_TRUE(bad.present);
    EXPECT_TRUE(status.hasError());
}

// One bad component discards the others: with a missing, or g at 300 and so beyond 8 bits, the
// result is opaque white and not a mix of read and default parts.
TEST(XmlValueReaders, CompoundsAreAllOrNothing) {
    struct Case {
        const char* document;
        ColorRGBA colour;
        bool error;
    };
    const Case colours[] = {
        {"<c r=\"1\" g=\"2\" b=\"3\" a=\"4\"/>", ColorRGBA(1, 2, 3, 4), false},
        {"<c r=\"1\" g=\"2\" b=\"3\"/>", ColorRGBA(255, 255, 255, 255), true},
        {"<c r=\"1\" g=\"300\" b=\"3\" a=\"4\"/>", ColorRGBA(255, 255, 255, 255), true},
    };
    for (const Case& c : colours) {
        std::unique_ptr<XmlNode> node = tree(c.document);
        ErrorStatus status;
        EXPECT_EQ(parseColorRGBA(node.get(), &status), c.colour) << c.document;
        EXPECT_EQ(status.hasError(), c.error) << c.document;
        // Without a status the default is the only sign of failure, so it has to be the same one.
        EXPECT_EQ(parseColorRGBA(node.get(), nullptr), c.colour) << c.document;
    }

    ErrorStatus status;
    std::unique_ptr<XmlNode> full = tree("<q x=\"1\" y=\"2\" z=\"3\" w=\"4\"/>");
    // The constructor takes w first, so x, y, z, w of 1, 2, 3, 4 become Quaternion(4, 1, 2, 3),
    // while Vector4 keeps the attribute order.
    EXPECT_EQ(parseQuaternion(full.get(), &status), Quaternion(4, 1, 2, 3));
    EXPECT_EQ(parseVector4(full.get(), &status), Vector4(1, 2, 3, 4));
    EXPECT_EQ(parseVector3(full.get(), &status), Vector3(1, 2, 3));
    EXPECT_EQ(parseColorRGB(tree("<c r=\"9\" g=\"8\" b=\"7\"/>").get(), &status),
              math::ColorRGB(9, 8, 7));
    EXPECT_EQ(parsePoint3(tree("<p x=\"1\" y=\"-2\" z=\"3\"/>").get(), &status),
              math::Point3(1, -2, 3));
    EXPECT_FALSE(status.hasError());

    // The w of 0.5 is valid but must not leak into the result, which is the identity, with w 1.
    std::unique_ptr<XmlNode> onlyW = tree("<q w=\"0.5\"/>");
    EXPECT_EQ(parseQuaternion(onlyW.get(), &status), Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(status.hasError());

    // A separate status is needed because the one above is already in error and would hide whether
    // the null node reports its own.
    ErrorStatus nullNode;
    EXPECT_EQ(parseVector4(nullptr, &nullNode), Vector4(0, 0, 0, 1));
    EXPECT_TRUE(nullNode.hasError());
}

TEST(XmlValueReaders, Rect) {
    ErrorStatus status;
    std::unique_ptr<XmlNode> full = tree("<r x=\"1\" y=\"2\" width=\"30\" height=\"40\"/>");
    EXPECT_EQ(parseRect(full.get(), &status), Rect<Point2>(Point2(1, 2), 30, 40));
    EXPECT_FALSE(status.hasError());
    // Without a height the position and width that were read are dropped too, leaving a 1 by 1
    // rectangle at the origin.
    std::unique_ptr<XmlNode> noHeight = tree("<r x=\"1\" y=\"2\" width=\"30\"/>");
    EXPECT_EQ(parseRect(noHeight.get(), &status), Rect<Point2>(Point2(0, 0), 1, 1));
    EXPECT_TRUE(status.hasError());
    EXPECT_EQ(parseRect(noHeight.get(), nullptr), Rect<Point2>(Point2(0, 0), 1, 1));
}

TEST(XmlValueReaders, OptionalChildren) {
    std::unique_ptr<XmlNode> node =
        tree("<n><pos x=\"1\" y=\"2\"/><bad x=\"1\"/><pos x=\"9\" y=\"9\"/></n>");
    ErrorStatus status;
    Optional<Point2> pos = parseOptionalPoint2Child(node.get(), "pos", &status);
    EXPECT_EQ(pos.value, Point2(1, 2)) << "the first child of that name";
    EXPECT_TRUE(pos.present);
    Optional<Vector3> none = parseOptionalVector3Child(node.get(), "none", &status);
    EXPECT_FALSE(none.present);
    // A null parent counts as an absent child, not as an error, and the value is still the default
    // with w 1.
    Optional<Vector4> none4 = parseOptionalVector4Child(nullptr, "pos", &status);
    EXPECT_EQ(none4.value, Vector4(0, 0, 0, 1));
    EXPECT_FALSE(none4.present);
    EXPECT_FALSE(status.hasError());

    // The child exists but has only x, so it is present, falls back to the identity and sets the
    // error.
    Optional<Quaternion> bad = parseOptionalQuaternionChild(node.get(), "bad", &status);
    EXPECT_EQ(bad.value, Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(bad.present);
    EXPECT_TRUE(status.hasError());

    // The child has only x and y, so the colour and the Point3 cannot be complete; present still
    // says that an element of that name was found.
    EXPECT_TRUE(parseOptionalColorRGBAChild(node.get(), "pos", nullptr).present);
    EXPECT_TRUE(parseOptionalVector2Child(node.get(), "pos", nullptr).present);
    EXPECT_TRUE(parseOptionalPoint3Child(node.get(), "pos", nullptr).present);
}

// These functions report through their return value and write zeros on failure, so earlier
// contents are lost either way. The starting fives make that visible, and in the failing case the
// 1 and 2 already in the markup do not survive.
TEST(XmlMathReaders, ReadVectorsAndPoints) {
    Vector3 v3(5, 5, 5);
    EXPECT_TRUE(math::readVector3(*tree("<n x=\"1\" y=\"2.5\" z=\"-3\"/>"), v3));
    EXPECT_EQ(v3, Vector3(1, 2.5f, -3));
    EXPECT_FALSE(math::readVector3(*tree("<n x=\"1\" y=\"2\"/>"), v3));
    EXPECT_EQ(v3, Vector3(0, 0, 0));

    Vector2 v2(5, 5);
    EXPECT_TRUE(math::readVector2(*tree("<n x=\"0.25\" y=\"4\"/>"), v2));
    EXPECT_EQ(v2, Vector2(0.25f, 4));
    EXPECT_FALSE(math::readVector2(*tree("<n x=\"a\" y=\"4\"/>"), v2));
    EXPECT_EQ(v2, Vector2(0, 0));

    Point2 p(5, 5);
    EXPECT_TRUE(math::readPoint2(*tree("<n x=\"-7\" y=\"8\"/>"), p));
    EXPECT_EQ(p, Point2(-7, 8));
    // Point components must be whole numbers, so 1.5 is refused here although the vector readers
    // accept fractions.
    EXPECT_FALSE(math::readPoint2(*tree("<n x=\"1.5\" y=\"8\"/>"), p));
    EXPECT_EQ(p, Point2(0, 0));
}

}  // namespace
}  // namespace kx::xml
