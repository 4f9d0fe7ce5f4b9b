#include "port/steam/settings.h"

#include <gtest/gtest.h>

namespace {

using namespace port::steam;

TEST(Settings, ParsesKeysOverTheDefaults) {
    Settings s = defaultSettings();
    const std::string before = s.personaName;
    ASSERT_TRUE(
        parseSettings("# the test user\n"
                      "persona = Pemo Fan\n"
                      "language=german\r\n"
                      "logged_on = 0\n"
                      "groups = 103582791429521412, 42\n"
                      "user_id = 76561197960287930\n"
                      "app_id = 4711  # ours\n"
                      "colour = blue\n"
                      "no equals sign\n",
                      s));
    EXPECT_EQ(s.personaName, "Pemo Fan");
    EXPECT_EQ(s.language, "german");
    EXPECT_FALSE(s.loggedOn);
    EXPECT_EQ(s.groups, (std::vector<kx::u64>{103582791429521412ull, 42}));
    EXPECT_EQ(s.userId, 76561197960287930ull);
    EXPECT_EQ(s.appId, 4711u);
    EXPECT_FALSE(before.empty());
}

TEST(Settings, BadValuesKeepWhatWasThere) {
    Settings s = defaultSettings();
    const Settings d = s;
    ASSERT_TRUE(
        parseSettings("app_id = -3\nuser_id = 12x\ngroups = 1,two\nlogged_on = maybe\n"
                      "persona =\n",
                      s));
    EXPECT_EQ(s.appId, d.appId);
    EXPECT_EQ(s.userId, d.userId);
    EXPECT_TRUE(s.groups.empty());
    EXPECT_TRUE(s.loggedOn);
    EXPECT_EQ(s.personaName, d.personaName);
    EXPECT_FALSE(parseSettings(std::string(70000, 'x'), s));
}

TEST(Settings, LanguageFollowsTheLocale) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "german"},
        {"fr_FR", "french"},
        {"nl", "dutch"},
        {"es_ES@euro", "spanish"},
        {"it_IT.UTF-8", "italian"},
        {"en_GB", "english"},
        {"C", "english"},
        {"", "english"},
        {"deu", "english"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
    }
}

}  // namespace
