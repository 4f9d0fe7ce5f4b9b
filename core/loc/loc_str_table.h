// A localised text table: text ids to wide texts of the current language, read on demand.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/loc/loc_key.h"

namespace kx::loc {

class LocStrTable {
public:
    // Reads the language list and the index of the file (file system 0) and selects the
    // default language when the file has it, else "en".
    LocStrTable(const std::string& fileName, const std::string& defaultLanguage, u16 cacheCapacity,
                bool keepIds);
    virtual ~LocStrTable();
    LocStrTable(const LocStrTable&) = delete;
    LocStrTable& operator=(const LocStrTable&) = delete;

    std::wstring getString(const std::string& id);
    // The text of the current language; "ERR" with found false for an unknown key or a text
    // that could not be read, neither of which is cached.
    std::wstring lookup(u32 key, bool& found);
    static std::wstring getMissingString();

    bool hasLanguage(const std::string& code) const;
    // Empties the cache and switches when the file has the language; otherwise nothing.
    void setLanguage(const std::string& code);
    // The current language's two-letter code; empty for a table without languages.
    std::string getLanguage() const;
    std::wstring getStringByIndex(s32 index);

    std::string getFileName() const { return fileName_; }
    bool getKeepIds() const { return keepIds_; }
    u32 getLanguageCount() const { return static_cast<u32>(languages_.size()); }
    u32 getEntryCount() const { return static_cast<u32>(index_.size()); }

protected:
    // The cache's time stamp for a text loaded now: Timer milliseconds.
    virtual u64 currentStamp() const;

private:
    struct CachedText {
        u64 stamp;
        std::wstring text;
    };

    void readIndex();
    bool readText(u32 position, std::wstring& text) const;
    s32 findLanguage(const std::string& code) const;
    void evictOldest();

    std::vector<s32> languages_;
    std::map<u32, u32> index_;  // key -> file position of the entry's first text block
    u16 currentLanguage_ = 0;
    std::string fileName_;
    std::map<u32, CachedText> cache_;
    u32 cacheCapacity_;
    std::vector<u32> ids_;
    bool keepIds_;
};

void registerTable(LocStrTable* table);
void unregisterTable(LocStrTable* table);
// setLanguage on every live table, in the order they were made.
void setLanguageAll(const std::string& code);

// Sets the user's language on the table when it has it, else "en"; returns the code chosen.
std::string selectSystemLanguage(LocStrTable& table);

}  // namespace kx::loc
