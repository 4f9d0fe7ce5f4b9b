// The game's three localised text tables and the game language they share.
#pragma once

#include <string>

#include "core/loc/loc_str_table.h"
#include "game/common/types.h"

namespace pollimo::loc {

enum TextTable : s32 { Menu = 0, Ingame = 1, Helptext = 2, textTableCount = 3 };

// Loads the table once; it stays null when its file is missing or, once the
// language is decided, lacks that language.
void loadTextTable(s32 index);
kx::loc::LocStrTable* getTextTable(s32 index);
// The table's name ("menu", "ingame", "helptext"; "<unknown>" for others).
std::string getTextTableName(s32 index);
std::string getLanguage();
void destroyTextTables();

// The text of an id in a table; "!" + id + "!" when the table or the text is missing.
std::wstring getText(s32 table, const std::string& id);

}  // namespace pollimo::loc
