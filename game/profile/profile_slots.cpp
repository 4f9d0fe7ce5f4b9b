#include "game/profile/profile_slots.h"

#include <string>

#include "game/input/default_bindings.h"
#include "game/profile/save_data.h"

namespace pollimo::profile {

namespace {

s32 currentProfileSlot = levels::noProfile;
s32 usedProfileCount = -1;

bool isSlot(s32 slot) {
    return slot >= 0 && slot < slotCount;
}

// The identity a load of the slot would give, read without writing anything.
ProfileIdentity peekIdentity(s32 slot) {
    SaveData* save = SaveData::getInstance();
    if (save && save->getLoadedSlot() == slot) {
        return save->identity;
    }
    ProfileData data;
    kx::input::ActionMap keys;
    SaveData::readSlot(slot, data, keys);
    return data.identity;
}

}  // namespace

std::wstring recoveredProfileName(s32 slot) {
    return L"Pollimo " + std::to_wstring(slot + 1);
}

void setCurrentSlot(s32 slot) {
    currentProfileSlot = slot;
}

s32 getCurrentSlot() {
    return currentProfileSlot;
}

bool selectSlot(s32 slot) {
    SaveData* save = SaveData::getInstance();
    // A slot whose last load could not read it is read again.
    if (save && save->getLoadedSlot() == slot && save->isWritable()) {
        setCurrentSlot(slot);
        return true;
    }
    // What was played in the slot being left must not be lost with the switch; a slot
    // that could not be read has nothing of its own to save.
    if (save && save->isWritable() && !save->save()) {
        return false;
    }
    setCurrentSlot(slot);
    return !save || save->load();
}

bool storeCurrentSlot() {
    SaveData* save = SaveData::getInstance();
    if (!save) {
        return false;
    }
    save->globalSave.profileSlot = currentProfileSlot;
    return save->globalSave.save(getGlobalSavePath());
}

s32 countProfiles() {
    if (usedProfileCount >= 0) {
        return usedProfileCount;
    }
    s32 count = 0;
    for (s32 slot = 0; slot < slotCount; ++slot) {
        count += peekIdentity(slot).name.empty() ? 0 : 1;
    }
    usedProfileCount = count;
    return count;
}

void invalidateProfileCount() {
    usedProfileCount = -1;
}

bool selectFirstUsed() {
    for (s32 slot = 0; slot < slotCount; ++slot) {
        if (!peekIdentity(slot).name.empty()) {
            selectSlot(slot);
            return true;
        }
    }
    setCurrentSlot(levels::noProfile);
    return false;
}

bool eraseProfile(s32 slot) {
    if (!isSlot(slot)) {
        return false;
    }
    const bool named = !peekIdentity(slot).name.empty();
    if (named && usedProfileCount > 0) {
        --usedProfileCount;
    }
    SaveData* save = SaveData::getInstance();
    if (save && save->getLoadedSlot() == slot) {
        // Erasing is the player's choice, so it may replace a slot that could not be read.
        save->allowWriting();
        save->resetToDefaults();
        const bool saved = save->save();
        setCurrentSlot(levels::noProfile);
        save->leaveSlot();
        return saved;
    }
    ProfileData data;
    data.resetProgressToDefaults();
    data.resetExtraToDefaults();
    return SaveData::writeSlot(slot, data, input::getDefaultBindings());
}

ProfileIdentity getIdentity(s32 slot) {
    return peekIdentity(slot);
}

bool setIdentity(s32 slot, const ProfileIdentity& identity) {
    SaveData* save = SaveData::getInstance();
    if (!save) {
        return false;
    }
    const bool wasNamed = !peekIdentity(slot).name.empty();
    bool stored;
    if (save->getLoadedSlot() == slot) {
        save->identity = identity;
        stored = save->save();
    } else {
        ProfileData data;
        kx::input::ActionMap keys;
        const SlotRead read = SaveData::readSlot(slot, data, keys);
        SlotRead keepOnly = read;
        keepOnly.needsWrite = false;
        stored = !read.unreadable && SaveData::repairSlot(slot, data, keys, keepOnly);
        if (stored) {
            data.identity = identity;
            stored = SaveData::writeSlot(slot, data, keys);
        }
    }
    if (stored && wasNamed != !identity.name.empty()) {
        invalidateProfileCount();
    }
    return stored;
}

}  // namespace pollimo::profile
