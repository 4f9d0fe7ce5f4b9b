// A textured, optionally corner-coloured quad of a 2D scene: scrolling texture,
// a sine offset wave, optional 2D animation collections, and a backdrop mode in
// which it follows the camera and keeps its size on the screen.
#pragma once

#include <memory>

#include "core/math/color.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/scene2d/scene2d.h"

namespace kx::engine::renderer {
class Quad2D;
class Texture;
}  // namespace kx::engine::renderer

namespace kx::engine::anim2d {
class AnimationCollection2D;
class ColorAnimationCollection2D;
}  // namespace kx::engine::anim2d

namespace kx::engine::scene2d {

// Setters only record state, update derives the matrices and positions from it, and render reads
// the results. The two dirty flags save rebuilding matrices whose inputs have not changed.
class PlaneScene : public Scene2D {
public:
    PlaneScene(float width, float height, std::shared_ptr<renderer::Texture> texture,
               const math::Vector3& position, float rotationDegrees, float scrollSpeedU,
               float scrollSpeedV, float textureParallax, s32 priority, bool cornerColours);
    // Defined in the source file, where the animation collections are complete types; the
    // unique_ptr members could not delete them from the forward declarations here.
    ~PlaneScene() override;

    void update(float dt) override;
    void render() override;
    float getHeight() const override { return height; }
    float getWidth() const override { return width; }
    // Sorts by the depth after animation, which can differ from the position's own z and changes
    // only in update.
    float getDepth() const override { return transformedPosition.z; }
    // Reached through setPosition and setDepth; the matrix itself is rebuilt once in the next
    // update, however many changes came before.
    void onTransformChanged() override { transformDirty = true; }

    // Corners top left, top right, bottom right, bottom left.
    void setTextureCoordinates(float tlU, float tlV, float trU, float trV, float brU, float brV,
                               float blU, float blV);
    void setCornerColors(const math::ColorRGBA& topLeft, const math::ColorRGBA& topRight,
                         const math::ColorRGBA& bottomLeft, const math::ColorRGBA& bottomRight);
    // Durations and time offsets use the unit of update's dt.
    void setOffsetAnimation(float xMove, float xDuration, float xTimeOffset, float yMove,
                            float yDuration, float yTimeOffset);
    // Each takes ownership; an empty collection is deleted at once.
    void setTransformAnimations(anim2d::AnimationCollection2D* c);
    void setTextureAnimations(anim2d::AnimationCollection2D* c);
    void setColorAnimations(anim2d::ColorAnimationCollection2D* c);

    s32 getAddressModeU() const { return addressModeU; }
    s32 getAddressModeV() const { return addressModeV; }
    math::Vector3 getAnimatedPosition() const { return animatedPosition; }
    math::Vector3 getTransformedPosition() const { return transformedPosition; }
    math::Vector2 getTextureOffset() const { return {textureOffset[0], textureOffset[1]}; }
    const math::Matrix44& getTextureMatrix() const { return textureMatrix; }
    const math::Matrix44& getWorldMatrix() const { return worldMatrix; }
    float getBoundingRadius() const { return boundingRadius; }
    const std::shared_ptr<renderer::Quad2D>& getQuad() const { return quad; }

private:
    // Computed once from the constructor's size and used for the visibility test.
    float boundingRadius;
    std::shared_ptr<renderer::Quad2D> quad;
    std::shared_ptr<renderer::Texture> texture;
    float width, height;
    // In degrees; converted to radians when the world matrix is built.
    float rotation;
    // Sum of all dt values; it drives the offset wave only, as the collections are advanced by dt
    // themselves.
    float time = 0.0f;
    float offsetMove[2] = {0, 0};
    float offsetDuration[2] = {0, 0};
    float offsetTimeOffset[2] = {0, 0};
    // Scroll offset without the backdrop's parallax, which render adds separately.
    float textureOffset[2] = {0, 0};
    s32 addressModeU = 0, addressModeV = 0;
    float scrollSpeed[2];
    float textureParallax;
    // The set position plus the wave; transform animations are not included.
    math::Vector3 animatedPosition;
    std::unique_ptr<anim2d::AnimationCollection2D> transformAnimations;
    std::unique_ptr<anim2d::AnimationCollection2D> textureAnimations;
    std::unique_ptr<anim2d::ColorAnimationCollection2D> colorAnimations;
    bool transformDirty = true;
    math::Matrix44 worldMatrix;
    // Last matrix of the transform animation, used by render only while a collection is set.
    math::Matrix44 animationMatrix;
    // The plane's origin after all transforms; its z is the sort key.
    math::Vector3 transformedPosition;
    bool textureMatrixDirty = true;
    // For a backdrop, render overwrites this with scroll and parallax combined.
    math::Matrix44 textureMatrix;
    math::ColorRGBA cornerColors[4];
};

}  // namespace kx::engine::scene2d
