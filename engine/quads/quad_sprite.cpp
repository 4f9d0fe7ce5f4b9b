/*
 * Draws a textured or coloured quad under its own world matrix. Setters change the quad's vertices
 * and upload them at once, while position, size and rotation reach the screen through the world
 * matrix that update builds. So update has to run before render for a move to show. Both stop
 * early once the Visible flag is gone, which the end of a fade-out clears.
 */
#include "engine/quads/quad_sprite.h"

#include <algorithm>

#include "engine/materials/material.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene/render_context.h"

namespace kx::engine::renderer {

namespace {

const math::ColorRGBA kWhite(255, 255, 255, 255);

// The running time adds up frame steps, so a step that frameMove counts as zero also holds a fade
// still. With no renderer it stays 0 and a running fade does not advance.
float now() {
    const Renderer* r = Renderer::getInstance();
    return r != nullptr ? r->getRunningTime() : 0.0f;
}

// A separate material per constructed sprite keeps setTexture on one from changing another.
// Copying a sprite copies only the pointer, so the copies share one material.
std::shared_ptr<Material> ownMaterial() {
    return std::make_shared<Material>(AssetID(0, 0), QuadSprite::kMaterialFlags);
}

}  // namespace

QuadSprite::QuadSprite(float w, float h, u8 layout)
    : width(w / 8), height(h / 8), material(ownMaterial()), quad(layout, kWhite) {}

QuadSprite::QuadSprite(std::shared_ptr<Texture> texture, u8 layout, const math::ColorRGBA& colour)
    : material(ownMaterial()), quad(layout, colour) {
    // Without a texture the width and height stay 0, and the quad is not uploaded here.
    if (texture) {
        width = float(texture->getWidth()) / 8;
        height = float(texture->getHeight()) / 8;
        // The texture coordinates are set first, because the move on the next line empties the
        // pointer.
        quad.resetTexCoords(texture);
        material->setTexture(std::move(texture), 0);
        quad.upload();
    }
}

std::shared_ptr<QuadSprite> QuadSprite::create(float w, float h, u8 layout) {
    return std::make_shared<QuadSprite>(w, h, layout);
}

std::shared_ptr<QuadSprite> QuadSprite::createRect(float w, float h,
                                                   const math::ColorRGBA& colour) {
    auto sprite = std::make_shared<QuadSprite>(w, h, QuadColor);
    sprite->setColor(colour);
    return sprite;
}

std::shared_ptr<QuadSprite> QuadSprite::createFromTexture(std::shared_ptr<Texture> texture,
                                                          const math::ColorRGBA& colour) {
    return std::make_shared<QuadSprite>(std::move(texture), QuadColorTextured, colour);
}

std::shared_ptr<QuadSprite> QuadSprite::createFromTexture(std::shared_ptr<Texture> texture) {
    return std::make_shared<QuadSprite>(std::move(texture), QuadTextured, kWhite);
}

std::shared_ptr<QuadSprite> QuadSprite::createWithLayout(std::shared_ptr<Texture> texture,
                                                         u8 layout) {
    return std::make_shared<QuadSprite>(std::move(texture), layout, kWhite);
}

void QuadSprite::setColor(const math::ColorRGBA& colour) {
    quad.setColor(colour);
    quad.upload();
    alpha = colour.a;
}

void QuadSprite::setAlpha(u8 value) {
    quad.setAlpha(value);
    quad.upload();
    alpha = value;
}

// Swaps the image but keeps width and height; call setSize when the new image should have another
// size on screen.
void QuadSprite::setTexture(std::shared_ptr<Texture> texture) {
    quad.resetTexCoords(texture);
    quad.upload();
    material->setTexture(std::move(texture), 0);
}

std::shared_ptr<Texture> QuadSprite::getTexture() const {
    return material->getTexture(0);
}

void QuadSprite::setSize(s32 w, s32 h) {
    // The size is part of the world scale, so the matrix must be built again. 256 by 64 pixels are
    // kept as 32 by 8.
    flags |= RebuildMatrix;
    width = float(w) / 8;
    height = float(h) / 8;
    quad.setTexCoordsFromSize(material->getTexture(0), w, h);
    quad.upload();
}

// The alpha member holds the full level that fades run to or from, while the moving value goes
// only into the vertices. Clearing FadingOut keeps the two fade flags from being set together.
void QuadSprite::fadeIn(float duration, u8 targetAlpha) {
    fadeStart = now();
    fadeEnd = fadeStart + duration;
    alpha = targetAlpha;
    flags = (flags & ~u32(FadingOut)) | Visible | FadingIn;
}

void QuadSprite::fadeOut(float duration) {
    flags &= ~u32(FadingIn);
    if (isVisible()) {
        fadeStart = now();
        fadeEnd = fadeStart + duration;
        flags |= FadingOut;
    }
}

bool QuadSprite::update() {
    if (!isVisible()) {
        return false;
    }
    if ((flags & (FadingIn | FadingOut)) != 0) {
        const float t0 = now();
        const bool in = (flags & FadingIn) != 0;
        u8 vertexAlpha;
        // With a duration of 0 this test fails at once, so the division below never sees a zero
        // length.
        if (fadeEnd > t0) {
            float t = (t0 - fadeStart) / (fadeEnd - fadeStart);
            t = t < 0 ? 0 : t;  // a clock set back must not make the alpha negative
            // With alpha 200 and a quarter of the time gone, a fade-in gives 50 and a fade-out
            // 150.
            vertexAlpha = u8(in ? float(alpha) * t : float(alpha) * (1.0f - t));
        } else if (in) {
            vertexAlpha = alpha;
            flags &= ~u32(FadingIn);
        } else {
            vertexAlpha = 0;
            flags &= ~u32(Visible | FadingOut);
        }
        quad.setAlpha(vertexAlpha);
        quad.upload();
    }
    if ((flags & RebuildMatrix) != 0) {
        // y counts downwards on screen and upwards in the world, hence the minus. This block
        // leaves RebuildMatrix set, so later writes to x, y or rotation are picked up too.
        world.makeTranslation(x, -y, z);
        world.translate(pivot.x, pivot.y, pivot.z);
        world.rotateZ(rotation);
        world.translate(-pivot.x, -pivot.y, -pivot.z);
        world.scale(width * scale, height * scale, 1);
    }
    return true;
}

bool QuadSprite::render() {
    if (!isVisible() || alpha == 0) {
        return false;
    }
    material->apply(scene::RenderContext{});
    MatrixStack* stack = MatrixStack::getInstance();
    if (stack == nullptr) {
        return false;
    }
    // push and multiply work on the stack that the mode selects, but applyWorld sends the world
    // stack, so the mode must be 1 or 2 here.
    stack->push();
    stack->multiply(world);
    stack->applyWorld();
    quad.render();
    // This restores the stack only; the device keeps the sprite's matrix until the next
    // applyWorld.
    stack->pop();
    return true;
}

}  // namespace kx::engine::renderer
