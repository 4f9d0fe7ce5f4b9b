// The base of every menu: a drawn list of items and a list of buttons, the
// selection moved by direction keys or the pointer, button callbacks run on
// confirm, an optional back button, and the shared item set-ups.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "game/common/types.h"
#include "game/menu/menu_sprite.h"

namespace pollimo::input {
class InputController;
}

namespace pollimo::menu {

enum MenuDirection : s32 { DirRight = 1, DirLeft = 2, DirUp = 4, DirDown = 8 };

// 1 and 2, 4 and 8; 0 for other values.
s32 oppositeDirection(s32 direction);
// The text of an id in table 0 (menu), 1 (ingame) or 2 (helptext); "!" + id +
// "!" when the table lacks it.
std::wstring getText(const std::string& textId, s32 table);

class Menu {
public:
    using Point2 = kx::math::Point2;
    using Rect = MenuSprite::Rect;
    using Callback = std::function<void(MenuSprite*)>;

    Menu();
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    virtual bool navigate(input::InputController& input);
    // Consulted on confirm with nothing selected or the pointer over no button.
    virtual bool handleConfirm() { return false; }
    virtual void onClosed() {}
    virtual void onBack(MenuSprite* item);

    // False only in the frame the menu finished closing.
    bool update();
    void render();

    void addItem(MenuSprite* item);
    // A second callback for the same item is ignored.
    void setItemCallback(MenuSprite* item, Callback callback);
    void clearItems();
    void playItemsInOut(s32 phase);
    void open();
    void close();
    void staggerItems();
    bool selectNextItem();
    void selectItem(MenuSprite* item, bool withSound);
    MenuSprite* findNearestItem(MenuSprite* from, s32 direction, bool wrap);
    Rect getSearchBand(const Rect& r, s32 direction) const;

    MenuSprite* addBackButton();
    void layoutBackButton();

    Point2 getHeaderPosition() const;
    void setupHeader(MenuSprite& item, const std::string& textId, s32 entryDirection);
    void layoutHeader(MenuSprite& item);
    void setupLabel(s32 entryDirection, Point2 position, MenuSprite& item, Point2 size,
                    const std::string& textId, s32 glyphSet, s32 hAlign);
    void setupButton(const std::string& textId, MenuSprite& item, Point2 position,
                     s32 entryDirection, s32 table);
    void setupButtonWithAttachment(const std::string& textId, MenuSprite& item, Point2 position,
                                   s32 entryDirection, s32 table, bool enabled);
    void loadImages(const std::map<std::string, FrameImage*>& images);

    bool isSettled() const { return settled_; }
    void setInputEnabled(bool on) { inputEnabled_ = on; }
    void skipInputOnce() { skipInputOnce_ = true; }
    MenuSprite* getSelected() const { return selected_; }
    MenuSprite* getRemembered() const { return remembered_; }
    MenuSprite* getBackButton() const { return backButton_.get(); }
    const std::vector<MenuSprite*>& getItems() const { return items_; }
    const std::vector<MenuSprite*>& getButtons() const { return buttons_; }

protected:
    void setSettled(bool on) { settled_ = on; }

private:
    struct HeaderStyle {
        s32 glyphSet = 0;
        Point2 textOffset, shadowOffset;
    };
    HeaderStyle readHeaderStyle() const;
    void setupButtonFrom(const std::string& group, const std::string& textId, MenuSprite& item,
                         Point2 position, s32 entryDirection, s32 table, bool enabled);
    bool isSelectable(MenuSprite* item) const;
    bool isUsable(MenuSprite* item) const;
    void hoverAndConfirm(input::InputController& input);

    std::map<MenuSprite*, Callback> callbacks_;
    std::vector<MenuSprite*> items_;
    std::vector<MenuSprite*> buttons_;
    MenuSprite* selected_ = nullptr;
    MenuSprite* remembered_ = nullptr;
    s32 backButtonX_ = 0, backButtonY_ = 0;
    std::unique_ptr<MenuSprite> backButton_;
    bool settled_ = true;
    bool inputEnabled_ = true;
    bool skipInputOnce_ = false;
};

}  // namespace pollimo::menu
