// Math records from a node's x, y (and z) attributes, for readers without a status chain.
#pragma once

#include "core/math/vector.h"
#include "core/xml/xml_node.h"

namespace kx::math {

// False, with the record set to zero, when an attribute is missing, empty or not a number.
bool readVector3(const xml::XmlNode& node, Vector3& out);
bool readVector2(const xml::XmlNode& node, Vector2& out);
bool readPoint2(const xml::XmlNode& node, Point2& out);

}  // namespace kx::math
