// Profile slots: switching saves first, looking at another slot writes nothing, erasing,
// identities and the cached count.
#include <gtest/gtest.h>

#include "game/input/key_binding_file.h"
#include "game/profile/profile_slots.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/game/profile/save_fixtures.h"

namespace pollimo::profile {
namespace {

namespace fx = fixtures;
using Op = kx::testing::FailingFileSystem::Op;

class ProfileSlots : public testing::ProfileTest {
protected:
    // Writes a slot's three files by hand. The name in the extra file is what makes the slot count
    // as used; progress is separate and optional.
    void named(s32 slot, const std::u16string& name, bool progress = false) {
        fx::Sav sav;
        if (progress) {
            sav.completed = {{0, 1}};
        }
        put(base(slot) + ".sav", sav.build());
        fx::Extra extra;
        extra.name = name;
        put(base(slot) + "_extra.sav", extra.build());
        // Binds "up" to the slot's own digit, '2' for slot 2, so a test can tell whose bindings
        // are in force.
        put(base(slot) + "_keybindings.sav",
            fx::keyBindings({{"up", {static_cast<u8>('0' + slot)}}}));
    }
    // Makes the slot current through the global save, as at a normal start. Loading good files
    // writes backup copies, so the call counts are cleared before the test looks at them.
    SaveData* start(s32 slot) {
        put("savedata/global/global.sav", fx::globalSave(2, static_cast<u8>(slot), 0, 0));
        SaveData* save = SaveData::createInstance();
        fs_->reset();
        return save;
    }
};

TEST_F(ProfileSlots, LookingAtOtherSlotsWritesNothing) {
    named(0, u"Ann");
    named(2, u"Cat");
    SaveData* save = start(0);
    // This unsaved change would be lost if looking at slot 2 or 3 loaded that slot in place of the
    // current one.
    save->completed[0][5] = 1;  // not saved yet
    EXPECT_EQ(countProfiles(), 2);
    EXPECT_EQ(getIdentity(2).name, L"Cat");
    // Slot 3 has no files. Its identity reads as empty, and asking for it must not create a
    // default profile there.
    EXPECT_TRUE(getIdentity(3).name.empty());
    EXPECT_EQ(fs_->calls(Op::write), 0u);
    EXPECT_FALSE(exists(base(1) + ".sav"));
    EXPECT_FALSE(exists(base(3) + ".sav"));
    // The current slot is still loaded with its unsaved change and its bindings.
    EXPECT_EQ(save->getLoadedSlot(), 0);
    EXPECT_EQ(save->completed[0][5], 1);
    EXPECT_EQ(kx::input::getKeyBindings("keyboard").at("up"), std::vector<u8>{'0'});
}

TEST_F(ProfileSlots, SwitchingSavesTheSlotBeingLeft) {
    named(0, u"Ann");
    named(2, u"Cat");
    SaveData* save = start(0);
    save->completed[0][5] = 1;
    EXPECT_TRUE(selectSlot(2));
    EXPECT_EQ(save->identity.name, L"Cat");
    EXPECT_EQ(kx::input::getKeyBindings("keyboard").at("up"), std::vector<u8>{'2'});
    // Reads the flag of level 6 of world 1 out of the stored bytes: the completed flags start at
    // byte 93, one byte for each level.
    EXPECT_EQ(get(base(0) + ".sav")[93 + 5], 1);
    EXPECT_TRUE(selectSlot(0));
    EXPECT_EQ(save->completed[0][5], 1);

    // When the save fails the switch does not happen.
    fs_->failFrom(Op::write, 1);
    // Leaving anyway would throw away what could not be stored, so slot 0 stays loaded.
    EXPECT_FALSE(selectSlot(2));
    EXPECT_EQ(save->getLoadedSlot(), 0);
}

TEST_F(ProfileSlots, FirstUsedSlot) {
    SaveData* save = start(5);
    // With no named slot there is nothing to select, and the current slot, 5 for no profile, is
    // left as it was.
    EXPECT_FALSE(selectFirstUsed());
    EXPECT_EQ(getCurrentSlot(), 5);
    named(1, u"Bob");
    named(3, u"Dan");
    // Slots 1 and 3 both have names by now; the lower one wins.
    EXPECT_TRUE(selectFirstUsed());
    EXPECT_EQ(getCurrentSlot(), 1);
    EXPECT_EQ(save->identity.name, L"Bob");
}

TEST_F(ProfileSlots, EraseAnotherOrTheCurrentSlot) {
    named(0, u"Ann", true);
    named(1, u"Bob", true);
    SaveData* save = start(0);
    EXPECT_EQ(countProfiles(), 2);

    // Erasing another slot must leave the loaded one alone, so slot 0 keeps both its place and its
    // name.
    EXPECT_TRUE(eraseProfile(1));
    EXPECT_EQ(countProfiles(), 1);
    EXPECT_TRUE(getIdentity(1).name.empty());
    EXPECT_EQ(save->getLoadedSlot(), 0);
    EXPECT_EQ(save->identity.name, L"Ann");
    // Erasing does not delete the progress file; it is written anew with the contents of a fresh
    // profile.
    EXPECT_EQ(get(base(1) + ".sav"), fx::Sav().build());

    // Once the current profile is erased no slot is current, and the instance holds a profile
    // without progress.
    EXPECT_TRUE(eraseProfile(0));
    EXPECT_EQ(getCurrentSlot(), 5);
    EXPECT_EQ(countProfiles(), 0);
    EXPECT_FALSE(save->hasProgress());
    EXPECT_EQ(get(base(0) + ".sav"), fx::Sav().build());

    EXPECT_FALSE(eraseProfile(4));
    EXPECT_FALSE(eraseProfile(5));
}

TEST_F(ProfileSlots, TheCountIsCachedAndFollowsErasesAndNames) {
    named(0, u"Ann");
    start(0);
    eraseProfile(0);  // not counted yet: stays uncounted
    named(2, u"Cat");
    EXPECT_EQ(countProfiles(), 1);
    // The file is put in place behind the cache's back, so the count stays at 1 until something
    // makes it stale.
    named(3, u"Dan");
    EXPECT_EQ(countProfiles(), 1);  // cached
    ProfileIdentity eve;
    eve.name = L"Eve";
    // Naming a slot makes the count be taken afresh: Cat, Eve and the so far uncounted Dan give 3,
    // where adding one to the cached value would give 2.
    EXPECT_TRUE(setIdentity(1, eve));
    EXPECT_EQ(countProfiles(), 3);
}

TEST_F(ProfileSlots, SetIdentityOfAnotherSlotWritesOnlyThatSlot) {
    named(0, u"Ann");
    SaveData* save = start(0);
    save->completed[0][7] = 1;
    ProfileIdentity identity;
    identity.name = L"Fay";
    identity.secondText = L"second";
    identity.firstFlag = true;
    identity.displayModeAdopted = true;
    EXPECT_TRUE(setIdentity(3, identity));
    EXPECT_EQ(getIdentity(3), identity);
    // Slot 3 had no files, so storing an identity there makes a whole profile, with full-length
    // progress and the default bindings.
    EXPECT_EQ(get(base(3) + ".sav").size(), 527u);
    EXPECT_EQ(get(base(3) + "_keybindings.sav"),
              input::encodeKeyBindings(input::getDefaultBindings()));
    // The current slot stays loaded, unsaved change included, and was not written.
    EXPECT_EQ(save->completed[0][7], 1);
    EXPECT_EQ(get(base(0) + ".sav")[93 + 7], 0);

    identity.name = L"Ann Two";
    // For the current slot the identity goes out with a full save, so the pending flag at byte 93
    // + 7 = 100 reaches the file too.
    EXPECT_TRUE(setIdentity(0, identity));
    EXPECT_EQ(save->identity.name, L"Ann Two");
    EXPECT_EQ(get(base(0) + ".sav")[93 + 7], 1);
}

TEST_F(ProfileSlots, AnotherSlotThatCannotBeReadIsNotWritten) {
    named(0, u"Ann");
    named(2, u"Cat", true);
    start(0);
    const std::vector<u8> before = get(base(2) + ".sav");
    // Slot 2 lives in the folder profile3, so only its files become unreadable. Writing it now
    // would put defaults over Cat's progress.
    storage_->failReadsOf = "profile3/";
    ProfileIdentity identity;
    identity.name = L"Other";
    EXPECT_FALSE(setIdentity(2, identity));
    // The stored bytes are compared through the folder itself, but getIdentity reads through the
    // storage and needs it to work again.
    storage_->failReadsOf.clear();
    EXPECT_EQ(get(base(2) + ".sav"), before);
    EXPECT_EQ(getIdentity(2).name, L"Cat");
}

TEST_F(ProfileSlots, BasePaths) {
    // Folder numbers are one above slot numbers. Slot 5 and a negative slot both give the path
    // without a profile folder.
    EXPECT_EQ(getProfileBasePath(0), "savedata/profile1/pollimo");
    EXPECT_EQ(getProfileBasePath(3), "savedata/profile4/pollimo");
    EXPECT_EQ(getProfileBasePath(5), "savedata/pollimo");
    EXPECT_EQ(getProfileBasePath(-1), "savedata/pollimo");
}

}  // namespace
}  // namespace pollimo::profile
