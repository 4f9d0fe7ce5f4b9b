// The yes/no question asked before erasing a profile or leaving the game. The
// owner polls the result and writes None back after acting on an answer.
#pragma once

#include <string>

#include "game/menu/menu.h"

namespace pollimo::menu {

enum ConfirmationResult : s32 {
    ConfirmNone = 0,
    ConfirmRunning = 1,
    ConfirmYes = 2,
    ConfirmNo = 3
};

class ConfirmationMenu : public Menu {
public:
    ConfirmationMenu();
    ~ConfirmationMenu() override;

    void onClosed() override;

    void build();
    // Again after a change of screen size.
    void layout();
    void open(const std::wstring& question);
    void openWithTextId(const std::string& textId);
    void onYes(MenuSprite* item);
    void onNo(MenuSprite* item);

    s32 result = ConfirmNone;

    MenuSprite& getHeader() { return header_; }
    MenuSprite& getYes() { return yes_; }
    MenuSprite& getNo() { return no_; }

private:
    void answer(s32 choice);

    s32 pendingResult_ = ConfirmNone;
    MenuSprite header_;
    MenuSprite yes_;
    MenuSprite no_;
};

}  // namespace pollimo::menu
