// The current profile on file system 1: defaults for missing files, damaged files kept
// aside, files that cannot be read left alone, failed writes that keep the old files,
// and a process killed while saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "game/input/input_controller.h"
#include "game/input/key_binding_file.h"
#include "game/profile/profile_files.h"
#include "game/profile/save_files.h"
#include "game/profile/save_notices.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/game/profile/save_fixtures.h"

namespace pollimo::profile {
namespace {

namespace fx = fixtures;
using kx::testing::FailingFileSystem;
using Op = FailingFileSystem::Op;

// Slots count from 0 and folders from 1, so slot 1 is found in profile2.
const std::string slot1 = "savedata/profile2/pollimo";
const std::string globalPath = "savedata/global/global.sav";

class SaveDataTest : public testing::ProfileTest {
protected:
    // A slot-1 profile with progress and a name, and the global save pointing at it.
    void writeProfile(const std::u16string& name = u"Eve") {
        fx::Sav sav;
        // Pairs of level index and value: levels 1 and 2 of world 1 are completed, and level 1 has
        // 4 attempts.
        sav.completed = {{0, 1}, {1, 1}};
        sav.attempts = {{0, 4}};
        sav.level = 3;
        // These files go past the failing wrapper. Tests that loop call this again for each row to
        // renew the four files; copies such as .bak and .damaged are not touched by it.
        put(slot1 + ".sav", sav.build());
        fx::Extra extra;
        extra.name = name;
        extra.music = 25;
        put(slot1 + "_extra.sav", extra.build());
        put(slot1 + "_keybindings.sav", fx::keyBindings({{"up", {'I'}}}));
        put(globalPath, fx::globalSave(2, 1, 0, 0));
    }

