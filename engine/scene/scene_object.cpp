/*
 * Gives scene nodes their copying rule, their do-nothing defaults and the walk that renders a
 * tree. The walk relies on updateHierarchy having filled worldMatrix, currentAlpha, drawAlpha and
 * the Transparent flag beforehand. Opaque nodes are drawn on the spot, children before their
 * parent and siblings last, while transparent ones are handed to the renderer's queue.
 */
#include "engine/scene/scene_object.h"

#include "engine/animation/animation_control.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/camera.h"

namespace kx::engine::scene {

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() = default;

// The members take their defaults first and the assignment then replaces them, so copying and
// assigning follow one rule.
SceneObject::SceneObject(const SceneObject& other) {
    *this = other;
}

SceneObject& SceneObject::operator=(const SceneObject& other) {
    if (this != &other) {
        id = AssetID(0, 0);
        typeCode = other.typeCode;
        localTransform = other.localTransform;
        worldMatrix = other.worldMatrix;
        // This handle and the child and sibling handles below are copied, not their objects, so
        // both nodes share them until finishCopy separates a model's.
        animationControl = other.animationControl;
        parent = other.parent;
        child = other.child;
        sibling = other.sibling;
        pivot = other.pivot;
        position = other.position;
        rotation = other.rotation;
        scale = other.scale;
        uniformScale = other.uniformScale;
        bindTransform = other.bindTransform;
        storedPosition = other.storedPosition;
        storedRotation = other.storedRotation;
        storedScale = other.storedScale;
        visible = other.visible;
        flags = other.flags;
        baseAlpha = other.baseAlpha;
        drawAlpha = other.drawAlpha;
        renderGroup = other.renderGroup;
        currentAlpha = other.currentAlpha;
        alpha = other.alpha;
        isShadow = other.isShadow;
        properties = other.properties;
    }
    return *this;
}

void SceneObject::getWorldPosition(math::Vector3& out) const {
    out = {worldMatrix.m[3][0], worldMatrix.m[3][1], worldMatrix.m[3][2]};
}

void SceneObject::update(const std::shared_ptr<animation::Animation>& animation) {
    (void)animation;
}

bool SceneObject::load(fs::File& file) {
    (void)file;
    // A class that inherits this cannot come from a file: the cache deletes a node whose load
    // returns false.
    return false;
}

void SceneObject::draw(const RenderContext& context) {
    (void)context;
}

void SceneObject::renderHierarchy(const RenderContext& given) {
    RenderContext context = given;
    // The changed time is passed on to children and siblings too, until a node with its own
    // control replaces it.
    if (animationControl) {
        context.time = animationControl->time;
    }
    renderer::MatrixStack* stack = renderer::MatrixStack::getInstance();
    renderer::Renderer* r = renderer::Renderer::getInstance();
    if (stack == nullptr || r == nullptr) {
        return;
    }
    // Single-node drawing uses baseAlpha and does not look at visible, currentAlpha or drawAlpha.
    if (context.mode == 1 || context.mode == 2) {
        stack->push();
        stack->multiply(worldMatrix);
        r->setMaterialAlpha(baseAlpha);
        draw(context);
        stack->pop();
        return;
    }
    if ((flags & Transparent) != 0) {
        const math::Matrix44 m = stack->getTop();
        math::Vector3 p;
        getWorldPosition(p);
        p = p + math::Vector3(m.m[3][0], m.m[3][1], m.m[3][2]);
        math::Vector3 eye;
        if (const auto camera = r->getActiveCamera()) {
            camera->getWorldPosition(eye);
        }
        const math::Vector3 d = p - eye;
        // The squared distance orders nodes just as the distance would, without a root: an offset
        // of (3, 4, 0) gives 25.
        r->queueTransparent(d.x * d.x + d.y * d.y + d.z * d.z, this, m);
        if (child) {
            child->renderHierarchy(context);
        }
        if (sibling) {
            sibling->renderHierarchy(context);
        }
        return;
    }
    // Children are walked before the push, since their world matrices already contain this node's
    // transform and would otherwise get it twice.
    if (child) {
        child->renderHierarchy(context);
    }
    // A failed test hides this node alone; its children and siblings are still walked. An alpha of
    // 0.003 with baseAlpha 255 truncates to a drawAlpha of 0 and is skipped.
    if (visible && currentAlpha > 0 && drawAlpha != 0) {
        stack->push();
        stack->multiply(worldMatrix);
        r->setMaterialAlpha(drawAlpha);
        draw(context);
        // 9 is the value of ShadowModel::kShadowTypeCode and must change with it; such a node runs
        // its draw twice under the same matrix and alpha.
        if (typeCode == 9) {
            draw(context);
        }
        stack->pop();
    }
    if (sibling) {
        sibling->renderHierarchy(context);
    }
}

}  // namespace kx::engine::scene
