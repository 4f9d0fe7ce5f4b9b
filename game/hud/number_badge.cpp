/*
 * Draws a number into a texture of its own and shows that over a background picture. The
 * constructor loads the background, sizes the text texture from it and draws the first number;
 * later setNumber() calls redraw the texture only on a change. render() just moves and fades the
 * two finished quads, so it costs no text drawing.
 */
#include "game/hud/number_badge.h"

#include <algorithm>

#include "core/str/convert.h"
#include "engine/font/glyph_set.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/texture.h"
#include "game/res/glyph_sets.h"
#include "game/res/resources.h"

namespace pollimo::hud {

using kx::engine::renderer::QuadSprite;
using kx::engine::renderer::Texture;

NumberBadge::NumberBadge(s32 number) : number_(number), glyphSet_(res::BadgeFont) {
    background_ = res::loadTexture("hud/items/text_bg.png");
    if (background_) {
        backgroundQuad_ = QuadSprite::createFromTexture(background_, {255, 255, 255, 255});
        const kx::math::Point2 size =
            Texture::getValidSize({s32(background_->getWidth()), s32(background_->getHeight())});
        // Without a background there is no text texture either, so both quads stay null and the
        // badge draws nothing.
        textTexture_ = Texture::create(s16(size.x), s16(size.y));
    }
    if (textTexture_) {
        textQuad_ = QuadSprite::createFromTexture(textTexture_, {255, 255, 255, 255});
    }
    redraw();
}

NumberBadge::~NumberBadge() {
    textQuad_.reset();
    textTexture_.reset();
    backgroundQuad_.reset();
    background_.reset();
}

void NumberBadge::redraw() {
    // Counts calls, even those that return early; the constructor's own call makes it 1 from the
    // start.
    ++redraws_;
    if (!textTexture_) {
        return;
    }
    kx::engine::renderer::TextureLock lock = textTexture_->lock();
    // Wipes the previous digits, which would otherwise show through the new ones. When the glyph
    // set is missing the texture is left blank.
    lock.clear();
    const kx::engine::glyph::GlyphSet* set = res::getGlyphSet(glyphSet_);
    if (!set) {
        return;
    }
    kx::engine::glyph::Box used;
    set->drawTextInBox(used, kx::str::widen(kx::str::toStr<long>(number_)), lock,
                       {255, 255, 255, 255}, kx::engine::glyph::Center, kx::engine::glyph::Center,
                       0, 0, 0, 0, 0);
}

void NumberBadge::setNumber(s32 number) {
    if (number != number_) {
        number_ = number;
        redraw();
    }
}

kx::math::Point2 NumberBadge::getSize() const {
    return background_
               ? kx::math::Point2{s32(background_->getWidth()), s32(background_->getHeight())}
               : kx::math::Point2{0, 0};
}

void NumberBadge::render(s32 alpha, kx::math::Point2 position) {
    // The background comes first so that the number lands on top of it.
    for (QuadSprite* quad : {backgroundQuad_.get(), textQuad_.get()}) {
        if (!quad) {
            continue;
        }
        // The half pixel puts texels on pixels, as the frame images do.
        quad->x = float(position.x) - 0.5f;
        quad->y = float(position.y) - 0.5f;
        // Clamped before the narrowing: as a u8, 300 would wrap to 44 and -1 to 255.
        quad->setAlpha(u8(std::clamp(alpha, 0, 255)));
        quad->update();
        quad->render();
    }
}

}  // namespace pollimo::hud
