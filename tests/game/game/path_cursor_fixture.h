// A hero and a level play for the path cursor, with the camera at the level's
// origin and no zoom.
#pragma once

#include <string>
#include <vector>

#include "core/math/vector.h"
#include "game/game/path_cursor_host.h"
#include "game/game/path_hero.h"
#include "tests/game/game/path_fixture.h"

namespace pollimo::game::test {

using kx::math::Point2;

// The test sets the fields and the cursor reads them through the PathHero calls. placeAt keeps
// pixel on a multiple of 32, so placeAt(8, 0) gives pixel 256 and getTilePosition divides it back
// to tile 8.
class FakeHero : public PathHero {
public:
    Point2 getPixelPosition() const override { return pixel; }
    Point2 getTilePosition() const override { return {pixel.x / 32, pixel.y / 32}; }
    s32 getState() const override { return state; }
    bool mayTurn() const override { return turnable; }
    // The new state holds at once, with no animation to wait for, so a later update meets a hero
    // who has already turned. State and animation name go into one text, which the tests compare
    // whole.
    void playTurn(s32 s, const std::string& animation) override {
        turns.push_back(std::to_string(s) + " " + animation);
        state = s;
    }
    void placeAt(s32 tileX, s32 tileY) { pixel = {tileX * 32, tileY * 32}; }

    Point2 pixel;
    s32 state = 5;
    bool turnable = true;
    std::vector<std::string> turns;
};

class FakeHost : public PathCursorHost {
public:
    // The grid is held by reference: it must outlive the host, and a cell changed with
    // TextGrid::set shows in the next getAttributes call.
    explicit FakeHost(TextGrid& grid) : grid(grid) {}
    AttributeView getAttributes() const override { return grid.view(); }
    PathHero& getHero() override { return hero; }
    Point2 getPointer() const override { return pointer; }
    bool isPointerShown() const override { return shown; }
    input::PemoCursor* getPointerCursor() override { return nullptr; }
    Point2 getScreenSize() const override { return {1280, 720}; }
    Point2 screenToLevel(Point2 screen) const override { return screen; }
    bool isPlaying() const override { return playing; }
    bool isHeroCellOnPath() const override { return onPath; }
    bool isMoveActionDown() const override { return moving; }
    bool isPointerOverHud() const override { return overHud; }
    s32 getBubbleUsesLeft() const override { return uses; }

    // The centre of a tile.
    void pointAt(s32 tileX, s32 tileY) { pointer = {tileX * 32 + 16, tileY * 32 + 16}; }

    TextGrid& grid;
    FakeHero hero;
    Point2 pointer;
    bool shown = true;
    bool playing = true;
    bool onPath = false;
    bool moving = false;
    bool overHud = false;
    // The bubble tests take 255 as unlimited and smaller numbers as a limit on the steps.
    s32 uses = 255;
};

}  // namespace pollimo::game::test
