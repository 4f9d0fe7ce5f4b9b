/*
 * Checks how asset names become hashes, file names and paths, and that the asset tool's output can
 * be found by the same scheme. A name and a namespace are hashed with different tables, the two
 * hashes form the id and its file name, and the namespace list picks the folder. Locator tests run
 * in a temporary data folder with a locator created and destroyed around each test, so a loaded
 * list does not carry over. Hashes from the first test reappear in the paths expected later.
 */
#include "engine/asset_id.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "engine/asset_locator.h"
#include "tests/engine/data_folder.h"
#include "tools/etx/etx_writer.h"

namespace kx::engine {
namespace {

TEST(AssetHashTest, MatchesTheKnownExamples) {
    struct Case {
        const char* text;
        int table;
        u32 hash;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"", 1, 0},
        {"abc", 0, 0x27EF2D92},
        {"abc", 1, 0x04222D2C},
        {"default", 0, 0xCBB649F1},
        {"default", 1, 0x12744E56},
        {"postprocess", 0, 0xF062FE45},
        {"fx.shaders", 1, 0x1D2B1F39},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assetHash(c.text, c.table), c.hash) << c.text << " " << c.table;
    }
}

TEST(AssetIdTest, ValidityOrderAndFileName) {
    EXPECT_FALSE(AssetID("", "abc").isValid());
    // A name hash of 0 makes the id invalid even when the namespace hash is set.
    EXPECT_FALSE(AssetID(0, 5).isValid());
    EXPECT_TRUE(AssetID("abc", "abc").isValid());
    EXPECT_EQ(AssetID(1, 0xAB).getFileName(), "00000001000000AB");
    // The name goes through table 0 and the namespace through table 1, so the same text gives two
    // different halves, 27EF2D92 and 04222D2C.
    EXPECT_EQ(AssetID("abc", "abc").getFileName(), "27EF2D9204222D2C");
    EXPECT_TRUE(AssetID(1, 9) < AssetID(2, 0));
    // The namespace decides only when the name hashes are equal.
    EXPECT_TRUE(AssetID(1, 2) < AssetID(1, 3));
    EXPECT_FALSE(AssetID(0x80000000, 0) < AssetID(1, 0));          // unsigned order
    EXPECT_EQ(AssetID("Abc", "x") == AssetID("abc", "x"), false);  // no case folding
}

TEST(AssetIdTest, TypesGiveTheirExtensions) {
    EXPECT_STREQ(assetExtension(AssetType::Texture), ".etx");
    EXPECT_STREQ(assetExtension(AssetType::Texture2), ".etx");
    EXPECT_STREQ(assetExtension(AssetType::Effect), ".fxo");
    EXPECT_STREQ(assetExtension(AssetType::Material), ".ema");
    // A value without an extension gives an empty string and not null, so the result can be
    // appended to a file name unchecked.
    EXPECT_STREQ(assetExtension(static_cast<AssetType>(12)), "");
    EXPECT_STREQ(assetExtension(static_cast<AssetType>(-1)), "");
}

class LocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.enter());
        ASSERT_TRUE(AssetLocator::createInstance());
    }
    void TearDown() override { AssetLocator::destroyInstance(); }
    // Valid only between SetUp and TearDown, because it dereferences the current instance.
    AssetLocator& locator() { return *AssetLocator::getInstance(); }

    testing::DataFolder dir_;
};

TEST_F(LocatorTest, UnlistedNamespacesLiveInTheDataRoot) {
    locator().loadNamespaces();  // no namespace.txt: nothing happens
    const AssetID id("abc", "abc");
    EXPECT_EQ(locator().getAssetPath(id, AssetType::Texture), "27EF2D9204222D2C.etx");
    EXPECT_EQ(locator().getAssetPath(id, static_cast<AssetType>(10)), "27EF2D9204222D2C");
    EXPECT_FALSE(locator().exists(id, AssetType::Texture));
    EXPECT_EQ(locator().open(id, AssetType::Texture), nullptr);
    // The misses above are not remembered: the same locator finds the file once it is on disk.
    dir_.writeFile("27EF2D9204222D2C.etx", "x");
    EXPECT_TRUE(locator().exists(id, AssetType::Texture));
    EXPECT_NE(locator().open(id, AssetType::Texture), nullptr);
}

