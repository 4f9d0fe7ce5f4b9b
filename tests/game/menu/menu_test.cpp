// The menu base: navigation over item rectangles, pointer hover and the
// remembered item, confirm and back, and input held back while items move.
#include "game/menu/menu.h"

#include <gtest/gtest.h>

#include "game/loc/text_tables.h"
#include "tests/game/menu/menu_fixture.h"

namespace pollimo::menu {
namespace {

using Rect = Menu::Rect;
namespace action = input::action;

// Buttons of fixed size at the given rectangles; each confirm is logged.
class ButtonsMenu : public Menu {
public:
    // Each rectangle becomes one interactive, enabled sprite, and its index in rects is also its
    // index in owned and the number logged in chosen. An empty list gives a menu without items.
    explicit ButtonsMenu(const std::vector<Rect>& rects) {
        for (const Rect& r : rects) {
            auto item = std::make_unique<MenuSprite>();
            MenuSpriteDesc d;
            d.kind = LabelItem;
            d.x = r.x, d.y = r.y;
            d.fixedWidth = r.w, d.fixedHeight = r.h;
            d.interactive = 1, d.enabled = 1;
            item->setup(d);
            // Taken before the push_back below, so it is the index this item is about to get. The
            // callback copies it, as the local ends with each turn of the loop.
            const s32 n = s32(owned.size());
            setItemCallback(item.get(), [this, n](MenuSprite*) { chosen.push_back(n); });
            // The menu gets a plain pointer while owned keeps the sprite alive. Moving the
            // unique_ptr afterwards leaves the sprite at the same address.
            addItem(item.get());
            owned.push_back(std::move(item));
        }
    }
    void onClosed() override { ++closed; }
    // A negative index gives null; one past the end is not checked.
    MenuSprite* at(s32 n) { return n < 0 ? nullptr : owned[size_t(n)].get(); }
    // The back button is not in owned, so it gets 100, a number no case here uses as an index.
    // Anything else unknown gives -1, but a null item gives 100 when the menu has no back button.
    s32 indexOf(MenuSprite* item) {
        for (size_t i = 0; i < owned.size(); ++i) {
            if (owned[i].get() == item) {
                return s32(i);
            }
        }
        return item == getBackButton() ? 100 : -1;
    }

