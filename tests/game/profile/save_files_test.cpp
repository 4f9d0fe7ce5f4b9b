// The byte layouts of the save files against an independent writer, and what the
// readers make of files cut short, of wrong magics and versions, and of bad records.
#include <gtest/gtest.h>

#include "game/input/key_binding_file.h"
#include "game/profile/global_save.h"
#include "game/profile/profile_files.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/game/profile/save_fixtures.h"

namespace pollimo::profile {
namespace {

namespace fx = fixtures;

// Compares encoder output byte for byte with files laid out by the fixture builders, then feeds
// such files to the decoders whole, cut short or with altered fields. The formats answer a cut
// differently: the progress file is refused, the extra file keeps the fields read before it, and
// the global save leaves its target untouched. A value out of range is not damage and gets
// corrected, for the progress file by a separate correctMain call after decodeSav, for the extra
// file and the global save during decoding.
class SaveFiles : public testing::ProfileTest {};

TEST_F(SaveFiles, ProgressFileMatchesTheLayout) {
    fx::Sav expected;
    expected.wildcards = 3;
    expected.cutscene = {1, 0, 1, 0};
    // levelIndex counts world and number from 1 and runs through the worlds in order: world 2
    // level 3 is 19 + 2 = 21, the cell skipped[1][2] below. World 4 level 18 is 19 + 19 + 21 + 17
    // = 76, the last of the 77 entries, so the end of the completed array is covered.
    expected.skipped = {{fx::levelIndex(2, 3), 1}};
    expected.completed = {{fx::levelIndex(1, 1), 1}, {fx::levelIndex(4, 18), 1}};
    // 70000 does not fit in 16 bits, so a narrower attempts field would show. The index is 38 + 20
    // = 58, which lands at byte 170 + 4 * 58 = 402.
    expected.attempts = {{fx::levelIndex(3, 21), 70000}};
    expected.lastLevel = {5, 1, 1, 2};
    expected.world = 2;
    expected.level = 7;
    // These are bytes 502 to 510 in file order. The fourth and fifth, game completed and reserved,
    // have no assignment below and must come out as 0.
    expected.bytes = {1, 0, 1, 0, 0, 1, 0, 1, 3};
    expected.counters = {10, 20, 30, 0x01020304};

    ProfileData data;
    data.wildcards = 3;
    data.cutsceneShown = {1, 0, 1, 0};
    data.skipped[1][2] = 1;
    data.completed[0][0] = 1;
    data.completed[3][17] = 1;
    data.attempts[2][20] = 70000;
    data.lastLevel = {5, 1, 1, 2};
    data.currentWorld = 2;
    data.currentLevel = 7;
    data.musicOn = 1;
    data.sfxOn = 0;
    data.fullCompletionShown = 1;
    data.menuNotice = 1;
    data.fullscreen = 0;
    data.rumble = 1;
    data.visualQuality = 3;
    data.counters = {10, 20, 30, 0x01020304};
    EXPECT_EQ(encodeSav(data), expected.build());
    EXPECT_EQ(encodeSav(data).size(), savFileSize);

    // The decoded struct is compared by encoding it again, which is sound because encodeSav has
    // just been matched against the fixture.
    ProfileData read;
    ASSERT_EQ(decodeSav(expected.build(), read), DecodeStatus::ok);
    EXPECT_EQ(encodeSav(read), expected.build());
}

TEST_F(SaveFiles, ProgressFileCutAnywhereIsDamaged) {
    const std::vector<u8> whole = fx::Sav().build();
    for (size_t length = 0; length < whole.size(); ++length) {
        ProfileData data;
        EXPECT_EQ(decodeSav({whole.begin(), whole.begin() + length}, data), DecodeStatus::damaged)
            << length;
    }
}

TEST_F(SaveFiles, ProgressFileMagicAndVersion) {
    // Only version 3 loads. Lower versions count as damaged and are not converted, while 4 has its
    // own status, so a caller can tell a later format from a broken file.
    const struct {
        u32 version;
        char magic0;
        DecodeStatus status;
    } rows[] = {{3, 'S', DecodeStatus::ok},
                {2, 'S', DecodeStatus::damaged},
                {0, 'S', DecodeStatus::damaged},
                {4, 'S', DecodeStatus::newer},
                {3, 'X', DecodeStatus::damaged}};
    for (const auto& row : rows) {
        fx::Sav sav;
        sav.version = row.version;
        std::vector<u8> bytes = sav.build();
        // The magic is overwritten after the build because Sav has no field for it.
        bytes[0] = static_cast<u8>(row.magic0);
        ProfileData data;
        EXPECT_EQ(decodeSav(bytes, data), row.status) << row.version << row.magic0;
    }
}

TEST_F(SaveFiles, ProgressValuesOutOfRangeAreCorrected) {
    fx::Sav sav;
    sav.world = 9;
    sav.level = 40;
    // The worlds have 19, 19, 21 and 18 levels, so 21 is just valid for world 3 and the other
    // three are not. Bad entries go back to 1, whereas the current level of 40 comes down to 18,
    // the last level of world 4.
    sav.lastLevel = {0, 20, 21, 0xFFFFFFFF};
    // The last four are menu notice, full screen, rumble and visual quality. They end as 0, 1, 1
    // and 0, so a notice of 7 is not taken as on.
    sav.bytes = {1, 1, 0, 0, 0, 7, 5, 9, 9};
    ProfileData data;
    // The status covers the format alone: impossible worlds and levels still decode as ok, so
    // correctMain has to run before they are used.
    ASSERT_EQ(decodeSav(sav.build(), data), DecodeStatus::ok);
    data.correctMain();
    EXPECT_EQ(data.currentWorld, 4);
    EXPECT_EQ(data.currentLevel, 18);
    EXPECT_EQ(data.lastLevel, (std::array<s32, 4>{1, 1, 21, 1}));
    EXPECT_EQ(data.menuNotice, 0);
    EXPECT_EQ(data.fullscreen, 1);
    EXPECT_EQ(data.rumble, 1);
    EXPECT_EQ(data.visualQuality, 0);
}

TEST_F(SaveFiles, ExtraFileMatchesTheLayout) {
    ProfileData data;
    data.musicVolume = 50;
    data.sfxVolume = 100;
    data.currentKind = 2;
    data.bonusAnnounced = {1, 1, 0, 0};
    data.currentBonusWorld = 2;
    data.bonusLevel = {3, 2, 1, 1};
    data.bonusCompleted[0][1] = 1;
    data.bonusSkipped[1][0] = 1;
    data.bonusCompleted[1][0] = 1;
    data.bonusAttempts[2][1] = 513;
    data.identity.name = L"Ann";

    fx::Extra expected;
    expected.music = 50;
    expected.sfx = 100;
    expected.kind = 2;
    expected.announced = {1, 1, 0, 0};
    expected.bonusWorld = 2;
    expected.bonusLevel = {3, 2, 1, 1};
    // In the flags byte 1 means completed and 2 means skipped, so a level with both stores 3. The
    // attempts value 513 is 0x0201, whose two unequal bytes reveal a swapped order.
    expected.records = {
        {1, {{0, 0}, {1, 0}, {0, 0}}}, {2, {{3, 0}, {0, 0}}}, {3, {{0, 0}, {0, 513}}}};
    expected.name = u"Ann";
    EXPECT_EQ(encodeExtra(data, true), expected.build());

    expected.identity = false;
    EXPECT_EQ(encodeExtra(data, false), expected.build());
    // The fixed part takes 23 bytes, and each record 3 plus 3 per level: 23 + 12 + 9 + 9 = 53.
    EXPECT_EQ(encodeExtra(data, false).size(), 53u);
    // Without the name, the identity block has its smallest size: magic 4, version 4, two length
    // fields of 2 and two flags, 14 in all, giving 67.
    data.identity = ProfileIdentity();
    EXPECT_EQ(encodeExtra(data, true).size(), 67u);

    ProfileData read;
    read.resetExtraToDefaults();
    const ExtraDecode result = decodeExtra(encodeExtra(data, true), read, true);
    EXPECT_EQ(result.fields, DecodeStatus::ok);
    EXPECT_EQ(result.identity, DecodeStatus::ok);
    EXPECT_EQ(encodeExtra(read, true), encodeExtra(data, true));
}

TEST_F(SaveFiles, ExtraRecordsOfBadOrRepeatedWorldsAreSkippedWhole) {
    fx::Extra extra;
    // World 7 does not exist, yet the reader must step over its levels to find the next record.
    // The second record for world 1 is passed over too, so the attempts stay 4 and not 8, and
    // world 3 takes its two levels and drops the third. The name "Bo" is found only if every skip
    // had the right length.
    extra.records = {{7, {{1, 9}, {1, 9}}},
                     {1, {{1, 4}, {0, 0}, {0, 0}}},
                     {1, {{2, 8}, {2, 8}, {2, 8}}},
                     {3, {{1, 5}, {1, 6}, {1, 7}}}};  // one level more than world 3 has
    extra.name = u"Bo";
    ProfileData data;
    data.resetExtraToDefaults();
    const ExtraDecode result = decodeExtra(extra.build(), data, true);
    EXPECT_EQ(result.fields, DecodeStatus::ok);
    EXPECT_EQ(result.identity, DecodeStatus::ok);
    EXPECT_EQ(data.bonusCompleted[0], (std::vector<u8>{1, 0, 0}));
    EXPECT_EQ(data.bonusAttempts[0], (std::vector<s32>{4, 0, 0}));
    EXPECT_EQ(data.bonusAttempts[2], (std::vector<s32>{5, 6}));
    EXPECT_EQ(data.identity.name, L"Bo");
}

TEST_F(SaveFiles, ExtraIndicesAreChecked) {
    // The first row is valid and stays as it is. In the others a level of 0 becomes 1 and one too
    // high becomes the last of its world, such as 4 to 3 in world 1, while a bad bonus world
    // becomes 1.
    const struct {
        u8 kind;
        u8 bonusWorld;
        std::array<u16, 4> levels;
        s32 expectKind;
        s32 expectWorld;
        std::array<s32, 4> expectLevels;
    } rows[] = {
        {2, 3, {3, 2, 2, 1}, 2, 3, {3, 2, 2, 1}},
        {3, 4, {0, 9, 2, 5}, 0, 1, {1, 2, 2, 1}},
        {200, 0, {4, 1, 3, 0}, 0, 1, {3, 1, 2, 1}},
        {1, 250, {1, 1, 1, 1}, 0, 1, {1, 1, 1, 1}},
    };
    for (const auto& row : rows) {
        fx::Extra extra;
        extra.kind = row.kind;
        extra.bonusWorld = row.bonusWorld;
        extra.bonusLevel = row.levels;
        // Volumes are corrected as well: 1000 comes down to 100, and 40 becomes 50.
        extra.music = 1000;
        extra.sfx = 40;
        ProfileData data;
        data.resetExtraToDefaults();
        decodeExtra(extra.build(), data, true);
        EXPECT_EQ(data.currentKind, row.expectKind);
        EXPECT_EQ(data.currentBonusWorld, row.expectWorld);
        EXPECT_EQ(data.bonusLevel, row.expectLevels);
        EXPECT_EQ(data.musicVolume, 100);
        EXPECT_EQ(data.sfxVolume, 50);
        EXPECT_NE(data.getCurrentLevel().world, -1);
    }
}

TEST_F(SaveFiles, ExtraCutShortKeepsWhatWasReadAndSkipsTheIdentity) {
    fx::Extra extra;
    extra.music = 25;
    extra.records[1].levels = {{1, 2}, {1, 3}};
    extra.name = u"Cy";
    const std::vector<u8> whole = extra.build();
    // The changed record above keeps its two levels, so the identity still starts at 53. Adding
    // levels to the fixture moves this boundary.
    const size_t fieldsEnd = 53;
    for (size_t length = 0; length < whole.size(); ++length) {
        ProfileData data;
        data.resetExtraToDefaults();
        const ExtraDecode result = decodeExtra({whole.begin(), whole.begin() + length}, data, true);
        if (length < fieldsEnd) {
            EXPECT_EQ(result.fields, DecodeStatus::damaged) << length;
        } else {
            EXPECT_EQ(result.fields, DecodeStatus::ok) << length;
            EXPECT_EQ(result.identity, DecodeStatus::damaged) << length;
        }
        // The name stays empty even when its own text is complete, because the block is taken only
        // as a whole.
        EXPECT_TRUE(data.identity.name.empty()) << length;
        // Music alone ends at byte 4, but it is kept only from 8 on, once the sfx volume is there
        // too. Before that the default of 75 stands.
        EXPECT_EQ(data.musicVolume, length >= 8 ? 25 : 75) << length;
        // The second record's levels are taken only once each is complete.
        EXPECT_EQ(data.bonusAttempts[1][0], length >= 23 + 12 + 3 + 3 ? 2 : 0) << length;
    }
}

TEST_F(SaveFiles, IdentityBlocks) {
    // The explicit length of 4 keeps the zero byte in the magic. An override of -1 writes the true
    // text length, 130 bytes would be 65 units, one over the limit of 64, and 3 bytes cannot hold
    // whole UTF-16 units.
    const struct {
        const char* what;
        std::string magic;
        u32 version;
        s32 lengthOverride;
        DecodeStatus status;
    } rows[] = {
        {"good", std::string("PFS\0", 4), 1, -1, DecodeStatus::ok},
        {"magic", std::string("PFX\0", 4), 1, -1, DecodeStatus::damaged},
        {"old version", std::string("PFS\0", 4), 0, -1, DecodeStatus::damaged},
        {"newer version", std::string("PFS\0", 4), 2, -1, DecodeStatus::newer},
        {"text too long", std::string("PFS\0", 4), 1, 130, DecodeStatus::damaged},
        {"odd length", std::string("PFS\0", 4), 1, 3, DecodeStatus::damaged},
    };
    for (const auto& row : rows) {
        fx::Extra extra;
        extra.identityMagic = row.magic;
        extra.identityVersion = row.version;
        extra.nameLengthOverride = row.lengthOverride;
        extra.name = u"Dee";
        extra.firstFlag = 1;
        ProfileData data;
        data.resetExtraToDefaults();
        EXPECT_EQ(decodeExtra(extra.build(), data, true).identity, row.status) << row.what;
        EXPECT_EQ(data.identity.name, row.status == DecodeStatus::ok ? L"Dee" : L"") << row.what;
    }
}

TEST_F(SaveFiles, LongNamesAreCutWithoutSplittingAPair) {
    const std::wstring seventy(70, L'n');
    EXPECT_EQ(cutIdentityText(seventy), std::wstring(64, L'n'));
    // A pair across the cut goes whole; a pair before it stays whole.
    std::wstring across(63, L'a');
    // The pair takes units 64 and 65, so a plain cut at 64 would leave half of it. In the next
    // case it takes 63 and 64 and fits exactly.
    across += {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'z'};
    EXPECT_EQ(cutIdentityText(across), std::wstring(63, L'a'));
    std::wstring before(62, L'a');
    before += {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'z'};
    EXPECT_EQ(cutIdentityText(before), before.substr(0, 64));

    ProfileData data;
    data.identity.name = seventy;
    ProfileData read;
    read.resetExtraToDefaults();
    decodeExtra(encodeExtra(data, true), read, true);
    EXPECT_EQ(read.identity.name, std::wstring(64, L'n'));
}

TEST_F(SaveFiles, GlobalSaveVersionsAndDamage) {
    GlobalSave save;
    ASSERT_TRUE(GlobalSave::decode(fx::globalSave(2, 3, 0x01020304, 1), save));
    EXPECT_EQ(save.profileSlot, 3);
    EXPECT_EQ(save.reportedBuild, 0x01020304u);
    EXPECT_TRUE(save.groupMember);
    EXPECT_EQ(GlobalSave::encode(save), fx::globalSave(2, 3, 0x01020304, 1));

    // Version 1 has no member byte. The struct still holds true from the decode above, so the
    // decoder must clear it, and encoding writes version 2 again.
    ASSERT_TRUE(GlobalSave::decode(fx::globalSave(1, 2, 5667, 0), save));
    EXPECT_EQ(save.profileSlot, 2);
    EXPECT_EQ(save.reportedBuild, 5667u);
    EXPECT_FALSE(save.groupMember);
    EXPECT_EQ(GlobalSave::encode(save), fx::globalSave(2, 2, 5667, 0));

    ASSERT_TRUE(GlobalSave::decode(fx::globalSave(2, 7, 1, 0), save));
    EXPECT_EQ(save.profileSlot, 5);

    // Slot 1 differs from the 5 left by the previous decode, so a refused file that had changed
    // the struct would be noticed.
    const std::vector<u8> whole = fx::globalSave(2, 1, 1, 1);
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(GlobalSave::decode({whole.begin(), whole.begin() + length}, save)) << length;
        EXPECT_EQ(save.profileSlot, 5);
    }
    EXPECT_FALSE(GlobalSave::decode(fx::globalSave(3, 1, 1, 1), save));
    std::vector<u8> badMagic = whole;
    badMagic[2] = 'X';
    EXPECT_FALSE(GlobalSave::decode(badMagic, save));
}

TEST_F(SaveFiles, KeyBindingsLayout) {
    const kx::input::ActionMap keys = {{"up", {0x26, 'W'}}, {"none", {}}, {"use", {0x20}}};
    EXPECT_EQ(input::encodeKeyBindings(keys),
              fx::keyBindings({{"up", {0x26, 'W'}}, {"use", {0x20}}}));
    kx::input::ActionMap read;
    EXPECT_TRUE(input::decodeKeyBindings(input::encodeKeyBindings(keys), read));
    EXPECT_EQ(read, (kx::input::ActionMap{{"up", {0x26, 'W'}}, {"use", {0x20}}}));

    // The map still holds two actions from the read above. A size of at most 1 after each failure
    // shows that old entries are dropped and the cut action is not added.
    const std::vector<u8> whole = fx::keyBindings({{"up", {1, 2}}, {"use", {3}}});
    for (size_t length = 1; length < whole.size(); ++length) {
        EXPECT_FALSE(input::decodeKeyBindings({whole.begin(), whole.begin() + length}, read));
        EXPECT_LE(read.size(), 1u);
    }
}

TEST_F(SaveFiles, KeyBindingsBeyondTheBufferAreLeftOutAndNotCounted) {
    kx::input::ActionMap keys;
    for (s32 i = 0; i < 200; ++i) {
        // Numbers from 1000 keep each name at 28 characters, so an entry takes 2 + 28 + 1 + 3 = 34
        // bytes and all 200 would need 6801. The count would fit its byte, so the buffer is the
        // limit that acts.
        keys["action_with_a_long_name_" + std::to_string(1000 + i)] = {1, 2, 3};
    }
    const std::vector<u8> bytes = input::encodeKeyBindings(keys);
    EXPECT_LE(bytes.size(), input::maxKeyBindingFileBytes);
    kx::input::ActionMap read;
    EXPECT_TRUE(input::decodeKeyBindings(bytes, read));
    // If the count included the actions left out, the decoder would run past the end and fail.
    EXPECT_EQ(read.size(), bytes[0]);
    EXPECT_GT(read.size(), 100u);
    EXPECT_LT(read.size(), 200u);
}

}  // namespace
}  // namespace pollimo::profile
