// The four profile slots (0..3, 5 for none): which one is current, how many are used,
// and each slot's identity. Looking at a slot that is not current reads its files and
// writes nothing; switching saves the current slot first.
#pragma once

#include "game/common/types.h"
#include "game/profile/profile_identity.h"

namespace pollimo::profile {

inline constexpr s32 slotCount = 4;

// Only stores the number.
void setCurrentSlot(s32 slot);
s32 getCurrentSlot();
// Saves the loaded slot, then makes slot current and loads it; nothing when it is the
// loaded one already. False when the save or the load failed.
bool selectSlot(s32 slot);
// The global save takes the current slot and is written.
bool storeCurrentSlot();
// The number of slots with a name, counted once and then cached.
s32 countProfiles();
// Forgets the cached count.
void invalidateProfileCount();
// Selects the first slot with a name; with none, slot 5 becomes current (nothing is
// loaded) and the result is false.
bool selectFirstUsed();
// Replaces the slot's files with a default profile; the current slot stays loaded, or,
// when it is the slot erased, no profile is current afterwards.
bool eraseProfile(s32 slot);
ProfileIdentity getIdentity(s32 slot);
bool setIdentity(s32 slot, const ProfileIdentity& identity);

// The name given to a slot whose identity was lost while its progress is still there,
// so that the slot is not taken for a free one.
std::wstring recoveredProfileName(s32 slot);

}  // namespace pollimo::profile