    std::vector<std::unique_ptr<MenuSprite>> owned;
    // Indices in the order of the confirms, repeats included, so tests can check how often as well
    // as which.
    std::vector<s32> chosen;
    s32 closed = 0;
};

class MenuNavigation : public test::MenuTest {};

// Every case builds its own menu, presses one key from a known item and compares the index
// reached, so no case depends on the one before it.
TEST_F(MenuNavigation, DirectionKeysFollowBandsWrapsAndHalfPlanes) {
    const Rect b{0, 0, 100, 50};
    auto at = [&](s32 x, s32 y) { return Rect{x, y, b.w, b.h}; };
    // The indices from, expected and disabled all count into rects. Where expected equals from,
    // the key must do nothing.
    struct Case {
        const char* what;
        std::vector<Rect> rects;
        s32 from;
        input::ActionBits key;
        s32 expected;
        std::vector<s32> disabled;
    };
    // Buttons are 100 by 50, so one at y 300 covers rows 300 to 349. A neighbour at y 349 shares a
    // row and is in the band; at y 350 it is not, and the half plane decides. There, from (100,
    // 300), the button at (400, 500) is 300 and 200 away and beats (600, 100) at 500 and 200. In
    // the half-plane wrap from (500, 600), the button at (100, 100) is 400 and 500 away, farther
    // than (900, 300) at 400 and 300, and wins.
    const std::vector<Case> cases = {
        {"two in a row do not wrap", {at(100, 300), at(400, 300)}, 1, action::right, 1, {}},
        {"two in a row: right", {at(100, 300), at(400, 300)}, 0, action::right, 1, {}},
        {"three in a row wrap to the first",
         {at(100, 300), at(400, 300), at(700, 300)},
         2,
         action::right,
         0,
         {}},
        {"left wraps to the far end",
         {at(100, 300), at(400, 300), at(700, 300)},
         0,
         action::left,
         2,
         {}},
        {"the band's nearest, not the list's first",
         {at(900, 300), at(100, 300), at(400, 300)},
         1,
         action::right,
         2,
         {}},
        {"down in a grid column",
         {at(100, 100), at(400, 100), at(100, 200), at(400, 200)},
         1,
         action::down,
         3,
         {}},
        {"down from a column's bottom wraps to its top",
         {at(100, 100), at(400, 100), at(100, 200), at(400, 200), at(100, 300), at(400, 300)},
         5,
         action::down,
         1,
         {}},
        {"up from a column's top wraps to its bottom",
         {at(100, 100), at(400, 100), at(100, 200), at(400, 200), at(100, 300), at(400, 300)},
         0,
         action::up,
         4,
         {}},
        {"one shared pixel row is in the band",
         {at(100, 300), at(400, 500), at(600, 349)},
         0,
         action::right,
         2,
         {}},
        {"touching the band's edge is outside it",
         {at(100, 300), at(900, 350), at(400, 500)},
         0,
         action::right,
         2,
         {}},
        {"half plane: nearest corner",
         {at(100, 300), at(600, 100), at(400, 500)},
         0,
         action::right,
         2,
         {}},
        {"half-plane wrap: farthest on the other side",
         {at(500, 600), at(100, 100), at(900, 300)},
         0,
         action::down,
         1,
         {}},
        {"equal distances: the earlier button",
         {at(500, 300), at(700, 100), at(700, 500)},
         0,
         action::right,
         1,
         {}},
        {"equal distances, other order",
         {at(500, 300), at(700, 500), at(700, 100)},
         0,
         action::right,
         1,
         {}},
        {"disabled buttons are passed over",
         {at(100, 300), at(400, 300), at(700, 300)},
         0,
         action::right,
         2,
         {1}},
        {"disabled buttons do not count for wrapping",
         {at(100, 300), at(400, 300), at(700, 300)},
         1,
         action::right,
         1,
         {2}},
        {"nothing in any direction", {at(100, 300), at(400, 300)}, 0, action::up, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonsMenu menu(c.rects);
        for (s32 d : c.disabled) {
            menu.at(d)->setEnabled(false);
        }
        menu.open();
        ASSERT_TRUE(settle(menu));
        menu.selectItem(menu.at(c.from), false);
        // Cleared after the starting selection, so only sounds of the key press are compared.
        cues.clear();
        press(menu, c.key);
        EXPECT_EQ(menu.indexOf(menu.getSelected()), c.expected);
        // Builds a list of zero or one copies of the cue: a key that leaves the selection where it
        // was must also be silent.
        EXPECT_EQ(cues, std::vector<std::string>(c.expected == c.from ? 0 : 1, "generic-bleep"));
    }
}

TEST_F(MenuNavigation, OppositesAndSearchBands) {
    EXPECT_EQ(oppositeDirection(DirRight), DirLeft);
    EXPECT_EQ(oppositeDirection(DirLeft), DirRight);
    EXPECT_EQ(oppositeDirection(DirUp), DirDown);
    EXPECT_EQ(oppositeDirection(DirDown), DirUp);
    // A value that is none of the four directions gives 0, and direction 0 in turn gets the
    // one-pixel band in the table below.
    EXPECT_EQ(oppositeDirection(3), 0);
    ButtonsMenu menu({});
    const Rect r{200, 100, 50, 40};
    // A band keeps the rectangle's extent across the direction and runs from its far side to the
    // edge of the 1280 by 720 screen, so it includes the rectangle itself. Right from x 200 is
    // 1280 - 200 = 1080 wide; left ends at 200 + 50 = 250; down from y 100 is 720 - 100 = 620
    // high.
    struct {
        s32 direction;
        Rect band;
    } const bands[] = {{DirRight, {200, 100, 1080, 40}},
                       {DirLeft, {0, 100, 250, 40}},
                       {DirUp, {200, 0, 50, 140}},
                       {DirDown, {200, 100, 50, 620}},
                       {0, {0, 0, 1, 1}}};
    for (const auto& b : bands) {
        const Rect got = menu.getSearchBand(r, b.direction);
        // Compared as lists of four numbers, so a failure prints both rectangles in full.
        EXPECT_EQ(std::vector<s32>({got.x, got.y, got.w, got.h}),
                  std::vector<s32>({b.band.x, b.band.y, b.band.w, b.band.h}))
            << b.direction;
    }
    EXPECT_EQ(menu.findNearestItem(nullptr, DirRight, true), nullptr);
}

class MenuPointer : public test::MenuTest {
protected:
    // Two buttons side by side and the back button, open and settled, the
    // first selected, the pointer over nothing.
    void SetUp() override {
        MenuTest::SetUp();
        menu = std::make_unique<ButtonsMenu>(
            std::vector<Rect>{{100, 300, 200, 80}, {400, 300, 200, 80}});
        menu->addBackButton();
        menu->open();
        // This point is over neither button nor the back button, so hover cannot change the
        // selection while the items settle.
        pointAt(1000, 100);
        step();
        ASSERT_TRUE(settle(*menu));
        ASSERT_EQ(menu->getSelected(), menu->at(0));
        cues.clear();
    }
    // The new position has to go through an input step before the menu's update can see it.
    void moveTo(s32 x, s32 y) {
        pointAt(x, y);
        step();
        menu->update();
    }
    std::unique_ptr<ButtonsMenu> menu;
};

TEST_F(MenuPointer, TheBackButtonIsVisitedAndTheSelectionComesBack) {
    MenuSprite* back = menu->getBackButton();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isNavigable());
    const MenuSprite::Rect r = back->getRect();
    // The button ends at y 592 + 96 = 688, which leaves the same 32 pixels below it as on its
    // left.
    EXPECT_EQ(std::vector<s32>({r.x, r.y, r.w, r.h}), std::vector<s32>({32, 592, 96, 96}));
    moveTo(r.x + 10, r.y + 10);
    EXPECT_EQ(menu->getSelected(), back);
    EXPECT_EQ(menu->getRemembered(), menu->at(0));
    // The second button ends at x 600, so this is empty space. Leaving the back button restores
    // the remembered item and clears the memory, and both changes of selection sound.
    moveTo(700, 100);
    EXPECT_EQ(menu->getSelected(), menu->at(0));
    EXPECT_EQ(menu->getRemembered(), nullptr);
    EXPECT_EQ(cues, std::vector<std::string>({"generic-bleep", "generic-bleep"}));
}

TEST_F(MenuPointer, HoverSelectsAndEmptySpaceKeepsTheSelection) {
    moveTo(450, 320);
    EXPECT_EQ(menu->getSelected(), menu->at(1));
    moveTo(900, 600);
    EXPECT_EQ(menu->getSelected(), menu->at(1));
    // Half-open: the button's right and bottom edges are its neighbours'.
    moveTo(300, 320);
    EXPECT_EQ(menu->getSelected(), menu->at(1));
    // The last pixel inside the first button: 100 + 200 - 1 and 300 + 80 - 1.
    moveTo(299, 379);
    EXPECT_EQ(menu->getSelected(), menu->at(0));
    // Four moves but two cues, as only the moves to another button change the selection.
    EXPECT_EQ(cues, std::vector<std::string>({"generic-bleep", "generic-bleep"}));
}

TEST_F(MenuPointer, ClicksRunCallbacksOnlyOverAButton) {
    // The first button is still selected here, so a click that ran the selected item without
    // looking at the pointer would be logged.
    pointAt(900, 600);
    press(*menu, action::select);
    EXPECT_TRUE(menu->chosen.empty());
    // The confirm key runs the selected button wherever the pointer is.
    press(*menu, action::menuAction);
    EXPECT_EQ(menu->chosen, std::vector<s32>({0}));
    pointAt(450, 320);
    press(*menu, action::select);
    EXPECT_EQ(menu->chosen, std::vector<s32>({0, 1}));
    // Two confirms give two of the cues; the third comes from the selection moving to the second
    // button under the pointer.
    EXPECT_EQ(cues, std::vector<std::string>({"generic-bleep", "generic-bleep", "generic-bleep"}));
}

TEST_F(MenuPointer, BackClosesTheMenuAndItReportsOnceWhenGone) {
    press(*menu, action::menuBack);
    EXPECT_EQ(cues, std::vector<std::string>({"negative-bleep"}));
    // Closing begins at once: the selection is gone while the items are still on their way out.
    EXPECT_FALSE(menu->isSettled());
    EXPECT_EQ(menu->getSelected(), nullptr);
    // The loop ends at the first update that returns false, so falses stays 0 only if the menu is
    // not gone within 200 frames.
    s32 falses = 0, frames = 0;
    for (; frames < 200 && falses == 0; ++frames) {
        falses += menu->update() ? 0 : 1;
    }
    EXPECT_EQ(falses, 1);
    EXPECT_EQ(menu->closed, 1);
    for (MenuSprite* item : menu->getItems()) {
        EXPECT_EQ(item->getPhase(), Hidden);
    }
}

TEST_F(MenuPointer, NoInputWhileItemsMoveOrInputIsOff) {
    ButtonsMenu moving({{100, 300, 200, 80}, {400, 300, 200, 80}});
    moving.open();
    step(action::menuAction);
    EXPECT_TRUE(moving.update());
    step(action::right);
    EXPECT_TRUE(moving.update());
    EXPECT_FALSE(moving.isSettled());
    // Lets go of the keys before the items come to rest, so that neither is still held when the
    // menu starts to take input.
    step(0);
    ASSERT_TRUE(settle(moving));
    EXPECT_TRUE(moving.chosen.empty());
    EXPECT_EQ(moving.getSelected(), moving.at(0));

    menu->setInputEnabled(false);
    press(*menu, action::menuAction);
    EXPECT_TRUE(menu->chosen.empty());
    menu->setInputEnabled(true);
    menu->skipInputOnce();
    // Step and update by hand, so that exactly one update sees the key, the one that is to be
    // skipped.
    step(action::menuAction);
    menu->update();
    EXPECT_TRUE(menu->chosen.empty());
    step(0);
    menu->update();
    press(*menu, action::menuAction);
    // A single entry also shows that the two confirms ignored above were not kept and run later.
    EXPECT_EQ(menu->chosen, std::vector<s32>({0}));
}

TEST_F(MenuNavigation, WithoutItemsOrBackButtonNothingHappens) {
    // Never opened and without items, the menu must go on returning true and not report itself
    // closed.
    ButtonsMenu empty({});
    for (s32 i = 0; i < 3; ++i) {
        EXPECT_TRUE(empty.update());
    }
    EXPECT_EQ(empty.closed, 0);
    // No back button was added, so the back key has nothing to run: the menu stays settled and
    // silent.
    ButtonsMenu one({{100, 100, 200, 80}});
    one.open();
    ASSERT_TRUE(settle(one));
    press(one, action::menuBack);
    EXPECT_TRUE(one.isSettled());
    EXPECT_TRUE(cues.empty());
}

TEST_F(MenuNavigation, StaggeredItemsStartOneStepApart) {
    ButtonsMenu menu({{0, 0, 10, 10}, {0, 20, 10, 10}, {0, 40, 10, 10}});
    menu.staggerItems();
    const s32 d = cfg::getInteger("pemo.menu.anim_stagger");
    // With a step of 0 all delays would be equal and the loop below would prove nothing about the
    // order.
    ASSERT_GT(d, 0);
    for (s32 k = 0; k < 3; ++k) {
        EXPECT_EQ(menu.at(k)->getStartDelay(), k * d);
    }
}

TEST_F(MenuNavigation, MissingTextsShowTheirIdInEveryTable) {
    // The fallback is the id between exclamation marks whichever table is asked; the last check
    // shows that an id the table has gives its text.
    for (s32 t = 0; t < loc::textTableCount; ++t) {
        EXPECT_EQ(getText("NO_SUCH_TEXT", t), L"!NO_SUCH_TEXT!") << t;
    }
    EXPECT_EQ(getText("MENU_YES", loc::Menu), L"Yes");
}

}  // namespace
}  // namespace pollimo::menu
