// The fixed-function drawing device over OpenGL 2.1 (compatibility profile).
// States are recorded as asked and sent to GL only when a draw or clear needs
// them and only when they differ from what GL already holds.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "port/d3d9/resources.h"
#include "port/d3d9/types.h"

namespace kx::d3d9 {

// Process-wide test switch: the caps then report no pixel shader 2.0.
void setReportNoPixelShader20(bool on);

class Device {
public:
    // Needs a current GL context; present swaps the window's buffers.
    Device(u32 backBufferWidth, u32 backBufferHeight, std::function<void()> present);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Back to the default states with a new back-buffer size, as a device reset does.
    void reset(u32 backBufferWidth, u32 backBufferHeight);
    u32 backBufferWidth() const { return bbWidth_; }
    u32 backBufferHeight() const { return bbHeight_; }

    Caps getDeviceCaps() const;

    void setRenderState(RenderState state, u32 value);
    u32 getRenderState(RenderState state) const;
    void setTextureStageState(u32 stage, StageState state, u32 value);
    u32 getTextureStageState(u32 stage, StageState state) const;
    void setSamplerState(u32 stage, SamplerState state, u32 value);
    u32 getSamplerState(u32 stage, SamplerState state) const;
    // Not owning: a texture that dies while bound is unbound by itself.
    bool setTexture(u32 stage, BaseTexture* texture);
    BaseTexture* getTexture(u32 stage) const;

    void setTransform(Transform which, const Matrix& m);
    Matrix getTransform(Transform which) const;
    void setViewport(const Viewport& vp);
    Viewport getViewport() const { return viewport_; }
    void setScissorRect(const Rect& r);
    void setMaterial(const Material& m);
    Material getMaterial() const { return material_; }
    bool setLight(u32 index, const Light& light);
    bool lightEnable(u32 index, bool on);

    void setFvf(u32 fvf);
    u32 getFvf() const { return fvf_; }
    bool setStreamSource(u32 stream, VertexBuffer* vb, u32 offset, u32 stride);
    void setIndices(IndexBuffer* ib);

    bool beginScene();
    bool endScene();
    bool clear(u32 flags, u32 color, float z, u32 stencil);
    bool drawPrimitive(Primitive type, u32 startVertex, u32 primitiveCount);
    bool drawIndexedPrimitive(Primitive type, s32 baseVertex, u32 minIndex, u32 numVertices,
                              u32 startIndex, u32 primitiveCount);
    bool drawPrimitiveUp(Primitive type, u32 primitiveCount, const void* vertices, u32 stride);
    void present();

    std::shared_ptr<Texture> createTexture(u32 width, u32 height, u32 levels, u32 usage,
                                           Format format, Pool pool);
    std::shared_ptr<VolumeTexture> createVolumeTexture(u32 width, u32 height, u32 depth, u32 levels,
                                                       u32 usage, Format format, Pool pool);
    std::shared_ptr<VertexBuffer> createVertexBuffer(u32 length, u32 usage, u32 fvf, Pool pool);
    std::shared_ptr<IndexBuffer> createIndexBuffer(u32 length, u32 usage, Format format, Pool pool);
    std::shared_ptr<Surface> createDepthStencilSurface(u32 width, u32 height, Format format);

    std::shared_ptr<Surface> getRenderTarget(u32 index) const;
    // Also sets the viewport to the whole new target, as the platform device does.
    bool setRenderTarget(u32 index, const std::shared_ptr<Surface>& surface);
    std::shared_ptr<Surface> getDepthStencilSurface() const;
    bool setDepthStencilSurface(const std::shared_ptr<Surface>& surface);

    // Pixels of the current render target as 0xAARRGGBB, rows from the top.
    bool readPixels(u32 x, u32 y, u32 width, u32 height, std::vector<u32>& out);

    const Counters& counters() const;
    void resetCounters();

    // Port internals.
    const std::shared_ptr<detail::Core>& core() const { return core_; }
    void forgetTexture(const BaseTexture* texture);
    void forgetBuffer(const Buffer* buffer);

private:
    struct StageValues {
        std::array<u32, static_cast<size_t>(StageState::Count)> v{};
    };
    struct SamplerValues {
        std::array<u32, static_cast<size_t>(SamplerState::Count)> v{};
    };
    struct LightSlot {
        Light light;
        bool enabled = false;
    };
    struct Stream {
        VertexBuffer* vb = nullptr;
        u32 offset = 0, stride = 0;
    };

    void setDefaults();
    bool flush(u32 primitiveVertices);
    void applyFramebuffer();
    // Lets a clear reach the whole depth buffer: no scissor, depth writes on.
    void unmaskWholeDepth();
    // Makes the render-target texture's depth buffer once a draw or a part
    // clear needs it.
    void attachTargetDepth();
    // Fills the window's depth and stencil with the last whole clear of them,
    // which waits until a draw tests depth or a part clear lands on top.
    void applyBackDepthClear();
    void applyViewportAndScissor();
    void applyRenderStates();
    void applyTransforms();
    void applyLighting();
    void applyStages();
    // Arrays at offset bytes into the bound array buffer.
    bool applyVertexArrays(u32 offset, u32 stride);
    // Copies the vertices into the stream buffer, which is left bound; first
    // is the index of the first of them there.
    bool streamVertices(const void* vertices, u32 count, u32 stride, u32& first);
    bool drawArrays(Primitive type, u32 first, u32 primitiveCount);
    u32 targetHeight() const;
    bool targetFlipped() const;

    std::shared_ptr<detail::Core> core_;
    std::function<void()> present_;
    u32 bbWidth_, bbHeight_;

    std::array<u32, static_cast<size_t>(RenderState::Count)> rs_{};
    std::array<StageValues, kMaxStages> stages_{};
    std::array<SamplerValues, kMaxStages> samplers_{};
    std::array<BaseTexture*, kMaxStages> textures_{};
    Matrix world_, view_, projection_;
    std::array<Matrix, kMaxStages> texTransforms_{};
    Viewport viewport_;
    Rect scissor_;
    Material material_;
    std::array<LightSlot, 8> lights_{};
    u32 fvf_ = 0;
    Stream stream_;
    IndexBuffer* indices_ = nullptr;
    std::shared_ptr<Surface> backBuffer_, autoDepth_, renderTarget_, depthSurface_;
    bool inScene_ = false;
    // A whole clear of the window's depth and stencil that nothing has needed yet.
    struct {
        bool pending = false;
        float z = 1.0f;
        u32 stencil = 0;
    } backDepthClear_;

    // Dirty marks for the groups that are cheaper to resend whole.
    bool transformsDirty_ = true, lightsDirty_ = true, materialDirty_ = true;
    bool targetDirty_ = true;

    struct GlCache;
    std::unique_ptr<GlCache> gl_;
};

}  // namespace kx::d3d9
