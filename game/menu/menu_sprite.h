// One item of a menu: a header, label, picture or button. It slides in and out
// from a screen side, draws an optional picture and up to 12 lines of text in
// three styles (normal, selected, disabled), and an optional attachment.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/math/color.h"
#include "game/common/types.h"
#include "game/sprites/sprite.h"

namespace kx::engine::renderer {
// Forward declarations are enough here, since the class holds these types only through
// std::shared_ptr, which accepts an incomplete type as a member.
class QuadSprite;
class Texture;
}  // namespace kx::engine::renderer

namespace pollimo::input {
struct PointerState;
}

namespace pollimo::menu {

using sprites::FrameImage;

// A new item starts in Shown, the default of phase_, while active_ starts false.
enum MenuItemPhase : s32 { Entering = 0, Leaving = 1, Shown = 2, Hidden = 3 };
// The values index the per-style colour and shadow arrays, so they must run from 0 without gaps;
// styleCount gives the array size and is not itself a style.
enum MenuTextStyle : s32 { NormalStyle = 0, SelectedStyle = 1, DisabledStyle = 2, styleCount = 3 };
// One direction serves both ways of the slide: FromTop names "fromtop_in" for entering and
// "fromtop_out" for leaving.
enum MenuEntryDirection : s32 { FromLeft = 0, FromRight = 1, FromTop = 2, FromBottom = 3 };
enum MenuItemKind : s32 { PictureItem = 0, TextItem = 1, LabelItem = 2 };

// Sizes lines_, so the valid line numbers are 0 to 11.
inline constexpr s32 maxLines = 12;
inline constexpr s32 noGlyphSet = 6;

// A bundle of plain values for setup(). The image is a raw pointer that the descriptor does not
// own, so the picture has to be kept alive elsewhere.
struct MenuSpriteDesc {
    s32 kind = PictureItem;
    FrameImage* image = nullptr;
    s32 entryDirection = FromLeft;
    s32 startDelay = 0;
    s32 x = 0, y = 0;
    s32 glyphSet = 0;
    s32 hAlign = 0, vAlign = 0;
    // Both flags default to 0, while a freshly constructed MenuSprite has enabled_ true. A caller
    // that wants an enabled item through a descriptor has to say so.
    u8 interactive = 0, enabled = 0;
    s32 fixedWidth = 0, fixedHeight = 0;
    s32 lineCount = 0;
};

// "fromleft", "fromright", "fromtop", "frombottom"; "" for other values.
std::string getEntryDirectionName(s32 direction);
// The direction's name + "_out" for the leaving phase, + "_in" otherwise.
std::string getInOutAnimationName(s32 direction, s32 phase);
// The smallest power of two not below n; 1 for n below 1.
s32 nextPowerOfTwo(s32 n);

// Layout position and animation offset are kept apart: setLayoutPosition() changes only the
// resting place, and getPosition() adds the offset of the slide. The look follows from two flags
// through getStyle(), whose result selects the entry in the colour tables.
class MenuSprite : public sprites::Sprite {
public:
    using Point2 = kx::math::Point2;
    using ColorRGBA = kx::math::ColorRGBA;

    struct Rect {
        s32 x = 0, y = 0, w = 0, h = 0;
    };

    MenuSprite();
    ~MenuSprite() override;
    // Menus know their items by address, as OptionsMenu does when it compares the chosen pointer
    // with its own array, so a copy would be a different item. Declaring these also leaves the
    // class without move operations.
    MenuSprite(const MenuSprite&) = delete;
    MenuSprite& operator=(const MenuSprite&) = delete;

    void render(int alpha) override;
    // True once the item rests (shown or hidden).
    bool update() override;
    void draw(int x, int y, int alpha) override;
    void loadAnimations() override;
    using Sprite::containsPoint;
    // Half-open, like the HUD buttons, so that neighbours never share a pixel.
    bool containsPoint(int px, int py) override;
    using Sprite::getPosition;
    // Layout position plus the animation offset.
    Point2 getPosition() override;
    // The pointer is over the window and inside the item.
    virtual bool hitTest(const input::PointerState& pointer);
    virtual void playInOut(int state, const std::string& directionName, int startFrame);

    void setup(const MenuSpriteDesc& desc);
    void setPhase(s32 phase);
    void playFromLeft();

    void setEnabled(bool on);
    void setSelected(bool on);
    void setTextColor(const ColorRGBA& colour);
    void setShadowColor(const ColorRGBA& colour);
    void setShadowOffset(s32 style, Point2 offset);
    // This setter and the two alignment setters only store their value; they leave textDirty_ as
    // it is.
    void setTextOffset(Point2 offset) { textOffset_ = offset; }
    void setHAlign(s32 a) { hAlign_ = a; }
    void setVAlign(s32 a) { vAlign_ = a; }
    // The image is kept as a raw pointer and not owned, so it must outlive its use here.
    // OptionsMenu attaches pictures that are members of the menu itself.
    void setAttachment(FrameImage* image, Point2 offset);
    FrameImage* getAttachment() const { return attachment_; }
    void setGlyphSet(s32 id);
    void setLine(s32 n, const std::wstring& text);
    void clearLines();
    void setLayoutPosition(s32 x, s32 y) { layoutX_ = x, layoutY_ = y; }
    void setNavigable(bool on) { navigable_ = on; }
    void setInteractive(bool on) { interactive_ = on; }
    void setFixedCell(s32 cell) { fixedCell_ = cell; }
    // Stores the delay only; delayCounter_, the separate counter, is not touched.
    void setStartDelay(s32 frames) { startDelay_ = frames; }

