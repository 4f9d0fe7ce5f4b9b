/*
 * Checks which text a LocStrTable returns for a key, an index and a language, and what it does
 * with damaged files, a full cache and language changes. The tables live in a memory file system,
 * written by tableBytes or, for layouts the writer cannot make, unit by unit. A text missing from
 * the cache is read from the file again, so the fixture can tell hits from misses by counting
 * opens. This is also why a file has to be stored before its table is built and must remain for
 * later lookups, except where a test wants the read to fail.
 */
#include "core/loc/loc_str_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/core/loc/table_bytes.h"
#include "tests/core/xml/memory_file_system.h"

namespace kx::loc {
namespace {

using test::tableBytes;

// en, de, fr; YES and NO in all three, EMPTY empty in every language.
const tools::LocTable kMenu = {
    {"en", "de", "fr"},
    {{"YES", {L"Yes", L"Ja", L"Oui"}},
     {"NO", {L"No", L"Nein", L"Non"}},
     {"EMPTY", {L"", L"", L""}}},
};

// A table whose cache stamps are set by the test.
class StampedTable : public LocStrTable {
public:
    using LocStrTable::LocStrTable;
    // Set before a load to decide the age of that text; left at 0, all texts are equally old and
    // the tie rule applies.
    u64 stamp = 0;

protected:
    u64 currentStamp() const override { return stamp; }
};

// Each test starts with a fresh memory file system that already holds the menu table.
class LocStrTableTest : public ::testing::Test {
protected:
    void SetUp() override { files.put("localization/menu.bin", tableBytes(kMenu)); }

    // Whether reading the key opened the file, i.e. missed the cache.
    bool loads(LocStrTable& table, const std::string& id) {
        const u32 before = files.opens();
        // The probe itself loads a missing key and may push out another, so the order of
        // successive calls is part of a test.
        table.getString(id);
        return files.opens() != before;
    }

