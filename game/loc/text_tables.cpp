/*
 * Keeps the text tables and one language code for them in file-wide state. loadTextTable() fills a
 * slot at most once, and the first table that loads settles the language; later ones must have it
 * or their slot stays null. getText() reads through getTextTable() and turns a missing table or
 * string into a visible marker. destroyTextTables() empties both, so the next load chooses a
 * language afresh.
 */
#include "game/loc/text_tables.h"

#include <array>
#include <memory>

#include "core/str/convert.h"
#include "game/paths/paths.h"
#include "port/steam/steam_api.h"

namespace pollimo::loc {

namespace {

std::array<std::unique_ptr<kx::loc::LocStrTable>, textTableCount> tables;
std::string language;

bool validIndex(s32 index) { return index >= 0 && index < textTableCount; }

// An unlisted name gives an empty code, which makes loadTextTable() keep the table's own language.
std::string storeLanguageCode(const std::string& name) {
    static const struct {
        const char* name;
        const char* code;
    } codes[] = {{"english", "en"}, {"german", "de"}, {"french", "fr"},
                 {"spanish", "es"}, {"italian", "it"}, {"dutch", "nl"}};
    for (const auto& c : codes) {
        if (name == c.name) {
            return c.code;
        }
    }
    return "";
}

}  // namespace

std::string getTextTableName(s32 index) {
    static const char* names[] = {"menu", "ingame", "helptext"};
    return validIndex(index) ? names[index] : "<unknown>";
}

void loadTextTable(s32 index) {
    if (!validIndex(index) || tables[index]) {
        return;
    }
    const std::string path = paths::getBasePath() + "localization/" + getTextTableName(index) + ".bin";
    auto table = std::make_unique<kx::loc::LocStrTable>(path, "en", 16, false);
    // A table without languages counts as a failed load; the slot stays null, so a later call
    // tries again.
    if (table->getLanguageCount() == 0) {
        return;
    }
    if (!language.empty()) {
        if (!table->hasLanguage(language)) {
            return;
        }
        table->setLanguage(language);
        tables[index] = std::move(table);
        return;
    }
    std::string code;
    if (port::steam::Apps* apps = port::steam::apps()) {
        code = storeLanguageCode(apps->currentGameLanguage());
    }
    if (!code.empty()) {
        // With "german" reported and no "de" in the table, "en" is set and becomes the shared
        // language.
        if (!table->hasLanguage(code)) {
            code = "en";
        }
        table->setLanguage(code);
        language = code;
    } else {
        language = table->getLanguage();
    }
    tables[index] = std::move(table);
}

kx::loc::LocStrTable* getTextTable(s32 index) { return validIndex(index) ? tables[index].get() : nullptr; }

std::string getLanguage() { return language; }

void destroyTextTables() {
    for (auto& t : tables) {
        t.reset();
    }
    language.clear();
}

std::wstring getText(s32 table, const std::string& id) {
    kx::loc::LocStrTable* t = getTextTable(table);
    if (t) {
        std::wstring text = t->getString(id);
        if (text != kx::loc::LocStrTable::getMissingString()) {
            return text;
        }
    }
    return L"!" + kx::str::widen(id) + L"!";
}

}  // namespace pollimo::loc
