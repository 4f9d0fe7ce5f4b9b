/*
 * Draws and animates one menu item: an image cell chosen by style, optional text, and an attached
 * image. setup() resets the item and leaves it Hidden; setPhase() starts an entering or leaving
 * animation, which update() steps until it rests as Shown or Hidden. Text is kept as lines and
 * painted white into a texture when next drawn after a change, and two quads on that texture show
 * it as shadow and text in the style's colours. The layout position is where the item rests, and
 * the animation adds an offset to it.
 */
#include "game/menu/menu_sprite.h"

#include <algorithm>

#include "core/str/string_utils.h"
#include "engine/font/glyph_set.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/texture.h"
#include "game/cfg/game_config.h"
#include "game/input/input_interface.h"
#include "game/paths/paths.h"
#include "game/res/glyph_sets.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::menu {

using kx::engine::renderer::QuadSprite;
using kx::engine::renderer::Texture;

namespace {

// Indexed by entry direction and joined with "_in" or "_out" to name an animation, so the order
// must follow the direction values. styleNames likewise follows the style values and forms config
// keys.
const char* const directionNames[] = {"fromleft", "fromright", "fromtop", "frombottom"};
const char* const styleNames[styleCount] = {"normal", "selected", "disabled"};
// Where each glyph set's text sits against the item's box.
const kx::math::Point2 glyphOffsets[res::glyphSetCount] = {
    {0, -3}, {0, 0}, {0, -7}, {0, -8}, {0, -9}};
// Added to the glyph height to get the distance from one line to the next.
constexpr s32 lineGap = 10;

u8 byteKey(const std::string& key) {
    // Keeps the low eight bits: a configured 256 would become 0.
    return u8(cfg::getInteger(key));
}

kx::math::ColorRGBA colourKey(const std::string& prefix) {
    return {byteKey(prefix + ".r"), byteKey(prefix + ".g"), byteKey(prefix + ".b"),
            byteKey(prefix + ".a")};
}

kx::engine::glyph::GlyphSet* glyphSetOf(s32 id) {
    // Checks the range first, so an id for no glyph set gives null, and drawText() then draws
    // nothing.
    return id >= 0 && id < res::glyphSetCount ? res::getGlyphSet(id) : nullptr;
}

}  // namespace

std::string getEntryDirectionName(s32 direction) {
    return direction >= 0 && direction <= FromBottom ? directionNames[direction] : "";
}

// Only Leaving selects "_out"; a Hidden item gets "_in", ready for its entrance. FromLeft gives
// "fromleft_in" or "fromleft_out".
std::string getInOutAnimationName(s32 direction, s32 phase) {
    return getEntryDirectionName(direction) + (phase == Leaving ? "_out" : "_in");
}

s32 nextPowerOfTwo(s32 n) {
    s32 p = 1;
    // 200 gives 256 and 256 stays 256; anything below 2 gives 1, and growth stops at 32768.
    while (p < n && p < 32768) {
        p *= 2;
    }
    return p;
}

MenuSprite::MenuSprite() {
    textColours_.fill({255, 255, 255, 255});
    shadowColours_.fill({255, 255, 255, 255});
    state_ = -1;
}

MenuSprite::~MenuSprite() {
    releaseText();
    active_ = false;
}

void MenuSprite::render(int alpha) {
    draw(0, 0, alpha);
}

void MenuSprite::loadAnimations() {
    setAnimationSet(
        sprites::SpriteAnimationCache::get(paths::getAnimDataPath() + "misc/menu.anim"));
}

