/*
 * Builds a level around one long-lived Game object and takes it down again. loadLevel clears the
 * old level, through unloadLevel or, when the same level restarts, the lighter releaseLevel; then
 * setupLevel turns the level data into sprites, attribute marks and path objects, and buildLayers
 * stacks the layers. startLevel follows a successful load and sets the play state, the music and
 * the ambience going. Level, layers and particle effects are shared through bare pointers, so the
 * order of clean-up matters: users of an object let go before its owner frees it. A load that
 * fails in setupLevel leaves level_ null, which startLevel tests.
 */
#include "game/game/game.h"

#include <algorithm>

#include "core/math/random.h"
#include "engine/font/glyph_set.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/texture.h"
#include "engine/scene2d/world_scene.h"
#include "game/achievements/achievements.h"
#include "game/audio/audio_manager.h"
#include "game/cfg/game_config.h"
#include "game/effects/blur_effect.h"
#include "game/effects/bubble_effect.h"
#include "game/effects/castle_effect.h"
#include "game/effects/forest_effect.h"
#include "game/effects/rewind_effect.h"
#include "game/effects/sewer_effect.h"
#include "game/game/path_cursor.h"
#include "game/game/path_grid.h"
#include "game/game/path_tracer.h"
#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/particles_layer.h"
#include "game/gamelayers/sprite_layer.h"
#include "game/gamelayers/tile_layer.h"
#include "game/hud/hud_button.h"
#include "game/input/input_context.h"
#include "game/input/rumble_manager.h"
#include "game/levels/decorate_tiles.h"
#include "game/levels/load_level.h"
#include "game/levels/pemo_level.h"
#include "game/levels/tile_layer_data.h"
#include "game/loc/text_tables.h"
#include "game/main/fade_overlay.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/pemo_menu.h"
#include "game/paths/paths.h"
#include "game/profile/save_data.h"
#include "game/res/glyph_sets.h"
#include "game/res/resource_cache.h"
#include "game/shoebox/shoebox.h"
#include "game/sprites/bridge_builder.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/egg_sprite.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/item_type.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/sprite_animation_cache.h"
#include "game/sprites/sprite_tracker.h"
#include "game/sprites/switch_brick.h"

