/*
 * Moves, animates and draws one textured quad. The setters store parameters; update advances the
 * scroll, wave and animations, rebuilds the matrices that are marked dirty and has the scene sort
 * the object again when its final depth changes. Render then combines those matrices on the matrix
 * stack, so a changed position shows only after the next update. In backdrop mode render also adds
 * the camera's position, a parallax shift and a scale that depends on distance.
 */
#include "engine/scene2d/plane_scene.h"

#include <cmath>

#include "core/math/math_utils.h"
#include "engine/anim2d/animation_collection_2d.h"
#include "engine/quads/quad2d.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene/camera.h"

namespace kx::engine::scene2d {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesToRadians = 0.01745329f;
// These are the quad's vertex numbers. The cornerColors array has an order of its own: top left,
// top right, bottom left, bottom right.
enum Corner : u32 { BottomLeft = 0, TopLeft = 1, BottomRight = 2, TopRight = 3 };

// One axis of the offset wave; a period of 0 has no wave to give.
float wave(float move, float duration, float phase, float time) {
    if (duration == 0.0f) {
        return 0.0f;
    }
    // Phase and time share one unit, and duration is a full cycle: with duration 4, phase 0 and
    // time 1 the sine is at its peak and the result is move.
    return std::sin((phase + time) * kTwoPi / duration) * move;
}

// Takes off at most one size per call: with size 256, 260 becomes 4, -260 becomes -4 and 250
// stays. A size of 0 leaves the offset unchanged.
void wrapOffset(float& offset, float size) {
    if (offset < -size) {
        offset += size;
    } else if (offset > size) {
        offset -= size;
    }
}

}  // namespace

// The bounding radius is half the diagonal, so a 6 by 8 plane gets 5 and the sphere encloses it at
// every rotation. The quad type is fixed here by cornerColours.
PlaneScene::PlaneScene(float w, float h, std::shared_ptr<renderer::Texture> tex,
                       const math::Vector3& p, float rotationDegrees, float scrollSpeedU,
                       float scrollSpeedV, float parallax, s32 prio, bool cornerColours)
    : boundingRadius(std::sqrt(w * w + h * h) * 0.5f),
      texture(std::move(tex)),
      width(w),
      height(h),
      rotation(rotationDegrees),
      scrollSpeed{scrollSpeedU, scrollSpeedV},
      textureParallax(parallax) {
    for (math::ColorRGBA& c : cornerColors) {
        c = math::ColorRGBA(255, 255, 255, 255);
    }
    setPosition(p.x, p.y);
    setDepth(p.z);
    setPriority(prio);
    quad = std::make_shared<renderer::Quad2D>(
        cornerColours ? renderer::QuadColorTextured : renderer::QuadTextured,
        math::ColorRGBA(255, 255, 255, 255));
    // A scroll speed below 0.0005 in either direction counts as standing still for this first
    // choice; setTextureCoordinates and setTextureAnimations choose again.
    addressModeU = std::fabs(scrollSpeed[0]) < 0.0005f ? 0 : 2;
    addressModeV = std::fabs(scrollSpeed[1]) < 0.0005f ? 0 : 2;
}

PlaneScene::~PlaneScene() = default;

void PlaneScene::setTextureCoordinates(float tlU, float tlV, float trU, float trV, float brU,
                                       float brV, float blU, float blV) {
    // Mode 0 needs a texture that nothing moves and coordinates that pass the 0 to 1 tests on that
    // axis. A right edge at u = 2 gives mode 2 for U and leaves V to its own test.
    const bool still = textureParallax == 0.0f && !textureAnimations;
    addressModeU =
        still && scrollSpeed[0] == 0.0f && tlU >= 0 && blU >= 0 && trU <= 1 && brU <= 1 ? 0 : 2;
    addressModeV =
        still && scrollSpeed[1] == 0.0f && tlV >= 0 && trV >= 0 && blV <= 1 && brV <= 1 ? 0 : 2;
    quad->setTexCoord(TopLeft, {tlU, tlV});
    quad->setTexCoord(TopRight, {trU, trV});
    quad->setTexCoord(BottomRight, {brU, brV});
    quad->setTexCoord(BottomLeft, {blU, blV});
    quad->upload();
}

