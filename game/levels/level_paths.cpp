/*
 * Builds a level's extensionless path from its id. Main levels are looked up in a per-world list
 * of file names, built once and read by position, so an id's number is a place in that list and
 * not the number in the file name. Cutscene, bonus and user levels need no list: their paths are
 * put together from the world, number or slot. An id that fails its range checks gives an empty
 * string, which callers must test for.
 */
#include "game/levels/level_paths.h"

#include <array>
#include <vector>

#include "game/paths/paths.h"

namespace pollimo::levels {

namespace {

// Both tables are indexed by world - 1 and must keep the same order. If worldCount grows without a
// new entry here, the last pointer is null and must not be made into a string.
constexpr std::array<const char*, worldCount> folders = {"ForestFalls", "CreepyCastle", "SlimySewer",
                                                         "BubbleBarrage"};
constexpr std::array<const char*, worldCount> names = {"forestfalls", "creepycastle", "slimysewer",
                                                       "bubblebarrage"};

// "<prefix><n>_<Folder>" for n in first..last, two digits.
void appendNumbered(std::vector<std::string>& out, const char* prefix, int first, int last,
                    const std::string& folder, bool twoDigits) {
    // last is included. With padding, 4 gives 04_ForestFalls and 10 gives 10_ForestFalls; with
    // prefix h and no padding, 1 gives h1_ForestFalls.
    for (int n = first; n <= last; ++n) {
        std::string number = std::to_string(n);
        if (twoDigits && n < 10) {
            number = "0" + number;
        }
        out.push_back(prefix + number + "_" + folder);
    }
}

// The order of the names is the level numbering, so inserting one shifts the later numbers of that
// world. Each world lists 12 normal files first, to match normalLevelCount, then its h files:
// world 1 has 4 + 3 + 1 + 4 = 12, then 7, so 19.
std::vector<std::string> makeWorld(int world) {
    std::vector<std::string> files;
    const std::string folder = folders[world - 1];
    switch (world) {
        case 1:
            files = {"01_ForestFalls", "01a_ForestFalls_learn_bridgebuilder", "03_ForestFalls",
                     "03a_ForestFalls_learn_telewarp"};
            appendNumbered(files, "", 4, 6, folder, true);
            files.push_back("06a_ForestFalls_learn_freezeomatic");
            appendNumbered(files, "", 7, 10, folder, true);
            appendNumbered(files, "h", 1, 7, folder, false);
            break;
        case 2:
            files = {"01_CreepyCastle", "01a_CreepyCastle_learn_brickswitch", "02_CreepyCastle",
                     "02a_CreepyCastle_learn_ghosttrap"};
            appendNumbered(files, "", 3, 10, folder, true);
            appendNumbered(files, "h", 1, 7, folder, false);
            break;
        case 3:
            files = {"00a_SlimySewer_learn_snailsucker", "01_SlimySewer",
                     "01a_SlimySewer_learn_cratecreator"};
            appendNumbered(files, "", 2, 10, folder, true);
            appendNumbered(files, "h", 1, 4, folder, false);
            // Spelled in lower case, unlike the folder text, so it is added by hand between two
            // runs; the spelling matters on a case-sensitive file system.
            files.push_back("h5_slimysewer");
            appendNumbered(files, "h", 6, 9, folder, false);
            break;
        case 4:
            files = {"00a_BubbleBarrage_learn_bubblesuit", "01_BubbleBarrage", "02_BubbleBarrage",
                     "03_BubbleBarrage", "03a_BubbleBarrage_learn_freezomatic"};
            appendNumbered(files, "", 4, 10, folder, true);
            appendNumbered(files, "h", 1, 6, folder, false);
            break;
    }
    return files;
}

// world must be 1..4, as nothing is checked here. The table is built on the first call and lives
// until exit, so the returned reference stays good.
const std::vector<std::string>& mainFiles(int world) {
    static const std::array<std::vector<std::string>, worldCount> table = {makeWorld(1), makeWorld(2),
                                                                           makeWorld(3), makeWorld(4)};
    return table[world - 1];
}

bool validWorld(s32 world) { return world >= 1 && world <= worldCount; }

}  // namespace

s32 mainLevelCount(s32 world) { return validWorld(world) ? s32(mainFiles(world).size()) : 0; }

std::string worldFolder(s32 world) { return validWorld(world) ? folders[world - 1] : ""; }

std::string worldName(s32 world) { return validWorld(world) ? names[world - 1] : ""; }

std::string getLevelPath(const LevelId& id) {
    const std::string base = paths::getBasePath();
    switch (id.kind) {
        case Main:
            // For world 1 the numbers 1..19 pass, and number 5 reads index 4, which is
            // 04_ForestFalls.
            if (!validWorld(id.world) || id.number < 1 || id.number > mainLevelCount(id.world)) {
                return "";
            }
            return base + "maps/" + folders[id.world - 1] + "/" + mainFiles(id.world)[id.number - 1];
        case Cutscene:
            if (!validWorld(id.world)) {
                return "";
            }
            return base + "maps/cutscenes/enter_" + names[id.world - 1];
        case Bonus: {
            if (!validWorld(id.world)) {
                return "";
            }
            std::string number = std::to_string(id.number);
            if (id.number >= 0 && id.number < 10) {
                number = "0" + number;
            }
            return base + "maps/bonus/" + folders[id.world - 1] + "/" + number;
        }
        // Levels in the user's folder: a number is all that names them, so no
        // id can reach outside that folder.
        case ProfileLevel:
            // Slots are 0..3, so noProfile (5) is refused as well.
            if (id.profile < 0 || id.profile > 3 || id.number < 0) {
                return "";
            }
            return getProfileLevelsDir(id.profile) + std::to_string(id.number);
        case GlobalLevel:
            if (id.number < 0) {
                return "";
            }
            return getGlobalLevelsDir() + std::to_string(id.number);
        default:
            return "";
    }
}

std::string getGlobalLevelsDir() { return paths::getSaveDir() + "global/levels/"; }

// Slots count from 0 but folders from 1: slot 0 is profile1. The range is checked in getLevelPath,
// not here.
std::string getProfileLevelsDir(s32 slot) {
    return paths::getSaveDir() + "profile" + std::to_string(slot + 1) + "/levels/";
}

}  // namespace pollimo::levels
