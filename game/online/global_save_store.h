// What the online object keeps in the global save: the build the statistics
// server confirmed and the community-group flag. Each store also records the
// current profile slot and writes "global/global.sav"; main thread only.
#pragma once

#include "game/common/types.h"

namespace pollimo::online {

class GlobalSaveStore {
public:
    virtual ~GlobalSaveStore() = default;
    virtual u32 reportedBuild() const = 0;
    virtual bool groupMember() const = 0;
    virtual bool storeReportedBuild(u32 build) = 0;
    virtual bool storeGroupMember(bool member) = 0;
};

}  // namespace pollimo::online
