// The content's level targets: how the file reads, how loudness is
// measured and the gain the sound tools apply.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/audio/loudness.h"

namespace kx::tools::audio {
namespace {

TEST(LevelTargets, ReadsCategoriesAndRefusesFaultsNamingTheLine) {
    std::map<std::string, LevelTarget> t;
    std::string error;
    ASSERT_TRUE(parseLevelTargets(
        "# levels\n\neffects loudest -22 -12  # short\nmusic mean -28 -13\n", t, error))
        << error;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t["effects"].measure, Measure::Loudest);
    EXPECT_DOUBLE_EQ(t["effects"].loudnessDb, -22);
    EXPECT_DOUBLE_EQ(t["music"].ceilingDb, -13);
    const char* faults[] = {
        "effects loudest -22\n",         // no ceiling
        "effects peak -22 -12\n",        // unknown measure
        "effects loudest -22 -12 -3\n",  // a word too many
        "effects loudest -22 1\n",       // a ceiling above full scale
        "effects loudest -10 -12\n",     // loudness above the ceiling
        "effects loudest loud -12\n",    // not a number
    };
    for (const char* text : faults) {
        error.clear();
        EXPECT_FALSE(parseLevelTargets(std::string("music mean -28 -13\n") + text, t, error))
            << text;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(LevelTargets, LoudnessIsTheMeanOrTheLoudestStretch) {
    const int rate = 1000;
    // A second of silence with a 50 ms square burst of 0.5 in the middle.
    std::vector<float> s(rate, 0.0f);
    for (int i = 500; i < 550; ++i)
        s[i] = i % 2 ? 0.5f : -0.5f;
    // The loudest 100 ms hold the whole burst: half of it is sound.
    EXPECT_NEAR(loudnessOf(s, 1, rate, Measure::Loudest), toDb(0.5 * std::sqrt(0.5)), 1e-6);
    EXPECT_NEAR(loudnessOf(s, 1, rate, Measure::Mean), toDb(0.5 * std::sqrt(0.05)), 1e-6);
    // Both channels count; a sound shorter than the window is one window.
    const std::vector<float> shortStereo(40, 0.25f);
    EXPECT_NEAR(loudnessOf(shortStereo, 2, rate, Measure::Loudest), toDb(0.25), 1e-6);
    EXPECT_EQ(loudnessOf({}, 1, rate, Measure::Mean), -200.0);
}

TEST(LevelTargets, GainMeetsTheTargetUnlessTheCeilingIsLower) {
    const LevelTarget t{Measure::Loudest, -22, -12};
    // A dense sound reaches its loudness with its peak below the ceiling.
    EXPECT_NEAR(toDb(levelGain(-1, -4, t)), -18, 1e-9);
    // A spiky one stops at the ceiling, quieter than the target.
    EXPECT_NEAR(toDb(levelGain(-1, -16, t)), -11, 1e-9);
    // A quiet one is raised.
    EXPECT_NEAR(toDb(levelGain(-30, -40, t)), 18, 1e-9);
}

}  // namespace
}  // namespace kx::tools::audio
