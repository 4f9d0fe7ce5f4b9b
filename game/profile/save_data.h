// The current profile: its progress and rules (ProfileData), its files, the global save
// and the process-wide instance made by the game's global start-up.
#pragma once

#include <memory>
#include <string>

#include "game/profile/global_save.h"
#include "game/profile/profile_data.h"
#include "game/profile/save_notices.h"
#include "platform/input/key_bindings.h"

namespace pollimo::profile {

// "savedata/profile<s+1>/pollimo" for slots 0..3, "savedata/pollimo" for any other.
std::string getProfileBasePath(s32 slot);
std::string getGlobalSavePath();

// What reading one slot's three files found.
struct SlotRead {
    // A file was there but could not be read now, or was written by a newer version:
    // nothing of the slot may be written.
    bool unreadable = false;
    // Of those, a file of a newer version.
    bool newer = false;
    // A damaged file was replaced by its last good copy.
    bool restored = false;
    // The progress file was damaged, had no good copy and became defaults.
    bool reset = false;
    // Missing or damaged parts were replaced by defaults and the files want writing.
    bool needsWrite = false;
    // Damaged files, to be kept aside before anything replaces them.
    std::vector<std::pair<std::string, std::vector<u8>>> keepAside;
    // Files read good whose last good copy is missing or older: (file, bytes).
    std::vector<std::pair<std::string, std::vector<u8>>> backups;
};

// What writing a slot's three files gave, file by file.
struct SlotWrite {
    bool keys = false;
    bool progress = false;
    bool extra = false;
    bool stored() const { return keys && progress && extra; }
};

class SaveData : public ProfileData {
public:
    // Reads the global save (writing a fresh one when it is missing or damaged), makes
    // its slot current and loads that profile.
    static SaveData* createInstance();
    static SaveData* getInstance();
    static void destroyInstance();

    SaveData();
    ~SaveData() override;

    // Writes the three files of the loaded slot; false when any write failed, or while
    // the slot could not be read (so that defaults never replace a save that is there).
    bool save();
    // save() in two halves, so that the disk's wait overlaps the caller's work: the
    // files' bytes are taken now and written on a worker; finishSave waits for them
    // and tells a failure as save() does, with save()'s result. The record may change
    // in between; what is written is what it held at beginSave.
    void beginSave();
    bool finishSave();
    // Reads the current slot; missing or damaged files become defaults (damaged ones kept
    // aside first) and are written. False when something could not be read or written.
    bool load();
    // Progress, options, counters, extra fields, identity and the default key bindings.
    void resetToDefaults();
    // Won, or skipped with a wildcard; both save.
    bool completeLevel(const LevelId& id);
    bool skipLevelWithWildcard(const LevelId& id);

    // The slot whose data this holds (5 for none).
    s32 getLoadedSlot() const { return loadedSlot_; }
    // False after a load met a file it could not read; saving is refused until a load
    // succeeds or the profile is reset on purpose.
    bool isWritable() const { return writable_; }
    void allowWriting() { writable_ = true; }
    // No slot is current any more: what is saved from now on goes to the no-profile files.
    void leaveSlot() { loadedSlot_ = levels::noProfile; }

    // Reads a slot's files without writing anything. data and keys get what a load would
    // give.
    static SlotRead readSlot(s32 slot, ProfileData& data, kx::input::ActionMap& keys);
    // Writes the slot's three files (the extra file only after a complete progress
    // file); false when any write failed.
    static bool writeSlot(s32 slot, ProfileData& data, const kx::input::ActionMap& keys);
    // Keeps the damaged files of a read aside, then writes the slot when the read asks
    // for it; false on any failure.
    static bool repairSlot(s32 slot, ProfileData& data, const kx::input::ActionMap& keys,
                           const SlotRead& read);

    std::string saveDir;
    GlobalSave globalSave;

private:
    s32 loadedSlot_ = levels::noProfile;
    bool writable_ = true;
    // Told again at each refused save, so that the player knows why nothing is kept.
    SaveNotice readOnlyNotice_ = SaveNotice::slotUnreadable;
    // What the files of the save begun last gave; read only after the worker ended.
    std::shared_ptr<SlotWrite> pending_;
    // The save begun last was refused.
    bool refused_ = false;
};

}  // namespace pollimo::profile
