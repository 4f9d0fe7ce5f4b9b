// The level play in the running game: its states from start to end, how a
// level ends and what it hands on, item use over small maps, and a drawn frame.
// Each case starts the game on the built data with a fresh profile and plays
// text maps through the input controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/fs/steam_file_system.h"
#include "engine/cache/texture_cache.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/renderer/renderer.h"
#include "game/audio/audio_manager.h"
#include "game/game/game.h"
#include "game/game/level_menus.h"
#include "game/game/path_cursor.h"
#include "game/input/action_bits.h"
#include "game/input/pemo_cursor.h"
#include "game/levels/attribute_layer.h"
#include "game/levels/level_paths.h"
#include "game/levels/pemo_level.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/in_game_menus.h"
#include "game/menu/menu_services.h"
#include "game/profile/profile_files.h"
#include "game/profile/save_data.h"
#include "game/profile/save_files.h"
#include "game/profile/save_notices.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/egg_sprite.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "port/d3d9/device.h"
#include "port/steam/service_hooks.h"
#include "port/steam/steam_api.h"
#include "tools/solve/solution.h"
#include "tools/solve/solution_player.h"

namespace pollimo::game {
namespace {

using Hero = sprites::PemoSprite;
using kx::math::Point2;
using levels::LevelId;
using solve::LevelSession;

constexpr LevelId looseLevel{1, 0, levels::GlobalLevel, levels::noProfile};

// A map from its attribute rows; the entity rows mark the hero (P), eggs (E)
// and monsters; the one tile layer draws every solid cell.
std::string map(const std::vector<std::string>& attributes,
                const std::vector<std::string>& entities, const std::string& items) {
    std::string text = "name: Test\nsecond-name: test\n" + items + "tile: g 3\n\nattributes:\n";
    for (const auto& row : attributes) {
        text += row + "\n";
    }
    text += "\nentities:\n";
    for (const auto& row : entities) {
        text += row + "\n";
    }
    text += "\nlayer: forestfalls_ground.png\n";
    for (std::string row : attributes) {
        std::replace_if(
            row.begin(), row.end(), [](char c) { return c != '#'; }, '.');
        std::replace(row.begin(), row.end(), '#', 'g');
        text += row + "\n";
    }
    return text;
}

// A corridor: hero on the left, an egg near the right.
std::string corridor(s32 width = 16, const std::string& items = "item: look unlimited\n") {
    const std::string wall(size_t(width), '#');
    const std::string open = "#" + std::string(size_t(width - 2), '.') + "#";
    std::string heroRow(size_t(width), '.');
    heroRow[1] = 'P';
    heroRow[size_t(width - 5)] = 'E';
    const std::string none(size_t(width), '.');
    return map({wall, open, open, open, open, wall}, {none, none, none, heroRow, none, none},
               items);
}

// Pause and game-over menus that only record what they were asked.
struct MenuRecord {
    std::vector<s32> pauses;
    s32 gameOvers = 0;
};

class RecordingMenus : public LevelMenus {
public:
    explicit RecordingMenus(MenuRecord& record) : record_(record) {}
    void openPause(s32 resumeState) override { record_.pauses.push_back(resumeState); }
    void openGameOver() override { ++record_.gameOvers; }
    bool update(float) override { return true; }
    void render() override {}
    void layout() override {}

private:
    MenuRecord& record_;
};

class LevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        solve::PlayOptions options;
        options.dataDir = POLLIMO_TEST_DATA_DIR;
        options.render = render_;
        session_ = std::make_unique<LevelSession>(options);
        ASSERT_TRUE(session_->isReady()) << session_->getError();
        if (!realMenus_) {
            game().setMenusFactory(
                [this](Game&) { return std::make_unique<RecordingMenus>(menus_); });
        }
    }
    void TearDown() override { session_.reset(); }

    Game& game() { return session_->game(); }
    LevelSession& session() { return *session_; }
    Hero& hero() { return *game().getHero(); }
    u8 cell(s32 x, s32 y) { return game().getAttributeGrid()->get(x, y); }

    void play(const std::string& text, const LevelId& id = looseLevel) {
        ASSERT_TRUE(session().startText(text, id)) << session().getError();
        ASSERT_TRUE(session().enterPlay()) << session().getError();
    }
    // Runs frames until the predicate holds; false after the limit.
    template <class F>
    bool until(F done, s32 limit = 1200) {
        for (s32 i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            session().frame();
        }
        return done();
    }
    bool walkTo(s32 x, s32 y) {
        if (!session().point(x, y)) {
            return false;
        }
        session().click();
        return session().waitForRest();
    }

    bool render_ = false;
    bool realMenus_ = false;
    MenuRecord menus_;
    std::unique_ptr<LevelSession> session_;
};

TEST_F(LevelPlay, AStartedLevelZoomsInShowsTheIntroReturnsTheCameraAndPlays) {
    ASSERT_TRUE(session().startText(corridor(), looseLevel)) << session().getError();
    EXPECT_EQ(game().getState(), StartZoom);
    std::vector<s32> states{game().getState()};
    auto note = [&] {
        if (states.back() != game().getState()) {
            states.push_back(game().getState());
        }
    };
    ASSERT_TRUE(until([&] {
        note();
        return game().getState() == Intro;
    }));
    // The level fits the screen: the intro waits for the skip. menu_open
    // skips it and opens no menu.
    session().frames(30);
    EXPECT_EQ(game().getState(), Intro);
    session().press(input::action::menuOpen);
    ASSERT_TRUE(until([&] {
        note();
        return game().getState() == Playing;
    }));
    EXPECT_EQ(states, (std::vector<s32>{StartZoom, Intro, CameraReturn, Playing}));
    EXPECT_TRUE(menus_.pauses.empty());
    EXPECT_EQ(game().getSlideOffset(), main::getScreenWidth());
}

TEST_F(LevelPlay, PauseAndOverviewGoAndComeBackByTheirKeys) {
    play(corridor(70));
    ASSERT_TRUE(game().isZoomAllowed()) << "a level wider than the screen zooms";
    session().press(input::action::menuOpen);
    EXPECT_EQ(game().getState(), Paused);
    EXPECT_EQ(menus_.pauses, std::vector<s32>{Playing});
    EXPECT_EQ(game().getResumeState(), Playing);
    game().setState(Playing);

    session().press(input::action::zoom);
    EXPECT_EQ(game().getState(), ZoomOut);
    ASSERT_TRUE(until([&] { return game().getState() == Overview; }, 120));
    EXPECT_FLOAT_EQ(game().getZoomProgress(), 1.0f);
    EXPECT_FLOAT_EQ(game().getHudAlpha(), 100.0f);
    session().press(input::action::menuOpen);
    EXPECT_EQ(menus_.pauses.back(), Overview);
    game().setState(Overview);
    session().press(input::action::zoom);
    ASSERT_TRUE(until([&] { return game().getState() == Playing; }, 120));
    // A restart asked from the overview's pause menu starts black and reloads
    // on the next frame.
    session().press(input::action::zoom);
    ASSERT_TRUE(until([&] { return game().getState() == Overview; }, 120));
    session().press(input::action::menuOpen);
    ASSERT_EQ(game().getState(), Paused);
    game().restartLevel(false);
    EXPECT_EQ(game().getFade(), 255);
    session().frame();
    EXPECT_EQ(game().getState(), StartZoom);
    ASSERT_TRUE(session().enterPlay());
    session().press(input::action::zoom);
    ASSERT_TRUE(until([&] { return game().getState() == Overview; }, 120));
    session().press(input::action::zoom);
    ASSERT_TRUE(until([&] { return game().getState() == Playing; }, 120));
    EXPECT_FLOAT_EQ(game().getZoomProgress(), 0.0f);
    EXPECT_FLOAT_EQ(game().getHudAlpha(), 255.0f);
}

