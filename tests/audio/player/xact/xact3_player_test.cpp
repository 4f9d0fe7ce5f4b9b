// The sound-effect player over the real cue engine on SDL's dummy driver,
// with settings and banks written by our tools into files.
#include <gtest/gtest.h>

#include "audio/player/xact/xact3_player.h"
#include "tests/audio/player/xact/player_files.h"

namespace kx::audio::player {
namespace {

namespace xw = tools::xact;

// Each test gets its own folder of files and a player that is not yet started, since several tests
// are about starting it.
class Xact3PlayerTest : public ::testing::Test {
protected:
    // A failure here is fatal, so googletest skips the body of the test.
    void SetUp() override { ASSERT_TRUE(files.ready()); }
    // Loads the wave bank before the sound bank whose cues play from it. The `false` asks for a
    // wave bank that is not mapped.
    void start() {
        ASSERT_TRUE(player.initialize(files.path("game.xgs")));
        ASSERT_TRUE(player.loadWaveBank(files.path("sfx.xwb"), false));
        ASSERT_TRUE(player.loadSoundBank(files.path("sfx.xsb")));
    }

    // Declared before the player, so it is destroyed after it and the files outlive the engine
    // that loaded them.
    test::PlayerFiles files;
    Xact3Player player;
};

TEST_F(Xact3PlayerTest, InitialisesOnce) {
    // An empty name starts the engine without a settings file. Once it runs, another initialize is
    // refused, whether or not it names settings.
    EXPECT_TRUE(player.initialize(""));
    EXPECT_FALSE(player.initialize(""));
    EXPECT_FALSE(player.initialize(files.path("game.xgs")));
    // Without settings only the engine's own categories exist.
    EXPECT_TRUE(player.hasCategory("Music"));
    EXPECT_FALSE(player.hasCategory("Effects"));
}

TEST_F(Xact3PlayerTest, BadSettingsFileLeavesNoEngine) {
    std::vector<u8> cut = test::settingsFile();
    // Half of a valid file: it begins correctly and ends too early.
    cut.resize(cut.size() / 2);
    files.write("cut.xgs", cut);
    files.write("empty.xgs", {});
    for (const char* name : {"missing.xgs", "cut.xgs", "empty.xgs"}) {
        EXPECT_FALSE(player.initialize(files.path(name))) << name;
        // "Global" exists in an engine that has started, so its absence shows that none was left
        // over.
        EXPECT_FALSE(player.hasCategory("Global")) << name;
    }
    // A failed start does not use up the player; the same object can still be started.
    EXPECT_TRUE(player.initialize(files.path("game.xgs")));
}

TEST_F(Xact3PlayerTest, CuesPlayAndStopByName) {
    start();
    EXPECT_TRUE(player.playCue("beep"));
    EXPECT_TRUE(player.playCue("hum"));
    player.update();
    EXPECT_TRUE(player.stopCue("hum"));
    EXPECT_TRUE(player.stopCue("beep"));
    // An unknown cue is reported as false by both calls.
    EXPECT_FALSE(player.playCue("nothing"));
    EXPECT_FALSE(player.stopCue("nothing"));
    EXPECT_TRUE(player.unloadSoundBank(files.path("sfx.xsb")));
    // The cues go with their sound bank, although the wave bank is still loaded.
    EXPECT_FALSE(player.playCue("beep"));
    EXPECT_FALSE(player.unloadSoundBank(files.path("sfx.xsb")));
}

TEST_F(Xact3PlayerTest, BanksLoadOnceByFileName) {
    ASSERT_TRUE(player.initialize(files.path("game.xgs")));
    EXPECT_FALSE(player.loadSoundBank(""));
    EXPECT_FALSE(player.loadSoundBank(files.path("missing.xsb")));
    EXPECT_FALSE(player.loadWaveBank("", true));
    EXPECT_FALSE(player.loadWaveBank(files.path("missing.xwb"), true));
    ASSERT_TRUE(player.loadWaveBank(files.path("sfx.xwb"), true));
    // Refused even with the other mapping mode: the file name alone identifies a loaded bank.
    EXPECT_FALSE(player.loadWaveBank(files.path("sfx.xwb"), false));
    ASSERT_TRUE(player.loadSoundBank(files.path("sfx.xsb")));
    EXPECT_FALSE(player.loadSoundBank(files.path("sfx.xsb")));
    EXPECT_TRUE(player.playCue("beep"));  // the first load stays
    // The mapped wave bank goes, the cues of the sound bank no longer play.
    EXPECT_TRUE(player.unloadWaveBank(files.path("sfx.xwb")));
    EXPECT_FALSE(player.playCue("beep"));
    // Loading the wave bank again is enough to bring the cues back; the sound bank stayed loaded
    // and is not touched.
    EXPECT_TRUE(player.loadWaveBank(files.path("sfx.xwb"), false));
    EXPECT_TRUE(player.playCue("beep"));
    EXPECT_TRUE(player.unloadAllSoundBanks());
    EXPECT_TRUE(player.unloadAllWaveBanks());
    EXPECT_FALSE(player.playCue("beep"));
}

// Two banks know "beep"; in one of them it names a wave the wave bank does
// not have, so it cannot play. The bank whose file name sorts first decides.
TEST_F(Xact3PlayerTest, FirstBankByFileNamePlaysACue) {
    // The cue refers to wave 9 of "sfx".
    const std::vector<u8> broken =
        test::soundBankFile("broken", "sfx", {{"beep", 9, test::kEffects}});
    // The two cases swap the sort order of the good and the broken bank.
    const struct {
        const char* good;
        const char* broken;
        bool played;
    } cases[] = {{"a_good.xsb", "b_broken.xsb", true}, {"b_good.xsb", "a_broken.xsb", false}};
    for (const auto& c : cases) {
        // A player per case, so that banks of the first case cannot answer in the second.
        Xact3Player p;
        files.write(c.good, test::soundBankFile());
        files.write(c.broken, broken);
        ASSERT_TRUE(p.initialize(files.path("game.xgs")));
        ASSERT_TRUE(p.loadWaveBank(files.path("sfx.xwb"), false));
        // The broken bank is loaded first in both cases, so the order of loading cannot explain
        // the difference. In the second case "a_broken.xsb" sorts first and playCue fails: it does
        // not go on to the good bank once a bank knowing the cue has been found.
        ASSERT_TRUE(p.loadSoundBank(files.path(c.broken)));
        ASSERT_TRUE(p.loadSoundBank(files.path(c.good)));
        EXPECT_EQ(p.playCue("beep"), c.played) << c.good;
        EXPECT_TRUE(p.playCue("hum")) << "only the good bank knows it";
    }
}

TEST_F(Xact3PlayerTest, CategoriesOfTheSettings) {
    start();
    // A cue is started first, so the category calls have something playing to act on.
    ASSERT_TRUE(player.playCue("hum"));
    for (const char* name : {"Global", "Default", "Music", "Effects", "Ambient"})
        EXPECT_TRUE(player.hasCategory(name)) << name;
    EXPECT_TRUE(player.pauseCategory("Ambient"));
    player.update();
    EXPECT_TRUE(player.resumeCategory("Ambient"));
    EXPECT_TRUE(player.setCategoryVolume("Ambient", 0.5f));
    // Zero is an accepted volume.
    EXPECT_TRUE(player.setCategoryVolume("Effects", 0.0f));
    EXPECT_TRUE(player.stopCategory("Ambient"));
    player.update();
    // "ambient" differs from a real category only in case, so names are matched exactly. The empty
    // name is no category either.
    for (const char* name : {"Voices", "", "ambient"}) {
        EXPECT_FALSE(player.hasCategory(name)) << name;
        EXPECT_FALSE(player.pauseCategory(name)) << name;
        EXPECT_FALSE(player.resumeCategory(name)) << name;
        EXPECT_FALSE(player.stopCategory(name)) << name;
        EXPECT_FALSE(player.setCategoryVolume(name, 1.0f)) << name;
    }
}

TEST_F(Xact3PlayerTest, MalformedBanksAreRefused) {
    ASSERT_TRUE(player.initialize(files.path("game.xgs")));
    std::vector<u8> xsb = test::soundBankFile();
    std::vector<u8> xwb = test::waveBankFile();
    files.write("cut.xsb", std::vector<u8>(xsb.begin(), xsb.begin() + xsb.size() / 2));
    files.write("cut.xwb", std::vector<u8>(xwb.begin(), xwb.begin() + 100));
    // Changed after "cut.xwb" was written, so this bank is complete and only its kind is wrong.
    xwb[52] = 1;  // a streaming bank
    files.write("streaming.xwb", xwb);
    files.write("empty.xsb", {});
    // Nothing but the four signature bytes, so reading a header behind them would run past the
    // end.
    files.write("text.xwb", {'W', 'B', 'N', 'D'});
    EXPECT_FALSE(player.loadSoundBank(files.path("cut.xsb")));
    EXPECT_FALSE(player.loadSoundBank(files.path("empty.xsb")));
    // Both ways of loading have to make the same checks.
    for (bool mapped : {false, true}) {
        EXPECT_FALSE(player.loadWaveBank(files.path("cut.xwb"), mapped));
        EXPECT_FALSE(player.loadWaveBank(files.path("streaming.xwb"), mapped));
        EXPECT_FALSE(player.loadWaveBank(files.path("text.xwb"), mapped));
    }
    // Nothing half-loaded stays behind.
    EXPECT_FALSE(player.unloadSoundBank(files.path("cut.xsb")));
    // Unloading fails for a refused bank, which shows that its name was not recorded.
    EXPECT_FALSE(player.unloadWaveBank(files.path("cut.xwb")));
    // Good banks still load and play, so the refusals did not harm the engine.
    EXPECT_TRUE(player.loadWaveBank(files.path("sfx.xwb"), true));
    EXPECT_TRUE(player.loadSoundBank(files.path("sfx.xsb")));
    EXPECT_TRUE(player.playCue("beep"));
}

TEST_F(Xact3PlayerTest, ShutdownReleasesEverythingOnce) {
    start();
    ASSERT_TRUE(player.playCue("hum"));
    EXPECT_TRUE(player.shutdown());
    // Repeating the shutdown is harmless and still returns true.
    EXPECT_TRUE(player.shutdown());
    // From here on the player answers like one that was never started, and update must do nothing.
    EXPECT_FALSE(player.playCue("hum"));
    EXPECT_FALSE(player.hasCategory("Ambient"));
    EXPECT_FALSE(player.loadSoundBank(files.path("sfx.xsb")));
    player.update();
    // A new engine starts after the old one is gone.
    start();
    // Works only if shutdown also forgot the bank names; otherwise start() would be refused the
    // same files as already loaded.
    EXPECT_TRUE(player.playCue("hum"));
}

// Both lookups need no player. Codes they do not know, 0 among them, give the text "[unknown]" and
// not a null pointer, so callers can print the result directly.
TEST(Xact3PlayerErrors, NamesAndDescriptions) {
    const struct {
        u32 code;
        const char* name;
        const char* description;
    } cases[] = {
        {0x80004001, "XACTENGINE_E_NOTIMPL",
         "The called function or method has not been implemented."},
        {0x8AC70008, "XACTENGINE_E_INSTANCELIMITFAILTOPLAY",
         "A sound or cue has reached an instance limit and cannot be played."},
        {0x8AC70103, "XACTENGINE_E_AUDITION_INVALIDRPCINDEX", "A required wave bank is missing."},
        {0x8AC70105, "XACTENGINE_E_AUDITION_UNKNOWNCOMMAND",
         "The audition command requested is not known."},
        {0, "[unknown]", "[unknown]"},
        {0x8AC70015, "[unknown]", "[unknown]"},
    };
    for (const auto& c : cases) {
        // Compares the text, not the pointers.
        EXPECT_STREQ(Xact3Player::errorName(c.code), c.name);
        EXPECT_STREQ(Xact3Player::errorDescription(c.code), c.description);
    }
}

}  // namespace
}  // namespace kx::audio::player
