/*
 * Compiles animation text to bytes, reads it back through the set parser and checks what survives,
 * both for whole data and for damaged data. The first two tests share one source text, and the
 * damaged cases change or cut its compiled bytes at offsets counted from the strings in it, so a
 * change to that text shifts them. The cache test then loads the same bytes by file name from a
 * memory file system. The last test stays with the text compiler and pairs bad sources with a part
 * of the error each must give.
 */
#include "game/sprites/sprite_animation_set.h"

#include <gtest/gtest.h>

#include "game/sprites/sprite_animation_cache.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/sprites/anim_fixture.h"

namespace pollimo::sprites {
namespace {

namespace at = test::at;

// Three records but two names, since arrow_up comes twice. bubble_up has neither a sheet nor a
// cell statement, so its defaults must compile too.
const char* const arrows =
    "# two animations\n"
    "prefix misc/\n"
    "animation arrow_up\n"
    "sheet arrow.png\n"
    "cell 0 32\n"
    "loop 1\n"
    "flip y\n"
    "frame 3 0 move 0 -32 offset -2 4 alpha 128\n"
    "frame 1 -1\n"
    "animation arrow_up\n"
    "sheet other.png\n"
    "frame 1 0\n"
    "animation bubble_up\n"
    "frame 4 0 move 0 -16\n"
    "frame 4 1 move 0 -16\n";

TEST(SpriteAnimationSet, CompiledSourcesReadBack) {
    const SpriteAnimationSet set = test::readSet(test::compiled(arrows));
    ASSERT_EQ(set.size(), 2);
    const SpriteAnimation* up = set.find("arrow_up");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->sheet, "misc/arrow.png");  // the first record of a name wins
    // The source says cell 0 32: a width of 0 is read back as 64, while the height is taken as
    // given.
    EXPECT_EQ(up->cellWidth, 64);
    EXPECT_EQ(up->cellHeight, 32);
    EXPECT_TRUE(up->loop);
    EXPECT_EQ(up->loopStart, 1);
    EXPECT_FALSE(up->flipX);
    EXPECT_TRUE(up->flipY);
    ASSERT_EQ(up->frameCount(), 2);
    const AnimationFrame& f = up->frames[0];
    // The order differs from the text, which puts the cell right after the duration: frame 3 0
    // move 0 -32 becomes 3, 0, -32, 0.
    EXPECT_EQ((std::array<s32, 7>{f.duration, f.dx, f.dy, f.cell, f.offsetX, f.offsetY, f.alpha}),
              (std::array<s32, 7>{3, 0, -32, 0, -2, 4, 128}));
    EXPECT_EQ(up->frames[1].cell, -1);
    EXPECT_EQ(set.find("missing"), nullptr);
}

TEST(SpriteAnimationSet, BadCountsKeepTheOldSetAndCutRecordsKeepWhatWasRead) {
    const auto good = at::writeAnimSet(test::compiled(arrows));
    SpriteAnimationSet set;
    // Fills the set with two animations first, so the failed parses below have something they
    // could wrongly wipe out.
    ASSERT_TRUE(set.parse(good.data(), u32(good.size())));

    at::AnimSet empty;
    empty.prefix = "x";
    auto noAnimations = at::writeAnimSet(empty);
    auto negative = good;
    // The prefix takes 2 bytes of length and 5 of text, so the animation count lies in bytes 7 to
    // 10, highest byte first. 0x80 in the first of them makes it negative.
    negative[2 + 5] = 0x80, negative[3 + 5] = 0, negative[4 + 5] = 0, negative[5 + 5] = 0;
    // Seven bytes end right after the prefix, so the count itself is missing.
    std::vector<u8> prefixOnly(good.begin(), good.begin() + 7);
    for (const auto* bytes : {&noAnimations, &negative, &prefixOnly}) {
        EXPECT_FALSE(set.parse(bytes->data(), u32(bytes->size())));
        EXPECT_EQ(set.size(), 2);
    }

    // A huge count stops at the end of the data.
    auto huge = good;
    // Turns the count from 3 into 0x7F03, or 32515. The parser must read the three records that
    // are there, stop at the end and still report success.
    huge[9] = 0x7F;
    EXPECT_TRUE(set.parse(huge.data(), u32(huge.size())));
    EXPECT_EQ(set.size(), 2);

    // Cut inside the second frame of the first animation: that frame is kept
    // with zeros for what is missing.
    const size_t firstFrame = 2 + 5 + 4 + (2 + 8) + (2 + 9) + 2 + 2 + 1 + 4 + 2 + 4;
    const std::vector<u8> cut(good.begin(), good.begin() + std::ptrdiff_t(firstFrame + 13 + 5));
    ASSERT_TRUE(set.parse(cut.data(), u32(cut.size())));
    // Unlike a bad count, cut data does replace the old set: just the first animation is left.
    ASSERT_EQ(set.size(), 1);
    const SpriteAnimation* up = set.find("arrow_up");
    ASSERT_EQ(up->frameCount(), 2);
    EXPECT_EQ(up->frames[0].alpha, 128);
    EXPECT_EQ(up->frames[1].duration, 1);
    EXPECT_EQ(up->frames[1].dy, 0);
    EXPECT_EQ(up->frames[1].alpha, 0);
}

TEST(SpriteAnimationCache, SharesSetsAndRetriesFailures) {
    kx::test::MemoryFileSystem files(0);
    EXPECT_EQ(SpriteAnimationCache::get("a.anim"), nullptr);  // no cache yet
    SpriteAnimationCache::createInstance();
    // This miss must not be remembered, or the lookup after the file has been added would still
    // give null.
    EXPECT_EQ(SpriteAnimationCache::get("a.anim"), nullptr);
    files.put("a.anim", at::writeAnimSet(test::compiled(arrows)));
    SpriteAnimationSet* first = SpriteAnimationCache::get("a.anim");
    ASSERT_NE(first, nullptr);
    // The same pointer shows that the set is shared rather than loaded again. clear() ends its
    // life, so first must not be used after that.
    EXPECT_EQ(SpriteAnimationCache::get("a.anim"), first);
    EXPECT_EQ(SpriteAnimationCache::getInstance()->size(), 1);
    SpriteAnimationCache::clear();
    EXPECT_EQ(SpriteAnimationCache::getInstance()->size(), 0);
    SpriteAnimationCache::destroyInstance();
}

// The grid rule goes by the name of the animation: moves such as walking, running, falling and
// climbing must add up to whole cells of 32 pixels. A loop is checked by itself: 16 + 16 makes a
// full cell, but a loop from frame 1 repeats just 16 and is refused.
TEST(AnimCompiler, RefusesWhatTheGridCannotPlay) {
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } rows[] = {
        {"no animation", "prefix x\n", "at least one animation"},
        {"zero duration", "animation a\nframe 0 0\n", "1 to 255 updates"},
        {"odd width", "animation a\ncell 33 32\nframe 1 0\n", "even"},
        {"odd height", "animation a\ncell 32 63\nframe 1 0\n", "even"},
        {"walk off the grid", "animation pemo_walkleft\nframe 1 0 move -30 0\n", "32-pixel grid"},
        {"fall off the grid", "animation monster_fallleft\nframe 1 0 move 0 20\n", "32-pixel"},
        {"climb off the grid", "animation pemo_climbup\nframe 1 0 move 0 -31\n", "32-pixel"},
        {"run off the grid", "animation pemo_runright\nframe 1 0 move 48 0\n", "32-pixel"},
        {"bubble off the grid", "animation pemo_bubbleup\nframe 1 0 move 0 -8\n", "32-pixel"},
        {"loop off the grid",
         "animation pemo_walkright\nloop 1\nframe 1 0 move 16 0\nframe 1 0 move 16 0\n",
         "each loop"},
        {"loop past the end", "animation a\nloop 1\nframe 1 0\n", "past the last frame"},
        {"statement outside", "frame 1 0\n", "line 1: 'frame' outside an animation"},
        {"unknown statement", "animation a\nspeed 3\n", "line 2: unknown statement"},
        {"bad frame", "animation a\nframe 1 0 move 3\n", "line 2: frame"},
        {"value too wide", "animation a\nframe 1 40000\n", "16 bits"},
    };
    for (const auto& row : rows) {
        at::AnimSet set;
        std::string error;
        EXPECT_FALSE(at::parseAnimText(row.text, set, error)) << row.what;
        // Looks for a part of the message, so the rest of its wording may change freely.
        EXPECT_NE(error.find(row.error), std::string::npos) << row.what << ": " << error;
    }
    at::AnimSet set;
    std::string error;
    // The counterpart that must pass: a turn may move 5 pixels, as it is not held to the grid, and
    // a walk may split its -32 over two frames when the loop covers both.
    EXPECT_TRUE(at::parseAnimText("animation pemo_turnleft\nframe 1 0 move 5 0\n"
                                  "animation pemo_walkleft\nloop 0\nframe 2 0 move -16 0\n"
                                  "frame 2 1 move -16 0\n",
                                  set, error))
        << error;
}

}  // namespace
}  // namespace pollimo::sprites
