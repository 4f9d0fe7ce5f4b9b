/*
 * Reads a material from its file and sends it to the Direct3D 9 fixed-function device. load fills
 * the parallel lists of textures and stages, then the colours, then the texture matrices with
 * their optional animation. deriveDeviceMaterial converts the colours to the device's form, and
 * apply sends that converted copy, so a colour changed afterwards has no effect until
 * deriveDeviceMaterial runs again. The stage count of the last apply is shared by all materials,
 * which is how a material switches off stages left over from the one before.
 */
#include "engine/materials/material.h"

#include "core/code/error_status.h"
#include "core/math/math_utils.h"
#include "engine/animation/tex_matrix_controller.h"
#include "engine/cache/file_values.h"
#include "engine/cache/texture_cache.h"
#include "engine/renderer/d3d_convert.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene/instance.h"
#include "engine/scene/render_context.h"
#include "port/d3d9/device.h"

namespace kx::engine::renderer {

namespace {

// Bytes per entry in the file, used to check a stored count against the file before memory is
// reserved for it.
constexpr u32 kTextureEntrySize = 36;
// Five floats of four bytes each.
constexpr u32 kMatrixEntrySize = 20;

// How many stages the last applied material used; stages beyond the next
// material's are switched off. All eight before the first one.
u32 previousStageCount = d3d9::kMaxStages;

// Maps 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
d3d9::ColorValue toColorValue(const math::ColorRGBA& c) {
    return {float(c.r) / 255.0f, float(c.g) / 255.0f, float(c.b) / 255.0f, float(c.a) / 255.0f};
}

// Direct3D takes the offset of two-component coordinates from the third row.
void moveTranslationToThirdRow(math::Matrix44& m) {
    m.m[2][0] = m.m[3][0];
    m.m[2][1] = m.m[3][1];
}

// Reads into a local array first, so a short read leaves out unchanged.
bool readColor(fs::File& file, math::ColorRGBA& out) {
    u8 c[4];
    if (file.read(c, 4) != 4) {
        return false;
    }
    out = math::ColorRGBA(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace

u32 colorOpOfBlendCode(u32 code) {
    switch (code) {
        case 1: return d3d9::OpModulate2x;
        case 2: return d3d9::OpBlendTextureAlpha;
        case 3: return d3d9::OpAdd;
        default: return d3d9::OpModulate;
    }
}

// The colours still hold their member defaults here, so a material whose load fails early keeps a
// white diffuse and ambient device material.
Material::Material(const AssetID& id, u32 flags) : id(id), flags(flags) {
    deriveDeviceMaterial();
}

// With no stages, apply switches off the stages used before it and the surface is drawn from these
// colours alone, until setTexture adds one.
Material::Material(math::ColorRGBA diffuse, math::ColorRGBA ambient, math::ColorRGBA extraColor,
                   math::ColorRGBA specular, float power)
    : id(0, 0),
      flags(0),
      ambient(ambient),
      diffuse(diffuse),
      extraColor(extraColor),
      specular(specular),
      power(power) {
    deriveDeviceMaterial();
}

void Material::deriveDeviceMaterial() {
    d3dMaterial.diffuse = toColorValue(diffuse);
    d3dMaterial.ambient = toColorValue(ambient);
    d3dMaterial.specular = toColorValue(specular);
    d3dMaterial.emissive = {0, 0, 0, 0};
    d3dMaterial.power = power;
}

// Expects empty lists: entries are appended, while animation indices count from the start of
// textureMatrices. On failure, entries already read stay in place.
bool Material::load(fs::File& file) {
    u16 nameLength = 0;
    if (!readValue(file, nameLength) || !skipBytes(file, nameLength)) {
        return false;
    }
    u32 textureCount = 0;
    if (!readValue(file, textureCount) || !fileHolds(file, textureCount, kTextureEntrySize)) {
        return false;
    }
    textures.reserve(textures.size() + textureCount);
    stages.reserve(stages.size() + textureCount);
    for (u32 i = 0; i < textureCount; ++i) {
        AssetID textureId(0, 0);
        if (!textureId.read(file)) {
            return false;
        }
        // Stays null when textures are suppressed or the id is invalid; the null is still stored,
        // so that textures and stages keep matching indices.
        std::shared_ptr<Texture> texture;
        if ((flags & kNoTextures) == 0 && textureId.isValid()) {
            texture = TextureCache::get(textureId, true, 0);
        }
        u32 addressU = 0, addressV = 0, texCoordIndex = 0, matrixIndex = 0, blend = 0;
        if (!readValue(file, addressU) || !readValue(file, addressV) || !skipBytes(file, 8)) {
            return false;
        }
        if (texture) {
            // The address mode is set on the texture object, not on the stage, so other holders of
            // the same object see the change.
            texture->setAddressMode(addressU, addressV);
        }
        if (!readValue(file, texCoordIndex) || !readValue(file, matrixIndex) ||
            !readValue(file, blend)) {
            return false;
        }
        TextureStage stage;
        stage.texCoordIndex = texCoordIndex;
        stage.textureMatrixIndex = matrixIndex;
        stage.colorOp = colorOpOfBlendCode(blend);
        // Blend code 1 gives OpModulate2x for colour with OpModulate for alpha; code 2 gives
        // OpBlendTextureAlpha with OpAdd.
        stage.alphaOp = stage.colorOp == d3d9::OpAdd || stage.colorOp == d3d9::OpBlendTextureAlpha
                            ? d3d9::OpAdd
                            : d3d9::OpModulate;
        textures.push_back(std::move(texture));
        stages.push_back(stage);
    }
    u32 fileFlags = 0;
    if (!readColor(file, ambient) || !readColor(file, diffuse) || !readColor(file, extraColor) ||
        !readColor(file, specular) || !readValue(file, power) || !readValue(file, fogId) ||
        !readValue(file, auxId) || !readValue(file, fileFlags)) {
        return false;
    }
    // Merged with the constructor's flags. The textures have been handled by now, so a kNoTextures
    // bit from the file does not affect this load.
    flags |= fileFlags;
    if (textureCount == 0) {
        // No texture block follows; a plain material still draws in its colours.
        deriveDeviceMaterial();
        return true;
    }
    u32 matrixCount = 0;
    if (!readValue(file, matrixCount) || !fileHolds(file, matrixCount, kMatrixEntrySize)) {
        return false;
    }
    textureMatrices.reserve(textureMatrices.size() + matrixCount);
    for (u32 i = 0; i < matrixCount; ++i) {
        float v[5];
        if (file.read(v, sizeof(v)) != sizeof(v)) {
            return false;
        }
        TextureMatrixEntry entry;
        entry.matrix = math::makeTextureMatrix(v[0], v[1], v[2], v[3], v[4]);
        moveTranslationToThirdRow(entry.matrix);
        textureMatrices.push_back(std::move(entry));
    }
    u32 animationCount = 0;
    // Each animation entry holds at least its index.
    if (!readValue(file, animationCount) || !fileHolds(file, animationCount, 4)) {
        return false;
    }
    for (u32 i = 0; i < animationCount; ++i) {
        u32 index = 0;
        if (!readValue(file, index)) {
            return false;
        }
        if (index < matrixCount) {
            code::ErrorStatus status("Loading Texture Matrix Animation ");
            auto controller = std::make_shared<animation::TexMatrixController>();
            textureMatrices[index].animation = controller;
            // The controller reads from the same file, so the next index is taken from wherever
            // this load stops.
            controller->load(file, &status);
        }
    }
    deriveDeviceMaterial();
    return true;
}

void Material::apply(const scene::RenderContext& context) {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return;
    }
    if (context.fogSet != nullptr) {
        context.fogSet->apply(fogId);
    }
    for (TextureMatrixEntry& entry : textureMatrices) {
        if (entry.animation) {
            entry.animation->evaluate(context.time, entry.matrix);
            // The controller has just been handed the stored matrix to update, so the offset must
            // be moved again on each apply.
            moveTranslationToThirdRow(entry.matrix);
        }
    }
    device->setMaterial(d3dMaterial);
    using d3d9::StageState;
    // Stages beyond the device's limit are ignored.
    const u32 count = u32(std::min<size_t>(stages.size(), d3d9::kMaxStages));
    for (u32 i = 0; i < count; ++i) {
        const TextureStage& s = stages[i];
        device->setTextureStageState(i, StageState::TexCoordIndex, s.texCoordIndex);
        device->setTextureStageState(i, StageState::ColorOp, s.colorOp);
        device->setTextureStageState(i, StageState::AlphaOp, s.alphaOp);
        // Indexing textures by stage relies on both lists having the same length, which load and
        // setTexture maintain.
        if (textures[i]) {
            textures[i]->apply(i);
        } else if (device->getTexture(i) != nullptr) {
            // An empty slot binds nothing; the bound-texture table must then
            // forget what it recorded, or the next apply would skip its bind.
            device->setTexture(i, nullptr);
            Texture::clearBoundTextures();
        }
        if (!textureMatrices.empty()) {
            device->setTransform(d3d9::textureTransform(i),
                                 toDevice(getTextureMatrix(s.textureMatrixIndex)));
        } else {
            device->setTransform(d3d9::textureTransform(0), toDevice(math::Matrix44()));
        }
    }
    // If the last material used three stages and this one uses one, stages 1 and 2 are disabled
    // here.
    for (u32 i = count; i < previousStageCount; ++i) {
        device->setTextureStageState(i, StageState::ColorOp, d3d9::OpDisable);
        device->setTextureStageState(i, StageState::AlphaOp, d3d9::OpDisable);
    }
    previousStageCount = count;
}

// Setting stage 2 on an empty material creates three slots, with 0 and 1 left null. An existing
// stage keeps its blend settings and only changes its texture.
void Material::setTexture(std::shared_ptr<Texture> texture, u32 stage) {
    if (stage >= textures.size()) {
        textures.resize(stage + 1);
        stages.resize(stage + 1);
        stages[stage] = TextureStage{};
    }
    textures[stage] = std::move(texture);
}

std::shared_ptr<Texture> Material::getTexture(u32 stage) const {
    return stage < textures.size() ? textures[stage] : nullptr;
}

// An index past the end gives the identity. The reference may point into the list, so it must not
// be kept across additions to it.
const math::Matrix44& Material::getTextureMatrix(u32 index) const {
    static const math::Matrix44 identity;
    return index < textureMatrices.size() ? textureMatrices[index].matrix : identity;
}

// Replaces an existing entry or creates the first one; other indices are ignored. The matrix is
// stored as given, so its offset must already be in the third row.
void Material::setTextureMatrix(const math::Matrix44& m, u32 index) {
    if (index < textureMatrices.size()) {
        textureMatrices[index].matrix = m;
    } else if (textureMatrices.empty() && index == 0) {
        textureMatrices.push_back(TextureMatrixEntry{m, nullptr});
    }
}

}  // namespace kx::engine::renderer
