#include "engine/scene/model_material.h"

#if __has_include("engine/materials/material.h") && __has_include("engine/cache/material_cache.h")
#include "engine/cache/material_cache.h"
#include "engine/materials/material.h"
#include "engine/scene/instance.h"
#define KX_HAVE_MATERIAL 1
#endif

namespace kx::engine::scene::materials {

#ifdef KX_HAVE_MATERIAL

bool available() {
    return true;
}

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
    if (context.fogSet != nullptr) {
        context.fogSet->apply(material.fogId);
    }
}

#else

bool available() {
    return false;
}

std::shared_ptr<renderer::Material> get(const AssetID&, bool) {
    return nullptr;
}

std::shared_ptr<renderer::Material> fromColours(const math::ColorRGBA&, const math::ColorRGBA&,
                                                const math::ColorRGBA&, const math::ColorRGBA&,
                                                float) {
    return nullptr;
}

u32 getFlags(const renderer::Material&) {
    return 0;
}

void addFlags(renderer::Material&, u32) {}

void apply(renderer::Material&, const RenderContext&) {}

#endif

}  // namespace kx::engine::scene::materials
