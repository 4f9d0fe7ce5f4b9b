// The options menu: each row steps its setting, shows it as the row's picture
// and is written to the profile files on back (and only then); the credits and
// controls rows, and the rows in a level.
#include "game/menu/options_menu.h"

#include <gtest/gtest.h>

#include "game/audio/audio_manager.h"
#include "game/input/rumble_manager.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/pemo_menu.h"
#include "game/res/menu_images.h"
#include "tests/game/menu/options_fixture.h"

namespace pollimo::menu {
namespace {

namespace action = input::action;

class OptionsMenuTest : public test::OptionsFixture {
protected:
    // One frame: the input step comes first, so the update sees these bits in the same frame.
    // Without bits it is a frame with no key down.
    void run(OptionsMenu& menu, input::ActionBits bits = 0) {
        step(bits);
        menu.update();
    }
    // Opening must set the result to running at once, before any frame. The ASSERT leaves only
    // this helper, so after a failure here the calling test still goes on.
    void openAndSettle(OptionsMenu& menu, bool fromFrontEnd = true) {
        menu.open(fromFrontEnd);
        EXPECT_EQ(menu.result, OptionsRunning);
        for (s32 i = 0; i < 200 && !menu.isSettled(); ++i) {
            run(menu);
        }
        ASSERT_TRUE(menu.isSettled());
        cues.clear();
    }
    // Selects the row directly, without travelling there by keys, and confirms it. The second
    // frame has no key down, so the next choose is a new press and not a held one.
    void choose(OptionsMenu& menu, s32 row) {
        menu.selectItem(&menu.getOption(row), false);
        run(menu, action::menuAction);
        run(menu);
    }
    // Frames until the result leaves running; -1 when it never does.
    s32 framesToResult(OptionsMenu& menu) {
        // The count starts at 0 for a result that changes in the very first frame. Callers ask for
        // more than 0, which rules out both that and the -1 for never.
        for (s32 i = 0; i < 300; ++i) {
            run(menu);
            if (menu.result != OptionsRunning) {
                return i;
            }
        }
        return -1;
    }
    static float volume(audio::AudioCategory c) {
        return audio::AudioManager::getInstance()->getVolume(c);
    }
};

TEST_F(OptionsMenuTest, EachRowStepsItsSettingAndShowsIt) {
    OptionsMenu menu;
    // Known starting points for the values below: from 75 the music goes to 100, then round to 0
    // and up again in steps of 25.
    save().musicVolume = 75, save().sfxVolume = 75, save().rumble = 1;
    // With pixel shaders the visual effects row has three levels; without them it would skip high.
    main::setPixelShaders(true);
    main::setVisualQuality(main::Low);
    save().visualQuality = main::Low;
    openAndSettle(menu);
    EXPECT_EQ(menu.getSelected(), &menu.getOption(MusicRow));
    EXPECT_EQ(menu.getAttachment(MusicRow), menu.getPicture("percent_75"));
    EXPECT_EQ(menu.getAttachment(VisualEffectsRow), menu.getPicture("low"));
    EXPECT_EQ(menu.getAttachment(ControlsRow), nullptr);

    // For each row, how to read its setting from the profile, then what successive presses must
    // give, with values and pictures in step. Full screen is not set above, so its 0 and then 1
    // rest on the profile starting with it on.
    const struct {
        s32 row;
        s32 (*value)(const profile::ProfileData&);
        std::vector<s32> values;
        std::vector<const char*> pictures;
    } rows[] = {
        {MusicRow,
         [](const profile::ProfileData& p) { return p.musicVolume; },
         {100, 0, 25, 50, 75},
         {"percent_100", "off", "percent_25", "percent_50", "percent_75"}},
        {SoundEffectsRow,
         [](const profile::ProfileData& p) { return p.sfxVolume; },
         {100, 0, 25},
         {"percent_100", "off", "percent_25"}},
        {RumbleRow,
         [](const profile::ProfileData& p) { return s32(p.rumble); },
         {0, 1},
         {"off", "on"}},
        {VisualEffectsRow,
         [](const profile::ProfileData& p) { return p.visualQuality; },
         {2, 3, 1},
         {"medium", "high", "low"}},
        {FullScreenRow,
         [](const profile::ProfileData& p) { return s32(p.fullscreen); },
         {0, 1},
         {"off", "on"}},
    };
    // All rows run on one menu and one profile, so what a row leaves behind is still there for the
    // checks after the loop.
    for (const auto& r : rows) {
        for (size_t k = 0; k < r.values.size(); ++k) {
            choose(menu, r.row);
            EXPECT_EQ(r.value(save()), r.values[k]) << "row " << r.row << " press " << k;
            // Pictures are compared by address, so the row must show the very image the menu
            // returns for that name.
            EXPECT_EQ(menu.getAttachment(r.row), menu.getPicture(r.pictures[k]))
                << "row " << r.row << " press " << k;
        }
    }
    EXPECT_EQ(main::getVisualQuality(), main::Low);
    // The sound-effects row ended at 25, the music row back at 75.
    EXPECT_FLOAT_EQ(volume(audio::Effects), 0.25f);
    // Each volume row drives two categories: sound effects set effects and ambient, music sets
    // music and jingles. The stored percentage is divided by 100, so 25 becomes 0.25.
    EXPECT_FLOAT_EQ(volume(audio::Ambient), 0.25f);
    EXPECT_FLOAT_EQ(volume(audio::Music), 0.75f);
    EXPECT_FLOAT_EQ(volume(audio::Jingles), 0.75f);
    EXPECT_TRUE(menu.musicLeftOn);
    EXPECT_TRUE(input::RumbleManager::getInstance()->isEnabled());
}

TEST_F(OptionsMenuTest, MusicOffStopsAndOnFlagsFollowTheVolume) {
    OptionsMenu menu;
    save().musicVolume = 100, save().musicOn = 1, save().sfxVolume = 100;
    openAndSettle(menu);
    // From 100 the next step is 0, which clears the on flag and silences the category as well.
    choose(menu, MusicRow);
    EXPECT_EQ(save().musicOn, 0);
    EXPECT_FALSE(menu.musicLeftOn);
    EXPECT_FLOAT_EQ(volume(audio::Music), 0.0f);
    // No cue for the music row; the others say yes.
    EXPECT_EQ(cues, std::vector<std::string>{"generic-bleep"});
    choose(menu, SoundEffectsRow);
    EXPECT_EQ(save().sfxOn, 0);
    // The step after 0 is 25, and any volume above 0 sets the flag again.
    choose(menu, SoundEffectsRow);
    EXPECT_EQ(save().sfxOn, 1);
}

TEST_F(OptionsMenuTest, AStoredVolumeBetweenStepsSnapsBeforeItSteps) {
    OptionsMenu menu;
    save().musicVolume = 40;
    openAndSettle(menu);
    // 40 has no picture: the row keeps none.
    EXPECT_EQ(menu.getAttachment(MusicRow), nullptr);
    // The steps are 0, 25, 50, 75 and 100. 40 first goes to 50 and then one step on to 75; a plain
    // addition would give 65, which has no picture.
    choose(menu, MusicRow);
    EXPECT_EQ(save().musicVolume, 75);
    EXPECT_EQ(menu.getAttachment(MusicRow), menu.getPicture("percent_75"));
}

TEST_F(OptionsMenuTest, VisualEffectsWithoutPixelShadersAlternateLowAndMedium) {
    OptionsMenu menu;
    // A profile's automatic level shows what it resolved to.
    save().visualQuality = main::Automatic;
    main::setVisualQuality(main::Automatic);
    // Set before the automatic level is applied, since what that level resolves to depends on it;
    // here it is high.
    main::setPixelShaders(true);
    main::applyVisualQuality();
    openAndSettle(menu);
    EXPECT_EQ(menu.getAttachment(VisualEffectsRow), menu.getPicture("high"));

    main::setPixelShaders(false);
    main::setVisualQuality(main::Medium);
    openAndSettle(menu);
    choose(menu, VisualEffectsRow);
    EXPECT_EQ(save().visualQuality, main::Low);
    choose(menu, VisualEffectsRow);
    EXPECT_EQ(save().visualQuality, main::Medium);
    // A third press returns to low, so high does not turn up anywhere in the cycle.
    choose(menu, VisualEffectsRow);
    EXPECT_EQ(save().visualQuality, main::Low);
}

TEST_F(OptionsMenuTest, BackSavesTheProfileAndCreditsDoNot) {
    save().musicVolume = 75;
    // Puts 75 into the files first, so a later read can tell a change that was written from one
    // held only in memory.
    ASSERT_TRUE(save().save());
    {
        OptionsMenu menu;
        openAndSettle(menu);
        choose(menu, MusicRow);
        menu.selectItem(&menu.getOption(CreditsRow), false);
        // One frame with the key and no second one as in choose, so that framesToResult sees every
        // frame after the press.
        run(menu, action::menuAction);
        EXPECT_GT(framesToResult(menu), 0);
        EXPECT_EQ(menu.result, OptionsCredits);
        // The music is at 100 in memory by now, but leaving for the credits has not written it.
        EXPECT_EQ(stored().musicVolume, 75);
        // The owner writes 0 back, and the options open again after the credits.
        menu.result = OptionsIdle;
        openAndSettle(menu);
        // Opened again after the credits, the menu starts on its first choice, not on the credits
        // row it was left by.
        EXPECT_EQ(menu.getSelected(), &menu.getOption(MusicRow));
        choose(menu, SoundEffectsRow);
        run(menu, action::menuBack);
        EXPECT_EQ(cues.back(), "negative-bleep");
        EXPECT_GT(framesToResult(menu), 0);
        EXPECT_EQ(menu.result, OptionsBack);
    }
    // Read after the menu is gone. The music changed before the credits is saved together with the
    // sound effects changed after them, so the first change survived in memory until back.
    const profile::ProfileData files = stored();
    EXPECT_EQ(files.musicVolume, 100);
    EXPECT_EQ(files.sfxVolume, 100);
}

TEST_F(OptionsMenuTest, InALevelThereIsNoCreditsRowAndMusicIsTheLevels) {
    OptionsMenu menu;
    s32 levelMusic = 0;
    // Stands in for the level starting its own music; the count shows how often the menu asks for
    // it.
    menu.setLevelMusic([&] { ++levelMusic; });
    save().musicVolume = 0, save().musicOn = 0;
    openAndSettle(menu, false);
    // Held by reference and used again after the second open, so it must follow the menu's current
    // list.
    const auto& items = menu.getItems();
    EXPECT_EQ(std::count(items.begin(), items.end(), &menu.getOption(CreditsRow)), 0);
    const s32 s = cfg::getInteger("pemo.menu.text_block_spacing");
    const s32 w = res::getMenuImage(res::GenericButton)->getCellWidth();
    const s32 h = res::getMenuImage(res::GenericButton)->getCellHeight();
    // Three rows lie s apart, so the block is 2 * s + h high and is centred on the 720 pixels of
    // the screen. Across, two buttons with a gap of 5 are centred on 1280.
    EXPECT_EQ(menu.getOption(MusicRow).getLayoutY(), (720 - 2 * s - h) / 2);
    EXPECT_EQ(menu.getOption(FullScreenRow).getLayoutY(), (720 - 2 * s - h) / 2 + 2 * s);
    EXPECT_EQ(menu.getOption(MusicRow).getLayoutX(), (1280 - 2 * w - 5) / 2);
    EXPECT_EQ(menu.getOption(SoundEffectsRow).getLayoutX(), (1280 - 2 * w - 5) / 2 + w + 5);
    // Music goes from 0 to 25 and the level is asked to start it. The next press only raises it to
    // 50, so the count stays at 1.
    choose(menu, MusicRow);
    EXPECT_EQ(levelMusic, 1);
    EXPECT_TRUE(menu.musicLeftOn);
    choose(menu, MusicRow);
    EXPECT_EQ(levelMusic, 1);

    // From the front end: four rows, the credits alone in the last, centred.
    menu.open(true);
    EXPECT_EQ(std::count(items.begin(), items.end(), &menu.getOption(CreditsRow)), 1);
    // The credits add a fourth row, so the block grows to 3 * s + h and the first row moves up by
    // half of s.
    EXPECT_EQ(menu.getOption(MusicRow).getLayoutY(), (720 - 3 * s - h) / 2);
    EXPECT_EQ(menu.getOption(CreditsRow).getLayoutX(), (1280 - w) / 2);
    EXPECT_EQ(menu.getOption(CreditsRow).getLayoutY(), (720 - 3 * s - h) / 2 + 3 * s);
}

TEST_F(OptionsMenuTest, ControlsOpenWhenTheOptionsHaveLeftAndComeBackToThem) {
    OptionsMenu menu;
    openAndSettle(menu);
    EXPECT_EQ(menu.getControlsMenu(), nullptr);
    choose(menu, ControlsRow);
    // The controls menu exists from the moment its row is chosen, but it is shown only once the
    // options have left.
    ASSERT_NE(menu.getControlsMenu(), nullptr);
    EXPECT_EQ(menu.getSubState(), ControlsChosen);
    for (s32 i = 0; i < 200 && menu.getSubState() != ControlsShown; ++i) {
        run(menu);
    }
    ASSERT_EQ(menu.getSubState(), ControlsShown);
    ControlsMenu& controls = *menu.getControlsMenu();
    EXPECT_EQ(controls.result, ControlsRunning);
    // Going to the controls is not a result of the options, so whoever watches the result sees
    // them as still running.
    EXPECT_EQ(menu.result, OptionsRunning);

    // The options forward the window's key messages to the capture.
    for (s32 i = 0; i < 200 && !controls.isSettled(); ++i) {
        run(menu);
    }
    // The capture started here takes the next key message, and the new key lands on item1.
    controls.beginCapture(8);
    // The handler reports through this flag, which starts false so that a message nobody took
    // would show.
    bool handled = false;
    menu.handleKeyMessage(handled, 'J', port::win::WM_KEYDOWN);
    EXPECT_TRUE(handled);
    EXPECT_EQ(keysOf("item1"), std::vector<u8>{'J'});

    run(menu, action::menuBack);
    for (s32 i = 0; i < 200 && menu.getSubState() != OwnMenu; ++i) {
        run(menu);
    }
    EXPECT_EQ(menu.getSubState(), OwnMenu);
    // Back from the controls the selection is on the row that led there, unlike a fresh open,
    // which starts on the music row.
    EXPECT_EQ(menu.getSelected(), &menu.getOption(ControlsRow));
    EXPECT_EQ(menu.result, OptionsRunning);
}

TEST_F(OptionsMenuTest, ValuePictureIsDrawnAtTheRowsRightEnd) {
    OptionsMenu menu;
    save().rumble = 1;
    openAndSettle(menu);
    const FrameImage* on = menu.getPicture("on");
    // An empty picture would leave no ink to find and make the bounds below meaningless.
    ASSERT_GT(on->getCellWidth(), 0);
    hudFrame([&] { menu.render(); });
    const MenuSprite& row = menu.getOption(RumbleRow);
    const s32 x = row.getLayoutX(), y = row.getLayoutY(), w = row.getWidth(), h = row.getHeight();
    // The tick's green: far more green than red or blue.
    const Box tick = inkBox(x, y, w, h, [](u32 c) {
        const s32 r = s32(c >> 16 & 0xFF), g = s32(c >> 8 & 0xFF), b = s32(c & 0xFF);
        return g > 150 && g - r > 50 && g - b > 60;
    });
    ASSERT_FALSE(tick.empty());
    const kx::math::Point2 offset = menu.getAttachmentOffset();
    // The picture's right edge is the row's right edge moved by the attachment offset, and it is
    // centred on the row's height. The tick's ink must lie inside that box and end within 16
    // pixels of its right side.
    const s32 right = x + w + offset.x, left = right - on->getCellWidth();
    const s32 top = y + offset.y + (h - on->getCellHeight()) / 2;
    EXPECT_GE(tick.x0, left);
    EXPECT_LT(tick.x1, right);
    EXPECT_GT(tick.x1, right - 16);
    EXPECT_GE(tick.y0, top);
    EXPECT_LT(tick.y1, top + on->getCellHeight());
    // No green on the left half, where the text is.
    EXPECT_GT(tick.x0, x + w / 2);
}

// The front-end menu makes its options screen from the registered options
// menu; the credits chosen there come back to it.
TEST_F(OptionsMenuTest, CreditsFromTheFrontEndsOptionsReturnToTheOptions) {
    // Set by the factory each time it makes a menu, so it stays null if the front end never asks
    // for one and changes if it asks again.
    OptionsMenu* made = nullptr;
    setOptionsPanelFactory([&made] {
        auto menu = std::make_unique<OptionsMenu>();
        made = menu.get();
        return menu;
    });
    auto frontEnd = std::make_unique<PemoMenu>(nullptr);
    auto settleOn = [&](s32 screen) {
        for (s32 i = 0; i < 600; ++i) {
            frontEnd->update(1.0f / 60);
            // Null is checked before the menu is used, and its own result must be running too: the
            // screen can be at rest while the panel is still moving in.
            if (frontEnd->getScreen() == screen && frontEnd->getTransition() == Idle && made &&
                made->isSettled() && made->result == OptionsRunning) {
                return true;
            }
        }
        return false;
    };
    frontEnd->enter(main::AfterCredits);
    if (!made) {
        // The skip below leaves the test, and the factory refers to a local of it, so it has to be
        // taken out first.
        setOptionsPanelFactory({});
        GTEST_SKIP() << "this front-end menu makes no options panel";
    }
    ASSERT_TRUE(settleOn(OptionsScreen));
    EXPECT_EQ(made->getSelected(), &made->getOption(MusicRow));
    made->selectItem(&made->getOption(CreditsRow), false);
    step(action::menuAction);
    for (s32 i = 0; i < 600 && frontEnd->getScreen() == OptionsScreen; ++i) {
        // Update comes before the step here: the confirm was already stepped in above, and the
        // first empty step would take it away unseen.
        frontEnd->update(1.0f / 60);
        step();
    }
    EXPECT_EQ(frontEnd->getScreen(), CreditsScreen);
    // The credits ran; the flow controller enters the menu again.
    OptionsMenu* first = made;
    frontEnd->enter(main::AfterCredits);
    ASSERT_TRUE(settleOn(OptionsScreen));
    // The same address shows that the second entry used the panel already made instead of calling
    // the factory again.
    EXPECT_EQ(made, first);
    EXPECT_TRUE(made->isFromFrontEnd());
    // From here on made must not be used. The factory refers to that local variable, so it is
    // cleared before the test ends.
    frontEnd.reset();
    setOptionsPanelFactory({});
}

}  // namespace
}  // namespace pollimo::menu
