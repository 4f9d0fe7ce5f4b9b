/*
 * Checks 2D and volume textures, from size rules and sampler settings up to pixels read back from
 * the screen. The first tests need no device; the rest use a renderer fixture, where a texture is
 * made or loaded, bound and drawn. Two pieces of state are shared: the class-wide table of bound
 * textures, which lets a repeated bind be skipped, and the device. After the device is made again,
 * a texture gets its contents back from saved pixels, its asset file or its path.
 */
#include "engine/renderer/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "engine/asset_locator.h"
#include "tests/engine/data_folder.h"
#include "tests/engine/renderer/renderer_fixture.h"
#include "tools/etx/etx_writer.h"

namespace kx::engine::renderer {
namespace {

using test::RendererTest;

// With the flag on, a side is rounded up to a multiple of 4 and kept within 4 to 2048, so 37
// becomes 40. With it off, a side goes up to a power of two within 1 to 2048, so 37 becomes 64.
// Zero and negative sides take the lower limit.
TEST(TextureSizeTest, ValidSizesFollowTheNonPowerOfTwoFlag) {
    struct Case {
        math::Point2 in;
        math::Point2 npot, pot;
    };
    const Case cases[] = {
        {{0, 3000}, {4, 2048}, {1, 2048}}, {{100, 37}, {100, 40}, {128, 64}},
        {{64, 64}, {64, 64}, {64, 64}},    {{-5, 2049}, {4, 2048}, {1, 2048}},
        {{1, 3}, {4, 4}, {1, 4}},
    };
    // The flag is global and must be put back. The checks in the loop are EXPECT, which carry on
    // after a failure, so the restoring line is still reached.
    const bool saved = nonPowerOfTwoTextures;
    for (const Case& c : cases) {
        nonPowerOfTwoTextures = true;
        EXPECT_EQ(Texture::getValidSize(c.in), c.npot) << c.in.x << "x" << c.in.y;
        nonPowerOfTwoTextures = false;
        EXPECT_EQ(Texture::getValidSize(c.in), c.pot) << c.in.x << "x" << c.in.y;
    }
    nonPowerOfTwoTextures = saved;
}

TEST(TextureSettingsTest, AddressModesAndFiltersMapToDeviceValues) {
    Texture t(AssetID(0, 0));
    EXPECT_EQ(t.addressU, u32(d3d9::AddressWrap));
    EXPECT_EQ(t.minFilter, u32(d3d9::FilterLinear));
    struct Address {
        u32 in, out;
    };
    // The unknown mode 5 falls back to wrap. V is given mode 0 in each round and must stay at
    // clamp, which shows that the axes are set separately.
    for (const Address& a : {Address{0, d3d9::AddressClamp}, Address{1, d3d9::AddressMirror},
                             Address{2, d3d9::AddressWrap}, Address{5, d3d9::AddressWrap}}) {
        EXPECT_TRUE(t.setAddressMode(a.in, 0));
        EXPECT_EQ(t.addressU, a.out);
        EXPECT_EQ(t.addressV, u32(d3d9::AddressClamp));
    }
    struct Filter {
        u32 in, minMag, mip;
    };
    // Filters 0 and 1 both sample points; 0 also switches mip levels off. The unknown value 9 is
    // taken as linear and still reported as success.
    for (const Filter& f : {Filter{0, d3d9::FilterPoint, d3d9::FilterNone},
                            Filter{1, d3d9::FilterPoint, d3d9::FilterPoint},
                            Filter{2, d3d9::FilterLinear, d3d9::FilterLinear},
                            Filter{3, d3d9::FilterAnisotropic, d3d9::FilterAnisotropic},
                            Filter{9, d3d9::FilterLinear, d3d9::FilterLinear}}) {
        EXPECT_TRUE(t.setFilter(f.in, f.in, f.in));
        EXPECT_EQ(t.minFilter, f.minMag) << f.in;
        EXPECT_EQ(t.magFilter, f.minMag) << f.in;
        EXPECT_EQ(t.mipFilter, f.mip) << f.in;
    }
}

TEST(TextureLockTest, AFailedLockIsEmptyAndRefusesEveryPixel) {
    Texture t(AssetID(1, 1));  // no device: no device texture
    TextureLock lock = t.lock();
    EXPECT_FALSE(lock.isLocked());
    EXPECT_EQ(lock.getWidth(), 0u);
    math::ColorRGBA c;
    EXPECT_FALSE(lock.setPixel(0, 0, {1, 2, 3, 4}));
    EXPECT_FALSE(lock.getPixel(0, 0, c));
    lock.clear();
    lock.fill();
    lock.copyFrom(&c);
}

class TextureTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        Texture::clearBoundTextures();
    }

