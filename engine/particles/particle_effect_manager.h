// The one owner of all particle effects and the keeper of the particle budget
// of each effect name.
#pragma once

#include <list>
#include <map>
#include <string>

#include "core/code/types.h"

namespace kx::engine::scene2d {
class SceneInterface;
}

namespace kx::engine::particles {

class ParticleEffect;
class WorldObject;

class ParticleEffectManager {
public:
    static void createInstance(bool scaleForcesByFrameRate);
    static void destroyInstance();
    static ParticleEffectManager* instance;

    ParticleEffectManager(const ParticleEffectManager&) = delete;
    ParticleEffectManager& operator=(const ParticleEffectManager&) = delete;

    // Loaded and not yet started; null when the file does not load.
    ParticleEffect* createEffect(const std::string& path, WorldObject* followed, float scale,
                                 u32 groupMask);
    ParticleEffect* createEffectInScene(const std::string& path, scene2d::SceneInterface* scene,
                                        s32 sceneTag, float scale, u32 groupMask);
    bool hasEffect(const std::string& name) const;
    ParticleEffect* findEffect(const std::string& name) const;
    void setStateByName(const std::string& name, s32 state);
    void destroyEffectsByName(const std::string& name);
    void destroyEffect(ParticleEffect* effect);
    bool containsEffect(const ParticleEffect* effect) const;
    // Also forgets every budget.
    void destroyAll();

    void update(float dt, u32 groupMask);
    // -1 draws every group.
    void render(s32 renderGroup);

    // A name without an entry gets count; one with an entry keeps the smaller.
    void setBudget(const std::string& name, s32 count);
    // Unlimited for a name without an entry.
    s32 takeBudget(const std::string& name, s32 wanted);
    void returnBudget(const std::string& name, s32 count);
    // False when the name has no entry (unlimited).
    bool getBudget(const std::string& name, s32& out) const;

    const std::list<ParticleEffect*>& getEffects() const { return effects; }

    std::string basePath;
    const bool scaleForcesByFrameRate;

private:
    explicit ParticleEffectManager(bool scaleForces);
    ~ParticleEffectManager();
    ParticleEffect* adopt(ParticleEffect* effect, const std::string& path, float scale);

    std::list<ParticleEffect*> effects;  // owned, in creation order
    std::map<std::string, s32> budgets;
};

}  // namespace kx::engine::particles
