// Keeps the code and the data in step: what the game reads exists in the
// built data folder, and the config sources hold exactly the keys the code
// reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/loc/text_tables.h"
#include "game/res/glyph_sets.h"

namespace pollimo {
namespace {

namespace fs = std::filesystem;

const fs::path source = POLLIMO_SOURCE_DIR;
const fs::path data = POLLIMO_TEST_DATA_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key of the config sources, with the file it stands in.
std::map<std::string, std::string> configKeys() {
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::directory_iterator(source / "content/config")) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        std::istringstream lines(readText(entry.path()));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string type, key;
            if (line.empty() || line[0] == '#' || !(words >> type >> key)) {
                continue;
            }
            keys[key] = entry.path().filename().string();
        }
    }
    return keys;
}

// Every C++ source of the game, with its text.
template <class F>
void forEachGameSource(F visit) {
    for (const auto& entry : fs::recursive_directory_iterator(source / "game")) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") {
            visit(entry.path(), readText(entry.path()));
        }
    }
}

// The "pemo." texts in the game's code: whole keys, and prefixes (ending in
// '.') that the code completes at run time.
void codeKeys(std::set<std::string>& whole, std::set<std::string>& prefixes) {
    const std::regex literal("\"(pemo\\.[a-z0-9_.]*)\"");
    forEachGameSource([&](const fs::path&, const std::string& text) {
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            const std::string key = (*m)[1];
            (key.back() == '.' ? prefixes : whole).insert(key);
        }
    });
}

TEST(DataLint, EveryConfigKeyIsReadAndEveryReadKeyIsThere) {
    const auto keys = configKeys();
    std::set<std::string> whole, prefixes;
    codeKeys(whole, prefixes);
    // A text that is no key of its own names a group the code reads below it
    // (a HUD button's key group), so it counts as a prefix with its dot.
    for (const auto& key : whole) {
        if (keys.count(key) == 0 && keys.lower_bound(key + ".") != keys.end() &&
            keys.lower_bound(key + ".")->first.rfind(key + ".", 0) == 0) {
            prefixes.insert(key + ".");
            continue;
        }
        EXPECT_TRUE(keys.count(key)) << key << " is read by the code but not in content/config";
    }
    for (const auto& [key, file] : keys) {
        bool read = whole.count(key) > 0;
        for (const auto& p : prefixes) {
            read = read || key.rfind(p, 0) == 0;
        }
        EXPECT_TRUE(read) << key << " (" << file << ") is read by no code";
    }
}

// Every text id the code names (an upper-case literal) is in a shipped text
// table; a missing one would show as "!ID!" on screen.
TEST(DataLint, EveryTextIdTheCodeNamesIsInATextTable) {
    std::set<std::string> ids;
    const std::regex id("id=\"([A-Z0-9_]+)\"");
    for (const fs::path& table : {source / "content/text", source / "data/localization"}) {
        for (const auto& entry : fs::directory_iterator(table)) {
            if (entry.path().extension() != ".xml") {
                continue;
            }
            const std::string text = readText(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) {
                ids.insert((*m)[1]);
            }
        }
    }
    ASSERT_FALSE(ids.empty());
    // Upper-case literals that are no text ids.
    const std::set<std::string> others = {"GET", "INVALID", "POLLIMO_TRACE"};
    const std::regex literal("\"([A-Z][A-Z0-9_]{2,})\"");
    forEachGameSource([&](const fs::path& path, const std::string& text) {
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            const std::string name = (*m)[1];
            EXPECT_TRUE(ids.count(name) || others.count(name))
                << name << " (" << path.filename().string() << ") is in no text table";
        }
    });
}

TEST(DataLint, EveryColourHasFourChannels) {
    const auto keys = configKeys();
    for (const auto& [key, file] : keys) {
        const size_t dot = key.rfind('.');
        const std::string channel = key.substr(dot + 1);
        if (channel != "r" && channel != "g" && channel != "b" && channel != "a") {
            continue;
        }
        const std::string colour = key.substr(0, dot);
        for (const char* c : {"r", "g", "b", "a"}) {
            EXPECT_TRUE(keys.count(colour + "." + c))
                << colour << " lacks ." << c << " in " << file;
        }
    }
}

TEST(DataLint, TheStartUpFilesExist) {
    std::vector<std::string> files = {"config/config.bcfg", "resourcecache.xml", "namespace.txt"};
    for (s32 t = 0; t < loc::textTableCount; ++t) {
        files.push_back("localization/" + loc::getTextTableName(t) + ".bin");
    }
    for (s32 g = 0; g < res::glyphSetCount; ++g) {
        files.push_back("localization/" + res::getGlyphSetName(g) + ".bin");
    }
    for (const auto& f : files) {
        EXPECT_TRUE(fs::is_regular_file(data / f)) << f;
    }
}

TEST(DataLint, EveryTextureOfTheResourceListExists) {
    const std::string xml = readText(data / "resourcecache.xml");
    const std::regex file("file=\"([^\"]*)\"");
    for (std::sregex_iterator m(xml.begin(), xml.end(), file), end; m != end; ++m) {
        EXPECT_TRUE(fs::is_regular_file(data / "textures" / std::string((*m)[1]))) << (*m)[1];
    }
}

// Level texts read a flag that is not exactly "true" or "false" as false,
// which would quietly forbid the wildcard: such files do not ship.
std::vector<std::string> badLevelTextFlags(const std::string& xml) {
    std::vector<std::string> bad;
    const std::regex flag("(allow_wildcard|learn_level)\\s*=\\s*\"([^\"]*)\"");
    for (std::sregex_iterator m(xml.begin(), xml.end(), flag), end; m != end; ++m) {
        if ((*m)[2] != "true" && (*m)[2] != "false") {
            bad.push_back((*m)[0]);
        }
    }
    return bad;
}

TEST(DataLint, LevelTextFlagsAreTrueOrFalse) {
    const std::string xml = readText(data / "localization/leveltext.xml");
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(badLevelTextFlags(xml), std::vector<std::string>{});
    const std::string slips =
        "<level number=\"1\" allow_wildcard=\"yes\" learn_level=\"false\"/>"
        "<level number=\"2\" learn_level=\"True\" allow_wildcard=\"\"/>";
    EXPECT_EQ(badLevelTextFlags(slips),
              (std::vector<std::string>{"allow_wildcard=\"yes\"", "learn_level=\"True\"",
                                        "allow_wildcard=\"\""}));
}

}  // namespace
}  // namespace pollimo
