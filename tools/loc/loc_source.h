// The source form of a text table, as XML in UTF-8:
//   <loctable languages="en,de">
//     <text id="MENU_YES"><en>Yes</en><de>Ja</de></text>
//   </loctable>
// Each text element has one child per language, whose character data is the text.
#pragma once

#include <string>

#include "core/xml/xml_node.h"
#include "tools/loc/loc_table_writer.h"

namespace kx::tools {

bool readLocSource(const xml::XmlNode& root, LocTable& out, std::string& error);

}  // namespace kx::tools
