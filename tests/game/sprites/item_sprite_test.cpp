/*
 * Drives item buttons with a small animation set held in memory and checks state, uses, badge and
 * position after each action. The fixture creates the tracker and the animation cache, registers
 * the one animation file and hands out buttons that share its level double, whose log is where
 * refusal cues are counted. The state table keeps one button through its rows, so their order
 * matters, while the status table makes a new button for each row. Highlight flags, item names and
 * sprites without animations are checked apart from these.
 */
#include "game/sprites/item_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/sprites/arrow_sprite.h"
#include "game/sprites/sprite_animation_cache.h"
#include "game/sprites/sprite_tracker.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/game/level_services_double.h"
#include "tests/game/sprites/anim_fixture.h"

namespace pollimo::sprites {
namespace {

// The two item_movein1 frames shift the button by 16 pixels each, 32 in all, which is how far from
// its place it rests after moving out. No item_unavailable animation is listed, yet a button with
// that status still has to reach Idle.
const char* const buttonAnimations =
    "animation item_hidden\nframe 1 0\n"
    "animation item_movein1\nframe 2 0 move 0 -16\nframe 2 1 move 0 -16\n"
    "animation item_idle\nloop 0\nframe 4 2\n"
    "animation item_active\nframe 2 3\nframe 2 4\n"
    "animation item_notusable\nframe 2 5\nframe 2 6\n"
    "animation item_locked_idle\nframe 1 7\n"
    "animation item_locked_movein1\nframe 1 7 move 0 -32\n";

class ItemSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteTracker::createInstance();
        SpriteAnimationCache::createInstance();
        files.put("animdata/misc/items/bridgebuilder.anim",
                  test::at::writeAnimSet(test::compiled(buttonAnimations)));
    }
    // Buttons are locals of the test bodies, so they are gone before the cache and then the
    // tracker are destroyed, in the reverse order of SetUp.
    void TearDown() override {
        SpriteAnimationCache::destroyInstance();
        SpriteTracker::destroyInstance();
    }
    // The button gets a plain pointer to the fixture's level double, which outlives it.
    std::unique_ptr<ItemSprite> button(s32 uses, s32 status = ItemSprite::Usable) {
        return ItemSprite::create(BridgeBuilder, uses, 1, status, &level);
    }
    s32 cues() const {
        return s32(std::count(level.log.begin(), level.log.end(), "cue cannot-use-item"));
    }

    kx::test::MemoryFileSystem files{0};
    game::test::LevelServicesDouble level;
};

enum class Act { None, MoveIn, MoveOut, UseOne, TakeOne, NotUsable };

void act(ItemSprite& b, Act a) {
    switch (a) {
        case Act::MoveIn: b.moveIn(); break;
        case Act::MoveOut: b.moveOut(); break;
        case Act::UseOne: b.useOne(); break;
        case Act::TakeOne: b.takeOne(); break;
        case Act::NotUsable: b.showNotUsable(); break;
        case Act::None: break;
    }
}

TEST_F(ItemSpriteTest, ButtonStatesRunAsTheBarPlaysThem) {
    // Each row acts first, then updates, then checks, and goes on from where the row before left
    // the button. After moveIn y is 16 rather than 32 because the first frame's move of -16 is
    // applied at once.
    const struct {
        Act action;
        int updates;
        s32 state, uses, y;
    } steps[] = {
        {Act::None, 0, ItemSprite::Hidden, 3, 0},
        {Act::MoveIn, 0, ItemSprite::MovingIn, 3, 16},  // starts one cell out
        {Act::None, 3, ItemSprite::Idle, 3, 0},
        {Act::UseOne, 0, ItemSprite::Active, 2, 0},
        {Act::None, 3, ItemSprite::Idle, 2, 0},
        {Act::NotUsable, 0, ItemSprite::NotUsable, 2, 0},
        {Act::None, 3, ItemSprite::Idle, 2, 0},
        // While moving the use counts but the animation stays.
        {Act::MoveIn, 0, ItemSprite::MovingIn, 2, 16},
        {Act::UseOne, 0, ItemSprite::MovingIn, 1, 16},
        {Act::NotUsable, 0, ItemSprite::MovingIn, 1, 16},
        {Act::MoveIn, 0, ItemSprite::MovingIn, 1, 16},
        {Act::None, 3, ItemSprite::Idle, 1, 0},
        // Out runs the move-in backwards and rests where it began.
        {Act::MoveOut, 0, ItemSprite::MovingOut, 1, 16},
        {Act::None, 6, ItemSprite::MovingOut, 1, 32},
        {Act::TakeOne, 0, ItemSprite::MovingOut, 0, 32},
        {Act::UseOne, 0, ItemSprite::MovingOut, 0, 32},  // never below 0
    };
    auto b = button(3);
    int row = 0;
    // The baseline is taken after construction, so drawing the first number is not counted. The
    // rows then add three redraws, for 3 to 2, 2 to 1 and 1 to 0.
    s32 shown = b->getBadgeNumber(), redraws = b->getBadge().getRedrawCount();
    for (const auto& step : steps) {
        act(*b, step.action);
        for (int i = 0; i < step.updates; ++i) {
            EXPECT_FALSE(b->update());
        }
        EXPECT_EQ(b->getState(), step.state) << "row " << row;
        EXPECT_EQ(b->getUsesLeft(), step.uses) << "row " << row;
        EXPECT_EQ(b->getBadgeNumber(), step.uses) << "row " << row;
        // The badge is drawn again only for a new number.
        redraws += step.uses != shown;
        shown = step.uses;
        EXPECT_EQ(b->getBadge().getRedrawCount(), redraws) << "row " << row;
        EXPECT_EQ(b->getPosition().y, step.y) << "row " << row;
        ++row;
    }
    EXPECT_EQ(cues(), 1);
}

