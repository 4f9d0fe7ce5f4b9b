/*
 * Runs a menu screen over two lists of item pointers: one that is updated and drawn, and the
 * interactive ones among them that can be selected. update() steps the animations first and looks
 * at input once the items are at rest, direction presses before pointer and confirm. A confirmed
 * button runs its callback, or onBack() for the back button. open() and close() merely start the
 * animations; closing ends in a later update(), which calls onClosed() and returns false. Item
 * set-ups read the config and must run before addItem(), which sorts items by their interactive
 * flag.
 */
#include "game/menu/menu.h"

#include <algorithm>

#include "engine/font/glyph_set.h"
#include "engine/quads/quad_sprite.h"
#include "game/cfg/game_config.h"
#include "game/input/input_controller.h"
#include "game/input/pemo_cursor.h"
#include "game/loc/text_tables.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"
#include "game/res/glyph_sets.h"
#include "game/res/menu_images.h"
#include "game/res/resources.h"

namespace pollimo::menu {

using input::Button;
namespace glyph = kx::engine::glyph;

namespace {

// Both ends included, as the search regions are measured.
bool overlaps(const Menu::Rect& a, const Menu::Rect& b) {
    // Rectangles that merely touch do not overlap: x 0 with width 10 ends at 9, so a neighbour
    // starting at 10 is outside.
    return a.x + a.w - 1 >= b.x && b.x + b.w - 1 >= a.x && a.y + a.h - 1 >= b.y &&
           b.y + b.h - 1 >= a.y;
}

// Measured between top-left corners. The root is left out because only the order of distances
// matters, and 64 bits keep the squares from overflowing.
s64 squaredDistance(const Menu::Rect& a, const Menu::Rect& b) {
    const s64 dx = s64(a.x) - b.x, dy = s64(a.y) - b.y;
    return dx * dx + dy * dy;
}

// Along the direction: the nearest edge of the band for a search, which for
// the opposite band of a wrap is the far end of the row or column.
s64 bandScore(const Menu::Rect& r, s32 direction) {
    // The lowest score wins. Going left, items at x 300 and x 100 score -300 and -100, so the one
    // at 300, nearer to the start, is taken.
    switch (direction) {
        case DirRight: return r.x;
        case DirLeft: return -s64(r.x);
        case DirUp: return -s64(r.y);
        default: return r.y;
    }
}

// The part of the screen beyond the item's edge, whatever the row or column. Going right from x
// 100, width 50, on a screen 800 wide, it starts at 150 and is 650 wide.
Menu::Rect halfPlane(const Menu::Rect& r, s32 direction, s32 W, s32 H) {
    switch (direction) {
        case DirRight: return {r.x + r.w, 0, W - r.x - r.w, H + 1};
        case DirLeft: return {0, 0, r.x, H + 1};
        case DirUp: return {0, 0, W + 1, r.y};
        default: return {0, r.y + r.h, W + 1, H - r.y - r.h};
    }
}

// An empty or unknown name gives "font".
s32 glyphSetByName(const std::string& name) {
    for (s32 id = 0; id < res::glyphSetCount; ++id) {
        if (res::getGlyphSetName(id) == name) {
            return id;
        }
    }
    return res::Font;
}

kx::math::Point2 pointKey(const std::string& prefix) {
    return {cfg::getInteger(prefix + ".x"), cfg::getInteger(prefix + ".y")};
}

s32 imageWidth(s32 id) {
    // A missing image counts as width 0, so a header without one is placed from the middle of the
    // screen.
    const FrameImage* image = res::getMenuImage(id);
    return image ? image->getCellWidth() : 0;
}

}  // namespace

s32 oppositeDirection(s32 direction) {
    switch (direction) {
        case DirRight: return DirLeft;
        case DirLeft: return DirRight;
        case DirUp: return DirDown;
        case DirDown: return DirUp;
        default: return 0;
    }
}

std::wstring getText(const std::string& textId, s32 table) {
    return loc::getText(table, textId);
}

Menu::Menu() {
    // No back button exists yet, so this just reads the position that addBackButton() uses later.
    layoutBackButton();
    MenuServices& services = getMenuServices();
    // A level's pointer shows its path cursor; the pause and game-over menus it
    // builds while loading must not dress it as a menu pointer.
    if (services.cursor && !services.levelOwnsPointer) {
        // If the texture can't be loaded, the cursor keeps the sprite it has.
        if (auto texture = res::loadTexture("menu/menucursor.png")) {
            services.cursor->setSprite(kx::engine::renderer::QuadSprite::createFromTexture(
                std::move(texture), {255, 255, 255, 255}));
        }
    }
}

Menu::~Menu() {
    // The lists still hold the back button's pointer here, but they are emptied without being
    // followed. Items other than the back button are not deleted by the menu.
    backButton_.reset();
    items_.clear();
    buttons_.clear();
    callbacks_.clear();
}

// Starts the leaving animation and returns; the menu still needs update() calls until that one
// returns false.
void Menu::onBack(MenuSprite*) {
    playCue("negative-bleep");
    close();
}

// The test for direction keys and automatic selection. It asks for more than isUsable(), which
// serves the pointer: a button that is not navigable can be hovered but not reached by keys.
bool Menu::isSelectable(MenuSprite* item) const {
    return item && item->isInteractive() && item->isVisible() && item->isEnabled() &&
           item->isNavigable();
}

bool Menu::isUsable(MenuSprite* item) const {
    return item && item->isInteractive() && item->isVisible() && item->isEnabled();
}

bool Menu::update() {
    settled_ = true;
    // The loop has no early exit, so one item still moving does not hold up the animation of those
    // after it.
    for (MenuSprite* item : items_) {
        if (!item->update()) {
            settled_ = false;
        }
    }
    if (!settled_) {
        return true;
    }
    // The first item stands for the whole menu, as playItemsInOut() gives the items one phase.
    // Set-up leaves items Hidden too, so open() must come before the first update(), or the menu
    // counts as closed at once.
    if (!items_.empty() && items_.front()->getPhase() == Hidden) {
        if (selected_) {
            selected_->setSelected(false);
        }
        // Cleared before onClosed(), so an override finds no selection left.
        selected_ = remembered_ = nullptr;
        onClosed();
        return false;
    }
    if (!selected_) {
        selectNextItem();
    }
    // Setting an item up again drops its selected flag while the menu still points at it; this
    // puts the flag back.
    if (selected_ && !selected_->isSelected()) {
        selected_->setSelected(true);
    }
    input::InputController* input = getMenuServices().input;
    // Reached only with the items at rest, so a skip asked for during the opening animation lasts
    // until the first frame that would read input.
    if (!inputEnabled_ || skipInputOnce_ || !input) {
        skipInputOnce_ = false;
        return true;
    }
    if (navigate(*input)) {
        return true;
    }
    hoverAndConfirm(*input);
    return true;
}

void Menu::hoverAndConfirm(input::InputController& input) {
    const input::PointerState& pointer = input.getPointer();
    MenuSprite* hovered = nullptr;
    // Searched backwards because render() draws later items over earlier ones: where two buttons
    // overlap, the pointer gets the upper one.
    for (auto it = buttons_.rbegin(); it != buttons_.rend() && !hovered; ++it) {
        if (isUsable(*it) && (*it)->hitTest(pointer)) {
            hovered = *it;
        }
    }
    // A menu without buttons counts as hovered, so a click there is not thrown out as a miss.
    const bool hover = hovered ? true : buttons_.empty();
    if (hovered && hovered != selected_) {
        // Hovering a button that keys can't reach, such as the back button, is a visit: the key
        // selection is remembered so that it can return when the pointer leaves.
        if (selected_ && !hovered->isNavigable() && selected_->isNavigable()) {
            remembered_ = selected_;
        }
        selectItem(hovered, true);
    }
    // The pointer has left such a button. With nothing remembered the selection is dropped, and
    // the next update() picks a new one. A remembered button that has become unusable is just
    // forgotten here, so the drop follows a frame later.
    if (selected_ && !selected_->isNavigable() && !selected_->hitTest(pointer)) {
        if (!remembered_) {
            selected_->setSelected(false);
            selected_ = nullptr;
        } else if (isUsable(remembered_) && remembered_ != selected_) {
            selectItem(remembered_, true);
        }
        remembered_ = nullptr;
    }
    const bool click = input.button(Button::select).pressed;
    if (input.button(Button::menuAction).pressed || click) {
        // An action key press with the pointer elsewhere is offered to handleConfirm() first; if
        // that declines, it still confirms the selected button below.
        if ((!selected_ || !hover) && handleConfirm()) {
            return;
        }
        // A click beside every button does nothing else.
        if ((click && !hover) || !selected_) {
            return;
        }
        // Checked before the callbacks, so a callback registered for the back button is not run
        // from here.
        if (selected_ == backButton_.get()) {
            onBack(backButton_.get());
            return;
        }
        const auto it = callbacks_.find(selected_);
        if (it != callbacks_.end()) {
            playCue("generic-bleep");
            it->second(selected_);
        }
        return;
    }
    // Only a back button the menu lists answers the back input.
    MenuSprite* back = backButton_.get();
    if (input.button(Button::menuBack).pressed && isUsable(back) &&
        std::find(buttons_.begin(), buttons_.end(), back) != buttons_.end()) {
        onBack(back);
    }
}

bool Menu::navigate(input::InputController& input) {
    s32 n = 0;
    // The count includes the selected button. Wrapping needs at least three: with two, both
    // opposite directions would lead to the same other button.
    for (MenuSprite* b : buttons_) {
        n += isSelectable(b) ? 1 : 0;
    }
    s32 direction = 0;
    // When several directions are pressed in one frame, the first in this order wins: left, up,
    // right, down.
    if (input.button(Button::left).pressed) {
        direction = DirLeft;
    } else if (input.button(Button::up).pressed) {
        direction = DirUp;
    } else if (input.button(Button::right).pressed) {
        direction = DirRight;
    } else if (input.button(Button::down).pressed) {
        direction = DirDown;
    } else {
        return false;
    }
    MenuSprite* target = findNearestItem(selected_, direction, n > 2);
    // With nowhere to go the press is not used up, so update() still handles pointer and confirm
    // in this frame.
    if (!target) {
        return false;
    }
    if (target != selected_) {
        selectItem(target, true);
    }
    return true;
}

// Tries up to four regions in turn: the item's own row or column ahead, the same band behind when
// wrapping, the half of the screen ahead, and the half behind when wrapping. The first region
// holding a candidate decides, so an item in line beats a nearer one off to the side.
MenuSprite* Menu::findNearestItem(MenuSprite* from, s32 d, bool wrap) {
    if (!from) {
        return nullptr;
    }
    const Rect r = from->getRect();
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    // The first candidate in button-list order wins ties.
    auto best = [&](const Rect& region, auto score) -> MenuSprite* {
        MenuSprite* found = nullptr;
        s64 bestScore = 0;
        for (MenuSprite* b : buttons_) {
            // The search band covers the starting item itself, so it has to be left out or it
            // could win.
            if (b == from || !isSelectable(b)) {
                continue;
            }
            const Rect c = b->getRect();
            if (!overlaps(region, c)) {
                continue;
            }
            const s64 s = score(c);
            if (!found || s < bestScore) {
                found = b;
                bestScore = s;
            }
        }
        return found;
    };
    if (MenuSprite* m = best(getSearchBand(r, d), [&](const Rect& c) { return bandScore(c, d); })) {
        return m;
    }
    if (wrap) {
        // The band behind keeps the score of the original direction. Going right from x 500 with
        // others at 100 and 300, the one at 100 wins, so the selection jumps to the far end of the
        // row.
        const Rect band = getSearchBand(r, oppositeDirection(d));
        if (MenuSprite* m = best(band, [&](const Rect& c) { return bandScore(c, d); })) {
            return m;
        }
    }
    if (MenuSprite* m =
            best(halfPlane(r, d, W, H), [&](const Rect& c) { return squaredDistance(c, r); })) {
        return m;
    }
    if (wrap) {
        const Rect beyond = halfPlane(r, oppositeDirection(d), W, H);
        // Negated, so the farthest item wins, again as a jump to the opposite end.
        return best(beyond, [&](const Rect& c) { return -squaredDistance(c, r); });
    }
    return nullptr;
}

Menu::Rect Menu::getSearchBand(const Rect& r, s32 d) const {
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    switch (d) {
        // The band starts at the item's own left edge, not past its right one, so a neighbour
        // partly overlapping it is still found.
        case DirRight: return {r.x, r.y, W - r.x, r.h};
        case DirLeft: return {0, r.y, r.x + r.w, r.h};
        case DirUp: return {r.x, 0, r.w, r.y + r.h};
        case DirDown: return {r.x, r.y, r.w, H - r.y};
        default: return {0, 0, 1, 1};
    }
}

// Goes by list order, not by screen position, and makes no sound. With buttons present but none
// selectable, the old selection stays and gets its flag back.
bool Menu::selectNextItem() {
    if (buttons_.empty()) {
        return false;
    }
    MenuSprite* next = nullptr;
    auto start = buttons_.begin();
    if (selected_) {
        selected_->setSelected(false);
        start = std::find(buttons_.begin(), buttons_.end(), selected_);
        // A selected item that is not in the button list makes the search start from the
        // beginning.
        start = start == buttons_.end() ? buttons_.begin() : start + 1;
    }
    for (auto it = start; it != buttons_.end() && !next; ++it) {
        next = isSelectable(*it) ? *it : nullptr;
    }
    // The second pass covers the full list, the current button included, so a sole selectable
    // button is selected again.
    for (auto it = buttons_.begin(); it != buttons_.end() && !next; ++it) {
        next = isSelectable(*it) ? *it : nullptr;
    }
    if (next) {
        selected_ = next;
    }
    if (selected_) {
        selected_->setSelected(true);
    }
    return selected_ != nullptr;
}

void Menu::selectItem(MenuSprite* item, bool withSound) {
    // Choosing the selected item again is silent. A null item is allowed and clears the selection.
    if (item == selected_) {
        return;
    }
    if (selected_) {
        selected_->setSelected(false);
    }
    selected_ = item;
    if (selected_) {
        selected_->setSelected(true);
    }
    if (withSound) {
        playCue("generic-bleep");
    }
}

void Menu::render() {
    for (MenuSprite* item : items_) {
        item->render(255);
    }
}

void Menu::addItem(MenuSprite* item) {
    if (!item) {
        return;
    }
    // Duplicates are not filtered: an item listed twice would be stepped and drawn twice a frame,
    // so call clearItems() before adding the same items again.
    items_.push_back(item);
    if (item->isInteractive()) {
        buttons_.push_back(item);
    }
}

void Menu::setItemCallback(MenuSprite* item, Callback callback) {
    callbacks_.emplace(item, std::move(callback));
}

void Menu::clearItems() {
    // Callbacks and selection are kept, so the same items can be added back without registering
    // them anew. A selected item must stay alive, as update() goes on using it.
    items_.clear();
    buttons_.clear();
}

void Menu::playItemsInOut(s32 phase) {
    // The selection is dropped first so that the items leave unselected.
    if (phase == Leaving) {
        if (selected_) {
            selected_->setSelected(false);
        }
        selected_ = remembered_ = nullptr;
    }
    for (MenuSprite* item : items_) {
        item->setPhase(phase);
    }
}

void Menu::open() {
    // Set at once so that isSettled() is already false before the next update().
    settled_ = false;
    playItemsInOut(Entering);
}

void Menu::close() {
    settled_ = false;
    playItemsInOut(Leaving);
}

void Menu::staggerItems() {
    const s32 d = cfg::getInteger("pemo.menu.anim_stagger");
    for (size_t k = 0; k < items_.size(); ++k) {
        // With a stagger of 3 the items start after 0, 3 and 6 updates. A phase change reloads the
        // delay, so call this before open() or close().
        items_[k]->setStartDelay(s32(k) * d);
    }
}

MenuSprite* Menu::addBackButton() {
    // Built once and then reused, so the button can be added again after clearItems().
    if (!backButton_) {
        backButton_ = std::make_unique<MenuSprite>();
        setupImageItem({backButtonX_, backButtonY_}, FromTop, *backButton_,
                       res::getMenuImage(res::BackButton), true, true);
        // Must follow the set-up, which makes an item navigable.
        backButton_->setNavigable(false);
    }
    addItem(backButton_.get());
    return backButton_.get();
}

void Menu::layoutBackButton() {
    backButtonX_ = cfg::getInteger("pemo.menu.back_button_pos.x");
    backButtonY_ = cfg::getInteger("pemo.menu.back_button_pos.y");
    if (backButton_) {
        backButton_->setLayoutPosition(backButtonX_, backButtonY_);
    }
}

// Centred by the image's width: a screen of 1280 and an image of 400 give x 440.
Menu::Point2 Menu::getHeaderPosition() const {
    return {(main::getScreenWidth() - imageWidth(res::Header)) / 2,
            cfg::getInteger("pemo.menu.header.position_y")};
}

Menu::HeaderStyle Menu::readHeaderStyle() const {
    // Strictly taller: with a limit of 600, a height of 600 takes the normal set and 601 the large
    // one.
    const bool large = main::getScreenHeight() >
                       cfg::getInteger("pemo.menu.header.glyphset.use_large_if_screen_taller_than");
    const std::string group =
        std::string("pemo.menu.header.glyphset.") + (large ? "large" : "normal");
    return {glyphSetByName(cfg::getString(group + ".glyphset")), pointKey(group + ".text_offset"),
            pointKey(group + ".shadow_offset")};
}

void Menu::setupHeader(MenuSprite& item, const std::string& textId, s32 entryDirection) {
    const HeaderStyle style = readHeaderStyle();
    // Comes first because it clears the text and resets colours and shadow offsets to the general
    // menu values; the header's own values then replace them.
    setupTextItem(getHeaderPosition(), res::getMenuImage(res::Header), item, entryDirection,
                  style.glyphSet, false, 1);
    if (!textId.empty()) {
        item.setLine(0, getText(textId, loc::Menu));
    }
    item.setTextColor(cfg::getColor("pemo.menu.header.text_color"));
    item.setShadowColor(cfg::getColor("pemo.menu.header.shadow_color"));
    item.setShadowOffset(NormalStyle, style.shadowOffset);
    item.setTextOffset(style.textOffset);
}

// Renews just what depends on the screen or glyph set. Text, colours and animation phase stay, so
// it can be used on a header already showing.
void Menu::layoutHeader(MenuSprite& item) {
    const HeaderStyle style = readHeaderStyle();
    const Point2 p = getHeaderPosition();
    item.setLayoutPosition(p.x, p.y);
    item.setGlyphSet(style.glyphSet);
    item.setShadowOffset(NormalStyle, style.shadowOffset);
    item.setTextOffset(style.textOffset);
}

void Menu::setupLabel(s32 entryDirection, Point2 position, MenuSprite& item, Point2 size,
                      const std::string& textId, s32 glyphSet, s32 hAlign) {
    setupLabelItem(size, position, item, entryDirection, glyphSet);
    item.setTextColor(cfg::getColor("pemo.menu.text.label.text_color"));
    item.setShadowColor(cfg::getColor("pemo.menu.text.label.shadow_color"));
    item.setShadowOffset(NormalStyle, pointKey("pemo.menu.text.label.shadow_offset"));
    item.setHAlign(hAlign);
    item.setVAlign(glyph::Top);
    if (!textId.empty()) {
        item.setLine(0, getText(textId, loc::Menu));
    }
}

void Menu::setupButtonFrom(const std::string& group, const std::string& textId, MenuSprite& item,
                           Point2 position, s32 entryDirection, s32 table, bool enabled) {
    setupTextItem(position, res::getMenuImage(res::GenericButton), item, entryDirection, res::Font,
                  true, 1);
    if (!textId.empty()) {
        item.setLine(0, getText(textId, table));
    }
    item.setTextOffset(pointKey(group + ".text_offset"));
    const s32 h = glyph::getAlignmentFromName(cfg::getString(group + ".text_alignment.horizontal"));
    const s32 v = glyph::getAlignmentFromName(cfg::getString(group + ".text_alignment.vertical"));
    // A name that is unknown or belongs to the other axis is ignored, and the alignment from the
    // set-up stays.
    if (glyph::isHorizontalAlignment(h)) {
        item.setHAlign(h);
    }
    if (glyph::isVerticalAlignment(v)) {
        item.setVAlign(v);
    }
    // The set-up makes the button enabled, so a disabled one is switched here, which also
    // recolours its text.
    item.setEnabled(enabled);
}

void Menu::setupButton(const std::string& textId, MenuSprite& item, Point2 position,
                       s32 entryDirection, s32 table) {
    setupButtonFrom("pemo.menu.normal_button", textId, item, position, entryDirection, table, true);
}

void Menu::setupButtonWithAttachment(const std::string& textId, MenuSprite& item, Point2 position,
                                     s32 entryDirection, s32 table, bool enabled) {
    // Differs from a normal button in its config group and enabled flag; the attached image is
    // left for the caller to set.
    setupButtonFrom("pemo.menu.button_with_attachment", textId, item, position, entryDirection,
                    table, enabled);
}

void Menu::loadImages(const std::map<std::string, FrameImage*>& images) {
    for (const auto& [key, image] : images) {
        const std::string prefix = "pemo.menu.images." + key;
        if (image) {
            image->load(cfg::getString(prefix + ".filename"), cfg::getInteger(prefix + ".width"),
                        cfg::getInteger(prefix + ".height"));
        }
    }
}

}  // namespace pollimo::menu
