/*
 * Turns assets, image paths or plain sizes into device textures and keeps them usable while the
 * device comes and goes. Constructors register each object for device events; loads and events
 * then build the device texture, and every swap in Texture passes through setDeviceTexture. A
 * table shared by all textures records which one each stage last received, so apply can skip a
 * repeated bind. Because that table holds raw pointers, a texture must leave it before it dies or
 * changes its device texture.
 */
#include "engine/renderer/texture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/code/buffer.h"
#include "core/fs/fs.h"
#include "engine/asset_locator.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"

namespace kx::engine::renderer {

namespace {

// Bytes that onDeviceCreated skips at the start of a texture asset; the image data follows them.
constexpr u32 kHeaderSize = 136;

std::array<Texture*, Texture::kStages>& boundTable() {
    static std::array<Texture*, Texture::kStages> table{};
    return table;
}

// Direct3D keeps a system-memory copy of managed resources, so they survive a device reset. That
// is why onDeviceLost leaves ordinary textures alone.
d3dx9::TextureOptions managedOptions() {
    return {0, d3d9::Format::Unknown, d3d9::Pool::Managed};
}

// v & (v - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass that
// test, hence the check for v > 0.
bool isPowerOfTwo(s32 v) {
    return v > 0 && (v & (v - 1)) == 0;
}

}  // namespace

// TextureLock

TextureLock::TextureLock(d3d9::Texture* t) : texture(t) {
    if (texture == nullptr) {
        return;
    }
    if (!texture->lockRect(0, lockedRect, 0)) {
        // With the bits null, isLocked is false and the destructor will not unlock a level that
        // was never locked.
        lockedRect = {};
        return;
    }
    surface = texture->getSurfaceLevel(0);
    if (surface) {
        surface->getDesc(desc);
    }
}

// The lock keeps a raw pointer, so the device texture must outlive it. The surface reference is
// dropped before the unlock.
TextureLock::~TextureLock() {
    surface.reset();
    if (isLocked()) {
        texture->unlockRect(0);
    }
}

void TextureLock::setAll(u8 value) {
    if (isLocked()) {
        std::memset(lockedRect.bits, value, size_t(desc.height) * size_t(lockedRect.pitch));
    }
}

void TextureLock::clear() {
    setAll(0);
}

void TextureLock::fill() {
    setAll(0xFF);
}

// The source must hold height times pitch bytes, row padding included: 10 rows at pitch 512 need
// 5120 bytes, even if the visible pixels fill only 400 of each row.
void TextureLock::copyFrom(const void* source) {
    if (isLocked() && source != nullptr) {
        std::memcpy(lockedRect.bits, source, size_t(desc.height) * size_t(lockedRect.pitch));
    }
}

// Rows are found by pitch, not width: with pitch 256, pixel (3, 2) lies at byte 2 * 256 + 3 * 4 =
// 524. Null is what makes setPixel and getPixel return false.
u32* TextureLock::word(s32 x, s32 y) const {
    if (!isLocked() || desc.format != d3d9::Format::A8R8G8B8 || x < 0 || y < 0 ||
        u32(x) >= desc.width || u32(y) >= desc.height) {
        return nullptr;
    }
    return reinterpret_cast<u32*>(static_cast<u8*>(lockedRect.bits) +
                                  size_t(y) * size_t(lockedRect.pitch) + size_t(x) * 4);
}

// Alpha goes in the top byte: r 16, g 32, b 48, a 255 is stored as 0xFF102030.
bool TextureLock::setPixel(s32 x, s32 y, const math::ColorRGBA& c) {
    u32* p = word(x, y);
    if (p == nullptr) {
        return false;
    }
    *p = u32(c.a) << 24 | u32(c.r) << 16 | u32(c.g) << 8 | u32(c.b);
    return true;
}

bool TextureLock::getPixel(s32 x, s32 y, math::ColorRGBA& out) const {
    const u32* p = word(x, y);
    if (p == nullptr) {
        return false;
    }
    // Each cast keeps only the low byte of the shifted word, so 0xFF102030 comes back as 16, 32,
    // 48, 255.
    out = {u8(*p >> 16), u8(*p >> 8), u8(*p), u8(*p >> 24)};
    return true;
}

// Texture

Texture::Texture(const AssetID& assetId) : id(assetId) {
    registerResource(this);
}

Texture::Texture(s32 width, s32 height, s32 textureKind) : id(0, 0), kind(textureKind) {
    imageInfo.width = u32(width);
    imageInfo.height = u32(height);
    imageInfo.depth = 0;
    imageInfo.mipLevels = 1;
    imageInfo.format = d3d9::Format::A8R8G8B8;
    imageInfo.resourceType = d3d9::ResourceType::Texture;
    registerResource(this);
    // Without a device, the size and format stay in imageInfo until an event builds the texture:
    // onDeviceCreated for an ordinary one, onDeviceReset for a render target.
    if (Renderer::device() != nullptr) {
        if (kind == Ordinary) {
            onDeviceCreated();
        } else {
            createRenderTargetTexture();
        }
    }
}

Texture::~Texture() {
    unregisterResource(this);
    // Without this, a new Texture allocated at the same address would look already bound, and
    // apply would skip its setTexture.
    forgetBinding();
}

std::shared_ptr<Texture> Texture::create(s16 width, s16 height) {
    return std::make_shared<Texture>(width, height, Ordinary);
}

std::shared_ptr<Texture> Texture::createRenderTarget(s16 width, s16 height) {
    return std::make_shared<Texture>(width, height, RenderTarget);
}

// One texture can sit in several stages, so the loop does not stop at the first match. Only the
// table changes; the device is not told.
void Texture::forgetBinding() {
    for (Texture*& entry : boundTable()) {
        if (entry == this) {
            entry = nullptr;
        }
    }
}

void Texture::setDeviceTexture(std::shared_ptr<d3d9::Texture> t) {
    // The table compares Texture objects, not device textures. Dropping the entry makes the next
    // apply bind the replacement.
    if (t != texture) {
        forgetBinding();
    }
    texture = std::move(t);
}

void Texture::createRenderTargetTexture() {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return;
    }
    // Direct3D requires default-pool resources to be released before a reset, so onDeviceLost
    // drops this texture and onDeviceReset makes it again, without its former contents.
    setDeviceTexture(d3dx9::createTexture(*device, imageInfo.width, imageInfo.height,
                                          imageInfo.mipLevels, d3d9::UsageRenderTarget,
                                          imageInfo.format, d3d9::Pool::Default));
}

