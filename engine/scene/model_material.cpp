/*
 * Forwards to the material cache and the material class, so that code including only the header
 * can use materials while Material stays a forward declaration there.
 */
#include "engine/scene/model_material.h"

#include "engine/cache/material_cache.h"
#include "engine/materials/material.h"

namespace kx::engine::scene::materials {

bool available() {
    return true;
}

// The cache's third argument is fixed at 0 for every caller that comes through here.
std::shared_ptr<renderer::Material> get(const AssetID& id, bool useDefault) {
    return renderer::MaterialCache::get(id, useDefault, 0);
}

std::shared_ptr<renderer::Material> fromColours(const math::ColorRGBA& diffuse,
                                                const math::ColorRGBA& ambient,
                                                const math::ColorRGBA& extra,
                                                const math::ColorRGBA& specular, float power) {
    return std::make_shared<renderer::Material>(diffuse, ambient, extra, specular, power);
}

u32 getFlags(const renderer::Material& material) {
    return material.flags;
}

void addFlags(renderer::Material& material, u32 bits) {
    material.flags |= bits;
}

void apply(renderer::Material& material, const RenderContext& context) {
    material.apply(context);
}

}  // namespace kx::engine::scene::materials