namespace pollimo::game {

namespace {

using kx::engine::particles::ParticleEffect;
using kx::engine::particles::ParticleEffectManager;

// Null while no manager exists, so callers test the result before creating an effect.
ParticleEffectManager* particles() {
    return ParticleEffectManager::instance;
}

// The resource group of each world's images.
s32 worldGroup(s32 world) {
    // The groups do not follow the world order: world 3 has group 5 and world 4 has group 4. The
    // answer -1 tells loadLevel to skip the release or the preload, as on the first load, when
    // loadedWorld_ is still -1.
    static constexpr s32 groups[] = {2, 3, 5, 4};
    return world >= 1 && world <= 4 ? groups[world - 1] : -1;
}

// Scale of the effects that belong to a world. setupLevel passes the same 4/3 to the shoebox,
// while the general effects at the end of preloadEffects are made at 1.0.
constexpr float effectScale = 4.0f / 3.0f;

}  // namespace

// Outside the unnamed namespace, so other source files can declare and read it. It is 0 until a
// Game has been constructed and at least 1 from then on.
s32 fadeSpeed = 0;

// Creates what outlives a single level and reads the settings once, so a changed setting needs a
// new Game. The sprites receive this before construction has ended; their constructors can count
// only on the fields set above them and on the default member values.
Game::Game(main::FlowController& flow)
    : flow_(flow), layers_(std::make_unique<gamelayers::GameLayerList>()) {
    scrollSpeed_ = cfg::getInteger("pemo.game.game_scroll_speed");
    readyNoScroll_ = cfg::getInteger("pemo.game.ready_no_scroll_size");
    scrollReturnTimeout_ = cfg::getInteger("pemo.game.scroll_return_timeout");
    doubleTouchFrames_ = cfg::getInteger("pemo.game.double_touch_frame_count");
    tapGrace_ = cfg::getInteger("pemo.game.tap_grace_distance");
    arrowMarginH_ = cfg::getInteger("pemo.game.arrowmargin.horizontal");
    arrowMarginV_ = cfg::getInteger("pemo.game.arrowmargin.vertical");
    panelOffsetX_ = cfg::getInteger("pemo.game.ready_panel.panel_offset.x");
    panelOffsetY_ = cfg::getInteger("pemo.game.ready_panel.panel_offset.y");
    readyTextOffset_ = {float(cfg::getInteger("pemo.game.ready_panel.text_offset.x")),
                        float(cfg::getInteger("pemo.game.ready_panel.text_offset.y")), 0};
    readyShadowOffset_ = {float(cfg::getInteger("pemo.game.ready_panel.shadow_offset.x")),
                          float(cfg::getInteger("pemo.game.ready_panel.shadow_offset.y")), 0};
    screenW_ = main::getScreenWidth();
    screenH_ = main::getScreenHeight();
    // A missing fade speed would leave every fade waiting for ever.
    fadeSpeed = std::max(1, cfg::getInteger("pemo.game.fade_speed"));
    hero_ = std::make_unique<sprites::PemoSprite>(this);
    // The view keeps a bare pointer, so it would have to be set again if hero_ were ever replaced.
    heroView_.setHero(hero_.get());
    // A static load, done once here; setupLevel makes a new cursor for each level afterwards.
    PathCursor::loadOffsets(paths::getBasePath());
    eggCounter_ = std::make_unique<sprites::EggCounter>(this);
    bullet_ = std::make_unique<sprites::BulletSprite>(this);
    crateUnderConstruction_ = std::make_unique<sprites::CrateSprite>(this);
    shoebox_ = std::make_unique<shoebox::Shoebox>();
    blur_ = std::make_shared<effects::BlurEffect>();
    rewind_ = std::make_shared<effects::RewindEffect>();
}

Game::~Game() {
    // Done here and not left to the members' own destruction, because the clean-up calls into the
    // hero, the shoebox and the layer list, which must all still exist.
    unloadLevel();
}

// Gives the folder name used in effect paths. A number outside 1 to 4 yields the first world's
// name and not an error, so a caller that needs a real world has to test the number itself, as
// preloadEffects does.
std::string Game::worldName(s32 world) {
    static const char* const names[] = {"forestfalls", "creepycastle", "slimysewer",
                                        "bubblebarrage"};
    return world >= 1 && world <= 4 ? names[world - 1] : names[0];
}

// Without a save the answer is false, so sound counts as off until one exists.
bool Game::soundOn() const {
    const profile::SaveData* save = profile::SaveData::getInstance();
    return save && save->sfxOn;
}

bool Game::musicOn() const {
    const profile::SaveData* save = profile::SaveData::getInstance();
    return save && save->musicOn;
}

float Game::profileMusicVolume() const {
    const profile::SaveData* save = profile::SaveData::getInstance();
    // The save counts in hundredths: 80 becomes 0.8. No save means volume 0.
    return save ? float(save->musicVolume) / 100.0f : 0.0f;
}

s32 Game::heroState() const {
    return hero_->getState();
}

// Both ends are included. The test compares state numbers, so renumbering the hero's states
// changes which ones a range covers.
bool Game::heroIn(s32 from, s32 to) const {
    return heroState() >= from && heroState() <= to;
}

// Returns false when the level cannot be set up; by then the old level is gone and the flow has
// been sent to LeaveLevel. A restart flag with a different id still gets the full unload, but the
// world's images and effect are exchanged only on a load that is not a restart.
bool Game::loadLevel(const levels::LevelId& id, bool restart) {
    hudAlpha_ = 255;
    // The menus leave the blur up while a restart or a quit fades out; every
    // level starts sharp.
    blurAmount_ = 0;
    blur_->radius = 0;
    cameraOffset_ = {};
    overviewOffset_ = {};
    musicVolume_ = profileMusicVolume();
    musicStep_ = 0.1f;
    screenW_ = main::getScreenWidth();
    screenH_ = main::getScreenHeight();
    // Has to be worked out here, since the clean-up below clears level_ and levelId_ is
    // overwritten later.
    const bool sameLevel = restart && id == levelId_ && level_ != nullptr;
    if (!restart) {
        // Any load that is not a restart breaks the run of restarts.
        achievements::restartsInARow = 0;
    }
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (sound) {
        sound->stop(audio::Effects);
        sound->setVolume(audio::Jingles, profileMusicVolume());
    }
    if (!restart && id.world != loadedWorld_) {
        if (res::ResourceCache* cache = res::ResourceCache::getInstance()) {
            // The old world's group is released before the new one is requested. On the first load
            // worldGroup(-1) is -1 and there is nothing to release.
            if (worldGroup(loadedWorld_) >= 0) {
                cache->releaseGroup(worldGroup(loadedWorld_));
            }
            if (worldGroup(id.world) >= 0) {
                cache->preloadGroup(worldGroup(id.world));
            }
            // Group 6 is wanted in every world but the fourth. Going from world 1 to world 2
            // requests it again with no release in between.
            if (id.world == 4) {
                cache->releaseGroup(6);
            } else {
                cache->preloadGroup(6);
            }
        }
        switch (id.world) {
            case 1: worldEffect_ = std::make_shared<effects::ForestEffect>(); break;
            case 2: worldEffect_ = std::make_shared<effects::CastleEffect>(); break;
            case 3: worldEffect_ = std::make_shared<effects::SewerEffect>(hero_.get()); break;
            case 4: worldEffect_ = std::make_shared<effects::BubbleEffect>(); break;
            default: worldEffect_.reset(); break;
        }
        if (worldEffect_) {
            worldEffect_->fetchParameterHandles();
            worldEffect_->setEnabled(true);
        }
        loadedWorld_ = id.world;
    }
    if (sameLevel) {
        // releaseLevel keeps the ready panel, the HUD buttons and the menus, which is why the code
        // further down builds them only when sameLevel is false. Something moved from one clean-up
        // to the other needs its creation moved too.
        releaseLevel();
    } else {
        unloadLevel();
    }
    // The save's disk wait overlaps the build; the load ends only with the files
    // stored (or the failure told).
    struct SaveJoin {
        // Stays null until beginSave has been called, so the destructor does nothing without a
        // save. The destructor covers each way out of loadLevel, the early return on failure
        // included.
        profile::SaveData* save = nullptr;
        ~SaveJoin() {
            if (save) {
                save->finishSave();
            }
        }
    } saveJoin;
    if (profile::SaveData* save = profile::SaveData::getInstance()) {
        // A cutscene moves the stored position on when it loads, not when it ends. Worlds 1 to 3
        // advance to the next world; world 4 is set one past its normal levels, so a count of 20
        // would store level 21.
        if (id.kind == levels::Cutscene) {
            if (id.world >= 1 && id.world <= 4) {
                save->markCutsceneShown(id.world);
            }
            save->setCurrentLevel({id.world, 1, levels::Main, id.profile});
            if (id.world >= 1 && id.world <= 3) {
                save->advanceToNextWorld();
            } else if (id.world == 4) {
                save->setCurrentLevel(
                    {4, profile::ProfileData::normalCount(4) + 1, levels::Main, id.profile});
            }
        } else {
            save->recordLevelStart(id);
            // Leaving the game from here opens the next start on the level screen.
            save->menuNotice = 1;
        }
        save->beginSave();
        saveJoin.save = save;
    }
    nextFlowState_ = main::LeaveLevel;
    fadeOverlay_ = flow_.fadeOverlay.get();
    levelId_ = id;
    intro_ = false;
    pointerPreview_ = false;
    scrollReturnTimer_ = 0;
    levelEnded_ = false;
    levelResult_ = Running;
    // Not running yet: startLevel moves on to StartZoom once the load has succeeded.
    state_ = NoLevel;
    // The ghosts are members that outlive the level, so after the cache is cleared they need a set
    // fetched anew. On a restart of the same level the cache stays and the ghosts keep theirs.
    if (!sameLevel) {
        sprites::SpriteAnimationCache::clear();
        sprites::SpriteTracker::resetSpriteAnimationData();
        const std::string ghostSet =
            paths::getAnimDataPath() + "sprites/pollimo/pollimo_basic.anim";
        for (sprites::Sprite& ghost : ghosts_) {
            ghost.setAnimationSet(sprites::SpriteAnimationCache::get(ghostSet));
        }
    }
    // Reads levelId_, so it has to follow the assignment above. It also has to follow the
    // clean-up, which destroys all effects.
    preloadEffects();
    bullet_->reset();
    // buildLayers uses level_ without a test, so it must not run after setupLevel has failed; the
    // short circuit sees to that.
    if (!setupLevel(id, sameLevel) || !buildLayers()) {
        return false;
    }
    layoutZoom();
    // Picks the leftmost usable item of the bar. With none, or in a cutscene where the bar is
    // empty, the index stays -1 and applySelectedItem works with whatever items_.at(-1) gives,
    // testing it for null.
    selectedIndex_ = -1;
    for (s32 i = 0; i < items_.size(); ++i) {
        if (items_.at(i)->getStatus() == sprites::ItemSprite::Usable) {
            selectedIndex_ = i;
            break;
        }
    }
    applySelectedItem();
    hero_->reset();
    // Applied a second time so that the costume is set after hero_->reset(), whatever the reset
    // does to it.
    applySelectedItem();
    if (id.kind == levels::Cutscene || sameLevel) {
        // Comes before setState, because the test reads the walking state that setState replaces.
        if (hero_->isMisaligned() && (heroState() == sprites::PemoSprite::WalkLeft ||
                                      heroState() == sprites::PemoSprite::WalkRight)) {
            hero_->snapToTile();
            hero_->clearMisaligned();
        }
        hero_->setState(id.kind == levels::Cutscene ? sprites::PemoSprite::FallFront
                                                    : sprites::PemoSprite::Appear);
    }
    eggTotal_ = eggs_.size();
    eggsLeft_ = eggTotal_;
    if (id.kind == levels::Cutscene) {
        // The setting is scaled by 1024: a value of 0.125 gives bars 128 high.
        const float height = cfg::getReal("pemo.cutscenes.movie_bars.height") * 1024.0f;
        const kx::math::ColorRGBA colour(u8(cfg::getInteger("pemo.cutscenes.movie_bars.color.r")),
                                         u8(cfg::getInteger("pemo.cutscenes.movie_bars.color.g")),
                                         u8(cfg::getInteger("pemo.cutscenes.movie_bars.color.b")),
                                         u8(cfg::getInteger("pemo.cutscenes.movie_bars.color.a")));
        topBar_ = kx::engine::renderer::QuadSprite::createRect(1280, height, colour);
        bottomBar_ = kx::engine::renderer::QuadSprite::createRect(1280, height, colour);
    } else if (!sameLevel) {
        eggCounter_->reset();
        static constexpr s32 arrowStates[] = {sprites::ArrowSprite::Left,
                                              sprites::ArrowSprite::Right, sprites::ArrowSprite::Up,
                                              sprites::ArrowSprite::Down};
        const s32 w = screenW_, h = screenH_, mh = arrowMarginH_, mv = arrowMarginV_;
        // Each row belongs to the state of the same index in arrowStates. On a 1280 x 720 screen
        // the side arrows stand at y (720 - 24) / 2 = 348 and the other two at x (1280 - 24) / 2 =
        // 628.
        const s32 positions[4][2] = {{mh, (h - 24) / 2},
                                     {w - mh - 24, (h - 24) / 2},
                                     {(w - 24) / 2, mv},
                                     {(w - 24) / 2, h - mv - 24}};
        for (s32 i = 0; i < 4; ++i) {
            arrows_[i].playAnimation(arrowStates[i],
                                     sprites::ArrowSprite::animationName(arrowStates[i]), 0, false);
            arrows_[i].setPosition(positions[i][0], positions[i][1]);
            arrows_[i].setVisible(true);
        }
        returnButton_ = hud::HudButton::create(hud::returnToPemoButton);
        pauseButton_ = hud::HudButton::create(hud::pauseButton);
        // A button that could not be created stays null, which later uses have to test for. The
        // rest start hidden and fully faded out.
        for (const auto& b : {returnButton_, pauseButton_}) {
            if (b) {
                b->setFadeStep(hudAlphaStep_);
                b->setAlphaNow(false);
                b->shown = false;
            }
        }
        menus_ = menusFactory_ ? menusFactory_(*this) : nullptr;
    }
    panDirection_ = 1;
    slideOffset_ = screenW_;
    // On a restart fade_ keeps its value, so a fade in progress carries on across the load.
    if (!restart) {
        fade_ = 0;
    }
    // Needs the hero in its start position and the level's size in pixels, both set by setupLevel.
    // Outside cutscenes the target found here is also stored as the return point.
    centerCameraOnHero();
    if (id.kind != levels::Cutscene) {
        returnX_ = camera_.getTargetX();
        returnY_ = camera_.getTargetY();
    }
    // Jumping to its own target puts the camera there at once, so it does not travel from where
    // the last level left it.
    camera_.jumpTo(camera_.getTargetX(), camera_.getTargetY());
    if (id.kind == levels::Cutscene) {
        zoomAllowed_ = false;
    }
    pathCursor_->setVisible(false, false);
    // On a restart the button is the one used before and may still be showing.
    if (pauseButton_) {
        pauseButton_->shown = false;
        pauseButton_->setAlphaNow(false);
    }
    return true;
}

// Fills the containers from the level data, whose entity positions count cells while sprites are
// placed in pixels. On failure level_ is null, the flow is set to LeaveLevel and the sprites of
// the previous level are already gone.
bool Game::setupLevel(const levels::LevelId& id, bool sameLevel) {
    if (!sameLevel) {
        setupReadyPanel();
    }
    achievements::resetLevelCounters();
    monsters_.reset(0);
    eggs_.reset(0);
    bridgeBuilders_.reset(0);
    crates_.reset(0);
    switchBricks_.reset(0);
    items_.reset(0);
    // Points into items_, so it has to go with them; applySelectedItem would otherwise call a
    // destroyed button.
    selected_ = nullptr;
    bubbleCharges_.clear();
    crateUnderConstruction_->setState(sprites::CrateSprite::Inactive);
    for (sprites::Sprite& ghost : ghosts_) {
        ghost.setVisible(false);
    }
    level_ = levelSource_ ? levelSource_(id) : levels::loadLevel(id);
    if (!level_) {
        flow_.setState(main::LeaveLevel);
        return false;
    }
    levelWidth_ = level_->getWidth() * cellPixels;
    levelHeight_ = level_->getHeight() * cellPixels;
    shoebox_->load(paths::getShoeboxPath(id), float(levelWidth_), float(levelHeight_), 4.0f / 3.0f);
    levels::decorateTiles(level_.get(), id.world);
    const levels::LevelEntity& start = level_->getHeroStart();
    hero_->setPosition(start.x * cellPixels, start.y * cellPixels);
    hero_->setVisible(true);
    // Owned by the level. The path grid made below reads the same bytes, so neither may be used
    // once level_ is gone.
    levels::AttributeLayer* grid = level_->getAttributes().get();
    if (!grid || grid->getCount() == 0) {
        level_.reset();
        flow_.setState(main::LeaveLevel);
        return false;
    }
    for (const levels::LevelEntity& e : level_->getEggs()) {
        auto egg = std::make_unique<sprites::EggSprite>(this);
        egg->setPosition(e.x * cellPixels, e.y * cellPixels);
        egg->setVisible(true);
        egg->setState(sprites::EggSprite::IdleState);
        // An egg covers two by two cells: one at (5, 7) marks (5, 7), (6, 7), (5, 8) and (6, 8).
        // The mark is or-ed in so the terrain bits survive, and an egg on the last column or row
        // marks just the cells that exist.
        for (s32 dy = 0; dy < 2; ++dy) {
            for (s32 dx = 0; dx < 2; ++dx) {
                if (grid->contains(e.x + dx, e.y + dy)) {
                    grid->set(e.x + dx, e.y + dy,
                              grid->get(e.x + dx, e.y + dy) | levels::AttributeLayer::EggMark);
                }
            }
        }
        eggs_.add(std::move(egg));
    }
    for (const levels::LevelEntity& m : level_->getMonsters()) {
        auto monster = std::make_unique<sprites::MonsterSprite>(this, id.world);
        monster->setPosition(m.x * cellPixels, m.y * cellPixels);
        monster->setVisible(true);
        // Either of bits 3 and 4 turns the monster left: kinds 8, 16 and 24 face left, kinds 0 to
        // 7 right.
        monster->setDirection((m.kind & 0x18) ? sprites::MonsterSprite::Left
                                              : sprites::MonsterSprite::Right);
        monster->setState(sprites::MonsterSprite::Appear);
        monsters_.add(std::move(monster));
    }
    for (const levels::LevelEntity& o : level_->getObjects()) {
        // The low three bits must be 5, and the bits from 5 up choose between a switch brick (0)
        // and a bubble charge (2); other objects are passed over. For a charge, bits 3 and 4 give
        // the amount: kind 0x4D has 5 in the low bits, 2 at the top and 1 in between, so (1 + 1) *
        // 5 = 10.
        if ((o.kind & 7) != 5) {
            continue;
        }
        if ((o.kind >> 5) == 0) {
            auto brick = std::make_unique<sprites::SwitchBrick>(this);
            brick->setPosition(o.x * cellPixels, o.y * cellPixels);
            brick->setVisible(true);
            brick->setState(sprites::SwitchBrick::Solid);
            brick->occupyCells();
            switchBricks_.add(std::move(brick));
        } else if ((o.kind >> 5) == 2) {
            bubbleCharges_.push_back(
                {o.x * cellPixels, o.y * cellPixels, (((o.kind >> 3) & 3) + 1) * 5});
        }
    }
    if (id.kind != levels::Cutscene) {
        setupItemBar();
    }
    // Assigning over a live pathGrid_ would free the grid while the old tracer still points at it,
    // so an old set is taken down in the proper order first.
    deletePathObjects();
    // Made after the egg marks and the bricks have gone into the attribute bytes, so the path code
    // starts from the complete grid.
    pathGrid_ = std::make_unique<PathGrid>(AttributeView(*grid));
    pathTracer_ = std::make_unique<PathTracer>(pathGrid_.get());
    pathCursor_ = std::make_unique<PathCursor>(pathHost_);
    pathCountdown_ = -1;
    pathHoldFrames_ = 0;
    return true;
}

void Game::deletePathObjects() {
    // The tracer reads the grid, the cursor reads the level: both go first.
    pathCursor_.reset();
    pathTracer_.reset();
    pathGrid_.reset();
}

// Makes six buttons whatever the level offers. An item the level does not list is shown as
// unavailable if the save knows it and as locked otherwise, which includes having no save.
void Game::setupItemBar() {
    // The level's uses by item type; the first entry of a type counts, and the
    // codes the bar has no own slot for share the bridge builder's.
    std::map<s32, s32> counts;
    for (const levels::LevelItem& item : level_->getItems()) {
        if (item.code == 0) {
            continue;
        }
        const s32 type = item.code == 4 || item.code > 9 ? 4 : item.code;
        // emplace leaves an existing entry alone: code 4 with 3 uses followed by code 12 with 5
        // uses gives type 4 just 3 uses.
        counts.emplace(type, item.count);
    }
    static constexpr s32 worldItems[] = {7, 8, 9, 6};
    const s32 worldItem =
        levelId_.world >= 1 && levelId_.world <= 4 ? worldItems[levelId_.world - 1] : 7;
    // Bar order from left to right. A listed item of another world, such as type 9 in world 1, has
    // no place here and is dropped.
    const s32 order[] = {4, 5, worldItem, 3, 2, 1};
    bool given[7] = {};
    itemsPresent_ = 0;
    const profile::SaveData* save = profile::SaveData::getInstance();
    for (s32 type : order) {
        const auto found = counts.find(type);
        s32 status = sprites::ItemSprite::Usable;
        s32 uses = 0;
        if (found != counts.end()) {
            uses = found->second;
        } else {
            status = save && save->isItemAvailable(type) ? sprites::ItemSprite::Unavailable
                                                         : sprites::ItemSprite::Locked;
        }
        s32 number = 0;
        // Draws until a number from 1 to 6 is found that no other button has. This ends because
        // there are six buttons for six numbers; a seventh entry in order would keep it looping
        // for ever.
        do {
            number = s32(kx::math::Random::getStatic().getNext(6)) + 1;
        } while (given[number]);
        given[number] = true;
        items_.add(
            sprites::ItemSprite::create(sprites::ItemType(type), uses, number, status, this));
        itemsPresent_ += status == sprites::ItemSprite::Usable;
    }
    layoutItemBar();
}

// Also usable after a change of screen size, since it only repositions. Six items take 72 * 6 - 32
// = 400 pixels, so on a screen 1280 wide the first stands at 640 - 200 = 440 and the last at 440 +
// 360 = 800.
void Game::layoutItemBar() {
    eggCounter_->layout();
    const s32 n = items_.size();
    for (s32 i = 0; i < n; ++i) {
        items_.at(i)->setBarPosition(screenW_ / 2 - (72 * n - 32) / 2 + 72 * i, screenH_ - 80);
    }
}

// Draws the word once into a texture as large as the panel image; the text and its shadow are two
// quads over that same texture. A step that fails returns early and leaves the later parts empty,
// and the level load goes on.
void Game::setupReadyPanel() {
    readyImage_.reset();
    readyTextQuad_.reset();
    readyShadowQuad_.reset();
    readyText_.reset();
    if (!readyImage_.load("hud/forestfalls/Ready.png", 0, 0)) {
        return;
    }
    const s32 w = readyImage_.getCellWidth(), h = readyImage_.getCellHeight();
    readyText_ = kx::engine::renderer::Texture::create(s16(w), s16(h));
    if (!readyText_) {
        return;
    }
    readyText_->setAddressMode(0, 0);
    readyText_->setFilter(1, 1, 0);
    const kx::math::ColorRGBA text = cfg::getColor("pemo.game.ready_panel.text_color");
    const kx::math::ColorRGBA shadow = cfg::getColor("pemo.game.ready_panel.shadow_color");
    readyTextAlpha_ = text.a;
    readyShadowAlpha_ = shadow.a;
    readyTextQuad_ = kx::engine::renderer::QuadSprite::createFromTexture(readyText_, text);
    readyShadowQuad_ = kx::engine::renderer::QuadSprite::createFromTexture(readyText_, shadow);
    static const char* const names[] = {"smallfont", "badgefont", "font", "smallheader",
                                        "largefont"};
    const std::string wanted = cfg::getString("pemo.game.ready_panel.glyphset");
    // The position in names is used directly as the glyph set number, so the list has to keep the
    // order of the sets. An unknown name leaves the default.
    s32 set = res::Font;
    for (s32 i = 0; i < 5; ++i) {
        if (wanted == names[i]) {
            set = i;
        }
    }
    const kx::engine::glyph::GlyphSet* glyphs = res::getGlyphSet(set);
    if (!glyphs) {
        return;
    }
    const std::wstring ready = loc::getText(loc::Ingame, "READY");
    kx::engine::renderer::TextureLock lock = readyText_->lock();
    lock.clear();
    const s32 line = s32(glyphs->lineHeight);
    // Drawn in white so that the quads' own colours tint it. With a panel 300 x 100, a text 200
    // wide and a line height of 30, it starts at x 50 and y 35 + 30 - 5 = 60.
    glyphs->drawText(ready, (w - glyphs->getTextWidth(ready, -1)) / 2, (h - line) / 2 + line - 5,
                     lock, {255, 255, 255, 255}, -1);
}

// The order of the add calls is the order of drawing, from back to front. The list owns what it is
// given, and deleteAll frees it.
bool Game::buildLayers() {
    waterfalls_.clear();
    spriteLayer_ = nullptr;
    ghostLayer_ = nullptr;
    const s32 count = level_->getTileLayerCount();
    // Four layers put the objects in layer 2 and the water in layer 3; any other count takes them
    // from layers 0 and 1.
    objectLayerIndex_ = count == 4 ? 2 : 0;
    waterLayerIndex_ = count == 4 ? 3 : 1;
    tileLayers_.clear();
    // Keeps the level's own numbering, with null where a layer could not be made. tileLayers_
    // leaves such gaps out, so its positions can differ from the level's indices.
    std::vector<gamelayers::TileLayer*> built(size_t(std::max(count, 0)), nullptr);
    for (s32 i = 0; i < count; ++i) {
        built[size_t(i)] = gamelayers::TileLayer::create(level_->getTileLayer(i), levelId_.world);
        if (built[size_t(i)]) {
            tileLayers_.push_back(built[size_t(i)]);
        }
    }
    // Gives null for a layer the level lacks or that failed, and the result goes straight to add,
    // which therefore has to accept null.
    auto tile = [&](s32 n) -> gamelayers::GameLayer* {
        return n < count ? built[size_t(n)] : nullptr;
    };
    layers_->add(tile(0));
    layers_->add(new gamelayers::ParticlesLayer(1));
    layers_->add(tile(1));
    spriteLayer_ = new gamelayers::SpriteLayer();
    // The layer is given the containers and not the single sprites, so crates or bridges added
    // during play need no change here.
    for (sprites::Renderable* r : std::initializer_list<sprites::Renderable*>{
             &eggs_, bullet_.get(), hero_.get(), &monsters_, &bridgeBuilders_,
             crateUnderConstruction_.get(), &crates_, &switchBricks_}) {
        spriteLayer_->add(r);
    }
    layers_->add(spriteLayer_);
    layers_->add(new gamelayers::ParticlesLayer(2));
    layers_->add(tile(2));
    layers_->add(new gamelayers::ParticlesLayer(3));
    layers_->add(tile(3));
    ghostLayer_ = new gamelayers::SpriteLayer();
    for (sprites::Sprite& ghost : ghosts_) {
        ghostLayer_->add(&ghost);
    }
    layers_->add(ghostLayer_);
    layers_->add(new gamelayers::ParticlesLayer(4));
    // Layers beyond the fourth are drawn last, over everything, so none is lost.
    for (s32 i = 4; i < count; ++i) {
        layers_->add(tile(i));
    }
    // Held by Game and not by the list, so layers_ neither draws nor deletes them; both clean-ups
    // reset them separately.
    particles5_ = std::make_unique<gamelayers::ParticlesLayer>(5);
    particles6_ = std::make_unique<gamelayers::ParticlesLayer>(6);
    // The index test protects the access to built: with a single layer the water index is 1 and
    // there is nothing to look at.
    if (levelId_.world == 1 && waterLayerIndex_ < count) {
        startWaterfallEffects(built[size_t(waterLayerIndex_)]);
    }
    if (levelId_.world == 4 && objectLayerIndex_ < count) {
        startBubbleChargeEffects(built[size_t(objectLayerIndex_)]);
    }
    sprites::SpriteTracker::registerParticleEffects();
    return true;
}

// Finds the ends of each horizontal run of fall tiles. With falls in columns 5 to 7, column 5 gets
// the left effect at x 160 and column 7 the right one at 224 + 32 = 256. An end that touches the
// level's border gets none.
void Game::startWaterfallEffects(gamelayers::TileLayer* layer) {
    const levels::TileLayerData* data = layer ? layer->data : nullptr;
    if (!data) {
        return;
    }
    auto isFall = [&](s32 c, s32 r) { return data->get(c, r) == 248 || data->get(c, r) == 249; };
    const std::string base =
        paths::getBasePath() + "fx/particles/effects/" + worldName(1) + "/waterfall_";
    for (s32 r = 0; r < data->getHeight(); ++r) {
        for (s32 c = 0; c < data->getWidth(); ++c) {
            if (!isFall(c, r)) {
                continue;
            }
            const float x = float(32 * c), y = float(32 * r);
            if (c > 0 && !isFall(c - 1, r) && particles()) {
                if (ParticleEffect* e =
                        particles()->createEffect(base + "left.xml", nullptr, effectScale, ~0u)) {
                    // Effects have y pointing up, so the row is negated: row 3 gives -(96 + 26) =
                    // -122.
                    e->setPosition(x, -(y + 26), 0);
                    e->setState(0);
                }
            }
            if (c + 1 < data->getWidth() && !isFall(c + 1, r)) {
                if (particles()) {
                    if (ParticleEffect* e = particles()->createEffect(base + "right.xml", nullptr,
                                                                      effectScale, ~0u)) {
                        e->setPosition(x + 32, -(y + 26), 0);
                        e->setState(0);
                    }
                }
                // One entry for each right end, recorded even without a particle manager, because
                // playWorldAmbience uses the list to decide on the waterfall sound.
                waterfalls_.push_back({c, r});
            }
        }
    }
}

void Game::startBubbleChargeEffects(gamelayers::TileLayer* layer) {
    const levels::TileLayerData* data = layer ? layer->data : nullptr;
    if (!data || !particles()) {
        return;
    }
    const std::string path =
        paths::getBasePath() + "fx/particles/effects/" + worldName(4) + "/bubblecharge.xml";
    for (s32 r = 0; r < data->getHeight(); ++r) {
        for (s32 c = 0; c < data->getWidth(); ++c) {
            // Each tile above 249 gets its own effect, centred across the tile: column 2, row 1
            // gives x 80 and y -58.
            if (data->get(c, r) > 249) {
                if (ParticleEffect* e =
                        particles()->createEffect(path, nullptr, effectScale, ~0u)) {
                    e->setPosition(float(32 * c + 16), -float(32 * r + 26), 0);
                    e->setState(0);
                }
            }
        }
    }
}

// Creates the effects ahead of play and keeps them in preloaded_. The result only tells whether
// this was tried; loadLevel ignores it.
bool Game::preloadEffects() {
    if (!particles() || levelId_.world < 1 || levelId_.world > 4) {
        return false;
    }
    // The paths below are relative, unlike those of the waterfalls, so the working directory has
    // to be right first.
    paths::applyWorkingDirectory();
    // Both tables are indexed by world - 1 and need an entry for each of the four worlds, even an
    // empty one.
    static const std::vector<std::vector<const char*>> worldEffects = {
        {"bridgebuilder.xml", "freeze_hit_left.xml", "freeze_hit_right.xml", "grab_egg.xml"},
        {"bridgebuilder.xml", "grab_egg.xml", "brick_switch.xml", "trigger_trap.xml",
         "set_trap.xml"},
        {"bridgebuilder.xml", "grab_egg.xml", "brick_switch.xml"},
        {"bridgebuilder.xml", "bubble_fill_5.xml", "bubble_fill_10.xml", "bubble_fill_15.xml",
         "freeze_hit_left.xml", "freeze_hit_right.xml", "grab_egg.xml", "brick_switch.xml"}};
    static const std::vector<std::vector<const char*>> heroEffects = {
        {}, {"land.xml"}, {"land.xml"}, {"land.xml", "bubbledisable.xml"}};
    const std::string world = worldName(levelId_.world);
    auto add = [&](const std::string& path, float scale) {
        // A failed effect is left out and does not stop the load.
        if (ParticleEffect* e = particles()->createEffect(path, nullptr, scale, ~0u)) {
            preloaded_.push_back(e);
        }
    };
    for (const char* name : worldEffects[size_t(levelId_.world - 1)]) {
        add("fx/particles/effects/" + world + "/" + name, effectScale);
    }
    for (const char* name : heroEffects[size_t(levelId_.world - 1)]) {
        add("fx/particles/pollimo/" + world + "/" + name, effectScale);
    }
    for (const char* name : {"effects/level_start.xml", "effects/level_end.xml",
                             "effects/level_end_zoom.xml", "effects/icon_press.xml"}) {
        add(std::string("fx/particles/") + name, 1.0f);
    }
    return true;
}

// The shoebox and the hero give up their effects before destroyAll frees them. The maps and
// preloaded_ hold bare pointers to the same effects and must be emptied along with it.
void Game::clearLevelEffects() {
    shoebox_->removeParticleEffects();
    // Every effect goes with the level: the hero registers its own again.
    hero_->unregisterParticleEffects();
    trapEffects_.clear();
    effectHandles_.clear();
    if (particles()) {
        particles()->destroyAll();
    }
    preloaded_.clear();
}

// The lighter clean-up for a restart of the same level. The sprite containers stay filled until
// setupLevel resets them.
void Game::releaseLevel() {
    deletePathObjects();
    level_.reset();
    layers_->deleteAll();
    spriteLayer_ = nullptr;
    ghostLayer_ = nullptr;
    particles5_.reset();
    particles6_.reset();
    tileLayers_.clear();
    shoebox_->removeParticleEffects();
    shoebox_->getBackground().clear();
    shoebox_->getForeground().clear();
    clearLevelEffects();
}

void Game::startLevel(bool restarted) {
    if (!level_) {
        // A level that did not load has already sent the flow back to the menu.
        return;
    }
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    // On a restart the music is not chosen anew, only brought back from silence.
    if (!restarted) {
        playLevelMusic();
    }
    musicFadeMode_ = 1;
    musicVolume_ = 0;
    if (sound) {
        sound->setVolume(audio::Music, 0);
        sound->stop(audio::Ambient);
    }
    // Must come after the stop of the ambient channel above, which would silence it again.
    playWorldAmbience();
    setState(StartZoom);
    // One frame of play and of particles is run at once, so the first picture drawn already shows
    // a level in motion.
    update(1.0f / 60.0f);
    if (particles()) {
        particles()->update(0.0167f, ~0u);
    }
}

void Game::playLevelMusic() {
    // The level texts name each level's music; the menu holds them.
    if (flow_.menu) {
        flow_.menu->playLevelMusic(levelId_);
    }
}

void Game::playWorldAmbience() {
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (!sound || levelId_.world < 1 || levelId_.world > 4) {
        return;
    }
    // World 3 becomes Ambience(2), so the enum has to list the worlds in order. The waterfall
    // sound depends on buildLayers having filled waterfalls_.
    sound->playAmbience(audio::Ambience(levelId_.world - 1));
    if (levelId_.world == 1 && !waterfalls_.empty()) {
        sound->playAmbience(audio::WaterfallAmbience);
    }
}

// The full clean-up. loadLevel calls it before the first level as well, and the destructor calls
// it whatever the state, so each step has to cope with nothing being loaded.
void Game::unloadLevel() {
    if (worldEffect_) {
        worldEffect_->setEnabled(false);
    }
    particles5_.reset();
    particles6_.reset();
    clearLevelEffects();
    hero_->clearHandles();
    deletePathObjects();
    level_.reset();
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->stop(audio::Ambient);
        sound->stop(audio::Effects);
    }
    if (input::RumbleManager* rumble = input::RumbleManager::getInstance()) {
        rumble->stopAll();
    }
    shoebox_->getBackground().clear();
    shoebox_->getForeground().clear();
    tileLayers_.clear();
    readyImage_.reset();
    readyTextQuad_.reset();
    readyShadowQuad_.reset();
    readyText_.reset();
    topBar_.reset();
    bottomBar_.reset();
    returnButton_.reset();
    pauseButton_.reset();
    menus_.reset();
    monsters_.clear();
    eggs_.clear();
    bridgeBuilders_.clear();
    crates_.clear();
    switchBricks_.clear();
    items_.clear();
    selected_ = nullptr;
    bubbleCharges_.clear();
    layers_->deleteAll();
    spriteLayer_ = nullptr;
    ghostLayer_ = nullptr;
    state_ = NoLevel;
    // -1 is none of the GameState values, so the input code can tell that no level is there.
    input::inputContext().gameState = -1;
}

// Moves the selection from the old button to the one at selectedIndex_, which the caller sets
// first. The old selected_ must be null or still alive.
void Game::applySelectedItem() {
    if (selected_) {
        selected_->setSelected(false);
        selected_->setHovered(false);
        selected_->setPressed(false);
    }
    selected_ = items_.at(selectedIndex_);
    s32 costume = 0;
    if (selected_) {
        selected_->setSelected(true);
        const s32 type = selected_->getType();
        // Types 6 and 7 share costume 2 and type 9 has costume 1. The rest, type 8 included, use
        // costume 0, as does an empty selection.
        costume = type == 6 || type == 7 ? 2 : type == 9 ? 1 : 0;
    }
    hero_->setCostume(costume);
}

}  // namespace pollimo::game