    // Reads the vector row by row, so it needs width x height entries. The lock object goes out of
    // scope on return, before the caller draws. A failed ASSERT ends this helper alone, and the
    // calling test runs on.
    static void paint(Texture& t, const std::vector<math::ColorRGBA>& pixels) {
        TextureLock lock = t.lock();
        ASSERT_TRUE(lock.isLocked());
        for (u32 y = 0; y < lock.getHeight(); ++y) {
            for (u32 x = 0; x < lock.getWidth(); ++x) {
                ASSERT_TRUE(lock.setPixel(s32(x), s32(y), pixels[y * lock.getWidth() + x]));
            }
        }
    }

    // The texture over the whole screen, texture coordinates 0..u1, 0..v1.
    void drawTextured(const std::shared_ptr<Texture>& t, float u1 = 1, float v1 = 1) {
        Renderer& r = renderer();
        hudFrame([&] {
            r.setVertexFormat(RendererTest::kHudFlags);
            r.setTexture(t);
            draw(rect(0, 0, float(width_), float(height_), 0xFFFFFFFF, u1, v1));
        });
    }
};

TEST_F(TextureTest, PixelsAreAddressedInsideTheSurfaceOnly) {
    auto t = Texture::create(4, 2);
    EXPECT_EQ(t->getWidth(), 4u);
    EXPECT_EQ(t->getAssetID(), AssetID(0, 0));
    TextureLock lock = t->lock();
    ASSERT_TRUE(lock.isLocked());
    EXPECT_EQ(lock.getPitch(), 16);
    lock.clear();
    EXPECT_TRUE(lock.setPixel(3, 1, {10, 20, 30, 40}));
    // Word 7 is row 1 x 4 + column 3. From the top byte down it holds A, R, G, B: 40, 10, 20, 30
    // are 28, 0A, 14, 1E in hex.
    EXPECT_EQ(static_cast<const u32*>(lock.getBits())[7], 0x280A141Eu);
    math::ColorRGBA c;
    EXPECT_TRUE(lock.getPixel(3, 1, c));
    EXPECT_EQ(c, math::ColorRGBA(10, 20, 30, 40));
    // Without a range check, x 4 in row 0 would land on word 4, the first pixel of row 1, so the
    // loop below looks at the whole surface.
    EXPECT_FALSE(lock.setPixel(4, 0, {1, 1, 1, 1}));
    EXPECT_FALSE(lock.setPixel(0, 2, {1, 1, 1, 1}));
    EXPECT_FALSE(lock.setPixel(-1, 0, {1, 1, 1, 1}));
    for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(static_cast<const u32*>(lock.getBits())[i], i == 7 ? 0x280A141Eu : 0u);
    }
}

TEST_F(TextureTest, OtherFormatsRefusePixels) {
    auto other = device().createTexture(2, 2, 1, 0, d3d9::Format::X8R8G8B8, d3d9::Pool::Managed);
    ASSERT_NE(other, nullptr);
    TextureLock lock(other.get());
    ASSERT_TRUE(lock.isLocked());
    EXPECT_FALSE(lock.setPixel(0, 0, {1, 2, 3, 4}));
}

TEST_F(TextureTest, ApplyBindsOnceUntilTheTableIsCleared) {
    auto t = Texture::create(2, 2);
    t->apply(0);
    EXPECT_EQ(device().getTexture(0), t->getDeviceTexture());
    EXPECT_EQ(Texture::getBoundTexture(0), t.get());
    // Unbinds on the device without telling the table. The table still names t, so the next
    // apply() is skipped and the device stays at null, which makes the skip visible.
    device().setTexture(0, nullptr);
    t->apply(0);  // recorded: no second SetTexture
    EXPECT_EQ(device().getTexture(0), nullptr);
    ASSERT_TRUE(dxut::resizeBackBuffer(64, 48));  // the reset clears the table
    EXPECT_EQ(Texture::getBoundTexture(0), nullptr);
    t->apply(0);
    EXPECT_EQ(device().getTexture(0), t->getDeviceTexture());
}

