// The level play: one object for the whole run that loads a level at a time,
// builds its sprites, layers, scenery and effects, runs its states each frame,
// turns the player's input into item use, draws it with its HUD and hands the
// result of the level to the flow controller.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "game/common/types.h"
#include "game/game/level_control.h"
#include "game/game/level_menus.h"
#include "game/game/level_services.h"
#include "game/game/path_cursor_host.h"
#include "game/game/path_hero.h"
#include "game/game/pemo_camera.h"
#include "game/levels/level_id.h"
#include "game/sprites/arrow_sprite.h"
// The containers' element types are complete here: clang instantiates the
// containers' virtual members, which reach into their sprites, with the class.
// (The bridge builder is named as a class below: an item type has its name.)
#include "game/sprites/bridge_builder.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/egg_counter.h"
#include "game/sprites/egg_sprite.h"
#include "game/sprites/frame_image.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/sprite.h"
#include "game/sprites/sprite_container.h"
#include "game/sprites/switch_brick.h"
#include "platform/input/button_state.h"

namespace kx::engine::particles {
// Types used here just by pointer or reference are declared, not included. A unique_ptr to one of
// them, such as hero_ or shoebox_, needs the full type where it is destroyed, so the constructor
// and destructor have to stay in game.cpp.
class ParticleEffect;
}
namespace kx::engine::renderer {
class QuadSprite;
class Texture;
}  // namespace kx::engine::renderer
namespace pollimo::effects {
class WorldEffect;
class BlurEffect;
class RewindEffect;
}  // namespace pollimo::effects
namespace pollimo::gamelayers {
class GameLayer;
class GameLayerList;
class ParticlesLayer;
class SpriteLayer;
class TileLayer;
}  // namespace pollimo::gamelayers
namespace pollimo::hud {
class HudButton;
}
namespace pollimo::levels {
class PemoLevel;
}
namespace pollimo::main {
class FadeOverlay;
class FlowController;
}  // namespace pollimo::main
namespace pollimo::shoebox {
class Shoebox;
}
namespace pollimo::sprites {
class BridgeBuilder;
class BulletSprite;
class CrateSprite;
class EggSprite;
class ItemSprite;
class MonsterSprite;
class PemoSprite;
class SwitchBrick;
}  // namespace pollimo::sprites

namespace pollimo::game {

class PathCursor;
class PathGrid;
class PathTracer;

// The hero as the path cursor sees it.
class HeroPathView : public PathHero {
public:
    // The hero is not owned. Game's constructor sets it, and until then the pointer is null and
    // the other methods have nothing to read.
    void setHero(sprites::PemoSprite* hero) { hero_ = hero; }
    kx::math::Point2 getPixelPosition() const override;
    kx::math::Point2 getTilePosition() const override;
    s32 getState() const override;
    bool mayTurn() const override;
    void playTurn(s32 state, const std::string& animation) override;

private:
    sprites::PemoSprite* hero_ = nullptr;
};

class Game;

// The level play as the path cursor sees it.
class GamePathHost : public PathCursorHost {
public:
    // Stores the reference alone and is built while Game is still under construction, so nothing
    // may be called through it at that point.
    explicit GamePathHost(Game& game) : game_(game) {}
    AttributeView getAttributes() const override;
    PathHero& getHero() override;
    kx::math::Point2 getPointer() const override;
    bool isPointerShown() const override;
    input::PemoCursor* getPointerCursor() override;
    kx::math::Point2 getScreenSize() const override;
    kx::math::Point2 screenToLevel(kx::math::Point2 screen) const override;
    bool isPlaying() const override;
    bool isHeroCellOnPath() const override;
    bool isMoveActionDown() const override;
    bool isPointerOverHud() const override;
    s32 getBubbleUsesLeft() const override;

private:
    Game& game_;
};

// loadLevel and unloadLevel set NoLevel, and startLevel goes from there to StartZoom. No value may
// become -1, which unloadLevel writes to the input context for no level.
enum GameState : s32 {
    NoLevel = 0,
    Intro = 1,
    Playing = 2,
    Paused = 3,
    CameraReturn = 4,
    StartZoom = 5,
    EndFade = 6,
    GameOver = 7,
    Restart = 8,
    Unused = 9,
    ZoomOut = 10,
    Overview = 11,
    ZoomIn = 12,
};

// Read from the level's objects by setupLevel. Two bits of the object's kind choose the amount, so
// it is 5, 10, 15 or 20.
struct BubbleCharge {
    s32 x, y;  // pixels
    s32 amount;
};

// Menus reach it as LevelControl, sprites as LevelServices and the egg counter as EggCountSource.
// Call loadLevel first and startLevel only after that; update and render then work on the loaded
// level. One object serves level after level, so state that must not carry over has to be reset in
// loadLevel, setupLevel or a clean-up.
class Game : public LevelControl, public LevelServices, public sprites::EggCountSource {
public:
    explicit Game(main::FlowController& flow);
    ~Game() override;
    // The sprites and the path host hold this object's address, which a copy would leave pointing
    // at the original.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Lifecycle.
    bool loadLevel(const levels::LevelId& id, bool restart) override;
    // Does nothing when no level is loaded. With restarted set, the level's music is not chosen
    // again.
    void startLevel(bool restarted) override;
    void unloadLevel();

