// Rumble: effect files, the motor curve over time, the mix of running effects and what
// is sent while disabled.
#include <gtest/gtest.h>

#include "core/fs/windows_file_system.h"
#include "game/input/rumble_manager.h"
#include "tests/support/fs/temp_folder.h"

namespace pollimo::input {
namespace {

// Effects made here read the time from now, so a test moves time by assigning to it. The clock
// holds a pointer to the fixture, so an effect must not outlive its test.
class Rumble : public ::testing::Test {
protected:
    std::unique_ptr<RumbleEffect> effect(s32 heavyMs, float hb, float he, s32 lightMs, float lb,
                                         float le, bool loop = false) {
        auto e = std::make_unique<RumbleEffect>([this] { return now; });
        e->heavyMotor = {heavyMs, hb, he};
        e->lightMotor = {lightMs, lb, le};
        e->loop = loop;
        return e;
    }
    std::pair<u16, u16> speeds(RumbleManager& m, bool* sent = nullptr) {
        // Both start at 1, so an expected 0 proves that the manager wrote it. Zeros are written
        // even when the call returns false.
        u16 h = 1;
        u16 l = 1;
        const bool s = m.getMotorSpeeds(&h, &l);
        if (sent) {
            *sent = s;
        }
        return {h, l};
    }

