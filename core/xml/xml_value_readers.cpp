/*
 * Reads typed values out of XML nodes: bools, numbers, ranges and strings from one attribute, and
 * colours, vectors, points, quaternions and rectangles from several attributes of one element. The
 * single-value readers hand a text parser to parseRequiredAttribute, directly or through
 * parseOptional. The compound readers call them inside parseCompound, which gives either the whole
 * value or a fixed fallback; parseRect does the same with a status chain of its own. The optional
 * child readers find a child element and pass it to a compound reader. Failures are told through
 * the ErrorStatus, while the flag in an Optional says only that there was something to read.
 */
#include "core/xml/xml_value_readers.h"

#include "core/str/convert.h"

namespace kx::xml {

using code::ErrorStatus;

namespace {

// Has the shape of the str parsers, so that strings take the same route as numbers. It leaves the
// status alone: any error of a string read comes from the attribute lookup around it.
std::string keepText(const std::string& text, ErrorStatus*) {
    return text;
}

// An absent attribute is no error here: a null node, a missing attribute and an empty one all give
// the same empty result and leave the status untouched.
template <typename T>
Optional<T> parseOptional(const XmlNode* node, const std::string& name, ErrorStatus* status,
                          ValueParser<T> parser) {
    // The null test has to come first, since the lookup goes through the node. Missing attributes
    // read as the empty string, which is why one emptiness test covers both cases.
    if (!node || node->getAttribute(name).empty()) {
        return {};
    }
    // The true means the attribute had text, not that the text was good. For a malformed value the
    // flag is still true, and only the status shows the failure.
    return {parseRequiredAttribute(node, name, status, parser), true};
}

// The frame every compound reader shares: a child status with its context text, the
// fallback when that starts in error or there is no node, and all or nothing at the end.
template <typename T, typename Read>
T parseCompound(const XmlNode* node, ErrorStatus* status, const char* context, const T& fallback,
                Read read) {
    // Without a caller's status the failures still have to be seen here, to give the
    // fallback; the local root takes them and drops them.
    ErrorStatus local;
    // Declared after local, so it is destroyed first and the parent it was given outlives it.
    ErrorStatus child(status ? status : &local, context);
    // Tested before the node, so a null node under a status that has already failed adds no second
    // error, and read does not run at all.
    if (child.hasError()) {
        return fallback;
    }
    // A null node is an error here, unlike in the optional readers, which take it as absence.
    if (!node) {
        child.addError();
        return fallback;
    }
    // The fields must report to child and not to the caller's status, or the test below would miss
    // them. With r and b good but an error on g, the half-read colour is dropped and the fallback
    // returned.
    T value = read(&child);
    return child.hasError() ? fallback : value;
}

// Tells three cases apart: no node or no such child gives the fallback with false and no error; a
// good child gives its value with true; a bad child gives the compound reader's own fallback, also
// with true, and an error in the status.
template <typename T, typename Compound>
Optional<T> parseOptionalChild(const XmlNode* node, const std::string& childName,
                               ErrorStatus* status, const T& fallback, Compound compound) {
    const XmlNode* child = node ? node->findChild(childName) : nullptr;
    if (!child) {
        return {fallback, false};
    }
    return {compound(child, status), true};
}

}  // namespace

// This and the plain attribute readers after it differ only in the parser they pass on. None of
// them looks at the status itself.
bool parseBoolAttribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseBool);
}
s32 parseS32Attribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseS32);
}
s16 parseS16Attribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseS16);
}
s8 parseS8Attribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseS8);
}
u32 parseU32Attribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseU32);
}
u16 parseU16Attribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseU16);
}
u8 parseU8Attribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseU8);
}
float parseRealAttribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseReal);
}
math::Range parseRangeAttribute(const XmlNode* node, const std::string& name, ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &str::parseRange);
}
std::string parseStringAttribute(const XmlNode* node, const std::string& name,
                                 ErrorStatus* status) {
    return parseRequiredAttribute(node, name, status, &keepText);
}