    // Frame.
    bool update(float dt);
    s32 render();
    void setState(s32 s) override;
    void setActionBits(input::ActionBits bits);

    // Ends of a level, for the menus and the hero.
    void restartLevel(bool afterGameOver) override;
    // The levels play on one object, so the outcome is kept in levelResult_ until the next
    // loadLevel sets it back to Running.
    void completeLevel(bool byWildcard) override;
    void quitLevel() override;
    void openPauseMenu(s32 resumeState, bool muteNow);
    void pauseIfPlaying();
    void onActivate();
    void onDeactivate();
    void onDeviceReset();
    void muteMusic();
    void fadeHud(s32 delta) override;
    void fadeInMenuBlur() override;
    void fadeOutMenuBlur() override;
    // Hands out the field itself, so callers can change the fade directly. A load that is not a
    // restart sets it to 0.
    s32& fadeValue() override { return fade_; }
    void setMusicFade(s32 mode, float volume) override;

    kx::math::Vector3 screenToWorld(s32 sx, s32 sy) const;
    kx::math::Vector3 screenToCell(s32 sx, s32 sy) const;

    // Camera.
    void updateCamera();
    void centerCameraOnHero(sprites::Sprite* sprite = nullptr);
    void clampCameraTarget();
    void layoutZoom();
    void updateZoomSteps();

    // Effects.
    kx::engine::particles::ParticleEffect* findPreloadedEffect(const std::string& name) const;
    void spawnScreenEffect(const std::string& name) override;
    void spawnEffectAtPoint(const std::string& name, s32 x, s32 y);
    // Takes y before x, the reverse of spawnEffectAtPoint above. Both are plain integers, so a
    // swapped pair compiles without a word.
    void spawnEffectAt(const std::string& name, s32 y, s32 x);

    // Item use.
    void updateItemBar();
    void useSelectedItem();
    void updateWaterAndBubbles();
    void applySelectedItem();
    void layoutItemBar();

    static std::string worldName(s32 world);

    // Where levels come from; by default the level files of the data folder.
    // The solution player and tests hand in levels of their own.
    using LevelSource = std::function<std::shared_ptr<levels::PemoLevel>(const levels::LevelId&)>;
    // Takes effect at the next loadLevel; an empty function brings the level files back, and a
    // null level makes the load fail. setupLevel writes egg marks into the level it receives, so a
    // source that returned the same object twice would hand those marks over too.
    void setLevelSource(LevelSource source) { levelSource_ = std::move(source); }

    // The in-game menus come from here once a level is loaded afresh.
    void setMenusFactory(LevelMenusFactory factory) { menusFactory_ = std::move(factory); }

    // How the last level ended, for the solution player and tests.
    enum LevelResult : s32 { Running = 0, Completed = 1, Skipped = 2, Quitted = 3 };
    s32 getLevelResult() const { return levelResult_; }