TEST_F(ItemSpriteTest, StatusAndUsesDecideWhatAButtonDoes) {
    // A count of 255 does not go down, and a Usable button at 0 still turns Active. An Unavailable
    // or Locked button ignores useOne, but takeOne still lowers its count from 2 to 1; a Usable
    // one goes 2, 1, 0 through both calls.
    const struct {
        s32 status, uses;
        s32 stateAfterUse, usesAfterUse, usesAfterTake;
        const char* moveIn;
        const char* idle;
    } rows[] = {
        {ItemSprite::Usable, 2, ItemSprite::Active, 1, 0, "item_movein1", "item_idle"},
        {ItemSprite::Usable, 255, ItemSprite::Active, 255, 255, "item_movein1", "item_idle"},
        {ItemSprite::Usable, 0, ItemSprite::Active, 0, 0, "item_movein1", "item_idle"},
        {ItemSprite::Unavailable, 2, ItemSprite::Idle, 2, 1, "item_unavailable_movein1",
         "item_unavailable_idle"},
        {ItemSprite::Locked, 2, ItemSprite::Idle, 2, 1, "item_locked_movein1", "item_locked_idle"},
    };
    for (const auto& row : rows) {
        auto b = button(row.uses, row.status);
        EXPECT_EQ(b->animationFor(ItemSprite::MovingIn), row.moveIn);
        EXPECT_EQ(b->animationFor(ItemSprite::Idle), row.idle);
        b->moveIn();
        for (int i = 0; i < 4; ++i) {
            b->update();
        }
        EXPECT_EQ(b->getState(), ItemSprite::Idle) << row.status;
        b->useOne();
        EXPECT_EQ(b->getState(), row.stateAfterUse) << row.status;
        EXPECT_EQ(b->getUsesLeft(), row.usesAfterUse) << row.status;
        b->showNotUsable();
        EXPECT_EQ(b->getState() == ItemSprite::NotUsable, row.status == ItemSprite::Usable);
        b->takeOne();
        EXPECT_EQ(b->getUsesLeft(), row.usesAfterTake) << row.status;
    }
    // One cue for each of the three Usable rows; the other two statuses refuse silently.
    EXPECT_EQ(cues(), 3);
}

TEST_F(ItemSpriteTest, HighlightFollowsSelectionPointerAndPress) {
    const struct {
        bool selected, hovered, pressed;
        s32 index;
    } rows[] = {
        {false, false, false, ItemSprite::NoSelection},
        {true, false, false, ItemSprite::Selected},
        {false, true, false, ItemSprite::Hovered},
        {true, true, false, ItemSprite::Hovered},
        {true, true, true, ItemSprite::SelectedPressed},
        {false, false, true, ItemSprite::NoSelection},
    };
    auto b = button(1);
    for (const auto& row : rows) {
        b->setSelected(row.selected);
        b->setHovered(row.hovered);
        // The press is set last because deselecting drops it. The last row therefore has a real
        // press on an unselected button, and it must show nothing.
        b->setPressed(row.pressed);
        EXPECT_EQ(b->getSelectionIndex(), row.index) << row.selected << row.hovered << row.pressed;
    }
    // Deselecting also lets go of the press.
    b->setSelected(true);
    b->setPressed(true);
    b->setHovered(false);
    // Were the press kept here, selecting again would give SelectedPressed.
    b->setSelected(false);
    b->setSelected(true);
    EXPECT_EQ(b->getSelectionIndex(), ItemSprite::Selected);
}

TEST_F(ItemSpriteTest, NamesAndButtonsWithoutAnimations) {
    const struct {
        s32 type;
        const char* plain;
        const char* progress;
    } rows[] = {
        {0, "look", "look"},          {4, "bridgebuilder", "bridgebuilder"},
        {6, "freezegun", "bubzooka"}, {7, "freezegun", "eggzooka"},
        {9, "sucker", "sucker"},      {10, "INVALID", "INVALID"},
        {-1, "INVALID", "INVALID"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(getItemName(row.type, false), row.plain);
        EXPECT_EQ(getItemName(row.type, true), row.progress);
    }
    // No file for the sucker: the button exists, steps nothing and is never removed.
    auto b = ItemSprite::create(Sucker, 1, 2, ItemSprite::Usable, nullptr);
    // The level pointer is null too, so both calls have to manage without services. y stays 0,
    // since no animation would bring the button back from a start 32 pixels out.
    b->moveIn();
    b->showNotUsable();
    EXPECT_FALSE(b->update());
    EXPECT_EQ(b->getPosition().y, 0);

    ArrowSprite arrow;
    EXPECT_EQ(arrow.getAnimationSet(), nullptr);
    EXPECT_FALSE(arrow.update());
    EXPECT_STREQ(ArrowSprite::animationName(ArrowSprite::Left), "arrow_left");
    // Index 4 names no arrow and gives an empty string, not null; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(ArrowSprite::animationName(4), "");
}

}  // namespace
}  // namespace pollimo::sprites