// The order matters: phase and image before the animation, size kind and glyph set before the text
// texture. Text, selection and colours from an earlier use must be set again afterwards.
void MenuSprite::setup(const MenuSpriteDesc& desc) {
    for (s32 s = 0; s < styleCount; ++s) {
        const std::string prefix = std::string("pemo.menu.text.") + styleNames[s] + ".";
        shadowOffsets_[size_t(s)] = {cfg::getInteger(prefix + "shadow_offset.x"),
                                     cfg::getInteger(prefix + "shadow_offset.y")};
        textColours_[size_t(s)] = colourKey(prefix + "text_color");
        shadowColours_[size_t(s)] = colourKey(prefix + "shadow_color");
    }
    startDelay_ = delayCounter_ = desc.startDelay;
    busy_ = false;
    interactive_ = desc.interactive != 0;
    enabled_ = desc.enabled != 0;
    navigable_ = true;
    fixedWidth_ = desc.fixedWidth;
    fixedHeight_ = desc.fixedHeight;
    lastAlpha_ = 255;
    setImageOverride(desc.image);
    // Hidden before the animation is named, so the item waits at the start of its entrance. draw()
    // does not test the phase: whether the item is out of sight depends on the animation's offset.
    phase_ = Hidden;
    layoutX_ = desc.x;
    layoutY_ = desc.y;
    x_ = y_ = 0;
    visible_ = true;
    loadAnimations();
    moveToAnimationStart(getInOutAnimationName(desc.entryDirection, phase_));
    playInOut(desc.entryDirection, getEntryDirectionName(desc.entryDirection), 0);
    selected_ = false;
    // Line counts outside 0 to maxLines are clamped, so the line loops stay inside the array.
    lineCount_ = std::clamp(desc.lineCount, 0, maxLines);
    hasText_ = desc.kind != PictureItem && lineCount_ > 0;
    // Decides where getWidth() and getHeight() take the size from, and createTextTexture() below
    // relies on them.
    fixedSize_ = desc.kind == LabelItem;
    hAlign_ = desc.hAlign;
    vAlign_ = desc.vAlign;
    setGlyphSet(desc.glyphSet);
    if (hasText_) {
        createTextTexture();
    }
    active_ = true;
}

void MenuSprite::setPhase(s32 phase) {
    phase_ = phase;
    // The state doubles as the entry direction, so an item leaves by the side it came from.
    playInOut(state_, getEntryDirectionName(state_), 0);
}

void MenuSprite::playFromLeft() {
    playInOut(FromLeft, "fromleft", 0);
}

void MenuSprite::playInOut(int state, const std::string& directionName, int startFrame) {
    // The delay starts over with each phase, so a stagger works for leaving as well as entering.
    delayCounter_ = startDelay_;
    const std::string name = directionName + (phase_ == Leaving ? "_out" : "_in");
    // While this is set, update() returns without stepping, so the animation can't advance halfway
    // through being started.
    busy_ = true;
    playAnimation(state, name, startFrame, false);
    busy_ = false;
    // Places the item on its start frame now, since it may wait there through the delay.
    applyCurrentFrame();
}

bool MenuSprite::update() {
    if (busy_) {
        return false;
    }
    if (phase_ == Shown || phase_ == Hidden) {
        return true;
    }
    // A delay of 2 uses up two calls; the third takes the first animation step.
    if (delayCounter_ >= 1) {
        --delayCounter_;
        return false;
    }
    if (currentFrame_ < frameCount_) {
        stepForward(false, false);
        return false;
    }
    // The call after the last frame settles the phase and is the first to return true.
    if (phase_ == Leaving) {
        phase_ = Hidden;
    } else {
        // An entered item rests exactly at its layout position, whatever offset the last frame
        // left. A hidden one keeps its offset.
        x_ = y_ = 0;
        phase_ = Shown;
    }
    return true;
}

s32 MenuSprite::getWidth() const {
    // Labels have the size they were given; other items take that of an image cell, or 0 without
    // an image, and can't be hit then.
    return fixedSize_ ? fixedWidth_ : (override_ ? override_->getCellWidth() : 0);
}

s32 MenuSprite::getHeight() const {
    return fixedSize_ ? fixedHeight_ : (override_ ? override_->getCellHeight() : 0);
}

MenuSprite::Point2 MenuSprite::getPosition() {
    // Includes the animation offset, so hit tests follow the item while it moves.
    return {layoutX_ + x_, layoutY_ + y_};
}

MenuSprite::Rect MenuSprite::getRect() {
    const Point2 p = getPosition();
    return {p.x, p.y, getWidth(), getHeight()};
}

bool MenuSprite::containsPoint(int px, int py) {
    const Rect r = getRect();
    // The right and bottom edges are outside: x 10 with width 5 covers 10 to 14.
    return px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
}