    test::MemoryFileSystem files{0};
};

TEST_F(LocStrTableTest, TextsOfTheCurrentLanguage) {
    LocStrTable table("localization/menu.bin", "de", 16, false);
    EXPECT_EQ(table.getLanguageCount(), 3u);
    EXPECT_EQ(table.getEntryCount(), 3u);
    EXPECT_EQ(table.getString("YES"), L"Ja");
    table.setLanguage("it");
    EXPECT_EQ(table.getString("NO"), L"Nein") << "an unknown language changes nothing";
    EXPECT_FALSE(table.hasLanguage("it"));
    table.setLanguage("fr");
    EXPECT_EQ(table.getString("YES"), L"Oui") << "a cached text is read again in the new language";
    EXPECT_EQ(table.getString("NO"), L"Non");

    bool found = false;
    // An empty text is a real entry: only found tells it from a missing key, since the text alone
    // says nothing.
    EXPECT_EQ(table.lookup(hashKey("EMPTY"), found), L"");
    EXPECT_TRUE(found);
    EXPECT_FALSE(loads(table, "EMPTY")) << "the empty text is cached";

    EXPECT_EQ(table.lookup(hashKey("MISSING"), found), L"ERR");
    EXPECT_FALSE(found);
}

TEST_F(LocStrTableTest, DefaultLanguage) {
    struct Case {
        const char* requested;
        const wchar_t* yes;
    };
    // A language the table lacks and an empty one both fall back to en.
    const Case cases[] = {{"fr", L"Oui"}, {"xx", L"Yes"}, {"", L"Yes"}};
    for (const Case& c : cases) {
        LocStrTable table("localization/menu.bin", c.requested, 16, false);
        EXPECT_EQ(table.getString("YES"), c.yes) << c.requested;
        EXPECT_EQ(table.getLanguage(), c.yes == std::wstring(L"Oui") ? "fr" : "en");
    }
    // Without the requested language and without en, the first one stays current.
    files.put("de_fr.bin", tableBytes({{"de", "fr"}, {{"YES", {L"Ja", L"Oui"}}}}));
    LocStrTable table("de_fr.bin", "it", 16, false);
    EXPECT_EQ(table.getString("YES"), L"Ja");
    EXPECT_EQ(table.getLanguage(), "de");
    table.setLanguage("fr");
    EXPECT_EQ(table.getLanguage(), "fr");
    EXPECT_TRUE(table.hasLanguage("fr"));
    EXPECT_FALSE(table.hasLanguage("en"));
}

TEST_F(LocStrTableTest, CacheForgetsTheTextLoadedLongestAgo) {
    files.put(
        "keys.bin",
        tableBytes({{"en"}, {{"K1", {L"1"}}, {"K2", {L"2"}}, {"K3", {L"3"}}, {"K4", {L"4"}}}}));
    // With capacity 2 the cache may hold three texts, because room is made only at the next load
    // and before the new text goes in. K1, K2 and K3 carry the stamps 10, 20 and 30. Loading K4
    // drops K1, although K1 was read just before. Loading K1 again then drops K2, and loading K2
    // drops K3.
    StampedTable table("keys.bin", "en", 2, false);
    table.stamp = 10;
    EXPECT_TRUE(loads(table, "K1"));
    table.stamp = 20;
    EXPECT_TRUE(loads(table, "K2"));
    table.stamp = 30;
    EXPECT_TRUE(loads(table, "K3"));
    table.stamp = 40;
    EXPECT_FALSE(loads(table, "K1")) << "a hit does not renew its stamp";
    EXPECT_TRUE(loads(table, "K4"));  // capacity + 1 held before: K1 goes
    EXPECT_FALSE(loads(table, "K2"));
    EXPECT_FALSE(loads(table, "K3"));
    EXPECT_FALSE(loads(table, "K4"));
    EXPECT_TRUE(loads(table, "K1"));  // loaded again; K2, now the oldest, goes
    EXPECT_TRUE(loads(table, "K2"));
}

TEST_F(LocStrTableTest, EqualStampsForgetTheSmallestKeyFirst) {
    // Written in descending key order so that load order and key order differ.
    std::vector<std::string> ids = {"A", "B", "C", "D"};
    std::sort(ids.begin(), ids.end(),
              [](const std::string& a, const std::string& b) { return hashKey(a) > hashKey(b); });
    tools::LocTable source{{"en"}, {}};
    for (const std::string& id : ids) {
        source.entries.push_back({id, {L"t"}});
    }
    files.put("same.bin", tableBytes(source));
    StampedTable table("same.bin", "en", 2, false);
    // All stamps are 0 and the keys descend, so ids[2] is the smallest key when ids[3] arrives and
    // has to go, although it was loaded last. ids[3] is smaller still but stays, because room is
    // made before it is added.
    for (const std::string& id : ids) {
        EXPECT_TRUE(loads(table, id)) << id;
    }
    // Loading the fourth evicted the smallest key among the first three: the third loaded.
    EXPECT_FALSE(loads(table, ids[0]));
    EXPECT_FALSE(loads(table, ids[1]));
    EXPECT_FALSE(loads(table, ids[3]));
    // Comes last because this miss loads a text and pushes out another, which would spoil the
    // checks above.
    EXPECT_TRUE(loads(table, ids[2]));
}

TEST_F(LocStrTableTest, SettingALanguageEmptiesTheCache) {
    LocStrTable table("localization/menu.bin", "en", 16, false);
    EXPECT_TRUE(loads(table, "YES"));
    EXPECT_FALSE(loads(table, "YES"));
    // Setting the language that is already current empties the cache too.
    table.setLanguage("en");
    EXPECT_TRUE(loads(table, "YES"));
    table.setLanguage("es");
    EXPECT_FALSE(loads(table, "YES")) << "an unknown language keeps the cache";
}

TEST_F(LocStrTableTest, TextsByIndex) {
    files.put("dup.bin", tableBytes({{"en"}, {{"A", {L"a"}}, {"B", {L"b"}}}}));
    // The writer refuses duplicate keys; a second entry for A is patched in by hand.
    std::vector<u8>& bytes = *files.find("dup.bin");
    const u32 a = hashKey("A");
    // Offset 16 follows from the layout: language count, one language code and entry count take 6
    // bytes. The first entry adds 4 for its key, 2 for its unit count and 4 for "a" with its zero
    // unit. The key is stored low byte first.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<u8>(a >> (8 * i));  // the key of the second entry
    }
    LocStrTable kept("dup.bin", "en", 16, true);
    EXPECT_EQ(kept.getEntryCount(), 1u);
    EXPECT_EQ(kept.getString("A"), L"a") << "the first entry with a key wins";
    EXPECT_EQ(kept.getStringByIndex(0), L"a");
    // Position 1 now holds the key of A, and the text is found by that key, so the result is "a"
    // and not the "b" stored there. Duplicates count once as entries but keep both positions.
    EXPECT_EQ(kept.getStringByIndex(1), L"a");
    EXPECT_EQ(kept.getStringByIndex(2), L"ERR");
    EXPECT_EQ(kept.getStringByIndex(-1), L"ERR");
    EXPECT_TRUE(kept.getKeepIds());
    LocStrTable plain("dup.bin", "en", 16, false);
    // Without kept ids there is no way from a position to a key, so even position 0 gives ERR.
    EXPECT_EQ(plain.getStringByIndex(0), L"ERR");
    EXPECT_EQ(plain.getFileName(), "dup.bin");
}

TEST_F(LocStrTableTest, SetLanguageAllReachesEveryLiveTable) {
    setLanguageAll("de");  // no table: nothing happens
    // On the heap so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<LocStrTable>("localization/menu.bin", "en", 16, false);
    LocStrTable second("localization/menu.bin", "en", 16, false);
    setLanguageAll("de");
    EXPECT_EQ(first->getString("YES"), L"Ja");
    EXPECT_EQ(second.getString("YES"), L"Ja");
    // A destroyed table must leave the set that setLanguageAll walks, or the next call would reach
    // a dead object.
    first.reset();
    setLanguageAll("fr");
    EXPECT_EQ(second.getString("YES"), L"Oui");
    LocStrTable third("localization/menu.bin", "en", 16, false);
    setLanguageAll("de");
    EXPECT_EQ(second.getString("YES"), L"Ja");
    EXPECT_EQ(third.getString("YES"), L"Ja");
}

TEST_F(LocStrTableTest, MissingFileGivesAnEmptyTable) {
    LocStrTable table("localization/none.bin", "en", 16, true);
    EXPECT_EQ(table.getLanguageCount(), 0u);
    EXPECT_EQ(table.getEntryCount(), 0u);
    // Starts as true to show that a failed lookup writes false instead of leaving the variable
    // alone.
    bool found = true;
    EXPECT_EQ(table.lookup(hashKey("YES"), found), L"ERR");
    EXPECT_FALSE(found);
    table.setLanguage("en");
    EXPECT_FALSE(table.hasLanguage("en"));
    EXPECT_EQ(table.getLanguage(), "");
}

TEST_F(LocStrTableTest, FailedReadsAreNeitherFoundNorCached) {
    LocStrTable table("localization/menu.bin", "fr", 16, false);
    // A copy, because the stored file is removed and replaced below.
    const std::vector<u8> whole = *files.find("localization/menu.bin");
    // Gone, then cut inside the first entry's blocks, after construction.
    for (size_t length : {size_t{0}, size_t{20}}) {
        if (length == 0) {
            files.remove("localization/menu.bin");
        } else {
            // Three languages make a header of 10 bytes and the key ends at 14. The block for
            // "Yes" then fills bytes 14 to 23, so a cut at 20 falls inside it and the text for fr
            // is out of reach.
            files.put("localization/menu.bin",
                      std::vector<u8>(whole.begin(), whole.begin() + length));
        }
        bool found = true;
        EXPECT_EQ(table.lookup(hashKey("YES"), found), L"ERR") << length;
        EXPECT_FALSE(found) << length;
    }
    // With the file back, the same table must read the text: a remembered ERR would show here.
    files.put("localization/menu.bin", whole);
    bool found = false;
    EXPECT_EQ(table.lookup(hashKey("YES"), found), L"Oui") << "the failure was not cached";
    EXPECT_TRUE(found);
}

// Files the writer cannot make, built byte by byte (little-endian).
std::vector<u8> bytes(std::initializer_list<u16> units) {
    std::vector<u8> out;
    for (u16 unit : units) {
        // Low byte first, so the unit 0x0102 becomes 02 01.
        out.push_back(static_cast<u8>(unit));
        out.push_back(static_cast<u8>(unit >> 8));
    }
    return out;
}

TEST_F(LocStrTableTest, CountsAreCheckedAgainstTheFile) {
    const u32 key = hashKey("A");
    // A key takes two units in the file, the low half first.
    const u16 keyLow = static_cast<u16>(key);
    const u16 keyHigh = static_cast<u16>(key >> 16);
    const u32 keyB = hashKey("B");
    const u16 keyBLow = static_cast<u16>(keyB);
    const u16 keyBHigh = static_cast<u16>(keyB >> 16);
    const u16 en = static_cast<u16>(makeLanguageCode("en"));
    struct Case {
        const char* what;
        std::vector<u8> file;
        u32 languages;
        u32 entries;
        const wchar_t* a;  // text of A, or null for ERR
    };
    // Only what the file really contains counts. In the first row B claims 9 units but has one, so
    // one entry remains. A list that claims 3 languages and holds one gives none. The count 0xFFFF
    // is negative as a signed number and is taken as no languages; the next unit is then the entry
    // count, so A is an entry but has no text to find.
    const Case cases[] = {
        {"second entry runs past the end",
         bytes({1, en, 2, keyLow, keyHigh, 2, 'a', 0, keyBLow, keyBHigh, 9, 'b'}), 1, 1, L"a"},
        {"entry count beyond the entries", bytes({1, en, 5, keyLow, keyHigh, 1, 0}), 1, 1, L""},
        {"cut inside a key", bytes({1, en, 1, keyLow}), 1, 0, nullptr},
        {"cut inside the language list", bytes({3, en}), 0, 0, nullptr},
        {"negative language count", bytes({0xFFFF, 1, keyLow, keyHigh}), 0, 1, nullptr},
        {"no languages", bytes({0, 1, keyLow, keyHigh}), 0, 1, nullptr},
        {"count 0", bytes({1, en, 1, keyLow, keyHigh, 0}), 1, 1, L""},
        {"no zero unit", bytes({1, en, 1, keyLow, keyHigh, 2, 'h', 'i'}), 1, 1, L"hi"},
        {"units after the zero unit", bytes({1, en, 1, keyLow, keyHigh, 3, 'h', 0, 'i'}), 1, 1,
         L"h"},
        {"empty file", {}, 0, 0, nullptr},
        {"one byte", {1}, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        files.put("t.bin", c.file);
        LocStrTable table("t.bin", "en", 16, true);
        EXPECT_EQ(table.getLanguageCount(), c.languages) << c.what;
        EXPECT_EQ(table.getEntryCount(), c.entries) << c.what;
        bool found = false;
        const std::wstring text = table.lookup(key, found);
        EXPECT_EQ(found, c.a != nullptr) << c.what;
        EXPECT_EQ(text, c.a ? c.a : L"ERR") << c.what;
        // B must stay unknown in each row: it occurs only in the first, where its text runs past
        // the end.
        table.lookup(keyB, found);
        EXPECT_FALSE(found) << c.what;
    }
}

// Adds the locale variables of the process, cleared before and after each test so that neither the
// user's settings nor an earlier test decide the outcome.
class SystemLanguage : public LocStrTableTest {
protected:
    void SetUp() override {
        LocStrTableTest::SetUp();
        clearLocale();
        files.put("ru.bin", tableBytes({{"en", "ru"}, {{"YES", {L"Yes", L"\x0414\x0430"}}}}));
    }
    void TearDown() override { clearLocale(); }
    // In POSIX LC_ALL and LC_MESSAGES outrank LANG, so both must be gone for the LANG values of
    // the cases to take effect.
    static void clearLocale() {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
    }
};

TEST_F(SystemLanguage, PicksTheUsersLanguageWhenTheTableHasIt) {
    struct Case {
        const char* locale;
        const char* file;
        const char* code;
        const wchar_t* yes;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru.bin", "ru", L"\x0414\x0430"},
        {"pt_BR.UTF-8", "ru.bin", "en", L"Yes"},
        {"ru_RU.UTF-8", "localization/menu.bin", "en", L"Yes"},
        {"de_DE.UTF-8", "localization/menu.bin", "de", L"Ja"},
    };
    for (const Case& c : cases) {
        // The last argument lets the value replace the one left by the previous case.
        setenv("LANG", c.locale, 1);
        // Built with fr, which the menu table has, so a "Yes" from it proves that the selection
        // switched to en. The ru table lacks fr and starts in en.
        LocStrTable table(c.file, "fr", 16, false);
        EXPECT_EQ(selectSystemLanguage(table), c.code) << c.locale << " " << c.file;
        EXPECT_EQ(table.getString("YES"), c.yes) << c.locale << " " << c.file;
    }
    // A table without en keeps its language when the user's is missing too.
    files.put("de_fr.bin", tableBytes({{"de", "fr"}, {{"YES", {L"Ja", L"Oui"}}}}));
    setenv("LANG", "it_IT", 1);
    LocStrTable table("de_fr.bin", "fr", 16, false);
    // The returned code is en although the table does not have it; the text shows that fr is still
    // current, so the result alone does not name the table's language.
    EXPECT_EQ(selectSystemLanguage(table), "en");
    EXPECT_EQ(table.getString("YES"), L"Oui");
}

}  // namespace
}  // namespace kx::loc
