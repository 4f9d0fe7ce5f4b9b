// The level's states and its frame step.
#include <algorithm>
#include <cmath>

#include "core/math/math_utils.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/quads/quad_sprite.h"
#include "engine/scene/camera.h"
#include "game/achievements/achievements.h"
#include "game/audio/audio_manager.h"
#include "game/cfg/game_config.h"
#include "game/effects/blur_effect.h"
#include "game/effects/world_effect.h"
#include "game/game/game.h"
#include "game/game/path_cursor.h"
#include "game/game/path_grid.h"
#include "game/game/path_tracer.h"
#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/particles_layer.h"
#include "game/gamelayers/sprite_layer.h"
#include "game/hud/hud_button.h"
#include "game/input/input_context.h"
#include "game/input/rumble_manager.h"
#include "game/levels/pemo_level.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/pemo_menu.h"
#include "game/profile/save_data.h"
#include "game/shoebox/shoebox.h"
#include "game/sprites/bridge_builder.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/egg_sprite.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/switch_brick.h"

namespace pollimo::game {

// Steps a running level once a frame as a state machine held in state_. A level normally passes
// through the start zoom, the intro pan, the camera's return and play, with the pause menu, the
// overview zoom, a restart or the end fade branching off. The frame step settles the shared parts
// first (music fade, HUD, items), then the current state's step, then camera, layers and
// particles, so these last see what the state has just changed. Steps talk through shared members
// such as fade_, zoomProgress_, scrollReturnTimer_ and actionBits_. Some transitions go through
// setState for its entry work while others assign state_ directly, so check which one a new
// transition needs.
extern s32 fadeSpeed;

namespace {

using Hero = sprites::PemoSprite;

// The frame of the hero's finish animation that sets off "level_end".
constexpr s32 levelEndFrame = 81;

// Lets fades add or subtract a whole step without checking the ends: 250 plus a step of 15 gives
// 255, and 10 minus 15 gives 0. Tests for exactly 0 or 255 depend on this.
s32 clampByte(s32 v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

// The state is published after the step, so a change made during this frame is already visible to
// the input side. That also holds when updateFrame leaves early.
bool Game::update(float dt) {
    const bool drawn = updateFrame(dt);
    // The pointer buttons mean other actions in play: the devices read the
    // state for the next frame's poll.
    input::inputContext().gameState = state_ == NoLevel ? -1 : state_;
    return drawn;
}

// Returns false when there is no level to show: none at the start, a failed reload, or a level
// given up by the end fade. A true from inside the state switch ends the frame early, without the
// camera, layer and particle updates below.
bool Game::updateFrame(float dt) {
    if (state_ == NoLevel) {
        return false;
    }
    ++frameCount_;
    if (worldEffect_) {
        // The effect goes off once fade_ reaches 200, well before the fade is complete, and comes
        // back when it drops below that.
        worldEffect_->setEnabled(fade_ < 200);
    }
    updateMusicFade();
    updateReturnButton();
    for (const auto& b : {returnButton_, pauseButton_}) {
        if (b) {
            b->setMaxAlpha(std::clamp(hudAlpha_, 0.0f, 255.0f));
            b->update();
        }
    }
    shoebox_->update(dt);
    if (button(s32(input::Button::fullStrength)).down) {
        hero_->setRunning(true);
    }
    level_->updateTileAnimations();
    eggs_.update();
    if (isCutsceneLevel()) {
        if (topBar_ && bottomBar_) {
            // The bars mirror each other about the middle of the screen. With a configured height
            // of 0.1, a 600 pixel screen and a sprite height of 8, top is 60 - 32 = 28 and the
            // lower bar sits at 572. Recomputed every frame, so a new screen size needs no extra
            // call.
            const float top = cfg::getReal("pemo.cutscenes.movie_bars.height") * float(screenH_) -
                              topBar_->height * 8 * 0.5f;
            topBar_->x = bottomBar_->x = float(screenW_) / 2;
            topBar_->y = top;
            bottomBar_->y = float(screenH_) - top;
            topBar_->update();
            bottomBar_->update();
        }
    } else {
        items_.update();
        eggCounter_->update();
    }
    switch (state_) {
        case Intro:
            if (updateIntro()) {
                return true;
            }
            break;
        case Playing:
            if (updatePlaying()) {
                return true;
            }
            break;
        case Paused:
        case GameOver:
            // While paused or over, only the menu is stepped here; hero, monsters and bullet stand
            // still because updatePlaying is not called. A true from the menu also skips the rest
            // of the frame.
            if (menus_ && menus_->update(dt)) {
                return true;
            }
            break;
        case CameraReturn: updateCameraReturn(); break;
        case StartZoom: updateStartZoom(); break;
        case EndFade: updateEndFade(); break;
        case Restart:
            if (!updateRestart()) {
                return false;
            }
            break;
        case ZoomOut: updateZoomOut(); break;
        case Overview: updateOverview(); break;
        case ZoomIn: updateZoomIn(); break;
        default: break;
    }
    if (state_ == NoLevel) {
        // The end fade handed the flow on and the level is gone.
        return false;
    }
    updateCamera();
    if (worldEffect_) {
        // The offset is measured in screens, not pixels: a camera x of 400 on an 800 pixel screen
        // gives 0.5. The lower bound of 1 avoids a division by zero while the screen size is 0.
        worldEffect_->setCameraOffset(camera_.getX() / float(std::max(screenW_, 1)),
                                      camera_.getY() / float(std::max(screenH_, 1)));
    }
    layers_->updateAll();
    if (particles5_) {
        particles5_->update();
    }
    if (particles6_) {
        particles6_->update();
    }
    return true;
}

// Mode 0 is idle, 1 raises the volume and 2 lowers it. The profile volume is read again on every
// step and caps the result, so a changed setting takes effect in the middle of a fade.
void Game::updateMusicFade() {
    if (musicFadeMode_ == 0) {
        return;
    }
    const float target = profileMusicVolume();
    musicVolume_ += musicFadeMode_ == 1 ? musicStep_ : -musicStep_;
    musicVolume_ = std::clamp(musicVolume_, 0.0f, target);
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->setVolume(audio::Music, musicVolume_);
    }
    // The clamp above makes the volume land exactly on its limit, so these tests are sure to end
    // the fade. With a profile volume of 0, a fade in ends on its first step.
    if ((musicFadeMode_ == 1 && musicVolume_ >= target) ||
        (musicFadeMode_ == 2 && musicVolume_ <= 0)) {
        musicFadeMode_ = 0;
    }
}

void Game::setState(s32 s) {
    // openPauseMenu stops the hero's loop sounds, and this is the place that brings them back.
    // Leaving the pause for play by assigning state_ directly would leave them silent.
    if (state_ == Paused && s == Playing) {
        hero_->resumeLoopSounds();
    }
    state_ = s;
    switch (s) {
        case Intro:
            introSkip_ = false;
            // The intro pans with its own camera speed; finishIntro puts the normal one back.
            camera_.setSpeed(cfg::getReal("pemo.game.eggcam.interpolation_speed"));
            centerCameraOnHero();
            break;
        case StartZoom: {
            spawnScreenEffect("level_start");
            fade_ = 0;
            startZoomDistance_ = cfg::getReal("pemo.game.level_start_zoom.distance");
            overviewOffset_ = {};
            if (spriteLayer_) {
                // Smoothing is on while the level is drawn scaled; finishIntro and the end of
                // updateZoomIn switch it off again.
                spriteLayer_->setSmoothing(true);
                ghostLayer_->setSmoothing(true);
            }
            // A missing duration starts the level at once instead of dividing by zero.
            const float frames =
                cfg::getReal("pemo.game.level_start_zoom.duration") * float(flow_.framesPerSecond);
            // A distance of 600 over 2 seconds at 60 frames a second gives 120 frames and a step
            // of 5. The fallback step is at least as large as the distance, so the first update
            // finishes the zoom. The same member later steps zoomProgress_, which runs from 0 to
            // 1, so updateStartZoom calls updateZoomSteps before it leaves.
            zoomStep_ =
                frames > 0 ? startZoomDistance_ / frames : std::max(startZoomDistance_, 1.0f);
            break;
        }
        case EndFade: endWithFade(); break;
        case ZoomOut:
            if (spriteLayer_) {
                spriteLayer_->setSmoothing(true);
                ghostLayer_->setSmoothing(true);
            }
            scrollReturnTimer_ = 0;
            // Cleared together with hiding the cursor: back in play, updatePlaying compares this
            // flag with the pointer and shows the cursor again only when the two differ.
            pointerPreview_ = false;
            if (pathCursor_) {
                pathCursor_->setVisible(false, false);
            }
            break;
        default: break;
    }
}

// Sets the state itself, so completeLevel and quitLevel can call it without going through
// setState.
void Game::endWithFade() {
    state_ = EndFade;
    slideOffset_ = 0;
    fade_ = 0;
    // The end fade runs at a quarter of the usual speed: a fadeSpeed of 15 gives 3, so 85 steps
    // reach 255. The lower bound of 1 matters for a fadeSpeed under 4, where the integer division
    // gives 0 and the fade would never end.
    fadeStep_ = std::max(1, fadeSpeed / 4);
    spawnScreenEffect("level_end");
}

// Counts the distance down and does nothing else until it is used up. The last frame already gives
// readyAlpha_ its first step before the intro takes over.
void Game::updateStartZoom() {
    startZoomDistance_ -= zoomStep_;
    if (startZoomDistance_ > 0) {
        return;
    }
    startZoomDistance_ = 0;
    overviewOffset_ = {};
    readyAlpha_ = clampByte(readyAlpha_ + fadeSpeed);
    updateZoomSteps();
    // Cutscene levels have no intro, so they skip the pan and the camera's return and go straight
    // to play.
    if (isCutsceneLevel()) {
        state_ = Playing;
    } else {
        setState(Intro);
    }
}

// A press does not end the intro at once. It turns the direction of readyAlpha_, and the intro
// finishes when that reaches 0: from 255 at a fadeSpeed of 15, that takes 17 more frames. Returns
// true only in the frame that finishes.
bool Game::updateIntro() {
    if (fade_ > 0) {
        fade_ = clampByte(fade_ - fadeSpeed);
    }
    readyAlpha_ = clampByte(readyAlpha_ + (introSkip_ ? -fadeSpeed : fadeSpeed));
    if (button(s32(input::Button::menuAction)).pressed ||
        button(s32(input::Button::select)).pressed ||
        button(s32(input::Button::menuOpen)).pressed) {
        introSkip_ = true;
    }
    if (introSkip_ && readyAlpha_ == 0) {
        finishIntro();
        return true;
    }
    monsters_.update();
    if (!introSkip_) {
        panIntro();
    }
    return false;
}

// Sends the camera round the level's edges for as long as the intro lasts: direction 1 goes right,
// 8 down, 2 left, and any other value up, then back to 1.
void Game::panIntro() {
    const float speed = float(scrollSpeed_);
    const s32 margin = readyNoScroll_ * cellPixels;
    // An axis is panned only if the level exceeds the screen by more than the margin. On an axis
    // that fits, the direction just moves on in the next frame, so a small level cycles through
    // the directions without moving.
    const bool scrollsX = levelWidth_ - screenW_ > margin;
    const bool scrollsY = levelHeight_ - screenH_ > margin;
    const float maxX = float(levelWidth_ - screenW_), maxY = float(levelHeight_ - screenH_);
    // The camera trails its target, so both must arrive: the target at the edge and the camera at
    // the target. Testing the target alone would turn the pan before the edge had come into view.
    auto settled = [](float target, float end, float current) {
        return std::fabs(target - end) < 0.2f && std::fabs(current - target) < 0.2f;
    };
    switch (panDirection_) {
        case 1:
            if (!scrollsX) {
                panDirection_ = 8;
            } else {
                camera_.setTargetX(std::min(camera_.getTargetX() + speed, maxX));
                if (settled(camera_.getTargetX(), maxX, camera_.getX())) {
                    panDirection_ = 8;
                }
            }
            break;
        case 8:
            if (!scrollsY) {
                panDirection_ = 2;
            } else {
                camera_.setTargetY(std::min(camera_.getTargetY() + speed, maxY));
                if (settled(camera_.getTargetY(), maxY, camera_.getY())) {
                    panDirection_ = 2;
                }
            }
            break;
        case 2:
            if (!scrollsX) {
                panDirection_ = 4;
            } else {
                camera_.setTargetX(std::max(camera_.getTargetX() - speed, 0.0f));
                if (settled(camera_.getTargetX(), 0, camera_.getX())) {
                    panDirection_ = 4;
                }
            }
            break;
        default:
            if (!scrollsY) {
                panDirection_ = 1;
            } else {
                camera_.setTargetY(std::max(camera_.getTargetY() - speed, 0.0f));
                if (settled(camera_.getTargetY(), 0, camera_.getY())) {
                    panDirection_ = 1;
                }
            }
            break;
    }
}

void Game::finishIntro() {
    camera_.setSpeed(cfg::getReal("pemo.game.interpolation_speed"));
    for (const auto& item : items_.sprites()) {
        item->moveIn();
    }
    if (pauseButton_) {
        pauseButton_->shown = true;
    }
    // Play does not start yet; updateCameraReturn first brings the camera from wherever the pan
    // left it to the return point.
    state_ = CameraReturn;
    // Monsters facing right or left turn out of their front view towards that side. Stuck ones
    // keep their state, and those with another direction keep their animation.
    for (const auto& m : monsters_.sprites()) {
        if (m->getState() == sprites::MonsterSprite::StuckState) {
            continue;
        }
        if (m->getDirection() == sprites::MonsterSprite::Right) {
            m->playAnimation(sprites::MonsterSprite::FrontTurnRight, "monster_frontturnright", 0,
                             false);
        } else if (m->getDirection() == sprites::MonsterSprite::Left) {
            m->playAnimation(sprites::MonsterSprite::FrontTurnLeft, "monster_frontturnleft", 0,
                             false);
        }
    }
    playSound("appear");
    startRumble(3);
    startZoomDistance_ = 0;
    if (spriteLayer_) {
        spriteLayer_->setSmoothing(false);
        ghostLayer_->setSmoothing(false);
    }
}

// The target is put on the return point before the distance is measured, so the test below cannot
// pass at the place where the pan stopped. The 0.2 tolerance accepts a camera that only approaches
// its target.
void Game::updateCameraReturn() {
    if (std::fabs(camera_.getTargetX() - returnX_) >= 0.2f) {
        camera_.setTargetX(returnX_);
    }
    if (std::fabs(camera_.getTargetY() - returnY_) >= 0.2f) {
        camera_.setTargetY(returnY_);
    }
    if (std::fabs(camera_.getX() - camera_.getTargetX()) < 0.2f &&
        std::fabs(camera_.getY() - camera_.getTargetY()) < 0.2f) {
        state_ = Playing;
    }
}

// A direction held by the player replaces the path; the marker follows the grid.
void Game::updatePathMarker() {
    if (actionBits_ & input::action::directions) {
        pathGrid_->reset();
    }
    // Range tests like this one rely on the order of the hero's state values: a new state placed
    // between the two ends counts as a bubble state.
    const bool bubble =
        hero_->getState() >= Hero::BubbleIdle && hero_->getState() <= Hero::BubbleDown;
    pathCursor_->update(bubble);
    pathGrid_->updateMarker();
    if (heroState() == Hero::DeadAir || heroState() == Hero::LevelComplete) {
        pathGrid_->reset();
    }
}

// Returns true only after a request for the pause menu, and then nothing in the world moves in
// this frame. Input and path requests come before hero_->update(), so direction bits added here
// are in place when the hero steps.
bool Game::updatePlaying() {
    updatePathMarker();
    if (button(s32(input::Button::fullStrength)).pressed) {
        scrollReturnTimer_ = 0;
    }
    const bool shown = flow_.inputController.getPointer().shown;
    // Acts only on a change of the pointer's visibility, so the cursor is not set again in every
    // frame.
    if (shown != pointerPreview_) {
        pointerPreview_ = shown;
        pathCursor_->setVisible(shown, false);
    }
    updateItemBar();
    if (returnButton_ && returnButton_->getResult() == hud::HudClicked) {
        // A timer at zero lets the end of this method centre the camera on the hero instead of
        // waiting out the scroll delay.
        scrollReturnTimer_ = 0;
    }
    if (pauseButton_ && pauseButton_->getResult() == hud::HudClicked) {
        openPauseMenu(Playing, false);
        return true;
    }
    const s32 hs = heroState();
    // In these hero states the player may neither scroll nor open the overview, and the camera
    // stays with the hero.
    const bool noScroll = hs == Hero::DeadAir || hs == Hero::LevelComplete ||
                          hs == Hero::CreateCrateLeft || hs == Hero::CreateCrateRight ||
                          (hs >= Hero::GhostTrap && hs <= Hero::SuckRight) || hs == Hero::Dizzy;
    // The finish animation sets off the level's confetti part way through.
    if (hs == Hero::LevelComplete && hero_->getCurrentFrame() == levelEndFrame &&
        hero_->getTick() == 0) {
        spawnScreenEffect("level_end");
    }
    const bool menuPressed = button(s32(input::Button::menuOpen)).pressed && !isCutsceneLevel();
    // During a teleport the menu still opens, but no new path can be asked for.
    if (hs >= Hero::TeleportEnable && hs <= Hero::TeleportBeamIn) {
        if (menuPressed) {
            openPauseMenu(Playing, false);
            return true;
        }
    } else if (hs >= Hero::BubbleIdle && hs <= Hero::BubbleDown) {
        if (menuPressed) {
            openPauseMenu(Playing, false);
            return true;
        }
        updateBubblePath();
    } else if (hs != Hero::LevelComplete) {
        // The pause key works while the hero dies too; not while he finishes,
        // where quitting would lose the level he has just won.
        if (menuPressed) {
            openPauseMenu(Playing, false);
            return true;
        }
        if (hs != Hero::DeadAir) {
            updatePathRequest();
        }
    }
    // The zoom key takes play to the overview where the level is larger
    // than the screen; nothing else leads there.
    if (button(s32(input::Button::zoom)).pressed && zoomAllowed_ && !noScroll) {
        // Leaves before the hero and the world are stepped, yet returns false so that camera and
        // layers still update for this frame.
        setState(ZoomOut);
        return false;
    }
    if (noScroll) {
        scrollReturnTimer_ = 0;
    } else {
        updateScrolling();
    }
    useSelectedItem();
    hero_->update();
    monsters_.update();
    bridgeBuilders_.update();
    bullet_->update();
    switchBricks_.update();
    crateUnderConstruction_->update();
    crates_.update();
    updateWaterAndBubbles();
    // After scrolling, the view stays where the player put it until the timer has run down; from
    // then on every frame centres it on the hero.
    if (scrollReturnTimer_ > 0) {
        --scrollReturnTimer_;
    } else {
        centerCameraOnHero();
    }
    // The state is asked for again instead of using hs, because hero_->update() may have let the
    // hero die or finish in this very frame.
    if (heroState() == Hero::DeadAir || heroState() == Hero::LevelComplete) {
        for (const auto& item : items_.sprites()) {
            item->setHovered(false);
            item->setPressed(false);
        }
    }
    if (heroState() == Hero::LevelComplete) {
        cheerMonsters();
    }
    if (fade_ > 0) {
        fade_ = std::max(0, fade_ - fadeSpeed);
    }
    return false;
}

// The pointer's press asks for a path to the cursor's target; while the
// button is held the target follows the cursor, and a long hold released
// cancels the walk.
void Game::updatePathRequest() {
    // pathCountdown_ carries the request between frames: -1 means none is active, 0 means the
    // target follows the held button and the path is searched again each frame, and a positive
    // value waits that many frames first.
    constexpr input::ActionBits requestTarget = 0x100000;
    constexpr input::ActionBits requestHeld = 0x40000;
    const kx::input::ButtonState& click = button(s32(input::Button::select));
    const s32 kind = pathCursor_->getKind();
    // This branch uses up the press, so clicking the hero never also asks for a path. In a hero
    // state missing from the table the press does nothing.
    if (click.pressed && kind == PathCursor::Turn) {
        // A press on the hero turns it round.
        static constexpr struct {
            s32 from, to;
            const char* animation;
        } turns[] = {{Hero::Idle, Hero::FrontTurnRight, "pemo_frontturnright"},
                     {Hero::StandFront, Hero::FrontTurnRight, "pemo_frontturnright"},
                     {Hero::StandLeft, Hero::LeftTurnRight, "pemo_leftturnright"},
                     {Hero::StandRight, Hero::RightTurnLeft, "pemo_rightturnleft"},
                     {Hero::StandBack, Hero::BackTurnRight, "pemo_backturnright"}};
        for (const auto& t : turns) {
            if (heroState() == t.from) {
                hero_->setState(t.to);
                break;
            }
        }
    } else if (click.pressed && !isPointerOverHud()) {
        actionBits_ |= requestTarget | requestHeld;
    } else if (click.down && pathCountdown_ == 0) {
        // Holding counts only while a request is active. A press that began over the HUD leaves
        // the countdown at -1, so dragging it off the HUD does not start a walk.
        actionBits_ |= requestHeld;
    }
    if (actionBits_ & requestHeld) {
        // Counts the frames of the hold. Released after 15 or more, it cancels the walk in the
        // branch below; released after 14 or fewer, the hero walks on to the last target.
        ++pathHoldFrames_;
    } else if (pathHoldFrames_ > 14) {
        pathGrid_->reset();
        actionBits_ |= input::action::cancelPathPressed | input::action::cancelPath;
        pathHoldFrames_ = 0;
        pathCountdown_ = -1;
        handPathToHero();
        return;
    } else {
        pathHoldFrames_ = 0;
    }
    if ((actionBits_ & input::action::cancelPathPressed) || useButton_.pressed ||
        button(s32(input::Button::use)).pressed) {
        pathGrid_->reset();
    }
    // A press where the cursor has found no path leaves the old target and countdown untouched.
    if ((actionBits_ & requestTarget) && kind != PathCursor::NoPath) {
        pathTargetX_ = pathCursor_->getTarget().x;
        pathTargetY_ = pathCursor_->getTarget().y;
        pathCountdown_ = 0;
    }
    if (pathCountdown_ > 0) {
        --pathCountdown_;
    }
    // No search is due, so the stored path is just carried on.
    if (pathCountdown_ != 0) {
        pathTracer_->step();
        handPathToHero();
        return;
    }
    if (actionBits_ & requestHeld) {
        // While the cursor has no usable target, the previous one stays, so passing over a blocked
        // spot does not break off the walk.
        if (kind != PathCursor::NoPath && pathCursor_->getTarget().x >= 0) {
            pathTargetX_ = pathCursor_->getTarget().x;
            pathTargetY_ = pathCursor_->getTarget().y;
        }
    } else {
        // The button was let go: the search below still runs one last time to the final target,
        // and later frames only follow the result.
        pathCountdown_ = -1;
    }
    const kx::math::Point2 from = hero_->getTilePosition();
    // The search starts from the hero's present cell because he keeps walking while the button is
    // held. The tracer restarts only when a path was found.
    if (pathGrid_->findWalkPath(from.x, from.y, pathTargetX_, pathTargetY_)) {
        pathTracer_->start(from.x, from.y);
    }
    handPathToHero();
}

// Simpler than the walk: only a fresh press sets a target, and holding the button neither moves
// the target nor cancels the path.
void Game::updateBubblePath() {
    const kx::input::ButtonState& click = button(s32(input::Button::select));
    // From the cell the hero floats into, as the cursor counted its steps.
    const kx::math::Point2 from = heroView_.getTilePosition();
    if (click.pressed && !isPointerOverHud() && pathCursor_->getKind() != PathCursor::NoPath &&
        pathCursor_->getTarget().x >= 0) {
        const kx::math::Point2 to = pathCursor_->getTarget();
        if (pathGrid_->findBubblePath(from.x, from.y, to.x, to.y) > 0) {
            pathTracer_->start(from.x, from.y);
        }
    }
    pathTracer_->step();
    handPathToHero();
}

// The hero takes the next step of the stored path whenever it stands on a
// whole cell.
void Game::handPathToHero() {
    if (hero_->getX() % cellPixels != 0 || hero_->getY() % cellPixels != 0) {
        return;
    }
    const kx::math::Point2 cell = hero_->getTilePosition();
    const u16 direction = pathGrid_->getDirection(cell.x, cell.y, true);
    // The mask keeps any other bits stored with the path step from being taken for player actions.
    // The bits are added, so a direction already held remains.
    actionBits_ |= direction & input::action::directions;
}

// Progress moves on from its present value, so a zoom reversed half way runs back from there
// without a jump. With a step of 0.25, a full zoom takes four frames.
void Game::updateZoomOut() {
    pathCursor_->update(false);
    zoomProgress_ += zoomStep_;
    if (zoomProgress_ >= 1) {
        zoomProgress_ = 1;
        state_ = Overview;
    }
    hudAlpha_ = std::max(overviewHudAlpha_, hudAlpha_ - hudAlphaStep_);
    // Preloads the tap counter with its limit. If the button is already down when the overview
    // begins, the first held frame pushes the count over the limit, and letting go is not taken
    // for a tap.
    doubleTouch_ = doubleTouchFrames_;
    // Read after the progress test, so a press in the last frame of the zoom wins over entering
    // the overview.
    if (button(s32(input::Button::zoom)).pressed) {
        state_ = ZoomIn;
    } else if (button(s32(input::Button::menuOpen)).pressed) {
        openPauseMenu(ZoomOut, false);
    }
}

void Game::updateOverview() {
    if (button(s32(input::Button::zoom)).pressed) {
        scrollReturnTimer_ = scrollReturnTimeout_;
        state_ = ZoomIn;
        return;
    }
    if (button(s32(input::Button::menuOpen)).pressed) {
        openPauseMenu(Overview, false);
        return;
    }
    updatePathMarker();
    const input::PointerState& p = flow_.inputController.getPointer();
    const kx::input::ButtonState& click = button(s32(input::Button::select));
    if (click.pressed) {
        doubleTouch_ = 0;
        tapX_ = p.x;
        tapY_ = p.y;
    } else if (click.down) {
        ++doubleTouch_;
    } else if (click.released) {
        const float dx = float(p.x - tapX_), dy = float(p.y - tapY_);
        // A tap must be both short and still. With a tapGrace_ of 5, a pointer that moved 3 across
        // and 4 down is exactly 5 away and still counts.
        if (doubleTouch_ <= doubleTouchFrames_ &&
            std::sqrt(dx * dx + dy * dy) <= float(tapGrace_)) {
            const kx::math::Vector3 at = screenToWorld(p.x, p.y);
            // A tap at world x 1000 on an 800 pixel screen gives a target of 1000 - 368 = 632. The
            // target is clamped before jumpTo reads it back, so the camera lands inside the
            // limits, hidden by the zoom and without gliding.
            camera_.setTarget(at.x - float(screenW_ - 64) / 2, at.y - float(screenH_ - 64) / 2);
            clampCameraTarget();
            camera_.jumpTo(camera_.getTargetX(), camera_.getTargetY());
            // Without the timer, play would centre on the hero at once and lose the spot the
            // player picked.
            scrollReturnTimer_ = scrollReturnTimeout_;
            state_ = ZoomIn;
            return;
        }
    }
    const kx::input::ButtonState& drag = button(s32(input::Button::drag));
    if (drag.pressed) {
        dragX_ = p.x;
        dragY_ = p.y;
    } else if (drag.down && fitMode_ != 0) {
        // The overview can be dragged along one axis, chosen by fitMode_; 0 allows none. The two
        // axes count in opposite directions: 10 pixels to the left add 15 to x in mode 1, and 10
        // pixels down add 15 to y otherwise.
        float& offset = fitMode_ == 1 ? overviewOffset_.x : overviewOffset_.y;
        const s32 moved = fitMode_ == 1 ? dragX_ - p.x : p.y - dragY_;
        offset = std::clamp(offset + 1.5f * float(moved), overviewMin_, overviewMax_);
        // Moves the anchor along, so the next frame adds only the new movement and not the whole
        // drag again.
        dragX_ = p.x;
        dragY_ = p.y;
        arrows_[fitMode_ == 1 ? 1 : 3].update();
    }
}

void Game::updateZoomIn() {
    pathCursor_->update(false);
    zoomProgress_ -= zoomStep_;
    if (zoomProgress_ <= 0) {
        zoomProgress_ = 0;
        overviewOffset_ = {};
        if (spriteLayer_) {
            spriteLayer_->setSmoothing(false);
            ghostLayer_->setSmoothing(false);
        }
        // A level that ended while zoomed out goes on to the end fade instead of back to play.
        setState(levelEnded_ ? EndFade : Playing);
    }
    hudAlpha_ = std::min(255.0f, hudAlpha_ + hudAlphaStep_);
    // setState above may have left ZoomIn already; without this test a key pressed in the same
    // frame would override the new state. An ended level takes no more input.
    if (levelEnded_ || state_ != ZoomIn) {
        return;
    }
    if (button(s32(input::Button::zoom)).pressed) {
        // Uses setState and not a plain assignment, because the entry work hides the cursor and
        // clears the scroll timer again.
        setState(ZoomOut);
    } else if (button(s32(input::Button::menuOpen)).pressed) {
        openPauseMenu(ZoomIn, false);
    }
}

// Loads only in the frame after fade_ has reached 255, so the old level is not replaced in view.
// At a fadeSpeed of 15 from 0, that is the 18th call; restartLevel starts at 255 from the
// overview, so there it is the first. Returns false only when loading fails.
bool Game::updateRestart() {
    if (fade_ <= 254) {
        fade_ = clampByte(fade_ + fadeSpeed);
        return true;
    }
    audio::AudioManager* sound = audio::AudioManager::getInstance();
    if (restartAfterGameOver_ && sound) {
        sound->stopJingle();
        sound->stop(audio::Music);
    }
    if (!loadLevel(levelId_, true)) {
        // The level could not be read again: the flow is already on its way back.
        return false;
    }
    startLevel(true);
    // The flag is needed on both sides of the reload, so loadLevel and startLevel must leave it
    // alone. On an ordinary restart, this method leaves the music untouched.
    if (restartAfterGameOver_) {
        if (sound) {
            sound->setVolume(audio::Music, profileMusicVolume());
        }
        playLevelMusic();
    }
    return true;
}

// slideOffset_ grows by one up to 4, since a quarter of a smaller integer rounds away and it would
// stick at 0. After that it runs 5, 6, 7, 8, 10, 12, 15 and so on.
void Game::updateEndFade() {
    if (fade_ >= 255) {
        if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
            sound->stop(audio::Ambient);
            sound->stop(audio::Effects);
        }
        // Must be the last thing done here: the change of flow can take the level away, which
        // updateFrame checks for afterwards.
        flow_.setState(main::FlowState(nextFlowState_));
        return;
    }
    // Grows by a quarter each frame; capped so it never overflows while the
    // fade is slow.
    slideOffset_ = slideOffset_ < 4 ? slideOffset_ + 1 : std::min(slideOffset_ * 5 / 4, 1 << 20);
    fade_ = clampByte(fade_ + fadeStep_);
}

// The order matters: progress is recorded first, the next flow state is chosen from it, and the
// file is saved after both. A wildcard skip is recorded separately and earns none of the
// achievements checked here.
void Game::completeLevel(bool byWildcard) {
    levelResult_ = byWildcard ? Skipped : Completed;
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->stop(audio::Music);
    }
    levelEnded_ = true;
    profile::SaveData* save = profile::SaveData::getInstance();
    if (save && !isCutsceneLevel()) {
        if (byWildcard) {
            save->skipLevelWithWildcard(levelId_);
        } else {
            save->completeLevel(levelId_);
            if (flow_.menu) {
                flow_.menu->onLevelFinished(levelId_);
            }
        }
    }
    // Asked after the level has been recorded, so the last normal level of a world counts towards
    // its own cutscene. The world range also keeps the index into cutsceneShown between 0 and 3.
    if (save && levelId_.kind == levels::Main && levelId_.world >= 1 && levelId_.world <= 4 &&
        save->areNormalLevelsCompleted(levelId_.world, true) &&
        !save->cutsceneShown[size_t(levelId_.world - 1)]) {
        nextFlowState_ = main::StartLevel;
        save->setCurrentLevel(levelId_);
    }
    // A cutscene still to be shown comes before the ending. Since cutscene levels pass this test
    // too, the ending can follow once that cutscene has been completed.
    if (save && nextFlowState_ != main::StartLevel &&
        (levelId_.kind == levels::Main || levelId_.kind == levels::Cutscene) &&
        save->isEndingPending()) {
        nextFlowState_ = main::Ending;
    }
    if (!byWildcard) {
        achievements::checkLevelEnd();
    }
    if (save) {
        save->save();
    }
    if (!byWildcard) {
        for (const auto& item : items_.sprites()) {
            const s32 uses = item->getUsesLeft();
            // One usable item with a limited number of uses left is enough, for example one with 2
            // remaining. Unlimited items and those of type 1 do not count.
            if (item->getStatus() == sprites::ItemSprite::Usable && uses > 0 &&
                uses != sprites::ItemSprite::unlimited && item->getType() != 1) {
                achievements::unlock(achievements::CheapSkate, false);
            }
        }
    }
    achievements::storeStats();
    endWithFade();
}

