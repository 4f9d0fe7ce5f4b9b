/*
 * Checks how a command line becomes a set of named options, given either as one text or as an
 * argument vector, and how typed getters turn the stored strings into values. The options are
 * looked up without their prefix, and a missing or unusable value yields a neutral result instead
 * of an error. The last test covers build information, which is shared by the whole process, so
 * its initial values must be checked before they are set.
 */
#include "core/system/cmd_line.h"

#include <gtest/gtest.h>

#include "core/system/build_info.h"

namespace kx::app {
namespace {

TEST(CmdLine, OptionsValuesAndSwitches) {
    CmdLine cmd("game.exe --width 1024   --nocursor --height 768", "--");
    EXPECT_EQ(cmd.getOptions().size(), 3u);
    EXPECT_EQ(cmd.getInteger("width"), 1024);
    EXPECT_EQ(cmd.getInteger("height"), 768);
    EXPECT_TRUE(cmd.has("nocursor"));
    EXPECT_EQ(cmd.getString("nocursor"), "");
    EXPECT_FALSE(cmd.has("Width"));
    EXPECT_FALSE(cmd.has("--width"));
}

// Both spellings of a value give the same option, so the window size never
// depends on how it was typed.
TEST(CmdLine, ValueAfterAnEqualsSignOrAfterABlankIsTheSame) {
    // An option with nothing after its equals sign still exists and is counted, but its empty
    // value reads as 0.
    const struct {
        const char* line;
        s32 width, height;
    } cases[] = {
        {"p --width=1280 --height=720", 1280, 720},
        {"p --width 1280 --height 720", 1280, 720},
        {"p --width=1280 --height 720", 1280, 720},
        {"p --width= --height=", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CmdLine cmd(c.line, "--");
        EXPECT_EQ(cmd.getOptions().size(), 2u);
        EXPECT_TRUE(cmd.has("width"));
        EXPECT_EQ(cmd.getInteger("width"), c.width);
        EXPECT_EQ(cmd.getInteger("height"), c.height);
    }
    // A word after "--name=value" is no value of it.
    CmdLine cmd("p --width=1024 768", "--");
    EXPECT_EQ(cmd.getString("width"), "1024");
}

TEST(CmdLine, EdgeCases) {
    // A word belongs to an option only when it directly follows one, so "extra" is dropped. The
    // repeated "a" keeps its later value and counts once, which gives four options.
    CmdLine cmd("p stray --a 1 extra --a 2 --b --c --d", "--");
    EXPECT_EQ(cmd.getString("a"), "2");
    EXPECT_EQ(cmd.getString("b"), "");
    EXPECT_EQ(cmd.getString("c"), "");
    EXPECT_TRUE(cmd.has("d"));
    EXPECT_FALSE(cmd.has("stray"));
    EXPECT_FALSE(cmd.has("extra"));
    EXPECT_EQ(cmd.getOptions().size(), 4u);
}

TEST(CmdLine, TypedGettersIgnoreBadValues) {
    CmdLine cmd("p --size 12px --scale 1.5 --on true --off yes", "--");
    // The whole text must be a number, so "12px" gives 0 and not 12. An absent option gives 0 as
    // well; only has() can tell the two apart.
    EXPECT_EQ(cmd.getInteger("size"), 0);
    EXPECT_EQ(cmd.getInteger("absent"), 0);
    EXPECT_EQ(cmd.getReal("scale"), 1.5f);
    EXPECT_TRUE(cmd.getBool("on"));
    EXPECT_FALSE(cmd.getBool("off"));
    cmd.clear();
    EXPECT_FALSE(cmd.has("scale"));
}

TEST(CmdLine, QuotesAndTheProgramWordMeanNothing) {
    // The first word is taken as the program name even when it starts with the prefix. Quotes do
    // not group, so the quoted part falls into two stray words.
    CmdLine cmd("--first \"a b\" --x", "--");
    EXPECT_FALSE(cmd.has("first"));
    EXPECT_EQ(cmd.getString("x"), "");
    EXPECT_TRUE(CmdLine(nullptr, "--").getOptions().empty());
    EXPECT_TRUE(CmdLine("", "--").getOptions().empty());
}

TEST(CmdLine, ArgumentVector) {
    char program[] = "p", opt[] = "--name", value[] = "two words", flag[] = "--f";
    char* argv[] = {program, opt, value, flag};
    // The arguments arrive already split, so a value containing a blank stays whole here.
    CmdLine cmd(4, argv, "--");
    EXPECT_EQ(cmd.getString("name"), "two words");
    EXPECT_TRUE(cmd.has("f"));
    EXPECT_TRUE(CmdLine(1, argv, "--").getOptions().empty());
}

TEST(BuildInfo, StoredAndConstantValues) {
    EXPECT_EQ(system::getLibraryRevision(), 4674);
    EXPECT_STREQ(system::getLibraryBuildName(), "undef");
    EXPECT_EQ(system::getClientRevision(), 0);
    EXPECT_EQ(system::getClientBuildName(), nullptr);
    static const char name[] = "release";
    system::setBuildInfo(5667, name);
    EXPECT_EQ(system::getClientRevision(), 5667);
    // This compares addresses, not text: the pointer itself is kept, so the name must outlive its
    // use, hence the static array.
    EXPECT_EQ(system::getClientBuildName(), name);
}

}  // namespace
}  // namespace kx::app
