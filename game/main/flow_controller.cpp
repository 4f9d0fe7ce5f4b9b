/*
 * Drives the game from start to quit as a state machine that owns the input, cameras, menu, game
 * and the splash, ending and credits sequences. initGame() builds the global services first, then
 * the objects that use them; the destructor goes the other way. update() reads input, runs the
 * current state and may move to another, and render() then draws whatever state is current.
 * Sequences and a left level lead through EnterMenu back to the menu with a reason, while
 * StartLevel loads a level and goes on to Play in one frame. Window and device events act
 * according to the same state.
 */
#include "game/main/flow_controller.h"

#include "core/system/build_info.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/up_scaler.h"
#include "game/achievements/achievements.h"
#include "game/audio/audio_ids.h"
#include "game/audio/audio_manager.h"
#include "game/cfg/game_config.h"
#include "game/game/game.h"
#include "game/game/level_control.h"
#include "game/input/gamepad_input.h"
#include "game/input/keyboard_input.h"
#include "game/input/mouse_input.h"
#include "game/input/pemo_cursor.h"
#include "game/input/rumble_manager.h"
#include "game/levels/level_id.h"
#include "game/loc/text_tables.h"
#include "game/main/fade_overlay.h"
#include "game/main/save_notice_banner.h"
#include "game/main/screen.h"
#include "game/main/trace.h"
#include "game/menu/in_game_menus.h"
#include "game/menu/menu_services.h"
#include "game/menu/pemo_menu.h"
#include "game/online/network_win.h"
#include "game/paths/paths.h"
#include "game/profile/profile_slots.h"
#include "game/profile/save_data.h"
#include "game/res/glyph_sets.h"
#include "game/res/menu_images.h"
#include "game/res/resource_cache.h"
#include "game/res/resources.h"
#include "game/sequences/credits_sequence.h"
#include "game/sequences/ending_sequence.h"
#include "game/sequences/splash_sequence.h"
#include "game/sprites/sprite_animation_cache.h"
#include "game/sprites/sprite_tracker.h"
#include "platform/steam/achievements.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"
#include "port/steam/steam_api.h"
#include "port/win/message_box.h"
#include "port/win/messages.h"
#include "port/win/process.h"
#include "port/win/text_convert.h"
#include "port/win/virtual_keys.h"

