// The level compiler's text maps, read back through the game's reader.
#include <gtest/gtest.h>

#include "game/levels/pemo_level.h"
#include "tests/core/xml/memory_file_system.h"
#include "tools/level/level_writer.h"

namespace pollimo::levels {
namespace {

namespace lt = pollimo::tools::level;

// The name is UTF-8, to be read back as U+00E5 and U+4E2D. A hex escape swallows any hex digits
// after it, so the spaces behind \xA5 and \xAD matter. The character # opens a comment in the
// first line but is a cell in the attributes grid; g and R get their values from the tile and
// entity lines.
const char* const room =
    "# a room\n"
    "name: Sm\xC3\xA5 \xE4\xB8\xAD Room\n"
    "second-name: small_room\n"
    "tile-animations: t.xml\n"
    "item: bridgebuilder 2\n"
    "item: look unlimited\n"
    "item: 9 0\n"
    "tile: g 3\n"
    "entity: R 0x4D\n"
    "\n"
    "attributes:\n"
    "####\n"
    "#.H#\n"
    "#^.#\n"
    "\n"
    "entities:\n"
    ".P..\n"
    "E.MR\n"
    "....\n"
    "\n"
    "layer: back.png\n"
    "gggg\n"
    "g..g\n"
    "gggg\n";

TEST(LevelCompiler, TextMapReadsBackThroughTheGame) {
    lt::LevelSource source;
    std::string error;
    ASSERT_TRUE(lt::parseLevelText(room, source, error)) << error;
    const std::vector<u8> file = lt::pack(lt::writePayload(source), lt::Packing::LZ);

    // No t.xml is put in here: a level whose animation set is not found must still load and keep
    // the set's name.
    kx::test::MemoryFileSystem files(0);
    PemoLevel level;
    ASSERT_TRUE(level.parse(file.data(), file.size()));
    EXPECT_EQ(level.getName(), L"Sm\x00E5 \x4E2D Room");
    EXPECT_EQ(level.getSecondName(), "small_room");
    EXPECT_EQ(level.getTileAnimationSetName(), "t.xml");
    EXPECT_EQ(level.getWidth(), 4);
    EXPECT_EQ(level.getHeight(), 3);
    // Items are pairs of id and count. A known name becomes its id, a number is taken as it
    // stands, and unlimited is stored as 255.
    EXPECT_EQ(level.getItems(), (std::vector<LevelItem>{{4, 2}, {0, 255}, {9, 0}}));
    // Entities are column, row and kind: P stands in column 1 of row 0. The reader sorts them by
    // kind into hero, eggs, monsters and objects, and R keeps its whole value, 0x4D.
    EXPECT_EQ(level.getHeroStart(), (LevelEntity{1, 0, 1}));
    EXPECT_EQ(level.getEggs(), (std::vector<LevelEntity>{{0, 1, 0}}));
    EXPECT_EQ(level.getMonsters(), (std::vector<LevelEntity>{{2, 1, 3}}));
    EXPECT_EQ(level.getObjects(), (std::vector<LevelEntity>{{3, 1, 0x4D}}));
    const auto& cells = *level.getAttributes();
    EXPECT_EQ(cells.get(0, 0), 1);
    EXPECT_EQ(cells.get(2, 1), 2);
    EXPECT_EQ(cells.get(1, 2), 3);
    EXPECT_EQ(cells.get(1, 1), 0);
    ASSERT_EQ(level.getTileLayerCount(), 1);
    EXPECT_EQ(level.getTileLayer(0)->getName(), "back.png");
    EXPECT_EQ(level.getTileLayer(0)->get(0, 0), 3);
    EXPECT_EQ(level.getTileLayer(0)->get(1, 1), 0);
}

std::string grid(int width, int height, char c) {
    std::string out;
    for (int y = 0; y < height; ++y) {
        out += std::string(size_t(width), c) + "\n";
    }
    return out;
}

TEST(LevelCompiler, RefusesMapsTheGameCannotUse) {
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } rows[] = {
        {"no grid", "name: x\n", "no attributes grid"},
        {"unknown key", "colour: red\nattributes:\n#\n", "line 1: unknown key"},
        {"unknown character", "attributes:\n#x\n", "line 2: 'x' is not in the attribute legend"},
        {"ragged rows", "attributes:\n##\n#\n", "line 3: rows of a grid have one length"},
        {"layer of another size", "attributes:\n##\n\nlayer: a.png\n...\n", "line 4: the tile"},
        {"tile without legend", "attributes:\n#\n\nlayer: a.png\nq\n", "not in the tile legend"},
        {"bad legend", "tile: gg 3\nattributes:\n#\n", "line 1: a legend entry"},
        {"legend value too large", "tile: g 256\nattributes:\n#\n", "line 1: a legend entry"},
        {"unknown item", "item: sword 1\nattributes:\n#\n", "line 1: unknown item"},
        {"count of 255", "item: look 255\nattributes:\n#\n", "line 1: an item count"},
        {"wider than 255", "attributes:\n" + grid(256, 1, '.'), "255 cells a side"},
        {"higher than 255", "attributes:\n" + grid(1, 256, '.'), "255 cells a side"},
        {"non-ASCII second name", "second-name: caf\xC3\xA9\nattributes:\n#\n", "plain ASCII"},
        {"non-ASCII set name", "tile-animations: \xC3\xA9.xml\nattributes:\n#\n", "plain ASCII"},
        {"non-ASCII atlas", "attributes:\n#\n\nlayer: \xE4\xB8\xAD.png\n.\n", "plain ASCII"},
    };
    for (const auto& row : rows) {
        lt::LevelSource source;
        std::string error;
        EXPECT_FALSE(lt::parseLevelText(row.text, source, error)) << row.what;
        EXPECT_NE(error.find(row.error), std::string::npos) << row.what << ": " << error;
    }
    lt::LevelSource source;
    std::string error;
    // The limit itself is allowed: 255 cells a side pass where 256 fail.
    EXPECT_TRUE(lt::parseLevelText("attributes:\n" + grid(255, 255, '.'), source, error)) << error;
}

}  // namespace
}  // namespace pollimo::levels
