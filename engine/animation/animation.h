// An animated transform tree read from ".ean" assets, mirroring a scene-object
// tree node for node, and the cache that shares the animations.
#pragma once

#include <memory>
#include <string>

#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/animation/animation_control.h"
#include "engine/animation/transform_controller.h"
#include "engine/asset_id.h"

namespace kx::engine::animation {

class Animation {
public:
    explicit Animation(const AssetID& id) : id(id) {}
    static std::shared_ptr<Animation> create(const AssetID& id);

    // After the header: control record, child and sibling ids, nine curves.
    // Fails on a short id read or a missing child or sibling animation.
    bool load(fs::File& file);
    // Sets the time on this animation, its child subtree and its sibling chain.
    void setTime(float t);
    // Evaluates the transform at the control's time into current.
    void evaluate();
    // evaluate, then current multiplied onto the matrix stack's top.
    void apply();
    math::Vector3 getTranslation();
    AssetID getAssetID() const { return id; }
    AssetID getID() const { return id; }
    s32 getSize() const { return 124; }
    float getMaxDuration() const;
    void reserved() {}

    AssetID id;
    std::shared_ptr<Animation> child;
    std::shared_ptr<Animation> sibling;
    AnimationControl control;
    std::shared_ptr<TransformController> transform;
    math::Matrix44 current;
};

class AnimationCache {
public:
    static std::shared_ptr<Animation> get(const AssetID& id, bool useDefault, u32 flags);
    static std::shared_ptr<Animation> get(const std::string& name, const std::string& ns,
                                          bool useDefault, u32 flags);
    static std::shared_ptr<Animation> getDefault();
    static std::shared_ptr<Animation> find(const AssetID& id);
};

}  // namespace kx::engine::animation
