// What the level play offers the sprites of its level.
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "game/achievements/achievements.h"
#include "game/audio/audio_manager.h"
#include "game/effects/blur_effect.h"
#include "game/game/game.h"

#include <cmath>

#include "game/game/path_cursor.h"
#include "game/game/path_grid.h"
#include "game/game/path_tracer.h"
#include "game/gamelayers/sprite_layer.h"
#include "game/gamelayers/tile_layer.h"
#include "game/hud/hud_button.h"
#include "game/input/rumble_manager.h"
#include "game/levels/pemo_level.h"
#include "game/levels/tile_layer_data.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"
#include "game/paths/paths.h"
#include "game/profile/save_data.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/egg_counter.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/switch_brick.h"

namespace pollimo::game {

namespace {

using kx::engine::particles::ParticleEffect;
using kx::engine::particles::ParticleEffectManager;

ParticleEffectManager* particles() {
    return ParticleEffectManager::instance;
}

// Compares the name with that of each cue in turn. An unknown name returns false and leaves out
// untouched, so the callers use the id only after a true result; a misspelt cue is simply silent.
bool cueByName(const std::string& name, audio::SoundCue& out) {
    for (s32 c = 0; c < audio::soundCueCount; ++c) {
        if (name == audio::soundCueName(audio::SoundCue(c))) {
            out = audio::SoundCue(c);
            return true;
        }
    }
    return false;
}

// A block standing exactly on whole cells whose tile rectangle holds the
// centre of the cell.
template <typename T>
T* findBlockAt(const sprites::SpriteContainer<T>& blocks, s32 cellX, s32 cellY, const T* excluded) {
    const s32 px = cellX * cellPixels + 16, py = cellY * cellPixels + 16;
    for (const auto& block : blocks.sprites()) {
        // A block between two cells is skipped, so one that is still moving does not count as
        // standing in either. The excluded block lets a caller search without finding itself; null
        // excludes none.
        if (block.get() == excluded || block->getX() % cellPixels != 0 ||
            block->getY() % cellPixels != 0) {
            continue;
        }
        const kx::math::Rect<kx::math::Point2> r = block->tileRect();
        // The left and top edges belong to the rectangle, the right and bottom ones do not, so a
        // point on a shared edge matches one of two adjacent blocks and not both.
        if (px >= r.position.x && px < r.position.x + r.width && py >= r.position.y &&
            py < r.position.y + r.height) {
            return block.get();
        }
    }
    return nullptr;
}

}  // namespace

const levels::AttributeLayer* Game::getAttributeGrid() const {
    return level_ ? level_->getAttributes().get() : nullptr;
}

// Takes pixels, y before x, while cellAtPixel wants x first. A point outside the level, or no
// level at all, reads as 0, the same as a cell without attributes.
u8 Game::getAttribute(s32 y, s32 x) const {
    s32 cx = 0, cy = 0;
    return cellAtPixel(x, y, cx, cy) ? getCellAttribute(getAttributeGrid(), cx, cy) : 0;
}

// Returns the value the cell had before. A result of 0 can also mean that nothing was written,
// because the level is absent or the point lies outside the grid.
u8 Game::setAttribute(s32 y, s32 x, u8 value) {
    s32 cx = 0, cy = 0;
    levels::AttributeLayer* grid = level_ ? level_->getAttributes().get() : nullptr;
    if (!grid || !cellAtPixel(x, y, cx, cy) || !grid->contains(cx, cy)) {
        return 0;
    }
    const u8 old = grid->get(cx, cy);
    grid->set(cx, cy, value);
    return old;
}

// Sets bit 0x08 and keeps the others, so 0x01 becomes 0x09. The result is the value from before
// the mark.
u8 Game::markGhostTrap(s32 y, s32 x) {
    return setAttribute(y, x, getAttribute(y, x) | 0x08);
}

void Game::clearEggMark(s32 y, s32 x) {
    if (getAttribute(y, x) & levels::AttributeLayer::EggMark) {
        setAttribute(y, x, getAttribute(y, x) & ~levels::AttributeLayer::EggMark);
    }
}

// Unlike getAttribute this takes x before y, as do getObjectTile and placeBridgeTile. Swapped
// arguments would compile without complaint, since both are s32.
u8 Game::getWaterTile(s32 x, s32 y) const {
    s32 cx = 0, cy = 0;
    const levels::TileLayerData* layer = level_ ? level_->getTileLayer(waterLayerIndex_) : nullptr;
    return layer && cellAtPixel(x, y, cx, cy) ? layer->get(cx, cy) : 0;
}

u8 Game::getObjectTile(s32 x, s32 y) const {
    s32 cx = 0, cy = 0;
    const levels::TileLayerData* layer = level_ ? level_->getTileLayer(objectLayerIndex_) : nullptr;
    return layer && cellAtPixel(x, y, cx, cy) ? layer->get(cx, cy) : 0;
}

levels::TileLayerData* Game::getObjectLayer() {
    return level_ ? level_->getTileLayer(objectLayerIndex_) : nullptr;
}

// Has to follow direct writes to the tile data. placeBridgeTile and triggerGhostTrap write all
// their cells first and call it once at the end, as it goes through every tile layer.
void Game::rebuildTileLayers() {
    for (gamelayers::TileLayer* layer : tileLayers_) {
        layer->buildStatic();
    }
}

// Writes tile 1 into the object layer and returns the tile it replaced, so a caller can keep it. 0
// is also the answer when there is no layer or the cell is outside it.
u8 Game::placeBridgeTile(s32 x, s32 y) {
    s32 cx = 0, cy = 0;
    levels::TileLayerData* layer = getObjectLayer();
    if (!layer || !cellAtPixel(x, y, cx, cy) || !layer->contains(cx, cy)) {
        return 0;
    }
    const u8 old = layer->get(cx, cy);
    layer->set(cx, cy, 1);
    rebuildTileLayers();
    return old;
}

void Game::markTileLayersDirty() {
    for (gamelayers::TileLayer* layer : tileLayers_) {
        layer->markDirty();
    }
}

sprites::CrateSprite* Game::findCrateAt(s32 cellX, s32 cellY,
                                        const sprites::CrateSprite* excluded) {
    // The attribute grid serves as the bounds check; without a level there is no grid, and the
    // search finds nothing.
    const levels::AttributeLayer* grid = getAttributeGrid();
    if (!grid || !grid->contains(cellX, cellY)) {
        return nullptr;
    }
    return findBlockAt(crates_, cellX, cellY, excluded);
}

sprites::SwitchBrick* Game::findSwitchBrickAt(s32 cellX, s32 cellY,
                                              const sprites::SwitchBrick* excluded) {
    const levels::AttributeLayer* grid = getAttributeGrid();
    if (!grid || !grid->contains(cellX, cellY)) {
        return nullptr;
    }
    return findBlockAt(switchBricks_, cellX, cellY, excluded);
}

bool Game::isSwitchBrickAt(s32 x, s32 y) {
    s32 cx = 0, cy = 0;
    return cellAtPixel(x, y, cx, cy) && findSwitchBrickAt(cx, cy, nullptr) != nullptr;
}

// Crates and switch bricks block through the search by cell, which needs them exactly aligned.
// Frozen monsters are tested separately and need no alignment.
bool Game::isBlockingSpriteAt(s32 cellX, s32 cellY) {
    if (findCrateAt(cellX, cellY, nullptr) || findSwitchBrickAt(cellX, cellY, nullptr)) {
        return true;
    }
    for (const auto& m : monsters_.sprites()) {
        if (m->getState() == sprites::MonsterSprite::Frozen) {
            // A frozen monster covers two by two cells counted from the cell of its position: at
            // cell (5, 3) it blocks columns 5 and 6 in rows 3 and 4.
            const s32 mx = m->getX() / cellPixels, my = m->getY() / cellPixels;
            if (cellX >= mx && cellX < mx + 2 && cellY >= my && cellY < my + 2) {
                return true;
            }
        }
    }
    return false;
}

sprites::ItemSprite* Game::findItemButton(s32 type) {
    for (const auto& item : items_.sprites()) {
        if (item->getType() == type) {
            return item.get();
        }
    }
    return nullptr;
}

// -1 stands for no selection, so callers can compare the result without testing for null first.
s32 Game::getSelectedItemType() const {
    return selected_ ? s32(selected_->getType()) : -1;
}

// Pointer paths are not part of this level play yet: no cell is on a path.
bool Game::isHeroCellOnPath() const {
    if (!pathGrid_) {
        return false;
    }
    const kx::math::Point2 cell = hero_->getTilePosition();
    // The hero is on a path when his cell has a nonzero direction code with bit 0x20 clear: 0x01
    // counts, 0x21 and 0 do not.
    const u16 code = pathGrid_->getDirection(cell.x, cell.y, false);
    return code != 0 && (code & 0x20) == 0;
}

AttributeView Game::getAttributes() const {
    const levels::AttributeLayer* grid = getAttributeGrid();
    return grid ? AttributeView(*grid) : AttributeView();
}

kx::math::Point2 Game::getPointer() const {
    const input::PointerState& p = flow_.inputController.getPointer();
    return {p.x, p.y};
}

kx::math::Point2 Game::screenToLevel(kx::math::Point2 screen) const {
    const kx::math::Vector3 w = screenToWorld(screen.x, screen.y);
    // Flooring rather than casting keeps points left of or above the level negative: -0.5 becomes
    // -1, where a cast would give 0 and place it in the first pixel.
    return {s32(std::floor(w.x)), s32(std::floor(w.y))};
}

bool Game::isMoveActionDown() const {
    // Read from the controller's buttons, not from actionBits_, so the masking in setActionBits
    // plays no part here.
    for (input::Button b :
         {input::Button::left, input::Button::right, input::Button::up, input::Button::down}) {
        if (flow_.inputController.button(b).down) {
            return true;
        }
    }
    return false;
}

s32 Game::getBubbleUsesLeft() const {
    for (const auto& item : items_.sprites()) {
        if (item->getType() == sprites::ItemType(1)) {
            return item->getUsesLeft();
        }
    }
    return 0;
}

// The item bar and the HUD buttons take clicks before the level does; a
// button that cannot be used takes none but is still in the bar.
bool Game::isPointerOverHud(bool usableItemsOnly) const {
    const input::PointerState& p = flow_.inputController.getPointer();
    for (const auto& item : items_.sprites()) {
        // The flag filters the items only. A HUD button counts with either value, provided it is
        // shown and has a result to give.
        if ((!usableItemsOnly || item->getStatus() == sprites::ItemSprite::Usable) &&
            item->containsPoint(p.x, p.y)) {
            return true;
        }
    }
    for (const auto& b : {returnButton_, pauseButton_}) {
        if (b && b->shown && b->getResult() != hud::HudNothing) {
            return true;
        }
    }
    return false;
}

AttributeView GamePathHost::getAttributes() const {
    return game_.getAttributes();
}
PathHero& GamePathHost::getHero() {
    return game_.getHeroPathView();
}
kx::math::Point2 GamePathHost::getPointer() const {
    return game_.getPointer();
}
bool GamePathHost::isPointerShown() const {
    return game_.flow().inputController.getPointer().shown;
}
input::PemoCursor* GamePathHost::getPointerCursor() {
    return menu::getMenuServices().cursor;
}
kx::math::Point2 GamePathHost::getScreenSize() const {
    return game_.getScreenSize();
}
kx::math::Point2 GamePathHost::screenToLevel(kx::math::Point2 screen) const {
    return game_.screenToLevel(screen);
}
bool GamePathHost::isPlaying() const {
    return game_.getState() == Playing;
}
bool GamePathHost::isHeroCellOnPath() const {
    return game_.isHeroCellOnPath();
}
bool GamePathHost::isMoveActionDown() const {
    return game_.isMoveActionDown();
}
bool GamePathHost::isPointerOverHud() const {
    // False includes the items that cannot be used, so a click on one of them still counts as a
    // click on the HUD and not on the level.
    return game_.isPointerOverHud(false);
}
s32 GamePathHost::getBubbleUsesLeft() const {
    return game_.getBubbleUsesLeft();
}

kx::math::Point2 HeroPathView::getPixelPosition() const {
    return {hero_->getX(), hero_->getY()};
}

// A hero floating from one cell to the next is bound for the next one: its
// bubble paths start there, where it takes its next step and where its uses
// are counted from. Moving left or up, the tile toward zero is that cell
// already.
kx::math::Point2 HeroPathView::getTilePosition() const {
    kx::math::Point2 tile = hero_->getTilePosition();
    const s32 state = hero_->getState();
    // With cells of 32 pixels, a hero floating right at x 112 is in tile 3 and is reported in 4.
    // At x 128 he stands exactly on tile 4, and adding one there would name a cell he is not
    // heading for yet.
    if (state == sprites::PemoSprite::BubbleRight && hero_->getX() % cellPixels != 0) {
        ++tile.x;
    } else if (state == sprites::PemoSprite::BubbleDown && hero_->getY() % cellPixels != 0) {
        ++tile.y;
    }
    return tile;
}

s32 HeroPathView::getState() const {
    return hero_->getState();
}

bool HeroPathView::mayTurn() const {
    return hero_->isStanding() && hero_->isControllable();
}

// The name passed along is not used; the state alone selects what the hero does.
void HeroPathView::playTurn(s32 state, const std::string&) {
    hero_->setState(state);
}

// The pointer refers into the game's own ghosts_, so the caller must not delete it. Numbers
// outside 0 to 4 give null.
sprites::Sprite* Game::getTeleportGhost(s32 n) {
    return n >= 0 && n < 5 ? &ghosts_[n] : nullptr;
}

void Game::playSound(const std::string& cue) {
    if (soundOn()) {
        playCueAlways(cue);
    }
}

// Skips the sound setting that playSound checks, but still does nothing without an audio manager
// or for an unknown cue.
void Game::playCueAlways(const std::string& cue) {
    audio::SoundCue id{};
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (sound && cueByName(cue, id)) {
        sound->playCue(id);
    }
}

// Does not ask soundOn(), so a cue that is already playing can be stopped after the setting was
// turned off.
void Game::stopSound(const std::string& cue) {
    audio::SoundCue id{};
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (sound && cueByName(cue, id)) {
        sound->stopCue(id);
    }
}

void Game::playJingle(s32 jingle) {
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    // Jingles follow the music setting, not the sound setting that playSound obeys.
    if (sound && musicOn()) {
        sound->playJingle(audio::Jingle(jingle));
    }
}

void Game::startRumble(s32 id) {
    input::RumbleManager* rumble = input::RumbleManager::getInstance();
    const profile::SaveData* save = profile::SaveData::getInstance();
    // Starting needs the saved option, and without save data nothing starts. stopRumble leaves the
    // option out, so a running rumble can still be ended once it is switched off.
    if (rumble && save && save->rumble) {
        rumble->play(id);
    }
}

void Game::stopRumble(s32 id) {
    if (input::RumbleManager* rumble = input::RumbleManager::getInstance()) {
        rumble->stop(id);
    }
}

void Game::unlockAchievement(s32 id) {
    achievements::unlock(achievements::AchievementId(id), true);
}

void Game::countAchievement(AchievementEvent event) {
    // There is no default case, so a compiler can warn when a new event is added without being
    // handled here.
    switch (event) {
        case AchievementEvent::MonsterFrozen: achievements::onMonsterFrozen(); break;
        case AchievementEvent::ColdFeet: achievements::countColdFeet(); break;
        case AchievementEvent::ColdFeetReset: achievements::coldFeetFrames = 0; break;
        case AchievementEvent::SnailSucked: achievements::onSnailSucked(); break;
        case AchievementEvent::GhostTrapped: achievements::onGhostTrapped(); break;
        case AchievementEvent::CloseEncounter: achievements::markCloseEncounter(); break;
    }
}

void Game::setActionBits(input::ActionBits bits) {
    // While the scroll modifier is held the directions move only the camera,
    // which reads them from the scroll records: the hero and the path see none.
    if (button(s32(input::Button::scrollModifier)).down) {
        bits &= ~(input::action::directions | input::action::fullStrength);
    }
    actionBits_ = bits;
}

bool Game::isActionHeld(input::ActionBits action) const {
    // One matching bit is enough: a mask of several actions asks whether at least one of them is
    // held.
    if (actionBits_ & action) {
        return true;
    }
    // The frame's bits keep only the held directions and modifiers; use, as
    // the item keys and bar clicks stand for it, is read from its button.
    return (action & input::action::use) != 0 && useButton_.down;
}

bool Game::isActionPressed(input::ActionBits action) const {
    if (flow_.inputController.getPressedBits() & action) {
        return true;
    }
    // Use is not among the frame's bits: its button says, with the item key or
    // the bar click that stands in for it.
    return (action & input::action::use) != 0 && useButton_.pressed;
}

// x and y are written only when the result is true; otherwise the caller's values remain. They are
// level coordinates, converted from the pointer's place on the screen.
bool Game::getPointerPress(s32& x, s32& y) const {
    if (!button(s32(input::Button::select)).pressed) {
        return false;
    }
    const input::PointerState& p = flow_.inputController.getPointer();
    const kx::math::Vector3 w = screenToWorld(p.x, p.y);
    x = s32(w.x);
    y = s32(w.y);
    return true;
}

// A frame clock: the hero's timed windows then depend on the frames played,
// not on the machine, and a replayed level behaves the same each time.
u64 Game::getMilliSeconds() const {
    // With a frame time of 16, frame 600 reads 9600. The clock advances only as frameCount_ does.
    return frameCount_ * u64(flow_.frameTimeMs);
}

const kx::input::ButtonState& Game::button(s32 b) const {
    return flow_.inputController.button(input::Button(b));
}

// Undoes what armGhostTrap set up: the cell loses its attributes, the effect leaves state 0 and
// its map entry is dropped. The tiles are then replaced as well.
void Game::triggerGhostTrap(s32 y, s32 x) {
    s32 cx = 0, cy = 0;
    if (!level_ || !cellAtPixel(x, y, cx, cy)) {
        return;
    }
    if (getAttribute(y, x) != 0) {
        setAttribute(y, x, 0);
    }
    const auto trap = trapEffects_.find({cx, cy});
    if (trap != trapEffects_.end()) {
        // The map holds plain pointers to effects that belong to the manager, which is asked
        // whether the effect still exists before it is touched. The entry is erased either way,
        // after its last use, because erasing invalidates the iterator.
        if (particles() && particles()->containsEffect(trap->second)) {
            trap->second->setState(1);
        }
        trapEffects_.erase(trap);
    }
    // The range runs from the object layer through the water layer, both included, and is cut to
    // the layers the level has: with a water index of 5 and four layers it ends at 3.
    const s32 last = std::min<s32>(waterLayerIndex_, level_->getTileLayerCount() - 1);
    for (s32 i = objectLayerIndex_; i <= last; ++i) {
        if (levels::TileLayerData* layer = level_->getTileLayer(i)) {
            if (layer->contains(cx, cy)) {
                layer->set(cx, cy, 96);
            }
        }
    }
    rebuildTileLayers();
}

void Game::armGhostTrap(s32 y, s32 x) {
    s32 cx = 0, cy = 0;
    // Only the two lowest bits are compared and they must equal 1: 0x05 passes, 0x02 and 0x03 do
    // not. Outside the level the attribute is 0, which fails too.
    if ((getAttribute(y, x) & 3) != 1 || !cellAtPixel(x, y, cx, cy)) {
        return;
    }
    if (particles()) {
        if (ParticleEffect* e = particles()->createEffect(
                paths::getBasePath() + "fx/particles/effects/creepycastle/ghost_trap.xml", nullptr,
                1.0f, ~0u)) {
            // x and y are the corner of the cell, so adding 16 puts the effect in its middle. The
            // entry is keyed by cell rather than pixel, which lets triggerGhostTrap find it from
            // another pixel of the same cell.
            e->setPosition(float(x + 16), -float(y + 16), 0);
            e->setState(0);
            trapEffects_[{cx, cy}] = e;
        }
    }
    // The mark does not depend on the effect: without a particle manager the trap is still armed,
    // only without its particles.
    markGhostTrap(y, x);
}

// Goes through the bricks and then the crates, testing each block once per call. A block without
// support gives its cells back before it changes to the falling state.
void Game::dropUnsupported() {
    for (const auto& brick : switchBricks_.sprites()) {
        if (brick->getState() == sprites::SwitchBrick::Solid && !brick->isSupported()) {
            brick->restoreCells();
            brick->playAnimation(sprites::SwitchBrick::Falling, "switchbrick_fall", 0, false);
        }
    }
    // While a crate is being built no finished crate starts to fall; they are tested again by a
    // later call, once the construction crate is back to Inactive.
    if (crateUnderConstruction_->getState() == sprites::CrateSprite::Inactive) {
        for (const auto& crate : crates_.sprites()) {
            if (crate->getState() == sprites::CrateSprite::Solid && !crate->isSupported()) {
                crate->releaseCells();
                crate->playAnimation(sprites::CrateSprite::Falling, "crate_fall", 0, false);
            }
        }
    }
}

void Game::onCrateFinished(sprites::CrateSprite* crate) {
    if (crate != crateUnderConstruction_.get()) {
        return;
    }
    // The construction crate is reused. Its clone joins the level's crates before the original
    // turns Inactive, because the other order would copy the inactive state. Once Inactive it is
    // accepted by onCrateBuilt again.
    crates_.add(crate->clone());
    crate->playAnimation(sprites::CrateSprite::Inactive, "crate_inactive", 0, false);
}

// Starts the building animation at the given position. The Inactive test allows one construction
// at a time: a call during another one changes nothing and is not counted.
void Game::onCrateBuilt(s32 x, s32 y) {
    sprites::CrateSprite& crate = *crateUnderConstruction_;
    if (crate.getState() != sprites::CrateSprite::Inactive) {
        return;
    }
    crate.setPosition(x, y);
    crate.setVisible(true);
    crate.playAnimation(sprites::CrateSprite::Building, "crate_build", 0, false);
    ++achievements::cratesBuilt;
}

// Ends the player's control at the last egg and at a death in the air. The path helpers and the
// pause button may be absent, so each is tested.
void Game::stopPlayInput() {
    zoomAllowed_ = false;
    pointerPreview_ = false;
    if (pathCursor_) {
        pathCursor_->setVisible(false, false);
    }
    if (pathGrid_) {
        pathGrid_->reset();
    }
    if (pathTracer_) {
        pathTracer_->stop();
    }
    if (pauseButton_) {
        pauseButton_->shown = false;
    }
    // A manual scroll no longer holds the camera after this, which killHeroInAir needs for its
    // call to centerCameraOnHero.
    scrollReturnTimer_ = 0;
    for (const auto& item : items_.sprites()) {
        item->moveOut();
    }
}

void Game::onEggCollected() {
    // The floor keeps the count from going below zero.
    eggsLeft_ = std::max(0, eggsLeft_ - 1);
    achievements::onEggCollected();
    // The last egg ends the play at once, with the jingle and, outside cutscenes, the counter
    // fading in. The grab sound below is played for this egg too.
    if (eggsLeft_ == 0) {
        stopPlayInput();
        playJingle(audio::LevelComplete);
        if (!isCutsceneLevel()) {
            eggCounter_->setState(sprites::EggFadingIn);
        }
    }
    playSound("grab-egg");
}

// The order matters: stopPlayInput clears the scroll timer, the camera is then centred, and
// DeadAir comes last, because centerCameraOnHero ignores a dead hero and the walking test needs
// the state he died in.
void Game::killHeroInAir() {
    stopPlayInput();
    centerCameraOnHero();
    if (spriteLayer_ && ghostLayer_) {
        spriteLayer_->remove(hero_.get());
        // Removing him from the ghost layer before adding him keeps him from being listed there
        // twice.
        ghostLayer_->remove(hero_.get());
        ghostLayer_->add(hero_.get());
    }
    // A hero who dies between two cells while walking is first put on a whole tile.
    if (hero_->isMisaligned() && (heroState() == sprites::PemoSprite::WalkLeft ||
                                  heroState() == sprites::PemoSprite::WalkRight)) {
        hero_->snapToTile();
        hero_->clearMisaligned();
    }
    hero_->setState(sprites::PemoSprite::DeadAir);
}

// Without menus nothing changes, not even the state, since renderHud would have no game over menu
// to draw.
void Game::showGameOver() {
    if (!menus_) {
        return;
    }
    blur_->setEnabled(true);
    menus_->openGameOver();
    state_ = GameOver;
}

// Hands out a number instead of a pointer, so the caller holds nothing that could dangle when the
// manager drops the effect. 0 means that no effect was created.
s32 Game::createEffect(const std::string& path, kx::engine::particles::WorldObject* followed) {
    if (!particles()) {
        return 0;
    }
    ParticleEffect* e = particles()->createEffect(path, followed, 4.0f / 3.0f, ~0u);
    if (!e) {
        return 0;
    }
    const s32 handle = nextEffectHandle_++;
    effectHandles_[handle] = e;
    return handle;
}

void Game::setEffectState(s32 handle, s32 state) {
    const auto found = effectHandles_.find(handle);
    // The manager may have dropped the effect since; only a live one is touched.
    if (found != effectHandles_.end() && particles() &&
        particles()->containsEffect(found->second)) {
        found->second->setState(state);
    }
}

bool Game::hasEffect(const std::string& name) const {
    return particles() && particles()->hasEffect(name);
}

void Game::setEffectStateByName(const std::string& name, s32 state) {
    if (particles()) {
        particles()->setStateByName(name, state);
    }
}

// Handles from createEffect stay in effectHandles_ when their effect is destroyed this way;
// setEffectState asks the manager before it uses one.
void Game::destroyEffectsByName(const std::string& name) {
    if (particles()) {
        particles()->destroyEffectsByName(name);
    }
}

// This overload passes the position on as it is, so y must already grow upward. The one that takes
// y and x expects level pixels and has the sign changed in spawnEffectAtPoint.
void Game::spawnEffectAt(const std::string& name, const kx::math::Vector3& at) {
    if (ParticleEffect* e = findPreloadedEffect(name)) {
        e->setPosition(at);
        e->setState(0);
    }
}

}  // namespace pollimo::game
