// The engine's 2D texture: loaded from an asset file or an image path, or made
// in code (drawn into through a TextureLock), or a render target. It keeps its
// sampler settings and rebuilds itself on the device events. Texture3D is the
// volume texture of the world effects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/color.h"
#include "core/math/vector.h"
#include "engine/asset_id.h"
#include "engine/renderer/d3d_resource.h"
#include "port/d3d9/resources.h"
#include "port/d3dx9/texture.h"

namespace kx::fs {
class File;
}

namespace kx::engine::renderer {

// A scoped lock of level 0. A lock that fails is empty: no bits, pitch 0, and
// every write or read through it is refused.
class TextureLock {
public:
    explicit TextureLock(d3d9::Texture* texture);
    ~TextureLock();
    TextureLock(const TextureLock&) = delete;
    TextureLock& operator=(const TextureLock&) = delete;

    bool isLocked() const { return lockedRect.bits != nullptr; }
    u32 getWidth() const { return desc.width; }
    u32 getHeight() const { return desc.height; }
    s32 getPitch() const { return lockedRect.pitch; }
    void* getBits() const { return lockedRect.bits; }
    void clear();
    void fill();
    void copyFrom(const void* source);
    // A8R8G8B8 only; the pixel at x, y is addressed by the pitch.
    bool setPixel(s32 x, s32 y, const math::ColorRGBA& colour);
    bool getPixel(s32 x, s32 y, math::ColorRGBA& out) const;

    d3d9::Texture* texture;
    d3d9::LockedRect lockedRect;
    std::shared_ptr<d3d9::Surface> surface;
    d3d9::SurfaceDesc desc;

private:
    u32* word(s32 x, s32 y) const;
    void setAll(u8 value);
};

class Texture : public D3DResource {
public:
    static constexpr u32 kStages = 8;
    enum Kind : s32 { Ordinary = 0, RenderTarget = 1 };

    explicit Texture(const AssetID& id);
    Texture(s32 width, s32 height, s32 kind);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(s16 width, s16 height);
    static std::shared_ptr<Texture> createRenderTarget(s16 width, s16 height);

    void onDeviceCreated() override;
    void onDeviceLost() override;
    void onDeviceReset() override;
    void onDeviceDestroyed() override;

    bool loadFromFile(const std::string& path);
    // The image runs from the file's current position to its end.
    bool loadFromMemory(fs::File& file);

    u32 getWidth() const { return imageInfo.width; }
    u32 getHeight() const { return imageInfo.height; }
    AssetID getAssetID() const { return id; }
    // 0 clamp, 1 mirror, anything else wrap.
    bool setAddressMode(u32 u, u32 v);
    // min and mag: 0 or 1 point, 3 anisotropic, else linear; mip: 0 none,
    // 1 point, 3 anisotropic, else linear.
    bool setFilter(u32 min, u32 mag, u32 mip);
    void apply(u32 stage);
    TextureLock lock();
    d3d9::Texture* getDeviceTexture() const { return texture.get(); }

    static math::Point2 getValidSize(math::Point2 size);
    static void clearBoundTextures();
    static Texture* getBoundTexture(u32 stage);

    AssetID id;
    std::string sourcePath;
    s32 kind = Ordinary;
    std::shared_ptr<d3d9::Texture> texture;
    d3dx9::ImageInfo imageInfo;
    u32 addressU = d3d9::AddressWrap, addressV = d3d9::AddressWrap;
    u32 minFilter = d3d9::FilterLinear, magFilter = d3d9::FilterLinear,
        mipFilter = d3d9::FilterLinear;
    std::vector<u8> savedPixels;

private:
    // Every change of the device texture goes through here, so that the
    // bound-texture table never keeps a stale entry.
    void setDeviceTexture(std::shared_ptr<d3d9::Texture> t);
    void forgetBinding();
    void createRenderTargetTexture();
};

class Texture3D : public D3DResource {
public:
    explicit Texture3D(const AssetID& id);
    virtual ~Texture3D();
    Texture3D(const Texture3D&) = delete;
    Texture3D& operator=(const Texture3D&) = delete;

    void onDeviceCreated() override;
    void onDeviceLost() override {}
    void onDeviceReset() override {}
    void onDeviceDestroyed() override;

    // The whole file is the image.
    bool load(fs::File& file);
    u32 getWidth() const { return imageInfo.width; }
    u32 getHeight() const { return imageInfo.height; }
    AssetID getAssetID() const { return id; }

    AssetID id;
    d3dx9::ImageInfo imageInfo;
    std::shared_ptr<d3d9::VolumeTexture> volume;
};

}  // namespace kx::engine::renderer