void Game::quitLevel() {
    levelResult_ = Quitted;
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->stop(audio::Music);
    }
    levelEnded_ = true;
    // From the overview, also when reached through the pause menu, there is no fade: fade_ jumps
    // to its end and the flow changes at once. The return is needed, as endWithFade would
    // otherwise start a fade for a level already handed over.
    if (state_ == Overview || (state_ == Paused && resumeState_ == Overview)) {
        fade_ = 255;
        if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
            sound->stop(audio::Ambient);
            sound->stop(audio::Effects);
        }
        flow_.setState(main::FlowState(nextFlowState_));
        return;
    }
    endWithFade();
}

// Only prepares the restart; updateRestart does the loading in a later frame, so this can be
// called from a menu that belongs to the running level.
void Game::restartLevel(bool afterGameOver) {
    achievements::onLevelRestarted();
    fade_ = state_ == Overview || (state_ == Paused && resumeState_ == Overview) ? 255 : 0;
    restartAfterGameOver_ = afterGameOver;
    state_ = Restart;
}

// resumeState is the state to go back to, and while paused other methods use it to tell whether
// the overview lies behind the menu. Without menus the call does nothing and play goes on.
void Game::openPauseMenu(s32 resumeState, bool muteNow) {
    if (!menus_) {
        return;
    }
    blur_->setEnabled(true);
    playSound("positive-bleep");
    resumeState_ = resumeState;
    menus_->openPause(resumeState);
    state_ = Paused;
    if (muteNow) {
        muteMusic();
    } else {
        musicFadeMode_ = 2;
    }
    hero_->stopLoopSounds();
}