// With the pointer hidden, a drag follows the held directions, 4 pixels a
// frame, and stops at the level's edge.
TEST_F(LevelPlay, AHiddenPointersDragMovesByTheHeldDirections) {
    play(corridor(70));
    solve::ScriptedInput& in = session().input();
    in.shown = false;
    in.right = true;
    session().frame();
    const float start = game().getCamera().getTargetX();
    in.bits = input::action::right;
    session().frames(10);
    EXPECT_FLOAT_EQ(game().getCamera().getTargetX(), start + 40.0f);
    in.bits = input::action::left;
    session().frames(400);
    EXPECT_FLOAT_EQ(game().getCamera().getTargetX(), 0.0f) << "clamped at the left edge";
    in.bits = input::action::right;
    session().frames(2);
    EXPECT_FLOAT_EQ(game().getCamera().getTargetX(), 8.0f) << "moving again at once";
    in.right = false;
    in.bits = 0;
}

// With the scroll modifier held a direction moves the camera and not the hero;
// let go of the modifier, the same direction walks him.
TEST_F(LevelPlay, TheScrollModifierTurnsDirectionsIntoCameraMovesOnly) {
    play(corridor(70));
    solve::ScriptedInput& in = session().input();
    in.shown = false;
    const s32 heroX = hero().getX();
    const float start = game().getCamera().getTargetX();
    in.bits = input::action::scrollModifierDir | input::action::right;
    session().frames(30);
    EXPECT_GT(game().getCamera().getTargetX(), start);
    EXPECT_EQ(hero().getX(), heroX);
    in.bits = input::action::right;
    session().frames(30);
    EXPECT_GT(hero().getX(), heroX);
    in.bits = 0;
}

TEST_F(LevelPlay, QuittingFadesOutOfPlayButLeavesTheOverviewAtOnce) {
    play(corridor(70));
    game().quitLevel();
    EXPECT_EQ(game().getState(), EndFade);
    EXPECT_EQ(game().getLevelResult(), Game::Quitted);
    ASSERT_TRUE(until([&] { return session().flow().state != main::Play; }, 300));
    EXPECT_EQ(game().getNextFlowState(), main::LeaveLevel);

    play(corridor(70));
    session().press(input::action::zoom);
    ASSERT_TRUE(until([&] { return game().getState() == Overview; }, 120));
    game().quitLevel();
    EXPECT_EQ(session().flow().state, main::LeaveLevel) << "in the same frame";
    EXPECT_EQ(game().getFade(), 255);
}

TEST_F(LevelPlay, CompletingALevelRecordsItAndHandsOnTheNextFlowState) {
    profile::SaveData& save = *profile::SaveData::getInstance();
    const struct {
        LevelId id;
        bool restOfWorldDone;
        s32 next;
    } rows[] = {
        {{1, 1, levels::Main, levels::noProfile}, false, main::LeaveLevel},
        // The last normal level of a world leads to the world's cutscene.
        {{2, 1, levels::Main, levels::noProfile}, true, main::StartLevel},
        {looseLevel, false, main::LeaveLevel},
    };
    for (const auto& row : rows) {
        if (row.restOfWorldDone) {
            for (s32 n = 2; n <= levels::normalLevelCount; ++n) {
                save.completeLevel({row.id.world, n, levels::Main, levels::noProfile});
            }
        }
        play(corridor(), row.id);
        ASSERT_TRUE(walkTo(11, 3)) << session().getError();
        ASSERT_TRUE(session().isWon());
        EXPECT_EQ(game().getLevelResult(), Game::Completed);
        EXPECT_EQ(game().getNextFlowState(), row.next) << row.id.world << " " << row.id.number;
        if (row.id.kind == levels::Main) {
            EXPECT_TRUE(save.isLevelCompleted(row.id)) << row.id.world << " " << row.id.number;
        }
        ASSERT_TRUE(until([&] { return session().flow().state != main::Play; }, 300));
        EXPECT_EQ(session().flow().state, row.next);
    }
}

// The hero's finish animation sets off the level's confetti on its frame 81,
// while he is still on the screen.
TEST_F(LevelPlay, TheFinishSetsOffTheConfettiPartWayThrough) {
    play(corridor());
    kx::engine::particles::ParticleEffect* confetti = game().findPreloadedEffect("level_end");
    ASSERT_NE(confetti, nullptr);
    ASSERT_TRUE(session().point(11, 3));
    session().click();
    ASSERT_TRUE(until([&] { return hero().getState() == Hero::LevelComplete; }));
    EXPECT_FALSE(confetti->isActive());
    session().press(input::action::menuOpen);
    EXPECT_TRUE(menus_.pauses.empty()) << "no pause while the won level finishes";
    s32 at = -1;
    ASSERT_TRUE(until([&] {
        if (at < 0 && confetti->isActive()) {
            at = hero().getState() == Hero::LevelComplete ? hero().getCurrentFrame() : 1000;
        }
        return game().getState() == EndFade;
    }));
    EXPECT_EQ(at, 82) << "seen after the frame's update";
}

TEST_F(LevelPlay, AHazardKillsTheHeroAndOpensTheGameOverMenu) {
    play(map({"############", "#..........#", "#..........#", "######..####", "######..####",
              "######^^####", "############"},
             {"............", ".P.......E..", "............", "............", "............",
              "............", "............"},
             "item: look unlimited\n"));
    // Off the ledge onto the spikes; the pause key still works while he dies.
    session().input().bits = input::action::right;
    ASSERT_TRUE(until([&] { return session().isLost(); }, 600));
    session().input().bits = 0;
    ASSERT_EQ(hero().getState(), Hero::DeadAir);
    session().press(input::action::menuOpen);
    EXPECT_EQ(game().getState(), Paused);
    EXPECT_EQ(menus_.pauses, std::vector<s32>{Playing});
    game().setState(Playing);
    ASSERT_TRUE(until([&] { return game().getState() == GameOver; }, 600));
    EXPECT_EQ(menus_.gameOvers, 1);
    EXPECT_EQ(game().getLevelResult(), Game::Running);
}

