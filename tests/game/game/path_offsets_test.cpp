/*
 * Feeds readPathOffsets() a mixed text file, a missing file and the two shipped lists, and
 * compares the points it returns.
 */
#include "game/game/path_offsets.h"

#include <gtest/gtest.h>

#include "tests/support/fs/temp_folder.h"

namespace pollimo::game {
namespace {

using kx::math::Point2;

TEST(PathOffsets, ReadsEntriesInOrderAndSkipsTheRest) {
    kx::testing::TempFolder folder;
    folder.writeFile("offsets.txt",
                     "# comment\n"
                     "\n"
                     "  1, 2  \r\n"
                     "\t-3 ,-4\n"
                     "5 6\n"      // no comma
                     "x, 1\n"     // not a number
                     "7, 8, 9\n"  // the second half does not parse
                     " # 1, 1\n"  // a comment after trimming
                     "0,0");
    // Blanks around a number and a carriage return at the end do no harm, and the last entry
    // counts although no newline follows it. A bad line is skipped without ending the reading.
    const std::vector<Point2> expected = {{1, 2}, {-3, -4}, {0, 0}};
    EXPECT_EQ(readPathOffsets(folder.path() + "/offsets.txt"), expected);
}

TEST(PathOffsets, MissingFileGivesNoEntries) {
    EXPECT_TRUE(readPathOffsets("/nonexistent/offsets.txt").empty());
}

TEST(PathOffsets, ShippedListsStartWithThePointedTile) {
    for (const char* name : {"path_check_offsets.txt", "path_check_offsets_bubble.txt"}) {
        const std::vector<Point2> offsets =
            readPathOffsets(std::string(POLLIMO_SOURCE_DIR "/data/input/") + name);
        // front() on an empty vector is undefined, so an empty list has to stop the test first.
        ASSERT_FALSE(offsets.empty()) << name;
        EXPECT_EQ(offsets.front(), Point2(0, 0)) << name;
    }
}

}  // namespace
}  // namespace pollimo::game
