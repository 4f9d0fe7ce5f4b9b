/*
 * Writes small texture and material files with the tool writers, loads them through MaterialCache
 * and checks the result at three depths: the loaded fields, the device state that apply leaves,
 * and the pixels of a drawn screen. Entries and texture files meet through their name hashes, so a
 * texture has to be written before the material that names it is loaded. The last test builds its
 * materials directly, without files, to follow the device state from one apply to the next.
 */
#include "engine/materials/material.h"

#include <gtest/gtest.h>

#include "engine/animation/tex_matrix_controller.h"
#include "engine/cache/material_cache.h"
#include "engine/renderer/texture.h"
#include "engine/scene/instance.h"
#include "engine/scene/render_context.h"
#include "tests/engine/cache/asset_renderer_test.h"
#include "tools/etx/etx_writer.h"
#include "tools/material/material_writer.h"

namespace kx::engine::renderer {
namespace {

using tools::material::MaterialFile;
using tools::material::TextureEntry;

// The hashes come from an AssetID in the "tex" namespace, the one writeTexture stores under, so
// the name alone links an entry to its file. Fields not set here keep the defaults of
// TextureEntry.
TextureEntry entryOf(const char* name, u32 blend, u32 matrixIndex = 0) {
    const AssetID id(name, "tex");
    TextureEntry e;
    e.nameHash = id.nameHash;
    e.namespaceHash = id.namespaceHash;
    e.blend = blend;
    e.matrixIndex = matrixIndex;
    return e;
}

class MaterialTest : public test::AssetRendererTest {
protected:
    void writeTexture(const char* name, std::vector<u32> argb, u32 w, u32 h) {
        files_.writeAsset(name, "tex", AssetType::Texture,
                          tools::etx::makeTextureEtx(tools::etx::encodePng(argb, w, h, true)));
    }
    // Goes through the cache as the engine does, with no creator flags. The cache looks materials
    // up by name, so a test that needs a second material gives it a name of its own.
    std::shared_ptr<Material> material(const MaterialFile& m, const char* name = "m") {
        files_.writeAsset(name, "mat", AssetType::Material, tools::material::makeMaterialEma(m));
        return MaterialCache::get(name, "mat", false, 0);
    }
    // The whole target with one texture coordinate set, white vertices.
    void drawScreen(Material& m, float time) {
        hudFrame([&] {
            // With lighting off the vertices' own white is used, and a modulate stage then leaves
            // the texel's colour unchanged.
            device().setRenderState(d3d9::RenderState::Lighting, 0);
            scene::RenderContext context;
            context.time = time;
            m.apply(context);
            // Set after apply, so that these filters win over any it has chosen. Point sampling
            // returns exact texel colours, so the pixel checks need not allow for a mix of
            // neighbouring texels.
            for (u32 i = 0; i < 2; ++i) {
                device().setSamplerState(i, d3d9::SamplerState::MinFilter, d3d9::FilterPoint);
                device().setSamplerState(i, d3d9::SamplerState::MagFilter, d3d9::FilterPoint);
            }
            device().setFvf(d3d9::FvfXyz | d3d9::FvfDiffuse | d3d9::FvfTex1);
            draw(rect(0, 0, float(width_), float(height_), 0xFFFFFFFF));
        });
    }
};

TEST_F(MaterialTest, FileLayoutAndBlendCodes) {
    writeTexture("a", {0xFF808080}, 1, 1);
    MaterialFile f;
    // Codes 1, 2 and 3 each give their own pair of operations in the table below, while 9 loads as
    // plain modulate for both colour and alpha.
    f.textures = {entryOf("a", 9), entryOf("a", 2), entryOf("a", 1), entryOf("a", 3)};
    f.textures[0].addressU = 0;
    f.textures[0].addressV = 1;
    f.diffuse = {10, 20, 30, 40};
    f.power = 2.5f;
    f.fogId = 7;
    f.auxId = 3;
    f.flags = 0x4;
    f.matrices = {{2, 2, 0, 0, 0}, {1, 1, 0, 0.25f, 0.5f}};
    auto m = material(f);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->flags, 0x4u);
    ASSERT_EQ(m->stages.size(), 4u);
    const u32 ops[4][2] = {{d3d9::OpModulate, d3d9::OpModulate},
                           {d3d9::OpBlendTextureAlpha, d3d9::OpAdd},
                           {d3d9::OpModulate2x, d3d9::OpModulate},
                           {d3d9::OpAdd, d3d9::OpAdd}};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(m->stages[i].colorOp, ops[i][0]) << i;
        EXPECT_EQ(m->stages[i].alphaOp, ops[i][1]) << i;
    }
    // One shared texture object: the last entry's sampler modes stay on it.
    EXPECT_EQ(m->textures[0], m->textures[3]);
    EXPECT_EQ(m->textures[0]->addressU, u32(d3d9::AddressWrap));
    EXPECT_EQ(m->fogId, 7);
    EXPECT_EQ(m->auxId, 3);
    EXPECT_FLOAT_EQ(m->d3dMaterial.diffuse.g, 20.0f / 255.0f);
    EXPECT_FLOAT_EQ(m->d3dMaterial.power, 2.5f);
    // The offset moves to the third row, where two-component coordinates take it.
    EXPECT_FLOAT_EQ(m->getTextureMatrix(1).m[2][0], m->getTextureMatrix(1).m[3][0]);
    // Index 5 lies past the two matrices of the file and gives a default matrix instead of a read
    // beyond the end.
    EXPECT_EQ(m->getTextureMatrix(5), math::Matrix44());