TEST_F(LevelPlay, ARestartReloadsTheLevelAsItWas) {
    const std::string none(16, '.');
    play(map({std::string(16, '#'), "#..............#", "#..............#", "#..............#",
              "#..............#", std::string(16, '#')},
             {none, none, none, ".P...E......E...", none, none}, "item: look unlimited\n"));
    ASSERT_TRUE(walkTo(5, 3));
    EXPECT_EQ(game().getEggsLeft(), 1);
    // Walking on when the restart comes: the new level's path objects take over.
    ASSERT_TRUE(session().point(12, 3));
    session().click();
    session().frames(5);
    game().restartLevel(false);
    EXPECT_EQ(game().getState(), Restart);
    ASSERT_TRUE(until([&] { return game().getState() == StartZoom; }, 120));
    EXPECT_EQ(game().getEggsLeft(), 2);
    EXPECT_EQ(game().eggs().size(), 2);
    EXPECT_EQ(hero().getX(), 32);
    EXPECT_EQ(hero().getY(), 96);
    EXPECT_NE(cell(5, 3) & levels::AttributeLayer::EggMark, 0)
        << "the egg's cells are marked again";
    ASSERT_TRUE(session().enterPlay());
    ASSERT_TRUE(walkTo(5, 3));
    ASSERT_TRUE(walkTo(12, 3));
    EXPECT_TRUE(session().isWon());
}

// The hero's run dust, waterfall splash and lava death are made for each
// level: a restart and the next level have them again, once each.
TEST_F(LevelPlay, TheHerosEffectsAreThereInEveryLevelOnce) {
    auto count = [](const std::string& name) {
        s32 n = 0;
        for (const auto* e : kx::engine::particles::ParticleEffectManager::instance->getEffects()) {
            n += e->getName() == name;
        }
        return n;
    };
    const LevelId castle{2, 0, levels::GlobalLevel, levels::noProfile};
    const struct {
        const char* what;
        LevelId id;
        bool restart;
        std::vector<const char*> effects;
    } steps[] = {
        {"first level", looseLevel, false, {"pemo_run", "pemo_waterfall"}},
        {"restarted", looseLevel, true, {"pemo_run", "pemo_waterfall"}},
        {"next level", castle, false, {"pemo_run", "pemo_death_by_lava"}},
        {"and back", looseLevel, false, {"pemo_run", "pemo_waterfall"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.restart) {
            game().restartLevel(false);
            ASSERT_TRUE(until([&] { return game().getState() == StartZoom; }, 120));
            ASSERT_TRUE(session().enterPlay());
        } else {
            play(corridor(), step.id);
        }
        for (const char* name : step.effects) {
            EXPECT_EQ(count(name), 1) << name;
        }
    }
}

// Images are decoded once per world: a restart and the next level of the
// world find what the last one drew still loaded.
TEST_F(LevelPlay, TheNextLevelOfTheWorldAndARestartKeepItsImagesLoaded) {
    play(corridor());
    const char* const files[] = {"textures/sprites/misc/egg_forestfalls.png",
                                 "textures/sprites/effects/pathtarget.png",
                                 "textures/sprites/pollimo/pollimo_basic.png"};
    std::vector<std::weak_ptr<kx::engine::renderer::Texture>> loaded;
    for (const char* file : files) {
        loaded.push_back(kx::engine::renderer::TextureCache::getFromFile(file));
        ASSERT_FALSE(loaded.back().expired()) << file;
    }
    ASSERT_TRUE(session().startText(corridor(20), looseLevel)) << session().getError();
    ASSERT_TRUE(game().loadLevel(looseLevel, true));
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_FALSE(loaded[i].expired()) << files[i];
    }
}

// The save at level start is on the disk when the load returns; one that cannot be
// stored is told by then and leaves the old file.
TEST_F(LevelPlay, TheLevelStartsSaveIsStoredOrToldWhenTheLoadReturns) {
    const LevelId first{1, 1, levels::Main, levels::noProfile};
    const auto* storage =
        dynamic_cast<kx::fs::SteamFileSystem*>(kx::fs::getFileSystem(profile::saveFileSystem));
    ASSERT_NE(storage, nullptr);
    profile::SaveData& save = *profile::SaveData::getInstance();
    const std::string file =
        storage->getLocation() + "/" + profile::getProfileBasePath(save.getLoadedSlot()) + ".sav";
    auto stored = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_TRUE(session().startText(corridor(), first)) << session().getError();
    EXPECT_EQ(save.attempts[0][0], 1);
    EXPECT_EQ(stored(), profile::encodeSav(save));
    profile::clearSaveNotices();
    profile::SaveNotice notice;
    for (bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "the temporary cannot be made" : "stored again");
        const std::vector<u8> before = stored();
        if (failing) {
            std::filesystem::create_directory(file + ".tmp");
        }
        ASSERT_TRUE(game().loadLevel(first, false));
        std::filesystem::remove(file + ".tmp");
        EXPECT_EQ(save.attempts[0][0], failing ? 2 : 3);
        EXPECT_EQ(stored(), failing ? before : profile::encodeSav(save));
        EXPECT_EQ(profile::takeSaveNotice(notice), failing);
        if (failing) {
            EXPECT_EQ(notice, profile::SaveNotice::saveFailed);
        }
    }
}

TEST_F(LevelPlay, ALevelThatDoesNotLoadNeverStarts) {
    EXPECT_FALSE(session().start("/nonexistent/level.pemolevel", looseLevel));
    EXPECT_EQ(game().getState(), NoLevel);
    EXPECT_EQ(session().flow().state, main::LeaveLevel);
    game().startLevel(false);
    EXPECT_EQ(game().getState(), NoLevel);
    EXPECT_FALSE(game().update(1.0f / 60));
}

// The bridge ahead of a ledge, by what lies in the row under the hero's feet.
TEST_F(LevelPlay, BridgesBuildOnTheCellsAheadOrAreRefused) {
    const struct {
        const char* floor;  // row 3; the hero stands on cells 2 and 3 above it
        std::vector<s32> bridge;
    } rows[] = {
        {"####..######", {4, 5}},  // first cell occupied: the bridge starts one further out
        {"###..#######", {3, 4}},  // first cell free: it starts there
        {"###.########", {}},      // first free, second not: refused
        {"####.#######", {}},      // occupied, then one free cell: refused
        {"####", {}},              // the level ends ahead: nothing is built outside it
    };
    for (const auto& row : rows) {
        const std::string f = row.floor;
        const std::string wall(f.size(), '#');
        const std::string open(f.size(), '.');
        std::string heroRow(f.size(), '.');
        heroRow[2] = 'P';
        heroRow[0] = 'E';  // a level without eggs would be over at once
        const std::string none(f.size(), '.');
        play(map({wall, open, open, f, wall}, {none, heroRow, none, none, none},
                 "item: bridgebuilder 3\n"));
        ASSERT_EQ(hero().getX(), 64) << f;
        ASSERT_TRUE(session().use(s32(f.size()) - 1, 3)) << f << ": " << session().getError();
        ASSERT_EQ(hero().getState(), Hero::StandRight) << f;
        sprites::ItemSprite* bar = game().findItemButton(sprites::BridgeBuilder);
        EXPECT_EQ(bar->getUsesLeft(), row.bridge.empty() ? 3 : 2) << f;
        for (s32 c = 0; c < s32(f.size()); ++c) {
            const bool bridged =
                std::find(row.bridge.begin(), row.bridge.end(), c) != row.bridge.end();
            const u8 expected = bridged ? 1 : (f[size_t(c)] == '#' ? 1 : 0);
            EXPECT_EQ(cell(c, 3) & 3, expected) << f << " cell " << c;
        }
    }
}

