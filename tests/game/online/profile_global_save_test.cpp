// The online object's records land in the profile's global save file, with
// the current slot, one write each.
#include "game/online/profile_global_save.h"

#include <gtest/gtest.h>

#include "tests/game/profile/profile_fixture.h"
#include "tests/game/profile/save_fixtures.h"

namespace pollimo::online {
namespace {

class ProfileGlobalSaveTest : public profile::testing::ProfileTest {};

TEST_F(ProfileGlobalSaveTest, StoresWriteTheFileWithTheCurrentSlot) {
    ProfileGlobalSave store;
    EXPECT_FALSE(store.storeReportedBuild(5667));  // no profile yet
    ASSERT_NE(profile::SaveData::createInstance(), nullptr);
    profile::setCurrentSlot(2);
    ASSERT_TRUE(store.storeReportedBuild(5667));
    EXPECT_EQ(get("savedata/global/global.sav"),
              profile::fixtures::globalSave(2, 2, 5667, 0));
    ASSERT_TRUE(store.storeGroupMember(true));
    EXPECT_EQ(get("savedata/global/global.sav"),
              profile::fixtures::globalSave(2, 2, 5667, 1));
    EXPECT_EQ(store.reportedBuild(), 5667u);
    EXPECT_TRUE(store.groupMember());
}

}  // namespace
}  // namespace pollimo::online
