// The scene-object classes without geometry: camera and light targets, dummies,
// splines and event objects, and the factory that makes a node from its type code.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/math/spline.h"
#include "engine/scene/scene_tree.h"

namespace kx::engine::renderer {
class Material;
}

namespace kx::engine::scene {

class CameraTarget : public BasicSceneObject<3> {};
class Dummy : public BasicSceneObject<4> {};
class LightTarget : public BasicSceneObject<7> {};

// Its knot list is never filled from the file.
class Spline : public BasicSceneObject<10> {
public:
    math::SplineKnotList knots;
};

class EventObject : public BasicSceneObject<12> {
public:
    // Files carry this many records of three values between the material count
    // and the material ids; the object keeps them all.
    static constexpr size_t kEventRecords = 8;

    bool load(fs::File& file) override;
    // Called for the object's events; nothing here acts on them.
    virtual void onEvent() {}

    std::array<std::array<u32, 3>, kEventRecords> events{};
    s32 materialCount = 0;
    std::vector<std::shared_ptr<renderer::Material>> materials;
};

// Reads the u32 type code and makes the node of that class (null for a code
// without a class or a short read); flags are ORed in and the id is set. The
// node is not loaded.
SceneObject* createSceneObject(fs::File& file, const AssetID& id, u32 flags);

}  // namespace kx::engine::scene
