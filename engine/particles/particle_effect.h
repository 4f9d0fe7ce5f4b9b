// One named particle effect: the emitters of one effect file, where the effect
// stands or what it follows, and its start, stop, kill and reload commands.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/vector.h"
#include "engine/particles/particle_emitter_settings.h"

namespace kx::engine::scene2d {
class SceneInterface;
}

namespace kx::engine::particles {

class ParticleEmitter;
class WorldObject;

class ParticleEffect {
public:
    enum State : s32 { Start = 0, StopEmitting = 1, Kill = 2, Reload = 3 };

    // Stand-alone, optionally following an object.
    ParticleEffect(WorldObject* followed, u32 groupMask);
    // Living in a 2D scene, which updates and draws its emitters.
    ParticleEffect(scene2d::SceneInterface* scene, s32 sceneTag, u32 groupMask);
    ~ParticleEffect();
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // A path ending in ".xml" tries the ".trigger" file of the same name first.
    bool load(const std::string& path, float scale);
    bool loadBinary(const std::string& path);
    bool loadXml(const std::string& path);

    void setState(s32 state);
    void update(float dt);
    void render(s32 group);

    std::string getName() const { return name; }
    bool isInGroup(u32 mask) const { return (mask & groupMask) != 0; }
    void setPosition(float x, float y, float z);
    void setPosition(const math::Vector3& p);
    void setDepth(float z);
    void destroyEmitters();
    void scaleSettings(ParticleEmitterSettings& s) const;

    bool isActive() const { return active; }
    const std::vector<ParticleEmitter*>& getEmitters() const { return emitters; }
    const std::string& getFileName() const { return fileName; }
    WorldObject* getFollowed() const { return followed; }
    scene2d::SceneInterface* getScene() const { return scene; }

    // Every live effect drops its pointer to an object or scene that goes.
    static void forgetFollowed(const WorldObject* object);
    static void forgetScene(const scene2d::SceneInterface* scene);

    bool active = false;

private:
    // Steps 5 to 7 of both readers: the emitters of the records.
    bool buildEmitters(std::vector<ParticleEmitterSettings>& records);
    void startEmitters();

    std::string name;
    std::string fileName;
    std::vector<ParticleEmitter*> emitters;  // owned
    WorldObject* followed = nullptr;
    s32 sceneTag = 0;
    scene2d::SceneInterface* scene = nullptr;
    // Kept apart from scene, which is cleared when the scene goes.
    bool inScene = false;
    float scale = 1.0f;
    u32 groupMask = 0;
};

}  // namespace kx::engine::particles
