// Typed values from the attributes and child elements of XML nodes. Every failure gives the
// documented fallback and one error in the caller's status (none when it is null).
#pragma once

#include <string>

#include "core/code/error_status.h"
#include "core/code/types.h"
#include "core/math/color.h"
#include "core/math/range.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "core/xml/xml_node.h"

namespace kx::xml {

template <typename T>
struct Optional {
    T value{};
    bool present = false;
};

template <typename T>
using ValueParser = T (*)(const std::string& text, code::ErrorStatus* status);

// The attribute's value through parser; an absent or empty attribute is an error. A value the
// parser rejects gives the parser's own error result.
template <typename T>
T parseRequiredAttribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status,
                         ValueParser<T> parser) {
    code::ErrorStatus child(status, std::string());
    if (child.hasError()) {
        return T{};
    }
    if (!node || node->getAttribute(name).empty()) {
        child.addError();
        return T{};
    }
    return parser(node->getAttribute(name), &child);
}

bool parseBoolAttribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
s32 parseS32Attribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
s16 parseS16Attribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
s8 parseS8Attribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
u32 parseU32Attribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
u16 parseU16Attribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
u8 parseU8Attribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
float parseRealAttribute(const XmlNode* node, const std::string& name, code::ErrorStatus* status);
math::Range parseRangeAttribute(const XmlNode* node, const std::string& name,
                                code::ErrorStatus* status);
std::string parseStringAttribute(const XmlNode* node, const std::string& name,
                                 code::ErrorStatus* status);

// Absent or empty: (fallback, false) and no error. Present: (the required reader's result,
// true), with an error when the value does not parse.
Optional<bool> parseOptionalBoolAttribute(const XmlNode* node, const std::string& name,
                                          code::ErrorStatus* status);
Optional<s32> parseOptionalS32Attribute(const XmlNode* node, const std::string& name,
                                        code::ErrorStatus* status);
Optional<s16> parseOptionalS16Attribute(const XmlNode* node, const std::string& name,
                                        code::ErrorStatus* status);
Optional<s8> parseOptionalS8Attribute(const XmlNode* node, const std::string& name,
                                      code::ErrorStatus* status);
Optional<u32> parseOptionalU32Attribute(const XmlNode* node, const std::string& name,
                                        code::ErrorStatus* status);
Optional<u16> parseOptionalU16Attribute(const XmlNode* node, const std::string& name,
                                        code::ErrorStatus* status);
Optional<u8> parseOptionalU8Attribute(const XmlNode* node, const std::string& name,
                                      code::ErrorStatus* status);
Optional<float> parseOptionalRealAttribute(const XmlNode* node, const std::string& name,
                                           code::ErrorStatus* status);
Optional<math::Range> parseOptionalRangeAttribute(const XmlNode* node, const std::string& name,
                                                  code::ErrorStatus* status);
Optional<std::string> parseOptionalStringAttribute(const XmlNode* node, const std::string& name,
                                                   code::ErrorStatus* status);

// Records from the node's own attributes; all or nothing: any failure gives the fallback.
math::ColorRGB parseColorRGB(const XmlNode* node, code::ErrorStatus* status);      // r g b
math::ColorRGBA parseColorRGBA(const XmlNode* node, code::ErrorStatus* status);    // r g b a
math::Vector2 parseVector2(const XmlNode* node, code::ErrorStatus* status);        // x y
math::Vector3 parseVector3(const XmlNode* node, code::ErrorStatus* status);        // x y z
math::Vector4 parseVector4(const XmlNode* node, code::ErrorStatus* status);        // x y z w
math::Point2 parsePoint2(const XmlNode* node, code::ErrorStatus* status);          // x y
math::Point3 parsePoint3(const XmlNode* node, code::ErrorStatus* status);          // x y z
math::Quaternion parseQuaternion(const XmlNode* node, code::ErrorStatus* status);  // x y z w
// x, y, width, height; the fallback is (0, 0) with size 1 by 1.
math::Rect<math::Point2> parseRect(const XmlNode* node, code::ErrorStatus* status);

// The record read from the first child of that name; (fallback, false) without one.
Optional<math::ColorRGBA> parseOptionalColorRGBAChild(const XmlNode* node,
                                                      const std::string& childName,
                                                      code::ErrorStatus* status);
Optional<math::Vector2> parseOptionalVector2Child(const XmlNode* node, const std::string& childName,
                                                  code::ErrorStatus* status);
Optional<math::Vector3> parseOptionalVector3Child(const XmlNode* node, const std::string& childName,
                                                  code::ErrorStatus* status);
Optional<math::Vector4> parseOptionalVector4Child(const XmlNode* node, const std::string& childName,
                                                  code::ErrorStatus* status);
Optional<math::Point2> parseOptionalPoint2Child(const XmlNode* node, const std::string& childName,
                                                code::ErrorStatus* status);
Optional<math::Point3> parseOptionalPoint3Child(const XmlNode* node, const std::string& childName,
                                                code::ErrorStatus* status);
Optional<math::Quaternion> parseOptionalQuaternionChild(const XmlNode* node,
                                                        const std::string& childName,
                                                        code::ErrorStatus* status);

}  // namespace kx::xml