// A refused item says so: its button shakes through the not-usable animation
// and settles back, no use is taken, and red puffs mark the cells the item
// would have needed.
TEST_F(LevelPlay, ARefusedItemShakesItsButtonAndMarksTheCells) {
    auto puffs = [] {
        s32 n = 0;
        for (const auto* e : kx::engine::particles::ParticleEffectManager::instance->getEffects()) {
            n += e->getName() == "item_cantplace";
        }
        return n;
    };
    const struct {
        const char* item;
        s32 type;
        const char* ahead;  // row 2, level with the hero's lower half
        const char* floor;  // row 3, under the hero's feet
        s32 puffs;
    } rows[] = {
        // one cell short: the gap starts two cells ahead
        {"bridgebuilder", sprites::BridgeBuilder, "............", "#####..#####", 2},
        {"bridgebuilder", sprites::BridgeBuilder, "............", "###.########", 2},
        {"bridgebuilder", sprites::BridgeBuilder, "............", "####.#######", 2},
        {"bridgebuilder", sprites::BridgeBuilder, "....", "####", 2},
        // a wall where the crate would stand
        {"cratecreator", sprites::CrateCreator, "....#.......", "############", 4},
        // no brick to switch
        {"brickswitch", sprites::BrickSwitch, "............", "############", 2},
    };
    for (const auto& row : rows) {
        const std::string f = row.floor;
        SCOPED_TRACE(std::string(row.item) + " " + f);
        const std::string wall(f.size(), '#');
        const std::string open(f.size(), '.');
        std::string heroRow(f.size(), '.');
        heroRow[2] = 'P';
        heroRow[0] = 'E';
        const std::string none(f.size(), '.');
        play(map({wall, open, row.ahead, f, wall}, {none, heroRow, none, none, none},
                 std::string("item: ") + row.item + " 3\n"));
        sprites::ItemSprite* button = game().findItemButton(row.type);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(session().point(s32(f.size()) - 1, 3));
        ASSERT_TRUE(session().waitForRest());
        ASSERT_EQ(hero().getState(), Hero::StandRight);
        ASSERT_EQ(hero().getX(), 64);
        ASSERT_EQ(button->getState(), sprites::ItemSprite::Idle);
        const s32 before = puffs();
        session().press(input::action::use);
        EXPECT_EQ(button->getState(), sprites::ItemSprite::NotUsable);
        EXPECT_EQ(button->getAnimationName(), "item_notusable");
        EXPECT_EQ(puffs() - before, row.puffs);
        std::vector<s32> offsets{button->getFrameOffsetX()};
        ASSERT_TRUE(until(
            [&] {
                offsets.push_back(button->getFrameOffsetX());
                return button->getState() == sprites::ItemSprite::Idle;
            },
            240));
        EXPECT_NE(std::find_if(offsets.begin(), offsets.end(), [](s32 o) { return o < 0; }),
                  offsets.end());
        EXPECT_NE(std::find_if(offsets.begin(), offsets.end(), [](s32 o) { return o > 0; }),
                  offsets.end());
        EXPECT_EQ(button->getUsesLeft(), 3);
    }
}

// With one item present the choice cannot change; with more, next walks over
// the present ones and an item key both selects and uses.
TEST_F(LevelPlay, TheItemBarChoosesAmongThePresentItems) {
    play(corridor(16, "item: bridgebuilder 2\n"));
    ASSERT_EQ(game().items().size(), 6);
    const s32 only = game().getSelectedItemType();
    EXPECT_EQ(only, sprites::BridgeBuilder);
    session().press(input::action::next);
    EXPECT_EQ(game().getSelectedItemType(), only);

    play(corridor(16, "item: bridgebuilder 2\nitem: teleport 1\nitem: cratecreator 4\n"));
    std::vector<s32> seen{game().getSelectedItemType()};
    for (s32 i = 0; i < 3; ++i) {
        session().press(input::action::next);
        seen.push_back(game().getSelectedItemType());
    }
    EXPECT_EQ(seen, (std::vector<s32>{sprites::BridgeBuilder, sprites::Teleport,
                                      sprites::CrateCreator, sprites::BridgeBuilder}));
    // item5 is the crate creator: chosen and used at once, facing the room.
    ASSERT_TRUE(walkTo(4, 3));
    session().press(input::action::item(5));
    EXPECT_EQ(game().getSelectedItemType(), sprites::CrateCreator);
    EXPECT_EQ(game().findItemButton(sprites::CrateCreator)->getUsesLeft(), 3);
}