namespace pollimo::main {

namespace {

// A borrowed pointer: setInstance() neither deletes the old controller nor takes over the new one,
// so whoever made the controller must delete it.
FlowController* instance = nullptr;

kx::engine::particles::ParticleEffectManager* particles() {
    return kx::engine::particles::ParticleEffectManager::instance;
}

}  // namespace

FlowController* FlowController::getInstance() {
    return instance;
}
void FlowController::setInstance(FlowController* controller) {
    instance = controller;
}

namespace {

// Menus and the HUD play cues by name, and only while the profile has sound
// effects on; the refusal cue is always heard.
void playMenuCue(const std::string& name) {
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    const profile::SaveData* save = profile::SaveData::getInstance();
    // soundCueFromName() fills this in; a name it does not know plays nothing. With no profile
    // loaded, "cannot-use-item" is the one name that still sounds.
    audio::SoundCue cue;
    if (!sound || !audio::soundCueFromName(name, cue)) {
        return;
    }
    if (name == "cannot-use-item" || (save && save->sfxOn)) {
        sound->playCue(cue);
    }
}

}  // namespace

// Null until initGame() has made the game; the level menus factory tests for that.
game::LevelControl* FlowController::levelControl() {
    return game.get();
}

// The services get plain pointers to the input controller and cursor, so the cursor's address is
// taken before its ownership moves on. playMenuCue looks up the audio manager when called, which
// lets it be registered here although initGlobals() makes that manager later.
FlowController::FlowController() {
    auto cursor = std::make_unique<input::PemoCursor>();
    menu::MenuServices& services = menu::getMenuServices();
    services.input = &inputController;
    services.cursor = cursor.get();
    services.playCue = playMenuCue;
    inputController.setPointerCursor(std::move(cursor));
    inputController.setAchievementUnlock(
        [](s32 id) { achievements::unlock(achievements::AchievementId(id), true); });
    paths::initPaths();
    setState(Splash);
}

// A sequence is made on the first frame of its state and goes on the frame it
// finishes.
template <class T>
void FlowController::runSequence(std::unique_ptr<T>& sequence, s32 reason, float dt) {
    if (!sequence) {
        recentreCameras();
        sequence = std::make_unique<T>();
    }
    sequence->update(dt);
    if (sequence->isFinished()) {
        // Emptying the pointer lets a later visit to this state build a new sequence. The reason
        // is stored for the next update, which passes it to menu->enter().
        sequence.reset();
        menuReturnReason = reason;
        setState(EnterMenu);
    }
}

void FlowController::renderSequence(sequences::Sequence* sequence) {
    if (sequence) {
        sequence->render();
    }
}

FlowController::~FlowController() {
    // The services point at members of this object, so they are emptied before any member goes.
    menu::getMenuServices() = menu::MenuServices{};
    splash.reset();
    credits.reset();
    ending.reset();
    fadeOverlay.reset();
    saveNotices.reset();
    // Its destructor unloads the level while the services still exist.
    game.reset();
    // The level menus borrow this menu's options menu and level texts, so it must outlive the
    // game.
    menu.reset();
    menu::getMenuServices() = {};
    shutdownGlobals();
    activeCamera.reset();
    perspectiveCamera.reset();
    orthographicCamera.reset();
}

// Work tied to entering a state is done here, so assigning state directly skips it. StartLevel
// does that for Play, which needs none, and the pause menu's quitGame does it for Quit to avoid a
// second save.
void FlowController::setState(FlowState s) {
    if (s == EnterMenu) {
        recentreCameras();
    }
    if (s == Quit) {
        if (profile::SaveData* save = profile::SaveData::getInstance()) {
            save->save();
        }
    }
    state = s;
}

void FlowController::update(float dt) {
    // Comparing with the last traced value also catches states assigned without setState();
    // several changes within one frame give a single trace.
    if (state != tracedState_) {
        tracedState_ = state;
        trace("flow", state);
    }
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->update();
    }
    if (online::NetworkWin* network = online::getNetwork()) {
        network->processConfirmation();
    }
    if (particles()) {
        particles()->update(dt, ~0u);
    }
    if (kx::dxut::isKeyDown(port::win::VK_CONTROL) && kx::dxut::wasKeyPressed('R')) {
        if (kx::steam::Achievements* store = kx::steam::Achievements::getInstance()) {
            store->debugHook();
        }
    }
    // Polled before the switch so the menu and the level act on this frame's input, not the last
    // one's.
    inputController.update();
    switch (state) {
        case Splash: runSequence(splash, AfterSplash, dt); break;
        case Ending: runSequence(ending, AfterEnding, dt); break;
        case Credits: runSequence(credits, AfterCredits, dt); break;
        case EnterMenu:
            // The menu receives the reason for its return; without a menu the state moves on by
            // itself, so the flow does not stay in EnterMenu.
            if (menu) {
                menu->enter(menuReturnReason);
            } else {
                setState(Menu);
            }
            break;
        case Menu:
            if (menu) {
                menu->update(dt);
            }
            break;
        case StartLevel:
            recentreCameras();
            if (game) {
                const profile::SaveData* save = profile::SaveData::getInstance();
                game->unloadLevel();
                game->loadLevel(
                    {save ? save->currentWorld : 1, 0, levels::Cutscene, levels::noProfile}, false);
            }
            // Set before startLevel(), so that a state change made during the start would not be
            // overwritten.
            state = Play;
            if (game) {
                game->startLevel(false);
            }
            break;
        case Play:
            if (game) {
                // The action bits must be handed over before update(), whose result decides
                // whether render() draws the level this frame.
                game->setActionBits(inputController.getCurrentBits());
            }
            levelRendered = game && game->update(dt);
            break;
        case LeaveLevel:
            if (game) {
                game->unloadLevel();
            }
            menuReturnReason = AfterLevel;
            setState(EnterMenu);
            break;
        case Quit:
            // A save that failed on the way out is told before the window goes.
            if (saveNotices && saveNotices->needsTime() && quitWaited_ < maxQuitWait) {
                // The break leaves only the switch, so the banner is still updated below while the
                // quit waits. The wait adds up frame times and ends at maxQuitWait even if the
                // banner still wants more.
                quitWaited_ += dt;
                break;
            }
            port::win::postQuitMessage(0);
            break;
        default: break;
    }
    if (saveNotices) {
        saveNotices->update(dt);
    }
}

