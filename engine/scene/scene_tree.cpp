/*
 * Reads the record that file-loaded nodes begin with, and updates and alters whole trees. Loading
 * is recursive: a record names its child and sibling by id, and the cache loads those before the
 * rest of the record is read. Each update then carries transforms down through the shared matrix
 * stack and leaves in every node it handles the world matrix and alphas that rendering uses. The
 * remaining functions walk trees to change flags or groups, and detach copied nodes from their
 * source.
 */
#include "engine/scene/scene_tree.h"

#include <cmath>

#include "core/fs/fs.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_control.h"
#include "engine/cache/file_values.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/model.h"
#include "engine/scene/scene_object_cache.h"

namespace kx::engine::scene {

namespace {

bool readVector(fs::File& file, math::Vector3& v) {
    return readValue(file, v.x) && readValue(file, v.y) && readValue(file, v.z);
}

// The smallest property record: the name length, a one-byte name and the type.
constexpr u32 kSmallestProperty = 2 + 1 + 2;

// Reads a name, a type and a value whose size depends on the type: type 0 carries its own 16-bit
// size, types 1 and 2 take four bytes, and others have an empty value. The type itself is not
// kept.
bool readProperty(fs::File& file, SceneProperty& property) {
    u16 nameLength = 0;
    // A length of 0 is refused because the name must hold at least the closing zero that pop_back
    // removes; a length of 5 leaves four characters.
    if (!readValue(file, nameLength) || nameLength == 0 || bytesLeft(file) < nameLength) {
        return false;
    }
    std::string name(nameLength, '\0');
    if (file.read(name.data(), nameLength) != nameLength) {
        return false;
    }
    name.pop_back();  // the closing zero
    property.name = name;
    s16 type = 0;
    if (!readValue(file, type)) {
        return false;
    }
    u32 size = 0;
    if (type == 0) {
        s16 blockSize = 0;
        // A negative size would turn into a huge one in the unsigned cast below.
        if (!readValue(file, blockSize) || blockSize < 0) {
            return false;
        }
        size = static_cast<u32>(blockSize);
    } else if (type == 1 || type == 2) {
        size = 4;
    }
    // Checked before the buffer is allocated, so a false size costs no memory.
    if (bytesLeft(file) < size) {
        return false;
    }
    property.value.assign(size, 0);
    return size == 0 || file.read(property.value.data(), size) == size;
}

// Calls f on the given node, the siblings after it and all their descendants, a parent before its
// children. A node reachable by two paths is visited twice, so f must bear repetition.
template <typename F>
void forEachInTree(SceneObject& node, const F& f) {
    // Sibling chains are walked in a loop and children by recursion: loaded trees
    // are bounded in depth, chains in code need not be.
    for (SceneObject* n = &node; n != nullptr; n = n->sibling.get()) {
        f(*n);
        if (n->child) {
            forEachInTree(*n->child, f);
        }
    }
}

// The id of a linked node, invalid for none. False when it cannot be read or the
// node it names cannot be had.
bool readLink(fs::File& file, u32 inherited, std::shared_ptr<SceneObject>& link) {
    AssetID id(0, 0);
    if (!id.read(file)) {
        return false;
    }
    if (id.isValid()) {
        // A file that cannot be opened yields the default node; an empty handle, as for a node
        // that names itself, fails the whole record. A node that is already live comes back as it
        // is, without the inherited flags.
        link = SceneObjectCache::get(id, true, inherited);
        if (!link) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Angles are in radians. The rotation is written for row vectors and turns about x, then y, then
// z: r = (0, 0, pi/2) makes the first row (0, 1, 0), so the x axis turns onto y. The products are
// formed in double and rounded to float once.
math::Matrix44 composeTransform(const math::Vector3& s, const math::Vector3& r,
                                const math::Vector3& p) {
    const double cx = std::cos(double(r.x)), sx = std::sin(double(r.x));
    const double cy = std::cos(double(r.y)), sy = std::sin(double(r.y));
    const double cz = std::cos(double(r.z)), sz = std::sin(double(r.z));
    auto f = [](double v) { return static_cast<float>(v); };
    const math::Matrix44 rotation(f(cy * cz), f(cy * sz), f(-sy), 0,  //
                                  f(sy * sx * cz - cx * sz), f(sy * sx * sz + cx * cz), f(sx * cy),
                                  0, f(sx * sz + sy * cx * cz), f(sy * cx * sz - sx * cz),
                                  f(cx * cy), 0, 0, 0, 0, 1);
    math::Matrix44 m = math::Matrix44::getTranslation(p.x, p.y, p.z);
    m = math::Matrix44::multiply(rotation, m);
    math::Matrix44 scaling;
    scaling.makeScale(s.x, s.y, s.z);
    return math::Matrix44::multiply(scaling, m);
}

bool loadBaseRecord(SceneObject& node, fs::File& file) {
    // Taken before the file's flags are merged, so links inherit only what the caller passed: with
    // 0x2 passed and 0x1000 in the file, this node has 0x1002 and its links are asked for with
    // 0x2.
    const u32 inherited = node.flags;
    u32 fileFlags = 0;
    if (!readValue(file, fileFlags)) {
        return false;
    }
    node.flags |= fileFlags;

    if (!readLink(file, inherited, node.child) || !readLink(file, inherited, node.sibling)) {
        return false;
    }

    if (!readVector(file, node.pivot)) {
        return false;
    }
    // The flag lets updateHierarchy skip the pivot's matrix when the pivot is zero.
    if (node.pivot.x != 0.0f || node.pivot.y != 0.0f || node.pivot.z != 0.0f) {
        node.flags |= SceneObject::HasPivot;
    }
    if (!readValue(file, node.uniformScale) || !readVector(file, node.storedPosition)) {
        return false;
    }
    // The stored values keep what the file said, while position, rotation and scale are the
    // working copies that localTransform is built from.
    node.position = node.storedPosition;
    if (!readVector(file, node.storedRotation)) {
        return false;
    }
    node.rotation = node.storedRotation;
    if (!readVector(file, node.storedScale)) {
        return false;
    }
    node.scale = node.storedScale;
    node.bindTransform = composeTransform(node.scale, node.rotation, node.position);

    s32 count = 0;
    if (!readValue(file, node.alpha) || !readValue(file, count)) {
        return false;
    }
    // A count of zero or below means no properties and is not an error. A positive one must fit at
    // five bytes each, so 100 properties need at least 500 bytes.
    if (count > 0) {
        if (!fileHolds(file, u64(count), kSmallestProperty)) {
            return false;
        }
        node.properties.assign(static_cast<size_t>(count), SceneProperty());
        for (SceneProperty& p : node.properties) {
            if (!readProperty(file, p)) {
                return false;
            }
        }
    }

    node.flags |= SceneObject::Loaded;
    // Both links are loaded by now, so the walk reaches the descendants and the siblings after
    // this node.
    if (node.flags & SceneObject::PropagateGroup) {
        propagateRenderGroup(node, node.renderGroup);
    }
    return true;
}

// The fraction is cut off and the result wraps instead of clamping: 0.5 x 255 gives 127, and 2 x
// 255 = 510 gives 254. The negated test also catches NaN, and it keeps values that do not fit an
// s32 away from the cast, where they would be undefined.
u8 computeDrawAlpha(float alpha, u8 baseAlpha) {
    const double product = double(alpha) * double(baseAlpha);
    if (!(std::fabs(product) < 2147483648.0)) {
        return 0;
    }
    return static_cast<u8>(static_cast<s32>(product) & 0xFF);
}

void updateHierarchy(SceneObject& node, const std::shared_ptr<animation::Animation>& animation) {
    renderer::MatrixStack* stack = renderer::MatrixStack::getInstance();
    if (stack == nullptr) {
        return;
    }
    stack->push();
    // The animation tree is followed in step with the nodes. Its matrix replaces bindTransform,
    // and a node without a counterpart in it falls back to bindTransform.
    if (animation) {
        animation->evaluate();
        stack->multiply(animation->current);
    } else {
        stack->multiply(node.bindTransform);
    }
    node.currentAlpha = node.alpha;
    node.drawAlpha = computeDrawAlpha(node.alpha, node.baseAlpha);
    // The flag is only set here, so a node whose alpha returns to full stays Transparent until
    // something else clears it.
    if (node.drawAlpha < 255) {
        node.flags |= SceneObject::Transparent;
    }
    if (node.flags & SceneObject::UseLocalTransform) {
        // Code that changes position, rotation or scale must set TransformStale, or the old matrix
        // stays in use.
        if (node.flags & SceneObject::TransformStale) {
            node.localTransform = composeTransform(node.scale, node.rotation, node.position);
            node.flags &= ~u32(SceneObject::TransformStale);
        }
        stack->multiply(node.localTransform);
    }
    // Children are updated before the pivot and the uniform scale are applied, so those two affect
    // this node alone.
    if (node.child) {
        node.child->update(animation ? animation->child : nullptr);
    }
    if (node.flags & SceneObject::HasPivot) {
        stack->multiply(math::Matrix44::getTranslation(node.pivot.x, node.pivot.y, node.pivot.z));
    }
    // Bounds rather than |s - 1| >= 0.0005: 1.0005 as a float lies a little below
    // 1 + 0.0005, and a scale written as 1.0005 must still apply.
    if (node.uniformScale >= 1.0005f || node.uniformScale <= 0.9995f) {
        math::Matrix44 s;
        s.makeScale(node.uniformScale, node.uniformScale, node.uniformScale);
        stack->multiply(s);
    }
    // The result is read before the pop; the sibling is updated after it, so that it starts from
    // the parent's matrix and not from this node's.
    node.worldMatrix = stack->getTop();
    stack->pop();
    if (node.sibling) {
        node.sibling->update(animation ? animation->sibling : nullptr);
    }
}

void setFlagsInTree(SceneObject& node, u32 bits) {
    forEachInTree(node, [bits](SceneObject& n) { n.flags |= bits; });
}

void clearFlagsInTree(SceneObject& node, u32 bits) {
    forEachInTree(node, [bits](SceneObject& n) { n.flags &= ~bits; });
}

// 255 marks a node without a group of its own; nodes with another value keep it.
void propagateRenderGroup(SceneObject& node, u8 group) {
    forEachInTree(node, [group](SceneObject& n) {
        if (n.renderGroup == 255) {
            n.renderGroup = group;
        }
    });
}

// Advances this node's control alone, not those of its tree; without a renderer the step is 0.
void advanceAnimationControl(SceneObject& node) {
    if (!node.animationControl) {
        return;
    }
    const renderer::Renderer* r = renderer::Renderer::getInstance();
    node.animationControl->advance(r != nullptr ? r->getFrameStep() : 0.0f);
}

// Replaces the flags instead of merging them and shares the links with from; position, rotation,
// scale and the id stay as they were.
void copyBinding(SceneObject& node, const SceneObject& from) {
    node.bindTransform = from.bindTransform;
    node.flags = from.flags;
    node.child = from.child;
    node.sibling = from.sibling;
}

// Gives the copy its own animation control, so that advancing one node does not move the other.
void finishCopy(SceneObject& copy) {
    copy.id = AssetID(0, 0);
    if (copy.animationControl) {
        copy.animationControl =
            std::make_shared<animation::AnimationControl>(*copy.animationControl);
    }
    // copyModel runs the Model copy constructor, which calls finishCopy again, so copying goes on
    // down the links as long as they lead to plain models. A link of another type, ShadowModel
    // included, stays shared along with everything below it.
    for (std::shared_ptr<SceneObject>* link : {&copy.child, &copy.sibling}) {
        if (*link && (*link)->typeCode == Model::kTypeCode && (*link)->asModel() != nullptr) {
            *link = copyModel(*(*link)->asModel());
        }
    }
}

}  // namespace kx::engine::scene
