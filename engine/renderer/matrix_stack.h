// The engine's transform stacks in the manner of fixed-function graphics: world,
// auxiliary and texture, with the tops sent to the device.
#pragma once

#include <cstddef>
#include <vector>

#include "core/code/types.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"

namespace kx::engine::renderer {

class MatrixStack {
public:
    static bool createInstance();
    static void destroyInstance();
    static MatrixStack* getInstance();

    // 0 auxiliary, 1 or 2 world, 3 texture; any other value makes the general
    // operations do nothing.
    s32 mode = 1;

    void push();
    // The base matrix of a stack stays: popping it is refused.
    void pop();
    void load(const math::Matrix44& m);
    void loadIdentity();
    // top = m x top: m acts before the transform already on the stack.
    void multiply(const math::Matrix44& m);
    void translate(const math::Vector3& v);
    void scale(const math::Vector3& v);
    // The top of the stack the mode selects (the world stack's for a bad mode).
    math::Matrix44& getTop();
    math::Matrix44& getWorldTop() { return world_.back(); }
    size_t depth() const;

    void applyWorld();
    // Sends the texture top with its translation moved to the third row, where
    // two-component coordinates take their offset.
    void applyTexture();
    void resetTextureMatrix();

private:
    MatrixStack();
    std::vector<math::Matrix44>* selected();
    const std::vector<math::Matrix44>* selected() const;

    std::vector<math::Matrix44> world_, auxiliary_, texture_;
};

}  // namespace kx::engine::renderer