void Game::pauseIfPlaying() {
    // A dying or finishing hero is left to complete his animation without the menu.
    if (state_ == Playing && heroState() != Hero::DeadAir && heroState() != Hero::LevelComplete) {
        openPauseMenu(Playing, true);
    }
}

// Clears the fade mode as well, or a running fade in would raise the volume again in the next
// frame.
void Game::muteMusic() {
    musicFadeMode_ = 0;
    musicVolume_ = 0;
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->setVolume(audio::Music, 0);
    }
}

// The fade starts from the given volume, which is sent to the sound as it is; the next
// updateMusicFade limits it to the profile's volume.
void Game::setMusicFade(s32 mode, float volume) {
    musicFadeMode_ = mode;
    musicVolume_ = volume;
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->setVolume(audio::Music, volume);
    }
}

void Game::onDeactivate() {
    if (state_ == Playing) {
        if (heroState() == Hero::DeadAir || heroState() == Hero::LevelComplete) {
            muteMusic();
        } else {
            // Mutes at once instead of fading, because the fade needs further frame steps to
            // become silent.
            openPauseMenu(Playing, true);
        }
    } else if (state_ != Paused && state_ != GameOver && state_ != Unused && state_ >= Intro &&
               state_ <= ZoomIn) {
        muteMusic();
    }
    if (audio::AudioManager* sound = audio::AudioManager::getInstance()) {
        sound->stop(audio::Ambient);
    }
}