// The old texture goes first, so a failed load leaves none, while imageInfo and sourcePath change
// only on success.
bool Texture::loadFromFile(const std::string& path) {
    setDeviceTexture(nullptr);
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return false;
    }
    d3dx9::ImageInfo info;
    auto loaded = d3dx9::createTextureFromFile(*device, path, managedOptions(), &info);
    if (!loaded) {
        return false;
    }
    imageInfo = info;
    setDeviceTexture(std::move(loaded));
    sourcePath = path;
    return true;
}

bool Texture::loadFromMemory(fs::File& file) {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        setDeviceTexture(nullptr);
        return false;
    }
    const u32 position = file.getPosition();
    const std::shared_ptr<code::Buffer> content = file.getContent();
    // A position at or past the end is refused, which also keeps the unsigned subtraction below
    // from wrapping. With 1000 bytes and position 136, 864 bytes are decoded.
    if (!content || content->isEmpty() || position >= u32(content->getSize())) {
        setDeviceTexture(nullptr);
        return false;
    }
    d3dx9::ImageInfo info;
    auto loaded = d3dx9::createTextureFromFileInMemory(*device, content->getBytes() + position,
                                                       size_t(u32(content->getSize()) - position),
                                                       managedOptions(), &info);
    if (!loaded) {
        setDeviceTexture(nullptr);
        return false;
    }
    imageInfo = info;
    setDeviceTexture(std::move(loaded));
    return true;
}

void Texture::onDeviceCreated() {
    if (kind == RenderTarget) {
        return;
    }
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return;
    }
    if (id.isValid()) {
        // A remembered path is tried before the asset; if that load fails, control falls through
        // to the locator.
        if (!sourcePath.empty() && loadFromFile(sourcePath)) {
            return;
        }
        const AssetLocator* locator = AssetLocator::getInstance();
        const std::shared_ptr<fs::File> file =
            locator != nullptr ? locator->open(id, AssetType::Texture) : nullptr;
        // The seek matters because loadFromMemory starts reading at the file's current position.
        if (file && file->seek(s32(kHeaderSize), fs::seekorigin::begin)) {
            loadFromMemory(*file);
        }
        return;
    }
    // A repeated event must not replace what was drawn into the texture.
    if (texture) {
        return;
    }
    setDeviceTexture(d3dx9::createTexture(*device, imageInfo.width, imageInfo.height,
                                          imageInfo.mipLevels, 0, imageInfo.format,
                                          d3d9::Pool::Managed));
    // Restores the pixels that onDeviceDestroyed kept. Taking the smaller size stops the copy from
    // overrunning either buffer.
    if (texture && !savedPixels.empty()) {
        d3d9::LockedRect rect;
        if (texture->lockRect(0, rect, 0)) {
            const size_t size = size_t(imageInfo.height) * size_t(rect.pitch);
            std::memcpy(rect.bits, savedPixels.data(), std::min(size, savedPixels.size()));
            texture->unlockRect(0);
        }
        // onDeviceDestroyed saves only into an empty vector, so it must be emptied here for later
        // drawing to be captured next time.
        savedPixels.clear();
        savedPixels.shrink_to_fit();
    }
}

void Texture::onDeviceLost() {
    if (kind == RenderTarget) {
        setDeviceTexture(nullptr);
    }
}

void Texture::onDeviceReset() {
    // The check for a missing texture keeps a live target in place, and also covers a target
    // constructed before there was a device.
    if (kind == RenderTarget && !texture) {
        createRenderTargetTexture();
    }
}

