/*
 * Checks the language choice, clock, time texts and application name that the system layer
 * reports. The language tests drive their subject through environment variables and a region
 * setting, both shared by the whole process, so a fixture clears them around each test. The
 * remaining tests need no such setup.
 */
#include "core/system/system_info.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kx::system {
namespace {

// Sets the locale variables for one test and restores a clean state.
class Language : public ::testing::Test {
protected:
    // All three variables are removed, because one inherited from the machine running the tests
    // could override the LANG value a test sets.
    void SetUp() override {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
    }
    void TearDown() override {
        SetUp();
        setRegion(kRegionUnset);
    }
};

TEST_F(Language, SystemLanguageFromTheLocale) {
    struct Case {
        const char* lang;
        const char* code;
    };
    // The part before the underscore decides, in either letter case. Locales without a supported
    // language, such as "pt_BR", "C" or an empty text, fall back to "en".
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"de_DE", "de"},
        {"pt_BR.UTF-8", "en"},
        {"fr", "fr"},
        {"nl_BE@euro", "nl"},
        {"C", "en"},
        {"", "en"},
        {"ES_es", "es"},
        {"it_IT", "it"},
        {"en_GB", "en"},
    };
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(getSystemLanguage(), c.code) << c.lang;
    }
    // Earlier variables stay set on purpose, which proves the precedence: LC_MESSAGES beats LANG,
    // and LC_ALL beats both.
    setenv("LC_MESSAGES", "it_IT", 1);
    EXPECT_EQ(getSystemLanguage(), "it");
    setenv("LC_ALL", "de_AT", 1);
    EXPECT_EQ(getSystemLanguage(), "de");
}

TEST_F(Language, RegionLanguage) {
    struct Case {
        s32 region;
        const char* lang;
        const char* code;
    };
    // The region limits what the locale can choose. America maps Spanish to "ue", French to "uf"
    // and the others tried to "us"; Japan gives "jp" even for a German locale; an unset or unknown
    // region gives "en".
    const Case cases[] = {
        {kRegionAmerica, "de_DE", "us"}, {kRegionAmerica, "en_US", "us"},
        {kRegionAmerica, "es_MX", "ue"}, {kRegionAmerica, "fr_CA", "uf"},
        {kRegionEurope, "ru_RU", "en"},  {kRegionEurope, "nl_NL", "nl"},
        {kRegionEurope, "de_DE", "de"},  {kRegionJapan, "de_DE", "jp"},
        {kRegionUnset, "fr_FR", "en"},   {7, "fr_FR", "en"},
    };
    EXPECT_EQ(getRegion(), kRegionUnset);
    for (const auto& c : cases) {
        setRegion(c.region);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(getRegion(), c.region);
        EXPECT_EQ(getRegionLanguage(), c.code) << c.region << " " << c.lang;
    }
}

TEST(SystemInfo, TimeTexts) {
    std::tm time{};
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 3;
    EXPECT_EQ(formatTimeOfDay(time), "09:05:03");
    time.tm_hour = 23;
    time.tm_min = 59;
    time.tm_sec = 58;
    EXPECT_EQ(formatTimeOfDay(time), "23:59:58");
    EXPECT_EQ(getTimeString().size(), 8u);
}

TEST(SystemInfo, ClockAndLocalTime) {
    s64 stored = 0;
    const s64 now = getTime(&stored);
    EXPECT_EQ(stored, now);
    EXPECT_GT(now, 1600000000);
    EXPECT_FALSE(getLocalTime(nullptr).has_value());
    const std::optional<std::tm> local = getLocalTime(&now);
    ASSERT_TRUE(local.has_value());
    // tm_year counts from 1900, so 120 means 2020, in line with the lower bound on the clock
    // above.
    EXPECT_GE(local->tm_year, 120);
}

TEST(SystemInfo, ApplicationName) {
    EXPECT_EQ(getApplicationName(), L"");
    setApplicationName(L"Pollimo");
    EXPECT_EQ(getApplicationName(), L"Pollimo");
}

}  // namespace
}  // namespace kx::system