// The optional forms add no error for a missing attribute, but text that is present goes through
// the same parser and error reporting as in the plain forms.
Optional<bool> parseOptionalBoolAttribute(const XmlNode* node, const std::string& name,
                                          ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseBool);
}
Optional<s32> parseOptionalS32Attribute(const XmlNode* node, const std::string& name,
                                        ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseS32);
}
Optional<s16> parseOptionalS16Attribute(const XmlNode* node, const std::string& name,
                                        ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseS16);
}
Optional<s8> parseOptionalS8Attribute(const XmlNode* node, const std::string& name,
                                      ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseS8);
}
Optional<u32> parseOptionalU32Attribute(const XmlNode* node, const std::string& name,
                                        ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseU32);
}
Optional<u16> parseOptionalU16Attribute(const XmlNode* node, const std::string& name,
                                        ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseU16);
}
Optional<u8> parseOptionalU8Attribute(const XmlNode* node, const std::string& name,
                                      ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseU8);
}
Optional<float> parseOptionalRealAttribute(const XmlNode* node, const std::string& name,
                                           ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseReal);
}
Optional<math::Range> parseOptionalRangeAttribute(const XmlNode* node, const std::string& name,
                                                  ErrorStatus* status) {
    return parseOptional(node, name, status, &str::parseRange);
}
// An attribute written as an empty string comes back as absent, so a caller cannot tell it from
// one that was left out.
Optional<std::string> parseOptionalStringAttribute(const XmlNode* node, const std::string& name,
                                                   ErrorStatus* status) {
    return parseOptional(node, name, status, &keepText);
}

math::ColorRGB parseColorRGB(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse ColorRGB", math::ColorRGB(255, 255, 255),
                         [&](ErrorStatus* s) {
                             // Each field is read in its own statement because C++ leaves the
                             // order of evaluating call arguments open; this way errors are added
                             // in the order r, g, b.
                             u8 r = parseU8Attribute(node, "r", s);
                             u8 g = parseU8Attribute(node, "g", s);
                             u8 b = parseU8Attribute(node, "b", s);
                             return math::ColorRGB(r, g, b);
                         });
}

// Alpha has no default of its own: an error on it alone turns the whole colour into the opaque
// white fallback.
math::ColorRGBA parseColorRGBA(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse ColorRGBA", math::ColorRGBA(255, 255, 255, 255),
                         [&](ErrorStatus* s) {
                             u8 r = parseU8Attribute(node, "r", s);
                             u8 g = parseU8Attribute(node, "g", s);
                             u8 b = parseU8Attribute(node, "b", s);
                             u8 a = parseU8Attribute(node, "a", s);
                             return math::ColorRGBA(r, g, b, a);
                         });
}

math::Vector2 parseVector2(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse Vector2", math::Vector2(0, 0), [&](ErrorStatus* s) {
        float x = parseRealAttribute(node, "x", s);
        float y = parseRealAttribute(node, "y", s);
        return math::Vector2(x, y);
    });
}

math::Vector3 parseVector3(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse Vector3", math::Vector3(0, 0, 0),
                         [&](ErrorStatus* s) {
                             float x = parseRealAttribute(node, "x", s);
                             float y = parseRealAttribute(node, "y", s);
                             float z = parseRealAttribute(node, "z", s);
                             return math::Vector3(x, y, z);
                         });
}

// The fallback has w at 1, not 0, and parseOptionalVector4Child repeats it.
math::Vector4 parseVector4(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse Vector4", math::Vector4(0, 0, 0, 1),
                         [&](ErrorStatus* s) {
                             float x = parseRealAttribute(node, "x", s);
                             float y = parseRealAttribute(node, "y", s);
                             float z = parseRealAttribute(node, "z", s);
                             float w = parseRealAttribute(node, "w", s);
                             return math::Vector4(x, y, z, w);
                         });
}

// Also reads the position for parseRect, from the same element as the size.
math::Point2 parsePoint2(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse Point2", math::Point2(0, 0), [&](ErrorStatus* s) {
        s32 x = parseS32Attribute(node, "x", s);
        s32 y = parseS32Attribute(node, "y", s);
        return math::Point2(x, y);
    });
}

