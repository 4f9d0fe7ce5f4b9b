// The hierarchy operations of scene-object trees: the base record of ".eso"
// files, the update that composes world matrices on the matrix stack, and the
// walks that set flags and render groups down a tree.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/scene/scene_object.h"

namespace kx::fs {
class File;
}

namespace kx::engine::scene {

// S x R x T: with row vectors, scale, then rotate (about x, then y, then z,
// radians), then translate.
math::Matrix44 composeTransform(const math::Vector3& scale, const math::Vector3& rotation,
                                const math::Vector3& position);

// Reads the base record (after the type code) into the node, loading its child
// and sibling through the scene-object cache first. False on a short read, a
// missing child or sibling, or a malformed property; what was read stays.
bool loadBaseRecord(SceneObject& node, fs::File& file);

// The hierarchy update: composes the node's world matrix on the matrix stack's
// current top, then its child subtree in its frame and its sibling chain in the
// parent's frame. Without a matrix stack nothing happens.
void updateHierarchy(SceneObject& node, const std::shared_ptr<animation::Animation>& animation);

// The bits on the node, its child subtree and its sibling chain.
void setFlagsInTree(SceneObject& node, u32 bits);
void clearFlagsInTree(SceneObject& node, u32 bits);
// An unset render group (255) in the subtree, the sibling chain and the node
// becomes group.
void propagateRenderGroup(SceneObject& node, u8 group);
// Advances the node's own play control by the renderer's frame step.
void advanceAnimationControl(SceneObject& node);
void copyBinding(SceneObject& node, const SceneObject& from);
// What a copy of a node changes after the members were copied: no asset id, a
// play control of its own, and copies of model children and siblings, so that
// model subtrees are copied deeply and other nodes shared.
void finishCopy(SceneObject& copy);

// The truncated product of alpha and the base alpha, low byte kept; values no
// integer can hold give 0.
u8 computeDrawAlpha(float alpha, u8 baseAlpha);

// Nodes whose base record and hierarchy operations are those of this file.
template <u32 Code>
class BasicSceneObject : public SceneObject {
public:
    static constexpr u32 kTypeCode = Code;
    BasicSceneObject() { typeCode = Code; }
    BasicSceneObject(const BasicSceneObject& other) : SceneObject(other) { finishCopy(*this); }

    void update(const std::shared_ptr<animation::Animation>& animation) override {
        updateHierarchy(*this, animation);
    }
    bool load(fs::File& file) override { return loadBaseRecord(*this, file); }
};

}  // namespace kx::engine::scene
