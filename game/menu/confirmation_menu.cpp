/*
 * Asks a question over two buttons and reports the answer through a result that the owner polls.
 * Open sets the result to running; a choice is held back in a pending value and published only
 * when the menu has closed. The buttons reach the same answer path through callbacks set in the
 * constructor.
 */
#include "game/menu/confirmation_menu.h"

#include "game/cfg/game_config.h"
#include "game/loc/text_tables.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"
#include "game/res/menu_images.h"

namespace pollimo::menu {

ConfirmationMenu::ConfirmationMenu() {
    setItemCallback(&yes_, [this](MenuSprite* item) { onYes(item); });
    setItemCallback(&no_, [this](MenuSprite* item) { onNo(item); });
    build();
}

ConfirmationMenu::~ConfirmationMenu() = default;

void ConfirmationMenu::build() {
    setupHeader(header_, "ERASEMENU_TITLE", FromLeft);
    setupButton("MENU_YES", yes_, {0, 0}, FromLeft, loc::Menu);
    setupButton("MENU_NO", no_, {0, 0}, FromLeft, loc::Menu);
    addItem(&header_);
    addItem(&yes_);
    addItem(&no_);
    staggerItems();
    layout();
}

void ConfirmationMenu::layout() {
    const s32 spacing = cfg::getInteger("pemo.menu.text_block_spacing");
    const FrameImage* button = res::getMenuImage(res::GenericButton);
    const s32 w = button ? button->getCellWidth() : 0;
    const s32 h = button ? button->getCellHeight() : 0;
    layoutHeader(header_);
    const s32 x = (main::getScreenWidth() - w) / 2;
    // The pair is centred as a block: button height 60 and spacing 80 on a screen 720 high put Yes
    // at 290 and No at 370.
    const s32 y = (main::getScreenHeight() - h - spacing) / 2;
    yes_.setLayoutPosition(x, y);
    no_.setLayoutPosition(x, y + spacing);
}

void ConfirmationMenu::open(const std::wstring& question) {
    // The same question keeps its drawn text.
    if (header_.getLineCount() > 0 && header_.getLine(0) != question) {
        header_.setLine(0, question);
    }
    setSettled(false);
    playItemsInOut(Entering);
    // No is selected beforehand, so a hasty confirm does not agree.
    selectItem(&no_, false);
    pendingResult_ = ConfirmNone;
    result = ConfirmRunning;
}

void ConfirmationMenu::openWithTextId(const std::string& textId) {
    open(getText(textId, loc::Menu));
}

void ConfirmationMenu::answer(s32 choice) {
    playCue("positive-bleep");
    // Kept apart from result, which still reads running while the menu plays out.
    pendingResult_ = choice;
    close();
}

void ConfirmationMenu::onYes(MenuSprite*) {
    answer(ConfirmYes);
}

void ConfirmationMenu::onNo(MenuSprite*) {
    answer(ConfirmNo);
}

void ConfirmationMenu::onClosed() {
    result = pendingResult_;
}

}  // namespace pollimo::menu
