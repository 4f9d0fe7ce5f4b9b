// The four worlds by id and by the name that save data, menus and levels use.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo {

// "forestfalls" for every id outside 2..4.
std::string getWorldName(s32 world);
// The first of ids 1..4 whose name matches, else 1.
s32 getWorldByName(const std::string& name);

}  // namespace pollimo