void Texture::onDeviceDestroyed() {
    if (!texture) {
        return;
    }
    // Only textures without a valid id need their pixels saved; the others are loaded again by
    // onDeviceCreated.
    if (kind == Ordinary && !id.isValid()) {
        d3d9::LockedRect rect;
        if (texture->lockRect(0, rect, d3d9::LockReadOnly)) {
            const size_t size = size_t(imageInfo.height) * size_t(rect.pitch);
            if (savedPixels.empty() && size > 0) {
                const u8* bits = static_cast<const u8*>(rect.bits);
                savedPixels.assign(bits, bits + size);
            }
            texture->unlockRect(0);
        }
    }
    setDeviceTexture(nullptr);
}

// The modes are stored as device constants and reach the device at the next apply.
bool Texture::setAddressMode(u32 u, u32 v) {
    auto map = [](u32 mode) -> u32 {
        switch (mode) {
            case 0: return d3d9::AddressClamp;
            case 1: return d3d9::AddressMirror;
            default: return d3d9::AddressWrap;
        }
    };
    addressU = map(u);
    addressV = map(v);
    return true;
}

bool Texture::setFilter(u32 min, u32 mag, u32 mip) {
    auto mapMinMag = [](u32 f) -> u32 {
        switch (f) {
            case 0:
            case 1: return d3d9::FilterPoint;
            case 3: return d3d9::FilterAnisotropic;
            default: return d3d9::FilterLinear;
        }
    };
    minFilter = mapMinMag(min);
    magFilter = mapMinMag(mag);
    switch (mip) {
        case 0: mipFilter = d3d9::FilterNone; break;
        case 1: mipFilter = d3d9::FilterPoint; break;
        case 3: mipFilter = d3d9::FilterAnisotropic; break;
        default: mipFilter = d3d9::FilterLinear; break;
    }
    return true;
}

void Texture::apply(u32 stage) {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr || stage >= kStages) {
        return;
    }
    // Direct3D 9 keeps sampler states per stage, not per texture, so they are sent even when the
    // binding is unchanged.
    device->setSamplerState(stage, d3d9::SamplerState::AddressU, addressU);
    device->setSamplerState(stage, d3d9::SamplerState::AddressV, addressV);
    device->setSamplerState(stage, d3d9::SamplerState::MinFilter, minFilter);
    device->setSamplerState(stage, d3d9::SamplerState::MagFilter, magFilter);
    device->setSamplerState(stage, d3d9::SamplerState::MipFilter, mipFilter);
    Texture*& bound = boundTable()[stage];
    // The table is updated only after a successful bind, so a failed one is tried again at the
    // next apply.
    if (bound != this && device->setTexture(stage, texture.get())) {
        bound = this;
    }
}

TextureLock Texture::lock() {
    // TextureLock cannot be copied; the returned temporary is built directly in the caller, so the
    // level is unlocked once, when the caller's object ends.
    return TextureLock(texture.get());
}

// Clamps each side to 1..2048, then rounds up to a multiple of 4 or to a power of two, depending
// on the switch: 130 becomes 132 or 256, and 0 becomes 4 or 1.
math::Point2 Texture::getValidSize(math::Point2 size) {
    auto fit = [](s32 v) {
        v = v < 1 ? 1 : (v > 2048 ? 2048 : v);
        if (nonPowerOfTwoTextures) {
            return (v + 3) / 4 * 4;
        }
        if (isPowerOfTwo(v)) {
            return v;
        }
        s32 p = 1;
        while (p < v) {
            p <<= 1;
        }
        return p;
    };
    return {fit(size.x), fit(size.y)};
}

// Empties the table without touching the device, so the next apply on any stage binds again.
void Texture::clearBoundTextures() {
    boundTable().fill(nullptr);
}

Texture* Texture::getBoundTexture(u32 stage) {
    return stage < kStages ? boundTable()[stage] : nullptr;
}

// Texture3D

Texture3D::Texture3D(const AssetID& assetId) : id(assetId) {
    registerResource(this);
}

Texture3D::~Texture3D() {
    unregisterResource(this);
}

// The old volume is released before anything is checked, so any failure leaves none; imageInfo
// then keeps its earlier values.
bool Texture3D::load(fs::File& file) {
    d3d9::Device* device = Renderer::device();
    volume.reset();
    if (device == nullptr) {
        return false;
    }
    const std::shared_ptr<code::Buffer> content = file.getContent();
    if (!content || content->isEmpty()) {
        return false;
    }
    d3dx9::ImageInfo info;
    volume = d3dx9::createVolumeTextureFromFileInMemory(
        *device, content->getBytes(), size_t(content->getSize()), managedOptions(), &info);
    if (!volume) {
        return false;
    }
    imageInfo = info;
    return true;
}

void Texture3D::onDeviceCreated() {
    if (!id.isValid()) {
        return;
    }
    const AssetLocator* locator = AssetLocator::getInstance();
    const std::shared_ptr<fs::File> file =
        locator != nullptr ? locator->open(id, AssetType::Texture) : nullptr;
    if (file) {
        load(*file);
    }
}

// No pixels are saved: onDeviceCreated reads the asset again, and without a valid id the volume
// stays empty until load is called.
void Texture3D::onDeviceDestroyed() {
    volume.reset();
}

}  // namespace kx::engine::renderer