TEST_F(LocatorTest, NamespaceListMapsDotsToFolders) {
    // Written by the asset tool: the list and the files in their folders.
    tools::etx::AssetSet set;
    set.add("postprocess", "fx.shaders", ".fxo", {1, 2, 3});
    set.add("default", "default", ".etx", {4});
    ASSERT_TRUE(set.writeTo(dir_.path()));
    // Extends the tool's list, so that its own namespaces stay mapped. The new line holds two
    // tokens parted by a comma, menu and fx/odd.
    dir_.writeFile("namespace.txt", dir_.readFile("namespace.txt") + "menu,fx/odd\n");
    locator().loadNamespaces();
    const AssetID shader("postprocess", "fx.shaders");
    EXPECT_EQ(locator().getAssetPath(shader, AssetType::Effect), "fx/shaders/F062FE451D2B1F39.fxo");
    EXPECT_TRUE(locator().exists(shader, AssetType::Effect));
    EXPECT_TRUE(locator().exists(AssetID("default", "default"), AssetType::Texture));
    // rfind from position 0 can match only at the start, so a result of 0 means that the path
    // begins with menu/.
    EXPECT_EQ(locator().getAssetPath(AssetID("a", "menu"), AssetType::Texture).rfind("menu/", 0),
              0u);
    // The key is the hash of the token as written, not of the folder.
    EXPECT_EQ(locator().getAssetPath(AssetID("a", "fx/shaders"), AssetType::Texture).find('/'),
              std::string::npos);
    EXPECT_EQ(
        locator().getAssetPath(AssetID("a", "fx/odd"), AssetType::Texture).rfind("fx/odd/", 0), 0u);
    // What exists under these names is an effect, and an asset of another type does not count.
    EXPECT_FALSE(sceneObjectAssetExists("postprocess", "fx.shaders"));
}

TEST_F(LocatorTest, ReadingAnIdStopsAtAShortFile) {
    // The length is passed because the bytes contain zeros, where a plain literal would end.
    // Twelve bytes make one whole id and half of a second.
    dir_.writeFile("id.bin", std::string("\x01\x00\x00\x00\xAB\x00\x00\x00\x07\x00\x00\x00", 12));
    auto file = fs::open("id.bin", fs::openmode::read, 0);
    ASSERT_NE(file, nullptr);
    AssetID id(0, 0);
    EXPECT_TRUE(id.read(*file));
    EXPECT_EQ(id, AssetID(1, 0xAB));
    AssetID partial(0, 9);
    // Four bytes remain, enough for the name hash 7, while the namespace hash keeps its 9. After a
    // false result the id may be partly changed.
    EXPECT_FALSE(partial.read(*file));
    EXPECT_EQ(partial.nameHash, 7u);
    EXPECT_EQ(partial.namespaceHash, 9u);
}

TEST(AssetSetTest, RefusesCollidingNames) {
    tools::etx::AssetSet set;
    EXPECT_EQ(set.add("a", "n", ".etx", {}), tools::etx::AssetSet::Result::Added);
    EXPECT_EQ(set.add("a", "n", ".etx", {1}), tools::etx::AssetSet::Result::Replaced);
    // With no initial or final inversion, a trailing zero byte leaves the hash as it is.
    const std::string twin("a\0", 2);
    // The collision checks below need two names that differ as text but share a hash.
    ASSERT_EQ(assetHash(twin, 0), assetHash("a", 0));
    EXPECT_EQ(set.add(twin, "n", ".etx", {}), tools::etx::AssetSet::Result::NameCollision);
    EXPECT_EQ(set.add("c", std::string("n\0", 2), ".etx", {}),
              tools::etx::AssetSet::Result::NamespaceCollision);
    // The refusals leave the set usable: a new name in the same namespace is still added.
    EXPECT_EQ(set.add("b", "n", ".etx", {}), tools::etx::AssetSet::Result::Added);
}

}  // namespace
}  // namespace kx::engine
