/*
 * Keeps the particle effects in one list in creation order, runs them each frame, and rations
 * particles by effect name. A new effect joins the list only once its file has loaded, and it
 * leaves the list before it is deleted. Emitters draw on the budgets through the static instance
 * when they emit and pay back as particles die, so an entry holds what is left to grant rather
 * than a fixed limit.
 */
#include "engine/particles/particle_effect_manager.h"

#include <algorithm>

#include "engine/particles/particle_effect.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"

namespace kx::engine::particles {

// Null outside createInstance and destroyInstance; the emitters' helpers then grant every request
// and leave forces unscaled.
ParticleEffectManager* ParticleEffectManager::instance = nullptr;

void ParticleEffectManager::createInstance(bool scaleForces) {
    destroyInstance();
    instance = new ParticleEffectManager(scaleForces);
}

void ParticleEffectManager::destroyInstance() {
    if (instance != nullptr) {
        ParticleEffectManager* m = instance;
        // Runs while instance is still set, so code reached by deleting an effect can still find
        // the manager. The destructor's own destroyAll then finds nothing left.
        m->destroyAll();
        instance = nullptr;
        delete m;
    }
}

ParticleEffectManager::ParticleEffectManager(bool scaleForces)
    : scaleForcesByFrameRate(scaleForces) {}

ParticleEffectManager::~ParticleEffectManager() {
    destroyAll();
}

// Takes ownership of effect at once: a failed load deletes it, so the caller must not touch the
// pointer it passed in after a null result.
ParticleEffect* ParticleEffectManager::adopt(ParticleEffect* effect, const std::string& path,
                                             float scale) {
    if (!effect->load(path, scale)) {
        delete effect;
        return nullptr;
    }
    effects.push_back(effect);
    return effect;
}

ParticleEffect* ParticleEffectManager::createEffect(const std::string& path, WorldObject* followed,
                                                    float scale, u32 groupMask) {
    return adopt(new ParticleEffect(followed, groupMask), path, scale);
}

ParticleEffect* ParticleEffectManager::createEffectInScene(const std::string& path,
                                                           scene2d::SceneInterface* scene,
                                                           s32 sceneTag, float scale,
                                                           u32 groupMask) {
    return adopt(new ParticleEffect(scene, sceneTag, groupMask), path, scale);
}

bool ParticleEffectManager::hasEffect(const std::string& name) const {
    return findEffect(name) != nullptr;
}

// Names may repeat; the oldest match wins, whereas setStateByName and destroyEffectsByName act on
// every match.
ParticleEffect* ParticleEffectManager::findEffect(const std::string& name) const {
    for (ParticleEffect* e : effects) {
        if (e->getName() == name) {
            return e;
        }
    }
    return nullptr;
}

void ParticleEffectManager::setStateByName(const std::string& name, s32 state) {
    for (ParticleEffect* e : effects) {
        if (e->getName() == name) {
            e->setState(state);
        }
    }
}

void ParticleEffectManager::destroyEffectsByName(const std::string& name) {
    std::list<ParticleEffect*> doomed;
    for (auto it = effects.begin(); it != effects.end();) {
        // Fetched before the splice, which moves the node into doomed; stepping on from it
        // afterwards would walk the wrong list.
        auto next = std::next(it);
        if ((*it)->getName() == name) {
            doomed.splice(doomed.end(), effects, it);
        }
        it = next;
    }
    for (ParticleEffect* e : doomed) {
        delete e;
    }
}

// The pointer is only compared until it is found in the list, so null or an effect no longer
// listed does nothing.
void ParticleEffectManager::destroyEffect(ParticleEffect* effect) {
    const auto it = std::find(effects.begin(), effects.end(), effect);
    if (it != effects.end()) {
        effects.erase(it);
        delete effect;
    }
}

bool ParticleEffectManager::containsEffect(const ParticleEffect* effect) const {
    return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

void ParticleEffectManager::destroyAll() {
    // Taken out of the list first: deleting an effect may reach the manager.
    std::list<ParticleEffect*> doomed;
    doomed.swap(effects);
    for (ParticleEffect* e : doomed) {
        delete e;
    }
    // Cleared last, so budget returned during the deletions is dropped too.
    budgets.clear();
}

void ParticleEffectManager::update(float dt, u32 groupMask) {
    for (ParticleEffect* e : effects) {
        if (e->isInGroup(groupMask) && e->active) {
            e->update(dt);
        }
    }
}

void ParticleEffectManager::render(s32 renderGroup) {
    for (ParticleEffect* e : effects) {
        if (e->active) {
            e->render(renderGroup);
        }
    }
    // Emitters set their own blend mode as they draw, so shared render state is put back for
    // whatever draws next.
    if (renderer::MatrixStack* stack = renderer::MatrixStack::getInstance()) {
        stack->resetTextureMatrix();
    }
    if (renderer::Renderer* r = renderer::Renderer::getInstance()) {
        r->setBlendMode(0);
    }
}

void ParticleEffectManager::setBudget(const std::string& name, s32 count) {
    const auto [it, added] = budgets.emplace(name, count);
    if (!added) {
        // Compares with what is left, not with the earlier limit: set 100, take 70, then set 50
        // keeps 30.
        it->second = std::min(it->second, count);
    }
}

s32 ParticleEffectManager::takeBudget(const std::string& name, s32 wanted) {
    const auto it = budgets.find(name);
    if (it == budgets.end()) {
        return wanted;
    }
    // Grants what is left when the request is larger: with 10 left, asking for 15 yields 10 and
    // leaves 0. Callers must go by the returned count.
    if (it->second < wanted) {
        const s32 granted = it->second;
        it->second = 0;
        return granted;
    }
    it->second -= wanted;
    return wanted;
}

void ParticleEffectManager::returnBudget(const std::string& name, s32 count) {
    const auto it = budgets.find(name);
    if (it != budgets.end()) {
        // Grows without bound, as returns are never checked against grants.
        const s64 sum = s64(it->second) + count;
        // Summed in 64 bits and capped, so a large return cannot wrap to a negative budget.
        it->second = s32(std::min<s64>(sum, 0x7FFFFFFF));
    }
}

bool ParticleEffectManager::getBudget(const std::string& name, s32& out) const {
    const auto it = budgets.find(name);
    if (it == budgets.end()) {
        return false;
    }
    out = it->second;
    return true;
}

}  // namespace kx::engine::particles