bool MenuSprite::hitTest(const input::PointerState& pointer) {
    return pointer.shown && containsPoint(pointer.x, pointer.y);
}

void MenuSprite::draw(int x, int y, int alpha) {
    if (!active_ || !visible_) {
        return;
    }
    // An item that is not a label needs its image: without one, its text and attachment are not
    // drawn either.
    if (!fixedSize_ && (!override_ || !override_->hasQuad())) {
        return;
    }
    const s32 X = layoutX_ + x_ + x, Y = layoutY_ + y_ + y;
    // A frame's alpha can lower the requested one but not raise it; a negative value leaves it
    // alone.
    if (frameAlpha_ >= 0 && frameAlpha_ < alpha) {
        alpha = frameAlpha_;
    }
    if (!fixedSize_) {
        // Without a fixed cell the style number is the cell index, so the image's cells must
        // follow the order of the styles.
        currentCell_ = fixedCell_ >= 0 ? fixedCell_ : getStyle();
        Sprite::draw(X, Y, alpha);
    }
    if (hasText_) {
        drawText({X, Y}, alpha);
    }
    if (attachment_) {
        attachment_->draw(alpha, X + attachmentOffset_.x, Y + attachmentOffset_.y);
    }
}

void MenuSprite::applyStyleColours() {
    const s32 s = getStyle();
    if (textQuad_) {
        textQuad_->setColor(textColours_[size_t(s)]);
        textQuad_->update();
    }
    if (shadowQuad_) {
        shadowQuad_->setColor(shadowColours_[size_t(s)]);
        shadowQuad_->update();
    }
    // The quads now carry the colours' own alpha, which is what 255 stands for. A fainter draw
    // then sees a difference and scales them again.
    lastAlpha_ = 255;
}

void MenuSprite::setEnabled(bool on) {
    if (on != enabled_) {
        enabled_ = on;
        applyStyleColours();
    }
}

void MenuSprite::setSelected(bool on) {
    if (on != selected_) {
        selected_ = on;
        applyStyleColours();
    }
}

void MenuSprite::setTextColor(const ColorRGBA& colour) {
    textColours_[NormalStyle] = colour;
    lastAlpha_ = 255;
    // Only the normal colour changes. While another style is showing, its quad is left alone and
    // the new colour appears with the next change back to normal.
    if (getStyle() == NormalStyle && textQuad_) {
        textQuad_->setColor(colour);
        textQuad_->update();
    }
}

void MenuSprite::setShadowColor(const ColorRGBA& colour) {
    shadowColours_[NormalStyle] = colour;
    lastAlpha_ = 255;
    if (getStyle() == NormalStyle && shadowQuad_) {
        shadowQuad_->setColor(colour);
        shadowQuad_->update();
    }
}

void MenuSprite::setShadowOffset(s32 style, Point2 offset) {
    if (style >= 0 && style < styleCount) {
        shadowOffsets_[size_t(style)] = offset;
    }
}

void MenuSprite::setAttachment(FrameImage* image, Point2 offset) {
    // Just the pointer is kept, so the image must outlive the item or be replaced with null first.
    attachment_ = image;
    attachmentOffset_ = offset;
}

void MenuSprite::setGlyphSet(s32 id) {
    glyphSet_ = id;
    lineHeight_ = 0;
    if (const kx::engine::glyph::GlyphSet* set = glyphSetOf(id)) {
        const kx::engine::glyph::Glyph* x = set->getGlyph(L'X');
        // The height of a capital X serves as line height; the set's default stands in if it has
        // no such glyph.
        lineHeight_ = x ? x->getAscent() : s32(set->defaultLineHeight);
        firstLineY_ = set->maxAscent;
        textDirty_ = true;
    }
}

void MenuSprite::setLine(s32 n, const std::wstring& text) {
    // Unchanged text does not cause a repaint. The line count comes from setup(), so a line set
    // before that is ignored or lost.
    if (n >= 0 && n < lineCount_ && lines_[size_t(n)] != text) {
        lines_[size_t(n)] = text;
        textDirty_ = true;
    }
}

void MenuSprite::clearLines() {
    for (s32 i = 0; i < lineCount_; ++i) {
        lines_[size_t(i)].clear();
    }
    textDirty_ = true;
}