void FlowController::render() {
    kx::engine::renderer::Renderer* r = kx::engine::renderer::Renderer::getInstance();
    if (!r) {
        return;
    }
    r->setZEnable(false);
    switch (state) {
        case Splash: renderSequence(splash.get()); break;
        case Ending: renderSequence(ending.get()); break;
        case Credits: renderSequence(credits.get()); break;
        case Play:
            if (game && levelRendered) {
                game->render();
            }
            break;
        case Menu:
            if (menu) {
                menu->render();
            }
            break;
        default: break;
    }
    // Comes after the state's own picture, so save notices lie on top of it and also show in
    // states such as EnterMenu that draw nothing themselves.
    r->beginHud();
    if (saveNotices) {
        saveNotices->render();
    }
    r->endHud();
}

bool FlowController::initGame() {
    kx::engine::particles::ParticleEmitter::useTextureFiles = true;
    useMinimumLayoutSize();
    // The glyph sets and menu images are loaded in here; the call reports no failure itself, so
    // the checks below look for what is missing.
    initGlobals();
    // Data the game cannot run without stops the start with a word on what is missing.
    const auto incomplete = [](const std::string& what) {
        port::win::messageBox(nullptr, "The game data is incomplete: " + what, "Fatal Error",
                              port::win::MB_OK);
        return false;
    };
    // Every layout, text colour and rule reads the config.
    if (!cfg::getConfig()) {
        return incomplete(paths::getBasePath() + "config/config.bcfg is missing or damaged.");
    }
    // Menus measure text with every set.
    const std::string missing = res::missingGlyphSets();
    if (!missing.empty()) {
        return incomplete("the glyph sets " + missing + " are missing from localization/.");
    }
    // Menus draw every button and header with these.
    const std::string images = res::missingMenuImages();
    if (!images.empty()) {
        return incomplete("the menu images " + images + " are missing or damaged.");
    }
    ensureDefaultProfile();
    if (particles()) {
        particles()->basePath = paths::getBasePath();
    }
    if (res::ResourceCache* cache = res::ResourceCache::getInstance()) {
        cache->preloadGroup(0);
        cache->preloadGroup(1);
    }
    // Fetched after ensureDefaultProfile() has settled the slot. It may be null, so each use below
    // has a fallback.
    profile::SaveData* save = profile::SaveData::getInstance();
    if (input::RumbleManager* rumble = input::RumbleManager::getInstance()) {
        rumble->clearRunning();
        rumble->setEnabled(save && save->rumble != 0);
        if (!rumble->isEnabled()) {
            rumble->stopAll();
        }
    }
    saveNotices = std::make_unique<SaveNoticeBanner>();
    fadeOverlay = std::make_unique<FadeOverlay>(kx::math::ColorRGBA(255, 255, 255, 255));
    if (!fadeOverlay->createQuad()) {
        return false;
    }
    if (online::NetworkWin* network = online::getNetwork()) {
        if (save && save->globalSave.reportedBuild != u32(kx::system::getClientRevision())) {
            network->sendStats();
        }
        network->checkGroupMembership();
    }
    paths::applyWorkingDirectory();
    game = std::make_unique<game::Game>(*this);
    menu = std::make_unique<menu::PemoMenu>(this);
    menu->setLevelControl(levelControl());
    // Each level gets its own pause and game-over menus, which borrow the
    // front end's options menu and level texts.
    game->setMenusFactory([this](game::Game&) -> std::unique_ptr<game::LevelMenus> {
        game::InGameMenuContext context;
        // Looked up when the factory is called rather than when it is set, so a level gets the
        // menu that exists then, or null pointers.
        context.options = menu ? menu->getOptionsMenu() : nullptr;
        context.levelTexts = menu ? &menu->getLevelTexts() : nullptr;
        // The pause menu has saved the profile already.
        context.quitGame = [this] { state = Quit; };
        game::LevelControl* control = levelControl();
        return control ? std::make_unique<game::InGameMenus>(*control, context) : nullptr;
    });
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        // Percentages become factors: a stored 80 gives 0.8, and no save gives 0.75. The effects
        // volume also sets Ambient, and the music volume also sets Jingles.
        const float effects = save ? float(save->sfxVolume) / 100.0f : 0.75f;
        const float music = save ? float(save->musicVolume) / 100.0f : 0.75f;
        sound->setVolume(audio::Effects, effects);
        sound->setVolume(audio::Ambient, effects);
        sound->setVolume(audio::Music, music);
        sound->setVolume(audio::Jingles, music);
    }
    // A device reporting 3.0 leaves 0x0300 against 0x0200 and turns pixel shaders on; one
    // reporting 1.4 leaves 0x0104 and turns them off.
    if (kx::d3d9::Device* device = kx::engine::renderer::Renderer::device()) {
        // Versions compare as numbers below their common 0xFFFF prefix.
        setPixelShaders((device->getDeviceCaps().pixelShaderVersion & 0xFFFF) >=
                        (kx::d3d9::shaderVersion(2, 0) & 0xFFFF));
    }
    setVisualQuality(save ? save->visualQuality : Automatic);
    applyVisualQuality();
    // The toggle flips whichever mode is on, so it runs only from a window; otherwise a
    // full-screen start would be turned back into one.
    if (save && save->fullscreen && kx::dxut::isWindowed()) {
        kx::dxut::pause(true, true);
        kx::dxut::toggleFullScreen();
        kx::dxut::pause(false, false);
    }
    return true;
}

