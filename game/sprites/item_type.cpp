/*
 * Looks item names up in a table indexed by the item's value, so the table must keep the order of
 * ItemType.
 */
#include "game/sprites/item_type.h"

namespace pollimo::sprites {

std::string getItemName(s32 type, bool progressNames) {
    static const char* const names[itemTypeCount] = {
        "look",     "bubble",   "cratecreator", "brickswitch", "bridgebuilder",
        "teleport", "bubzooka", "eggzooka",     "ghosttrap",   "sucker"};
    // Checked before the table is read, since any s32 may be passed in.
    if (type < 0 || type >= itemTypeCount) {
        return "INVALID";
    }
    if (!progressNames && (type == BubbleFreezeGun || type == EggFreezeGun)) {
        return "freezegun";
    }
    return names[type];
}

}  // namespace pollimo::sprites
