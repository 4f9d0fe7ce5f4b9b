#include "game/profile/save_data.h"

#include "game/input/default_bindings.h"
#include "game/input/key_binding_file.h"
#include "game/paths/paths.h"
#include "game/profile/profile_files.h"
#include "game/profile/profile_slots.h"
#include "game/profile/save_files.h"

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

// A file that cannot be used as it is: keep it for later, use the defaults now.
void markDamaged(SlotRead& read, const std::string& path, SaveFileContent& content) {
    read.needsWrite = true;
    if (!content.bytes.empty()) {
        read.keepAside.emplace_back(path, std::move(content.bytes));
    }
}

void readKeys(const std::string& path, SlotRead& read, kx::input::ActionMap& keys) {
    SaveFileContent content = readSaveFile(path);
    keys = input::getDefaultBindings();
    switch (content.status) {
        case ReadStatus::missing: read.needsWrite = true; return;
        case ReadStatus::unreadable: read.unreadable = true; return;
        case ReadStatus::ok: break;
    }
    kx::input::ActionMap decoded;
    const bool complete = input::decodeKeyBindings(content.bytes, decoded);
    // An empty file or one without keys is what an interrupted write leaves, never a
    // player's choice: the keyboard gets the defaults rather than nothing.
    bool anyKey = false;
    for (const auto& entry : decoded) {
        anyKey = anyKey || !entry.second.empty();
    }
    if (!complete) {
        markDamaged(read, path, content);
    } else if (anyKey) {
        keys = std::move(decoded);
    } else {
        read.needsWrite = true;
    }
}

void readProgress(const std::string& path, SlotRead& read, ProfileData& data) {
    SaveFileContent content = readSaveFile(path);
    switch (content.status) {
        case ReadStatus::missing: read.needsWrite = true; return;
        case ReadStatus::unreadable: read.unreadable = true; return;
        case ReadStatus::ok: break;
    }
    if (decodeSav(content.bytes, data) != DecodeStatus::ok) {
        data.resetProgressToDefaults();
        markDamaged(read, path, content);
        return;
    }
    data.correctMain();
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
    data.resetExtraToDefaults();
    const bool withIdentity = hasIdentityBlock(slot);
    SaveFileContent content = readSaveFile(path);
    switch (content.status) {
        case ReadStatus::missing:
            // Without an identity to recover, the defaults are used and not written.
            if (withIdentity) {
                recoverIdentity(slot, data);
                read.needsWrite = true;
            }
            return;
        case ReadStatus::unreadable: read.unreadable = true; return;
        case ReadStatus::ok: break;
    }
    if (content.bytes.empty() && !withIdentity) {
        return;
    }
    const ExtraDecode decoded = decodeExtra(content.bytes, data, withIdentity);
    const bool fieldsOk = decoded.fields == DecodeStatus::ok;
    const bool identityOk = !withIdentity || (fieldsOk && decoded.identity == DecodeStatus::ok);
    if (fieldsOk && identityOk) {
        return;
    }
    if (withIdentity) {
        recoverIdentity(slot, data);
    }
    markDamaged(read, path, content);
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

SaveData::~SaveData() = default;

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
    const SlotPaths paths = pathsOf(slot);
    const bool keysOk = writeSaveFile(paths.keys, input::encodeKeyBindings(keys));
    data.correctMain();
    // The extra file is written only after a complete progress file.
    if (!writeSaveFile(paths.sav, encodeSav(data))) {
        return false;
    }
    data.correctExtra();
    return writeSaveFile(paths.extra, encodeExtra(data, hasIdentityBlock(slot))) && keysOk;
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
    if (!writable_) {
        return false;
    }
    return writeSlot(loadedSlot_, *this, kx::input::getKeyBindings(input::keyboardGroup));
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
        return false;
    }
    for (const auto& [path, bytes] : result.keepAside) {
        if (!keepAside(path, bytes)) {
            // The damaged file stays the only copy: nothing may replace it.
            writable_ = false;
            return false;
        }
    }
    return !result.needsWrite || writeSlot(slot, *this, keys);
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
