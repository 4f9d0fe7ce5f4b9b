// The items of the item bar, by the value levels and progress store.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo::sprites {

enum ItemType : s32 {
    Look = 0,
    Bubble = 1,
    CrateCreator = 2,
    BrickSwitch = 3,
    BridgeBuilder = 4,
    Teleport = 5,
    BubbleFreezeGun = 6,  // the freeze gun in its bubble-world form
    EggFreezeGun = 7,     // and in its egg form
    GhostTrap = 8,
    Sucker = 9,
};

inline constexpr s32 itemTypeCount = 10;

// The item's name; the two freeze guns are "bubzooka" and "eggzooka" with
// progressNames (as the progress keys know them), both "freezegun" without.
// "INVALID" for any other value.
std::string getItemName(s32 type, bool progressNames);

}  // namespace pollimo::sprites
