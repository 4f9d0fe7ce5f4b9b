/*
 * Loads a model's bounds and parts, copies whole models and draws the parts when the active camera
 * sees the bounding sphere. Loading follows the file: base record, part count, two corners, parts
 * and, under a flag, a material animation control. Drawing expects the node's world matrix on top
 * of the matrix stack, where renderHierarchy puts it.
 */
#include "engine/scene/model.h"

#include <cmath>

#include "core/code/error_status.h"
#include "core/fs/fs.h"
#include "core/math/math_utils.h"
#include "engine/animation/animation_control.h"
#include "engine/cache/file_values.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"

namespace kx::engine::scene {

namespace {

// The smallest part record: material id, format, two counts and the external flag.
constexpr u32 kSmallestPart = 8 + 4 * 4;

bool readVector(fs::File& file, math::Vector3& v) {
    return readValue(file, v.x) && readValue(file, v.y) && readValue(file, v.z);
}

}  // namespace

Model::Model(u32 code) {
    typeCode = code;
    isShadow = code == ShadowModel::kShadowTypeCode;
}

Model::Model(const Model& other) : SceneObject(other), bounds(other.bounds) {
    // After the base copy the links and the animation control are still shared with other; this
    // call separates them.
    finishCopy(*this);
    // Room for all the parts is reserved first, because a part moved by a growing vector would
    // leave the address it registers with the device.
    subModels.reserve(other.subModels.size());
    for (const renderer::SubModel& part : other.subModels) {
        subModels.emplace_back(part);
        subModels.back().owner = this;
    }
}

Model::~Model() = default;

bool Model::load(fs::File& file) {
    if (!loadBaseRecord(*this, file)) {
        return false;
    }
    u32 count = 0;
    if (!readValue(file, count)) {
        return false;
    }
    // Without parts neither corners nor a marker are read, and the bounds keep their default
    // radius of 1.
    if (count == 0) {
        return true;
    }
    math::Vector3 low, high;
    if (!readVector(file, low) || !readVector(file, high)) {
        return false;
    }
    // The sphere passes through the corners: low (-1, -2, -2) and high (1, 2, 2) give centre (0,
    // 0, 0) and radius 3.
    bounds.centre = {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    const math::Vector3 d = low - bounds.centre;
    bounds.radius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);

    if (!fileHolds(file, count, kSmallestPart)) {
        return false;
    }
    // Parts register their own addresses as device resources: the list is made at
    // its full size at once and never moved.
    subModels = std::vector<renderer::SubModel>(count);
    for (renderer::SubModel& part : subModels) {
        if (!part.load(file, *this)) {
            return false;
        }
    }
    // The marker is read only under this flag, and a value other than 1 means that no control
    // follows.
    if (!(flags & PropagateGroup)) {
        return true;
    }
    u32 marker = 0;
    if (!readValue(file, marker)) {
        return false;
    }
    if (marker == 1) {
        animationControl = std::make_shared<animation::AnimationControl>();
        code::ErrorStatus status("Loading Material Animation Control");
        animationControl->load(file, &status);
        // A control cut short is a short read like any other.
        if (status.hasError()) {
            return false;
        }
    }
    return true;
}

// Sends the unit diagonal (k, k, k), with k about 1/sqrt(3), through the matrix without its
// translation row and scales the radius by the length that results. A plain scale of 2 gives three
// columns of 1.1547, whose squares sum to 4, so the factor is 2.
float Model::getDrawnRadius(const math::Matrix44& m) const {
    constexpr float k = 0.57735f;
    float sum = 0.0f;
    for (int j = 0; j < 4; ++j) {
        const float c = k * m.m[0][j] + k * m.m[1][j] + k * m.m[2][j];
        sum += c * c;
    }
    return bounds.radius * math::fastSqrt(sum);
}

void Model::draw(const RenderContext& context) {
    renderer::MatrixStack* stack = renderer::MatrixStack::getInstance();
    renderer::Renderer* r = renderer::Renderer::getInstance();
    if (stack == nullptr || r == nullptr) {
        return;
    }
    const std::shared_ptr<Camera> camera = r->getActiveCamera();
    if (!camera) {
        return;
    }
    const math::Matrix44& m = stack->getWorldTop();
    const math::Vector3 c = math::transform(bounds.centre, m);
    const float radius = getDrawnRadius(m);
    const math::Vector3 v = math::transform(c, camera->getWorldMatrix());
    if (!camera->isSphereVisible(v, radius)) {
        return;
    }
    for (renderer::SubModel& part : subModels) {
        part.draw(context);
    }
}

ShadowModel::ShadowModel() : Model(kShadowTypeCode) {
    // With alpha 1 this gives a drawAlpha of 128, so updateHierarchy marks the node Transparent
    // and renderHierarchy queues it.
    baseAlpha = 128;
}

ShadowModel::~ShadowModel() = default;

std::shared_ptr<Model> copyModel(const Model& model) {
    return std::make_shared<Model>(model);
}

// Touching spheres are not separate: centres (3, 4, 0) apart with radii 2 and 3 compare 25 > 25,
// which is false.
bool isSeparate(const BoundingSphere& a, const BoundingSphere& b) {
    const math::Vector3 d = a.centre - b.centre;
    const float reach = a.radius + b.radius;
    return d.x * d.x + d.y * d.y + d.z * d.z > reach * reach;
}

}  // namespace kx::engine::scene
