/*
 * Textures and buffers pair a GL object with CPU memory that callers fill between a lock and an
 * unlock. A texture creates that memory for each lock and drops it at unlock, whereas a buffer
 * keeps a full copy for life and uploads just the locked range. GL work after construction first
 * asks the shared core whether the device is alive, since these objects may outlast it. Texture,
 * buffer and framebuffer bindings changed here are put back for the caller. Render-target textures
 * gain a framebuffer first and a depth buffer later.
 */
#include "port/d3d9/resources.h"

#include <epoxy/gl.h>

#include <cstring>

#include "port/d3d9/core.h"
#include "port/d3d9/device.h"

namespace kx::d3d9 {

namespace {

bool colorFormat(Format f) {
    return f == Format::A8R8G8B8 || f == Format::X8R8G8B8;
}

// Loaded images without alpha are stored with an opaque alpha, as X8R8G8B8 reads.
void forceOpaque(std::vector<u8>& bytes, Format f) {
    if (f != Format::X8R8G8B8) {
        return;
    }
    // Texels lie in memory as B, G, R, A, so alpha is byte 3 of each four.
    for (size_t i = 3; i < bytes.size(); i += 4) {
        bytes[i] = 0xFF;
    }
}

// Binds a 2D or 3D texture for a few calls and puts the previous binding back.
template <typename Calls>
void withBound(GLenum target, GLuint name, Calls calls) {
    GLint previous = 0;
    // The query answers for the active texture unit, the same one glBindTexture changes, so the
    // restore fits whichever unit is active.
    glGetIntegerv(target == GL_TEXTURE_3D ? GL_TEXTURE_BINDING_3D : GL_TEXTURE_BINDING_2D,
                  &previous);
    glBindTexture(target, name);
    calls();
    glBindTexture(target, GLuint(previous));
}

}  // namespace

// Reserves only a GL name; the derived constructors call allocateLevel for the storage. GL may
// hand out a deleted name again, so the rising serial tells apart two textures that had the same
// one.
BaseTexture::BaseTexture(std::shared_ptr<detail::Core> core, u32 width, u32 height, u32 depth,
                         u32 levels, u32 usage, Format format, Pool pool)
    : core_(std::move(core)),
      width_(width),
      height_(height),
      depth_(depth),
      levels_(levels == 0 ? 1 : levels),
      usage_(usage),
      format_(format),
      pool_(pool) {
    serial_ = core_->nextSerial++;
    glGenTextures(1, &glName_);
}

BaseTexture::~BaseTexture() {
    if (gpuAlive()) {
        // The device holds plain pointers to bound textures, so it has to drop this one before the
        // object is gone.
        core_->device->forgetTexture(this);
        glDeleteTextures(1, &glName_);
    }
}

bool BaseTexture::gpuAlive() const {
    return core_ && core_->alive();
}

u32 BaseTexture::glTarget() const {
    return isVolume() ? GL_TEXTURE_3D : GL_TEXTURE_2D;
}

size_t BaseTexture::levelBytes() const {
    // The cast comes first so that the product is computed in size_t, not u32. A 64 x 32 texture
    // takes 8192 bytes, and a volume of 4 such slices 32768.
    return size_t(width_) * height_ * (isVolume() ? depth_ : 1) * 4;
}

void BaseTexture::allocateLevel() {
    std::vector<u8> zeros(levelBytes(), 0);
    forceOpaque(zeros, format_);
    withBound(glTarget(), glName_, [&] {
        // Unsized RGBA lets the driver store the texels as BGRA, the layout every lock
        // uploads, so an upload is a plain copy instead of a swizzle.
        if (isVolume()) {
            glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, GLsizei(width_), GLsizei(height_),
                         GLsizei(depth_), 0, GL_BGRA, GL_UNSIGNED_BYTE, zeros.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width_), GLsizei(height_), 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, zeros.data());
        }
        // GL's default maximum level is far above 0, and with a mipmapping filter the texture
        // would then count as incomplete.
        glTexParameteri(glTarget(), GL_TEXTURE_MAX_LEVEL, 0);
    });
    core_->counters.bytesUploaded += zeros.size();
}

bool BaseTexture::lockLevel(u32 level, u32 flags) {
    if (level != 0 || locked_ || !colorFormat(format_) || !gpuAlive()) {
        return false;
    }
    // A discarding lock hands out zeros, not the old texels. The unlock sends the whole level, so
    // the caller has to write every texel that should not end up zero.
    lockBuffer_.assign(levelBytes(), 0);
    if ((flags & LockDiscard) == 0) {
        withBound(glTarget(), glName_, [&] {
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glGetTexImage(glTarget(), 0, GL_BGRA, GL_UNSIGNED_BYTE, lockBuffer_.data());
        });
    }
    locked_ = true;
    lockFlags_ = flags;
    return true;
}