void MenuSprite::createTextTexture() {
    // Also empties the lines, so the text has to be set after the texture is made.
    releaseText();
    const s32 w = getWidth(), h = getHeight();
    // An item without a size has no room for text: no texture rather than an empty one.
    if (w < 1 || h < 1) {
        return;
    }
    // Rounded up to powers of two: an item of 200 by 50 gets a texture of 256 by 64.
    texture_ = Texture::create(s16(nextPowerOfTwo(w)), s16(nextPowerOfTwo(h)));
    if (!texture_) {
        return;
    }
    // Nothing needs painting until a line is set, so the mark left by setGlyphSet() is taken back.
    textDirty_ = false;
    blockWidth_ = blockHeight_ = 0;
    texture_->setAddressMode(0, 0);
    texture_->setFilter(1, 1, 0);
    // Both quads share one texture; the glyphs in it are white, so a quad's colour becomes the
    // text's colour.
    textQuad_ = QuadSprite::createFromTexture(texture_, textColours_[size_t(getStyle())]);
    textQuad_->update();
    shadowQuad_ = QuadSprite::createFromTexture(texture_, shadowColours_[size_t(getStyle())]);
    shadowQuad_->update();
}

void MenuSprite::releaseText() {
    texture_.reset();
    textQuad_.reset();
    shadowQuad_.reset();
    textDirty_ = false;
    blockWidth_ = blockHeight_ = 0;
    for (std::wstring& line : lines_) {
        line.clear();
    }
}

void MenuSprite::reset() {
    releaseText();
    glyphSet_ = noGlyphSet;
    attachment_ = nullptr;
    // The item is not drawn again until another setup().
    active_ = false;
}

// The caller must have checked the glyph set and texture, as drawText() does.
void MenuSprite::redrawText() {
    const kx::engine::glyph::GlyphSet* set = glyphSetOf(glyphSet_);
    kx::engine::renderer::TextureLock lock = texture_->lock();
    // Wipes the old glyphs, which would otherwise show through a shorter new text.
    lock.clear();
    const s32 tw = s32(texture_->getWidth());
    const s32 step = lineHeight_ + lineGap;
    blockWidth_ = 0;
    s32 y = firstLineY_;
    for (s32 i = 0; i < lineCount_; ++i) {
        const std::wstring& line = lines_[size_t(i)];
        const s32 w = set->getTextWidth(line, -1);
        s32 x = 0;
        // Several lines are aligned here within the texture: width 256 and a line of 100 centre at
        // x 78. A single line stays at 0, and drawText() aligns it by its own width.
        if (lineCount_ >= 2) {
            blockWidth_ = tw;
            x = hAlign_ == kx::engine::glyph::Center  ? (tw - w) / 2
                : hAlign_ == kx::engine::glyph::Right ? tw - w
                                                      : 0;
        }
        // The lock clips: a line wider or lower than the texture is cut at its edge.
        set->drawText(line, x, y, lock, {255, 255, 255, 255}, -1);
        y += step;
        blockWidth_ = std::max(blockWidth_, w);
    }
    // Empty lines at the end don't count towards the height, so the block is aligned by the lines
    // in use.
    for (s32 i = lineCount_ - 1; i >= 0 && lines_[size_t(i)].empty(); --i) {
        y -= step;
    }
    // With first line at 25, line height 20 and gap 10, two lines bring y to 85, giving a height
    // of 65.
    blockHeight_ = y - lineHeight_;
    textDirty_ = false;
}