// The counterpart of onDeactivate() for the current state: sequences get their music volume back,
// the menu resumes its paused music, and a level is told through the game. The two switches have
// to stay in step.
bool FlowController::onActivate() {
    if (state == Play && game) {
        game->onActivate();
    }
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (!sound) {
        return true;
    }
    switch (state) {
        case Splash:
        case Ending:
        case Credits: {
            const profile::SaveData* save = profile::SaveData::getInstance();
            sound->setVolume(audio::Music, save ? float(save->musicVolume) / 100.0f : 0.75f);
            break;
        }
        case Menu: sound->resume(audio::Music); break;
        default: break;
    }
    return true;
}

bool FlowController::onDeactivate() {
    // Under a debugger the level neither pauses nor mutes.
    if (state == Play && game && !port::win::isDebuggerPresent()) {
        game->onDeactivate();
    }
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (!sound) {
        return true;
    }
    switch (state) {
        case Splash:
        case Ending:
        case Credits: sound->setVolume(audio::Music, 0.0f); break;
        case Menu: sound->pause(audio::Music); break;
        default: break;
    }
    return true;
}

void FlowController::onOverlayClosed() {
    if (state == Menu && menu) {
        menu->onOverlayClosed();
    }
}

// Also part of the first setup: AppMain::init() calls it once after initGame(). The guards let it
// run at a time when the overlay, game or menu has not been made yet.
bool FlowController::onDeviceReset() {
    using kx::engine::scene::Camera;
    perspectiveCamera = Camera::createPerspective({0, 0, 1}, {0, 0, 0}, 0.1f, 8192.0f, 45.0f);
    orthographicCamera = Camera::createOrthographic({0, 0, 1}, {0, 0, 0}, 1.0f, 512.0f);
    activeCamera = perspectiveCamera;
    if (kx::engine::renderer::Renderer* r = kx::engine::renderer::Renderer::getInstance()) {
        r->setCamera(activeCamera, true, 0);
    }
    if (activeCamera) {
        // Must be known before recentreCameras() below, which places both cameras at this
        // distance.
        cameraDistance = activeCamera->getDistanceForScreenHeight();
    }
    recentreCameras();
    if (fadeOverlay) {
        fadeOverlay->createQuad();
    }
    if (state == Play && game) {
        game->onDeviceReset();
    }
    if (state == Menu && menu) {
        menu->onResize();
    }
    return true;
}

void FlowController::recentreCamera(kx::engine::scene::Camera& camera) {
    const float w = float(getScreenWidth());
    const float h = float(getScreenHeight());
    // Screen y runs downwards as negative values: a 1280 x 720 screen is centred on (640, -360,
    // 0), and the camera looks at that point from straight in front, cameraDistance away along z.
    camera.target = {w / 2, -h / 2, 0};
    camera.position = {w / 2, -h / 2, cameraDistance};
    camera.needsUpdate = true;
    camera.update({});
}

void FlowController::recentreCameras() {
    if (orthographicCamera) {
        recentreCamera(*orthographicCamera);
    }
    if (perspectiveCamera) {
        recentreCamera(*perspectiveCamera);
    }
    activeCamera = perspectiveCamera;
}