// A chosen teleport target is confirmed by use, by the teleport's own item key
// or by confirm; use before any target is chosen puts the teleport away.
TEST_F(LevelPlay, UseOrTheTeleportsKeyConfirmsTheChosenTarget) {
    const struct {
        const char* what;
        input::ActionBits key;
        bool choose;  // hold right first
        s32 x;        // where the hero rests
        s32 uses;
    } rows[] = {
        {"use", input::action::use, true, 32 + 128, 1},
        {"item key", input::action::item(2), true, 32 + 128, 1},
        {"confirm", input::action::confirm, true, 32 + 128, 1},
        {"use, nothing chosen", input::action::use, false, 32, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        play(corridor(16, "item: teleport 2\n"));
        ASSERT_EQ(hero().getX(), 32);
        session().press(input::action::use);
        ASSERT_TRUE(until([&] { return hero().getState() == Hero::TeleportLookFront; }, 300));
        const input::ActionBits held = row.choose ? input::action::right : 0;
        session().input().bits = held;
        session().frames(3);
        ASSERT_EQ(hero().getState(),
                  row.choose ? Hero::TeleportLookRight : Hero::TeleportLookFront);
        session().input().bits = held | row.key;
        session().frame();
        session().input().bits = held;
        session().frame();
        session().input().bits = 0;
        EXPECT_EQ(hero().getState(), row.choose ? Hero::TeleportBeamOut : Hero::StandFront);
        ASSERT_TRUE(session().waitForRest());
        EXPECT_EQ(hero().getX(), row.x);
        EXPECT_EQ(game().findItemButton(sprites::Teleport)->getUsesLeft(), row.uses);
    }
}

// A crate dropped into a pit on a monster that cannot get out waits for it a
// while, then closes round it; the crate creator is free again for the next.
TEST_F(LevelPlay, ACrateOnAStuckMonsterTurnsSolidAndTheCreatorWorksAgain) {
    play(map({"############", "#..........#", "#..........#", "####..######", "####..######",
              "####..######", "############"},
             {"............", "..P......E..", "............", "............", "....M.......",
              "............", "............"},
             "item: cratecreator 2\n"));
    ASSERT_EQ(game().getMonsterCount(), 1);
    sprites::ItemSprite* creator = game().findItemButton(sprites::CrateCreator);
    ASSERT_TRUE(session().use(9, 1)) << session().getError();
    EXPECT_EQ(creator->getUsesLeft(), 1);
    ASSERT_TRUE(until(
        [&] {
            return game().getCrateUnderConstruction()->getState() == sprites::CrateSprite::Inactive;
        },
        400))
        << "the crate creator stays busy";
    ASSERT_EQ(game().crates().size(), 1);
    EXPECT_EQ(game().crates().at(0)->getState(), sprites::CrateSprite::Solid);
    EXPECT_EQ(game().crates().at(0)->getY(), 4 * 32);
    EXPECT_EQ(cell(4, 4) & 3, 1);
    ASSERT_TRUE(session().use(9, 1)) << session().getError();
    EXPECT_EQ(creator->getUsesLeft(), 0);
    ASSERT_TRUE(session().waitForRest());
    ASSERT_EQ(game().crates().size(), 2);
    EXPECT_EQ(game().crates().at(1)->getY(), 2 * 32) << "the second lands on the first";
}

// Bubble charges raise the bubble's uses to their amount, never lower them.
TEST_F(LevelPlay, BubbleChargesFillTheBubbleUpToTheirAmount) {
    const std::string wall(18, '#'), open = "#................#", none(18, '.');
    play(map({wall, open, open, open, open, wall},
             {none, none, none, ".P...a...b.....E..", none, none},
             "item: bubble 1\nentity: a 0x4D\nentity: b 0x55\n"),
         {4, 0, levels::GlobalLevel, levels::noProfile});
    ASSERT_EQ(game().getBubbleCharges().size(), 2u);
    sprites::ItemSprite* bubble = game().findItemButton(sprites::Bubble);
    ASSERT_NE(bubble, nullptr);
    const struct {
        s32 toX;
        s32 uses;
    } steps[] = {{5, 10}, {9, 15}, {5, 15}, {2, 15}};
    EXPECT_EQ(bubble->getUsesLeft(), 1);
    for (const auto& step : steps) {
        ASSERT_TRUE(walkTo(step.toX, 3)) << session().getError();
        EXPECT_EQ(bubble->getUsesLeft(), step.uses) << "at " << step.toX;
    }
}

// A target chosen while the bubble floats from one cell to the next is
// reached from the cell it floats into: the hero takes the new route there,
// and the steps counted for the bubbles left start there too.
TEST_F(LevelPlay, ABubbleTargetChosenOnTheMoveIsReached) {
    const struct {
        const char* what;
        s32 uses;
        Point2 rest;    // floated to first; the hero's start when it is (-1, -1)
        Point2 moving;  // the target it floats towards when the next is chosen
        Point2 next;
        s32 usesAfter;  // -1: the last bubble goes on the last step
    } cases[] = {
        {"floating right, back up to the left", 20, {-1, -1}, {8, 6}, {1, 3}, 15},
        {"floating down, off to the right", 20, {3, 1}, {3, 6}, {6, 1}, 8},
        {"floating up, off to the right", 20, {-1, -1}, {1, 1}, {5, 6}, 14},
        {"floating right with just the bubbles for the new route", 7, {-1, -1}, {8, 6}, {4, 2}, -1},
    };
    const std::string wall(18, '#'), open = "#................#", none(18, '.');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play(map({wall, open, open, open, open, open, open, open, wall},
                 {none, none, none, none, none, none, ".P.............E..", none, none},
                 "item: bubble " + std::to_string(c.uses) + "\n"),
             {4, 0, levels::GlobalLevel, levels::noProfile});
        ASSERT_TRUE(session().selectItem("bubble"));
        ASSERT_TRUE(session().point(c.moving.x, c.moving.y));
        ASSERT_TRUE(session().waitForRest());
        session().press(input::action::use);
        ASSERT_TRUE(until([&] { return hero().getState() == Hero::BubbleIdle; }));
        if (c.rest.x >= 0) {
            ASSERT_TRUE(walkTo(c.rest.x, c.rest.y));
        }
        ASSERT_TRUE(session().point(c.moving.x, c.moving.y));
        session().click();
        ASSERT_TRUE(until([&] { return hero().getX() % 32 != 0 || hero().getY() % 32 != 0; }));
        ASSERT_TRUE(session().point(c.next.x, c.next.y));
        ASSERT_TRUE(hero().getX() % 32 != 0 || hero().getY() % 32 != 0) << "still on the move";
        EXPECT_EQ(game().getPathCursor()->getKind(), PathCursor::Reachable);
        session().click();
        EXPECT_TRUE(until([&] {
            return hero().getX() == c.next.x * 32 && hero().getY() == c.next.y * 32;
        })) << "the hero rests at "
            << hero().getX() / 32 << ", " << hero().getY() / 32;
        if (c.usesAfter >= 0) {
            ASSERT_TRUE(session().waitForRest());
            EXPECT_EQ(hero().getState(), Hero::BubbleIdle);
            EXPECT_EQ(game().findItemButton(sprites::Bubble)->getUsesLeft(), c.usesAfter);
        }
    }
}

// Use while floating ends the bubble and drops the route it was on.
TEST_F(LevelPlay, UseInTheBubbleEndsTheFloatAndItsRoute) {
    const std::string wall(18, '#'), open = "#................#", none(18, '.');
    play(map({wall, open, open, open, open, open, open, open, wall},
             {none, none, none, none, none, none, ".P.............E..", none, none},
             "item: bubble 20\n"),
         {4, 0, levels::GlobalLevel, levels::noProfile});
    ASSERT_TRUE(session().selectItem("bubble"));
    ASSERT_TRUE(session().point(3, 2));
    ASSERT_TRUE(session().waitForRest());
    session().press(input::action::use);
    ASSERT_TRUE(until([&] { return hero().getState() == Hero::BubbleIdle; }));
    ASSERT_TRUE(session().point(12, 1));
    session().click();
    ASSERT_TRUE(until([&] { return hero().getX() % 32 != 0 || hero().getY() % 32 != 0; }));
    ASSERT_NE(game().getPathGrid()->getEndCell(), nullptr);
    session().press(input::action::use);
    EXPECT_EQ(game().getPathGrid()->getEndCell(), nullptr);
    ASSERT_TRUE(session().waitForRest());
    EXPECT_FALSE(hero().isInBubble());
    EXPECT_LT(hero().getX(), 6 * 32) << "no walk along the dropped route";
}