math::Point3 parsePoint3(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse Point3", math::Point3(0, 0, 0), [&](ErrorStatus* s) {
        s32 x = parseS32Attribute(node, "x", s);
        s32 y = parseS32Attribute(node, "y", s);
        s32 z = parseS32Attribute(node, "z", s);
        return math::Point3(x, y, z);
    });
}

// The fallback is the identity rotation: the constructor takes w first, so the leading 1 is w.
math::Quaternion parseQuaternion(const XmlNode* node, ErrorStatus* status) {
    return parseCompound(node, status, "parse Quaternion", math::Quaternion(1, 0, 0, 0),
                         [&](ErrorStatus* s) {
                             float x = parseRealAttribute(node, "x", s);
                             float y = parseRealAttribute(node, "y", s);
                             float z = parseRealAttribute(node, "z", s);
                             float w = parseRealAttribute(node, "w", s);
                             // The order changes here from the reading order to the constructor's.
                             // Attributes x=0, y=0, z=1, w=0 become Quaternion(0, 0, 0, 1).
                             return math::Quaternion(w, x, y, z);
                         });
}

// Position and size are attributes of one element: x=2, y=3, width=10, height=5 gives a rectangle
// at (2, 3) of 10 by 5. The fallback is 1 by 1 at the origin, not an empty rectangle.
math::Rect<math::Point2> parseRect(const XmlNode* node, ErrorStatus* status) {
    const math::Rect<math::Point2> fallback(math::Point2(0, 0), 1, 1);
    ErrorStatus local;
    code::ErrorStatusChain<math::Rect<math::Point2>> chain(status ? status : &local, fallback);
    if (chain.hasError()) {
        return fallback;
    }
    // A bad x makes this (0, 0), but the error also reaches the chain, so the result is the full
    // fallback and not a rectangle of the given size moved to the origin.
    math::Point2 position = parsePoint2(node, &chain);
    s32 width = parseS32Attribute(node, "width", &chain);
    s32 height = parseS32Attribute(node, "height", &chain);
    return chain.hasError() ? fallback : math::Rect<math::Point2>(position, width, height);
}

Optional<math::ColorRGBA> parseOptionalColorRGBAChild(const XmlNode* node,
                                                      const std::string& childName,
                                                      ErrorStatus* status) {
    // The fallback is written out again for the absent child. It has to stay equal to the one in
    // parseColorRGBA, or an absent child and a bad one would give different colours; the same
    // holds for the other child readers below.
    return parseOptionalChild(node, childName, status, math::ColorRGBA(255, 255, 255, 255),
                              &parseColorRGBA);
}
Optional<math::Vector2> parseOptionalVector2Child(const XmlNode* node, const std::string& childName,
                                                  ErrorStatus* status) {
    return parseOptionalChild(node, childName, status, math::Vector2(0, 0), &parseVector2);
}
Optional<math::Vector3> parseOptionalVector3Child(const XmlNode* node, const std::string& childName,
                                                  ErrorStatus* status) {
    return parseOptionalChild(node, childName, status, math::Vector3(0, 0, 0), &parseVector3);
}
Optional<math::Vector4> parseOptionalVector4Child(const XmlNode* node, const std::string& childName,
                                                  ErrorStatus* status) {
    return parseOptionalChild(node, childName, status, math::Vector4(0, 0, 0, 1), &parseVector4);
}
Optional<math::Point2> parseOptionalPoint2Child(const XmlNode* node, const std::string& childName,
                                                ErrorStatus* status) {
    return parseOptionalChild(node, childName, status, math::Point2(0, 0), &parsePoint2);
}
Optional<math::Point3> parseOptionalPoint3Child(const XmlNode* node, const std::string& childName,
                                                ErrorStatus* status) {
    return parseOptionalChild(node, childName, status, math::Point3(0, 0, 0), &parsePoint3);
}
Optional<math::Quaternion> parseOptionalQuaternionChild(const XmlNode* node,
                                                        const std::string& childName,
                                                        ErrorStatus* status) {
    // Identity again, w first, as in parseQuaternion.
    return parseOptionalChild(node, childName, status, math::Quaternion(1, 0, 0, 0),
                              &parseQuaternion);
}

}  // namespace kx::xml
