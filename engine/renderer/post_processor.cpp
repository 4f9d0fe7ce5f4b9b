/*
 * Redirects the scene into one of two images, passes it from effect to effect and draws the last
 * image to the original target. The order in a frame is begin, then applyEffect for each effect,
 * then resolve. A held savedTarget marks that a redirection is running, and currentIsA tells which
 * image is the latest.
 */
#include "engine/renderer/post_processor.h"

#include "engine/quads/quad2d.h"
#include "engine/renderer/d3d_convert.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/shaders/filter.h"
#include "engine/shaders/render_target.h"
#include "engine/shaders/screen_effect.h"
#include "engine/shaders/shader.h"
#include "port/d3d9/device.h"
#include "port/d3dx9/effect.h"
#include "port/dxut/dxut.h"

namespace kx::engine::renderer::pp {

PostProcessor::PostProcessor() = default;
PostProcessor::~PostProcessor() = default;

bool PostProcessor::hasScreenShader() const {
    return screenFilter && screenFilter->getShader();
}

// This can switch processing off but does not switch it on: active is raised by the renderer when
// the device has pixel shader 2.0.
void PostProcessor::init(std::shared_ptr<Filter> filter) {
    screenFilter = std::move(filter);
    if (!hasScreenShader()) {
        active = false;
        return;
    }
    screenQuad = std::make_shared<Quad2D>(QuadTextured, math::ColorRGBA(255, 255, 255, 255));
    targetA = RenderTarget::createScreenSized();
    targetB = RenderTarget::createScreenSized();
    targetA->clearColor = math::ColorRGBA(0, 0, 0, 255);
    targetB->clearColor = math::ColorRGBA(0, 0, 0, 255);
    initialised = true;
}

void PostProcessor::shutdown() {
    screenQuad.reset();
    targetA.reset();
    targetB.reset();
    initialised = false;
}

std::shared_ptr<RenderTarget> PostProcessor::getCurrentTarget() const {
    return currentIsA ? targetA : targetB;
}

void PostProcessor::begin() {
    if (!initialised || !hasScreenShader()) {
        active = false;
    }
    d3d9::Device* device = Renderer::device();
    if (!active || device == nullptr) {
        return;
    }
    // The target in use is remembered, whatever it is, so that resolve can put it back.
    savedTarget = device->getRenderTarget(0);
    if (!savedTarget) {
        return;
    }
    savedDepth = device->getDepthStencilSurface();
    if (!savedDepth) {
        // No redirection this frame: resolve must find nothing to present.
        savedTarget.reset();
        return;
    }
    if (targetA) {
        // The scene goes into A, so the first effect must read A whatever the last frame ended
        // with.
        currentIsA = true;
        targetA->begin();
    }
    // The shader is known to exist: without one, active was cleared at the top and begin has
    // returned.
    const std::shared_ptr<Shader> shader = screenFilter->getShader();
    if (shader->effect && targetA && targetA->getTexture()) {
        const std::shared_ptr<Texture> t = targetA->getTexture();
        // This is the size of one texel in texture coordinates, 0.0025 for a width of 400; a zero
        // size gives 0 instead of a division by zero.
        const float inverse[2] = {t->getWidth() > 0 ? 1.0f / float(t->getWidth()) : 0.0f,
                                  t->getHeight() > 0 ? 1.0f / float(t->getHeight()) : 0.0f};
        shader->effect->setFloatArray("inverseScreenSize", inverse, 2);
        if (dxut::isActive()) {
            shader->effect->setFloat("time", float(dxut::getTime()));
        }
    }
}

// Only sets input and output, with no drawing. The first effect reads A and writes B, the second
// reads B and writes A.
void PostProcessor::applyEffect(Effect& effect) {
    if (!initialised || !screenFilter) {
        return;
    }
    // The mark is cleared in resolve and not here, so that each effect routed in the frame is
    // refreshed and not just the first.
    if (dirty) {
        effect.getParameterHandles();
        effect.setConstants();
    }
    // An effect without a filter writes no image, so the roles must not be swapped for it.
    if (!effect.filter) {
        return;
    }
    const std::shared_ptr<RenderTarget> current = getCurrentTarget();
    effect.filter->setInput(current ? current->getTexture() : nullptr);
    effect.filter->setTarget(currentIsA ? targetB : targetA);
    currentIsA = !currentIsA;
}

void PostProcessor::resolve() {
    d3d9::Device* device = Renderer::device();
    if (!initialised || !active || !savedTarget || device == nullptr) {
        return;
    }
    // The original surfaces go back before the filter renders, since its result belongs there and
    // it reads one of the two images.
    device->setRenderTarget(0, savedTarget);
    device->setDepthStencilSurface(savedDepth);
    // Dropping them makes a second resolve in the same frame do nothing.
    savedTarget.reset();
    savedDepth.reset();
    dirty = false;
    const std::shared_ptr<RenderTarget> current = getCurrentTarget();
    screenFilter->setInput(current ? current->getTexture() : nullptr);
    screenFilter->setTarget(nullptr);
    screenFilter->render();
}

void PostProcessor::renderQuad() {
    d3d9::Device* device = Renderer::device();
    MatrixStack* stack = MatrixStack::getInstance();
    if (!screenQuad || device == nullptr || stack == nullptr) {
        return;
    }
    // The 8-unit quad covers the whole target: a quarter scale with no camera.
    const d3d9::Matrix view = device->getTransform(d3d9::TransformView);
    const d3d9::Matrix projection = device->getTransform(d3d9::TransformProjection);
    device->setTransform(d3d9::TransformView, d3d9::Matrix{});
    device->setTransform(d3d9::TransformProjection, d3d9::Matrix{});
    stack->push();
    math::Matrix44 quarter;
    // 8 units times 0.25 give 2, the extent of clip space from -1 to 1.
    quarter.makeScale(0.25f, 0.25f, 1.0f);
    stack->load(quarter);
    screenQuad->render();
    stack->pop();
    // The device gets the caller's world matrix back, just as the view and projection are put back
    // below.
    stack->applyWorld();
    device->setTransform(d3d9::TransformView, view);
    device->setTransform(d3d9::TransformProjection, projection);
}

// Direct3D 9 cannot reset a device while such surfaces are still referenced. A resolve that
// follows finds no saved target and returns.
void PostProcessor::releaseSavedSurfaces() {
    savedTarget.reset();
    savedDepth.reset();
}

}  // namespace kx::engine::renderer::pp
