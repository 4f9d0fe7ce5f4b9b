// The level maps and animation sources in content/ compile and load the way the
// data build and the game use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/levels/pemo_level.h"
#include "game/sprites/sprite_animation_set.h"
#include "tests/core/xml/memory_file_system.h"
#include "tools/anim/anim_writer.h"
#include "tools/level/level_writer.h"

namespace pollimo::levels {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the parsers the bytes as stored, without line end conversion. A file that
// cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches subfolders too. The order is whatever the file system gives, so the tests must not
// depend on it; a folder that does not exist throws.
std::vector<fs::path> sources(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") {
            out.push_back(entry.path());
        }
    }
    return out;
}

TEST(ContentData, LevelMapsCompileAndLoadWithTheirAtlasesAndTileAnimations) {
    const fs::path root = POLLIMO_SOURCE_DIR;
    kx::test::MemoryFileSystem files(0);
    const auto maps = sources(root / "content/levels");
    // Without this check an empty or moved folder would pass, as the loop would have nothing to
    // test.
    ASSERT_FALSE(maps.empty());
    for (const fs::path& map : maps) {
        tools::level::LevelSource source;
        std::string error;
        ASSERT_TRUE(tools::level::parseLevelText(readText(map), source, error)) << map << error;
        // The compiler keeps the set's name plain ASCII.
        const std::string set = "animdata/" + std::string(source.tileAnimations.begin(),
                                                          source.tileAnimations.end());
        if (!source.tileAnimations.empty()) {
            // Hand-written sets lie in data/; the art build makes the worlds' sets.
            const fs::path hand = root / "data" / set;
            // The set has to be in the memory file system before the level is parsed. If neither
            // folder has it, empty text is stored, and the comparison of getTileAnimations below
            // is there to notice that nothing was loaded.
            files.put(set,
                      readText(fs::exists(hand) ? hand : fs::path(POLLIMO_TEST_DATA_DIR) / set));
        }
        // Test maps too: every layer is drawn from an atlas the data build makes.
        for (const auto& layer : source.layers) {
            // Names are wide strings in the source; copying them character by character is right
            // only for ASCII.
            const std::string atlas(layer.name.begin(), layer.name.end());
            EXPECT_TRUE(fs::exists(fs::path(POLLIMO_TEST_DATA_DIR) / "textures/tiles" / atlas))
                << map << ": " << atlas;
        }
        const auto bytes =
            tools::level::pack(tools::level::writePayload(source), tools::level::Packing::LZ);
        PemoLevel level;
        ASSERT_TRUE(level.parse(bytes.data(), bytes.size())) << map;
        EXPECT_GT(level.getTileLayerCount(), 0) << map;
        // The low three bits of an entity's kind tell its type and the higher bits may carry more,
        // so they are masked off: 0x09 & 7 is 1, just like a plain 0x01.
        EXPECT_EQ(level.getHeroStart().kind & 7, HeroStartEntity) << map;
        EXPECT_EQ(level.getTileAnimations().empty(), source.tileAnimations.empty()) << map;
    }
}

TEST(ContentData, AnimationSourcesCompileAndRead) {
    const auto anims = sources(fs::path(POLLIMO_SOURCE_DIR) / "content/anim");
    ASSERT_FALSE(anims.empty());
    for (const fs::path& path : anims) {
        tools::anim::AnimSet set;
        std::string error;
        ASSERT_TRUE(tools::anim::parseAnimText(readText(path), set, error)) << path << error;
        const auto bytes = tools::anim::writeAnimSet(set);
        sprites::SpriteAnimationSet read;
        ASSERT_TRUE(read.parse(bytes.data(), u32(bytes.size()))) << path;
        // The reader could accept the file and still drop entries, so the counts are compared as
        // well.
        EXPECT_EQ(size_t(read.size()), set.animations.size()) << path;
    }
}

}  // namespace
}  // namespace pollimo::levels
