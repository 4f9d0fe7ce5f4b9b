// The scene object that carries geometry: a bounding sphere and parts drawn when
// the active camera can see the sphere; and the shadow model, whose parts are
// never drawn.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sub_model.h"

namespace kx::engine::scene {

class Model : public SceneObject {
public:
    static constexpr u32 kTypeCode = 1;

    Model() : Model(kTypeCode) {}
    explicit Model(u32 code);
    // Copies the base as a scene object is copied, the bounds and every part, and
    // makes the copied parts its own.
    Model(const Model& other);
    Model& operator=(const Model&) = delete;
    ~Model() override;

    Model* asModel() override { return this; }
    void update(const std::shared_ptr<animation::Animation>& animation) override {
        updateHierarchy(*this, animation);
    }
    bool load(fs::File& file) override;
    void draw(const RenderContext& context) override;

    // The sphere's radius under the world matrix: for a uniform scale s, s x radius.
    float getDrawnRadius(const math::Matrix44& world) const;

    BoundingSphere bounds{{0, 0, 0}, 1.0f};
    std::vector<renderer::SubModel> subModels;
};

class ShadowModel : public Model {
public:
    static constexpr u32 kShadowTypeCode = 9;

    ShadowModel();
    ShadowModel(const ShadowModel& other) = default;
    ~ShadowModel() override;
};

// A copy of the model in a new shared handle.
std::shared_ptr<Model> copyModel(const Model& model);

// True when the squared distance of the centres, in float, exceeds the squared sum
// of the radii.
bool isSeparate(const BoundingSphere& a, const BoundingSphere& b);

}  // namespace kx::engine::scene