TEST_F(TextureTest, TheTableForgetsDeadAndReplacedTextures) {
    auto a = Texture::create(1, 1);
    paint(*a, {{255, 0, 0, 255}});
    drawTextured(a);
    EXPECT_EQ(rgb(10, 10), 0xFF0000u);
    // The record must go with the texture. A stale entry would match a new texture given the same
    // address, and its bind would be skipped.
    a.reset();
    EXPECT_EQ(Texture::getBoundTexture(0), nullptr);
    // A new texture, perhaps at the same address, is bound and drawn.
    auto b = Texture::create(1, 1);
    paint(*b, {{0, 255, 0, 255}});
    drawTextured(b);
    EXPECT_EQ(rgb(10, 10), 0x00FF00u);
    // Replacing the device texture drops the record too.
    b->onDeviceDestroyed();
    EXPECT_EQ(Texture::getBoundTexture(0), nullptr);
    b->onDeviceCreated();
    drawTextured(b);
    EXPECT_EQ(device().getTexture(0), b->getDeviceTexture());
    EXPECT_EQ(rgb(10, 10), 0x00FF00u);
}

TEST_F(TextureTest, CodeMadeTexturesKeepTheirPixelsAcrossARecreate) {
    auto t = Texture::create(2, 1);
    paint(*t, {{0, 0, 255, 255}, {255, 255, 0, 128}});
    d3d9::Texture* before = t->getDeviceTexture();
    t->onDeviceCreated();  // a repeated event keeps the drawn texture
    EXPECT_EQ(t->getDeviceTexture(), before);
    auto target = Texture::createRenderTarget(8, 8);
    ASSERT_NE(target->getDeviceTexture(), nullptr);
    EXPECT_EQ(target->getDeviceTexture()->getUsage(), u32(d3d9::UsageRenderTarget));
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    ASSERT_NE(t->getDeviceTexture(), nullptr);
    EXPECT_TRUE(t->savedPixels.empty());
    {
        TextureLock lock = t->lock();
        math::ColorRGBA c;
        ASSERT_TRUE(lock.getPixel(1, 0, c));
        EXPECT_EQ(c, math::ColorRGBA(255, 255, 0, 128));
    }
    // Render targets come back, in the default pool, after the reset.
    ASSERT_NE(target->getDeviceTexture(), nullptr);
    EXPECT_EQ(target->getDeviceTexture()->getPool(), d3d9::Pool::Default);
    // Point sampling stretches the two texels over the screen without mixing them: x 5 reads the
    // first, x 50 the second.
    t->setFilter(0, 0, 0);
    renderer().setBlendMode(0);
    renderer().setClearColor({0, 0, 0});
    drawTextured(t);
    EXPECT_EQ(rgb(5, 10), 0x0000FFu);
    // Yellow with alpha 128 over the black clear colour: 255 x 128 / 255 = 128, or 80 in hex, in
    // red and green.
    EXPECT_EQ(rgb(50, 10), 0x808000u);
}

TEST_F(TextureTest, AddressModesRepeatMirrorOrClampBeyondOne) {
    auto t = Texture::create(2, 1);
    paint(*t, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    t->setFilter(0, 0, 0);
    struct Case {
        u32 mode;
        u32 q3, q4;  // the screen's third and fourth quarters
    };
    // Over u 0..2 the screen's quarters show texels 0, 1, then per the mode.
    const Case cases[] = {
        {2, 0xFF0000, 0x00FF00}, {1, 0x00FF00, 0xFF0000}, {0, 0x00FF00, 0x00FF00}};
    for (const Case& c : cases) {
        t->setAddressMode(c.mode, c.mode);
        // Passing over the texture twice in 64 pixels makes a texel 16 wide, and the samples at x
        // 8, 24, 40 and 56 are the middles. The third quarter covers u 1 to 1.5: wrap starts again
        // at red, mirror turns back into green and clamp holds the last texel, green.
        drawTextured(t, 2, 1);
        EXPECT_EQ(rgb(8, 20), 0xFF0000u) << c.mode;
        EXPECT_EQ(rgb(24, 20), 0x00FF00u) << c.mode;
        EXPECT_EQ(rgb(40, 20), c.q3) << c.mode;
        EXPECT_EQ(rgb(56, 20), c.q4) << c.mode;
    }
}

class TextureAssetTest : public TextureTest {
protected:
    // The order matters: the folder is entered and filled before the renderer starts, and the
    // namespaces are loaded last, when the assets are already on disk.
    void SetUp() override {
        ASSERT_TRUE(dir_.enter());
        namespace etx = tools::etx;
        etx::AssetSet set;
        const std::vector<u32> img = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                      0xFFFFFFFF, 0xFF000000, 0xFF808080};
        set.add("tiles", "textures", ".etx", etx::makeTextureEtx(etx::encodePng(img, 3, 2, false)));
        set.add("broken", "textures", ".etx", etx::makeTextureEtx({1, 2, 3, 4, 5}));
        const std::vector<u32> volume = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000};
        // Stored as bare DDS bytes, without the wrapping makeTextureEtx gives the 2D images,
        // because a volume is read from the start of its file.
        set.add("noise", "fx", ".etx",
                etx::encodeDds(volume, 2, 1, 2, etx::DdsPixels::A8R8G8B8, true));
        ASSERT_TRUE(set.writeTo(dir_.path()));
        ASSERT_TRUE(
            etx::writeFile(dir_.path() + "/plain.png", etx::encodePng({0xFF0000FF}, 1, 1, false)));
        TextureTest::SetUp();
        AssetLocator::getInstance()->loadNamespaces();
    }
    void TearDown() override { TextureTest::TearDown(); }

    testing::DataFolder dir_;
};

