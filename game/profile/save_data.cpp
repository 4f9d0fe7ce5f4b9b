#include "game/profile/save_data.h"

#include <functional>

#include "game/input/default_bindings.h"
#include "game/input/key_binding_file.h"
#include "game/paths/paths.h"
#include "game/profile/profile_files.h"
#include "game/profile/profile_slots.h"
#include "game/profile/save_files.h"
#include "game/profile/save_notices.h"

namespace pollimo::profile {

namespace {

std::unique_ptr<SaveData>& instance() {
    static std::unique_ptr<SaveData> saveData;
    return saveData;
}

bool hasIdentityBlock(s32 slot) {
    return slot >= 0 && slot < slotCount;
}

struct SlotPaths {
    std::string keys;
    std::string sav;
    std::string extra;
};

SlotPaths pathsOf(s32 slot) {
    const std::string base = getProfileBasePath(slot);
    return {base + "_keybindings.sav", base + ".sav", base + "_extra.sav"};
}

struct SlotFiles {
    SlotPaths paths;
    std::vector<u8> keys;
    std::vector<u8> progress;
    std::vector<u8> extra;
};

// The bytes of a slot's three files as a save writes them; the record takes the
// progress file's corrections at once, while the extra file's come from a copy (the
// record takes them once the progress file is stored).
SlotFiles encodeSlot(s32 slot, ProfileData& data, const kx::input::ActionMap& keys) {
    SlotFiles files;
    files.paths = pathsOf(slot);
    files.keys = input::encodeKeyBindings(keys);
    data.correctMain();
    files.progress = encodeSav(data);
    ProfileData corrected = data;
    corrected.correctExtra();
    files.extra = encodeExtra(corrected, hasIdentityBlock(slot));
    return files;
}

// The extra file is written only after a complete progress file.
SlotWrite writeSlotFiles(const SlotFiles& files) {
    SlotWrite written;
    written.keys = writeSaveFile(files.paths.keys, files.keys);
    written.progress = writeSaveFile(files.paths.sav, files.progress);
    written.extra = written.progress && writeSaveFile(files.paths.extra, files.extra);
    return written;
}

enum class FileOutcome {
    missing,
    unreadable,
    good,      // the file itself was decoded
    restored,  // the file was damaged; its last good copy was decoded
    damaged,   // damaged with no good copy; decoded as far as it goes
};

// Decodes a save file into the caller's record, and when the file is damaged its last
// good copy instead. decode starts from the defaults each time it is called, and says
// whether the bytes were a complete file of our version. An optional file counts as
// missing when it is empty, and is not written for being missing.
FileOutcome readWithBackup(const std::string& path, SlotRead& read,
                           const std::function<DecodeStatus(const std::vector<u8>&)>& decode,
                           bool optional = false) {
    SaveFileContent content = readSaveFile(path);
    switch (content.status) {
        case ReadStatus::missing:
            read.needsWrite = read.needsWrite || !optional;
            return FileOutcome::missing;
        case ReadStatus::unreadable: read.unreadable = true; return FileOutcome::unreadable;
        case ReadStatus::ok: break;
    }
    if (optional && content.bytes.empty()) {
        return FileOutcome::missing;
    }
    const DecodeStatus status = decode(content.bytes);
    if (status == DecodeStatus::newer) {
        // Another build's file: left as it is, and the slot is not written over.
        read.unreadable = true;
        read.newer = true;
        return FileOutcome::unreadable;
    }
    const SaveFileContent backup = readSaveFile(backupPath(path));
    if (status == DecodeStatus::ok) {
        if (backup.status != ReadStatus::ok || backup.bytes != content.bytes) {
            read.backups.emplace_back(path, std::move(content.bytes));
        }
        return FileOutcome::good;
    }
    read.needsWrite = true;
    if (!content.bytes.empty()) {
        read.keepAside.emplace_back(path, content.bytes);
    }
    if (backup.status == ReadStatus::ok && !backup.bytes.empty() &&
        decode(backup.bytes) == DecodeStatus::ok) {
        read.restored = true;
        return FileOutcome::restored;
    }
    decode(content.bytes);
    return FileOutcome::damaged;
}

void readKeys(const std::string& path, SlotRead& read, kx::input::ActionMap& keys) {
    const FileOutcome outcome = readWithBackup(path, read, [&keys](const std::vector<u8>& bytes) {
        kx::input::ActionMap decoded;
        const bool complete = input::decodeKeyBindings(bytes, decoded);
        // An empty file or one without keys is what an interrupted write leaves, never a
        // player's choice: the keyboard gets the defaults rather than nothing.
        bool anyKey = false;
        for (const auto& entry : decoded) {
            anyKey = anyKey || !entry.second.empty();
        }
        if (!complete || !anyKey) {
            keys = input::getDefaultBindings();
            return DecodeStatus::damaged;
        }
        keys = std::move(decoded);
        return DecodeStatus::ok;
    });
    if (outcome == FileOutcome::missing || outcome == FileOutcome::unreadable) {
        keys = input::getDefaultBindings();
    }
}

// A missing or unreadable file leaves the defaults the record starts with.
void readProgress(const std::string& path, SlotRead& read, ProfileData& data) {
    const FileOutcome outcome = readWithBackup(path, read, [&data](const std::vector<u8>& bytes) {
        const DecodeStatus status = decodeSav(bytes, data);
        if (status == DecodeStatus::ok) {
            data.correctMain();
        } else {
            data.resetProgressToDefaults();
        }
        return status;
    });
    // Only the progress file's loss makes the profile start afresh; the other files
    // lose options, bonus progress or key choices, which their defaults replace.
    if (outcome == FileOutcome::damaged) {
        read.reset = true;
    }
}

// The identity block is missing or bad: a profile with progress keeps a name so that
// its slot is not offered as free.
void recoverIdentity(s32 slot, ProfileData& data) {
    data.identity = ProfileIdentity();
    if (data.hasProgress()) {
        data.identity.name = recoveredProfileName(slot);
    }
}

void readExtra(s32 slot, const std::string& path, SlotRead& read, ProfileData& data) {
    const bool withIdentity = hasIdentityBlock(slot);
    // The no-profile file holds no identity: missing or empty, its defaults stand
    // and nothing is written back.
    const FileOutcome outcome = readWithBackup(
        path, read,
        [&data, withIdentity](const std::vector<u8>& bytes) {
            data.resetExtraToDefaults();
            const ExtraDecode decoded = decodeExtra(bytes, data, withIdentity);
            if (decoded.fields != DecodeStatus::ok) {
                return decoded.fields;
            }
            return withIdentity ? decoded.identity : DecodeStatus::ok;
        },
        !withIdentity);
    switch (outcome) {
        case FileOutcome::missing: data.resetExtraToDefaults(); [[fallthrough]];
        case FileOutcome::damaged:
            if (withIdentity) {
                recoverIdentity(slot, data);
            }
            break;
        case FileOutcome::unreadable: data.resetExtraToDefaults(); break;
        case FileOutcome::good:
        case FileOutcome::restored: break;
    }
}

}  // namespace

std::string getProfileBasePath(s32 slot) {
    const std::string dir = paths::getSaveDir();
    if (slot >= 0 && slot < slotCount) {
        return dir + "profile" + std::to_string(slot + 1) + "/pollimo";
    }
    return dir + "pollimo";
}

std::string getGlobalSavePath() {
    return paths::getSaveDir() + "global/global.sav";
}

SaveData* SaveData::createInstance() {
    if (!instance()) {
        instance() = std::make_unique<SaveData>();
    }
    return instance().get();
}

SaveData* SaveData::getInstance() {
    return instance().get();
}

void SaveData::destroyInstance() {
    instance().reset();
}

SaveData::SaveData() : saveDir(paths::getSaveDir()) {
    const GlobalSave::LoadResult result = globalSave.loadFile(getGlobalSavePath());
    if (result == GlobalSave::LoadResult::missing || result == GlobalSave::LoadResult::damaged) {
        globalSave.reset();
        globalSave.save(getGlobalSavePath());
    }
    setCurrentSlot(globalSave.profileSlot);
    load();
}

SaveData::~SaveData() {
    waitForBackgroundWrites();
}

SlotRead SaveData::readSlot(s32 slot, ProfileData& data, kx::input::ActionMap& keys) {
    SlotRead read;
    const SlotPaths paths = pathsOf(slot);
    data = ProfileData();
    readKeys(paths.keys, read, keys);
    readProgress(paths.sav, read, data);
    readExtra(slot, paths.extra, read, data);
    return read;
}

bool SaveData::writeSlot(s32 slot, ProfileData& data, const kx::input::ActionMap& keys) {
    const SlotWrite written = writeSlotFiles(encodeSlot(slot, data, keys));
    if (written.progress) {
        data.correctExtra();
    }
    return written.stored();
}

bool SaveData::repairSlot(s32 slot, ProfileData& data, const kx::input::ActionMap& keys,
                          const SlotRead& read) {
    for (const auto& [path, bytes] : read.keepAside) {
        if (!keepAside(path, bytes)) {
            return false;
        }
    }
    return !read.needsWrite || writeSlot(slot, data, keys);
}

bool SaveData::save() {
    // A slot that could not be read is not written over; the player is told why the
    // progress is not kept.
    if (!writable_) {
        postSaveNotice(readOnlyNotice_);
        return false;
    }
    if (!writeSlot(loadedSlot_, *this, kx::input::getKeyBindings(input::keyboardGroup))) {
        postSaveNotice(SaveNotice::saveFailed);
        return false;
    }
    return true;
}

void SaveData::beginSave() {
    finishSave();
    if (!writable_) {
        postSaveNotice(readOnlyNotice_);
        refused_ = true;
        return;
    }
    auto files = std::make_shared<const SlotFiles>(
        encodeSlot(loadedSlot_, *this, kx::input::getKeyBindings(input::keyboardGroup)));
    auto outcome = std::make_shared<SlotWrite>();
    pending_ = outcome;
    writeInBackground([files, outcome] { *outcome = writeSlotFiles(*files); });
}

bool SaveData::finishSave() {
    if (!pending_) {
        const bool refused = refused_;
        refused_ = false;
        return !refused;
    }
    waitForBackgroundWrites();
    const SlotWrite written = *pending_;
    pending_.reset();
    if (written.progress) {
        correctExtra();
    }
    if (!written.stored()) {
        postSaveNotice(SaveNotice::saveFailed);
        return false;
    }
    return true;
}

bool SaveData::load() {
    kx::input::ActionMap keys;
    ProfileData read;
    const s32 slot = getCurrentSlot();
    const SlotRead result = readSlot(slot, read, keys);
    static_cast<ProfileData&>(*this) = read;
    loadedSlot_ = slot;
    kx::input::setKeyBindings(input::keyboardGroup, keys);
    writable_ = !result.unreadable;
    if (!writable_) {
        readOnlyNotice_ = result.newer ? SaveNotice::newerVersion : SaveNotice::slotUnreadable;
        postSaveNotice(readOnlyNotice_);
        return false;
    }
    for (const auto& [path, bytes] : result.keepAside) {
        if (!keepAside(path, bytes)) {
            // The damaged file stays the only copy: nothing may replace it.
            writable_ = false;
            readOnlyNotice_ = SaveNotice::saveFailed;
            postSaveNotice(readOnlyNotice_);
            return false;
        }
    }
    if (result.restored) {
        postSaveNotice(SaveNotice::restoredFromBackup);
    } else if (result.reset) {
        postSaveNotice(SaveNotice::damagedReset);
    }
    bool stored = !result.needsWrite || writeSlot(slot, *this, keys);
    // Good files become the last good copies once they differ from them.
    for (const auto& [path, bytes] : result.backups) {
        stored = writeSaveFile(backupPath(path), bytes) && stored;
    }
    if (!stored) {
        postSaveNotice(SaveNotice::saveFailed);
    }
    return stored;
}

void SaveData::resetToDefaults() {
    resetProgressToDefaults();
    input::restoreDefaultBindings();
    resetExtraToDefaults();
}

bool SaveData::completeLevel(const LevelId& id) {
    return applyCompletion(id) && save();
}

bool SaveData::skipLevelWithWildcard(const LevelId& id) {
    return applySkip(id) && save();
}

}  // namespace pollimo::profile