void MenuSprite::drawText(Point2 at, int alpha) {
    if (!hasText_ || !glyphSetOf(glyphSet_) || !texture_ || !textQuad_ || lineCount_ < 1) {
        return;
    }
    bool blank = true;
    for (s32 i = 0; i < lineCount_ && blank; ++i) {
        blank = kx::str::isBlank(lines_[size_t(i)]);
    }
    // Leaves before any repaint, so the dirty mark waits until there is something to show.
    if (blank) {
        return;
    }
    // Painting is put off until here, so several line changes between two draws cost one repaint.
    if (textDirty_) {
        redrawText();
    }
    const float tw = float(texture_->getWidth()), th = float(texture_->getHeight());
    const kx::math::Point2 g = glyphOffsets[glyphSet_];
    float px = float(at.x + g.x), py = float(at.y + g.y);
    const float W = float(getWidth()), H = float(getHeight());
    using namespace kx::engine::glyph;
    if (hAlign_ == Center) {
        // An item at 50, 200 wide, with a block of 100 and no offset starts its text at 100.
        px = px + float(textOffset_.x) - 0.5f * float(blockWidth_) + 0.5f * W;
    } else if (hAlign_ == Left) {
        px += float(textOffset_.x);
    } else if (hAlign_ == Right) {
        // For right and bottom alignment the offset is subtracted, so a positive one moves the
        // text inwards from that edge.
        px += W - float(blockWidth_) - float(textOffset_.x);
    }
    if (vAlign_ == Center) {
        py = py + float(textOffset_.y) - 0.5f * float(blockHeight_) + 0.5f * H;
    } else if (vAlign_ == Top) {
        py += float(textOffset_.y);
    } else if (vAlign_ == Bottom) {
        py += H - float(blockHeight_) - float(textOffset_.y);
    }
    // So far px and py mark the top-left corner; half the texture size moves them to the quad's
    // centre.
    px += 0.5f * tw;
    py += 0.5f * th;
    const s32 s = getStyle();
    if (alpha != lastAlpha_) {
        // Scales the style's own alpha: 128 on a colour with alpha 200 gives 100.
        textQuad_->setAlpha(u8(float(alpha) / 255.0f * float(textColours_[size_t(s)].a)));
        shadowQuad_->setAlpha(u8(float(alpha) / 255.0f * float(shadowColours_[size_t(s)].a)));
        lastAlpha_ = u8(alpha);
    }
    // Quads centre on their position; the half pixel puts texels on pixels as
    // the frame images do.
    const Point2 shadow = shadowOffsets_[size_t(s)];
    shadowQuad_->x = px + float(shadow.x) - 0.5f;
    shadowQuad_->y = py + float(shadow.y) - 0.5f;
    shadowQuad_->z = 0;
    shadowQuad_->update();
    // The shadow goes first so that the text lies over it.
    shadowQuad_->render();
    textQuad_->x = px - 0.5f;
    textQuad_->y = py - 0.5f;
    textQuad_->update();
    textQuad_->render();
}

void setupLabelItem(kx::math::Point2 size, kx::math::Point2 position, MenuSprite& item,
                    s32 entryDirection, s32 glyphSet) {
    MenuSpriteDesc d;
    d.kind = LabelItem;
    d.entryDirection = entryDirection;
    d.x = position.x, d.y = position.y;
    d.glyphSet = glyphSet;
    d.enabled = 1;
    // A label has no image, so its size comes from the caller and alignment works within that box.
    d.fixedWidth = size.x, d.fixedHeight = size.y;
    d.lineCount = 1;
    item.setup(d);
}

void setupTextItem(kx::math::Point2 position, FrameImage* image, MenuSprite& item,
                   s32 entryDirection, s32 glyphSet, bool interactive, s32 lineCount) {
    MenuSpriteDesc d;
    // The image gives this kind its size, so it must be loaded before the set-up for the text
    // texture to fit.
    d.kind = TextItem;
    d.image = image;
    d.entryDirection = entryDirection;
    d.x = position.x, d.y = position.y;
    d.glyphSet = glyphSet;
    d.interactive = interactive ? 1 : 0;
    d.enabled = 1;
    d.lineCount = lineCount;
    item.setup(d);
}

void setupImageItem(kx::math::Point2 position, s32 entryDirection, MenuSprite& item,
                    FrameImage* image, bool interactive, bool enabled) {
    MenuSpriteDesc d;
    // This kind has no text, whatever its line count, so no texture is made for it.
    d.kind = PictureItem;
    d.image = image;
    d.entryDirection = entryDirection;
    d.x = position.x, d.y = position.y;
    d.glyphSet = noGlyphSet;
    d.interactive = interactive ? 1 : 0;
    d.enabled = enabled ? 1 : 0;
    item.setup(d);
}

}  // namespace pollimo::menu