    void createTextTexture();
    void releaseText();
    void reset();
    void drawText(Point2 at, int alpha);
    Rect getRect();

    // Disabled wins over selected: with selected_ true and enabled_ false the result is
    // DisabledStyle (2), and the selection shows again once the item is enabled.
    s32 getStyle() const {
        return enabled_ ? (selected_ ? SelectedStyle : NormalStyle) : DisabledStyle;
    }
    s32 getWidth() const;
    s32 getHeight() const;
    s32 getPhase() const { return phase_; }
    bool isActive() const { return active_; }
    bool isInteractive() const { return interactive_; }
    bool isEnabled() const { return enabled_; }
    bool isNavigable() const { return navigable_; }
    bool isSelected() const { return selected_; }
    s32 getLineCount() const { return lineCount_; }
    // There is no range check: n must be 0 to 11, and a negative n turns into a huge index through
    // size_t. The reference points into lines_, so it shows later changes of that line.
    const std::wstring& getLine(s32 n) const { return lines_[size_t(n)]; }
    s32 getLayoutX() const { return layoutX_; }
    s32 getLayoutY() const { return layoutY_; }
    s32 getStartDelay() const { return startDelay_; }
    s32 getGlyphSet() const { return glyphSet_; }
    // Returns a reference to the item's own pointer; a caller that wants to keep the texture after
    // the item drops it must copy the shared_ptr.
    const std::shared_ptr<kx::engine::renderer::Texture>& getTextTexture() const {
        return texture_;
    }
    s32 getTextBlockWidth() const { return blockWidth_; }
    s32 getTextBlockHeight() const { return blockHeight_; }
    bool isTextDirty() const { return textDirty_; }
    // The style must be 0 to 2, as getStyle() returns it; passing styleCount would read past the
    // array.
    const ColorRGBA& getTextColor(s32 style) const { return textColours_[size_t(style)]; }
    const ColorRGBA& getShadowColor(s32 style) const { return shadowColours_[size_t(style)]; }

private:
    void applyStyleColours();
    void redrawText();

    s32 layoutX_ = 0, layoutY_ = 0;
    bool active_ = false;
    bool interactive_ = false;
    bool enabled_ = true;
    bool navigable_ = true;
    s32 phase_ = Shown;
    bool hasText_ = true;
    bool fixedSize_ = false;
    s32 fixedWidth_ = 0, fixedHeight_ = 0;
    std::array<std::wstring, maxLines> lines_;
    u8 lastAlpha_ = 255;
    std::array<ColorRGBA, styleCount> textColours_;
    std::array<ColorRGBA, styleCount> shadowColours_;
    std::array<Point2, styleCount> shadowOffsets_{};
    s32 lineHeight_ = 0;
    s32 firstLineY_ = 0;
    bool selected_ = false;
    s32 fixedCell_ = -1;
    Point2 textOffset_{};
    s32 hAlign_ = 0, vAlign_ = 0;
    s32 startDelay_ = 0, delayCounter_ = 0;
    bool busy_ = false;
    s32 lineCount_ = 0;
    s32 glyphSet_ = noGlyphSet;
    std::shared_ptr<kx::engine::renderer::Texture> texture_;
    // Starts true, so a new item counts as dirty before a text texture exists.
    bool textDirty_ = true;
    s32 blockWidth_ = 0, blockHeight_ = 0;
    std::shared_ptr<kx::engine::renderer::QuadSprite> textQuad_;
    std::shared_ptr<kx::engine::renderer::QuadSprite> shadowQuad_;
    // Null means no attachment; the pointer is borrowed.
    FrameImage* attachment_ = nullptr;
    Point2 attachmentOffset_{};
};

// The builders every menu sets its items up with.
void setupLabelItem(kx::math::Point2 size, kx::math::Point2 position, MenuSprite& item,
                    s32 entryDirection, s32 glyphSet);
// Like the other builders, it works on an item the caller already owns and hands nothing back.
void setupTextItem(kx::math::Point2 position, FrameImage* image, MenuSprite& item,
                   s32 entryDirection, s32 glyphSet, bool interactive, s32 lineCount);
void setupImageItem(kx::math::Point2 position, s32 entryDirection, MenuSprite& item,
                    FrameImage* image, bool interactive, bool enabled);

}  // namespace pollimo::menu