// A cutscene marks its world seen when it loads, plays without the item bar,
// lets its splash trigger fire once and ends where its end trigger lies.
TEST_F(LevelPlay, ACutsceneMarksItsWorldSeenAndItsTriggersFireOnTheHero) {
    const std::string wall(16, '#'), open = "#..............#", none(16, '.');
    play(
        map({wall, open, open, open, open, wall},
            {none, none, none, ".P...s.....e....", none, none}, "entity: s 0x55\nentity: e 0x45\n"),
        {1, 0, levels::Cutscene, levels::noProfile});
    const profile::SaveData& save = *profile::SaveData::getInstance();
    EXPECT_EQ(save.cutsceneShown[0], 1);
    EXPECT_EQ(game().items().size(), 0);
    ASSERT_EQ(game().getBubbleCharges().size(), 2u);
    ASSERT_TRUE(walkTo(5, 3));
    EXPECT_EQ(game().getBubbleCharges()[0].amount, 0) << "the splash fires once";
    EXPECT_FALSE(session().isWon());
    ASSERT_TRUE(walkTo(11, 3));
    EXPECT_TRUE(session().isWon());
    EXPECT_EQ(game().getState(), EndFade);
}

// Items used where they have no room keep their uses; with room they take one.
TEST_F(LevelPlay, ItemsTakeAUseOnlyWhereTheyFit) {
    const struct {
        const char* what;
        s32 world;
        const char* item;
        s32 type;
        const char* row3;  // the hero's lower row; the hero stands on cells 2 and 3
        const char* row4;  // the floor
        s32 usesAfter;
    } rows[] = {
        {"crate with room", 3, "cratecreator", sprites::CrateCreator, "............",
         "############", 0},
        {"crate against a wall", 3, "cratecreator", sprites::CrateCreator, ".....#......",
         "############", 1},
        {"switch without a brick", 2, "brickswitch", sprites::BrickSwitch, "............",
         "############", 1},
        {"trap on solid floor", 2, "ghosttrap", sprites::GhostTrap, "............", "############",
         0},
        {"trap over a ladder", 2, "ghosttrap", sprites::GhostTrap, "............", "##HH########",
         1},
    };
    for (const auto& row : rows) {
        const std::string wall(12, '#'), open(12, '.'), none(12, '.');
        play(map({wall, open, open, row.row3, row.row4, wall, wall},
                 {none, none, "..P.......E.", none, none, none, none},
                 std::string("item: ") + row.item + " 1\n"),
             {row.world, 0, levels::GlobalLevel, levels::noProfile});
        ASSERT_EQ(hero().getX(), 64) << row.what;
        ASSERT_TRUE(session().selectItem(row.item)) << row.what;
        ASSERT_TRUE(session().use(9, 3)) << row.what << ": " << session().getError();
        EXPECT_EQ(game().findItemButton(row.type)->getUsesLeft(), row.usesAfter) << row.what;
    }
}

// An egg between the hero and a snail holds the snail back and the sucker
// does not pull through it, however long use is held; holding it is still
// input, so the hero keeps facing the snail and sucks again at once. With the
// egg taken the same snail is pulled in.
TEST_F(LevelPlay, TheSuckerHeldAgainstAnEggKeepsTheHeroReadyUntilTheEggIsTaken) {
    const std::string wall(24, '#'), open = "#......................#", none(24, '.');
    const std::string pocket = "#..#####################";
    std::string row = none;
    row[2] = 'P';
    row[8] = 'E';
    row[16] = 'M';
    play(map({wall, pocket, pocket, wall, open, open, wall, wall},
             {none, ".E" + none.substr(2), none, none, row, none, none, none}, "item: sucker 2\n"),
         {3, 0, levels::GlobalLevel, levels::noProfile});
    sprites::ItemSprite* sucker = game().findItemButton(sprites::Sucker);
    ASSERT_NE(sucker, nullptr);
    ASSERT_TRUE(session().point(16, 4));
    ASSERT_TRUE(session().waitForRest());
    ASSERT_EQ(hero().getState(), Hero::StandRight);
    auto holdUse = [&](s32 n) {
        session().input().bits = input::action::use;
        s32 sucking = 0;
        for (s32 i = 0; i < n; ++i) {
            session().frame();
            sucking += hero().getState() == Hero::SuckRight ? 1 : 0;
        }
        session().input().bits = 0;
        return sucking;
    };
    // Longer than the hero's idle count.
    EXPECT_GE(holdUse(700), 698);
    EXPECT_EQ(sucker->getUsesLeft(), 2);
    ASSERT_EQ(game().getMonsterCount(), 1);
    EXPECT_GT(game().getMonster(0)->getX(), 8 * 32);
    session().frames(60);
    EXPECT_EQ(hero().getState(), Hero::StandRight) << "the hero turned to his idle";
    EXPECT_GE(holdUse(30), 28);

    ASSERT_TRUE(walkTo(8, 4)) << session().getError();
    EXPECT_EQ(game().getEggsLeft(), 1);
    ASSERT_TRUE(session().point(16, 4));
    ASSERT_TRUE(session().waitForRest());
    holdUse(300);
    EXPECT_EQ(sucker->getUsesLeft(), 1);
    EXPECT_EQ(game().getMonsterCount(), 0);
}

// Right after a bridge or a turn by a click on the hero, a held sucker starts
// at once and pulls the snail on that side in.
TEST_F(LevelPlay, TheSuckerStartsRightAfterABridgeOrATurnClick) {
    const std::string wall(24, '#'), open = "#......................#", none(24, '.');
    const std::string pocket = "#..#####################";
    const struct {
        const char* what;
        s32 hero, snail;  // the snail walks right
        bool bridge;      // build one over the pit ahead first
    } rows[] = {
        {"bridge", 4, 16, true},
        {"turn-click", 12, 2, false},
    };
    for (const auto& row : rows) {
        std::string floor = wall, ents = none;
        if (row.bridge) {
            floor[6] = floor[7] = '.';
        }
        ents[size_t(row.hero)] = 'P';
        ents[size_t(row.snail)] = 'M';
        play(map({wall, pocket, pocket, wall, open, open, floor, wall},
                 {none, ".E" + none.substr(2), none, none, ents, none, none, none},
                 "item: sucker 1\nitem: bridgebuilder 1\n"),
             {3, 0, levels::GlobalLevel, levels::noProfile});
        // Facing right, toward the pointer.
        ASSERT_TRUE(session().point(row.hero + 6, 4)) << row.what;
        ASSERT_TRUE(session().waitForRest()) << row.what;
        ASSERT_EQ(hero().getState(), Hero::StandRight) << row.what;
        if (row.bridge) {
            ASSERT_TRUE(session().selectItem("bridgebuilder")) << row.what;
            session().press(input::action::use);
            ASSERT_EQ(game().findItemButton(sprites::BridgeBuilder)->getUsesLeft(), 0) << row.what;
            ASSERT_TRUE(session().selectItem("sucker")) << row.what;
        } else {
            ASSERT_TRUE(session().selectItem("sucker")) << row.what;
            ASSERT_TRUE(session().point(row.hero + 1, 5)) << row.what;
            session().click();
            session().frames(6);
        }
        const s32 side = row.snail > row.hero ? Hero::SuckRight : Hero::SuckLeft;
        session().input().bits = input::action::use;
        s32 startedAt = -1;
        for (s32 i = 0; i < 300 && game().getMonsterCount() > 0; ++i) {
            session().frame();
            if (startedAt < 0 && hero().getState() == side) {
                startedAt = i;
            }
        }
        session().input().bits = 0;
        EXPECT_GE(startedAt, 0) << row.what;
        EXPECT_LE(startedAt, 8) << row.what;
        EXPECT_EQ(game().getMonsterCount(), 0) << row.what;
        EXPECT_EQ(game().findItemButton(sprites::Sucker)->getUsesLeft(), 0) << row.what;
    }
}