    // Without textures the file ends after its flags; its colours still count.
    MaterialFile bare;
    bare.diffuse = {1, 2, 3, 4};
    bare.specular = {51, 0, 0, 255};
    bare.power = 4;
    bare.flags = 0x10;
    auto plain = material(bare, "bare");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->flags, 0x10u);
    EXPECT_FLOAT_EQ(plain->d3dMaterial.diffuse.r, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(plain->d3dMaterial.diffuse.a, 4.0f / 255.0f);
    // Colour bytes are divided by 255, so 51 becomes 0.2.
    EXPECT_FLOAT_EQ(plain->d3dMaterial.specular.r, 0.2f);
    EXPECT_FLOAT_EQ(plain->d3dMaterial.power, 4.0f);
}

TEST_F(MaterialTest, TexturelessMaterialDrawsInItsFileColours) {
    MaterialFile f;
    f.ambient = {0, 128, 255, 255};
    auto m = material(f);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->stages.empty());
    hudFrame([&] {
        // Unlit by any light, a lit surface shows the material's ambient colour.
        device().setRenderState(d3d9::RenderState::Lighting, 1);
        // White global ambient light multiplied by the material's ambient colour gives that colour
        // itself, so the pixel should read 0, 128, 255.
        device().setRenderState(d3d9::RenderState::Ambient, 0xFFFFFFFF);
        m->apply(scene::RenderContext{});
        struct V {
            float x, y, z;
        };
        // HUD space has y pointing up with its origin at the top left corner, so the lower edge of
        // the target is at minus the height.
        const V v[] = {{0, 0, 0},
                       {float(width_), 0, 0},
                       {0, -float(height_), 0},
                       {float(width_), -float(height_), 0}};
        device().setFvf(d3d9::FvfXyz);
        ASSERT_TRUE(device().drawPrimitiveUp(d3d9::Primitive::TriangleStrip, 2, v, sizeof(V)));
        device().setRenderState(d3d9::RenderState::Lighting, 0);
    });
    const u32 c = rgb(20, 20);
    EXPECT_EQ(c >> 16, 0u);
    // Green passes through a float (128 / 255) and back to a byte, so it may round to a neighbour;
    // 0 and 255 convert exactly.
    EXPECT_NEAR(double((c >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(c & 0xFF, 255u);
}

// Bit 0 stops textures from being loaded when the creator passes it. The stages are still built
// with their operations, so the stage count and blend codes match the file while the texture slots
// stay null.
TEST_F(MaterialTest, FlagZeroKeepsStagesWithoutTextures) {
    writeTexture("a", {0xFF808080}, 1, 1);
    MaterialFile f;
    f.textures = {entryOf("a", 0), entryOf("a", 3)};
    f.flags = 0x1;  // set by the file: the textures before it are already read
    auto fromFile = material(f);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_NE(fromFile->textures[0], nullptr);

    // The same content under a second name keeps this lookup apart from the material already
    // loaded as "m".
    files_.writeAsset("m2", "mat", AssetType::Material, tools::material::makeMaterialEma(f));
    auto byCreator = MaterialCache::get("m2", "mat", false, 1);
    ASSERT_NE(byCreator, nullptr);
    ASSERT_EQ(byCreator->stages.size(), 2u);
    EXPECT_EQ(byCreator->textures[0], nullptr);
    EXPECT_EQ(byCreator->stages[1].colorOp, u32(d3d9::OpAdd));
}

TEST_F(MaterialTest, DamagedFilesFailWithoutReservingTheirCounts) {
    MaterialFile good;
    // No texture file is written for this entry: a texture that can't be found does not make the
    // material fail.
    good.textures = {entryOf("missing", 0)};
    good.matrices = {{1, 1, 0, 0, 0}};
    good.animations = {{5, {}}};  // names no matrix: the index alone
    ASSERT_NE(material(good, "good"), nullptr);

    struct Case {
        const char* name;
        MaterialFile file;
        size_t cut;  // bytes removed from the end
    };
    MaterialFile manyTextures = good;
    // The override changes the count in the file but adds no entries, so the reader runs out of
    // bytes long before the count is reached. Reserving memory for the stated count first would
    // ask for gigabytes.
    manyTextures.textureCountOverride = 0x7FFFFFFF;
    MaterialFile manyMatrices = good;
    manyMatrices.matrixCountOverride = 0x10000000;
    MaterialFile manyAnimations = good;
    manyAnimations.animationCountOverride = 0xFFFFFFFF;
    const Case cases[] = {
        {"texture count", manyTextures, 0},
        {"matrix count", manyMatrices, 0},
        {"animation count", manyAnimations, 0},
        {"short", good, 3},
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes = tools::material::makeMaterialEma(c.file);
        bytes.resize(bytes.size() - c.cut);
        files_.writeAsset(c.name, "mat", AssetType::Material, bytes);
        // The default material is written after this loop, so a failed load is expected to give
        // null here.
        EXPECT_EQ(MaterialCache::get(c.name, "mat", true, 0), nullptr) << c.name;
    }
    // A missing material file falls back to the default material.
    files_.writeAsset("default", "default", AssetType::Material,
                      tools::material::makeMaterialEma(MaterialFile{}));
    EXPECT_NE(MaterialCache::get("nothing", "mat", true, 0), nullptr);
}

TEST_F(MaterialTest, StagesBlendOnScreen) {
    writeTexture("red", {0xFF640000}, 1, 1);
    writeTexture("green", {0xFF003200}, 1, 1);
    MaterialFile f;
    f.textures = {entryOf("red", 0), entryOf("green", 3)};
    auto m = material(f);
    ASSERT_NE(m, nullptr);
    drawScreen(*m, 0);
    // The first stage multiplies white by 0x640000, the second adds 0x003200, which makes
    // 0x643200. Textures of one pixel give the same colour wherever the target is read.
    EXPECT_EQ(rgb(10, 10), 0x643200u);
}

TEST_F(MaterialTest, AnimatedTextureMatricesMoveTheImage) {
    writeTexture("halves", {0xFFFF0000, 0xFF00FF00}, 2, 1);
    MaterialFile f;
    f.textures = {entryOf("halves", 0, 0)};
    f.matrices = {{1, 1, 0, 0, 0}};
    tools::material::MatrixAnimation a;
    a.matrixIndex = 0;
    // Curves 0 and 1 have no keys and hold 1, the first two values of the static matrix. Curve 3
    // runs from 0 at time 0 to 0.5 at time 1.
    a.curves[0].defaultValue = 1;
    a.curves[1].defaultValue = 1;
    a.curves[3].keys = {{0, 0, 0}, {1, 0.5f, 0}};
    f.animations = {a};
    auto m = material(f);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->textureMatrices[0].animation, nullptr);
    drawScreen(*m, 0);
    EXPECT_EQ(rgb(8, 20), 0xFF0000u);
    EXPECT_EQ(rgb(56, 20), 0x00FF00u);
    // Half the image is one of its two texels: the left side now samples green, and the right side
    // runs past the edge and wraps round to red.
    drawScreen(*m, 1);
    EXPECT_EQ(rgb(8, 20), 0x00FF00u);
    EXPECT_EQ(rgb(56, 20), 0xFF0000u);
}

TEST_F(MaterialTest, ApplyDisablesTheStagesOfTheMaterialBefore) {
    auto t = Texture::create(4, 4);
    Material three(AssetID(0, 0), 0), one(AssetID(0, 0), 0);
    // Setting a slot past the end adds its stage, by default a modulate stage, so three ends with
    // stages 0 to 2.
    for (u32 i = 0; i < 3; ++i) {
        three.setTexture(t, i);
    }
    one.setTexture(t, 0);
    ASSERT_EQ(one.stages.size(), 1u);
    EXPECT_EQ(one.stages[0].colorOp, u32(d3d9::OpModulate));
    EXPECT_EQ(one.stages[0].texCoordIndex, 0u);

    scene::RenderContext context;
    three.apply(context);
    EXPECT_EQ(device().getTextureStageState(2, d3d9::StageState::ColorOp), u32(d3d9::OpModulate));
    // The 9 marks the transforms of both stages, which shows afterwards which of them apply has
    // overwritten.
    d3d9::Matrix marked;
    marked.at(3, 0) = 9;
    device().setTransform(d3d9::textureTransform(1), marked);
    device().setTransform(d3d9::textureTransform(0), marked);
    one.apply(context);
    // Left enabled, stages 1 and 2 of the earlier material would go on blending into this one's
    // draws.
    EXPECT_EQ(device().getTextureStageState(1, d3d9::StageState::ColorOp), u32(d3d9::OpDisable));
    EXPECT_EQ(device().getTextureStageState(2, d3d9::StageState::AlphaOp), u32(d3d9::OpDisable));
    // Without texture matrices only stage 0's transform is set (to the identity).
    EXPECT_EQ(device().getTransform(d3d9::textureTransform(0)).at(3, 0), 0);
    EXPECT_EQ(device().getTransform(d3d9::textureTransform(1)).at(3, 0), 9);

    // A fog set in the record gets the material's fog id: none of its fogs
    // matches, so the renderer is handed no fog and switches fog off.
    scene::FogSet fogs(AssetID(0, 0));
    one.fogId = 5;
    // Switched on beforehand, so that the 0 read back must come from apply.
    device().setRenderState(d3d9::RenderState::FogEnable, 1);
    scene::RenderContext withFog;
    withFog.fogSet = &fogs;
    one.apply(withFog);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::FogEnable), 0u);

    // An empty slot binds nothing.
    Material empty(AssetID(0, 0), 0);
    empty.setTexture(nullptr, 0);
    empty.apply(context);
    EXPECT_EQ(device().getTexture(0), nullptr);
    // The texture has to be bound again after the empty material, not assumed to be still in place
    // from the earlier apply.
    one.apply(context);
    EXPECT_EQ(device().getTexture(0), t->getDeviceTexture());
}

}  // namespace
}  // namespace kx::engine::renderer
