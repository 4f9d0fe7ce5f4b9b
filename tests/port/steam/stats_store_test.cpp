#include "port/steam/stats_store.h"

#include <gtest/gtest.h>

namespace {

using namespace port::steam;

TEST(StatsStore, RoundTripsEveryKindAndKeepsUnregisteredValues) {
    StatsStore a;
    ASSERT_TRUE(a.defineStat("EGGS", StatKind::Int));
    ASSERT_TRUE(a.defineStat("DIST", StatKind::Float));
    ASSERT_TRUE(a.defineStat("RATE", StatKind::AvgRate));
    ASSERT_TRUE(a.defineAchievement("ACH_FIRST", "First", "Finish a level"));
    ASSERT_TRUE(a.defineAchievement("ACH_OTHER"));
    a.stat("EGGS")->intValue = -12;
    a.stat("DIST")->floatValue = 1.25f;
    StatValue* rate = a.stat("RATE");
    rate->floatValue = 0.5f;
    rate->rateCount = 3;
    rate->rateSeconds = 6;
    EXPECT_TRUE(a.unlock("ACH_FIRST", 1700000000));
    EXPECT_FALSE(a.unlock("ACH_FIRST", 1800000000));
    EXPECT_FALSE(a.unlock("ACH_UNKNOWN", 1));

    StatsStore b;
    ASSERT_TRUE(b.parse(a.serialise()));
    ASSERT_TRUE(b.defineStat("EGGS", StatKind::Int));
    ASSERT_TRUE(b.defineStat("DIST", StatKind::Float));
    ASSERT_TRUE(b.defineAchievement("ACH_FIRST"));
    EXPECT_EQ(b.stat("EGGS")->intValue, -12);
    EXPECT_EQ(b.stat("DIST")->floatValue, 1.25f);
    EXPECT_EQ(b.stat("RATE"), nullptr);  // not registered in b
    ASSERT_NE(b.achievement("ACH_FIRST"), nullptr);
    EXPECT_TRUE(b.achievement("ACH_FIRST")->achieved);
    EXPECT_EQ(b.achievement("ACH_FIRST")->unlockTime, 1700000000u);
    EXPECT_EQ(b.achievement("ACH_OTHER"), nullptr);

    // What b does not know is written back unchanged.
    StatsStore c;
    ASSERT_TRUE(c.parse(b.serialise()));
    ASSERT_TRUE(c.defineStat("RATE", StatKind::AvgRate));
    EXPECT_EQ(c.stat("RATE")->rateCount, 3.0);
    EXPECT_EQ(c.stat("RATE")->rateSeconds, 6.0);
    EXPECT_EQ(c.stat("RATE")->floatValue, 0.5f);
}

TEST(StatsStore, DamagedLinesAreSkipped) {
    StatsStore s;
    ASSERT_TRUE(
        s.parse("stat EGGS int 7\n"
                "stat BAD int 1.5\n"
                "stat SHORT float\n"
                "stat KIND bool 1\n"
                "stat RATE avgrate 1 2\n"
                "achievement ACH 2 0\n"
                "achievement OK 1 99\n"
                "garbage\n\n"
                "stat TRUNC int 12"));
    for (const char* name : {"EGGS", "BAD", "SHORT", "KIND", "TRUNC"}) {
        s.defineStat(name, StatKind::Int);
    }
    s.defineStat("RATE", StatKind::AvgRate);
    s.defineAchievement("ACH");
    s.defineAchievement("OK");
    EXPECT_EQ(s.stat("EGGS")->intValue, 7);
    EXPECT_EQ(s.stat("BAD")->intValue, 0);
    EXPECT_EQ(s.stat("TRUNC")->intValue, 12);
    EXPECT_EQ(s.stat("RATE")->rateSeconds, 0.0);
    EXPECT_FALSE(s.achievement("ACH")->achieved);
    EXPECT_TRUE(s.achievement("OK")->achieved);
    EXPECT_FALSE(s.parse(std::string(2 * 1024 * 1024, ' ')));
}

TEST(StatsStore, NamesAndKindsAreChecked) {
    StatsStore s;
    EXPECT_FALSE(s.defineStat("", StatKind::Int));
    EXPECT_FALSE(s.defineStat("two words", StatKind::Int));
    EXPECT_FALSE(s.defineAchievement("line\nbreak"));
    EXPECT_TRUE(s.defineStat("X", StatKind::Int));
    EXPECT_TRUE(s.defineStat("X", StatKind::Int));
    EXPECT_FALSE(s.defineStat("X", StatKind::Float));
    // A stored value of another kind gives way to the registered kind.
    StatsStore t;
    t.parse("stat Y float 2.5\n");
    ASSERT_TRUE(t.defineStat("Y", StatKind::Int));
    EXPECT_EQ(t.stat("Y")->intValue, 0);
    EXPECT_EQ(t.stat("Y")->kind, StatKind::Int);
}

}  // namespace
