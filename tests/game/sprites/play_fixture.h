// Tiny levels for the rules of play: a grid drawn in text, the shipped
// animation sets compiled from content/anim into a memory file system, a config
// of the keys the sprites read, and the level-services double.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/cfg/config_hive.h"
#include "game/cfg/game_config.h"
#include "game/levels/pemo_level.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/egg_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/sprite_animation_cache.h"
#include "game/sprites/sprite_tracker.h"
#include "game/sprites/switch_brick.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/game/level_services_double.h"
#include "tools/anim/anim_writer.h"
#include "tools/cfg/bcfg_writer.h"

namespace pollimo::sprites::test {

// One character a cell: '.' open, '#' solid, 'H' ladder, '^' hazard, 'e' egg
// mark, 't' solid with a ghost trap set, 'L' ladder under an egg mark.
inline u8 cellCode(char c) {
    // These bytes go into the attribute layer as they are. gridRows() turns them back by using the
    // byte as an index into its own string, so a new code has to be added in both places.
    switch (c) {
        case '#': return 1;
        case 'H': return 2;
        case '^': return 3;
        case 'e': return 4;
        case 't': return 9;
        default: return 0;
    }
}

// An update() that returns true means the sprite is finished. Its raw pointer leaves the listed
// vector before the owner destroys it, so the services never keep a dangling one. The index stays
// put after an erase: if the second of three goes, the third slides to index 1 and still gets its
// update in this pass.
template <typename T>
void updateAll(std::vector<std::unique_ptr<T>>& owned, std::vector<T*>& listed) {
    for (size_t i = 0; i < owned.size();) {
        if (owned[i]->update()) {
            std::erase(listed, owned[i].get());
            owned.erase(owned.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The tracker, the cache, the files and the config are in place before the level and the
        // services are made, so that sprites a test builds later find them.
        SpriteTracker::createInstance();
        SpriteAnimationCache::createInstance();
        namespace fs = std::filesystem;
        const fs::path anims = fs::path(POLLIMO_SOURCE_DIR) / "content/anim";
        for (const auto& entry : fs::recursive_directory_iterator(anims)) {
            if (entry.path().extension() != ".txt") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            // Braces matter here: with parentheses this line could be read as the declaration of a
            // function.
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            tools::anim::AnimSet set;
            std::string error;
            // A failed assertion in SetUp() makes GoogleTest skip the test body, so no test runs
            // on half the animations.
            ASSERT_TRUE(tools::anim::parseAnimText(text, set, error)) << entry.path() << error;
            // The path below content/anim is kept and the four characters of .txt are swapped, so
            // misc/a.txt is stored as animdata/misc/a.anim. generic_string() gives forward slashes
            // on each platform.
            std::string name = fs::relative(entry.path(), anims).generic_string();
            name.replace(name.size() - 4, 4, ".anim");
            files.put("animdata/" + name, tools::anim::writeAnimSet(set));
        }
        setConfig({});
        level = std::make_shared<levels::PemoLevel>();
        services = std::make_unique<game::test::LevelServicesDouble>(level);
    }
    void TearDown() override {
        // Sprites go before the level they report to.
        hero.reset();
        monsters.clear();
        eggs.clear();
        bricks.clear();
        crates.clear();
        bullet.reset();
        // The services hold raw pointers to the sprites and go after them. The config, the cache
        // and the tracker follow last, since sprites may still use them while they are destroyed.
        services.reset();
        cfg::setConfig(nullptr);
        SpriteAnimationCache::destroyInstance();
        SpriteTracker::destroyInstance();
    }

    struct Key {
        std::string path;
        s32 value;
    };
    // The sprites' keys with test values, overridden by `keys`.
    void setConfig(const std::vector<Key>& keys) {
        // Builds the whole config anew on each call, so overrides from an earlier call do not
        // last. Passing just the dizzy timeout leaves the other three keys at their test values.
        kx::tools::cfg::BcfgWriter writer("pemo");
        std::vector<Key> all = {{"pemo.pemo.dizzy.timeout", 1000},
                                {"pemo.pemo.dizzy.switches", 3},
                                {"pemo.pemo.dizzy.safe_area", 64},
                                {"pemo.achievements.close_encounter", 8}};
        // An override replaces the value of a path in the list above; it does not add a path, so a
        // new key needs its default there first.
        for (const Key& k : keys) {
            for (Key& a : all) {
                if (a.path == k.path) {
                    a.value = k.value;
                }
            }
        }
        for (const Key& k : all) {
            writer.addInteger(k.path, k.value);
        }
        std::vector<u8> bytes;
        ASSERT_TRUE(writer.build(bytes));
        // The bytes take the way of a real config, through a file and the loader, with the memory
        // file system in place of the disk.
        files.put("config/test.bcfg", std::move(bytes));
        cfg::setConfig(kx::cfg::ConfigHive::load("config/test.bcfg"));
    }

    // Needs at least one row, and each row as long as the first, which sets the width. Sprites
    // already made keep their place, so a test draws the grid before it places them.
    void grid(const std::vector<std::string>& rows) {
        const s32 h = s32(rows.size()), w = s32(rows.front().size());
        level->getAttributes()->resize(w, h);
        for (s32 y = 0; y < h; ++y) {
            for (s32 x = 0; x < w; ++x) {
                level->getAttributes()->set(x, y, cellCode(rows[size_t(y)][size_t(x)]));
            }
        }
    }
    u8 at(s32 cx, s32 cy) const { return level->getAttributes()->get(cx, cy); }
    // The grid drawn back in the characters of `grid`; '?' for any other byte.
    std::vector<std::string> gridRows() const {
        // The position in the string is the cell byte, so 't' sits at 9. The dots at 5 to 8 are
        // fillers, which the check below keeps from being drawn as open cells.
        static const std::string codes = ".#H^e....t";
        const levels::AttributeLayer& a = *level->getAttributes();
        std::vector<std::string> rows(size_t(a.getHeight()),
                                      std::string(size_t(a.getWidth()), '?'));
        for (s32 y = 0; y < a.getHeight(); ++y) {
            for (s32 x = 0; x < a.getWidth(); ++x) {
                const u8 v = a.get(x, y);
                if (v < codes.size() && (v < 5 || v == 9)) {
                    rows[size_t(y)][size_t(x)] = codes[v];
                }
            }
        }
        return rows;
    }

    // Replaces an earlier hero. The position is set before the state, so that entering the state
    // already happens at the right place: cell 3 is x 96.
    PemoSprite& makeHero(s32 cx, s32 cy, s32 state) {
        hero = std::make_unique<PemoSprite>(services.get());
        services->hero = hero.get();
        hero->setPosition(cx * 32, cy * 32);
        hero->setState(state);
        return *hero;
    }

    // The fixture owns the monster and the services list its address. The returned reference
    // survives growth of the vector, but not the frame in which updateAll() removes the monster.
    MonsterSprite& makeMonster(s32 cx, s32 cy, s32 state) {
        monsters.push_back(std::make_unique<MonsterSprite>(services.get(), services->world));
        MonsterSprite& m = *monsters.back();
        services->monsters.push_back(&m);
        m.registerParticleEffects();
        m.setPosition(cx * 32, cy * 32);
        m.setState(state);
        return m;
    }
    BulletSprite& makeBullet() {
        bullet = std::make_unique<BulletSprite>(services.get());
        services->bullet = bullet.get();
        bullet->reset();
        return *bullet;
    }
    SwitchBrick& makeBrick(s32 cx, s32 cy) {
        bricks.push_back(std::make_unique<SwitchBrick>(services.get()));
        SwitchBrick& b = *bricks.back();
        services->bricks.push_back(&b);
        b.setPosition(cx * 32, cy * 32);
        b.setState(SwitchBrick::Solid);
        // Comes last, when the brick has its place and its solid state.
        b.occupyCells();
        return b;
    }
    // Starts inactive and is known to the services as the template alone; it is not entered in
    // services->crates.
    CrateSprite& makeTemplateCrate() {
        crates.push_back(std::make_unique<CrateSprite>(services.get()));
        services->templateCrate = crates.back().get();
        crates.back()->setState(CrateSprite::Inactive);
        return *crates.back();
    }
    // One frame of play in the level's order: hero, monsters, eggs, blocks, shot.
    void frame() {
        if (hero) {
            hero->update();
        }
        updateAll(monsters, services->monsters);
        for (size_t i = 0; i < eggs.size();) {
            // Eggs are not listed in the services, so erasing the owner is enough. As in
            // updateAll(), the index moves on only when nothing was erased.
            eggs[i]->update() ? void(eggs.erase(eggs.begin() + std::ptrdiff_t(i))) : void(++i);
        }
        for (auto& b : bricks) {
            b->update();
        }
        for (auto& c : crates) {
            c->update();
        }
        // A second list, apart from the crates the fixture owns. A crate entered in both would be
        // updated twice in a frame.
        for (CrateSprite* c : services->crates) {
            c->update();
        }
        if (bullet) {
            bullet->update();
        }
    }
    void frames(s32 n) {
        for (s32 i = 0; i < n; ++i) {
            frame();
        }
    }

    // Declared first and so destroyed last, which keeps the files there for as long as the other
    // members live.
    kx::test::MemoryFileSystem files{0};
    std::vector<std::unique_ptr<MonsterSprite>> monsters;
    std::vector<std::unique_ptr<EggSprite>> eggs;
    std::vector<std::unique_ptr<SwitchBrick>> bricks;
    std::vector<std::unique_ptr<CrateSprite>> crates;
    std::unique_ptr<BulletSprite> bullet;
    std::shared_ptr<levels::PemoLevel> level;
    std::unique_ptr<game::test::LevelServicesDouble> services;
    std::unique_ptr<PemoSprite> hero;
};

}  // namespace pollimo::sprites::test
