/*
 * Plays an animation on a scene-object tree and places and draws that tree, for one instance or
 * for the whole list of a fog set. update advances the instance's own control, hands its time to
 * the animation, composes the transform and updates the tree; render then draws it. Trees and
 * animations can be shared between instances, so the play state lives in control and render puts
 * back what it changes in the tree.
 */
#include "engine/scene/instance.h"

#include "core/fs/fs.h"
#include "engine/animation/fog.h"
#include "engine/cache/file_values.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/model.h"
#include "engine/scene/scene_object_cache.h"
#include "engine/scene/scene_tree.h"

namespace kx::engine::scene {

namespace {

float frameStep() {
    const renderer::Renderer* r = renderer::Renderer::getInstance();
    return r != nullptr ? r->getFrameStep() : 0.0f;
}

// The smallest fog record: kind and id.
constexpr u32 kSmallestFog = 8;

}  // namespace

void Instance::markChanged() {
    flags |= JustChanged;
    // Counted down by update: the flag survives four updates and is cleared at the end of the
    // fifth.
    changedFrames = 4;
}

std::shared_ptr<Instance> Instance::create(const std::string& name, const std::string& ns,
                                           u32 flags) {
    auto instance = std::make_shared<Instance>();
    instance->sceneObject = SceneObjectCache::get(name, ns, true, flags);
    instance->markChanged();
    return instance;
}

// Position, rotation, scale and alpha are not carried over; the copy starts with the defaults.
std::shared_ptr<Instance> Instance::clone() const {
    auto copy = std::make_shared<Instance>();
    copy->sceneObject = sceneObject;
    copy->setAnimation(animation, control.mode, 0.0f);
    if (sceneObject && sceneObject->typeCode == Model::kTypeCode && sceneObject->asModel()) {
        copy->sceneObject = copyModel(*sceneObject->asModel());
    }
    copy->markChanged();
    return copy;
}

bool Instance::setAnimation(const std::shared_ptr<animation::Animation>& next, s32 mode,
                            float time) {
    if (next) {
        // Copies the animation's control, so instances playing the same animation each keep their
        // own time.
        control = next->control;
        control.mode = mode;
        control.looping = mode == 2;
        control.time = time;
    } else if (animation && control.mode != 1) {
        markChanged();
    }
    animation = next;
    flags &= ~u32(AnimationFinished);
    return true;
}

void Instance::changeAnimation(const std::shared_ptr<animation::Animation>& next, s32 mode) {
    // The overrun is read before setAnimation replaces control: a play that ran 0.3 past its end
    // starts the next one at 0.3.
    setAnimation(next, mode, control.getOverrun());
}

// Asks the tree for its world position and does not read the position field; a camera following
// this instance looks there.
math::Vector3 Instance::getPosition() const {
    math::Vector3 p;
    if (sceneObject) {
        sceneObject->getWorldPosition(p);
    }
    return p;
}

void Instance::update() {
    if (!sceneObject) {
        return;
    }
    advanceAnimationControl(*sceneObject);
    if (animation) {
        // Tested before advancing, so the step that reaches the end is still applied and the
        // animation is dropped on the next update.
        if (control.isFinished()) {
            setAnimation(nullptr, 1, 0.0f);
            // Set after the call because setAnimation clears this flag.
            flags |= AnimationFinished;
        } else {
            control.advance(frameStep());
            animation->setTime(control.time);
        }
    }
    if (flags & RebuildTransform) {
        transform = composeTransform(scale, rotation, position);
    }
    if (changedFrames <= 0) {
        flags &= ~u32(RebuildTransform | JustChanged);
    } else {
        --changedFrames;
    }
    if (renderer::MatrixStack* stack = renderer::MatrixStack::getInstance()) {
        // Loaded first so that the instance's transform is on the stack while the tree updates.
        // Without a stack the tree is not updated.
        stack->load(transform);
        sceneObject->update(animation);
    }
}

void Instance::render(const RenderContext* context) {
    if (!sceneObject || (flags & Hidden)) {
        return;
    }
    const RenderContext none{nullptr, 0.0f, 0};
    const RenderContext& use = context != nullptr ? *context : none;
    if (flags & UseAlpha) {
        // The alpha is lent to the tree for this draw and then restored, because other instances
        // may draw the same tree.
        const u8 saved = sceneObject->baseAlpha;
        sceneObject->baseAlpha = alpha;
        sceneObject->renderHierarchy(use);
        sceneObject->baseAlpha = saved;
    } else {
        sceneObject->renderHierarchy(use);
    }
}

void Instance::restart() {
    lastTime = std::numeric_limits<float>::min();
    if (sceneObject) {
        setFlagsInTree(*sceneObject, SceneObject::Loaded);
    }
    update();
}

void Instance::setPlayMode(s32 mode) {
    control.mode = mode;
    control.looping = mode == 2;
}

FogSet* FogSet::create(const AssetID& id) {
    // The caller owns the returned object.
    return new FogSet(id);
}

bool FogSet::loadFogs(fs::File& file) {
    u32 count = 0;
    // The count is checked against the smallest record size first, so an oversized one is refused
    // before the loop. Fogs read before a later failure stay in the list.
    if (!readValue(file, count) || !fileHolds(file, count, kSmallestFog)) {
        return false;
    }
    for (u32 i = 0; i < count; ++i) {
        auto fog = std::make_shared<Fog>();
        if (!fog->load(file)) {
            return false;
        }
        fogs.push_back(fog);
    }
    return true;
}

void FogSet::apply(s32 fogId) {
    renderer::Renderer* r = renderer::Renderer::getInstance();
    if (r == nullptr) {
        return;
    }
    for (const auto& fog : fogs) {
        if (fog && fog->fogId == fogId) {
            r->setFog(fog);
            return;
        }
    }
    // An unknown id switches the fog off instead of keeping the previous one.
    r->setFog(nullptr);
}

void FogSet::updateInstances() {
    // Null entries are skipped, but the others are plain pointers: an instance must leave the list
    // before it is destroyed.
    for (Instance* i : instances) {
        if (i != nullptr) {
            i->update();
        }
    }
}

void FogSet::renderInstances() {
    // Passes this set along so that drawing code can reach its fogs.
    const RenderContext context{this, 0.0f, 0};
    for (Instance* i : instances) {
        if (i != nullptr) {
            i->render(&context);
        }
    }
}

}  // namespace kx::engine::scene
