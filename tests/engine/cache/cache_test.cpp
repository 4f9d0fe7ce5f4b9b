/*
 * Exercises the texture, material and shader caches with asset files written to a temporary folder
 * and a renderer on a real device. The tests write bytes through files_, look the asset up through
 * the static cache functions, then judge the answer by pointer identity, asset ID, file opens or
 * memory count. What a cache still knows depends on which shared pointers the test holds, so the
 * places where pointers are reset are part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/cache/material_cache.h"
#include "engine/cache/shader_cache.h"
#include "engine/cache/texture_cache.h"
#include "engine/materials/material.h"
#include "engine/renderer/texture.h"
#include "engine/shaders/shader.h"
#include "port/d3dx9/effect.h"
#include "tests/engine/cache/asset_renderer_test.h"
#include "tools/effect/effect_writer.h"
#include "tools/etx/etx_writer.h"
#include "tools/material/material_writer.h"

namespace kx::engine::renderer {
namespace {

// Builds a square image of a single colour as a texture asset; the default size of 2 gives 4
// pixels, enough where only the identity of the asset matters.
std::vector<u8> textureFile(u32 argb, u32 size = 2) {
    return tools::etx::makeTextureEtx(
        tools::etx::encodePng(std::vector<u32>(size * size, argb), size, size, true));
}

// The writer returns text while writeAsset takes bytes, so the characters are copied over one by
// one.
std::vector<u8> effectFile() {
    const std::string text = tools::effect::writeEffect(tools::effect::postprocessEffect());
    return std::vector<u8>(text.begin(), text.end());
}

class CacheTest : public test::AssetRendererTest {};

TEST_F(CacheTest, LiveAssetsAreSharedAndForgottenWithTheirLastHolder) {
    files_.writeAsset("a", "tex", AssetType::Texture, textureFile(0xFF112233));
    const AssetID id("a", "tex");
    // Taken after the asset is written, so that the growth checked below belongs to the lookup
    // alone.
    const u32 before = files_.opens();
    auto first = TextureCache::get("a", "tex", false, 0);
    ASSERT_NE(first, nullptr);
    const u32 afterFirst = files_.opens();
    EXPECT_GT(afterFirst, before);
    // Looked up by ID this time, where the first call gave name and namespace: both forms must
    // lead to the same live object.
    auto second = TextureCache::get(id, false, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(files_.opens(), afterFirst);  // no file access for a live asset
    EXPECT_EQ(TextureCache::find(id), first);

    // Both holders have to go before find() can come back empty; with one left the asset would
    // still be alive. The reload then has to open files again, which shows that the cache kept no
    // copy.
    first.reset();
    second.reset();
    EXPECT_EQ(TextureCache::find(id), nullptr);
    auto again = TextureCache::get(id, false, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(files_.opens(), afterFirst);
}

TEST_F(CacheTest, TheDefaultStandsOnlyForMissingFiles) {
    struct Case {
        const char* name;
        bool file, loadable, defaultPresent, useDefault;
        enum { Empty, Own, Default } result;
    };
    // The fourth row is the one that separates missing from broken: the default exists and is
    // asked for, yet a file that is there but fails to load must give null.
    const Case cases[] = {
        {"missing, asked", false, false, true, true, Case::Default},
        {"missing, not asked", false, false, true, false, Case::Empty},
        {"missing, no default", false, false, false, true, Case::Empty},
        {"unreadable, asked", true, false, true, true, Case::Empty},
        {"present", true, true, true, true, Case::Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::AssetFixture files;
        // The member folder steps aside so that each case starts with an empty one; without this,
        // a default written for one case would still be found in "missing, no default".
        files_.tearDown();
        files.setUp();
        if (c.defaultPresent) {
            files.writeAsset("default", "default", AssetType::Texture, textureFile(0xFF0000FF));
            files.writeAsset("default", "default", AssetType::Material,
                             tools::material::makeMaterialEma({}));
            files.writeAsset("default", "default", AssetType::Effect, effectFile());
        }
        if (c.file) {
            // Broken input differs by type: 200 bytes of 7 for the texture, a material resized to
            // 140 bytes, and an effect of the single letter x.
            std::vector<u8> tex = c.loadable ? textureFile(0xFFFF0000) : std::vector<u8>(200, 7);
            std::vector<u8> mat = tools::material::makeMaterialEma({});
            std::vector<u8> fx = effectFile();
            if (!c.loadable) {
                mat.resize(140);
                fx = {'x'};
            }
            files.writeAsset("x", "ns", AssetType::Texture, tex);
            files.writeAsset("x", "ns", AssetType::Material, mat);
            files.writeAsset("x", "ns", AssetType::Effect, fx);
        }
        auto t = TextureCache::get("x", "ns", c.useDefault, 0);
        auto m = MaterialCache::get("x", "ns", c.useDefault, 0);
        auto s = ShaderCache::get("x", "ns", c.useDefault, 0);
        const AssetID own("x", "ns"), fallback("default", "default");
        // A null result is mapped to ID (0, 0) so that the three asset types can be compared in
        // one loop. A default that stands in reports its own ID, default/default, and not the ID
        // that was asked for.
        for (const AssetID got :
             {t ? t->getAssetID() : AssetID(0, 0), m ? m->getAssetID() : AssetID(0, 0),
              s ? s->getAssetID() : AssetID(0, 0)}) {
            EXPECT_EQ(got, c.result == Case::Own       ? own
                           : c.result == Case::Default ? fallback
                                                       : AssetID(0, 0));
        }
        // Released while their folder still exists, so no live asset is carried into the next
        // case, where it would be returned without a look at the files.
        t.reset();
        m.reset();
        s.reset();
        files.tearDown();
        // Set up again because the fixture's TearDown will tear this folder down once more.
        files_.setUp();
    }
}

TEST_F(CacheTest, HeadersShorterThanTheirSizeGiveNothing) {
    files_.writeAsset("short", "ns", AssetType::Texture, std::vector<u8>(135, 0));
    files_.writeAsset("short", "ns", AssetType::Material, std::vector<u8>(100, 0));
    EXPECT_EQ(TextureCache::get("short", "ns", true, 0), nullptr);
    EXPECT_EQ(MaterialCache::get("short", "ns", true, 0), nullptr);
    // A failed load must not leave an entry behind under the requested ID.
    EXPECT_EQ(TextureCache::find(AssetID("short", "ns")), nullptr);
}

TEST_F(CacheTest, MaterialsTakeTheTrailingValueAsTheirFlags) {
    files_.writeAsset("m", "ns", AssetType::Material, tools::material::makeMaterialEma({}));
    auto m = MaterialCache::get("m", "ns", false, 0x20);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->flags, 0x20u);
}

TEST_F(CacheTest, ImagesByPathShareAcrossLetterCaseAndNeverFallBack) {
    // With a default present, the null results below show that lookups by path do not use it.
    files_.writeAsset("default", "default", AssetType::Texture, textureFile(0xFF0000FF));
    files_.writeFile("textures/Hero.png",
                     tools::etx::encodePng(std::vector<u32>(8 * 4, 0xFF00FF00), 8, 4, true));
    auto a = TextureCache::getFromFile("textures/Hero.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TextureCache::getFromFile("TEXTURES/hero.PNG"), a);
    // One 8 x 4 image at 4 bytes a pixel is 128, plus 100 makes 228. The second lookup, in other
    // letter case, has not added to it.
    EXPECT_EQ(TextureCache::getFileTextureMemory(), 8u * 4 * 4 + 100);
    EXPECT_EQ(TextureCache::getFromFile("textures/none.png"), nullptr);
    files_.writeFile("textures/bad.png", std::vector<u8>(50, 1));
    EXPECT_EQ(TextureCache::getFromFile("textures/bad.png"), nullptr);
    a.reset();
    // Zero also shows that the two failed lookups left nothing counted.
    EXPECT_EQ(TextureCache::getFileTextureMemory(), 0u);
}

TEST_F(CacheTest, ShadersAreCompiledEffects) {
    files_.writeAsset("postprocess", "fx.shaders", AssetType::Effect, effectFile());
    auto s = ShaderCache::get("postprocess", "fx.shaders", false, 0);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->effect, nullptr);
    EXPECT_NE(s->effect->getTechniqueByName("Normal"), 0u);
    // Destroyed and created again with the device, the effect is rebuilt from its file.
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    // Read through s again, as a pointer saved before the device was recreated could refer to the
    // old effect.
    ASSERT_NE(s->effect, nullptr);
    EXPECT_NE(s->effect->getTechniqueByName("Normal"), 0u);
}

}  // namespace
}  // namespace kx::engine::renderer
