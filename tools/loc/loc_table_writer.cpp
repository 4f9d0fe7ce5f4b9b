/*
 * Turns a text table into the bytes of its file, and decodes UTF-8 into UTF-16 units. The writer
 * checks and appends in one pass, so after a failure the output still holds what came before the
 * fault and must be discarded. Units sit one to a wchar_t, which is wider than 16 bits on some
 * platforms, hence the range check on each.
 */
#include "tools/loc/loc_table_writer.h"

#include <map>

#include "core/loc/loc_key.h"
#include "tools/common/le_bytes.h"

namespace kx::tools {

bool writeLocTable(const LocTable& table, std::vector<u8>& out, std::string& error) {
    out.clear();
    // The count is stored as a signed 16-bit value, so 32767 is the largest that does not turn
    // negative.
    if (table.languages.size() > 0x7FFF) {
        error = "too many languages";
        return false;
    }
    if (table.entries.size() > 0xFFFF) {
        error = "too many texts";
        return false;
    }
    appendU16(out, static_cast<u32>(table.languages.size()));
    for (const std::string& code : table.languages) {
        if (code.size() != 2) {
            error = "language code '" + code + "' is not two characters";
            return false;
        }
        appendU16(out, static_cast<u32>(loc::makeLanguageCode(code)));
    }
    appendU16(out, static_cast<u32>(table.entries.size()));
    std::map<u32, std::string> keys;
    for (const LocTableEntry& entry : table.entries) {
        const u32 key = loc::hashKey(entry.id);
        // One lookup finds both faults: equal ids give equal keys, and the stored id tells a
        // repeat from two ids that collide.
        auto [it, inserted] = keys.emplace(key, entry.id);
        if (!inserted) {
            error = it->second == entry.id
                        ? "duplicate text id " + entry.id
                        : "text ids " + it->second + " and " + entry.id + " have the same key";
            return false;
        }
        if (entry.texts.size() != table.languages.size()) {
            error = "text " + entry.id + " does not have one text per language";
            return false;
        }
        appendU32(out, key);
        for (const std::wstring& text : entry.texts) {
            // The closing zero counts too, so the longest text has 65534 units.
            if (text.size() + 1 > 0xFFFF) {
                error = "text " + entry.id + " is too long";
                return false;
            }
            appendU16(out, static_cast<u32>(text.size() + 1));
            for (wchar_t unit : text) {
                const u32 value = static_cast<u32>(unit);
                if (value == 0 || value > 0xFFFF) {
                    error = "text " + entry.id + " holds a unit that is not a UTF-16 unit";
                    return false;
                }
                appendU16(out, value);
            }
            appendU16(out, 0);
        }
    }
    return true;
}

bool utf8ToUtf16(const std::string& text, std::wstring& out) {
    out.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const u8 lead = static_cast<u8>(text[i]);
        u32 cp = 0;
        size_t extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            return false;
        }
        if (extra > 0 && i + extra >= n) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const u8 c = static_cast<u8>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr u32 kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // The minimum for each length refuses overlong forms: C0 80 decodes to 0, below 0x80.
        // Surrogate values are not characters by themselves.
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        if (cp >= 0x10000) {
            // A surrogate pair carries 20 bits, ten in each half: 0x1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(cp));
        }
        i += 1 + extra;
    }
    return true;
}

}  // namespace kx::tools
