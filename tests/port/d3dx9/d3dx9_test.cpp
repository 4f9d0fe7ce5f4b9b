/*
 * Tests matrix maths, image decoding and texture loading. Most image inputs are built in memory by
 * the encoders of tools/etx, then handed to the decoder or loader, so the expected pixels are the
 * very values that were encoded. Damaged inputs are made by patching or cutting a good file, which
 * leaves one reason for the refusal. The matrix and decoder tests need no device; the texture
 * tests run on the GlTest fixture and read the pixels back by locking the result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "port/d3dx9/image.h"
#include "port/d3dx9/matrix.h"
#include "port/d3dx9/texture.h"
#include "tests/support/gl/gl_test.h"
#include "tools/etx/etx_writer.h"

namespace kx::d3dx9 {
namespace {

using tools::etx::DdsPixels;
using tools::etx::encodeDds;
using tools::etx::encodePng;

// The tolerance is absolute, so it suits matrices whose elements are near one in size. EXPECT
// rather than ASSERT lets one run report every element that differs, with its index.
void expectNear(const Matrix& a, const Matrix& b) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
    }
}

TEST(MatrixTest, MultiplyAppliesTheLeftMatrixFirst) {
    // Scale then translate: (1, 0, 0) -> (2, 0, 0) -> (3, 0, 0).
    const Matrix m = matrixMultiply(matrixScaling(2, 2, 2), matrixTranslation(1, 0, 0));
    // With row vectors the left factor acts first. In the opposite order x would be (1 + 1) * 2 =
    // 4, so a swapped multiply cannot pass.
    const Vector4 p = vec3Transform({1, 0, 0}, m);
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.w, 1);
    // A quarter turn about z takes +x to +y. The float value of pi / 2 is not exact, so the cosine
    // is only close to zero and the checks need a tolerance.
    const Vector4 q = vec3Transform({1, 0, 0}, matrixRotationZ(float(M_PI / 2)));
    EXPECT_NEAR(q.x, 0, 1e-6f);
    EXPECT_NEAR(q.y, 1, 1e-6f);
}

TEST(MatrixTest, RightHandedProjectionsMapDepthToZeroOne) {
    // The view volume is 200 by 100 units, so its corner lies at (100, 50) and must land on (1,
    // 1). A right-handed view looks down -z: the near plane at distance 1 is z = -1 and the far
    // one at distance 11 is z = -11.
    const Matrix o = matrixOrthoRH(200, 100, 1, 11);
    Vector4 n = vec3Transform({100, 50, -1}, o);
    Vector4 f = vec3Transform({0, 0, -11}, o);
    EXPECT_FLOAT_EQ(n.x, 1);
    EXPECT_FLOAT_EQ(n.y, 1);
    EXPECT_NEAR(n.z, 0, 1e-6f);
    EXPECT_NEAR(f.z, 1, 1e-6f);
    // A vertical field of 90 degrees has a y scale of cot(45 degrees) = 1, so a point one unit up
    // at distance one touches the top edge. The x scale is that divided by the aspect: 1 / 2 =
    // 0.5. Unlike the orthographic case, results must be divided by w before they are compared.
    const Matrix p = matrixPerspectiveFovRH(float(M_PI / 2), 2.0f, 1, 100);
    n = vec3Transform({0, 1, -1}, p);
    f = vec3Transform({0, 0, -100}, p);
    EXPECT_NEAR(n.z / n.w, 0, 1e-6f);
    EXPECT_NEAR(n.y / n.w, 1, 1e-6f);
    EXPECT_NEAR(f.z / f.w, 1, 1e-5f);
    EXPECT_FLOAT_EQ(p.at(0, 0), 0.5f);
}

TEST(MatrixTest, LookAtAndInverse) {
    // From (0, 0, 5) towards the origin with y up, the camera axes match the world axes, so the
    // view matrix is nothing but a move by -5 along z.
    const Matrix v = matrixLookAtRH({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    expectNear(v, matrixTranslation(0, 0, -5));
    Matrix inv;
    float det = 0;
    ASSERT_TRUE(matrixInverse(v, inv, &det));
    EXPECT_FLOAT_EQ(det, 1);
    expectNear(matrixMultiply(v, inv), matrixIdentity());
    // Flattening y makes the determinant 1 * 0 * 1 = 0. The inverse must then report failure and a
    // zero determinant yet leave the output matrix alone. Row 3 holds the translation, which is
    // why element (3, 0) should still be 7.
    const Matrix singular = matrixScaling(1, 0, 1);
    Matrix untouched = matrixTranslation(7, 7, 7);
    EXPECT_FALSE(matrixInverse(singular, untouched, &det));
    EXPECT_EQ(det, 0);
    EXPECT_EQ(untouched.at(3, 0), 7);
}

// One pixel layout: in is the ARGB value given to the encoder, out the value expected after
// decoding. They differ where the layout cannot store all of the bits.
struct DdsCase {
    const char* name;
    DdsPixels pixels;
    u32 in, out;
    bool alpha;
};

class DdsTest : public ::testing::TestWithParam<DdsCase> {};

TEST_P(DdsTest, DecodesEachUncompressedLayout) {
    const DdsCase& c = GetParam();
    // The image is 2 x 1 x 1. The second pixel only fills the row; the test compares the first.
    const std::vector<u8> file = encodeDds({c.in, 0xFF000000}, 2, 1, 1, c.pixels, false);
    Image img;
    ASSERT_TRUE(decodeDds(file.data(), file.size(), img));
    EXPECT_EQ(img.width, 2u);
    EXPECT_EQ(img.height, 1u);
    EXPECT_EQ(img.hasAlpha, c.alpha);
    EXPECT_EQ(img.argb[0], c.out) << c.name;
    EXPECT_EQ(img.fileFormat, ImageFileFormat::Dds);
}

// Layouts without alpha must decode as opaque, so 0x80102030 comes back as 0xFF102030. In r5g6b5
// the green 0x80 keeps six bits, 32 of 63, which widens to 130 or 0x82. The a4r4g4b4 value repeats
// its hex digits, so four bits per channel lose nothing. An a8 file stores no colour and reads as
// black. The lambda turns the case name into the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DdsTest,
    ::testing::Values(DdsCase{"a8r8g8b8", DdsPixels::A8R8G8B8, 0x80102030, 0x80102030, true},
                      DdsCase{"x8r8g8b8", DdsPixels::X8R8G8B8, 0x80102030, 0xFF102030, false},
                      DdsCase{"r8g8b8", DdsPixels::R8G8B8, 0x80102030, 0xFF102030, false},
                      DdsCase{"r5g6b5", DdsPixels::R5G6B5, 0xFFFF8000, 0xFFFF8200, false},
                      DdsCase{"a4r4g4b4", DdsPixels::A4R4G4B4, 0x88FF0077, 0x88FF0077, true},
                      DdsCase{"l8", DdsPixels::L8, 0xFF404040, 0xFF404040, false},
                      DdsCase{"a8", DdsPixels::A8, 0x7F123456, 0x7F000000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DdsReaderTest, VolumeSlicesFollowEachOther) {
    // At 2 x 1 x 2 the first two values are slice 0 and the last two slice 1. The decoded array
    // must keep that order with no gap between slices.
    const std::vector<u32> px = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const std::vector<u8> file = encodeDds(px, 2, 1, 2, DdsPixels::X8R8G8B8, true);
    Image img;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), img));
    EXPECT_TRUE(img.volume);
    EXPECT_EQ(img.depth, 2u);
    EXPECT_EQ(img.argb, px);
}

TEST(DdsReaderTest, RefusesTruncatedCompressedAndBadFiles) {
    std::vector<u8> file = encodeDds({0xFF000000, 0xFF000000}, 2, 1, 1, DdsPixels::A8R8G8B8, false);
    Image img;
    // Every prefix is refused, never read past.
    for (size_t n = 0; n < file.size(); ++n) {
        // The longest prefix lacks just the last byte of the last pixel, so the size check has to
        // be exact.
        EXPECT_FALSE(decodeDds(file.data(), n, img)) << n;
    }
    std::vector<u8> dxt = file;
    // The header starts after the 4-byte magic, and the flags of its pixel format lie 76 bytes
    // into it.
    dxt[4 + 76] |= 0x4;  // four-character code: compressed
    EXPECT_FALSE(decodeDds(dxt.data(), dxt.size(), img));
    std::vector<u8> huge = file;
    // Width is a little-endian field 12 bytes into the header. Setting its top byte turns 2 into
    // 0x7F000002.
    huge[4 + 12 + 3] = 0x7F;  // width beyond any texture
    EXPECT_FALSE(decodeDds(huge.data(), huge.size(), img));
    std::vector<u8> magic = file;
    magic[0] = 'X';
    EXPECT_FALSE(decodeDds(magic.data(), magic.size(), img));
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
    // The third pixel is blue with zero alpha. Its colour must survive, so decoding may not
    // multiply colour by alpha or clear transparent pixels.
    const std::vector<u32> px = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFF123456};
    const std::vector<u8> png = encodePng(px, 2, 2, true);
    Image img;
    ASSERT_TRUE(decodeImage(png.data(), png.size(), img));
    EXPECT_EQ(img.fileFormat, ImageFileFormat::Png);
    EXPECT_TRUE(img.hasAlpha);
    EXPECT_EQ(img.argb, px);
    const std::vector<u8> opaque = encodePng(px, 2, 2, false);
    // The same Image is used again, so a successful decode has to reset hasAlpha, which the
    // previous file left true. The first pixel loses its 0x80 alpha and reads as opaque.
    ASSERT_TRUE(decodeImage(opaque.data(), opaque.size(), img));
    EXPECT_FALSE(img.hasAlpha);
    EXPECT_EQ(img.argb[0], 0xFFFF0000u);
    const std::vector<u8> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(decodeImage(junk.data(), junk.size(), img));
    EXPECT_FALSE(decodeImage(png.data(), png.size() / 2, img));
}

// The offset of the first chunk of a type in a PNG file of ours.
size_t chunkAt(const std::vector<u8>& png, const char* type) {
    // Chunks begin after the 8-byte signature. Each one is a 4-byte length, a 4-byte type, the
    // data and a 4-byte checksum, hence the step of 12 plus the length: an IHDR at 8 with 13 data
    // bytes puts the next chunk at 33. The offset returned is that of the length field, so the
    // data starts 8 bytes further on.
    for (size_t at = 8; at + 8 <= png.size();) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            return at;
        }
        at += 12 + (size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 |
                    png[at + 3]);
    }
    // A missing chunk fails the test but does not stop it; the caller carries on with offset 0.
    ADD_FAILURE() << "no " << type;
    return 0;
}

// Overwrites four bytes in place, highest byte first as PNG stores its numbers. The vector must
// already reach at + 4.
void putBigEndian(std::vector<u8>& b, size_t at, u32 v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = u8(v >> (24 - 8 * i));
    }
}

// An uncompressed 32-bit targa, top row first, with the pixels given (none for a
// header alone).
std::vector<u8> targa(u16 width, u16 height, const std::vector<u32>& argb) {
    // The 18-byte header: type 2 is uncompressed true colour, sizes are little-endian, 32 is the
    // bits per pixel, and 0x28 combines the top-row-first bit 0x20 with 8 alpha bits.
    std::vector<u8> file = {0,          0,
                            2,          0,
                            0,          0,
                            0,          0,
                            0,          0,
                            0,          0,
                            u8(width),  u8(width >> 8),
                            u8(height), u8(height >> 8),
                            32,         0x28};
    for (u32 p : argb) {
        // Low byte first gives the blue, green, red, alpha order of a targa: 0x80FF0000 is stored
        // as 00 00 FF 80.
        file.insert(file.end(), {u8(p), u8(p >> 8), u8(p >> 16), u8(p >> 24)});
    }
    return file;
}

// Damaged files must not make the decoder size its buffers from them.
TEST(ImageTest, ImagesLargerThanATextureOrTheirFileAreRefused) {
    Image img;
    // These two files pin the limit for a side: 16384 is accepted and 16385 refused.
    const std::vector<u8> widest = encodePng(std::vector<u32>(16384, 0xFF102030), 16384, 1, false);
    ASSERT_TRUE(decodeImage(widest.data(), widest.size(), img));
    const std::vector<u8> tooWide = encodePng(std::vector<u32>(16385, 0xFF102030), 16385, 1, false);
    EXPECT_FALSE(decodeImage(tooWide.data(), tooWide.size(), img));

    const std::vector<u8> small = encodePng(std::vector<u32>(64, 0xFF102030), 8, 8, false);
    std::vector<u8> idatPastEnd = small;
    // The chunk now claims almost 2 GiB of data, far past the end of the file.
    putBigEndian(idatPastEnd, chunkAt(small, "IDAT"), 0x7FFFFFF0u);
    EXPECT_FALSE(decodeImage(idatPastEnd.data(), idatPastEnd.size(), img));
    // A header asking for 16384 x 16384 pixels over a few bytes of data.
    std::vector<u8> hugeHeader = small;
    // IHDR data opens with the width, then the height. Both sides are within the limit, so the
    // refusal has to come from comparing the size with the data: the pixels would take 1 GiB at 4
    // bytes each.
    putBigEndian(hugeHeader, chunkAt(small, "IHDR") + 8, 16384);
    putBigEndian(hugeHeader, chunkAt(small, "IHDR") + 12, 16384);
    EXPECT_FALSE(decodeImage(hugeHeader.data(), hugeHeader.size(), img));
    // The unpatched file still loads, which ties the refusals to the patches and shows that img
    // can be used after a failed decode.
    ASSERT_TRUE(decodeImage(small.data(), small.size(), img));
    EXPECT_EQ(img.width, 8u);

    // Without chunks to check, the pixels must still be in the file.
    const std::vector<u8> tga = targa(2, 2, {0x80FF0000, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF});
    ASSERT_TRUE(decodeImage(tga.data(), tga.size(), img));
    EXPECT_EQ(img.argb[0], 0x80FF0000u);
    // Both sides are under 16384, but the header promises about 458 million bytes of pixels and
    // none follow.
    const std::vector<u8> bigTga = targa(11776, 9727, {});
    EXPECT_FALSE(decodeImage(bigTga.data(), bigTga.size(), img));

    // A JPEG whose Huffman table counts 257 symbols (the decoder's tables hold 256), and
    // one, after fill bytes, whose table runs past the file: refused before decoding.
    std::vector<u8> jpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x14, 0x00, 255, 2};
    // Completes the 16 counts, 255 + 2 + 14 zeros = 257 symbols, and then adds the 257 symbols
    // themselves. The segment length 0x0114 = 276 agrees with this: 2 + 1 + 16 + 257.
    jpeg.resize(jpeg.size() + 14, 0);
    jpeg.resize(jpeg.size() + 257, 1);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    EXPECT_FALSE(decodeImage(jpeg.data(), jpeg.size(), img));
    // The table claims 0xFFFF bytes, but three follow its length field.
    const std::vector<u8> cut = {0xFF, 0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0xFF, 0xFF, 0x00, 1, 0};
    EXPECT_FALSE(decodeImage(cut.data(), cut.size(), img));
}

class TextureLoadTest : public test::GlTest {
protected:
    // Reads level 0 of a texture with 4 bytes per pixel. Rows are copied one at a time because the
    // pitch may be wider than the row, while the result is packed for comparison with the source
    // pixels.
    std::vector<u32> readTexture(d3d9::Texture& t) {
        d3d9::LockedRect r;
        EXPECT_TRUE(t.lockRect(0, r, d3d9::LockReadOnly));
        std::vector<u32> px(t.width() * t.height());
        for (u32 y = 0; y < t.height(); ++y) {
            std::memcpy(&px[y * t.width()], static_cast<u8*>(r.bits) + y * u32(r.pitch),
                        t.width() * 4);
        }
        t.unlockRect(0);
        return px;
    }
};

TEST_F(TextureLoadTest, FromMemoryKeepsTheImageSizeAndFormat) {
    // 3 x 2 is not a power of two: it loads as it is.
    const std::vector<u32> px = {0xFF010203, 0xFF040506, 0xFF070809,
                                 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
    const std::vector<u8> png = encodePng(px, 3, 2, false);
    ImageInfo info;
    auto t = createTextureFromFileInMemory(device(), png.data(), png.size(), {}, &info);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.width, 3u);
    EXPECT_EQ(info.height, 2u);
    EXPECT_EQ(info.format, d3d9::Format::X8R8G8B8);
    EXPECT_EQ(info.imageFileFormat, ImageFileFormat::Png);
    // An image without alpha becomes X8R8G8B8; one with alpha becomes A8R8G8B8, as the file test
    // below expects.
    EXPECT_EQ(t->getFormat(), d3d9::Format::X8R8G8B8);
    EXPECT_EQ(readTexture(*t), px);
    const std::vector<u8> bad = {0x89, 'P', 'N', 'G', 0, 0};
    EXPECT_EQ(createTextureFromFileInMemory(device(), bad.data(), bad.size(), {}, &info), nullptr);
}

TEST_F(TextureLoadTest, FromFileFindsAPathWhateverItsCase) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("kx_d3dx9_" + std::to_string(getpid()));
    fs::create_directories(dir / "Textures");
    const std::vector<u32> px = {0x80FF0000};
    ASSERT_TRUE(
        tools::etx::writeFile((dir / "Textures" / "Eggs.PNG").string(), encodePng(px, 1, 1, true)));
    ImageInfo info;
    // Both the backslashes and the lower-case names differ from Textures/Eggs.PNG on disk, so the
    // loader has to resolve the directory as well as the file name.
    auto t = createTextureFromFile(device(), dir.string() + "\\textures\\eggs.png", {}, &info);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getFormat(), d3d9::Format::A8R8G8B8);
    EXPECT_EQ(readTexture(*t), px);
    EXPECT_EQ(createTextureFromFile(device(), (dir / "none.png").string(), {}, &info), nullptr);
    fs::remove_all(dir);
}

TEST_F(TextureLoadTest, VolumeFromDds) {
    const std::vector<u32> px = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const std::vector<u8> dds = encodeDds(px, 1, 2, 2, DdsPixels::A8R8G8B8, true);
    ImageInfo info;
    auto v = createVolumeTextureFromFileInMemory(device(), dds.data(), dds.size(), {}, &info);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(info.depth, 2u);
    EXPECT_EQ(info.resourceType, d3d9::ResourceType::VolumeTexture);
    EXPECT_EQ(v->depth(), 2u);
    d3d9::LockedBox box;
    ASSERT_TRUE(v->lockBox(0, box, d3d9::LockReadOnly));
    // At 1 x 2 x 2, index 3 is slice 1, row 1. Plain indexing works here when rows are 4 bytes and
    // slices 8, with no padding.
    EXPECT_EQ(static_cast<u32*>(box.bits)[3], 0xFFFFFFFFu);
    v->unlockBox(0);
    // A 2D DDS is no volume for the 2D loader's sibling, but loads as depth 1.
    const std::vector<u8> flat = encodeDds({0xFF000000}, 1, 1, 1, DdsPixels::A8R8G8B8, false);
    EXPECT_NE(createVolumeTextureFromFileInMemory(device(), flat.data(), flat.size(), {}, &info),
              nullptr);
    // The 2D loader refuses a volume file rather than returning its first slice.
    EXPECT_EQ(createTextureFromFileInMemory(device(), dds.data(), dds.size(), {}, &info), nullptr);
}

}  // namespace
}  // namespace kx::d3dx9