void Game::onActivate() {
    // Covers the states that onDeactivate mutes without pausing. Play with a living hero is absent
    // because it was turned into a pause there.
    const bool fadeIn = state_ == Intro ||
                        (state_ == Playing &&
                         (heroState() == Hero::DeadAir || heroState() == Hero::LevelComplete)) ||
                        state_ == CameraReturn || state_ == StartZoom || state_ == EndFade ||
                        state_ == Restart || state_ == ZoomOut || state_ == Overview ||
                        state_ == ZoomIn;
    if (fadeIn) {
        musicFadeMode_ = 1;
        musicVolume_ = 0;
    }
    if (state_ != NoLevel) {
        playWorldAmbience();
    }
}

void Game::onDeviceReset() {
    const s32 w = main::getScreenWidth(), h = main::getScreenHeight();
    if (w == screenW_ && h == screenH_) {
        return;
    }
    // The new size is stored before any layout call, so code reading these members does not place
    // things for the old screen.
    screenW_ = w;
    screenH_ = h;
    if (menus_) {
        menus_->layout();
    }
    layoutItemBar();
    for (const auto& b : {returnButton_, pauseButton_}) {
        if (b) {
            b->layout();
        }
    }
    if (level_) {
        layoutZoom();
        centerCameraOnHero();
    }
}

