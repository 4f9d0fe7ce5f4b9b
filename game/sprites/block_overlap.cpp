/*
 * Tests a landing block's rectangle against the 64-pixel boxes of the monsters and then of the
 * hero; edges that merely touch do not count as overlap.
 */
#include "game/sprites/block_overlap.h"

#include "game/game/level_services.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"

namespace pollimo::sprites {

bool isBlockAreaOccupied(game::LevelServices& level, s32 x, s32 y, s32 width) {
    // In world 3 a monster's box starts 32 pixels lower: for a block at y 0, a monster at y 40
    // counts from 72 and is outside (72 >= 64), while elsewhere 40 < 64 puts it inside.
    const s32 monsterTop = level.getWorld() == 3 ? 32 : 0;
    for (s32 n = 0; n < level.getMonsterCount(); ++n) {
        const MonsterSprite* m = level.getMonster(n);
        if (m && m->getX() < x + width && m->getY() + monsterTop < y + 64 && x < m->getX() + 64 &&
            y < m->getY() + 64) {
            return true;
        }
    }
    return isHeroInBlockArea(level, x, y, width);
}

bool isHeroInBlockArea(game::LevelServices& level, s32 x, s32 y, s32 width) {
    const PemoSprite* hero = level.getHero();
    return hero && hero->getX() < x + width && hero->getY() < y + 64 && x < hero->getX() + 64 &&
           y < hero->getY() + 64;
}

}  // namespace pollimo::sprites
