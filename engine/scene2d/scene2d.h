// A drawable 2D object with a position, a depth, a priority and a blend mode,
// listed in at most one scene that keeps it in draw order.
#pragma once

#include "core/code/types.h"
#include "core/math/vector.h"
#include "engine/particles/world_object.h"

namespace kx::engine::scene2d {

class SceneInterface;

class Scene2D : public particles::WorldObject {
public:
    Scene2D() = default;
    Scene2D(const Scene2D&) = delete;
    Scene2D& operator=(const Scene2D&) = delete;
    // Leaves its scene, so that no scene lists an object that has gone.
    ~Scene2D() override;

    math::Vector3 getPosition() const override { return position; }
    virtual void update(float dt) = 0;
    virtual void render() = 0;
    virtual float getHeight() const = 0;
    virtual float getWidth() const = 0;
    // The scene's sort key.
    virtual float getDepth() const { return position.z; }
    // Called after every position and depth change.
    virtual void onTransformChanged() {}

    void setPosition(float x, float y);
    void setDepth(float z);
    void setPriority(s32 p);
    s32 getPriority() const { return priority; }
    void setBlendMode(s32 mode) { blendMode = mode; }
    s32 getBlendMode() const { return blendMode; }
    void setBackdrop(bool on) { backdrop = on; }
    bool isBackdrop() const { return backdrop; }

    // For the scenes' insert and remove only.
    void setScene(SceneInterface* s) { scene = s; }
    void clearScene() { scene = nullptr; }
    SceneInterface* getScene() const { return scene; }
    void resortInScene();

protected:
    s32 priority = 0;
    math::Vector3 position;
    bool backdrop = false;
    SceneInterface* scene = nullptr;  // not owned
    s32 blendMode = 0;
};

}  // namespace kx::engine::scene2d
