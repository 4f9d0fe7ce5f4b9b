// Device resources: 2D and volume textures, surfaces, vertex and index buffers.
// They are made by a Device and shared through shared_ptr (the reference count of
// the platform interface); one that outlives its device keeps working as memory
// but no longer touches the GPU.
#pragma once

#include <memory>
#include <vector>

#include "port/d3d9/types.h"

namespace kx::d3d9 {

namespace detail {
struct Core;
struct SamplerGl {
    s32 wrapS = -1, wrapT = -1, wrapR = -1, minFilter = -1, magFilter = -1;
    float anisotropy = -1;
};
}  // namespace detail

class Surface;

// Common part of the textures: the GL object and the sampler settings last given to it.
class BaseTexture {
public:
    BaseTexture(const BaseTexture&) = delete;
    BaseTexture& operator=(const BaseTexture&) = delete;
    virtual ~BaseTexture();

    u32 getLevelCount() const { return levels_; }
    Format getFormat() const { return format_; }
    Pool getPool() const { return pool_; }
    u32 getUsage() const { return usage_; }
    bool isVolume() const { return depth_ > 0; }

    // Port internals.
    u32 glName() const { return glName_; }
    u64 serial() const { return serial_; }
    detail::SamplerGl& samplerGl() { return sampler_; }

protected:
    BaseTexture(std::shared_ptr<detail::Core> core, u32 width, u32 height, u32 depth, u32 levels,
                u32 usage, Format format, Pool pool);
    bool gpuAlive() const;
    // Level 0 of either kind, always four bytes a texel. A lock reads the level back
    // unless discarded; an unlock writes it back unless read-only.
    u32 glTarget() const;
    size_t levelBytes() const;
    void allocateLevel();
    bool lockLevel(u32 level, u32 flags);
    bool unlockLevel(u32 level);

    std::shared_ptr<detail::Core> core_;
    u32 glName_ = 0;
    u64 serial_ = 0;
    u32 width_, height_, depth_, levels_, usage_;
    Format format_;
    Pool pool_;
    detail::SamplerGl sampler_;
    std::vector<u8> lockBuffer_;
    bool locked_ = false;
    u32 lockFlags_ = 0;
};

class Texture : public BaseTexture, public std::enable_shared_from_this<Texture> {
public:
    Texture(std::shared_ptr<detail::Core> core, u32 width, u32 height, u32 levels, u32 usage,
            Format format, Pool pool);
    ~Texture() override;

    bool getLevelDesc(u32 level, SurfaceDesc& out) const;
    // Level 0 only; the pitch is always width x 4.
    bool lockRect(u32 level, LockedRect& out, u32 flags);
    bool unlockRect(u32 level);
    std::shared_ptr<Surface> getSurfaceLevel(u32 level);

    u32 width() const { return width_; }
    u32 height() const { return height_; }

    // Port internals: the framebuffer of a render target, made on first use.
    u32 framebuffer();
    // Its depth buffer is made only when a draw tests depth: until then a
    // clear of the whole of it is kept as a value, which fills the buffer
    // when it is made. Screen passes that never test depth so never pay for
    // clearing it.
    bool hasDepthBuffer() const { return depthBuffer_ != 0; }
    void deferDepthClear(float z, u32 stencil);
    // Makes and attaches the depth buffer to the bound framebuffer, filled
    // with the deferred clear when there is one; false when GL refuses it.
    bool attachDepthBuffer();

private:
    u32 fbo_ = 0;
    u32 depthBuffer_ = 0;
    bool depthClearDeferred_ = false;
    float deferredZ_ = 1.0f;
    u32 deferredStencil_ = 0;
};

class VolumeTexture : public BaseTexture {
public:
    VolumeTexture(std::shared_ptr<detail::Core> core, u32 width, u32 height, u32 depth, u32 levels,
                  u32 usage, Format format, Pool pool);
    bool lockBox(u32 level, LockedBox& out, u32 flags);
    bool unlockBox(u32 level);
    u32 width() const { return width_; }
    u32 height() const { return height_; }
    u32 depth() const { return depth_; }
};

// A colour or depth surface: the back buffer, level 0 of a render-target texture,
// or a depth-stencil surface.
class Surface {
public:
    enum class Kind { BackBuffer, TextureLevel, DepthStencil };
    Surface(Kind kind, u32 width, u32 height, Format format, std::shared_ptr<Texture> texture);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool getDesc(SurfaceDesc& out) const;
    Kind kind() const { return kind_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    u32 width() const { return width_; }
    u32 height() const { return height_; }

private:
    friend class Device;
    Kind kind_;
    u32 width_, height_;
    Format format_;
    std::shared_ptr<Texture> texture_;
};

class Buffer {
public:
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    virtual ~Buffer();
    // offset and size 0 lock the whole buffer.
    bool lock(u32 offset, u32 size, void** out, u32 flags);
    bool unlock();
    u32 size() const { return static_cast<u32>(data_.size()); }
    u32 glName() const { return glName_; }
    const u8* data() const { return data_.data(); }

protected:
    Buffer(std::shared_ptr<detail::Core> core, u32 size, u32 usage, Pool pool, bool index);

private:
    std::shared_ptr<detail::Core> core_;
    std::vector<u8> data_;  // system copy: locks for reading and a reset keep it
    u32 glName_ = 0;
    u32 usage_;
    Pool pool_;
    bool index_;
    bool locked_ = false;
    u32 lockOffset_ = 0, lockSize_ = 0, lockFlags_ = 0;
};

class VertexBuffer : public Buffer {
public:
    VertexBuffer(std::shared_ptr<detail::Core> core, u32 size, u32 usage, u32 fvf, Pool pool)
        : Buffer(std::move(core), size, usage, pool, false), fvf_(fvf) {}
    u32 fvf() const { return fvf_; }

private:
    u32 fvf_;
};

class IndexBuffer : public Buffer {
public:
    IndexBuffer(std::shared_ptr<detail::Core> core, u32 size, u32 usage, Format format, Pool pool)
        : Buffer(std::move(core), size, usage, pool, true), format_(format) {}
    Format format() const { return format_; }

private:
    Format format_;
};

}  // namespace kx::d3d9
