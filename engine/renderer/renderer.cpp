/*
 * Owns the frame: it clears the screen, runs viewports and the HUD, queues transparent objects and
 * sets device states. A frame goes through beginFrame, then beginViewport, beginHud, endHud and
 * endViewport, then endFrame. The setters store part of what they send, and resetStates sends it
 * again after a device reset, which loses the device's states. The device pointer is null before
 * creation and after destruction, so code that uses it checks it first.
 */
#include "engine/renderer/renderer.h"

#include "engine/asset_locator.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/texture.h"
#include "engine/renderer/up_scaler.h"
#include "engine/scene/camera.h"
#include "engine/scene/instance.h"
#include "engine/scene/scene_object.h"
#include "port/d3d9/device.h"
#include "port/d3dx9/effect.h"
#include "port/dxut/dxut.h"

namespace kx::engine::renderer {

// Written by setMaterialAlpha and read by setVertexFormat, so a change shows only once a vertex
// format is set again.
MaterialAlpha materialAlpha;
bool nonPowerOfTwoTextures = true;

namespace {

Renderer* instance = nullptr;

constexpr float kMaxStep = 0.5f;
constexpr float kFar = 4096.0f;
constexpr float kFov = 60.0f;

using d3d9::RenderState;
using d3d9::StageState;

// Without a device this does nothing, so the setters may be called early; what they store in
// members is sent later.
void setState(RenderState state, u32 value) {
    if (d3d9::Device* d = Renderer::device()) {
        d->setRenderState(state, value);
    }
}

// The camera comes back without an update, so that a caller can still set its viewport; each
// caller then runs update itself.
std::shared_ptr<scene::Camera> defaultPerspective(float w, float h) {
    return std::make_shared<scene::Camera>(math::Vector3(0, 0, 1), math::Vector3(0, 0, 0), w, h,
                                           1.0f, kFar, kFov);
}

}  // namespace

// Viewport

Viewport::Viewport(u32 x, u32 y, u32 width, u32 height) {
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
}

// Opens a scene that end must close. Without a camera the device keeps the matrices it had.
void Viewport::apply() const {
    d3d9::Device* d = Renderer::device();
    if (d == nullptr) {
        return;
    }
    d->setViewport(rect);
    if (camera) {
        camera->apply();
    }
    d->beginScene();
}

void Viewport::end() const {
    if (d3d9::Device* d = Renderer::device()) {
        d->endScene();
    }
}

// Renderer

bool Renderer::createInstance(bool ds) {
    // A second call keeps the existing renderer and ignores its argument.
    if (instance == nullptr) {
        instance = new Renderer(ds);
    }
    return true;
}

void Renderer::destroyInstance() {
    delete instance;
    instance = nullptr;
}

Renderer* Renderer::getInstance() {
    return instance;
}

d3d9::Device* Renderer::device() {
    return instance != nullptr ? instance->device_ : nullptr;
}

// The list is static and outlives the renderer, which is why the destructor empties it and so lets
// go of the cameras.
std::vector<Viewport>& Renderer::viewports() {
    static std::vector<Viewport> list;
    return list;
}

// The instance pointer is set only after this constructor returns, so anything built here still
// gets null from getInstance and device.
Renderer::Renderer(bool ds)
    : debugRenderer_(std::make_shared<DebugRenderer>()),
      postProcessor_(std::make_shared<pp::PostProcessor>()),
      upScaler_(std::make_shared<UpScaler>(math::Point2(1280, 1024))),
      ds_(ds) {
    MatrixStack::createInstance();
    AssetLocator::createInstance();
    if (ds_) {
        nonPowerOfTwoTextures = false;
    }
}

Renderer::~Renderer() {
    AssetLocator::destroyInstance();
    MatrixStack::destroyInstance();
    viewports().clear();
}

void Renderer::frameMove(float dt) {
    // A step over half a second counts as zero and is not cut to the limit: 0.016 stays 0.016, but
    // 0.7 becomes 0. Animation then pauses over a long stall and does not jump.
    frameStep_ = dt > kMaxStep ? 0.0f : dt;
    runningTime_ += frameStep_;
    if (skybox_) {
        skybox_->update();
    }
}

void Renderer::beginFrame() {
    upScaler_->begin();
    if (device_ != nullptr) {
        // Direct3D 9 clears only inside the current viewport, so the full one must be set first or
        // the rest keeps old pixels.
        device_->setViewport(fullScreenViewport_);
        device_->clear(d3d9::ClearTarget | d3d9::ClearZBuffer, clearValue_, 1.0f, 0);
    }
    // From here to endFrame, setCamera applies a new camera at once.
    inFrame_ = true;
    viewportsDrawn_ = 0;
}

void Renderer::beginViewport(const Viewport& viewport, bool last) {
    activeCamera_ = viewport.camera;
    if (ds_) {
        // With two screens the viewport passed as last is the lower one.
        topScreen_ = !last;
    }
    viewport.apply();
    // This comes before the skybox so that the sky lands in the redirected image and takes part in
    // the effects.
    postProcessor_->begin();
    drawSkybox();
}

void Renderer::drawSkybox() {
    if (!skybox_) {
        return;
    }
    // The sky neither tests nor writes depth, so whatever is drawn later covers it.
    setState(RenderState::ZEnable, 0);
    setState(RenderState::ZWriteEnable, 0);
    if (MatrixStack* stack = MatrixStack::getInstance()) {
        math::Vector3 eye;
        if (activeCamera_) {
            activeCamera_->getWorldPosition(eye);
        }
        stack->push();
        // Moving the sky to the eye keeps the camera at its centre, so it never seems to come
        // nearer.
        stack->translate(eye);
        skybox_->render(nullptr);
        stack->pop();
    }
    if (zEnabled_) {
        setState(RenderState::ZEnable, 1);
        setState(RenderState::ZWriteEnable, 1);
    }
}

void Renderer::beginHud() {
    // Queued transparent objects belong to the scene, so they are drawn before resolve puts the
    // image on screen.
    flushTransparent();
    setState(RenderState::Lighting, 0);
    setState(RenderState::NormalizeNormals, 0);
    setState(RenderState::DiffuseMaterialSource, d3d9::SourceColor1);
    // With two screens the HUD stays inside the viewport being drawn.
    if (!ds_ && device_ != nullptr) {
        device_->setViewport(fullScreenViewport_);
    }
    activeCamera_ = hudCamera_;
    if (activeCamera_ && device_ != nullptr) {
        activeCamera_->apply();
    }
    if (zEnabled_) {
        setState(RenderState::ZEnable, 0);
    }
    // The HUD camera is already applied; renderQuad saves and restores view and projection, so it
    // survives a full-screen pass.
    postProcessor_->resolve();
    inHud_ = true;
}

void Renderer::endHud() {
    if (zEnabled_) {
        setState(RenderState::ZEnable, 1);
    }
    inHud_ = false;
}

void Renderer::endViewport(const Viewport& viewport) {
    // Draws what was queued since beginHud, or everything when no HUD was drawn. It must come
    // before the scene is closed.
    flushTransparent();
    viewport.end();
    ++viewportsDrawn_;
}

void Renderer::endFrame() {
    upScaler_->end();
    inFrame_ = false;
}

std::shared_ptr<scene::Camera> Renderer::getViewportCamera(u32 index) const {
    const auto& list = viewports();
    return index < list.size() ? list[index].camera : nullptr;
}

// Returns the old camera so that the caller can put it back. The current camera changes whatever
// the index, while an index past the list leaves the viewports alone.
std::shared_ptr<scene::Camera> Renderer::setCamera(const std::shared_ptr<scene::Camera>& camera,
                                                   bool update, u32 viewportIndex) {
    std::shared_ptr<scene::Camera> previous = currentCamera_;
    currentCamera_ = camera;
    if (camera && update) {
        camera->update(nullptr);
    }
    if (inFrame_) {
        activeCamera_ = camera;
        if (camera && device_ != nullptr) {
            camera->apply();
        }
    }
    // Before the device exists there are no viewports yet; the camera is taken
    // into the layout when it is built.
    auto& list = viewports();
    if (viewportIndex < list.size()) {
        list[viewportIndex].camera = camera;
    }
    return previous;
}

// Only stores the camera; a viewport receives it when buildViewports next builds layout 1.
std::shared_ptr<scene::Camera> Renderer::setTopCamera(const std::shared_ptr<scene::Camera>& camera,
                                                      bool update) {
    std::shared_ptr<scene::Camera> previous = topCamera_;
    topCamera_ = camera;
    if (camera && update) {
        camera->update(nullptr);
    }
    return previous;
}

void Renderer::cameraSize(s32& w, s32& h) const {
    w = getScreenWidth();
    h = getScreenHeight();
}

void Renderer::createDefaultCameras() {
    s32 w, h;
    cameraSize(w, h);
    // A camera set before the device existed is kept. The HUD camera below is made anew each time,
    // because it depends on the screen size.
    if (!currentCamera_) {
        currentCamera_ = defaultPerspective(float(w), float(h));
        topCamera_ = currentCamera_;
        currentCamera_->update(nullptr);
    }
    // For 800 by 600 the centre is (400, -300), so y runs from 0 at the top to -600 at the bottom.
    // This fits QuadSprite, which places a sprite at -y.
    hudCamera_ = std::make_shared<scene::Camera>(math::Vector3(float(w) / 2, float(-h) / 2, 500),
                                                 math::Vector3(float(w) / 2, float(-h) / 2, 0),
                                                 float(w), float(h), 1.0f, kFar);
    hudCamera_->update(nullptr);
}

// Clearing the list drops cameras that only a viewport held. A layout other than 0, 1 or 2 leaves
// the list empty.
void Renderer::buildViewports(s32 layout) {
    s32 w, h;
    cameraSize(w, h);
    layout_ = layout;
    auto& list = viewports();
    list.clear();
    fullScreenViewport_ = {0, 0, u32(screenWidth_), u32(screenHeight_), 0.0f, 1.0f};
    switch (layout) {
        case 0:
            list.emplace_back(0, 0, u32(w), u32(h));
            list.back().camera = currentCamera_;
            break;
        case 1:
            // The upper screen takes rows 0 to 383 and the lower one 416 to 799, with a gap of 32
            // rows between them.
            list.emplace_back(0, 0, 512, 384);
            list.back().camera = topCamera_;
            list.emplace_back(0, 416, 512, 384);
            list.back().camera = currentCamera_;
            break;
        case 2: {
            // The division is between integers, so a width of 801 gives two halves of 400 and
            // leaves the last column uncovered.
            const float half = float(w / 2);
            list.emplace_back(0, 0, u32(w / 2), u32(h));
            list.back().camera = defaultPerspective(half, float(h));
            list.back().camera->update(nullptr);
            list.emplace_back(u32(w / 2), 0, u32(w / 2), u32(h));
            list.back().camera = defaultPerspective(half, float(h));
            list.back().camera->setViewport(half, 0, half, float(h));
            list.back().camera->update(nullptr);
            break;
        }
        default: break;
    }
}

// Fits the existing viewports to a new screen size and keeps their cameras, where buildViewports
// would replace them. Layout 1 has fixed sizes, so nothing is placed for it.
void Renderer::applyViewportLayout() {
    s32 w, h;
    cameraSize(w, h);
    fullScreenViewport_ = {0, 0, u32(screenWidth_), u32(screenHeight_), 0.0f, 1.0f};
    auto& list = viewports();
    auto place = [&](size_t i, s32 x, s32 width) {
        if (i >= list.size()) {
            return;
        }
        list[i].rect = Viewport(u32(x), 0, u32(width), u32(h)).rect;
        if (list[i].camera) {
            list[i].camera->setViewport(float(x), 0, float(width), float(h));
        }
    };
    if (layout_ == 0) {
        place(0, 0, w);
    } else if (layout_ == 2) {
        place(0, 0, w / 2);
        place(1, w / 2, w / 2);
    }
}

void Renderer::applyBlendMode(s32 mode) {
    // Row 0 is normal alpha blending, row 1 adds the source to the target and row 2 multiplies the
    // target by the source colour. The mode indexes the table unchecked, so it must be 0 to 2.
    static constexpr u32 kBlends[3][2] = {
        {d3d9::BlendSrcAlpha, d3d9::BlendInvSrcAlpha},
        {d3d9::BlendSrcAlpha, d3d9::BlendOne},
        {d3d9::BlendZero, d3d9::BlendSrcColor},
    };
    setState(RenderState::SrcBlend, kBlends[mode][0]);
    setState(RenderState::DestBlend, kBlends[mode][1]);
}

void Renderer::setBlendMode(s32 mode) {
    // An unchanged mode is not sent again. After a reset the device has lost it while blendMode_
    // has not, so resetStates calls applyBlendMode directly.
    if (mode == blendMode_ || mode < 0 || mode > 2) {
        return;
    }
    applyBlendMode(mode);
    blendMode_ = mode;
}

void Renderer::setCulling(bool on) {
    culling_ = on;
    setState(RenderState::CullMode, on ? d3d9::CullCcw : d3d9::CullNone);
}

void Renderer::setZEnable(bool on) {
    zEnabled_ = on;
    setState(RenderState::ZEnable, on ? 1 : 0);
}

// Switching on sends nothing: the next setVertexFormat picks the states that fit its vertices.
void Renderer::setLightingEnabled(bool on) {
    lightingSwitch_ = on;
    if (!on) {
        setState(RenderState::Lighting, 0);
        setState(RenderState::NormalizeNormals, 0);
        setState(RenderState::DiffuseMaterialSource, d3d9::SourceMaterial);
    }
}

void Renderer::setLightingState(bool lit, bool vertexColour) {
    setState(RenderState::Lighting, lit ? 1 : 0);
    setState(RenderState::NormalizeNormals, lit ? 1 : 0);
    setState(RenderState::DiffuseMaterialSource,
             vertexColour ? d3d9::SourceColor1 : d3d9::SourceMaterial);
}

void Renderer::setMaterialAlpha(u8 alpha) {
    // 255 switches the override off altogether; 51, for instance, gives an alpha of 0.2.
    if (alpha == 255) {
        materialAlpha = {false, 1.0f};
    } else {
        materialAlpha = {true, float(alpha) / 255.0f};
    }
}

// Bit 0 means normals, bit 1 a vertex colour, and bits 2 to 5 one set of texture coordinates each.
// Flags of 7 thus give position, normal, colour and one set.
void Renderer::setVertexFormat(u32 flags) {
    u32 fvf = d3d9::FvfXyz;
    if ((flags & 1) != 0) {
        fvf |= d3d9::FvfNormal;
    }
    if ((flags & 2) != 0) {
        fvf |= d3d9::FvfDiffuse;
    }
    u32 sets = 0;
    for (u32 bit = 2; bit <= 5; ++bit) {
        sets += (flags >> bit) & 1;
    }
    fvf |= sets << d3d9::FvfTexCountShift;
    // Vertices without texture coordinates must not sample a texture left from the last draw.
    if (sets == 0) {
        setTexture(nullptr);
    }
    if (lightingSwitch_) {
        setLightingState((flags & 1) != 0, (flags & 2) != 0);
    }
    // This comes after the lighting states so that the override wins over them.
    if (materialAlpha.on) {
        if (device_ != nullptr) {
            device_->setRenderState(RenderState::Lighting, 1);
            device_->setRenderState(RenderState::NormalizeNormals, 1);
            device_->setRenderState(RenderState::DiffuseMaterialSource, d3d9::SourceMaterial);
            d3d9::Material m;
            const float a = materialAlpha.alpha;
            // Full emissive light makes the colour white whatever lights are on, so the material
            // contributes just its diffuse alpha.
            m.diffuse = m.ambient = m.emissive = {1, 1, 1, a};
            m.specular = {0, 0, 0, 0};
            m.power = 0;
            device_->setMaterial(m);
        }
        fvf |= d3d9::FvfDiffuse;
    }
    if (device_ != nullptr) {
        device_->setFvf(fvf);
    }
}

void Renderer::setTexture(const std::shared_ptr<Texture>& texture) {
    if (device_ == nullptr) {
        return;
    }
    device_->setTextureStageState(0, StageState::TexCoordIndex, 0);
    if (texture) {
        device_->setTextureStageState(0, StageState::ColorOp, d3d9::OpModulate);
        device_->setTextureStageState(0, StageState::AlphaOp, d3d9::OpModulate);
        texture->apply(0);
    } else {
        device_->setTextureStageState(0, StageState::ColorOp, d3d9::OpDisable);
        device_->setTextureStageState(0, StageState::AlphaOp, d3d9::OpDisable);
    }
    // Stages left on by an earlier draw would otherwise blend into this one.
    for (u32 stage = 1; stage < d3d9::kMaxStages; ++stage) {
        device_->setTextureStageState(stage, StageState::ColorOp, d3d9::OpDisable);
        device_->setTextureStageState(stage, StageState::AlphaOp, d3d9::OpDisable);
    }
}

void Renderer::setFog(const std::shared_ptr<scene::Fog>& fog) {
    if (!fog) {
        setState(RenderState::FogEnable, 0);
    }
}

void Renderer::setScissor(s32 x, s32 y, s32 width, s32 height) {
    if (device_ == nullptr) {
        return;
    }
    device_->setScissorRect({x, y, x + width - 1, y + height - 1});
    device_->setRenderState(RenderState::ScissorTestEnable, 1);
}

void Renderer::disableScissor() {
    setState(RenderState::ScissorTestEnable, 0);
}

void Renderer::setClearColor(const math::ColorRGB& colour) {
    clearColour_ = colour;
    // Packs the colour as opaque ARGB: (255, 128, 0) becomes 0xFFFF8000.
    clearValue_ = 0xFF000000u | u32(colour.r) << 16 | u32(colour.g) << 8 | u32(colour.b);
}

void Renderer::resetStates() {
    if (device_ == nullptr) {
        return;
    }
    device_->setRenderState(RenderState::Lighting, 0);
    device_->setRenderState(RenderState::SpecularEnable, 0);
    device_->setRenderState(RenderState::Ambient, 0xFF808080u);
    device_->setRenderState(RenderState::CullMode, d3d9::CullCcw);
    device_->setRenderState(RenderState::AlphaBlendEnable, 1);
    device_->setRenderState(RenderState::SrcBlend, d3d9::BlendSrcAlpha);
    device_->setRenderState(RenderState::DestBlend, d3d9::BlendInvSrcAlpha);
    // Replaces the two default factors above with those of the remembered mode.
    applyBlendMode(blendMode_);
    for (u32 stage = 0; stage < d3d9::kMaxStages; ++stage) {
        // The texture matrix works on two coordinates, which the layout sent by
        // MatrixStack::applyTexture counts on.
        device_->setTextureStageState(stage, StageState::TextureTransformFlags, d3d9::TtfCount2);
    }
    device_->setRenderState(RenderState::ZEnable, zEnabled_ ? 1 : 0);
}

void Renderer::reacquireDevice(bool zOff) {
    device_ = dxut::getDevice();
    // Must be set before resetStates, which sends it.
    zEnabled_ = !zOff;
    resetStates();
}

math::Vector2 Renderer::getUpScale() const {
    return upScaler_->getScale();
}

// The object is held by a plain pointer, so it must live until the next flush.
void Renderer::queueTransparent(float key, scene::SceneObject* object,
                                const math::Matrix44& world) {
    // A multimap inserts after the entries with an equal key.
    transparent_.insert({key, TransparentEntry{object, world}});
}

void Renderer::flushTransparent() {
    if (transparent_.empty()) {
        return;
    }
    flushing_ = true;
    std::multimap<float, TransparentEntry> queue;
    // Objects queued while this loop draws go into the now empty member and wait for the next
    // flush, so the map being walked does not change.
    queue.swap(transparent_);
    MatrixStack* stack = MatrixStack::getInstance();
    const scene::RenderContext context{nullptr, 0.0f, 1};
    // Goes from the largest key to the smallest: 5, 20 and 10 are drawn as 20, 10, 5. Among equal
    // keys the last one queued comes first.
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        const TransparentEntry& entry = it->second;
        // Each object is drawn twice, first its back faces and then its front faces, so that its
        // far side shows through the near one. The loop ends with CullCcw, the usual state.
        for (const u32 cull : {u32(d3d9::CullCw), u32(d3d9::CullCcw)}) {
            setState(RenderState::CullMode, cull);
            if (stack != nullptr) {
                stack->load(entry.world);
            }
            if (entry.object != nullptr) {
                entry.object->renderHierarchy(context);
            }
        }
    }
    flushing_ = false;
    // An object may have left an alpha override on; later draws must not inherit it.
    setMaterialAlpha(255);
}