void initGlobals() {
    for (s32 t = 0; t < loc::textTableCount; ++t) {
        loc::loadTextTable(t);
    }
    res::createGlyphSets();
    profile::SaveData::createInstance();
    online::createNetwork(online::NetworkSettings::fromConfig());
    audio::createAudioManager();
    res::ResourceCache::createInstance();
    res::Resources::createInstance();
    res::loadMenuImages();
    sprites::SpriteAnimationCache::createInstance();
    sprites::SpriteTracker::createInstance();
    kx::engine::particles::ParticleEffectManager::createInstance(true);
    input::RumbleManager::createInstance();
    kx::steam::Achievements::create([](kx::steam::Achievements&) {},
                                    achievements::registerAchievements,
                                    achievements::onStatsReceived);
}

// Goes through initGlobals() backwards, except that ResourceCache is destroyed before Resources
// although it was also created first. A service added there needs its matching line here.
void shutdownGlobals() {
    kx::steam::Achievements::destroy();
    input::RumbleManager::destroyInstance();
    kx::engine::particles::ParticleEffectManager::destroyInstance();
    sprites::SpriteTracker::destroyInstance();
    sprites::SpriteAnimationCache::destroyInstance();
    res::destroyMenuImages();
    res::ResourceCache::destroyInstance();
    res::Resources::destroyInstance();
    audio::destroyAudioManager();
    online::destroyNetwork();
    profile::SaveData::destroyInstance();
    res::destroyGlyphSets();
    loc::destroyTextTables();
}

namespace {

// The profile chosen here is the one the next start begins with.
void storeSlotWhenChanged(s32 before) {
    if (profile::getCurrentSlot() != before) {
        profile::storeCurrentSlot();
    }
}

}  // namespace

void useMinimumLayoutSize() {
    kx::engine::renderer::Renderer* r = kx::engine::renderer::Renderer::getInstance();
    if (!r || !r->getUpScaler()) {
        return;
    }
    kx::engine::renderer::UpScaler& up = *r->getUpScaler();
    up.minWidth = minimumLayoutWidth;
    up.minHeight = minimumLayoutHeight;
    // A smaller back buffer takes the larger render size at once, before
    // anything is laid out for it.
    const kx::dxut::DeviceSettings settings = kx::dxut::getDeviceSettings();
    if (r->getScreenWidth() < minimumLayoutWidth || r->getScreenHeight() < minimumLayoutHeight) {
        kx::dxut::resizeBackBuffer(settings.width, settings.height);
    }
}

void ensureDefaultProfile() {
    // Taken before any slot is selected, so the end can tell whether the choice differs. With no
    // profiles and slot 2 current, slot 0 is selected, named and stored; had slot 0 been current,
    // only its name would be set.
    const s32 before = profile::getCurrentSlot();
    if (profile::countProfiles() > 0) {
        // The noProfile test comes first so that getIdentity() is not asked about a slot when none
        // is chosen.
        if (before == levels::noProfile || profile::getIdentity(before).name.empty()) {
            profile::selectFirstUsed();
        }
        storeSlotWhenChanged(before);
        return;
    }
    if (before != 0) {
        profile::selectSlot(0);
    }
    profile::ProfileIdentity identity;
    identity.name = defaultProfileName();
    profile::setIdentity(0, identity);
    storeSlotWhenChanged(before);
}

std::wstring defaultProfileName() {
    const std::wstring fallback = L"Pollimo";
    std::wstring name = fallback;
    if (port::steam::Friends* friends = port::steam::friends()) {
        std::wstring persona;
        // A failure on this path, be it no platform client or a name made only of control
        // characters, leaves the fallback in place.
        if (port::win::utf8ToUtf16(friends->personaName(), persona, 256)) {
            // Control characters cannot be typed or drawn in a name.
            std::erase_if(persona, [](wchar_t c) { return c < 0x20 || c == 0x7F; });
            if (!persona.empty()) {
                name = persona;
            }
        }
    }
    // Characters come off the end until the name passes: if only the first twelve of twenty are
    // accepted, eight go. Stopping at one keeps pop_back() off an empty string.
    while (!menu::PemoMenu::isProfileNameAcceptable(name) && name.size() > 1) {
        name.pop_back();
    }
    // A single character can still be too wide for the name rules.
    return menu::PemoMenu::isProfileNameAcceptable(name) ? name : fallback;
}

}  // namespace pollimo::main
