// The global save: which profile slot was current, the build whose usage report the
// server confirmed, and the community-group check's result.
#pragma once

#include <string>
#include <vector>

#include "game/common/types.h"
#include "game/profile/save_files.h"

namespace pollimo::profile {

class GlobalSave {
public:
    enum class LoadResult {
        loaded,
        missing,
        unreadable,  // there but not readable now: keep it and write nothing
        damaged,     // kept aside and replaceable
        newer,       // written by a newer version: kept, and never written over
    };

    s32 profileSlot = 5;
    std::string path;
    u32 reportedBuild = 0;
    bool groupMember = false;

    // Sets slot none, build 0 and not a member first.
    bool load(const std::string& path);
    // The detailed outcome; a damaged file has been kept aside, and one that could not
    // be kept aside counts as unreadable.
    LoadResult loadFile(const std::string& path);
    // False, telling the player, when the file could not be written or is one of a
    // newer version.
    bool save(const std::string& path);

    void reset();

    static std::vector<u8> encode(const GlobalSave& save);
    // False for a file cut short, a wrong magic or an unknown version.
    static bool decode(const std::vector<u8>& bytes, GlobalSave& out);
    // Our magic with a version above ours.
    static bool isNewer(const std::vector<u8>& bytes);

private:
    bool keepFile_ = false;
};

}  // namespace pollimo::profile
