// The process-wide owner of the drawing state: the device, the screen size, the
// render states the engine changes, the frame clock, the cameras and viewports,
// the depth-sorted queue of transparent objects and the HUD pass.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/code/types.h"
#include "core/math/color.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/renderer/light_table.h"
#include "port/d3d9/types.h"

namespace kx::d3d9 {
class Device;
}
namespace kx::d3dx9 {
class EffectPool;
}

namespace kx::engine::scene {
class Camera;
class Instance;
class SceneObject;
class Fog;
}  // namespace kx::engine::scene

namespace kx::engine::renderer {

class Texture;
class UpScaler;
namespace pp {
class PostProcessor;
}

// Nothing is drawn through it in this system; it only has to exist.
class DebugRenderer {};

// A rectangle of the screen with the camera that draws it.
class Viewport {
public:
    Viewport(u32 x, u32 y, u32 width, u32 height);
    // Sets the device viewport, applies the camera when set and begins the scene.
    void apply() const;
    void end() const;
    std::shared_ptr<scene::Camera> getCamera() const { return camera; }

    d3d9::Viewport rect;
    std::shared_ptr<scene::Camera> camera;
};

struct TransparentEntry {
    scene::SceneObject* object = nullptr;  // not owned
    math::Matrix44 world;
};

// The material-alpha switch and value that the vertex format applies.
struct MaterialAlpha {
    bool on = false;
    float alpha = 1.0f;
};
extern MaterialAlpha materialAlpha;
// Read by the texture code; the game clears it in its initialisation.
extern bool nonPowerOfTwoTextures;

class Renderer {
public:
    static bool createInstance(bool ds);
    static void destroyInstance();
    static Renderer* getInstance();
    // The instance's device; null without an instance or before the device exists.
    static d3d9::Device* device();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Frame and viewports.
    void frameMove(float dt);
    void beginFrame();
    void beginViewport(const Viewport& viewport, bool last);
    void beginHud();
    void endHud();
    void endViewport(const Viewport& viewport);
    void endFrame();
    std::shared_ptr<scene::Camera> getViewportCamera(u32 index) const;
    bool isTopScreen() const { return ds_ && topScreen_; }
    static std::vector<Viewport>& viewports();

    // Cameras.
    std::shared_ptr<scene::Camera> setCamera(const std::shared_ptr<scene::Camera>& camera,
                                             bool update, u32 viewportIndex);
    std::shared_ptr<scene::Camera> setTopCamera(const std::shared_ptr<scene::Camera>& camera,
                                                bool update);
    std::shared_ptr<scene::Camera> getActiveCamera() const { return activeCamera_; }
    std::shared_ptr<scene::Camera> getCurrentCamera() const { return currentCamera_; }
    std::shared_ptr<scene::Camera> getHudCamera() const { return hudCamera_; }
    void createDefaultCameras();
    void buildViewports(s32 layout);
    void applyViewportLayout();
    s32 getViewportLayout() const { return layout_; }

    // States.
    void setBlendMode(s32 mode);
    s32 getBlendMode() const { return blendMode_; }
    void setCulling(bool on);
    bool getCulling() const { return culling_; }
    void setZEnable(bool on);
    bool getZEnable() const { return zEnabled_; }
    void setLightingEnabled(bool on);
    void setLightingState(bool lit, bool vertexColour);
    void setMaterialAlpha(u8 alpha);
    void setVertexFormat(u32 flags);
    void setTexture(const std::shared_ptr<Texture>& texture);
    void setFog(const std::shared_ptr<scene::Fog>& fog);
    void setScissor(s32 x, s32 y, s32 width, s32 height);
    void disableScissor();
    void setClearColor(const math::ColorRGB& colour);
    math::ColorRGB getClearColor() const { return clearColour_; }
    u32 getClearValue() const { return clearValue_; }
    void resetStates();
    void reacquireDevice(bool zOff);

    // Queries.
    s32 getScreenWidth() const { return ds_ ? 256 : screenWidth_; }
    s32 getScreenHeight() const { return ds_ ? 192 : screenHeight_; }
    math::Vector2 getUpScale() const;
    d3d9::Device* getDevice() const { return device_; }
    float getFrameStep() const { return frameStep_; }
    float getRunningTime() const { return runningTime_; }
    bool isInFrame() const { return inFrame_; }
    bool isInHud() const { return inHud_; }
    s32 getViewportsDrawn() const { return viewportsDrawn_; }
    bool isDs() const { return ds_; }
    const d3d9::Viewport& getFullScreenViewport() const { return fullScreenViewport_; }
    LightTable& getLightTable() { return lightTable_; }
    const std::shared_ptr<pp::PostProcessor>& getPostProcessor() const { return postProcessor_; }
    const std::shared_ptr<UpScaler>& getUpScaler() const { return upScaler_; }
    const std::shared_ptr<DebugRenderer>& getDebugRenderer() const { return debugRenderer_; }
    d3dx9::EffectPool* getEffectPool() const { return effectPool_.get(); }

    // Transparent queue, keyed by the squared distance from the active camera.
    void queueTransparent(float key, scene::SceneObject* object, const math::Matrix44& world);
    void flushTransparent();
    size_t getTransparentCount() const { return transparent_.size(); }
    bool isFlushing() const { return flushing_; }

    // Device events (the shell's callbacks).
    void onDeviceCreated();
    bool onDeviceReset();
    void onDeviceLost();
    void onDeviceDestroyed();

    // Half-rate mode: the game's visual-quality setting writes it.
    bool halfRate = false;

private:
    explicit Renderer(bool ds);
    ~Renderer();
    void applyBlendMode(s32 mode);
    void cameraSize(s32& w, s32& h) const;
    void drawSkybox();

    bool inFrame_ = false;
    bool inHud_ = false;
    bool culling_ = true;
    bool lightingSwitch_ = false;
    bool zEnabled_ = true;
    float frameStep_ = 0.0f;
    float runningTime_ = 0.0f;
    s32 blendMode_ = 0;
    std::shared_ptr<scene::Camera> currentCamera_;
    std::shared_ptr<scene::Camera> topCamera_;
    std::shared_ptr<scene::Camera> activeCamera_;
    std::shared_ptr<scene::Camera> hudCamera_;
    std::shared_ptr<scene::Instance> skybox_;
    s32 layout_ = 0;
    s32 viewportsDrawn_ = 0;
    LightTable lightTable_;
    math::ColorRGB clearColour_{255, 255, 255};
    std::multimap<float, TransparentEntry> transparent_;
    bool flushing_ = false;
    std::shared_ptr<DebugRenderer> debugRenderer_;
    std::shared_ptr<pp::PostProcessor> postProcessor_;
    s32 screenWidth_ = 0;
    s32 screenHeight_ = 0;
    std::shared_ptr<UpScaler> upScaler_;
    d3d9::Device* device_ = nullptr;
    u32 clearValue_ = 0xFFFFFFFF;
    std::shared_ptr<d3dx9::EffectPool> effectPool_;
    bool ds_ = false;
    bool topScreen_ = false;
    d3d9::Viewport fullScreenViewport_;
};

}  // namespace kx::engine::renderer
