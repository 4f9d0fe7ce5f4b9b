// Writes the localised text table files (".bin"): every text of every language in one file.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools {

struct LocTableEntry {
    std::string id;                   // text id, such as MENU_YES
    std::vector<std::wstring> texts;  // UTF-16 code units, one text per language
};

struct LocTable {
    std::vector<std::string> languages;  // two-letter codes, in file order
    std::vector<LocTableEntry> entries;  // in file order
};

// The file's bytes, little-endian: s16 language count, the s16 codes, u16 entry count, then
// per entry the u32 key and per language a u16 unit count (with the closing zero) and the
// units. False, with the reason, for a table the format cannot hold or the reader would
// misread (duplicate ids or keys, zero units inside a text, counts out of range).
bool writeLocTable(const LocTable& table, std::vector<u8>& out, std::string& error);

// Decodes UTF-8 into UTF-16 code units; false for malformed input.
bool utf8ToUtf16(const std::string& text, std::wstring& out);

}  // namespace kx::tools
