// The bank checks: what our writers produce passes, anything cut short or
// pointing outside its data is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "port/xact3/bank_check.h"
#include "tests/port/xact3/bank_fixtures.h"

namespace kx::port::xact3 {
namespace {

using Bytes = std::vector<u8>;

// memcpy is used because the fields may be unaligned; offsets such as 21 and 33 are odd. The bytes
// go in host order, and the caller must keep the whole field inside b.
void put16(Bytes& b, size_t at, u16 v) {
    std::memcpy(&b[at], &v, 2);
}
void put32(Bytes& b, size_t at, u32 v) {
    std::memcpy(&b[at], &v, 4);
}
u32 get32(const Bytes& b, size_t at) {
    u32 v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

bool settingsOk(const Bytes& b) {
    SettingsInfo info;
    return checkGlobalSettings(b.data(), b.size(), info);
}
bool soundBankOk(const Bytes& b, u16 categories = 5) {
    SoundBankInfo info;
    return checkSoundBank(b.data(), b.size(), categories, info);
}
bool waveBankOk(const Bytes& b) {
    WaveBankInfo info;
    return checkWaveBank(b.data(), b.size(), info);
}

TEST(BankCheck, WrittenFilesPass) {
    const Bytes xgs = test::settingsFile();
    SettingsInfo settings;
    ASSERT_TRUE(checkGlobalSettings(xgs.data(), xgs.size(), settings));
    EXPECT_EQ(settings.categoryCount, 5);

    const Bytes xsb = test::soundBankFile();
    SoundBankInfo sb;
    ASSERT_TRUE(checkSoundBank(xsb.data(), xsb.size(), 5, sb));
    EXPECT_EQ(sb.name, "sfx");
    ASSERT_EQ(sb.waveBankNames, std::vector<std::string>{"sfx"});
    ASSERT_EQ(sb.cueWaves.size(), 2u);
    EXPECT_EQ(sb.cueWaves[1].size(), 1u);
    EXPECT_EQ(sb.cueWaves[1][0].wave, 1);

    const Bytes xwb = test::waveBankFile();
    WaveBankInfo wb;
    ASSERT_TRUE(checkWaveBank(xwb.data(), xwb.size(), wb));
    EXPECT_EQ(wb.name, "sfx");
    EXPECT_EQ(wb.entryCount, 2u);
}

TEST(BankCheck, EveryTruncationIsRefused) {
    const struct {
        const char* what;
        Bytes file;
        bool (*ok)(const Bytes&);
    } files[] = {
        {"settings", test::settingsFile(), settingsOk},
        {"sound bank", test::soundBankFile(), [](const Bytes& b) { return soundBankOk(b); }},
        {"wave bank", test::waveBankFile(), waveBankOk}};
    for (const auto& f : files) {
        // Tries every proper prefix, from an empty file up to one byte short. At n = 0 the
        // vector's data() may be null, so the checks have to go by the size.
        for (size_t n = 0; n < f.file.size(); ++n) {
            const Bytes cut(f.file.begin(), f.file.begin() + n);
            ASSERT_FALSE(f.ok(cut)) << f.what << " cut to " << n << " bytes";
        }
    }
}

// Older content versions lay sections out differently from what is checked,
// so they must not get past the check to the engine.
TEST(BankCheck, OnlyTheCheckedContentVersionPasses) {
    // All three file types keep the content version at offset 4, 16 bits wide in the settings and
    // sound bank but 32 in the wave bank, hence put32 for that one.
    for (const u16 version : {43, 44, 45, 47}) {
        Bytes xgs = test::settingsFile();
        put16(xgs, 4, version);
        EXPECT_FALSE(settingsOk(xgs)) << version;
        Bytes xsb = test::soundBankFile();
        put16(xsb, 4, version);
        EXPECT_FALSE(soundBankOk(xsb)) << version;
        Bytes xwb = test::waveBankFile();
        put32(xwb, 4, version);
        EXPECT_FALSE(waveBankOk(xwb)) << version;
    }
}

struct Corruption {
    const char* what;
    std::function<void(Bytes&)> apply;
};

TEST(BankCheck, SettingsCorruptionsAreRefused) {
    // The category table starts at 77 with 10 bytes per entry, so the parent case writes at 77 +
    // 10 + 6 = 93, inside the second entry. The value 5 is one past the last index of five
    // categories. The offset case moves the stored table position by one, from 77 to 78.
    constexpr size_t kCategories = 77, kCategorySize = 10;
    const Corruption cases[] = {
        {"magic", [](Bytes& b) { b[0] = 'Y'; }},
        {"content version", [](Bytes& b) { put16(b, 4, 47); }},
        {"tool version", [](Bytes& b) { put16(b, 6, 41); }},
        {"platform", [](Bytes& b) { b[18] = 2; }},
        {"variables", [](Bytes& b) { put16(b, 21, 1); }},
        {"curves", [](Bytes& b) { put16(b, 27, 1); }},
        {"more categories", [](Bytes& b) { put16(b, 19, 6); }},
        {"category offset", [](Bytes& b) { put32(b, 33, 78); }},
        {"parent out of range", [](Bytes& b) { put16(b, kCategories + kCategorySize + 6, 5); }},
        {"unterminated name", [](Bytes& b) { b.back() = 'x'; }},
    };
    for (const Corruption& c : cases) {
        // Each case starts from an undamaged file, so a refusal can only come from its own edit.
        Bytes b = test::settingsFile();
        c.apply(b);
        EXPECT_FALSE(settingsOk(b)) << c.what;
    }
}

// The last check passes the intact bank with four categories. The "hum" cue uses category 4, one
// past the last valid index 3, so the same bytes that pass with five must fail.
TEST(BankCheck, SoundBankCorruptionsAreRefused) {
    const Bytes good = test::soundBankFile();
    // Positions come from the bank itself: the first sound from the field at 70, the cues from 34.
    // The names are 64-byte fields, 74 + 64 = 138, so filling one with 'A' leaves no terminator.
    // Pointing a cue at sound + 1 stays inside the file but hits no sound's start.
    const size_t sound = get32(good, 70);  // first sound
    const size_t events = sound + 19;      // its event list
    const size_t cues = get32(good, 34);
    const Corruption cases[] = {
        {"magic", [](Bytes& b) { b[1] = 'X'; }},
        {"tool version", [](Bytes& b) { put16(b, 6, 42); }},
        {"complex cues", [](Bytes& b) { put16(b, 21, 1); }},
        {"wave bank count", [](Bytes& b) { b[27] = 2; }},
        {"bank name unterminated", [](Bytes& b) { std::memset(&b[74], 'A', 64); }},
        {"wave bank name unterminated", [](Bytes& b) { std::memset(&b[138], 'A', 64); }},
        {"sound with curves", [&](Bytes& b) { b[sound] |= 0x02; }},
        {"category out of range", [&](Bytes& b) { put16(b, sound + 1, 5); }},
        {"no tracks", [&](Bytes& b) { b[sound + 9] = 0; }},
        {"event list elsewhere", [&](Bytes& b) { put32(b, sound + 11, get32(b, sound + 11) + 1); }},
        {"event type", [&](Bytes& b) { b[events + 1] = 9; }},
        {"separator", [&](Bytes& b) { b[events + 7] = 0; }},
        {"event wave bank index", [&](Bytes& b) { b[events + 11] = 1; }},
        {"cue is a variation", [&](Bytes& b) { b[cues] = 0; }},
        {"cue names no sound", [&](Bytes& b) { put32(b, cues + 1, static_cast<u32>(sound + 1)); }},
        {"unterminated cue name", [](Bytes& b) { b.back() = 'x'; }},
    };
    for (const Corruption& c : cases) {
        Bytes b = good;
        c.apply(b);
        EXPECT_FALSE(soundBankOk(b)) << c.what;
    }
    // A sound in a category the engine does not have.
    EXPECT_FALSE(soundBankOk(good, 4));
}

TEST(BankCheck, WaveBankCorruptionsAreRefused) {
    // Entry fields follow at +4 for the packed format, +8 for the data offset and +12 for the
    // length. The beep has 2205 mono 16-bit frames, or 4410 bytes; one less is 4409, not a whole
    // number of two-byte frames. The duration sits above the low four bits, so adding 1 << 4
    // claims 2206 frames.
    constexpr size_t kEntry = 148;  // first entry
    const Corruption cases[] = {
        {"magic", [](Bytes& b) { b[0] = 'X'; }},
        {"header version", [](Bytes& b) { put32(b, 8, 45); }},
        {"segment past the end", [](Bytes& b) { put32(b, 48, get32(b, 48) + 1); }},
        {"short bank data", [](Bytes& b) { put32(b, 16, 95); }},
        {"streaming", [](Bytes& b) { b[52] = 1; }},
        {"compact entries", [](Bytes& b) { put32(b, 52, 0x00020000); }},
        {"entry names", [](Bytes& b) { put32(b, 52, 0x00010000); }},
        {"more entries", [](Bytes& b) { put32(b, 56, 3); }},
        {"unterminated name", [](Bytes& b) { std::memset(&b[60], 'A', 64); }},
        {"entry size", [](Bytes& b) { put32(b, 124, 32); }},
        {"WMA format", [](Bytes& b) { b[kEntry + 4] |= 3; }},
        {"no channels", [](Bytes& b) { put32(b, kEntry + 4, get32(b, kEntry + 4) & ~(7u << 2)); }},
        {"block align", [](Bytes& b) { put32(b, kEntry + 4, get32(b, kEntry + 4) + (1u << 23)); }},
        {"rate",
         [](Bytes& b) {
             // The rate takes 18 bits from bit 5, so it ends at bit 22 and block align begins at
             // 23. Clearing just those bits keeps the neighbouring fields as written, leaving the
             // rate of 500 as the only reason to refuse.
             put32(b, kEntry + 4, (get32(b, kEntry + 4) & ~(0x3FFFFu << 5)) | (500u << 5));
         }},
        {"data past the segment", [](Bytes& b) { put32(b, kEntry + 8, get32(b, 48)); }},
        {"odd length", [](Bytes& b) { put32(b, kEntry + 12, get32(b, kEntry + 12) - 1); }},
        {"duration", [](Bytes& b) { put32(b, kEntry, get32(b, kEntry) + (1u << 4)); }},
        {"loop past the end", [](Bytes& b) { put32(b, kEntry + 16, 1); }},
    };
    for (const Corruption& c : cases) {
        Bytes b = test::waveBankFile();
        c.apply(b);
        EXPECT_FALSE(waveBankOk(b)) << c.what;
    }
}

}  // namespace
}  // namespace kx::port::xact3
