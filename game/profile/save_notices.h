// What the player must be told about the save files: a save that failed, a slot that
// could not be read or was written by a newer version, a damaged file mended from its
// last good copy or reset. Raised where it happens, shown by whatever screen is up.
#pragma once

#include "game/common/types.h"

namespace pollimo::profile {

enum class SaveNotice {
    saveFailed,          // a file could not be written; the old one is still there
    slotUnreadable,      // the slot could not be read: it is not saved until the game ends
    newerVersion,        // the slot was written by a newer version: it is not overwritten
    restoredFromBackup,  // a damaged file was replaced by its last good copy
    damagedReset,        // a damaged file with no good copy: the profile starts afresh
};

// Queues a notice; one equal to the last queued is not queued twice.
void postSaveNotice(SaveNotice notice);
// The oldest notice not yet taken; false when there is none.
bool takeSaveNotice(SaveNotice& notice);
bool hasSaveNotices();
void clearSaveNotices();

}  // namespace pollimo::profile
