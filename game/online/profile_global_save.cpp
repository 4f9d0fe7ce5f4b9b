/*
 * Bridges the online object to the game's SaveData, looking the instance up on every call, so it
 * may appear or vanish between calls. Without it the getters answer 0 or false and the stores
 * return false.
 */
#include "game/online/profile_global_save.h"

#include "game/profile/profile_slots.h"
#include "game/profile/save_data.h"

namespace pollimo::online {

namespace {

using profile::SaveData;

// Takes the current slot with the change and writes the file.
template <class Change>
bool store(Change change) {
    SaveData* save = SaveData::getInstance();
    if (!save)
        return false;
    change(save->globalSave);
    // Set on every store, so saving either value also rewrites the remembered profile slot.
    save->globalSave.profileSlot = profile::getCurrentSlot();
    return save->globalSave.save(profile::getGlobalSavePath());
}

}  // namespace

u32 ProfileGlobalSave::reportedBuild() const {
    const SaveData* save = SaveData::getInstance();
    return save ? save->globalSave.reportedBuild : 0;
}

bool ProfileGlobalSave::groupMember() const {
    const SaveData* save = SaveData::getInstance();
    return save && save->globalSave.groupMember;
}

bool ProfileGlobalSave::storeReportedBuild(u32 build) {
    return store([build](profile::GlobalSave& g) { g.reportedBuild = build; });
}

bool ProfileGlobalSave::storeGroupMember(bool member) {
    return store([member](profile::GlobalSave& g) { g.groupMember = member; });
}

}  // namespace pollimo::online