void PlaneScene::setCornerColors(const math::ColorRGBA& topLeft, const math::ColorRGBA& topRight,
                                 const math::ColorRGBA& bottomLeft,
                                 const math::ColorRGBA& bottomRight) {
    quad->setVertexColor(topLeft, TopLeft);
    quad->setVertexColor(topRight, TopRight);
    quad->setVertexColor(bottomLeft, BottomLeft);
    quad->setVertexColor(bottomRight, BottomRight);
    quad->upload();
    // Kept as the base colours that update hands to the colour animation, so each frame starts
    // from these and not from the last animated result.
    cornerColors[0] = topLeft;
    cornerColors[1] = topRight;
    cornerColors[2] = bottomLeft;
    cornerColors[3] = bottomRight;
}

// A move of 0 switches an axis off, and a duration of 0 gives it no displacement.
void PlaneScene::setOffsetAnimation(float xMove, float xDuration, float xTimeOffset, float yMove,
                                    float yDuration, float yTimeOffset) {
    offsetMove[0] = xMove;
    offsetDuration[0] = xDuration;
    offsetTimeOffset[0] = xTimeOffset;
    offsetMove[1] = yMove;
    offsetDuration[1] = yDuration;
    offsetTimeOffset[1] = yTimeOffset;
}

// The collection is owned from the first line on, so the second reset deletes an empty one. Null
// just removes the current collection.
void PlaneScene::setTransformAnimations(anim2d::AnimationCollection2D* c) {
    transformAnimations.reset(c);
    if (c != nullptr && c->getAnimations().empty()) {
        transformAnimations.reset();
    }
}

void PlaneScene::setTextureAnimations(anim2d::AnimationCollection2D* c) {
    textureAnimations.reset(c);
    if (c != nullptr && c->getAnimations().empty()) {
        textureAnimations.reset();
    }
    // Animated coordinates may leave the 0 to 1 range, so both axes change mode. Removing the
    // collection does not change the modes back; setTextureCoordinates decides them anew.
    if (textureAnimations) {
        addressModeU = addressModeV = 2;
    }
}

void PlaneScene::setColorAnimations(anim2d::ColorAnimationCollection2D* c) {
    colorAnimations.reset(c);
    if (c != nullptr && c->getAnimations().empty()) {
        colorAnimations.reset();
    }
}

void PlaneScene::update(float dt) {
    // The depth the scene sorts by, remembered to detect a change at the end of the update.
    const float d0 = transformedPosition.z;
    if (scrollSpeed[0] != 0.0f || scrollSpeed[1] != 0.0f) {
        textureOffset[0] += dt * scrollSpeed[0];
        textureOffset[1] += dt * scrollSpeed[1];
        // Without a texture the size is 0, and the offset then runs on without wrapping.
        const float w = texture ? float(texture->getWidth()) : 0.0f;
        const float h = texture ? float(texture->getHeight()) : 0.0f;
        wrapOffset(textureOffset[0], w);
        wrapOffset(textureOffset[1], h);
        textureMatrixDirty = true;
    }
    if (textureMatrixDirty) {
        textureMatrix.makeIdentity();
        textureMatrix.translate(textureOffset[0], textureOffset[1], 0.0f);
        textureMatrixDirty = false;
    }
    time += dt;
    // Starts from the set position every time, so the wave displaces the plane without adding up
    // from frame to frame.
    animatedPosition = getPosition();
    if (offsetMove[0] != 0.0f) {
        animatedPosition.x += wave(offsetMove[0], offsetDuration[0], offsetTimeOffset[0], time);
        transformDirty = true;
    }
    if (offsetMove[1] != 0.0f) {
        animatedPosition.y += wave(offsetMove[1], offsetDuration[1], offsetTimeOffset[1], time);
        transformDirty = true;
    }
    if (transformDirty) {
        worldMatrix.makeIdentity();
        worldMatrix.translate(animatedPosition.x, animatedPosition.y, animatedPosition.z);
        // Rotation comes before translation, so the plane turns about its own centre and not about
        // the scene's origin.
        worldMatrix = math::Matrix44::multiply(
            math::Matrix44::getRotationZ(rotation * kDegreesToRadians), worldMatrix);
        transformedPosition = math::transform(math::Vector3(), worldMatrix);
        transformDirty = false;
    }
    // Must follow the rebuild above, since the origin is taken through the animation and then
    // through the current world matrix. This replaces the position computed there.
    if (transformAnimations) {
        transformAnimations->update(dt);
        animationMatrix = transformAnimations->getMatrix();
        transformedPosition =
            math::transform(math::transform(math::Vector3(), animationMatrix), worldMatrix);
    }
    if (textureAnimations) {
        textureAnimations->update(dt);
    }
    if (colorAnimations) {
        colorAnimations->update(dt);
        quad->setVertexColor(colorAnimations->getColor(cornerColors[0]), TopLeft);
        quad->setVertexColor(colorAnimations->getColor(cornerColors[1]), TopRight);
        quad->setVertexColor(colorAnimations->getColor(cornerColors[2]), BottomLeft);
        quad->setVertexColor(colorAnimations->getColor(cornerColors[3]), BottomRight);
        quad->upload();
    }
    // setDepth asks for a resort before transformedPosition has followed; this one runs once the
    // new sort key is in place.
    if (transformedPosition.z != d0) {
        resortInScene();
    }
}