TEST_F(TextureAssetTest, AssetTexturesLoadOnDeviceCreationAndAgainAfterARecreate) {
    Texture t(AssetID("tiles", "textures"));
    t.onDeviceCreated();
    ASSERT_NE(t.getDeviceTexture(), nullptr);
    EXPECT_EQ(t.getWidth(), 3u);
    EXPECT_EQ(t.getHeight(), 2u);
    EXPECT_TRUE(t.sourcePath.empty());
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    ASSERT_NE(t.getDeviceTexture(), nullptr);
    TextureLock lock = t.lock();
    ASSERT_EQ(lock.getWidth(), 3u);
    // Entry 4 is row 1 x 3 + column 1, the black pixel. The width stays 3, where getValidSize
    // would give 4.
    EXPECT_EQ(static_cast<const u32*>(lock.getBits())[4] & 0xFFFFFF, 0u);
    EXPECT_EQ(static_cast<const u32*>(lock.getBits())[1] & 0xFFFFFF, 0x00FF00u);
}

TEST_F(TextureAssetTest, UnreadableOrMissingImagesLeaveNoTexture) {
    Texture broken(AssetID("broken", "textures"));
    broken.onDeviceCreated();
    EXPECT_EQ(broken.getDeviceTexture(), nullptr);
    Texture missing(AssetID("nothing", "textures"));
    missing.onDeviceCreated();
    EXPECT_EQ(missing.getDeviceTexture(), nullptr);
    auto file =
        AssetLocator::getInstance()->open(AssetID("broken", "textures"), AssetType::Texture);
    ASSERT_NE(file, nullptr);
    // loadFromMemory starts at the file's current position, not at its beginning, so the caller
    // must seek first.
    file->seek(136, fs::seekorigin::begin);
    EXPECT_FALSE(broken.loadFromMemory(*file));
    file->seek(0, fs::seekorigin::end);
    EXPECT_FALSE(broken.loadFromMemory(*file));  // nothing after the position
    // A path is recorded after a successful load; a failed one leaves it empty.
    EXPECT_FALSE(broken.loadFromFile("no/such.png"));
    EXPECT_TRUE(broken.sourcePath.empty());
}

TEST_F(TextureAssetTest, PathTexturesKeepTheirPathAndReload) {
    // No asset was written under this id, so the reload after the recreate has to come from the
    // stored path.
    Texture t(AssetID("x", "y"));
    // Relative to the working folder; letter case is ignored.
    ASSERT_TRUE(t.loadFromFile("PLAIN.png"));
    EXPECT_EQ(t.sourcePath, "PLAIN.png");
    EXPECT_EQ(t.getWidth(), 1u);
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    ASSERT_NE(t.getDeviceTexture(), nullptr);
    // Points at t but owns nothing, so dropping the last copy does not delete the stack object. t
    // must outlive the copies.
    std::shared_ptr<Texture> shared(std::shared_ptr<Texture>(), &t);
    drawTextured(shared);
    EXPECT_EQ(rgb(10, 10), 0x0000FFu);
}

TEST_F(TextureAssetTest, VolumeTexturesReadTheWholeFile) {
    Texture3D v(AssetID("noise", "fx"));
    v.onDeviceCreated();
    ASSERT_NE(v.volume, nullptr);
    EXPECT_EQ(v.getWidth(), 2u);
    EXPECT_EQ(v.imageInfo.depth, 2u);
    EXPECT_EQ(v.imageInfo.resourceType, d3d9::ResourceType::VolumeTexture);
    v.onDeviceDestroyed();
    EXPECT_EQ(v.volume, nullptr);
    Texture3D none(AssetID("tiles", "textures"));
    none.onDeviceCreated();
    EXPECT_EQ(none.volume, nullptr);
}

}  // namespace
}  // namespace kx::engine::renderer