bool BaseTexture::unlockLevel(u32 level) {
    if (level != 0 || !locked_) {
        return false;
    }
    locked_ = false;
    if ((lockFlags_ & LockReadOnly) == 0 && gpuAlive()) {
        // Replaces whatever alpha the caller wrote to an X8R8G8B8 level, since the GL texture has
        // a real alpha channel that sampling would return.
        forceOpaque(lockBuffer_, format_);
        withBound(glTarget(), glName_, [&] {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            if (isVolume()) {
                glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 0, GLsizei(width_), GLsizei(height_),
                                GLsizei(depth_), GL_BGRA, GL_UNSIGNED_BYTE, lockBuffer_.data());
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(width_), GLsizei(height_), GL_BGRA,
                                GL_UNSIGNED_BYTE, lockBuffer_.data());
            }
        });
        core_->counters.bytesUploaded += lockBuffer_.size();
    }
    // The pointer given out by the lock is dead from here on. clear alone would keep the capacity,
    // hence the shrink request.
    lockBuffer_.clear();
    lockBuffer_.shrink_to_fit();
    return true;
}

Texture::Texture(std::shared_ptr<detail::Core> core, u32 width, u32 height, u32 levels, u32 usage,
                 Format format, Pool pool)
    : BaseTexture(std::move(core), width, height, 0, 1, usage, format, pool) {
    (void)levels;  // one level: the engine never asks for more
    allocateLevel();
}

// Runs before the base destructor, so the framebuffer goes before the texture attached to it.
Texture::~Texture() {
    if (gpuAlive()) {
        if (fbo_ != 0) {
            glDeleteFramebuffers(1, &fbo_);
        }
        if (depthBuffer_ != 0) {
            glDeleteRenderbuffers(1, &depthBuffer_);
        }
    }
}

bool Texture::getLevelDesc(u32 level, SurfaceDesc& out) const {
    if (level != 0) {
        return false;
    }
    out.format = format_;
    out.type = ResourceType::Surface;
    out.usage = usage_;
    out.pool = pool_;
    out.width = width_;
    out.height = height_;
    return true;
}

bool Texture::lockRect(u32 level, LockedRect& out, u32 flags) {
    // Cleared first, so a refused lock leaves null bits and pitch 0.
    out = LockedRect{};
    if (!lockLevel(level, flags)) {
        return false;
    }
    out.pitch = s32(width_ * 4);
    out.bits = lockBuffer_.data();
    return true;
}

bool Texture::unlockRect(u32 level) {
    return unlockLevel(level);
}

std::shared_ptr<Surface> Texture::getSurfaceLevel(u32 level) {
    if (level != 0) {
        return nullptr;
    }
    // Two calls give two Surface objects, so compare their textures, not their addresses. The
    // surface shares ownership of the texture, which must itself be held by a shared_ptr for
    // shared_from_this to work.
    return std::make_shared<Surface>(Surface::Kind::TextureLevel, width_, height_, format_,
                                     shared_from_this());
}

// A result of 0 means there is no framebuffer, and binding it would select the window's, so check
// before use. A failed attempt leaves fbo_ at 0, and the next call tries again.
u32 Texture::framebuffer() {
    if (fbo_ != 0 || !gpuAlive()) {
        return fbo_;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glName_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
        return 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return fbo_;
}

// The latest values win. Meant for the time before the depth buffer exists: afterwards
// attachDepthBuffer returns early and would not apply them.
void Texture::deferDepthClear(float z, u32 stencil) {
    depthClearDeferred_ = true;
    deferredZ_ = z;
    deferredStencil_ = stencil;
}

bool Texture::attachDepthBuffer() {
    // The caller must have bound this texture's framebuffer, because framebuffer() puts the old
    // binding back and the attachment goes to whatever is bound.
    if (depthBuffer_ != 0 || fbo_ == 0 || !gpuAlive()) {
        return depthBuffer_ != 0;
    }
    // Every target has its own depth buffer: GL cannot pair the window's with it.
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(width_), GLsizei(height_));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Detaching makes the framebuffer colour-only again. The deferred clear stays recorded for
        // a later attempt.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depthBuffer_);
        depthBuffer_ = 0;
        return false;
    }
    // New storage has undefined contents, so the recorded clear must land before the first depth
    // test. glClear obeys the scissor and the write masks, so these have to be open for it to fill
    // the whole buffer.
    if (depthClearDeferred_) {
        depthClearDeferred_ = false;
        glClearDepth(deferredZ_);
        glClearStencil(GLint(deferredStencil_));
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    return true;
}

