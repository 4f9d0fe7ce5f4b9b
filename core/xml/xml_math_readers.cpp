/*
 * Turns the text of a node's coordinate attributes into small vector and point records. The public
 * readers differ only in attribute names and number parser: one shared template loop fetches and
 * parses, stopping at the first failure, and each reader then writes either the complete record or
 * zero.
 */
#include "core/xml/xml_math_readers.h"

#include <array>

#include "core/code/error_status.h"
#include "core/str/convert.h"

namespace kx::math {

namespace {

// Reads the named attributes in turn with one root status; the errors stay here.
template <typename T, size_t N>
bool readAll(const xml::XmlNode& node, const std::array<const char*, N>& names,
             T (*parse)(const std::string&, code::ErrorStatus*), std::array<T, N>& values) {
    code::ErrorStatus status{std::string()};
    for (size_t i = 0; i < N; ++i) {
        const std::string& text = node.getAttribute(names[i]);
        if (text.empty()) {
            return false;
        }
        values[i] = parse(text, &status);
        if (status.hasError()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool readVector3(const xml::XmlNode& node, Vector3& out) {
    std::array<float, 3> v{};
    const bool ok = readAll<float, 3>(node, {"x", "y", "z"}, &str::parseReal, v);
    // With x="1" and y missing, v holds 1, 0, 0 when the loop stops; choosing by ok keeps that
    // partial result from the caller.
    out = ok ? Vector3(v[0], v[1], v[2]) : Vector3(0, 0, 0);
    return ok;
}

bool readVector2(const xml::XmlNode& node, Vector2& out) {
    std::array<float, 2> v{};
    const bool ok = readAll<float, 2>(node, {"x", "y"}, &str::parseReal, v);
    out = ok ? Vector2(v[0], v[1]) : Vector2(0, 0);
    return ok;
}

bool readPoint2(const xml::XmlNode& node, Point2& out) {
    std::array<s32, 2> v{};
    const bool ok = readAll<s32, 2>(node, {"x", "y"}, &str::parseS32, v);
    out = ok ? Point2(v[0], v[1]) : Point2(0, 0);
    return ok;
}

}  // namespace kx::math
