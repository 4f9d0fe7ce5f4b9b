/*
 * Keeps three stacks of matrices and sends their tops to the device. The mode picks the stack that
 * push, pop, load and multiply work on, while applyWorld and applyTexture each read a fixed stack
 * whatever the mode. Changing a stack sends nothing by itself; an apply call must follow before
 * drawing.
 */
#include "engine/renderer/matrix_stack.h"

#include "engine/renderer/d3d_convert.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"

namespace kx::engine::renderer {

namespace {
MatrixStack* instance = nullptr;
}

bool MatrixStack::createInstance() {
    if (instance == nullptr) {
        instance = new MatrixStack();
    }
    return instance != nullptr;
}

void MatrixStack::destroyInstance() {
    delete instance;
    instance = nullptr;
}

MatrixStack* MatrixStack::getInstance() {
    return instance;
}

// Each stack starts with one matrix and pop never removes the last, so back() is valid at all
// times.
MatrixStack::MatrixStack() : world_(1), auxiliary_(1), texture_(1) {}

std::vector<math::Matrix44>* MatrixStack::selected() {
    switch (mode) {
        case 0: return &auxiliary_;
        case 1:
        case 2: return &world_;
        case 3: return &texture_;
        default: return nullptr;
    }
}

const std::vector<math::Matrix44>* MatrixStack::selected() const {
    return const_cast<MatrixStack*>(this)->selected();
}

void MatrixStack::push() {
    if (auto* s = selected()) {
        // The argument refers into the same vector; the standard requires push_back to cope with
        // that even when it reallocates.
        s->push_back(s->back());
    }
}

void MatrixStack::pop() {
    if (auto* s = selected(); s != nullptr && s->size() > 1) {
        s->pop_back();
    }
}

void MatrixStack::load(const math::Matrix44& m) {
    if (auto* s = selected()) {
        s->back() = m;
    }
}

void MatrixStack::loadIdentity() {
    load(math::Matrix44());
}

void MatrixStack::multiply(const math::Matrix44& m) {
    if (auto* s = selected()) {
        s->back() = math::Matrix44::multiply(m, s->back());
    }
}

void MatrixStack::translate(const math::Vector3& v) {
    math::Matrix44 t;
    t.makeTranslation(v.x, v.y, v.z);
    multiply(t);
}

void MatrixStack::scale(const math::Vector3& v) {
    math::Matrix44 s;
    s.makeScale(v.x, v.y, v.z);
    multiply(s);
}

// The reference points into a vector, so a later push may leave it dangling.
math::Matrix44& MatrixStack::getTop() {
    auto* s = selected();
    return s != nullptr ? s->back() : world_.back();
}

size_t MatrixStack::depth() const {
    const auto* s = selected();
    return s != nullptr ? s->size() : 0;
}

void MatrixStack::applyWorld() {
    if (d3d9::Device* d = Renderer::device()) {
        d->setTransform(d3d9::TransformWorld, toDevice(world_.back()));
    }
}

void MatrixStack::applyTexture() {
    // Working on a copy keeps the stack's own matrix unchanged. A translation of (0.5, 0.25) is
    // copied from the fourth row to the third, because Direct3D extends (u, v) to (u, v, 1, 0) and
    // the fourth row then adds nothing.
    math::Matrix44 m = texture_.back();
    m.m[2][0] = m.m[3][0];
    m.m[2][1] = m.m[3][1];
    if (d3d9::Device* d = Renderer::device()) {
        d->setTransform(d3d9::textureTransform(0), toDevice(m));
    }
}

void MatrixStack::resetTextureMatrix() {
    texture_.back() = math::Matrix44();
    applyTexture();
}

}  // namespace kx::engine::renderer
