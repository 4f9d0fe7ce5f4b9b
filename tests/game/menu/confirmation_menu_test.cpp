// The yes/no question: its answer shows only once the items have left, and
// building a menu dresses the pointer unless a level holds it.
#include "game/menu/confirmation_menu.h"

#include <gtest/gtest.h>

#include "engine/quads/quad_sprite.h"
#include "game/input/pemo_cursor.h"
#include "game/loc/text_tables.h"
#include "tests/game/menu/menu_fixture.h"

namespace pollimo::menu {
namespace {

namespace action = input::action;

// Drives a ConfirmationMenu frame by frame and checks when its result moves from none to running
// to an answer. Opening a question sets running at once, and a confirm plays its sounds at once,
// but the answer is stored only several updates later. Input set by step() is read by the next
// menu.update(), so it has to be set first. Layout, the header's redraw flag and the pointer image
// shared through the menu services are checked as well.
class ConfirmationMenuTest : public test::MenuTest {
protected:
    // Opens with the pointer away and runs until the items rest.
    void openAndSettle(ConfirmationMenu& menu) {
        menu.openWithTextId("EXITMENU_TITLE");
        EXPECT_EQ(menu.result, ConfirmRunning);
        ASSERT_TRUE(settle(menu));
        // Drops the sounds of opening, so the cue list holds only what the test causes itself.
        cues.clear();
    }
    // Frames until the result changes from running; -1 when it never does.
    s32 framesToAnswer(ConfirmationMenu& menu) {
        // The count is the index of the update that answered: 0 means the first one did, 6 means
        // six updates passed still running.
        for (s32 i = 0; i < 200; ++i) {
            menu.update();
            if (menu.result != ConfirmRunning) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(ConfirmationMenuTest, NoIsSelectedAndTheAnswerWaitsForTheItemsToLeave) {
    ConfirmationMenu menu;
    EXPECT_EQ(menu.result, ConfirmNone);
    openAndSettle(menu);
    EXPECT_EQ(menu.getSelected(), &menu.getNo());
    EXPECT_EQ(menu.getHeader().getLine(0), loc::getText(loc::Menu, "EXITMENU_TITLE"));
    step(action::menuAction);
    menu.update();
    EXPECT_EQ(cues, std::vector<std::string>({"generic-bleep", "positive-bleep"}));
    EXPECT_EQ(menu.result, ConfirmRunning);
    // More than 5 also rules out -1, the value for a menu that never answers.
    EXPECT_GT(framesToAnswer(menu), 5);
    EXPECT_EQ(menu.result, ConfirmNo);
    for (MenuSprite* item : menu.getItems()) {
        EXPECT_EQ(item->getPhase(), Hidden);
    }
}

TEST_F(ConfirmationMenuTest, YesAnswersTwoAndBackDoesNothing) {
    ConfirmationMenu menu;
    openAndSettle(menu);
    press(menu, action::menuBack);
    EXPECT_TRUE(menu.isSettled());
    EXPECT_EQ(menu.result, ConfirmRunning);
    press(menu, action::up);
    EXPECT_EQ(menu.getSelected(), &menu.getYes());
    step(action::menuAction);
    menu.update();
    step(0);
    EXPECT_GT(framesToAnswer(menu), 0);
    EXPECT_EQ(menu.result, ConfirmYes);
    // The owner writes 0 back; the menu opens again for the next question.
    menu.result = ConfirmNone;
    openAndSettle(menu);
    // Yes was chosen last time, so opening must have put the selection back on No.
    EXPECT_EQ(menu.getSelected(), &menu.getNo());
}

TEST_F(ConfirmationMenuTest, ButtonsAreStackedInTheMiddleOfTheScreen) {
    ConfirmationMenu menu;
    const s32 spacing = cfg::getInteger("pemo.menu.text_block_spacing");
    EXPECT_EQ(menu.getYes().getLayoutX(), (1280 - 384) / 2);
    // The two buttons form a block 80 + spacing high, which is centred. A spacing of 100 would put
    // the tops at 270 and 370, with 270 left above and below.
    EXPECT_EQ(menu.getYes().getLayoutY(), (720 - 80 - spacing) / 2);
    EXPECT_EQ(menu.getNo().getLayoutY(), menu.getYes().getLayoutY() + spacing);
    EXPECT_EQ(menu.getHeader().getLayoutX(), (1280 - 640) / 2);
    EXPECT_EQ(menu.getItems().size(), 3u);
    EXPECT_EQ(menu.getButtons().size(), 2u);
}

TEST_F(ConfirmationMenuTest, TheSameQuestionIsNotDrawnAgain) {
    ConfirmationMenu menu;
    openAndSettle(menu);
    // Drawing clears the dirty flag. Without this frame it could still be set from the first
    // opening, and the check on the repeated question would prove nothing.
    hudFrame([&] { menu.render(); });
    EXPECT_FALSE(menu.getHeader().isTextDirty());
    menu.openWithTextId("EXITMENU_TITLE");
    EXPECT_FALSE(menu.getHeader().isTextDirty());
    menu.openWithTextId("ERASEMENU_TITLE");
    EXPECT_TRUE(menu.getHeader().isTextDirty());
}

TEST_F(ConfirmationMenuTest, MenusDressThePointerUnlessALevelHoldsIt) {
    input::PemoCursor cursor;
    getMenuServices().cursor = &cursor;
    auto levelImage = kx::engine::renderer::QuadSprite::createRect(8, 8, {255, 0, 0, 255});
    cursor.setSprite(levelImage);
    getMenuServices().levelOwnsPointer = true;
    { ConfirmationMenu pause; }
    EXPECT_EQ(cursor.getSprite(), levelImage);
    getMenuServices().levelOwnsPointer = false;
    { ConfirmationMenu front; }
    ASSERT_NE(cursor.getSprite(), nullptr);
    EXPECT_NE(cursor.getSprite(), levelImage);
    EXPECT_EQ(cursor.getSprite()->width * 8, 64.0f);
}

}  // namespace
}  // namespace pollimo::menu
