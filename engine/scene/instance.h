// A placed copy of a scene-object tree: its own position, rotation, scale, alpha
// and animation; and the fog set that keeps a scene's fogs with its instances.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_control.h"
#include "engine/asset_id.h"
#include "engine/scene/render_context.h"
#include "engine/scene/scene_object.h"

namespace kx::engine::scene {

class Fog;

class Instance {
public:
    enum Flags : u32 {
        RebuildTransform = 0x1,
        JustChanged = 0x200,
        UseAlpha = 0x400,
        Hidden = 0x800,
        AnimationFinished = 0x4000,
    };

    // The tree of that name from the scene-object cache (the default node when its
    // file is missing).
    static std::shared_ptr<Instance> create(const std::string& name, const std::string& ns,
                                            u32 flags);
    // Shares the tree (a model gets a copy of its own) and plays the same animation
    // from time 0.
    std::shared_ptr<Instance> clone() const;

    // Always true. mode 2 loops.
    bool setAnimation(const std::shared_ptr<animation::Animation>& animation, s32 mode, float time);
    // Continues by the time the current play ran past its end.
    void changeAnimation(const std::shared_ptr<animation::Animation>& animation, s32 mode);

    std::shared_ptr<SceneObject> getSceneObject() const { return sceneObject; }
    math::Vector3 getPosition() const;

    void update();
    // A null context draws with {no fog set, time 0, mode 0}.
    void render(const RenderContext* context);
    void restart();
    void pause() { control.paused = true; }
    void resume() { control.paused = false; }
    bool isFinished() const { return control.isFinished(); }
    void setPlayMode(s32 mode);

    std::shared_ptr<SceneObject> sceneObject;
    std::shared_ptr<animation::Animation> animation;
    animation::AnimationControl control;
    u32 flags = 0;
    math::Vector3 position;
    math::Vector3 rotation;
    math::Vector3 scale{1, 1, 1};
    math::Matrix44 transform;
    u8 alpha = 255;
    float lastTime = std::numeric_limits<float>::min();
    s32 changedFrames = 0;

private:
    void markChanged();
};

class FogSet {
public:
    static FogSet* create(const AssetID& id);
    explicit FogSet(const AssetID& id) : id(id) {}

    // A u32 count, then that many fog records; false at the first that fails.
    bool loadFogs(fs::File& file);
    // Hands the first fog with that id (or none) to the renderer.
    void apply(s32 fogId);
    void updateInstances();
    void renderInstances();

    AssetID id;
    s32 reservedA = -1;
    s32 reservedB = -1;
    std::vector<std::shared_ptr<Fog>> fogs;
    std::vector<std::shared_ptr<void>> listA;
    std::vector<std::shared_ptr<void>> listB;
    std::vector<Instance*> instances;  // not owned
};

}  // namespace kx::engine::scene