// The level with its own pause and game-over menus, driven by the keys.
class LevelWithMenus : public LevelPlay {
protected:
    LevelWithMenus() { realMenus_ = true; }
    InGameMenus& menus() { return *dynamic_cast<InGameMenus*>(game().getMenus()); }
    // Runs the open menu until its buttons stand still, then takes the button.
    bool choose(menu::Menu& menu, menu::MenuSprite& button) {
        if (!until([&] { return menu.isSettled(); }, 300)) {
            return false;
        }
        menu.selectItem(&button, false);
        session().press(input::action::menuAction);
        return true;
    }
};

// The pause and game-over menus fade the blur in; whichever way the player
// leaves them, the level that starts next is drawn sharp.
TEST_F(LevelWithMenus, EveryLevelStartsUnblurredWhicheverMenuWayLedThere) {
    const std::string spikes = map({"############", "#..........#", "#..........#", "######..####",
                                    "######..####", "######^^####", "############"},
                                   {"............", ".P.......E..", "............", "............",
                                    "............", "............", "............"},
                                   "item: look unlimited\n");
    const struct {
        const char* what;
        s32 button;  // of the pause menu; -1: the game-over menu's try again
    } rows[] = {
        {"restart", RestartButton},
        {"quit level", QuitLevelButton},
        {"try again", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        play(spikes);
        if (row.button >= 0) {
            session().press(input::action::menuOpen);
            ASSERT_EQ(game().getState(), Paused);
            ASSERT_TRUE(choose(menus().pause(), menus().pause().getButton(row.button)));
        } else {
            session().input().bits = input::action::right;
            ASSERT_TRUE(until([&] { return game().getState() == GameOver; }, 900));
            session().input().bits = 0;
            ASSERT_TRUE(choose(menus().gameOver(), menus().gameOver().getAgain()));
        }
        EXPECT_GT(game().getMenuBlurAmount(), 0) << "the blur stays while the level fades";
        ASSERT_TRUE(until(
            [&] { return game().getState() == StartZoom || session().flow().state != main::Play; },
            600));
        if (session().flow().state != main::Play) {
            play(spikes);  // quitted: the next level
        }
        EXPECT_EQ(game().getMenuBlurAmount(), 0);
    }
}

// Finishing a level tells the front end, which grants what the level gives:
// bonus level 3 of the first world, won by its solution, earns the T-shirt.
TEST_F(LevelWithMenus, TheThirdBonusLevelsSolutionEarnsTheTshirt) {
    const std::string source =
        std::string(POLLIMO_SOURCE_DIR) + "/content/levels/bonus/ForestFalls/03";
    solve::Solution solution;
    std::string why;
    ASSERT_TRUE(solve::loadSolution(source + ".solution", solution, why)) << why;
    auto tshirt = [] {
        bool achieved = false;
        return port::steam::userStats()->getAchievement("Achievement_Tshirt", achieved) && achieved;
    };
    ASSERT_FALSE(tshirt());
    const LevelId bonus{1, 3, levels::Bonus, levels::noProfile};
    ASSERT_TRUE(session().start(solve::compiledPath(POLLIMO_TEST_DATA_DIR, source + ".txt"), bonus))
        << session().getError();
    const solve::PlayResult result = session().play(solution);
    ASSERT_EQ(result.outcome, solve::Outcome::Won) << result.message;
    EXPECT_TRUE(tshirt());
}

// What a level's start leaves for later: its own music from the level texts
// and, outside cutscenes, the note that brings the next start back to the
// level screen.
TEST_F(LevelWithMenus, AStartedLevelPlaysItsOwnMusicAndLeavesTheLevelScreenNote) {
    const struct {
        LevelId id;
        const char* music;  // the file's name; "" for none
        s32 notice;
    } rows[] = {
        {{1, 1, levels::Main, levels::noProfile}, "ForestFalls.kxim", 1},
        {{2, 1, levels::Bonus, levels::noProfile}, "CreepyCastle.kxim", 1},
        {{4, 2, levels::Main, levels::noProfile}, "BubbleBarrage.kxim", 1},
        {{3, 0, levels::Cutscene, levels::noProfile}, "", 0},
    };
    profile::SaveData& save = *profile::SaveData::getInstance();
    audio::AudioManager& sound = *audio::AudioManager::getInstance();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.id.world) + " " + std::to_string(row.id.kind));
        sound.stop(audio::Music);
        save.menuNotice = 0;
        play(corridor(), row.id);
        ASSERT_NE(sound.getMusicPlayer(), nullptr);
        const std::string file = sound.getMusicPlayer()->getFileName();
        const std::string name = file.substr(file.find_last_of('/') + 1);
        EXPECT_EQ(file.empty() ? "" : name, row.music);
        EXPECT_EQ(save.menuNotice, row.notice);
    }
}

// The store's overlay pauses a level in play, with the music off at once; in
// the intro it leaves the level alone.
TEST_F(LevelPlay, TheStoreOverlayPausesALevelInPlay) {
    ASSERT_TRUE(session().startText(corridor(), looseLevel)) << session().getError();
    ASSERT_TRUE(until([&] { return game().getState() == Intro; }));
    port::steam::hooks::fireOverlay(true);
    session().frame();
    port::steam::hooks::fireOverlay(false);
    session().frame();
    EXPECT_EQ(game().getState(), Intro);
    ASSERT_TRUE(session().enterPlay());
    port::steam::hooks::fireOverlay(true);
    session().frame();
    EXPECT_EQ(game().getState(), Paused);
    EXPECT_EQ(menus_.pauses, std::vector<s32>{Playing});
    port::steam::hooks::fireOverlay(false);
    session().frame();
}

