// How a surface is drawn by the fixed-function pipeline: textures on stages
// with their blend operations and (possibly animated) texture matrices, the
// lighting colours and the fog to use. Read from ".ema" assets.
#pragma once

#include <memory>
#include <vector>

#include "core/math/color.h"
#include "core/math/matrix44.h"
#include "engine/asset_id.h"
#include "port/d3d9/types.h"

namespace kx::fs {
class File;
}
namespace kx::engine::animation {
class TexMatrixController;
}
namespace kx::engine::scene {
struct RenderContext;
}

namespace kx::engine::renderer {

class Texture;

struct TextureStage {
    u32 texCoordIndex = 0;
    u32 textureMatrixIndex = 0;
    u32 colorOp = d3d9::OpModulate;
    u32 alphaOp = d3d9::OpModulate;
};

struct TextureMatrixEntry {
    math::Matrix44 matrix;
    std::shared_ptr<animation::TexMatrixController> animation;
};

class Material {
public:
    Material(const AssetID& id, u32 flags);
    Material(math::ColorRGBA diffuse, math::ColorRGBA ambient, math::ColorRGBA extraColor,
             math::ColorRGBA specular, float power);

    // The ".ema" layout after its header; false on a short or damaged file.
    bool load(fs::File& file);
    void apply(const scene::RenderContext& context);

    void setTexture(std::shared_ptr<Texture> texture, u32 stage);
    std::shared_ptr<Texture> getTexture(u32 stage) const;
    const math::Matrix44& getTextureMatrix(u32 index) const;
    void setTextureMatrix(const math::Matrix44& m, u32 index);
    AssetID getAssetID() const { return id; }
    // Rebuilds d3dMaterial from the colours.
    void deriveDeviceMaterial();

    // Flag bit 0: leave the textures named in the file unloaded.
    static constexpr u32 kNoTextures = 0x1;
    // Flag bit 2: models draw this material without culling.
    static constexpr u32 kNoCulling = 0x4;

    AssetID id;
    u32 flags;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<TextureStage> stages;
    std::vector<TextureMatrixEntry> textureMatrices;
    math::ColorRGBA ambient{255, 255, 255, 255};
    math::ColorRGBA diffuse{255, 255, 255, 255};
    math::ColorRGBA extraColor{0, 0, 0, 255};
    math::ColorRGBA specular{0, 0, 0, 255};
    float power = 0;
    s32 fogId = -1;
    s32 auxId = -1;
    d3d9::Material d3dMaterial;
};

// The D3DTEXTUREOP of a blend code in a material file.
u32 colorOpOfBlendCode(u32 code);

}  // namespace kx::engine::renderer
