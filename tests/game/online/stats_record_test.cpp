// The report text: field widths, the length limit and the woven checksum.
#include "game/online/stats_record.h"

#include <gtest/gtest.h>

#include "core/code/crc32.h"

namespace pollimo::online {
namespace {

// Compares the formatted record with literal text, then takes the path apart and checks that its
// digits are the checksum of the plain record. The checksum is recomputed here from the record
// alone, so statsPath is not tested against its own output.
u32 crcOf(const std::string& text) {
    return kx::code::Crc32().calculate(reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<s32>(text.size()));
}

TEST(StatsRecord, FieldsHaveFixedWidthsAndTheLanguageEnds) {
    StatsFields f;
    f.userId = 0x0123456789abcdefull;
    f.executableCrc = 0xdeadbeef;
    // 5667 is 0x1623, padded to eight digits in the expected text.
    f.revision = 5667;
    f.applicationNumber = 7;
    f.language = "de";
    EXPECT_EQ(formatStatsRecord(f),
              "00000000"
              "0123456789abcdef"
              "deadbeef"
              "00001623"
              "00000007"
              "ffffffff"
              "ffffffff"
              "de");
}

TEST(StatsRecord, AnOverLongRecordGivesNoPath) {
    StatsFields f;
    f.language = std::string(32, 'x');  // 64 + 32 = 96: the longest allowed
    EXPECT_EQ(formatStatsRecord(f).size(), kMaxRecordLength);
    EXPECT_FALSE(statsPath(f).empty());
    // At 97 characters both functions give an empty string rather than a shortened record.
    f.language += "x";
    EXPECT_EQ(formatStatsRecord(f), "");
    EXPECT_EQ(statsPath(f), "");
}

TEST(StatsRecord, ChecksumDigitsAreWovenInAtFixedPlaces) {
    StatsFields f;
    f.executableCrc = 0x11111111;
    f.language = "en";
    const std::string record = formatStatsRecord(f);
    const std::string path = statsPath(f);
    const std::string prefix = "/app_stats/?data=";
    ASSERT_EQ(path.rfind(prefix, 0), 0u);
    const std::string woven = path.substr(prefix.size());
    ASSERT_EQ(woven.size(), record.size() + 8);
    std::string digits, rest;
    for (size_t i = 0; i < woven.size(); ++i)
        (i >= 4 && i <= 67 && (i - 4) % 9 == 0 ? digits : rest) += woven[i];
    EXPECT_EQ(rest, record);
    // Eight hex digits and the terminating zero.
    char expected[9];
    std::snprintf(expected, sizeof(expected), "%08x", crcOf(record));
    EXPECT_EQ(digits, expected);
}

}  // namespace
}  // namespace pollimo::online