void PlaneScene::render() {
    renderer::Renderer* r = renderer::Renderer::getInstance();
    renderer::MatrixStack* stack = renderer::MatrixStack::getInstance();
    if (r == nullptr || stack == nullptr || !texture) {
        return;
    }
    const std::shared_ptr<scene::Camera> camera = r->getActiveCamera();
    // The sphere's centre goes through the parent matrix on the stack and then the camera's matrix
    // before the test. A backdrop skips it because it is placed relative to the camera.
    if (!backdrop && camera) {
        math::Vector3 p = math::transform(transformedPosition, stack->getWorldTop());
        p = math::transform(p, camera->getWorldMatrix());
        if (!camera->isSphereVisible(p, boundingRadius)) {
            return;
        }
    }
    // A backdrop stands relative to the camera: without one it has no place.
    if (backdrop && !camera) {
        return;
    }
    // Set at every draw because the texture is shared, and another user may have chosen other
    // modes.
    texture->setAddressMode(u32(addressModeU), u32(addressModeV));
    r->setTexture(texture);
    r->setBlendMode(blendMode);

    // Mode selects which matrix the stack calls work on: 1 for the placement here, 3 for the
    // texture matrix below. All early returns lie above the push, so it is always matched by the
    // pop.
    stack->mode = 1;
    stack->push();
    float scale = 1.0f;
    if (backdrop) {
        math::Vector3 c;
        camera->getWorldPosition(c);
        const float distance = c.z - animatedPosition.z;
        stack->multiply(math::Matrix44::getTranslation(c.x, c.y, 0.0f));
        // A camera without a viewport size gives no shift (rather than a NaN).
        const float u =
            textureOffset[0] +
            (camera->viewportWidth > 0.0f ? c.x / camera->viewportWidth * textureParallax : 0.0f);
        // The vertical shift is subtracted where the horizontal one is added: a camera at y 300
        // with viewport height 600 and parallax 0.5 lowers v by 0.25.
        const float v =
            textureOffset[1] -
            (camera->viewportHeight > 0.0f ? c.y / camera->viewportHeight * textureParallax : 0.0f);
        textureMatrix.makeIdentity();
        textureMatrix.translate(u, v, 0.0f);
        // Growing the plane in proportion to its distance cancels the perspective: a pixel size of
        // 0.002 gives scale 1 at distance 500 and 2 at 1000.
        scale = camera->getPixelSizeAtUnitDistance() * distance;
    }
    stack->multiply(worldMatrix);
    if (transformAnimations) {
        stack->multiply(animationMatrix);
    }
    math::Matrix44 size;
    // Multiplied last and thus applied to the vertices first, so the translations of the animation
    // and the world matrix are not scaled. Width 80 at scale 1 gives a factor of 10.
    size.makeScale(width * scale * 0.125f, height * scale * 0.125f, 1.0f);
    stack->multiply(size);

    stack->mode = 3;
    stack->load(textureAnimations
                    ? math::Matrix44::multiply(textureAnimations->getMatrix(), textureMatrix)
                    : textureMatrix);
    stack->applyTexture();
    // Back to mode 1 before the pop, which has to undo the push made in that mode.
    stack->mode = 1;
    quad->render();

    stack->resetTextureMatrix();
    stack->pop();
    r->setBlendMode(0);
}

}  // namespace kx::engine::scene2d
