// A positioned, rotated, scaled and optionally fading quad with a material of
// its own: the building block of menus, HUD, text panels and sprites.
#pragma once

#include <memory>

#include "core/math/color.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/quads/quad2d.h"

namespace kx::engine::renderer {

class Material;
class Texture;

class QuadSprite {
public:
    enum Flags : u32 { RebuildMatrix = 0x1, Visible = 0x2, FadingIn = 0x4, FadingOut = 0x8 };
    // The material flag value quad sprites give their own materials.
    static constexpr u32 kMaterialFlags = 32;

    QuadSprite(float w, float h, u8 layout);
    QuadSprite(std::shared_ptr<Texture> texture, u8 layout, const math::ColorRGBA& colour);
    QuadSprite(const QuadSprite& other) = default;
    QuadSprite& operator=(const QuadSprite&) = delete;

    static std::shared_ptr<QuadSprite> create(float w, float h, u8 layout);
    static std::shared_ptr<QuadSprite> createRect(float w, float h, const math::ColorRGBA& colour);
    static std::shared_ptr<QuadSprite> createFromTexture(std::shared_ptr<Texture> texture,
                                                         const math::ColorRGBA& colour);
    static std::shared_ptr<QuadSprite> createFromTexture(std::shared_ptr<Texture> texture);
    static std::shared_ptr<QuadSprite> createWithLayout(std::shared_ptr<Texture> texture,
                                                        u8 layout);

    void setColor(const math::ColorRGBA& colour);
    void setAlpha(u8 value);
    void setTexture(std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture() const;
    void setSize(s32 w, s32 h);
    void fadeIn(float duration, u8 targetAlpha);
    void fadeOut(float duration);
    // Runs the fade and rebuilds the world matrix; false when invisible.
    bool update();
    // False when invisible or with alpha 0.
    bool render();

    bool isVisible() const { return (flags & Visible) != 0; }

    math::Matrix44 world;
    float x = 0, y = 0, z = 0;
    math::Vector3 pivot;
    float rotation = 0;
    float scale = 1.0f;
    float width = 0, height = 0;  // pixels / 8
    std::shared_ptr<Material> material;
    u32 flags = RebuildMatrix | Visible;
    float fadeStart = 0, fadeEnd = 0;
    u8 alpha = 255;
    Quad2D quad;
};

}  // namespace kx::engine::renderer