void Renderer::onDeviceCreated() {
    device_ = dxut::getDevice();
    const dxut::DeviceSettings settings = dxut::getDeviceSettings();
    screenWidth_ = settings.width;
    screenHeight_ = settings.height;
    // The cameras need the screen size set above, and buildViewports copies the camera pointers,
    // so this order must stay.
    createDefaultCameras();
    buildViewports(ds_ ? 1 : 0);
    if (device_ == nullptr) {
        return;
    }
    const d3d9::Caps caps = device_->getDeviceCaps();
    if ((caps.textureCaps & d3d9::TexCapsPow2) != 0) {
        nonPowerOfTwoTextures = false;
    } else {
        // Only unrestricted support counts: a device that allows such sizes under conditions is
        // treated as not having them.
        nonPowerOfTwoTextures = (caps.textureCaps & d3d9::TexCapsNonPow2Conditional) == 0;
    }
    if (caps.pixelShaderVersion >= d3d9::shaderVersion(2, 0)) {
        effectPool_ = d3dx9::createEffectPool();
        postProcessor_->active = true;
    }
}

bool Renderer::onDeviceReset() {
    math::Point2 size;
    upScaler_->setup(size);
    screenWidth_ = size.x;
    screenHeight_ = size.y;
    device_ = dxut::getDevice();
    // Depth testing is on again after a reset, whatever it was before; resetStates below sends it.
    zEnabled_ = true;
    resetStates();
    lightTable_.reapply();
    Texture::clearBoundTextures();
    // Renews the HUD camera for the new size, then the viewports follow.
    createDefaultCameras();
    applyViewportLayout();
    postProcessor_->setDirty();
    return true;
}

// Loss can strike between begin and resolve, while the post-processor still holds surfaces.
void Renderer::onDeviceLost() {
    postProcessor_->releaseSavedSurfaces();
}

void Renderer::onDeviceDestroyed() {
    effectPool_.reset();
    // The device object dies with this event; nothing may reach it afterwards.
    device_ = nullptr;
}

}  // namespace kx::engine::renderer