    u64 now = 5000;
};

TEST_F(Rumble, MotorCurveOverTime) {
    auto e = effect(1000, 1.0f, 0.0f, 0, 1.0f, 1.0f);
    u16 h = 0;
    u16 l = 0;
    EXPECT_FALSE(e->evaluate(&h, &l));  // idle
    e->start();
    // A speed is the intensity times 65535 with the fraction dropped: 250 ms into the fall from 1
    // to 0 the intensity is 0.75, and 49151.25 becomes 49151. The row at 1000 only moves the
    // clock.
    const struct {
        u64 at;
        u16 heavy;
    } rows[] = {{0, 65535}, {250, 49151}, {500, 32767}, {1000, 0}};
    for (const auto& row : rows) {
        now = 5000 + row.at;
        if (row.at < 1000) {
            ASSERT_TRUE(e->evaluate(&h, &l));
            EXPECT_EQ(h, row.heavy) << row.at;
            EXPECT_EQ(l, 0) << row.at;  // no duration: never runs, never divides
        }
    }
    // At exactly 1000 ms the motor is already off. This call still returns true, so the zero can
    // be passed on, and it ends the effect; the next call returns false.
    now = 6000;
    EXPECT_TRUE(e->evaluate(&h, &l));
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(e->isRunning());
    EXPECT_FALSE(e->evaluate(nullptr, &l));
}

TEST_F(Rumble, ShortMotorStopsFirstAndLoopsRestart) {
    auto e = effect(200, 0.5f, 0.5f, 0, 0.0f, 0.0f);
    e->start();
    u16 h = 0;
    u16 l = 0;
    now = 5100;
    e->evaluate(&h, &l);
    EXPECT_EQ(h, 32767);
    // The longer motor, 300 ms, sets the length of a loop. At 250 ms the heavy motor is past its
    // 100 ms while the light one still runs.
    auto looping = effect(100, 1.0f, 1.0f, 300, 1.0f, 1.0f, true);
    now = 5000;
    looping->start();
    now = 5250;
    looping->evaluate(&h, &l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(l, 65535);
    // The 300 ms are over, so this call restarts the effect and already reports full speed. The
    // new round counts from the time of the call, 5350, and not from the exact end at 5300.
    now = 5300 + 50;
    looping->evaluate(&h, &l);
    EXPECT_TRUE(looping->isRunning());
    EXPECT_EQ(looping->startTime, 5350u);
    EXPECT_EQ(h, 65535);
}

TEST_F(Rumble, ManagerMixesTheStrongestMotor) {
    RumbleManager manager;
    manager.setEffect(PemoDies, effect(1000, 0.5f, 0.5f, 1000, 0.9f, 0.9f));
    manager.setEffect(BrickLand, effect(1000, 0.8f, 0.8f, 1000, 0.1f, 0.1f));
    bool sent = true;
    EXPECT_EQ(speeds(manager, &sent), (std::pair<u16, u16>{0, 0}));
    EXPECT_FALSE(sent);
    manager.play(PemoDies);
    manager.play(BrickLand);
    // Each motor takes its strongest running effect, not a sum: heavy gets 0.8 from BrickLand,
    // 52428, and light gets 0.9 from PemoDies, 58981.
    EXPECT_EQ(speeds(manager, &sent), (std::pair<u16, u16>{52428, 58981}));
    EXPECT_TRUE(sent);
    manager.stop(PemoDies);
    EXPECT_EQ(speeds(manager).first, 52428);
    now = 7000;
    EXPECT_EQ(speeds(manager, &sent), (std::pair<u16, u16>{0, 0}));
    EXPECT_TRUE(sent);  // the frame the last effect ends sends zeros
    speeds(manager, &sent);
    EXPECT_FALSE(sent);
}

TEST_F(Rumble, DisabledSendsZerosOnceAfterStopAll) {
    RumbleManager manager;
    manager.setEffect(PemoInWaterfall, effect(400, 0.5f, 0.5f, 400, 0.5f, 0.5f, true));
    manager.play(PemoInWaterfall);
    now = 9000;
    EXPECT_GT(speeds(manager).first, 0);
    manager.setEnabled(false);
    manager.stopAll();
    // Nothing runs any more, but the motors still have their last speed, so one pair of zeros must
    // go out even while disabled.
    bool sent = false;
    EXPECT_EQ(speeds(manager, &sent), (std::pair<u16, u16>{0, 0}));
    EXPECT_TRUE(sent);
    speeds(manager, &sent);
    EXPECT_FALSE(sent);
    // While disabled, play leaves the effect idle instead of starting it silently.
    manager.play(PemoInWaterfall);
    EXPECT_FALSE(manager.getEffect(PemoInWaterfall)->isRunning());
}

TEST_F(Rumble, IdsAreCheckedAtBothEnds) {
    RumbleManager manager;
    // The ids just outside the range and one far beyond it: changes are ignored and lookups give
    // null.
    for (s32 id : {-1, rumbleEffectCount, 1000}) {
        manager.play(id);
        manager.stop(id);
        manager.setEffect(id, effect(1, 1, 1, 1, 1, 1));
        EXPECT_EQ(manager.getEffect(id), nullptr);
        EXPECT_EQ(rumbleFileName(id), nullptr);
    }
    manager.play(PemoLand);  // its file was not found: the slot is empty
    u16 h = 0;
    EXPECT_FALSE(manager.getMotorSpeeds(&h, nullptr));
}

TEST(RumbleFiles, ValuesDefaultsAndClamps) {
    auto os = kx::fs::WindowsFileSystem::create(0);
    kx::testing::TempFolder folder;
    // Whitespace around a number is ignored, and the value of loop is case-sensitive. A negative
    // duration becomes 0 and intensities are held to 0..1, so 7 and inf give 1; nan, other text
    // and missing values give 0. A wrong root element or text that is not XML gives no effect.
    const struct {
        const char* xml;
        bool loads;
        bool loop;
        s32 heavyMs;
        float heavyBegin;
        float heavyEnd;
        s32 lightMs;
    } rows[] = {
        {"<rumbleeffect loop=\"true\"><motor_heavy><duration> 200\n</duration>"
         "<intensity_begin>0.25</intensity_begin><intensity_end>\t1</intensity_end>"
         "</motor_heavy></rumbleeffect>",
         true, true, 200, 0.25f, 1.0f, 0},
        {"<rumbleeffect loop=\"TRUE\"><motor_light><duration>50</duration></motor_light>"
         "</rumbleeffect>",
         true, false, 0, 0.0f, 0.0f, 50},
        {"<rumbleeffect><motor_heavy><duration>-5</duration><intensity_begin>-1"
         "</intensity_begin><intensity_end>7</intensity_end></motor_heavy></rumbleeffect>",
         true, false, 0, 0.0f, 1.0f, 0},
        {"<rumbleeffect><motor_heavy><duration></duration><intensity_begin>x"
         "</intensity_begin></motor_heavy></rumbleeffect>",
         true, false, 0, 0.0f, 0.0f, 0},
        {"<rumbleeffect><motor_heavy><duration>9</duration><intensity_begin>nan"
         "</intensity_begin><intensity_end>inf</intensity_end></motor_heavy></rumbleeffect>",
         true, false, 9, 0.0f, 1.0f, 0},
        {"<rumble/>", false, false, 0, 0.0f, 0.0f, 0},
        {"not xml at all", false, false, 0, 0.0f, 0.0f, 0},
    };
    for (const auto& row : rows) {
        folder.writeFile("effect.xml", row.xml);
        auto e = RumbleEffect::load(folder.path() + "/effect.xml");
        ASSERT_EQ(e != nullptr, row.loads) << row.xml;
        if (!e) {
            continue;
        }
        EXPECT_EQ(e->loop, row.loop) << row.xml;
        EXPECT_EQ(e->heavyMotor.duration, row.heavyMs) << row.xml;
        EXPECT_FLOAT_EQ(e->heavyMotor.intensityBegin, row.heavyBegin) << row.xml;
        EXPECT_FLOAT_EQ(e->heavyMotor.intensityEnd, row.heavyEnd) << row.xml;
        EXPECT_EQ(e->lightMotor.duration, row.lightMs) << row.xml;
    }
    EXPECT_EQ(RumbleEffect::load(folder.path() + "/missing.xml"), nullptr);
}

TEST(RumbleFiles, EveryShippedEffectLoads) {
    auto os = kx::fs::WindowsFileSystem::create(0);
    for (s32 id = 0; id < rumbleEffectCount; ++id) {
        auto e = RumbleEffect::load(std::string(POLLIMO_DATA_SOURCE) + "/fx/rumble/" +
                                    rumbleFileName(id));
        ASSERT_NE(e, nullptr) << rumbleFileName(id);
        // One motor may have no duration, but not both.
        EXPECT_GT(std::max(e->heavyMotor.duration, e->lightMotor.duration), 0)
            << rumbleFileName(id);
        // Just this one effect loops; the others must end by themselves. Another looping effect
        // has to be allowed for here.
        EXPECT_EQ(e->loop, id == PemoInWaterfall) << rumbleFileName(id);
    }
}

}  // namespace
}  // namespace pollimo::input
