// Keys of the localised text tables: text ids hashed, language codes packed.
#pragma once

#include <string>

#include "core/code/types.h"

namespace kx::loc {

// The RS string hash of a text id, top bit cleared; the table writer stores the same keys.
u32 hashKey(const std::string& id);

// A two-letter code as stored in a table: second character x 256 + first character.
s32 makeLanguageCode(const std::string& code);

}  // namespace kx::loc
