// Sequences read from files in memory and stepped by a test clock: each
// update is one frame of a given length, and the skip input is scripted.
#include <gtest/gtest.h>

#include "game/sequences/credits_sequence.h"
#include "game/sequences/ending_sequence.h"
#include "game/sequences/splash_sequence.h"
#include "tests/core/xml/memory_file_system.h"

namespace pollimo::sequences {
namespace {

// Skip input that the tests switch by hand. SetUp clears it before each test, because a test that
// ends with it still true would skip screens in the next one.
bool skipNow = false;
bool scriptedSkip() { return skipNow; }

// Builds one screen element. The limits are strings so that a test can pass something that is no
// number, such as "x", and an empty file name stands for a screen without scenery. The default
// scenery is not among the stored files, so these screens run on their timeouts alone.
std::string screen(const std::string& attributes, const std::string& min, const std::string& max,
                   const std::string& file = "x_shoebox.xml") {
    return "<screen " + attributes + "><timeout min=\"" + min + "\" max=\"" + max + "\"/><shoebox filename=\"" +
           file + "\"/></screen>";
}

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        skipNow = false;
        Sequence::skipInput = scriptedSkip;
    }
    // Frames of 100 ms until `seconds` have passed.
    static void run(Sequence& s, double seconds) {
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest frame: 1.9 seconds
        // gives 19.5 and therefore 19 updates, even if the product lands slightly below 19.
        for (int i = 0; i < int(seconds * 10 + 0.5); ++i) {
            s.update(0.1f);
        }
    }
    // A sequence reads its file while it is constructed, so a test has to put the file here before
    // it declares the sequence.
    kx::test::MemoryFileSystem files{0};
};

TEST_F(Sequences, FadeSpeedIsReadClampedOrDefaulted) {
    // Text that is no number and a missing attribute both give 10. Numbers are clamped to 0 to
    // 255, so 300 becomes 255 and -4, read despite the spaces round it, becomes 0.
    const struct {
        const char* attribute;
        s32 speed;
    } rows[] = {{"fade_speed=\"abc\"", 10}, {"fade_speed=\"300\"", 255}, {"fade_speed=\" -4 \"", 0},
                {"", 10}, {"fade_speed=\"17\"", 17}};
    for (const auto& row : rows) {
        files.put("ending/ending.xml", std::string("<ending ") + row.attribute + ">" + screen("", "1", "2") + "</ending>");
        EndingSequence ending;
        EXPECT_EQ(ending.getFadeSpeed(), row.speed) << row.attribute;
    }
}

TEST_F(Sequences, ScreensFollowByTimeOrBySkipAfterTheirMinimum) {
    files.put("ending/ending.xml", "<ending fade_speed=\"51\">" + screen("", "2", "5") + screen("", "0", "1") + "</ending>");
    EndingSequence ending;
    ASSERT_EQ(ending.getScreens().size(), 2u);
    EXPECT_EQ(ending.getScreens()[0].shoebox, nullptr) << "a missing scenery keeps its screen";
    // 19 frames leave the first screen just short of its minimum of 2 seconds. The update of
    // length zero then asks for the skip without adding time, so only the minimum can refuse it.
    run(ending, 1.9);
    skipNow = true;
    ending.update(0.0f);
    EXPECT_EQ(ending.getIndex(), 0) << "too early to skip";
    skipNow = false;
    run(ending, 0.1);
    skipNow = true;
    ending.update(0.0f);
    EXPECT_EQ(ending.getIndex(), 1) << "skipped at 2.0 s";
    skipNow = false;
    run(ending, 0.9);
    EXPECT_EQ(ending.getIndex(), 1);
    run(ending, 0.1);
    // An index equal to the number of screens means that the last one is over. The sequence is
    // then closing but not finished until the fade is done: 5 frames times 51 make 255.
    EXPECT_EQ(ending.getIndex(), 2) << "the maximum moves on by itself";
    EXPECT_TRUE(ending.isClosing());
    EXPECT_FALSE(ending.isFinished());
    run(ending, 0.5);
    EXPECT_TRUE(ending.isFinished()) << "five frames of 51 reach black";
}

TEST_F(Sequences, WithoutTimeoutTheCreditsStopReadingAndBadScreensAreLeftOut) {
    // The first screen has an unreadable maximum and the second no scenery name, so both are
    // dropped. The third is kept. The fourth has no timeout, which ends the reading, so the valid
    // fifth is not reached.
    files.put("credits/credits_normal.xml",
              "<credits>" + screen("", "1", "x") + screen("", "1", "2", "") + screen("", "1", "2") +
                  "<screen><shoebox filename=\"a\"/></screen>" + screen("", "1", "2") + "</credits>");
    CreditsSequence credits;
    EXPECT_EQ(credits.getScreens().size(), 1u);
    EXPECT_EQ(credits.getFade(), 255) << "the credits open from black";
    credits.update(0.1f);
    EXPECT_LT(credits.getFade(), 255);
}

TEST_F(Sequences, SkippingASplashGroupPassesTheRestOfIt) {
    files.put("splash/splash.xml",
              "<splash><group>" + screen("skip_group=\"true\"", "0", "9") + screen("", "0", "9") +
                  screen("", "0", "9") + "</group><group>" + screen("", "0", "9") + screen("", "0", "9") +
                  "</group>" + screen("", "0", "9") + "<other/></splash>");
    SplashSequence splash;
    ASSERT_EQ(splash.getScreens().size(), 6u);
    // Groups are numbered from 1 in file order and a screen outside them has group 0. Here screens
    // 0 to 2 are group 1, screens 3 and 4 group 2, and screen 5 stands alone; the unknown element
    // adds none.
    EXPECT_EQ(splash.getScreens()[3].group, 2);
    EXPECT_EQ(splash.getScreens()[5].group, 0);
    skipNow = true;
    splash.update(0.1f);
    // The minimum of 0 lets the very first update skip. The first screen carries skip_group, so
    // the index jumps from 0 to 3 and the screens passed over are made inactive as well.
    EXPECT_EQ(splash.getIndex(), 3) << "the whole first group went";
    EXPECT_FALSE(splash.getScreens()[1].active);
    splash.update(0.1f);
    EXPECT_EQ(splash.getIndex(), 4) << "without skip_group only one screen goes";
    EXPECT_TRUE(splash.getScreens()[4].active);
}

TEST_F(Sequences, NoScreensOrNoFadeStillFinish) {
    files.put("splash/splash.xml", "<splash fade_speed=\"0\">" + screen("", "0", "1") + "</splash>");
    SplashSequence splash;
    run(splash, 1.0);
    // The second of run uses up the screen's maximum; one more update has to be enough to finish,
    // since a fade that moves by 0 a frame would not get to black.
    splash.update(0.1f);
    EXPECT_TRUE(splash.isFinished()) << "a fade speed of 0 ends at once";

    // The root element has the wrong name, so no screens are read, yet the sequence must still
    // reach its end within 30 frames.
    files.put("ending/ending.xml", "<wrong/>");
    EndingSequence ending;
    EXPECT_TRUE(ending.getScreens().empty());
    run(ending, 3.0);
    EXPECT_TRUE(ending.isFinished()) << "a sequence without screens closes by itself";
}

}  // namespace
}  // namespace pollimo::sequences