// A negative delta fades out. The overview has its own lower ceiling, and a value above it is
// pulled down at once even when delta is 0.
void Game::fadeHud(s32 delta) {
    const bool overview = state_ == Overview || (state_ == Paused && resumeState_ == Overview);
    hudAlpha_ = std::clamp(hudAlpha_ + float(delta), 0.0f, overview ? overviewHudAlpha_ : 255.0f);
}

// At a fadeSpeed of 15 the amount goes 15, 30, 45, 60, 70 and stops there, for a radius of 0.7.
void Game::fadeInMenuBlur() {
    blurAmount_ = std::clamp(blurAmount_ + fadeSpeed, 0, 70);
    blur_->radius = float(blurAmount_) / 100.0f;
}

void Game::fadeOutMenuBlur() {
    blurAmount_ = std::clamp(blurAmount_ - fadeSpeed, 0, 255);
    blur_->radius = float(blurAmount_) / 100.0f;
}

void Game::updateReturnButton() {
    if (!returnButton_) {
        return;
    }
    bool wanted = false;
    if ((state_ == Playing || state_ == Unused) && heroState() != Hero::DeadAir &&
        heroState() != Hero::LevelComplete) {
        // Tests the hero's position plus 32 on both axes, not his whole sprite. With the camera at
        // 0 and a screen 800 wide, an x of 780 gives 812, so the button is wanted.
        const float cx = float(hero_->getX() + 32), cy = float(hero_->getY() + 32);
        const float left = camera_.getX(), top = camera_.getY();
        wanted = cx < left || cx > left + float(screenW_) || cy < top || cy > top + float(screenH_);
    }
    if (button(s32(input::Button::drag)).down) {
        showReturnButton_ = true;
    }
    // Checked second, so the modifier wins when both are held. The choice stays in
    // showReturnButton_ until one of the two is used again.
    if (button(s32(input::Button::scrollModifier)).down) {
        showReturnButton_ = false;
    }
    returnButton_->shown = showReturnButton_ && wanted;
}

kx::math::Vector3 Game::screenToWorld(s32 sx, s32 sy) const {
    if (!flow_.activeCamera) {
        // Without a camera the screen shows the level from the camera's corner.
        return {camera_.getX() + float(sx), camera_.getY() + float(sy), 0};
    }
    kx::math::Vector3 w = flow_.activeCamera->screenToWorld(float(sx), float(sy), 0);
    // The camera's y grows upwards and the level's grows downwards, as in the branch above, so the
    // sign is turned.
    w.y = -w.y;
    return w;
}

kx::math::Vector3 Game::screenToCell(s32 sx, s32 sy) const {
    const kx::math::Vector3 w = screenToWorld(sx, sy);
    // Rounds down rather than towards zero: x 100 is in cell 3, and x -5 gives -1. A plain cast
    // would put -5 into cell 0, as if it were inside the level.
    return {std::floor(w.x / 32), std::floor(w.y / 32), 0};
}

}  // namespace pollimo::game
