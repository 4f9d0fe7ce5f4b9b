// The base of every node of the engine's 3D scenes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/asset_id.h"
#include "engine/scene/render_context.h"

namespace kx::fs {
class File;
}

namespace kx::engine::animation {
class Animation;
struct AnimationControl;
}  // namespace kx::engine::animation

namespace kx::engine::scene {

class Model;

struct SceneProperty {
    std::string name;
    std::vector<u8> value;
};

class SceneObject {
public:
    enum Flags : u32 {
        TransformStale = 0x1,
        UseLocalTransform = 0x2,
        Loaded = 0x100,
        HasPivot = 0x200,
        Transparent = 0x400,
        PropagateGroup = 0x1000,
    };

    SceneObject();
    virtual ~SceneObject();
    // A copy names no asset, so that its death never touches the asset's cache.
    SceneObject(const SceneObject& other);
    SceneObject& operator=(const SceneObject& other);

    virtual Model* asModel() { return nullptr; }
    // The translation row of the world matrix.
    virtual void getWorldPosition(math::Vector3& out) const;
    virtual void update(const std::shared_ptr<animation::Animation>& animation);
    virtual bool load(fs::File& file);
    virtual int getBaseSize() const { return int(sizeof(SceneObject)); }
    virtual void draw(const RenderContext& context);

    // Draws the node (and, outside the single-node modes, its subtree and siblings).
    void renderHierarchy(const RenderContext& context);
    math::Matrix44 getWorldMatrix() const { return worldMatrix; }

    u32 typeCode = 0;
    AssetID id{0, 0};
    math::Matrix44 localTransform;
    math::Matrix44 worldMatrix;
    std::shared_ptr<animation::AnimationControl> animationControl;
    std::weak_ptr<SceneObject> parent;
    std::shared_ptr<SceneObject> child;
    std::shared_ptr<SceneObject> sibling;
    math::Vector3 pivot;
    math::Vector3 position;
    math::Vector3 rotation;
    math::Vector3 scale{1, 1, 1};
    float uniformScale = 1.0f;
    math::Matrix44 bindTransform;
    math::Vector3 storedPosition;
    math::Vector3 storedRotation;
    math::Vector3 storedScale{1, 1, 1};
    bool visible = true;
    u32 flags = 0;
    u8 baseAlpha = 255;
    u8 drawAlpha = 255;
    u8 renderGroup = 1;
    float currentAlpha = 1.0f;
    float alpha = 1.0f;
    bool isShadow = false;
    std::vector<SceneProperty> properties;
};

}  // namespace kx::engine::scene
