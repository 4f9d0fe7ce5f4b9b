// The camera, the zoom to the overview, the level frame with its HUD and the
// preloaded effects spawned on the screen or in the level.
#include <algorithm>
#include <cmath>

#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/camera.h"
#include "game/cfg/game_config.h"
#include "game/effects/blur_effect.h"
#include "game/effects/rewind_effect.h"
#include "game/effects/world_effect.h"
#include "game/game/game.h"
#include "game/game/path_cursor.h"
#include "game/game/path_grid.h"
#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/particles_layer.h"
#include "game/hud/hud_button.h"
#include "game/input/pemo_cursor.h"
#include "game/main/fade_overlay.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"
#include "game/shoebox/shoebox.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/pemo_sprite.h"

namespace pollimo::game {

namespace {

using kx::engine::particles::ParticleEffect;
using kx::engine::particles::ParticleEffectManager;

// The manager may be null. findPreloadedEffect tests it first, so a caller that got an effect back
// knows the manager exists.
ParticleEffectManager* particles() {
    return ParticleEffectManager::instance;
}

// One axis of the camera target: the sprite kept in the middle of the view,
// the view kept inside the level; a level less than a cell larger than the
// screen does not scroll on that axis.
float centredAxis(float position, s32 level, s32 screen) {
    // Past this test the difference is at least 32, so the upper bound given to std::clamp is not
    // below the lower one, which it requires.
    if (level - screen < 32) {
        return 0;
    }
    // Half of the screen less 64 centres a 64-pixel box. Position 1000 in a level of 2000 on a
    // screen of 1280 gives 1000 - 608 = 392, inside 0 to 720, and the box then spans 608 to 672 of
    // the view.
    return std::clamp(position - float(screen - 64) / 2, 0.0f, float(level - screen));
}

float clampedAxis(float target, s32 level, s32 screen) {
    return level - screen < 32 ? 0 : std::clamp(target, 0.0f, float(level - screen));
}

}  // namespace

// Without a sprite the camera aims at the hero, unless he is dead in the air, the level is
// complete or a manual scroll still holds the view through scrollReturnTimer_. A sprite passed in
// skips these checks. killHeroInAir clears the timer and calls here before it sets DeadAir, since
// either would make the call return at once.
void Game::centerCameraOnHero(sprites::Sprite* sprite) {
    if (!sprite) {
        sprite = hero_.get();
        if (heroState() == sprites::PemoSprite::DeadAir ||
            heroState() == sprites::PemoSprite::LevelComplete || scrollReturnTimer_ > 0) {
            return;
        }
    }
    camera_.setTarget(centredAxis(float(sprite->getX()), levelWidth_, screenW_),
                      centredAxis(float(sprite->getY()), levelHeight_, screenH_));
}

void Game::clampCameraTarget() {
    camera_.setTarget(clampedAxis(camera_.getTargetX(), levelWidth_, screenW_),
                      clampedAxis(camera_.getTargetY(), levelHeight_, screenH_));
}

void Game::updateCamera() {
    camera_.update();
    kx::engine::scene::Camera* cam = flow_.activeCamera.get();
    if (!cam) {
        return;
    }
    // The 2D camera holds the top left corner with y growing downward, the scene camera the centre
    // with y growing upward. With the corner at (100.7, 50.2) and a 1280 by 720 screen the point
    // is (740, -410). Flooring keeps the view on whole pixels.
    kx::math::Vector3 point(std::floor(camera_.getX()) + float(screenW_) / 2,
                            -(std::floor(camera_.getY()) + float(screenH_) / 2), defaultDistance_);
    if (zoomProgress_ > 0) {
        const kx::math::Vector3 zoomed(overviewPoint_.x + overviewOffset_.x,
                                       overviewPoint_.y + overviewOffset_.y,
                                       overviewPoint_.z + overviewOffset_.z);
        // Progress 0 is the play view and 1 the overview; the cap keeps a last step beyond 1 from
        // carrying the camera past the overview point.
        const float t = std::min(zoomProgress_, 1.0f);
        point = {point.x + (zoomed.x - point.x) * t, point.y + (zoomed.y - point.y) * t,
                 point.z + (zoomed.z - point.z) * t};
    }
    // The level-start zoom comes in from further away.
    point = {point.x + cameraOffset_.x, point.y + cameraOffset_.y,
             point.z + cameraOffset_.z + startZoomDistance_};
    // Target and position share x and y, so the camera looks straight at the plane of depth zero.
    // Shifting only one of them would tilt the view.
    cam->target = {point.x, point.y, 0};
    cam->position = point;
    cam->needsUpdate = true;
    cam->update({});
}

void Game::layoutZoom() {
    kx::engine::scene::Camera* cam = flow_.activeCamera.get();
    defaultDistance_ = cam ? cam->getDistanceForScreenHeight() : flow_.cameraDistance;
    // Both are divisors below, so neither may be zero.
    const float lw = float(std::max(levelWidth_, 1)), lh = float(std::max(levelHeight_, 1));
    const float w = float(screenW_), h = float(screenH_);
    float range = 0;
    float fittedHeight = lh;
    // The axis that needs less shrinking is fitted whole and the other one slides. A 1920 by 1920
    // level on a 1280 by 720 screen compares 0.67 with 0.375: the full width is shown, the fitted
    // height is 720 * 1920 / 1280 = 1080, and the range of 840 lets the view slide from -420 to
    // 420.
    if (w / lw > h / lh) {
        fitMode_ = 2;
        range = lh - h * lw / w;
        fittedHeight = h * lw / w;
    } else {
        fitMode_ = 1;
        range = lw - w * lh / h;
    }
    range = std::max(range, 0.0f);
    // With next to nothing left to slide the mode becomes 0, for which renderArrows draws no
    // arrows.
    if (range < 0.2f) {
        fitMode_ = 0;
    }
    overviewMin_ = -range / 2;
    overviewMax_ = range / 2;
    overviewPoint_ = {lw / 2, -lh / 2,
                      cam ? cam->getDistanceForViewHeight(fittedHeight) : defaultDistance_};
    overviewOffset_ = {};
    zoomAllowed_ = (levelWidth_ - screenW_ > 32 || levelHeight_ - screenH_ > 32) &&
                   !(levelWidth_ <= screenW_ && levelHeight_ <= screenH_);
    // Both alphas are set before updateZoomSteps, which derives the fade step from their
    // difference.
    hudAlpha_ = 255;
    overviewHudAlpha_ = 100;
    updateZoomSteps();
}

void Game::updateZoomSteps() {
    // A missing or zero duration zooms in one frame.
    const float frames = std::max(1.0f, cfg::getReal("pemo.game.zoom_duration") * 60.0f);
    zoomStep_ = 1.0f / frames;
    hudAlphaStep_ = (hudAlpha_ - overviewHudAlpha_) / frames;
    for (const auto& b : {returnButton_, pauseButton_}) {
        if (b) {
            b->setFadeStep(hudAlphaStep_);
        }
    }
}

// The stick comes first, then the directions with the modifier, then the pointer drag; an active
// one returns before the next is read. Each of them restarts scrollReturnTimer_, which stops
// centerCameraOnHero from pulling the view back to the hero in the meantime.
void Game::updateScrolling() {
    const kx::math::Vector2& stick = flow_.inputController.getAnalogScroll();
    if (stick.x != 0 || stick.y != 0) {
        const float speed = cfg::getReal("pemo.input.scroll_stick.speed");
        scrollReturnTimer_ = scrollReturnTimeout_;
        camera_.moveTarget(speed * stick.x, -speed * stick.y);
        clampCameraTarget();
        return;
    }
    if (button(s32(input::Button::scrollModifier)).down) {
        const float speed = cfg::getReal("pemo.input.scroll_dir.speed");
        float dx = 0, dy = 0;
        dx -= button(s32(input::Button::scrollLeft)).down ? speed : 0;
        dx += button(s32(input::Button::scrollRight)).down ? speed : 0;
        dy -= button(s32(input::Button::scrollUp)).down ? speed : 0;
        dy += button(s32(input::Button::scrollDown)).down ? speed : 0;
        if (dx != 0 || dy != 0) {
            scrollReturnTimer_ = scrollReturnTimeout_;
            camera_.moveTarget(dx, dy);
            clampCameraTarget();
        }
        // The held modifier ends the scrolling here even with no direction down, so a drag does
        // not move the view at the same time.
        return;
    }
    const kx::input::ButtonState& drag = button(s32(input::Button::drag));
    const input::PointerState& p = flow_.inputController.getPointer();
    if (drag.down && !pointerPreview_) {
        scrollReturnTimer_ = scrollReturnTimeout_;
    }
    // The press stores the pointer and the camera target as anchors. Later frames compute the
    // target from these anchors instead of adding up small moves, so rounding does not accumulate.
    if (drag.pressed) {
        dragX_ = p.x;
        dragY_ = p.y;
        dragTargetX_ = camera_.getTargetX();
        dragTargetY_ = camera_.getTargetY();
        dragKeysX_ = dragKeysY_ = 0;
    } else if (drag.down || drag.released) {
        // A hidden pointer stands still: held directions move the drag instead.
        if (!p.shown) {
            dragKeysX_ += (isActionHeld(input::action::right) ? 4 : 0) -
                          (isActionHeld(input::action::left) ? 4 : 0);
            dragKeysY_ += (isActionHeld(input::action::down) ? 4 : 0) -
                          (isActionHeld(input::action::up) ? 4 : 0);
        }
        // Normally the level follows the pointer: moving it 30 pixels left makes dragX_ - p.x
        // equal to 30 and shifts the target 30 to the right. invertScroll turns this round, but
        // not the part that comes from the held directions.
        const float sign = p.invertScroll ? -1.0f : 1.0f;
        const float wantX = dragTargetX_ + sign * float(dragX_ - p.x) + float(dragKeysX_);
        const float wantY = dragTargetY_ + sign * float(dragY_ - p.y) + float(dragKeysY_);
        camera_.setTarget(wantX, wantY);
        clampCameraTarget();
        scrollReturnTimer_ = scrollReturnTimeout_;
        // At an edge the drag starts again from there.
        if (camera_.getTargetX() != wantX) {
            // A target that differs from the wanted one was clamped. Without new anchors the
            // pointer would have to travel back over the whole overshoot before the view moved
            // again.
            dragX_ = p.x;
            dragTargetX_ = camera_.getTargetX();
            dragKeysX_ = 0;
        }
        if (camera_.getTargetY() != wantY) {
            dragY_ = p.y;
            dragTargetY_ = camera_.getTargetY();
            dragKeysY_ = 0;
        }
    }
}

s32 Game::render() {
    if (state_ == NoLevel) {
        return 0;
    }
    const bool post = main::isPostProcessingActive();
    if (worldEffect_ && post) {
        worldEffect_->renderMask(*layers_);
    }
    shoebox_->renderBackground();
    const s32 count = layers_->count();
    const bool cutscene3 = levelId_.world == 3 && isCutsceneLevel();
    // In the forest the effect lies under the last three layers; a list that
    // short keeps every layer over it.
    const s32 under = levelId_.world == 1 ? std::max(0, count - 3) : count;
    for (s32 i = 0; i < under; ++i) {
        layers_->at(i)->render();
    }
    if (worldEffect_ && !cutscene3) {
        worldEffect_->apply();
    }
    for (s32 i = under; i < count; ++i) {
        layers_->at(i)->render();
    }
    shoebox_->renderForeground();
    if (pathGrid_ && pathGrid_->getEndCell()) {
        pathGrid_->renderMarker();
    }
    if (pathCursor_) {
        pathCursor_->render();
    }
    // Rewind and blur are applied before the HUD is drawn, so counters, menus and pointer stay out
    // of them.
    if (post) {
        rewind_->apply();
        if (blurAmount_ > 0) {
            blur_->apply();
        }
    }
    renderHud();
    return 1;
}

void Game::renderFade() {
    if (fadeOverlay_) {
        // fade_ may run past 255; without the limit the cast to u8 would wrap and 256 would become
        // fully transparent.
        fadeOverlay_->render({0, 0, 0, u8(std::min(fade_, 255))});
    }
}

void Game::renderHud() {
    kx::engine::renderer::Renderer* r = kx::engine::renderer::Renderer::getInstance();
    if (!r) {
        return;
    }
    r->beginHud();
    // While a level ends or restarts the fade covers panels, counters and buttons. In other states
    // it is drawn first and they stay visible on top of it.
    const bool fadeOver = state_ == EndFade || state_ == Restart;
    if (fade_ > 0 && !fadeOver) {
        renderFade();
    }
    if (state_ == Intro || state_ == StartZoom) {
        renderReadyPanel();
    } else if ((state_ == Paused || state_ == GameOver) && menus_) {
        menus_->render();
    } else if (state_ == Overview) {
        renderArrows();
    }
    if (particles5_) {
        particles5_->render();
    }
    if (!isCutsceneLevel()) {
        const s32 alpha = s32(std::clamp(hudAlpha_, 0.0f, 255.0f));
        eggCounter_->render(alpha);
        for (const auto& item : items_.sprites()) {
            item->render(alpha);
        }
        for (const auto& b : {returnButton_, pauseButton_}) {
            if (b && b->getAlpha() > 0) {
                b->render();
            }
        }
    }
    if (particles6_) {
        particles6_->render();
    }
    if (fade_ > 0 && fadeOver) {
        renderFade();
    }
    // Drawn after the fade in either case, so the bars of a cutscene are not darkened by it.
    if (isCutsceneLevel()) {
        for (const auto& bar : {topBar_, bottomBar_}) {
            if (bar) {
                bar->render();
            }
        }
    }
    // The level's pointer over everything, while the mouse is in use.
    input::PemoCursor* cursor = menu::getMenuServices().cursor;
    if (cursor && flow_.inputController.getPointer().shown) {
        cursor->render();
    }
    r->endHud();
}

void Game::renderReadyPanel() {
    if (!readyImage_.hasQuad()) {
        return;
    }
    const s32 x = panelOffsetX_ - readyImage_.getCellWidth() / 2 + screenW_ / 2;
    const s32 y = panelOffsetY_ - readyImage_.getCellHeight() / 2 + screenH_ / 2;
    readyImage_.draw(readyAlpha_, x, y);
    // The word is drawn centred on the screen, its shadow first.
    const float cx = float(screenW_) / 2, cy = float(screenH_) / 2;
    const struct {
        kx::engine::renderer::QuadSprite* quad;
        kx::math::Vector3 at;
        u8 alpha;
    } quads[] = {{readyShadowQuad_.get(),
                  {cx + readyTextOffset_.x + readyShadowOffset_.x,
                   cy + readyTextOffset_.y + readyShadowOffset_.y, 0},
                  readyShadowAlpha_},
                 {readyTextQuad_.get(),
                  {cx + readyTextOffset_.x, cy + readyTextOffset_.y, 0},
                  readyTextAlpha_}};
    for (const auto& q : quads) {
        if (!q.quad) {
            continue;
        }
        q.quad->x = q.at.x;
        q.quad->y = q.at.y;
        // The panel's alpha scales that of each quad, so all fade together: 128 and 200 give 128 *
        // 200 / 255 = 100.
        q.quad->setAlpha(u8(readyAlpha_ * q.alpha / 255));
        q.quad->update();
        q.quad->render();
    }
}

// The arrows show which way the overview can still be dragged. They stand at
// their own places: the slide offset belongs to the closing fade.
void Game::renderArrows() {
    auto draw = [&](sprites::ArrowSprite& arrow) { arrow.draw(arrow.getX(), arrow.getY(), 255); };
    if (fitMode_ == 1) {
        // The comparison is exact: an arrow disappears only when the offset has been set to the
        // limit itself, not merely close to it.
        if (overviewOffset_.x != overviewMin_) {
            draw(arrows_[0]);
        }
        if (overviewOffset_.x != overviewMax_) {
            draw(arrows_[1]);
        }
    } else if (fitMode_ == 2) {
        if (overviewOffset_.y != overviewMin_) {
            draw(arrows_[2]);
        }
        if (overviewOffset_.y != overviewMax_) {
            draw(arrows_[3]);
        }
    }
}

// Returns null when there is no manager, when the manager does not know the name or when no
// preloaded effect carries it. The first match wins, so of two effects with one name the later is
// not found here.
ParticleEffect* Game::findPreloadedEffect(const std::string& name) const {
    if (!particles() || !particles()->hasEffect(name)) {
        return nullptr;
    }
    for (ParticleEffect* e : preloaded_) {
        if (e && e->getName() == name) {
            return e;
        }
    }
    return nullptr;
}

void Game::spawnScreenEffect(const std::string& name) {
    ParticleEffect* e = findPreloadedEffect(name);
    if (!e) {
        return;
    }
    // Half the height is negative because y grows upward in the effects' space.
    e->setPosition(float(screenW_) / 2, -float(screenH_) / 2, 0);
    particles()->setStateByName(name, 0);
}

void Game::spawnEffectAtPoint(const std::string& name, s32 x, s32 y) {
    if (ParticleEffect* e = findPreloadedEffect(name)) {
        e->setPosition(float(x), -float(y), 0);
        e->setState(0);
    }
}

// Takes y before x and swaps them for spawnEffectAtPoint.
void Game::spawnEffectAt(const std::string& name, s32 y, s32 x) {
    spawnEffectAtPoint(name, x, y);
}

}  // namespace pollimo::game