    // Readers for the flow controller, the menus and tests.
    s32 getState() const { return state_; }
    s32 getResumeState() const { return resumeState_; }
    s32 getNextFlowState() const { return nextFlowState_; }
    s32 getFade() const { return fade_; }
    s32 getSlideOffset() const { return slideOffset_; }
    s32 getEggTotal() const { return eggTotal_; }
    float getZoomProgress() const { return zoomProgress_; }
    bool isZoomAllowed() const { return zoomAllowed_; }
    s32 getFitMode() const { return fitMode_; }
    float getHudAlpha() const { return hudAlpha_; }
    s32 getMenuBlurAmount() const { return blurAmount_; }
    levels::LevelId getLevelId() const override { return levelId_; }
    const PemoCamera& getCamera() const { return camera_; }
    PemoCamera& camera() { return camera_; }
    // Null before the first load, after unloadLevel and after a load that failed in setupLevel.
    // The pointer does not survive the next loadLevel.
    levels::PemoLevel* getLevel() const { return level_.get(); }
    s32 getLevelWidth() const { return levelWidth_; }
    s32 getLevelHeight() const { return levelHeight_; }
    // -1 when no item of the bar can be used.
    s32 getSelectedIndex() const { return selectedIndex_; }
    // Counts in the level's own layer numbering, as getWaterLayerIndex does. It is no index into
    // getTileLayers, which leaves out layers that could not be created, and it can exceed the
    // number of layers the level has.
    s32 getObjectLayerIndex() const { return objectLayerIndex_; }
    s32 getWaterLayerIndex() const { return waterLayerIndex_; }
    const std::vector<BubbleCharge>& getBubbleCharges() const { return bubbleCharges_; }
    sprites::SpriteContainer<sprites::ItemSprite>& items() { return items_; }
    sprites::SpriteContainer<sprites::EggSprite>& eggs() { return eggs_; }
    sprites::SpriteContainer<sprites::MonsterSprite>& monsters() { return monsters_; }
    sprites::SpriteContainer<sprites::SwitchBrick>& switchBricks() { return switchBricks_; }
    sprites::SpriteContainer<sprites::CrateSprite>& crates() { return crates_; }
    sprites::SpriteContainer<class sprites::BridgeBuilder>& bridgeBuilders() {
        return bridgeBuilders_;
    }
    sprites::CrateSprite* getCrateUnderConstruction() { return crateUnderConstruction_.get(); }
    const std::vector<gamelayers::TileLayer*>& getTileLayers() const { return tileLayers_; }
    const gamelayers::GameLayerList& getLayers() const { return *layers_; }
    LevelMenus* getMenus() { return menus_.get(); }
    main::FlowController& flow() const { return flow_; }

    // Level services.
    u8 getAttribute(s32 y, s32 x) const override;
    u8 setAttribute(s32 y, s32 x, u8 value) override;
    u8 markGhostTrap(s32 y, s32 x) override;
    void clearEggMark(s32 y, s32 x) override;
    const levels::AttributeLayer* getAttributeGrid() const override;
    // Takes x before y, whereas the attribute methods above take the row first. Check the order at
    // each call, because the compiler cannot.
    u8 getWaterTile(s32 x, s32 y) const override;
    u8 getObjectTile(s32 x, s32 y) const override;
    levels::TileLayerData* getObjectLayer() override;
    u8 placeBridgeTile(s32 x, s32 y) override;
    void markTileLayersDirty() override;
    sprites::CrateSprite* findCrateAt(s32 cellX, s32 cellY,
                                      const sprites::CrateSprite* excluded) override;
    sprites::SwitchBrick* findSwitchBrickAt(s32 cellX, s32 cellY,
                                            const sprites::SwitchBrick* excluded) override;
    bool isSwitchBrickAt(s32 x, s32 y) override;
    sprites::ItemSprite* findItemButton(s32 type) override;
    bool isHeroCellOnPath() const override;
    void playSound(const std::string& cue) override;
    void stopSound(const std::string& cue) override;
    void playCueAlways(const std::string& cue) override;
    void triggerGhostTrap(s32 y, s32 x) override;
    void armGhostTrap(s32 y, s32 x) override;
    void dropUnsupported() override;
    void onCrateFinished(sprites::CrateSprite* crate) override;
    void onEggCollected() override;
    void killHeroInAir() override;
    s32 getWorld() const override { return levelId_.world; }
    bool isCutsceneLevel() const override { return levelId_.kind == levels::Cutscene; }
    // After unloadLevel the container is empty while eggsLeft_ keeps its last number, so the size
    // is tested first and the answer is 0.
    s32 getEggsLeft() const override { return eggs_.size() > 0 ? eggsLeft_ : 0; }
    sprites::PemoSprite* getHero() override { return hero_.get(); }
    sprites::BulletSprite* getBullet() override { return bullet_.get(); }
    s32 getMonsterCount() const override { return monsters_.size(); }
    // n counts from 0 to getMonsterCount() - 1.
    sprites::MonsterSprite* getMonster(s32 n) override { return monsters_.at(n); }
    sprites::Sprite* getTeleportGhost(s32 n) override;
    bool isBlockingSpriteAt(s32 cellX, s32 cellY) override;
    s32 getSelectedItemType() const override;
    input::ActionBits& getActionBits() override { return actionBits_; }
    bool isActionHeld(input::ActionBits action) const override;
    bool isActionPressed(input::ActionBits action) const override;
    bool getPointerPress(s32& x, s32& y) const override;
    u64 getMilliSeconds() const override;
    void onCrateBuilt(s32 x, s32 y) override;
    void showGameOver() override;
    void playJingle(s32 jingle) override;
    void startRumble(s32 id) override;
    void stopRumble(s32 id) override;
    void unlockAchievement(s32 id) override;
    void countAchievement(AchievementEvent event) override;
    s32 createEffect(const std::string& path,
                     kx::engine::particles::WorldObject* followed) override;
    void setEffectState(s32 handle, s32 state) override;
    bool hasEffect(const std::string& name) const override;
    void setEffectStateByName(const std::string& name, s32 state) override;
    void destroyEffectsByName(const std::string& name) override;
    void spawnEffectAt(const std::string& name, const kx::math::Vector3& at) override;

