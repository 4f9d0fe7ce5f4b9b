// What models, their parts and event objects need of materials, in one place:
// the material cache, the colour-made material, the flag bits and applying one.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "core/math/color.h"
#include "engine/asset_id.h"
#include "engine/scene/render_context.h"

namespace kx::engine::renderer {
class Material;
}

namespace kx::engine::scene::materials {

// Material flag bits that models read or set.
inline constexpr u32 kTransparent = 0x2;  // the owning node is queued as transparent
inline constexpr u32 kNoCulling = 0x4;    // parts are drawn with culling off
inline constexpr u32 kUnlit = 0x20;       // lighting is off while the part is drawn

// Always true: models draw with the engine's materials.
bool available();
std::shared_ptr<renderer::Material> get(const AssetID& id, bool useDefault);
std::shared_ptr<renderer::Material> fromColours(const math::ColorRGBA& diffuse,
                                                const math::ColorRGBA& ambient,
                                                const math::ColorRGBA& extra,
                                                const math::ColorRGBA& specular, float power);
u32 getFlags(const renderer::Material& material);
void addFlags(renderer::Material& material, u32 bits);
// Puts the material, and the fog it names when the draw record carries a fog
// set, into the device.
void apply(renderer::Material& material, const RenderContext& context);

}  // namespace kx::engine::scene::materials