class LevelFrame : public LevelPlay {
protected:
    LevelFrame() { render_ = true; }
    void SetUp() override {
        // The offscreen driver draws a window of the game's sizes only in part.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            GTEST_SKIP() << "draws on an X display: run under xvfb-run";
        }
        LevelPlay::SetUp();
    }

    // 0xRRGGBB of the drawn frame.
    u32 rgb(s32 x, s32 y) {
        std::vector<u32> p;
        EXPECT_TRUE(kx::engine::renderer::Renderer::device()->readPixels(u32(x), u32(y), 1, 1, p));
        return p.empty() ? 0 : p[0] & 0xFFFFFF;
    }
    // How many pixels of a box changed between two reads.
    static s32 changed(const std::vector<u32>& a, const std::vector<u32>& b) {
        s32 n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        }
        return n;
    }
    // Pixels of a box within a few steps of a colour, 0xRRGGBB.
    static s32 near(const std::vector<u32>& pixels, u32 colour) {
        s32 n = 0;
        for (const u32 p : pixels) {
            s32 most = 0;
            for (s32 shift : {0, 8, 16}) {
                most = std::max(most,
                                std::abs(s32((p >> shift) & 0xFF) - s32((colour >> shift) & 0xFF)));
            }
            n += most <= 24;
        }
        return n;
    }
    // The art's colours: the badge's disc, the no-path cross, the pointer's ring.
    static constexpr u32 badgeRed = 0xC73352;
    static constexpr u32 previewRed = 0xEB4D4D;
    static constexpr u32 cursorIce = 0x9EE0FF;
    std::vector<u32> box(s32 x, s32 y, s32 w, s32 h) {
        std::vector<u32> p;
        EXPECT_TRUE(kx::engine::renderer::Renderer::device()->readPixels(u32(x), u32(y), u32(w),
                                                                         u32(h), p));
        return p;
    }
};

// The sprite layer over the level and the HUD over both; the tile atlases
// and item buttons have no art in the data yet, so the frame shows what there is.
TEST_F(LevelFrame, DrawsTheSpriteLayerAndTheHudOverIt) {
    play(corridor(16, "item: bridgebuilder 2\n"));
    session().frame();
    const s32 camX = s32(game().getCamera().getX()), camY = s32(game().getCamera().getY());
    const s32 w = main::getScreenWidth();
    // The hero and the egg stand out of the empty room between them.
    const u32 empty = rgb(7 * 32 + 16 - camX, 2 * 32 + 16 - camY);
    EXPECT_NE(rgb(hero().getX() + 32 - camX, hero().getY() + 32 - camY), empty);
    const sprites::EggSprite* egg = game().eggs().at(0);
    EXPECT_NE(rgb(egg->getX() + 32 - camX, egg->getY() + 32 - camY), empty);
    // The egg counter (top left) and the pause button (top right) go with the HUD.
    const std::vector<u32> counter = box(0, 0, 96, 80), pause = box(w - 96, 0, 96, 80);
    game().fadeHud(-255);
    session().frames(40);
    EXPECT_GT(changed(counter, box(0, 0, 96, 80)), 300);
    EXPECT_GT(changed(pause, box(w - 96, 0, 96, 80)), 300);
}

// The crate creator's crate waits unseen until it is placed.
TEST_F(LevelFrame, TheCrateUnderConstructionIsNotDrawnWhileItWaits) {
    play(corridor(16, "item: cratecreator 1\n"));
    game().fadeHud(-255);  // the egg counter stands over the same corner
    session().frames(40);
    const s32 camX = s32(game().getCamera().getX()), camY = s32(game().getCamera().getY());
    const u32 empty = rgb(7 * 32 + 16 - camX, 2 * 32 + 16 - camY);
    auto channelsApart = [](u32 a, u32 b) {
        s32 most = 0;
        for (s32 shift : {0, 8, 16}) {
            most = std::max(most, std::abs(s32((a >> shift) & 0xFF) - s32((b >> shift) & 0xFF)));
        }
        return most;
    };
    for (const auto& [x, y] : {std::pair{16, 16}, std::pair{32, 32}, std::pair{48, 48}}) {
        EXPECT_LT(channelsApart(rgb(x - camX, y - camY), empty), 12) << x << "," << y;
    }
}

// The uses left stand in a badge on the button, redrawn as each is taken; a
// button of unlimited uses has no badge.
TEST_F(LevelFrame, TheItemButtonsShowTheUsesLeftAfterEachUse) {
    play(corridor(24, "item: teleport 3\nitem: bridgebuilder unlimited\n"));
    sprites::ItemSprite* teleport = game().findItemButton(sprites::Teleport);
    sprites::ItemSprite* bridge = game().findItemButton(sprites::BridgeBuilder);
    ASSERT_TRUE(session().selectItem("teleport"));
    session().frames(40);
    auto badge = [&](sprites::ItemSprite* b) {
        const Point2 at = b->getPosition(), off = b->getCounterOffset();
        return box(at.x + off.x - 10, at.y + off.y - 10, 20, 20);
    };
    EXPECT_GT(near(badge(teleport), badgeRed), 40);
    EXPECT_EQ(near(badge(bridge), badgeRed), 0);
    std::vector<u32> before = badge(teleport);
    for (const s32 uses : {2, 1, 0}) {
        session().press(input::action::use);
        ASSERT_TRUE(until([&] { return hero().getState() == Hero::TeleportLookFront; }, 300));
        session().input().bits = input::action::right;
        session().frames(3);
        session().input().bits = input::action::right | input::action::use;
        session().frame();
        session().input().bits = 0;
        ASSERT_TRUE(session().waitForRest());
        session().frames(40);
        EXPECT_EQ(teleport->getUsesLeft(), uses);
        EXPECT_EQ(teleport->getBadgeNumber(), uses);
        const std::vector<u32> now = badge(teleport);
        EXPECT_GT(changed(before, now), 20) << "at " << uses;
        before = now;
    }
}

// In a level the pointer wears the path cursor's image and trails its effect,
// and the level's own menus leave it so. Through READY, before the pointer has
// been in the window, no preview stands in the corner.
TEST_F(LevelFrame, ThePointerWearsThePathCursorAndNoPreviewComesBeforeIt) {
    ASSERT_TRUE(session().startText(corridor(), looseLevel)) << session().getError();
    ASSERT_TRUE(until([&] { return game().getState() == Intro; }));
    session().frames(10);
    EXPECT_EQ(near(box(0, 0, 96, 96), previewRed), 0);
    ASSERT_TRUE(session().enterPlay());
    EXPECT_TRUE(menu::getMenuServices().levelOwnsPointer);
    ASSERT_NE(menu::getMenuServices().cursor, nullptr);
    ASSERT_NE(menu::getMenuServices().cursor->getSprite(), nullptr);
    s32 trails = 0;
    for (const auto* e : kx::engine::particles::ParticleEffectManager::instance->getEffects()) {
        trails += e->getName() == "cursor";
    }
    EXPECT_EQ(trails, 1);
    // The ring round the tip, on open air in the middle of the room.
    const s32 x = 7 * 32 + 16 - s32(game().getCamera().getX());
    const s32 y = 2 * 32 + 16 - s32(game().getCamera().getY());
    const std::vector<u32> bare = box(x - 9, y - 9, 19, 19);
    solve::ScriptedInput& in = session().input();
    in.shown = true;
    in.x = x;
    in.y = y;
    session().frames(2);
    EXPECT_GT(near(box(x - 9, y - 9, 19, 19), cursorIce), 8);
    EXPECT_EQ(near(bare, cursorIce), 0);
    in.shown = false;
}

}  // namespace
}  // namespace pollimo::game