    // What the path cursor reads of the level.
    AttributeView getAttributes() const;
    kx::math::Point2 getPointer() const;
    kx::math::Point2 getScreenSize() const { return {screenW_, screenH_}; }
    kx::math::Point2 screenToLevel(kx::math::Point2 screen) const;
    bool isMoveActionDown() const;
    bool isPointerOverHud(bool usableItemsOnly = true) const;
    s32 getBubbleUsesLeft() const;

    PathHero& getHeroPathView() { return heroView_; }
    // The three path objects are null until a level has been set up, and each load replaces them,
    // so callers should ask again and not keep the pointers.
    PathGrid* getPathGrid() { return pathGrid_.get(); }
    PathTracer* getPathTracer() { return pathTracer_.get(); }
    PathCursor* getPathCursor() { return pathCursor_.get(); }

private:
    // Deletes the cursor, then the tracer, then the grid. Use this and not single resets, since
    // the tracer points into the grid.
    void deletePathObjects();
    // The walking path: the pointer's request and the hero's next step.
    void updatePathRequest();
    void updateBubblePath();
    void handPathToHero();
    bool setupLevel(const levels::LevelId& id, bool sameLevel);
    bool buildLayers();
    bool preloadEffects();
    void clearLevelEffects();
    // For a restart of the same level: unlike unloadLevel it keeps the menus, the HUD buttons and
    // the ready panel.
    void releaseLevel();
    void setupReadyPanel();
    void setupItemBar();
    void startWaterfallEffects(gamelayers::TileLayer* layer);
    void startBubbleChargeEffects(gamelayers::TileLayer* layer);
    void rebuildTileLayers();
    // Shared by the end of the eggs and the hero's fall: HUD and path input off.
    void stopPlayInput();
    void endWithFade();
    void playLevelMusic();
    void playWorldAmbience();

    bool updateFrame(float dt);
    bool updateIntro();
    void finishIntro();
    void updateStartZoom();
    void updateCameraReturn();
    bool updatePlaying();
    void updateZoomOut();
    void updateOverview();
    void updatePathMarker();
    void updateZoomIn();
    bool updateRestart();
    void updateEndFade();
    void updateMusicFade();
    void updateReturnButton();
    void updateScrolling();
    void panIntro();

    void useBubble(sprites::ItemSprite& button);
    void useCrateCreator(sprites::ItemSprite& button);
    void useBrickSwitch(sprites::ItemSprite& button);
    void useBridgeBuilder(sprites::ItemSprite& button);
    bool buildBridgeRight();
    bool buildBridgeLeft();
    bool buildBridgeAt(s32 row, s32 d, s32 step);
    void buildBridge(s32 row, s32 column);
    void useTeleport(sprites::ItemSprite& button);
    void useGun(sprites::ItemSprite& button);
    void useGhostTrap(sprites::ItemSprite& button);
    void useSucker(sprites::ItemSprite& button);
    bool canPlaceCrate(bool facingLeft, s32& crateX);
    void showRefusalGrid(s32 y, s32 x, s32 columns, s32 rows);
    void spawnRefusalEffect(s32 y, s32 x);
    void iconPress(sprites::ItemSprite& button);
    void floorCollapse();
    void cheerMonsters();
    // The column comes first here, while buildBridge above takes the row first.
    bool cellFree(s32 column, s32 row) const;

    void renderHud();
    void renderReadyPanel();
    void renderArrows();
    void renderFade();

