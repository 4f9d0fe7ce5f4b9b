/*
 * Holds one slot per effect id, filled from XML files, and mixes the running effects into one pair
 * of motor speeds. An empty slot is skipped by play(), stop() and the mix. changed_ carries a stop
 * over to the next getMotorSpeeds(), which reports it once and clears it.
 */
#include "game/input/rumble_manager.h"

#include <algorithm>

#include "game/paths/paths.h"

namespace pollimo::input {

namespace {

// The position in the list is the effect id, so the order has to match RumbleId.
constexpr const char* fileNames[rumbleEffectCount] = {
    "pemo_dies.xml",
    "pemo_land.xml",
    "pemo_disappear.xml",
    "pemo_appear.xml",
    "build_bridge.xml",
    "telewarp.xml",
    "fire_freeze_gun.xml",
    "brick_switch.xml",
    "brick_land.xml",
    "pemo_in_waterfall.xml",
    "cannot_look_around.xml",
    "bubble_charging.xml",
    "confirm_rumble_enabled.xml",
};

std::unique_ptr<RumbleManager>& instance() {
    static std::unique_ptr<RumbleManager> manager;
    return manager;
}

bool isId(s32 id) {
    return id >= 0 && id < rumbleEffectCount;
}

}  // namespace

const char* rumbleFileName(s32 id) {
    return isId(id) ? fileNames[id] : nullptr;
}

RumbleManager* RumbleManager::createInstance() {
    if (!instance()) {
        instance() = std::make_unique<RumbleManager>();
    }
    return instance().get();
}

// Null before createInstance() and after destroyInstance().
RumbleManager* RumbleManager::getInstance() {
    return instance().get();
}

void RumbleManager::destroyInstance() {
    instance().reset();
}

RumbleManager::RumbleManager() {
    load();
}

void RumbleManager::load() {
    for (s32 id = 0; id < rumbleEffectCount; ++id) {
        effects_[id] = RumbleEffect::load(paths::getBasePath() + "fx/rumble/" + fileNames[id]);
    }
}

RumbleEffect* RumbleManager::getEffect(s32 id) {
    return isId(id) ? effects_[id].get() : nullptr;
}

void RumbleManager::setEffect(s32 id, std::unique_ptr<RumbleEffect> effect) {
    if (isId(id)) {
        effects_[id] = std::move(effect);
    }
}

// Playing an effect that is already running starts it over from its begin intensity.
void RumbleManager::play(s32 id) {
    RumbleEffect* effect = getEffect(id);
    if (enabled_ && effect) {
        effect->start();
    }
}

void RumbleManager::stop(s32 id) {
    RumbleEffect* effect = getEffect(id);
    if (enabled_ && effect) {
        effect->stop();
        changed_ = true;
    }
}

void RumbleManager::stopAll() {
    // Works while disabled too, unlike stop().
    clearRunning();
    changed_ = true;
}

void RumbleManager::clearRunning() {
    for (auto& effect : effects_) {
        if (effect) {
            effect->stop();
        }
    }
}

bool RumbleManager::getMotorSpeeds(u16* heavy, u16* light) {
    if (!heavy || !light) {
        return false;
    }
    *heavy = 0;
    *light = 0;
    // While disabled, running effects are not evaluated and the speeds stay 0; just a pending
    // change is still reported.
    if (!enabled_) {
        const bool send = changed_;
        changed_ = false;
        return send;
    }
    bool send = false;
    // Per motor the strongest effect wins, with no adding up: 20000 and 50000 give 50000, so u16
    // cannot overflow. An effect that ends in this call still returns true, which gets its zeros
    // sent.
    for (auto& effect : effects_) {
        u16 h = 0;
        u16 l = 0;
        if (effect && effect->isRunning() && effect->evaluate(&h, &l)) {
            *heavy = std::max(*heavy, h);
            *light = std::max(*light, l);
            send = true;
        }
    }
    send = send || changed_;
    changed_ = false;
    return send;
}

}  // namespace pollimo::input
