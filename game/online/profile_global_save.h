// The global save of the game's SaveData as the online object keeps it.
#pragma once

#include "game/online/global_save_store.h"

namespace pollimo::online {

class ProfileGlobalSave : public GlobalSaveStore {
public:
    u32 reportedBuild() const override;
    bool groupMember() const override;
    bool storeReportedBuild(u32 build) override;
    bool storeGroupMember(bool member) override;
};

}  // namespace pollimo::online