    bool soundOn() const;
    bool musicOn() const;
    float profileMusicVolume() const;
    bool heroIn(s32 from, s32 to) const;
    s32 heroState() const;
    const kx::input::ButtonState& button(s32 b) const;

    // Kept by reference, so the flow controller has to outlive this object.
    main::FlowController& flow_;
    s32 state_ = NoLevel;
    s32 resumeState_ = NoLevel;
    std::unique_ptr<sprites::PemoSprite> hero_;
    // Null is the sign that no level is loaded. Ownership is shared because a level source may
    // keep its own hold on what it returns.
    std::shared_ptr<levels::PemoLevel> level_;
    // Both sprite layers belong to layers_. They are set to null right after deleteAll, or they
    // would dangle.
    gamelayers::SpriteLayer* spriteLayer_ = nullptr;
    gamelayers::SpriteLayer* ghostLayer_ = nullptr;
    // The effects belong to the particle manager. The list is emptied whenever clearLevelEffects
    // has them destroyed.
    std::vector<kx::engine::particles::ParticleEffect*> preloaded_;
    std::unique_ptr<gamelayers::ParticlesLayer> particles5_;
    std::unique_ptr<gamelayers::ParticlesLayer> particles6_;
    // Not owned either: layers_ deletes these, and both clean-ups empty the vector at that time.
    std::vector<gamelayers::TileLayer*> tileLayers_;
    // Column and row of the right end of each run of waterfall tiles, filled for world 1 only.
    std::vector<std::pair<s32, s32>> waterfalls_;
    // Six buttons after a normal load, none in a cutscene.
    sprites::SpriteContainer<sprites::ItemSprite> items_;
    sprites::SpriteContainer<sprites::EggSprite> eggs_;
    sprites::SpriteContainer<sprites::MonsterSprite> monsters_;
    sprites::SpriteContainer<sprites::SwitchBrick> switchBricks_;
    std::unique_ptr<sprites::EggCounter> eggCounter_;
    // Held by value and reused for all levels. loadLevel gives them their animation set, and
    // setupLevel hides them.
    sprites::Sprite ghosts_[5];
    std::unique_ptr<sprites::BulletSprite> bullet_;
    sprites::SpriteContainer<class sprites::BridgeBuilder> bridgeBuilders_;
    std::unique_ptr<sprites::CrateSprite> crateUnderConstruction_;
    sprites::SpriteContainer<sprites::CrateSprite> crates_;
    std::vector<BubbleCharge> bubbleCharges_;
    sprites::ArrowSprite arrows_[4];  // left, right, up, down
    input::ActionBits actionBits_ = 0;
    // Both are taken from the egg container at the end of setup, so a restart brings the full
    // count back.
    s32 eggTotal_ = 0;
    s32 eggsLeft_ = 0;
    bool intro_ = false;
    // Deliberately left alone by unloadLevel; loadLevel also tests level_ before it takes an equal
    // id for the same loaded level.
    levels::LevelId levelId_ = levels::noLevel;
    s32 nextFlowState_ = 8;
    s32 objectLayerIndex_ = 0;
    s32 waterLayerIndex_ = 1;
    // The camera target centred on the hero at the start of the level. A cutscene leaves the
    // values as they were.
    float returnX_ = 0, returnY_ = 0;
    PemoCamera camera_;
    s32 slideOffset_ = 0;
    s32 fade_ = 0;
    s32 panDirection_ = 1;
    s32 fadeStep_ = 0;
    s32 scrollReturnTimer_ = 0;
    s32 doubleTouch_ = 0;
    s32 tapX_ = 0, tapY_ = 0;
    s32 dragX_ = 0, dragY_ = 0;
    float dragTargetX_ = 0, dragTargetY_ = 0;
    s32 dragKeysX_ = 0, dragKeysY_ = 0;  // moved by held directions while the pointer is hidden
    // The index and selected_ are a pair: after changing the index, call applySelectedItem, or the
    // old button stays marked and the hero keeps the old costume.
    s32 selectedIndex_ = -1;
    // Points into items_ and is not owned, so emptying items_ has to set it to null.
    sprites::ItemSprite* selected_ = nullptr;
    // Counts only the usable buttons of the bar, not the locked or unavailable ones.
    s32 itemsPresent_ = 0;
    sprites::FrameImage readyImage_;
    std::shared_ptr<kx::engine::renderer::Texture> readyText_;
    std::shared_ptr<kx::engine::renderer::QuadSprite> readyTextQuad_;
    std::shared_ptr<kx::engine::renderer::QuadSprite> readyShadowQuad_;
    u8 readyTextAlpha_ = 255, readyShadowAlpha_ = 255;
    kx::math::Vector3 readyTextOffset_, readyShadowOffset_;
    s32 readyAlpha_ = 0;
    bool introSkip_ = false;
    bool levelEnded_ = false;
    s32 levelResult_ = Running;
    bool restartAfterGameOver_ = false;
    // The list lives as long as the game and is emptied and refilled for each level.
    std::unique_ptr<gamelayers::GameLayerList> layers_;
    bool pointerPreview_ = false;
    main::FadeOverlay* fadeOverlay_ = nullptr;
    std::unique_ptr<shoebox::Shoebox> shoebox_;
    LevelMenusFactory menusFactory_;
    LevelSource levelSource_;
    // Null in a cutscene, without a factory and after unloadLevel. Restarting the same level keeps
    // the existing menus.
    std::unique_ptr<LevelMenus> menus_;
    float defaultDistance_ = 0;
    float zoomProgress_ = 0;
    float zoomStep_ = 0;
    float startZoomDistance_ = 0;
    kx::math::Vector3 overviewPoint_;
    kx::math::Vector3 overviewOffset_;
    float overviewMin_ = 0, overviewMax_ = 0;
    s32 fitMode_ = 0;
    bool zoomAllowed_ = false;
    kx::math::Vector3 cameraOffset_;
    float hudAlpha_ = 255;
    float overviewHudAlpha_ = 100;
    float hudAlphaStep_ = 0;
    std::shared_ptr<kx::engine::renderer::QuadSprite> topBar_, bottomBar_;
    std::shared_ptr<hud::HudButton> returnButton_;
    std::shared_ptr<hud::HudButton> pauseButton_;
    bool showReturnButton_ = false;
    s32 musicFadeMode_ = 0;
    // A fraction, where 1.0 matches 100 in the save. startLevel sets it to 0 so that the music
    // comes in from silence.
    float musicVolume_ = 0;
    float musicStep_ = 0.1f;
    // These limits, margins and speeds are read from the settings in the constructor and not again
    // on a load.
    s32 scrollSpeed_ = 0, readyNoScroll_ = 0, scrollReturnTimeout_ = 0, doubleTouchFrames_ = 0;
    s32 tapGrace_ = 0, arrowMarginH_ = 0, arrowMarginV_ = 0;
    s32 panelOffsetX_ = 0, panelOffsetY_ = 0;
    // Belongs to loadedWorld_ and is kept from level to level within that world. It is null for a
    // world outside 1 to 4.
    std::shared_ptr<effects::WorldEffect> worldEffect_;
    std::shared_ptr<effects::BlurEffect> blur_;
    std::shared_ptr<effects::RewindEffect> rewind_;
    s32 blurAmount_ = 0;
    s32 screenW_ = 0, screenH_ = 0;
    // Like effectHandles_ below, this holds pointers to effects the particle manager owns; entries
    // left behind after destroyAll would point at freed effects.
    std::map<std::pair<s32, s32>, kx::engine::particles::ParticleEffect*> trapEffects_;
    std::map<s32, kx::engine::particles::ParticleEffect*> effectHandles_;
    // Starts at 1, which leaves 0 unused as a handle, and clearing the effects does not set it
    // back.
    s32 nextEffectHandle_ = 1;
    s32 levelWidth_ = 0, levelHeight_ = 0;
    // The world whose images and effect are in place, -1 before the first load. unloadLevel does
    // not touch it, so a further level of the same world needs no new preload.
    s32 loadedWorld_ = -1;
    bool loveTunnelStored_ = false;
    u64 frameCount_ = 0;
    // The view and the host stand before the path objects, so they are destroyed after the cursor
    // that was built on the host.
    HeroPathView heroView_;
    GamePathHost pathHost_{*this};
    // Declared in the order of building. Members are destroyed in reverse, which gives the same
    // order as deletePathObjects: cursor, tracer, grid.
    std::unique_ptr<PathGrid> pathGrid_;
    std::unique_ptr<PathTracer> pathTracer_;
    std::unique_ptr<PathCursor> pathCursor_;
    // Set back to -1 whenever a level is set up, so no pending path request passes from one level
    // to the next.
    s32 pathCountdown_ = -1;
    s32 pathTargetX_ = 0, pathTargetY_ = 0;
    s32 pathHoldFrames_ = 0;
    // This frame's use action, or the item key or click standing in for it.
    kx::input::ButtonState useButton_;
};

}  // namespace pollimo::game