    // The three files of a slot as raw bytes, so that one comparison shows whether any of them
    // changed.
    struct Files {
        std::vector<u8> sav, extra, keys;
        bool operator==(const Files&) const = default;
    };
    Files files(const std::string& base) const {
        return {get(base + ".sav"), get(base + "_extra.sav"), get(base + "_keybindings.sav")};
    }
};

TEST_F(SaveDataTest, MissingFilesBecomeADefaultProfileOnDisk) {
    SaveData* save = SaveData::createInstance();
    // Without a global save no slot is current, which is slot 5, and its files lie directly under
    // savedata.
    EXPECT_EQ(getCurrentSlot(), 5);
    EXPECT_EQ(get(globalPath), fx::globalSave(2, 5, 0, 0));
    EXPECT_EQ(get("savedata/pollimo.sav").size(), 527u);
    // Shorter than a slot's extra file, which takes 67 bytes plus the name, because the profile of
    // no slot stores no identity.
    EXPECT_EQ(get("savedata/pollimo_extra.sav").size(), 53u);
    EXPECT_EQ(kx::input::getKeyBindings("keyboard"), input::getDefaultBindings());
    EXPECT_EQ(save->getCurrentLevel(), (LevelId{1, 1, levels::Main, levels::noProfile}));
    EXPECT_TRUE(save->isWritable());
}

TEST_F(SaveDataTest, LoadsTheProfileOfTheGlobalSlot) {
    writeProfile();
    SaveData* save = SaveData::createInstance();
    EXPECT_EQ(getCurrentSlot(), 1);
    EXPECT_EQ(save->identity.name, L"Eve");
    EXPECT_EQ(save->musicVolume, 25);
    EXPECT_EQ(save->attempts[0][0], 4);
    EXPECT_EQ(save->currentLevel, 3);
    EXPECT_EQ(kx::input::getKeyBindings("keyboard"), (kx::input::ActionMap{{"up", {'I'}}}));
    // Reading writes only the last good copies: the files are as they were.
    EXPECT_EQ(get(slot1 + ".sav.bak"), get(slot1 + ".sav"));
    // One backup copy for each of the three profile files; the files themselves are not written.
    EXPECT_EQ(fs_->calls(Op::write), 3u);
    SaveData::destroyInstance();
    fs_->reset();
    save = SaveData::createInstance();
    // The backups already match the files on the second load, so nothing is written at all.
    EXPECT_EQ(fs_->calls(Op::write), 0u);

    ASSERT_TRUE(save->save());
    // Copied after the save, because saving may correct values in the record before it is encoded.
    ProfileData expected = *save;
    EXPECT_EQ(get(slot1 + ".sav"), encodeSav(expected));
    // The name "Eve" takes 6 bytes, two for each of its three characters, on top of the fixed 67.
    EXPECT_EQ(get(slot1 + "_extra.sav").size(), 67u + 6);
}

TEST_F(SaveDataTest, DamagedFilesWithoutAGoodCopyAreKeptAsideBeforeDefaultsAreWritten) {
    const struct {
        const char* what;
        // One row has a sound beginning but stops at 300 of 527 bytes, the other has the right
        // length and wrong contents. Both have to be recognised as damage.
        std::vector<u8> bytes;
    } rows[] = {
        {"cut short",
         [] {
             std::vector<u8> b = fx::Sav().build();
             b.resize(300);
             return b;
         }()},
        {"bad magic", std::vector<u8>(527, 'x')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeProfile();
        put(slot1 + ".sav", row.bytes);
        SaveData* save = SaveData::createInstance();
        // The damaged bytes are kept exactly as they were, since the default profile now stands in
        // their place.
        EXPECT_EQ(get(slot1 + ".sav.damaged"), row.bytes);
        EXPECT_EQ(get(slot1 + ".sav").size(), 527u);
        EXPECT_FALSE(save->hasProgress());
        // The readable extra file keeps the profile's name and options.
        EXPECT_EQ(save->identity.name, L"Eve");
        EXPECT_EQ(save->musicVolume, 25);
        SaveNotice notice;
        ASSERT_TRUE(takeSaveNotice(notice));
        EXPECT_EQ(notice, SaveNotice::damagedReset);
        // The next row needs a new instance that reads from disk, and a notice left over from this
        // row would be taken for its own.
        SaveData::destroyInstance();
        clearSaveNotices();
    }
}

// A damaged file beside its last good copy, twice over: the good copy is used each
// time and never replaced by the damaged bytes.
TEST_F(SaveDataTest, ADamagedFileIsRestoredFromItsLastGoodCopy) {
    writeProfile();
    const Files good = files(slot1);
    SaveData::createInstance();  // reads good files: they become the last good copies
    SaveData::destroyInstance();
    EXPECT_EQ(get(slot1 + ".sav.bak"), good.sav);
    EXPECT_EQ(get(slot1 + "_extra.sav.bak"), good.extra);
    clearSaveNotices();
    // The second round depends on the first: had the 300-byte file replaced the backup, there
    // would be nothing good left to restore after the cut to 12 bytes.
    for (size_t cut : {300u, 12u}) {
        SCOPED_TRACE(cut);
        std::vector<u8> damaged = good.sav;
        damaged.resize(cut);
        put(slot1 + ".sav", damaged);
        std::vector<u8> damagedExtra = good.extra;
        damagedExtra.resize(30);
        put(slot1 + "_extra.sav", damagedExtra);
        SaveData* save = SaveData::createInstance();
        EXPECT_EQ(save->attempts[0][0], 4);
        EXPECT_EQ(save->currentLevel, 3);
        EXPECT_EQ(save->identity.name, L"Eve");
        EXPECT_TRUE(save->isWritable());
        // Restoring also writes the good bytes back to the main file, not just into memory.
        EXPECT_EQ(get(slot1 + ".sav"), good.sav);
        EXPECT_EQ(get(slot1 + ".sav.bak"), good.sav);
        EXPECT_EQ(get(slot1 + "_extra.sav.bak"), good.extra);
        // The copy set aside is that of the latest damage: in the second round the 12-byte file
        // replaces the 300-byte one.
        EXPECT_EQ(get(slot1 + ".sav.damaged"), damaged);
        SaveNotice notice;
        ASSERT_TRUE(takeSaveNotice(notice));
        EXPECT_EQ(notice, SaveNotice::restoredFromBackup);
        // The progress and extra files were both damaged, but the player is told once.
        EXPECT_FALSE(takeSaveNotice(notice));
        SaveData::destroyInstance();
    }
}

TEST_F(SaveDataTest, FilesOfANewerVersionAreNeverWrittenOver) {
    const struct {
        const char* what;
        std::string file;
        // Each row makes one file newer and leaves the other two ordinary. That one file is enough
        // to make the whole slot read-only, so all three must stay byte for byte the same.
        std::vector<u8> bytes;
    } rows[] = {
        {"progress", ".sav",
         [] {
             fx::Sav s;
             s.version = 4;
             return s.build();
         }()},
        {"identity", "_extra.sav",
         [] {
             fx::Extra e;
             e.name = u"Eve";
             e.identityVersion = 2;
             return e.build();
         }()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeProfile();
        put(slot1 + row.file, row.bytes);
        const Files before = files(slot1);
        SaveData* save = SaveData::createInstance();
        SaveNotice notice;
        ASSERT_TRUE(takeSaveNotice(notice));
        EXPECT_EQ(notice, SaveNotice::newerVersion);
        EXPECT_FALSE(save->isWritable());
        EXPECT_FALSE(save->save());
        // Told again, since nothing of the play is kept.
        ASSERT_TRUE(takeSaveNotice(notice));
        EXPECT_EQ(notice, SaveNotice::newerVersion);
        EXPECT_EQ(files(slot1), before);
        // A newer file is not a damaged one, so no copy is set aside.
        EXPECT_FALSE(exists(slot1 + row.file + ".damaged"));
        SaveData::destroyInstance();
        clearSaveNotices();
    }

    // A newer global save is kept as well; the game goes on with no profile.
    std::vector<u8> global = fx::globalSave(2, 1, 0, 0);
    // Byte 4 holds the version of the global save; this raises it from 2 to 3.
    global[4] = 3;
    put(globalPath, global);
    SaveData::createInstance();
    // The file names slot 1, but nothing in a newer global save is relied on, so no slot is
    // current.
    EXPECT_EQ(getCurrentSlot(), 5);
    // Storing the slot would write the file in the older form, so it is refused.
    EXPECT_FALSE(storeCurrentSlot());
    EXPECT_EQ(get(globalPath), global);
    SaveNotice notice;
    ASSERT_TRUE(takeSaveNotice(notice));
    EXPECT_EQ(notice, SaveNotice::newerVersion);
}

// Counts are raw 32-bit values in the file; the rules add to them after the load.
TEST_F(SaveDataTest, CountsFromTheFileAreKeptInRange) {
    const u32 top = 0x7FFFFFFF;
    const u32 negative = 0xFFFFFFFB;  // -5
    // Counts above maxCount come down to it and negative ones become 0. Capping on load alone is
    // not enough, because the rules go on adding 1.
    const struct {
        const char* what;
        u32 stored;
        s32 loaded;
    } rows[] = {
        {"at the 32-bit limit", top, maxCount},
        {"negative", negative, 0},
        {"in range", 42, 42},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeProfile();
        fx::Sav sav;
        sav.wildcards = row.stored;
        sav.attempts = {{fx::levelIndex(1, 5), row.stored}};
        sav.counters = {row.stored, row.stored, row.stored, row.stored};
        // A skipped level is also marked completed, as a real skip leaves it; winning it later
        // gives a wildcard back.
        sav.skipped = {{fx::levelIndex(1, 2), 1}};
        sav.completed = {{fx::levelIndex(1, 1), 1}, {fx::levelIndex(1, 2), 1}};
        put(slot1 + ".sav", sav.build());
        SaveData* save = SaveData::createInstance();
        EXPECT_EQ(save->wildcards, row.loaded);
        EXPECT_EQ(save->attempts[0][4], row.loaded);
        EXPECT_EQ(save->counters,
                  (std::array<s32, 4>{row.loaded, row.loaded, row.loaded, row.loaded}));
        // Starting the level, and winning the skipped one back, stay in range.
        save->recordLevelStart({1, 5, levels::Main, 1});
        // 42 becomes 43 and a negative count, loaded as 0, becomes 1, while a count already at
        // maxCount stays there instead of growing past it.
        EXPECT_EQ(save->attempts[0][4], std::min(row.loaded + 1, maxCount));
        ASSERT_TRUE(save->completeLevel({1, 2, levels::Main, 1}));
        // The wildcard that comes back obeys the same limit as the attempts.
        EXPECT_EQ(save->wildcards, std::min(row.loaded + 1, maxCount));
        SaveData::destroyInstance();
    }
}

TEST_F(SaveDataTest, ADamagedFileThatCannotBeKeptAsideIsNotReplaced) {
    writeProfile();
    const std::vector<u8> damaged(100, 'x');
    put(slot1 + ".sav", damaged);
    // The copy aside has to succeed before defaults may replace the damaged file. With it failing,
    // the damaged bytes are the only ones left and must stay.
    fs_->failNth(Op::write, 1);  // the copy aside
    SaveData* save = SaveData::createInstance();
    // The injected failure is lifted here, so the save below is refused because of the slot's
    // state and not because a write fails again.
    fs_->reset();
    EXPECT_FALSE(save->isWritable());
    EXPECT_FALSE(save->save());
    EXPECT_EQ(get(slot1 + ".sav"), damaged);
    EXPECT_FALSE(exists(slot1 + ".sav.damaged"));
}

TEST_F(SaveDataTest, FilesThatCannotBeReadNowAreNeverReplaced) {
    // Opens and reads happen in the order global, keys, progress, extra, so n picks the file that
    // fails. A change in the loading order would silently move the failures to other files.
    const struct {
        const char* what;
        Op op;
        u32 n;
    } rows[] = {
        {"global open", Op::open, 1},   {"global read", Op::read, 1},
        {"keys open", Op::open, 2},     {"keys read", Op::read, 2},
        {"progress open", Op::open, 3}, {"progress read", Op::read, 3},
        {"extra open", Op::open, 4},    {"extra read", Op::read, 4},
    };
    for (const auto& row : rows) {
        writeProfile();
        const Files before = files(slot1);
        const std::vector<u8> global = get(globalPath);
        fs_->reset();
        fs_->failNth(row.op, row.n);
        SaveData* save = SaveData::createInstance();
        fs_->reset();
        // Changes the record, so that a save wrongly let through would show up as different bytes
        // in the slot.
        save->completed[3][0] = 1;
        // In the rows with n of 1 the global save fails, so the save goes to the files of no slot
        // and succeeds. In the other rows slot 1 is current but unreadable, and the save must be
        // refused.
        const bool globalFailed = row.n == 1;
        // Without the global save no slot is current, and the profile of slot none is made.
        EXPECT_EQ(save->save(), globalFailed) << row.what;
        EXPECT_EQ(files(slot1), before) << row.what;
        EXPECT_EQ(get(globalPath), global) << row.what;
        EXPECT_FALSE(exists(slot1 + ".sav.damaged")) << row.what;
        SaveData::destroyInstance();
    }
}

// A folder where the progress file should be is not a missing file: nothing is
// written over the slot, and the player is told it could not be read.
TEST_F(SaveDataTest, AFolderInAFilesPlaceKeepsTheSlotFromBeingWritten) {
    writeProfile();
    std::remove((temp_.path() + "/" + slot1 + ".sav").c_str());
    // The inner folder x keeps the outer one from being empty; finding it afterwards shows that
    // nothing was removed to make room for a file.
    std::filesystem::create_directories(temp_.path() + "/" + slot1 + ".sav/x");
    const std::vector<u8> extra = get(slot1 + "_extra.sav");
    SaveData* save = SaveData::createInstance();
    EXPECT_FALSE(save->isWritable());
    SaveNotice notice;
    ASSERT_TRUE(takeSaveNotice(notice));
    EXPECT_EQ(notice, SaveNotice::slotUnreadable);
    EXPECT_FALSE(save->save());
    EXPECT_TRUE(std::filesystem::is_directory(temp_.path() + "/" + slot1 + ".sav/x"));
    // The extra file could be read and written, but it is left alone too, because one unreadable
    // file closes the whole slot.
    EXPECT_EQ(get(slot1 + "_extra.sav"), extra);
}

TEST_F(SaveDataTest, AReadThatKeepsFailingLooksEmptyButIsNotTakenForDamage) {
    writeProfile();
    const Files before = files(slot1);
    // Only reads under profile2 fail. The global save is still readable and makes slot 1 current.
    storage_->failReadsOf = "profile2/";
    SaveData* save = SaveData::createInstance();
    EXPECT_FALSE(save->isWritable());
    SaveNotice notice;
    ASSERT_TRUE(takeSaveNotice(notice));
    EXPECT_EQ(notice, SaveNotice::slotUnreadable);
    // The refused save tells the reason a second time, so the player learns that this play is not
    // being kept either.
    EXPECT_FALSE(save->save());
    ASSERT_TRUE(takeSaveNotice(notice));
    EXPECT_EQ(notice, SaveNotice::slotUnreadable);
    storage_->failReadsOf.clear();
    EXPECT_EQ(files(slot1), before);
    EXPECT_EQ(get(globalPath), fx::globalSave(2, 1, 0, 0));
    // Selecting the slot again reads it.
    EXPECT_TRUE(selectSlot(1));
    EXPECT_EQ(save->identity.name, L"Eve");
    EXPECT_TRUE(save->save());
}

TEST_F(SaveDataTest, EmptyFilesAreDefaults) {
    writeProfile();
    // A file that is really empty holds nothing worth keeping, so it is treated like a missing one
    // and defaults are written over it. An unreadable file may look just as empty but must not be.
    put(slot1 + ".sav", {});
    put(slot1 + "_keybindings.sav", {});
    SaveData* save = SaveData::createInstance();
    EXPECT_TRUE(save->isWritable());
    EXPECT_FALSE(save->hasProgress());
    EXPECT_EQ(kx::input::getKeyBindings("keyboard"), input::getDefaultBindings());
    EXPECT_EQ(get(slot1 + ".sav").size(), 527u);
    EXPECT_EQ(get(slot1 + "_keybindings.sav"),
              input::encodeKeyBindings(input::getDefaultBindings()));
}

// The no-profile files have no identity to recover: a missing or empty extra
// file reads as the defaults and is left as it is.
TEST_F(SaveDataTest, TheNoProfileExtraFileIsNotWrittenBackWhenMissingOrEmpty) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        // The other two files are valid, so anything that happens to the extra file comes from its
        // own state.
        put("savedata/pollimo.sav", fx::Sav().build());
        put("savedata/pollimo_keybindings.sav", fx::keyBindings({{"up", {'I'}}}));
        // Removed in both rounds; the second puts an empty file back, so the two cases differ only
        // in whether the file exists.
        std::remove((temp_.path() + "/savedata/pollimo_extra.sav").c_str());
        if (empty) {
            put("savedata/pollimo_extra.sav", {});
        }
        put(globalPath, fx::globalSave(2, 5, 0, 0));
        fs_->reset();
        SaveData* save = SaveData::createInstance();
        EXPECT_TRUE(save->isWritable());
        // 75 is the default music volume, here without any extra file to take it from.
        EXPECT_EQ(save->musicVolume, 75);
        // The other two files may get their last good copies; this one is left alone.
        EXPECT_EQ(exists("savedata/pollimo_extra.sav"), empty);
        if (empty) {
            EXPECT_TRUE(get("savedata/pollimo_extra.sav").empty());
        }
        EXPECT_FALSE(exists("savedata/pollimo_extra.sav.bak"));
        SaveData::destroyInstance();
    }
}

TEST_F(SaveDataTest, BindingFilesWithoutKeysGiveTheDefaults) {
    // No actions, an action with an empty key list, and a file that ends too early. None of them
    // gives a usable key, so the defaults step in as a whole and the player is not left without
    // controls.
    const std::vector<u8> rows[] = {fx::keyBindings({}),
                                    fx::keyBindings({{"up", {}}}),
                                    {2, 0, 2, 'u', 'p', 1}};  // cut inside a record
    for (const auto& bytes : rows) {
        writeProfile();
        put(slot1 + "_keybindings.sav", bytes);
        SaveData* save = SaveData::createInstance();
        EXPECT_EQ(kx::input::getKeyBindings("keyboard"), input::getDefaultBindings());
        // The progress is there: the player is not told that the profile starts afresh.
        EXPECT_EQ(save->attempts[0][0], 4);
        SaveNotice notice;
        EXPECT_FALSE(takeSaveNotice(notice));
        SaveData::destroyInstance();
    }
}

TEST_F(SaveDataTest, ControllerBindingFilesFallBackToTheDefaults) {
    const std::string path = slot1 + "_keybindings.sav";
    // "down" has no keys and is left out when saving, so the file is the same as one written for
    // "up" alone.
    kx::input::setKeyBindings("keyboard", {{"up", {'K'}}, {"down", {}}});
    ASSERT_TRUE(input::InputController::saveBindings(path));
    EXPECT_EQ(get(path), fx::keyBindings({{"up", {'K'}}}));
    // Cleared in between, so the bindings found after the load can only come from the file.
    kx::input::setKeyBindings("keyboard", {});
    EXPECT_TRUE(input::InputController::loadBindings(path));
    EXPECT_EQ(kx::input::getKeyBindings("keyboard"), (kx::input::ActionMap{{"up", {'K'}}}));
    for (const std::vector<u8>& bytes : {std::vector<u8>{}, fx::keyBindings({})}) {
        put(path, bytes);
        // The result says that the file gave no bindings, but the call still leaves the defaults
        // in force. A caller may therefore go on after false.
        EXPECT_FALSE(input::InputController::loadBindings(path));
        EXPECT_EQ(kx::input::getKeyBindings("keyboard"), input::getDefaultBindings());
    }
}

TEST_F(SaveDataTest, ALostIdentityDoesNotFreeASlotWithProgress) {
    writeProfile();
    // The slot has not been loaded yet in this test, so there is no backup of the extra file to
    // bring the name back from.
    std::remove((temp_.path() + "/" + slot1 + "_extra.sav").c_str());
    SaveData* save = SaveData::createInstance();
    EXPECT_EQ(save->attempts[0][0], 4);
    // Slots count as used by their names, so an empty one would make this slot look free and its
    // progress could be overwritten. A substitute name prevents that.
    EXPECT_EQ(save->identity.name, recoveredProfileName(1));
    EXPECT_EQ(countProfiles(), 1);

    // A bad block in a slot without progress leaves it free.
    SaveData::destroyInstance();
    // The count of 1 is cached and would otherwise carry over to the changed files.
    invalidateProfileCount();
    put("savedata/profile3/pollimo.sav", fx::Sav().build());
    fx::Extra extra;
    // A wrong mark makes the identity block unusable, so "Gone" must not be taken as the name even
    // though it is stored there.
    extra.identityMagic = "XXXX";
    extra.name = u"Gone";
    put("savedata/profile3/pollimo_extra.sav", extra.build());
    put(globalPath, fx::globalSave(2, 2, 0, 0));
    save = SaveData::createInstance();
    // Without progress there is nothing to protect, and no substitute name is given; the bad extra
    // file is still kept aside.
    EXPECT_TRUE(save->identity.name.empty());
    EXPECT_EQ(get("savedata/profile3/pollimo_extra.sav.damaged"), extra.build());
}

TEST_F(SaveDataTest, EveryFailedWriteKeepsTheOldFile) {
    writeProfile();
    SaveData* save = SaveData::createInstance();
    const Files before = files(slot1);
    // Two changes, one for the progress file and one for the extra file, so the old and new bytes
    // of each can be told apart.
    save->completed[2][0] = 1;
    save->identity.name = L"Newer name";
    ProfileData changed = *save;
    for (Op op : {Op::open, Op::write, Op::close}) {
        for (u32 n = 1; n <= 3; ++n) {
            // The failing call may leave nothing behind or 5 bytes. The second case would leave a
            // stub if a save wrote directly over the old file.
            for (u32 partial : {0u, 5u}) {
                // A previous round may have stored one of the files, so all three are put back to
                // their old bytes, past the wrapper.
                put(slot1 + ".sav", before.sav);
                put(slot1 + "_extra.sav", before.extra);
                put(slot1 + "_keybindings.sav", before.keys);
                fs_->reset();
                fs_->setPartialBytes(partial);
                fs_->failNth(op, n);
                const bool saved = save->save();
                fs_->reset();
                EXPECT_FALSE(saved) << static_cast<int>(op) << " " << n;
                SaveNotice notice;
                EXPECT_TRUE(takeSaveNotice(notice) && notice == SaveNotice::saveFailed);
                const Files after = files(slot1);
                // The bindings have not changed, so these bytes are the same whether or not the
                // keys file was written.
                EXPECT_EQ(after.keys, before.keys);
                // Which of the two it is depends on the failing call: when the progress file fails
                // the old bytes stay, and when only the extra file fails the new progress is
                // already in place. Anything else would be a torn file.
                EXPECT_TRUE(after.sav == before.sav || after.sav == encodeSav(changed))
                    << static_cast<int>(op) << " " << n;
                EXPECT_TRUE(after.extra == before.extra ||
                            after.extra == encodeExtra(changed, true))
                    << static_cast<int>(op) << " " << n;
                // The extra file follows only a complete progress file.
                if (after.sav == before.sav) {
                    EXPECT_EQ(after.extra, before.extra);
                }
            }
        }
    }
}

// A save split around other work stores what the record held when it began, every
// save file access in between sees the stored files, and a failure is told at the
// end as a plain save tells it.
TEST_F(SaveDataTest, ASaveBegunInTheBackgroundEndsAsAPlainSaveDoes) {
    writeProfile();
    SaveData* save = SaveData::createInstance();
    const Files before = files(slot1);
    // A failure with the keys holds nothing else back, while one with the progress file also stops
    // the extra file. The save counts as failed in both cases.
    const struct {
        const char* what;
        u32 failingOpen;  // 0: none; the files open in the order keys, progress, extra
        bool progressStored;
        bool extraStored;
    } cases[] = {
        {"all stored", 0, true, true},
        {"keys fail", 1, true, true},
        {"progress fails", 2, false, false},
        {"extra fails", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(slot1 + ".sav", before.sav);
        put(slot1 + "_extra.sav", before.extra);
        put(slot1 + "_keybindings.sav", before.keys);
        fs_->reset();
        if (c.failingOpen > 0) {
            fs_->failNth(Op::open, c.failingOpen);
        }
        // A different key from the stored one, so the keys file changes in each case except the
        // one where it fails.
        kx::input::setKeyBindings(input::keyboardGroup, {{"up", {'J'}}});
        save->completed[2][0] = 1;
        save->musicVolume = 140;  // clamped by the extra file's rules
        // Applies to a copy the corrections a save makes, so the expected bytes hold a volume of
        // 100 instead of 140.
        ProfileData expected = *save;
        expected.correctMain();
        expected.correctExtra();
        save->beginSave();
        // This flag is not in the expected record; if it turned up in the file, the save would
        // have read the live record too late.
        save->completed[2][1] = 1;  // after the bytes were taken
        // Reading before finishSave must already give the outcome of the background work, not a
        // state halfway through it.
        const SaveFileContent read = readSaveFile(slot1 + ".sav");
        EXPECT_EQ(read.bytes, c.progressStored ? encodeSav(expected) : before.sav);
        // The result covers all three files, so it is true only in the case without a failure.
        EXPECT_EQ(save->finishSave(), c.failingOpen == 0);
        fs_->reset();
        SaveNotice notice;
        EXPECT_EQ(takeSaveNotice(notice), c.failingOpen != 0);
        EXPECT_EQ(get(slot1 + "_extra.sav"),
                  c.extraStored ? encodeExtra(expected, true) : before.extra);
        EXPECT_EQ(get(slot1 + "_keybindings.sav") == before.keys, c.failingOpen == 1);
        // The corrected volume goes into the live record only once the progress file is stored.
        // When that file fails, the record keeps its 140.
        EXPECT_EQ(save->musicVolume, c.progressStored ? 100 : 140);
        // Taken back so that the next case again begins without the late flag.
        save->completed[2][1] = 0;
    }
    // A slot that could not be read refuses the save at once and tells why.
    const Files last = files(slot1);
    storage_->failReadsOf = "profile2/";
    EXPECT_FALSE(save->load());
    // Drops the notice of the failed load, so the one taken next must come from beginSave.
    clearSaveNotices();
    save->beginSave();
    SaveNotice notice;
    EXPECT_TRUE(takeSaveNotice(notice) && notice == SaveNotice::slotUnreadable);
    // The refused save still has to be finished. It reports false but adds no second notice,
    // because beginSave has already told the reason.
    EXPECT_FALSE(save->finishSave());
    EXPECT_FALSE(takeSaveNotice(notice));
    storage_->failReadsOf.clear();
    EXPECT_EQ(files(slot1), last);
}

TEST_F(SaveDataTest, AGlobalSaveOfVersionOneIsRewrittenAsVersionTwo) {
    writeProfile();
    put(globalPath, fx::globalSave(1, 1, 77, 0));
    SaveData* save = SaveData::createInstance();
    EXPECT_EQ(getCurrentSlot(), 1);
    EXPECT_EQ(save->globalSave.reportedBuild, 77u);
    // Loading version 1 does not rewrite it; the file changes only when the slot is next stored.
    EXPECT_EQ(get(globalPath), fx::globalSave(1, 1, 77, 0));
    EXPECT_TRUE(storeCurrentSlot());
    // The new version takes over the slot and the reported build of 77 instead of starting them
    // afresh.
    EXPECT_EQ(get(globalPath), fx::globalSave(2, 1, 77, 0));

    SaveData::destroyInstance();
    // Five bytes are no whole save. The file is handled as damaged, not as newer, even with 9 in
    // the byte that holds the version, and the rewritten save falls back to no slot.
    put(globalPath, {'G', 'S', 'S', 0, 9});
    SaveData::createInstance();
    EXPECT_EQ(get(globalPath + ".damaged"), (std::vector<u8>{'G', 'S', 'S', 0, 9}));
    EXPECT_EQ(get(globalPath), fx::globalSave(2, 5, 0, 0));
}

// A child saves two profiles in turn; it is killed at a random moment, many times. The
// files left are always whole: each one as the first or as the second profile wrote it.
TEST_F(SaveDataTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewFiles) {
    writeProfile();
    SaveData* save = SaveData::createInstance();
    ProfileData a = *save;
    a.identity.name = L"First";
    ProfileData b = a;
    // The different name length gives the two extra files different sizes, so a mix of both would
    // match neither.
    b.identity.name = L"Second, with a longer name";
    b.completed[1].assign(19, 1);
    const kx::input::ActionMap keys = kx::input::getKeyBindings("keyboard");
    // Both profiles are written once undisturbed, and the resulting bytes are the only contents
    // accepted after a kill.
    ASSERT_TRUE(SaveData::writeSlot(1, a, keys));
    const Files filesA = files(slot1);
    ASSERT_TRUE(SaveData::writeSlot(1, b, keys));
    const Files filesB = files(slot1);

    // The fixed seed repeats the same delays in each test run, though the point a child has
    // reached by then still depends on scheduling.
    std::mt19937 random(1234);
    for (s32 run = 0; run < 30; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot go on into the rest of the test; only
            // the kill ends it.
            for (u32 i = 0;; ++i) {
                SaveData::writeSlot(1, i % 2 ? b : a, keys);
            }
        }
        // Waits between 1000 and 20999 microseconds, so kills fall at different points of the
        // writing.
        usleep(1000 + random() % 20000);
        // SIGKILL cannot be caught, so the child gets no chance to finish a file or tidy up.
        kill(child, SIGKILL);
        int status = 0;
        // The files may be read only once the child is really gone; this also collects it, so 30
        // runs leave no dead processes behind.
        waitpid(child, &status, 0);
        const Files after = files(slot1);
        EXPECT_TRUE(after.sav == filesA.sav || after.sav == filesB.sav) << run;
        // Checked apart from the progress file, because the files are stored one after the other:
        // a kill in between can leave the progress of one profile beside the name of the other.
        EXPECT_TRUE(after.extra == filesA.extra || after.extra == filesB.extra) << run;
        EXPECT_EQ(after.keys, filesA.keys) << run;
        // Whatever a killed child leaves in the folder must not stop the slot from loading, nor
        // the next run from starting.
        setCurrentSlot(1);
        EXPECT_TRUE(save->load()) << run;
        EXPECT_TRUE(save->identity.name == L"First" ||
                    save->identity.name == L"Second, with a longer name")
            << run;
    }
}

}  // namespace
}  // namespace pollimo::profile