// Depth 0 becomes 1, because isVolume() tests depth_ > 0 and would otherwise treat this as a 2D
// texture. levels_ is set to 1 whatever was asked, matching the single level allocated.
VolumeTexture::VolumeTexture(std::shared_ptr<detail::Core> core, u32 width, u32 height, u32 depth,
                             u32 levels, u32 usage, Format format, Pool pool)
    : BaseTexture(std::move(core), width, height, depth == 0 ? 1 : depth, levels, usage, format,
                  pool) {
    levels_ = 1;
    allocateLevel();
}

bool VolumeTexture::lockBox(u32 level, LockedBox& out, u32 flags) {
    out = LockedBox{};
    if (!lockLevel(level, flags)) {
        return false;
    }
    out.rowPitch = s32(width_ * 4);
    // Texel (x, y, z) lies at z * slicePitch + y * rowPitch + x * 4. With 32 x 32 slices the
    // pitches are 4096 and 128 bytes.
    out.slicePitch = s32(width_ * height_ * 4);
    out.bits = lockBuffer_.data();
    return true;
}

bool VolumeTexture::unlockBox(u32 level) {
    return unlockLevel(level);
}

Surface::Surface(Kind kind, u32 width, u32 height, Format format, std::shared_ptr<Texture> texture)
    : kind_(kind), width_(width), height_(height), format_(format), texture_(std::move(texture)) {}

bool Surface::getDesc(SurfaceDesc& out) const {
    out.format = format_;
    out.type = ResourceType::Surface;
    // Derived from the kind alone, so a texture level reports render-target use even if its
    // texture was created without it.
    out.usage = kind_ == Kind::DepthStencil ? u32(UsageDepthStencil) : u32(UsageRenderTarget);
    out.pool = Pool::Default;
    out.width = width_;
    out.height = height_;
    return true;
}

Buffer::Buffer(std::shared_ptr<detail::Core> core, u32 size, u32 usage, Pool pool, bool index)
    : core_(std::move(core)), data_(size, 0), usage_(usage), pool_(pool), index_(index) {
    glGenBuffers(1, &glName_);
    const GLenum target = index_ ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    const GLenum binding = index_ ? GL_ELEMENT_ARRAY_BUFFER_BINDING : GL_ARRAY_BUFFER_BINDING;
    GLint previous = 0;
    glGetIntegerv(binding, &previous);
    glBindBuffer(target, glName_);
    // Only reserves GPU storage; the bytes of data_ get there through unlock.
    glBufferData(target, GLsizeiptr(size), nullptr,
                 (usage_ & UsageDynamic) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(target, GLuint(previous));
}

Buffer::~Buffer() {
    if (core_ && core_->alive()) {
        core_->device->forgetBuffer(this);
        glDeleteBuffers(1, &glName_);
    }
}

bool Buffer::lock(u32 offset, u32 size, void** out, u32 flags) {
    if (out == nullptr) {
        return false;
    }
    *out = nullptr;
    // Testing the offset first keeps the subtractions below from wrapping. In a 100-byte buffer at
    // offset 40, size 0 becomes 60 and size 70 is refused. An offset of exactly 100 with size 0
    // gives an empty lock, which unlock does not upload.
    if (locked_ || offset > data_.size()) {
        return false;
    }
    if (size == 0) {
        size = u32(data_.size()) - offset;
    }
    if (size > data_.size() - offset) {
        return false;
    }
    locked_ = true;
    lockOffset_ = offset;
    lockSize_ = size;
    lockFlags_ = flags;
    *out = data_.data() + offset;
    return true;
}

bool Buffer::unlock() {
    if (!locked_) {
        return false;
    }
    locked_ = false;
    // Without a live device the changes still stay in data_, so this counts as success.
    if ((lockFlags_ & LockReadOnly) != 0 || !core_->alive() || lockSize_ == 0) {
        return true;
    }
    const GLenum target = index_ ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    const GLenum binding = index_ ? GL_ELEMENT_ARRAY_BUFFER_BINDING : GL_ARRAY_BUFFER_BINDING;
    GLint previous = 0;
    glGetIntegerv(binding, &previous);
    glBindBuffer(target, glName_);
    // A discard of only part of the buffer takes the other branch, which leaves the bytes outside
    // the range as they are on the GPU.
    if ((lockFlags_ & LockDiscard) != 0 && lockOffset_ == 0 && lockSize_ == data_.size()) {
        // Orphan the old storage so that the GPU need not finish with it first.
        glBufferData(target, GLsizeiptr(data_.size()), data_.data(), GL_DYNAMIC_DRAW);
    } else {
        glBufferSubData(target, GLintptr(lockOffset_), GLsizeiptr(lockSize_),
                        data_.data() + lockOffset_);
    }
    glBindBuffer(target, GLuint(previous));
    core_->counters.bytesUploaded += lockSize_;
    return true;
}

}  // namespace kx::d3d9
