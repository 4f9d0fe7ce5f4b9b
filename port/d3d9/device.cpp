/*
 * Runs a Direct3D 9 style fixed-function device on OpenGL. The set calls mostly record state;
 * flush() turns it into GL calls just before a draw, in an order its steps depend on, and GlCache
 * drops those that would change nothing. Vertices from user memory first pass through
 * streamVertices(), which copies them into one of two GL buffers. clear() and readPixels() apply
 * the framebuffer themselves, and a clear of the whole depth may be put off until a draw needs it.
 * Textures and buffers are held by plain pointer, so forgetTexture() and forgetBuffer() must run
 * before one dies.
 */
#include "port/d3d9/device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "port/d3d9/core.h"

namespace kx::d3d9 {

namespace {

// One flag for the whole process, read by getDeviceCaps(); atomic, so it may be set from another
// thread.
std::atomic<bool> noPixelShader20{false};

// Does no range check: functions that take a state from a caller compare it with Count before they
// index.
constexpr size_t idx(RenderState s) {
    return static_cast<size_t>(s);
}
constexpr size_t idx(StageState s) {
    return static_cast<size_t>(s);
}
constexpr size_t idx(SamplerState s) {
    return static_cast<size_t>(s);
}

// Vectors are rows, so the transform in a applies first and b second. Translation sits in the
// fourth row, which in memory is what GL expects of its column-major matrices, so results are
// loaded without a transpose.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) {
                s += a.at(i, k) * b.at(k, j);
            }
            r.at(i, j) = s;
        }
    }
    return r;
}

// Turns packed ARGB into GL's red, green, blue, alpha order. 0xFF804000 gives about 0.502, 0.251,
// 0 and 1.
void colorFloats(u32 argb, float out[4]) {
    out[0] = float((argb >> 16) & 0xFF) / 255.0f;
    out[1] = float((argb >> 8) & 0xFF) / 255.0f;
    out[2] = float(argb & 0xFF) / 255.0f;
    out[3] = float((argb >> 24) & 0xFF) / 255.0f;
}

// A factor without a case becomes GL_ONE, so GL still gets a valid enum.
GLenum blendFactor(u32 b) {
    switch (b) {
        case BlendZero: return GL_ZERO;
        case BlendOne: return GL_ONE;
        case BlendSrcColor: return GL_SRC_COLOR;
        case BlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendSrcAlpha: return GL_SRC_ALPHA;
        case BlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendDestAlpha: return GL_DST_ALPHA;
        case BlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendDestColor: return GL_DST_COLOR;
        case BlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

// The default serves CmpAlways and also unknown values, which thus reject nothing.
GLenum compareFunc(u32 c) {
    switch (c) {
        case CmpNever: return GL_NEVER;
        case CmpLess: return GL_LESS;
        case CmpEqual: return GL_EQUAL;
        case CmpLessEqual: return GL_LEQUAL;
        case CmpGreater: return GL_GREATER;
        case CmpNotEqual: return GL_NOTEQUAL;
        case CmpGreaterEqual: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

// Wrapping and address modes without a case both come out as GL_REPEAT.
GLenum wrapMode(u32 a) {
    switch (a) {
        case AddressMirror: return GL_MIRRORED_REPEAT;
        case AddressClamp: return GL_CLAMP_TO_EDGE;
        default: return GL_REPEAT;
    }
}

GLenum primitiveMode(Primitive p) {
    switch (p) {
        case Primitive::PointList: return GL_POINTS;
        case Primitive::LineList: return GL_LINES;
        case Primitive::LineStrip: return GL_LINE_STRIP;
        case Primitive::TriangleList: return GL_TRIANGLES;
        case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
        case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// Four primitives need 8 vertices as a line list, 5 as a line strip, 12 as a triangle list and 6
// as a triangle strip or fan. Zero is handled first, because the strip formulas would otherwise
// give one or two vertices for nothing.
u32 vertexCount(Primitive p, u32 prims) {
    if (prims == 0) {
        return 0;
    }
    switch (p) {
        case Primitive::PointList: return prims;
        case Primitive::LineList: return prims * 2;
        case Primitive::LineStrip: return prims + 1;
        case Primitive::TriangleList: return prims * 3;
        case Primitive::TriangleStrip:
        case Primitive::TriangleFan: return prims + 2;
    }
    return 0;
}

// Byte offsets of the parts of a vertex of a flexible vertex format.
struct Layout {
    u32 stride = 0;
    // -1 marks a part the format does not have; 0 or more is its byte offset.
    s32 normal = -1, diffuse = -1, specular = -1;
    u32 texCount = 0;
    u32 texOffset[8] = {};
    u32 texDim[8] = {};
};

// Walks the parts in their fixed order, using stride as the running offset. Position, diffuse and
// one two-float coordinate set give diffuse at 12, the coordinates at 16 and a stride of 24.
Layout decodeFvf(u32 fvf) {
    Layout l;
    // The position bits form one number, not separate flags, so they are compared as a group;
    // testing a single bit would also accept other position kinds that share it.
    if ((fvf & 0xE) == FvfXyz) {
        l.stride = 12;
    }
    if ((fvf & FvfNormal) != 0) {
        l.normal = s32(l.stride);
        l.stride += 12;
    }
    if ((fvf & FvfDiffuse) != 0) {
        l.diffuse = s32(l.stride);
        l.stride += 4;
    }
    if ((fvf & FvfSpecular) != 0) {
        l.specular = s32(l.stride);
        l.stride += 4;
    }
    l.texCount = std::min<u32>((fvf & FvfTexCountMask) >> FvfTexCountShift, 8);
    for (u32 i = 0; i < l.texCount; ++i) {
        // Each set has a two-bit size code from bit 16 up, and code 0 means two floats, not none.
        // Code 1 in bits 18 and 19 gives set 1 three floats, or 12 bytes.
        static constexpr u32 dims[4] = {2, 3, 4, 1};
        l.texDim[i] = dims[(fvf >> (16 + 2 * i)) & 3];
        l.texOffset[i] = l.stride;
        l.stride += l.texDim[i] * 4;
    }
    return l;
}

// Fixed combiner setup of one GL texture unit.
struct Combine {
    GLint rgbFunc = 0, alphaFunc = 0;
    GLint rgbSrc[3] = {}, alphaSrc[3] = {};
    GLint rgbOperand2 = GL_SRC_COLOR;
    GLfloat rgbScale = 1, alphaScale = 1;
    // Comparing bytes works because the members are all four-byte numbers with no padding between
    // them. A member of another size could bring in padding that differs between equal setups.
    bool operator==(const Combine& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }
};

// Only the low four bits name the source; modifier bits above them are dropped. GL_PREVIOUS on the
// first unit is the primary colour, which matches Direct3D, where the current colour of stage 0 is
// the diffuse one.
GLint combineSource(u32 arg) {
    switch (arg & 0xF) {
        case ArgDiffuse: return GL_PRIMARY_COLOR;
        case ArgTexture: return GL_TEXTURE;
        default: return GL_PREVIOUS;
    }
}

// Serves the colour and the alpha half of a stage alike. The third source is always the texture,
// but only GL_INTERPOLATE reads it.
void combineOp(u32 op, u32 arg1, u32 arg2, GLint& func, GLint src[3], GLfloat& scale,
               GLint* operand2) {
    scale = 1;
    src[0] = combineSource(arg1);
    src[1] = combineSource(arg2);
    src[2] = GL_TEXTURE;
    switch (op) {
        case OpSelectArg1: func = GL_REPLACE; break;
        case OpSelectArg2:
            func = GL_REPLACE;
            // GL_REPLACE reads source 0 alone, so the second argument is moved there.
            src[0] = src[1];
            break;
        case OpModulate2x:
            func = GL_MODULATE;
            // GL scales the product before clamping it: 0.5 x 0.5 x 2 gives 0.5.
            scale = 2;
            break;
        case OpModulate4x:
            func = GL_MODULATE;
            scale = 4;
            break;
        case OpAdd: func = GL_ADD; break;
        case OpBlendTextureAlpha:
            // arg1 x texture alpha + arg2 x (1 - texture alpha)
            func = GL_INTERPOLATE;
            if (operand2 != nullptr) {
                *operand2 = GL_SRC_ALPHA;
            }
            break;
        // Covers plain modulate and also operations without a case. OpDisable does not get here:
        // applyStages() ends the chain on it for colour and replaces it for alpha.
        default: func = GL_MODULATE; break;
    }
}

}  // namespace

void setReportNoPixelShader20(bool on) {
    noPixelShader20 = on;
}

// What GL holds now, so that each state is sent only when it changes. -1 (or NaN
// for floats) means unknown.
struct Device::GlCache {
    // Points at the counters in the device's Core, so the cache counts into the same totals the
    // device reports.
    Counters* counters;
    explicit GlCache(Counters* c) : counters(c) { invalidate(); }

    // Indexes caps; CapCount must stay last, as it sizes that array.
    enum Cap {
        DepthTest,
        Blend,
        CullFace,
        Lighting,
        Normalize,
        ColorMaterial,
        Fog,
        Scissor,
        AlphaTest,
        CapCount
    };
    // -1 for unknown, otherwise 0 or 1.
    s32 caps[CapCount];
    s32 depthMask, depthFunc, blendSrc, blendDst, cullFace, frontFace, alphaFunc;
    float alphaRef;
    u32 ambient;
    bool ambientKnown;
    s32 fogMode;
    u32 fogColor;
    bool fogColorKnown;
    float fogStart, fogEnd, fogDensity;
    s32 framebuffer;
    s32 viewport[4];
    double depthRange[2];
    s32 scissor[4];
    s32 activeUnit, clientUnit;
    struct Unit {
        // texArray is the coordinate set the unit reads, -1 when unknown and -2 when its array is
        // off. The bound names are kept per target, because a GL unit holds a 2D and a 3D binding
        // at once.
        s32 enabled2d, enabled3d, bound2d, bound3d, texArray;
        bool combineKnown;
        Combine combine;
        // The transform flags the loaded texture matrix was built for. The matrix itself is not
        // compared, so setTransform() puts -1 here to force a reload.
        s32 matrixTtf;
    } units[kMaxStages];
    s32 lightOn[8];
    s32 specular;
    // A driver ability, not a state, so invalidate() leaves it alone, as it does mapRange, fences
    // and the stream buffers.
    bool aniso = false;
    s32 arrayBuffer, elementBuffer;
    s32 vertexArray, normalArray, colorArray;
    // With lastFvf and lastStride this describes the vertex pointers GL holds; they count only
    // while pointersKnown is true.
    u32 lastPointerOffset;
    u32 lastFvf, lastStride;
    bool pointersKnown;

    // Draws from memory are copied into one of two buffers one after the
    // other and drawn from there. When one is full the other is written from
    // its start: as it is, once the draws from it have finished (a fence set
    // when it was left tells), else orphaned, so no draw waits for one before
    // it and no new storage is taken while the driver keeps up.
    struct StreamBuffer {
        GLuint name = 0;
        u32 size = 0;
        GLsync drawn = nullptr;
    } up[2];
    // upHead is the byte just past the last vertices written to the buffer upCurrent names.
    u32 upCurrent = 0, upHead = 0;
    bool mapRange = false, fences = false;

    // Makes the next comparison of each state fail, so that it is sent again. -1 matches no wanted
    // value, and NaN compares unequal even to itself. A new cached state must be reset here too,
    // or it could be skipped when GL holds something else.
    void invalidate() {
        std::fill(std::begin(caps), std::end(caps), -1);
        depthMask = depthFunc = blendSrc = blendDst = cullFace = frontFace = alphaFunc = -1;
        alphaRef = NAN;
        ambientKnown = fogColorKnown = false;
        fogMode = -1;
        fogStart = fogEnd = fogDensity = NAN;
        framebuffer = -1;
        std::fill(std::begin(viewport), std::end(viewport), -1);
        depthRange[0] = depthRange[1] = NAN;
        std::fill(std::begin(scissor), std::end(scissor), -1);
        activeUnit = clientUnit = -1;
        for (auto& u : units) {
            u.enabled2d = u.enabled3d = u.bound2d = u.bound3d = u.texArray = -1;
            u.combineKnown = false;
            u.matrixTtf = -1;
        }
        std::fill(std::begin(lightOn), std::end(lightOn), -1);
        specular = -1;
        arrayBuffer = elementBuffer = -1;
        vertexArray = normalArray = colorArray = -1;
        pointersKnown = false;
        lastPointerOffset = 0;
        lastFvf = lastStride = 0;
    }

    void change() { ++counters->stateChanges; }

    // A colour state, sent as four floats through `send` when it is not what GL holds.
    template <typename Send>
    void color(bool& known, u32& held, u32 argb, Send send) {
        // The flag is needed because any 32-bit value is a valid colour, which leaves none to mean
        // unknown.
        if (known && held == argb) {
            return;
        }
        known = true;
        held = argb;
        float c[4];
        colorFloats(argb, c);
        change();
        send(c);
    }

    void cap(Cap c, GLenum glCap, bool on) {
        // An unknown -1 equals neither 0 nor 1, so the first call after invalidate() reaches GL
        // whichever way it goes.
        if (caps[c] == s32(on)) {
            return;
        }
        caps[c] = on;
        change();
        on ? glEnable(glCap) : glDisable(glCap);
    }
    void active(u32 unit) {
        if (activeUnit != s32(unit)) {
            activeUnit = s32(unit);
            change();
            glActiveTexture(GL_TEXTURE0 + unit);
        }
    }
    // GL selects the unit for coordinate arrays separately from the unit for textures and
    // combiners, hence a second cached number.
    void client(u32 unit) {
        if (clientUnit != s32(unit)) {
            clientUnit = s32(unit);
            change();
            glClientActiveTexture(GL_TEXTURE0 + unit);
        }
    }
    void clientState(s32& known, GLenum array, bool on) {
        if (known == s32(on)) {
            return;
        }
        known = on;
        change();
        on ? glEnableClientState(array) : glDisableClientState(array);
    }
    // GL ties a vertex pointer to the buffer bound when the pointer was set. After a new binding
    // the old pointers still read the old buffer, so they must be sent again.
    void bindArrayBuffer(u32 name) {
        if (arrayBuffer != s32(name)) {
            arrayBuffer = s32(name);
            change();
            glBindBuffer(GL_ARRAY_BUFFER, name);
            pointersKnown = false;
        }
    }
    // Index data is looked up at draw time, so unlike the array buffer this leaves the vertex
    // pointers valid.
    void bindElementBuffer(u32 name) {
        if (elementBuffer != s32(name)) {
            elementBuffer = s32(name);
            change();
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        }
    }
};

// Needs a current GL context, as it queries extensions and sets GL state at once.
Device::Device(u32 backBufferWidth, u32 backBufferHeight, std::function<void()> present)
    : core_(std::make_shared<detail::Core>()),
      present_(std::move(present)),
      bbWidth_(backBufferWidth),
      bbHeight_(backBufferHeight) {
    // Shared with the resources the device makes; the pointer tells them whether the device still
    // exists.
    core_->device = this;
    gl_ = std::make_unique<GlCache>(&core_->counters);
    gl_->aniso = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    // Core since GL 3.0, and fences since 3.2, each with an extension for older drivers.
    // streamVertices() manages without either, by plain uploads and by orphaning.
    gl_->mapRange = epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_map_buffer_range");
    gl_->fences = epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_sync");
    // Direct3D lights with a local viewer; colours are clamped after lighting in both.
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glHint(GL_FOG_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // These two stand for the window's own colour and depth. Neither is a texture level, so
    // applyFramebuffer() picks framebuffer 0 for them.
    backBuffer_ = std::make_shared<Surface>(Surface::Kind::BackBuffer, bbWidth_, bbHeight_,
                                            Format::X8R8G8B8, nullptr);
    autoDepth_ = std::make_shared<Surface>(Surface::Kind::DepthStencil, bbWidth_, bbHeight_,
                                           Format::D24S8, nullptr);
    // Must come last: it makes the new surfaces current and invalidates the cache, so both have to
    // exist.
    setDefaults();
}

Device::~Device() {
    // These names belong to the cache but it has no destructor to free them, so it is done here
    // while the context must still be current.
    for (auto& b : gl_->up) {
        if (b.drawn != nullptr) {
            glDeleteSync(b.drawn);
        }
        if (b.name != 0) {
            glDeleteBuffers(1, &b.name);
        }
    }
    // Resources that outlive the device stop touching GL from here on.
    core_->device = nullptr;
}

// Makes window surfaces of the new size and returns the recorded state to its defaults. The stream
// buffers are kept.
void Device::reset(u32 backBufferWidth, u32 backBufferHeight) {
    bbWidth_ = backBufferWidth;
    bbHeight_ = backBufferHeight;
    backBuffer_ = std::make_shared<Surface>(Surface::Kind::BackBuffer, bbWidth_, bbHeight_,
                                            Format::X8R8G8B8, nullptr);
    autoDepth_ = std::make_shared<Surface>(Surface::Kind::DepthStencil, bbWidth_, bbHeight_,
                                           Format::D24S8, nullptr);
    setDefaults();
}

void Device::setDefaults() {
    // Zero is the wanted start for the states not listed below, such as blending, alpha test, fog
    // and scissor, which begin switched off.
    rs_.fill(0);
    rs_[idx(RenderState::ZEnable)] = 1;
    rs_[idx(RenderState::ZWriteEnable)] = 1;
    rs_[idx(RenderState::ZFunc)] = CmpLessEqual;
    rs_[idx(RenderState::AlphaFunc)] = CmpAlways;
    rs_[idx(RenderState::SrcBlend)] = BlendOne;
    rs_[idx(RenderState::DestBlend)] = BlendZero;
    rs_[idx(RenderState::CullMode)] = CullCcw;
    rs_[idx(RenderState::Lighting)] = 1;
    rs_[idx(RenderState::DiffuseMaterialSource)] = SourceColor1;
    // Render states are 32-bit integers, so float values are stored as their bit patterns and
    // turned back in applyRenderStates().
    rs_[idx(RenderState::FogEnd)] = floatBits(1.0f);
    rs_[idx(RenderState::FogDensity)] = floatBits(1.0f);
    for (u32 i = 0; i < kMaxStages; ++i) {
        auto& s = stages_[i].v;
        // Only stage 0 starts active. OpDisable on stage 1 ends the chain there until the caller
        // sets another operation.
        s[idx(StageState::ColorOp)] = i == 0 ? OpModulate : OpDisable;
        s[idx(StageState::AlphaOp)] = i == 0 ? OpSelectArg1 : OpDisable;
        s[idx(StageState::ColorArg1)] = ArgTexture;
        s[idx(StageState::ColorArg2)] = ArgCurrent;
        s[idx(StageState::AlphaArg1)] = ArgTexture;
        s[idx(StageState::AlphaArg2)] = ArgCurrent;
        s[idx(StageState::TexCoordIndex)] = i;
        s[idx(StageState::TextureTransformFlags)] = TtfDisable;
        auto& p = samplers_[i].v;
        p[idx(SamplerState::AddressU)] = AddressWrap;
        p[idx(SamplerState::AddressV)] = AddressWrap;
        p[idx(SamplerState::AddressW)] = AddressWrap;
        p[idx(SamplerState::MagFilter)] = FilterPoint;
        p[idx(SamplerState::MinFilter)] = FilterPoint;
        p[idx(SamplerState::MipFilter)] = FilterNone;
        p[idx(SamplerState::MaxAnisotropy)] = 1;
        // Only the pointer is dropped; stages do not own their textures.
        textures_[i] = nullptr;
        texTransforms_[i] = Matrix{};
    }
    world_ = view_ = projection_ = Matrix{};
    material_ = Material{};
    for (auto& l : lights_) {
        l = LightSlot{};
    }
    fvf_ = 0;
    stream_ = Stream{};
    indices_ = nullptr;
    renderTarget_ = backBuffer_;
    depthSurface_ = autoDepth_;
    viewport_ = Viewport{0, 0, bbWidth_, bbHeight_, 0.0f, 1.0f};
    scissor_ = Rect{0, 0, s32(bbWidth_), s32(bbHeight_)};
    inScene_ = false;
    // With the cache unknown as well, the first flush sends everything it uses, whatever GL held
    // before.
    transformsDirty_ = lightsDirty_ = materialDirty_ = targetDirty_ = true;
    gl_->invalidate();
}

Caps Device::getDeviceCaps() const {
    Caps c;
    c.textureCaps = TexCapsNonPow2Conditional;
    c.pixelShaderVersion = noPixelShader20 ? shaderVersion(1, 4) : shaderVersion(2, 0);
    // Direct3D's form for vertex shader version 2.0: a marker in the upper half, the major number
    // in bits 8 to 15 and the minor below, here 0xFFFE0200.
    c.vertexShaderVersion = 0xFFFE0000u | 2 << 8;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    c.maxTextureWidth = c.maxTextureHeight = u32(maxSize);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat a = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &a);
        c.maxAnisotropy = u32(a);
    }
    return c;
}

// Only records the value; GL hears of it at the next draw. An unknown state is ignored but still
// counted as a call.
void Device::setRenderState(RenderState state, u32 value) {
    ++core_->counters.stateCalls;
    if (state < RenderState::Count) {
        rs_[idx(state)] = value;
    }
}

u32 Device::getRenderState(RenderState state) const {
    return state < RenderState::Count ? rs_[idx(state)] : 0;
}

void Device::setTextureStageState(u32 stage, StageState state, u32 value) {
    ++core_->counters.stateCalls;
    if (stage < kMaxStages && state < StageState::Count) {
        stages_[stage].v[idx(state)] = value;
    }
}

u32 Device::getTextureStageState(u32 stage, StageState state) const {
    return stage < kMaxStages && state < StageState::Count ? stages_[stage].v[idx(state)] : 0;
}

void Device::setSamplerState(u32 stage, SamplerState state, u32 value) {
    ++core_->counters.stateCalls;
    if (stage < kMaxStages && state < SamplerState::Count) {
        samplers_[stage].v[idx(state)] = value;
    }
}

u32 Device::getSamplerState(u32 stage, SamplerState state) const {
    return stage < kMaxStages && state < SamplerState::Count ? samplers_[stage].v[idx(state)] : 0;
}

bool Device::setTexture(u32 stage, BaseTexture* texture) {
    ++core_->counters.stateCalls;
    if (stage >= kMaxStages) {
        return false;
    }
    // A plain pointer without shared ownership: the texture must be passed to forgetTexture()
    // before it goes away. Null is allowed and leaves the stage without a texture.
    textures_[stage] = texture;
    return true;
}

BaseTexture* Device::getTexture(u32 stage) const {
    return stage < kMaxStages ? textures_[stage] : nullptr;
}

// Must be called while the texture still has its GL name, since the cached bindings are found by
// that name. GL may hand the same number to the next texture, and a stale entry would then skip a
// bind that is needed.
void Device::forgetTexture(const BaseTexture* texture) {
    for (u32 i = 0; i < kMaxStages; ++i) {
        if (textures_[i] == texture) {
            textures_[i] = nullptr;
        }
        // GL drops the binding of a deleted name; the cache must not remember it.
        auto& u = gl_->units[i];
        if (u.bound2d == s32(texture->glName())) {
            u.bound2d = 0;
        }
        if (u.bound3d == s32(texture->glName())) {
            u.bound3d = 0;
        }
    }
    // Drawing falls back to the window; targetDirty_ makes the next flush rebuild the projection,
    // which is mirrored for texture targets.
    if (renderTarget_ && renderTarget_->texture().get() == texture) {
        renderTarget_ = backBuffer_;
        targetDirty_ = true;
    }
    // The texture's framebuffer object may go with it, so the binding counts as unknown and is
    // sent again.
    gl_->framebuffer = -1;
}

void Device::forgetBuffer(const Buffer* buffer) {
    if (stream_.vb == buffer) {
        stream_ = Stream{};
    }
    if (indices_ == buffer) {
        indices_ = nullptr;
    }
    if (gl_->arrayBuffer == s32(buffer->glName())) {
        gl_->arrayBuffer = 0;
    }
    if (gl_->elementBuffer == s32(buffer->glName())) {
        gl_->elementBuffer = 0;
    }
    // The vertex pointers may lead into this buffer, and a new buffer can get the same name, so
    // they are set afresh.
    gl_->pointersKnown = false;
}

void Device::setTransform(Transform which, const Matrix& m) {
    ++core_->counters.stateCalls;
    if (which == TransformWorld) {
        world_ = m;
    } else if (which == TransformView) {
        view_ = m;
        // GL stores a light's position already transformed by the matrix loaded at that time, so a
        // new view means sending the lights again.
        lightsDirty_ = true;
    } else if (which == TransformProjection) {
        projection_ = m;
    } else if (which >= TransformTexture0 && which < TransformTexture0 + kMaxStages) {
        texTransforms_[which - TransformTexture0] = m;
        // Texture matrices are tracked per unit, apart from transformsDirty_; the -1 makes
        // applyStages() load this one again.
        gl_->units[which - TransformTexture0].matrixTtf = -1;
        return;
    } else {
        return;
    }
    transformsDirty_ = true;
}

Matrix Device::getTransform(Transform which) const {
    if (which == TransformWorld) {
        return world_;
    }
    if (which == TransformView) {
        return view_;
    }
    if (which == TransformProjection) {
        return projection_;
    }
    if (which >= TransformTexture0 && which < TransformTexture0 + kMaxStages) {
        return texTransforms_[which - TransformTexture0];
    }
    return Matrix{};
}

void Device::setViewport(const Viewport& vp) {
    ++core_->counters.stateCalls;
    viewport_ = vp;
    transformsDirty_ = true;  // the half-pixel offset depends on the viewport size
}

void Device::setScissorRect(const Rect& r) {
    ++core_->counters.stateCalls;
    scissor_ = r;
}

void Device::setMaterial(const Material& m) {
    ++core_->counters.stateCalls;
    material_ = m;
    materialDirty_ = true;
}

bool Device::setLight(u32 index, const Light& light) {
    ++core_->counters.stateCalls;
    if (index >= lights_.size()) {
        return false;
    }
    lights_[index].light = light;
    lightsDirty_ = true;
    return true;
}

bool Device::lightEnable(u32 index, bool on) {
    ++core_->counters.stateCalls;
    if (index >= lights_.size()) {
        return false;
    }
    lights_[index].enabled = on;
    lightsDirty_ = true;
    return true;
}

// Needs no dirty flag: applyVertexArrays() compares the format with the one last used, and
// applyLighting() looks at it on each draw.
void Device::setFvf(u32 fvf) {
    ++core_->counters.stateCalls;
    fvf_ = fvf;
}

bool Device::setStreamSource(u32 stream, VertexBuffer* vb, u32 offset, u32 stride) {
    ++core_->counters.stateCalls;
    // One vertex stream is supported. A null buffer is accepted here, but draws that read the
    // stream then return false.
    if (stream != 0) {
        return false;
    }
    stream_ = Stream{vb, offset, stride};
    return true;
}

void Device::setIndices(IndexBuffer* ib) {
    ++core_->counters.stateCalls;
    indices_ = ib;
}

// Only checks that begin and end come in pairs; the draw calls do not look at inScene_.
bool Device::beginScene() {
    if (inScene_) {
        return false;
    }
    inScene_ = true;
    return true;
}

bool Device::endScene() {
    if (!inScene_) {
        return false;
    }
    inScene_ = false;
    return true;
}

void Device::present() {
    if (present_) {
        present_();
    }
}

u32 Device::targetHeight() const {
    return renderTarget_ ? renderTarget_->height() : bbHeight_;
}

// Render-target images are stored top row first so that texture coordinates
// address them as Direct3D does; the window's image is bottom row first.
bool Device::targetFlipped() const {
    return renderTarget_ && renderTarget_->kind() == Surface::Kind::TextureLevel;
}

// A texture target brings its own framebuffer object; anything else means the window, framebuffer
// 0. Both flush() and clear() call this first, since what follows acts on the bound framebuffer.
void Device::applyFramebuffer() {
    u32 fbo = 0;
    if (targetFlipped()) {
        fbo = renderTarget_->texture()->framebuffer();
    }
    if (gl_->framebuffer != s32(fbo)) {
        gl_->framebuffer = s32(fbo);
        gl_->change();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (fbo == 0) {
            glDrawBuffer(GL_BACK);
            glReadBuffer(GL_BACK);
        }
    }
    if (targetDirty_) {
        targetDirty_ = false;
        // The projection holds the target's mirroring and pixel offset. applyTransforms() must
        // therefore run later in the same flush.
        transformsDirty_ = true;
    }
}

// glClear obeys the scissor and the depth mask, so both are opened. The changes go through the
// cache, so the later steps of flush() see them and put back what the caller asked for.
void Device::unmaskWholeDepth() {
    GlCache& g = *gl_;
    g.cap(GlCache::Scissor, GL_SCISSOR_TEST, false);
    if (g.depthMask != 1) {
        g.depthMask = 1;
        g.change();
        glDepthMask(GL_TRUE);
    }
}

// A texture target gets a depth buffer only on first need, from a draw that uses depth or from a
// clear of part of it.
void Device::attachTargetDepth() {
    if (!targetFlipped() || renderTarget_->texture()->hasDepthBuffer()) {
        return;
    }
    // A deferred clear fills the whole buffer.
    unmaskWholeDepth();
    renderTarget_->texture()->attachDepthBuffer();
}

void Device::applyBackDepthClear() {
    // While a texture is the target the clear stays pending, as it would otherwise hit that
    // texture's depth and not the window's.
    if (!backDepthClear_.pending || targetFlipped()) {
        return;
    }
    backDepthClear_.pending = false;
    unmaskWholeDepth();
    glClearDepth(backDepthClear_.z);
    glClearStencil(GLint(backDepthClear_.stencil));
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Device::applyViewportAndScissor() {
    const s32 th = s32(targetHeight());
    const bool flip = targetFlipped();
    // Direct3D counts y from the top and GL from the bottom. In a window 600 high, y 100 with
    // height 200 becomes 600 - 300 = 300; a texture target, stored top row first, keeps 100.
    s32 vp[4] = {s32(viewport_.x),
                 flip ? s32(viewport_.y) : th - s32(viewport_.y + viewport_.height),
                 s32(viewport_.width), s32(viewport_.height)};
    if (!std::equal(vp, vp + 4, gl_->viewport)) {
        std::copy(vp, vp + 4, gl_->viewport);
        gl_->change();
        glViewport(vp[0], vp[1], vp[2], vp[3]);
    }
    if (gl_->depthRange[0] != viewport_.minZ || gl_->depthRange[1] != viewport_.maxZ) {
        gl_->depthRange[0] = viewport_.minZ;
        gl_->depthRange[1] = viewport_.maxZ;
        gl_->change();
        glDepthRange(viewport_.minZ, viewport_.maxZ);
    }
    const bool scissorOn = rs_[idx(RenderState::ScissorTestEnable)] != 0;
    gl_->cap(GlCache::Scissor, GL_SCISSOR_TEST, scissorOn);
    if (scissorOn) {
        // glScissor rejects negative sizes, so a rectangle with its edges crossed becomes an empty
        // one, which draws nothing.
        const s32 w = std::max(0, scissor_.right - scissor_.left);
        const s32 h = std::max(0, scissor_.bottom - scissor_.top);
        s32 sc[4] = {scissor_.left, flip ? scissor_.top : th - scissor_.bottom, w, h};
        if (!std::equal(sc, sc + 4, gl_->scissor)) {
            std::copy(sc, sc + 4, gl_->scissor);
            gl_->change();
            glScissor(sc[0], sc[1], sc[2], sc[3]);
        }
    }
}

void Device::applyRenderStates() {
    GlCache& g = *gl_;
    // Without a depth surface the test is off even when ZEnable asks for it. GL then writes no
    // depth either, whatever the mask says.
    const bool depth = rs_[idx(RenderState::ZEnable)] != 0 && depthSurface_ != nullptr;
    g.cap(GlCache::DepthTest, GL_DEPTH_TEST, depth);
    const s32 mask = rs_[idx(RenderState::ZWriteEnable)] != 0;
    if (g.depthMask != mask) {
        g.depthMask = mask;
        g.change();
        glDepthMask(mask ? GL_TRUE : GL_FALSE);
    }
    const s32 func = s32(compareFunc(rs_[idx(RenderState::ZFunc)]));
    if (g.depthFunc != func) {
        g.depthFunc = func;
        g.change();
        glDepthFunc(GLenum(func));
    }
    const bool alphaTest = rs_[idx(RenderState::AlphaTestEnable)] != 0;
    g.cap(GlCache::AlphaTest, GL_ALPHA_TEST, alphaTest);
    // The settings of a switched-off feature are neither sent nor cached, so the cache still shows
    // what GL holds when the feature comes back on. Blending, culling and fog work in the same
    // way.
    if (alphaTest) {
        const s32 af = s32(compareFunc(rs_[idx(RenderState::AlphaFunc)]));
        // Only the low byte counts: 128 gives about 0.502.
        const float ref = float(rs_[idx(RenderState::AlphaRef)] & 0xFF) / 255.0f;
        if (g.alphaFunc != af || g.alphaRef != ref) {
            g.alphaFunc = af;
            g.alphaRef = ref;
            g.change();
            glAlphaFunc(GLenum(af), ref);
        }
    }
    const bool blend = rs_[idx(RenderState::AlphaBlendEnable)] != 0;
    g.cap(GlCache::Blend, GL_BLEND, blend);
    if (blend) {
        const s32 src = s32(blendFactor(rs_[idx(RenderState::SrcBlend)]));
        const s32 dst = s32(blendFactor(rs_[idx(RenderState::DestBlend)]));
        if (g.blendSrc != src || g.blendDst != dst) {
            g.blendSrc = src;
            g.blendDst = dst;
            g.change();
            glBlendFunc(GLenum(src), GLenum(dst));
        }
    }
    // Direct3D's front faces are clockwise on screen. The window's image is
    // stored bottom-up, render targets top-down, so the GL winding differs.
    const u32 cull = rs_[idx(RenderState::CullMode)];
    g.cap(GlCache::CullFace, GL_CULL_FACE, cull == CullCw || cull == CullCcw);
    if (cull == CullCw || cull == CullCcw) {
        // Mirroring the image for a texture target turns clockwise triangles into
        // counter-clockwise ones, so the front winding flips with it and the face choice below can
        // stay the same.
        const s32 front = targetFlipped() ? GL_CCW : GL_CW;
        if (g.frontFace != front) {
            g.frontFace = front;
            g.change();
            glFrontFace(GLenum(front));
        }
        // CullCcw drops what Direct3D sees as back faces, and with the winding chosen above these
        // are GL's back faces too.
        const s32 face = cull == CullCcw ? GL_BACK : GL_FRONT;
        if (g.cullFace != face) {
            g.cullFace = face;
            g.change();
            glCullFace(GLenum(face));
        }
    }
    const bool fog = rs_[idx(RenderState::FogEnable)] != 0;
    // The table mode takes precedence and the vertex mode serves when it is none. Both end up as
    // the same GL fog.
    u32 mode = rs_[idx(RenderState::FogTableMode)];
    if (mode == FogNone) {
        mode = rs_[idx(RenderState::FogVertexMode)];
    }
    g.cap(GlCache::Fog, GL_FOG, fog && mode != FogNone);
    if (fog && mode != FogNone) {
        const s32 glMode = mode == FogExp ? GL_EXP : mode == FogExp2 ? GL_EXP2 : GL_LINEAR;
        if (g.fogMode != glMode) {
            g.fogMode = glMode;
            g.change();
            glFogi(GL_FOG_MODE, glMode);
        }
        g.color(g.fogColorKnown, g.fogColor, rs_[idx(RenderState::FogColor)],
                [](const float* c) { glFogfv(GL_FOG_COLOR, c); });
        const float start = bitsFloat(rs_[idx(RenderState::FogStart)]);
        const float end = bitsFloat(rs_[idx(RenderState::FogEnd)]);
        const float density = bitsFloat(rs_[idx(RenderState::FogDensity)]);
        if (g.fogStart != start || g.fogEnd != end || g.fogDensity != density) {
            g.fogStart = start;
            g.fogEnd = end;
            g.fogDensity = density;
            g.change();
            glFogf(GL_FOG_START, start);
            glFogf(GL_FOG_END, end);
            glFogf(GL_FOG_DENSITY, density);
        }
    }
}

void Device::applyTransforms() {
    if (!transformsDirty_) {
        return;
    }
    transformsDirty_ = false;
    // Clip depth [0, w] becomes [-w, w]; the image is mirrored for render targets;
    // pixel centres sit on integer coordinates as in Direct3D 9.
    Matrix fix;
    // With row vectors this gives z' = 2z - w. At w = 1, depth 0 becomes -1, 0.5 becomes 0 and 1
    // stays 1.
    fix.at(2, 2) = 2.0f;
    fix.at(3, 2) = -1.0f;
    const bool flip = targetFlipped();
    if (flip) {
        fix.at(1, 1) = -1.0f;
    }
    // Rows: the half-pixel shift stops a hair short, so that an edge lying on a
    // row of centres keeps that row inside on its top side, as Direct3D's fill
    // rule does (else a quad over the target misses its first row). Columns
    // already follow the rule.
    const float w = float(std::max<u32>(viewport_.width, 1));
    const float h = float(std::max<u32>(viewport_.height, 1));
    constexpr float rowShift = 1.0f - 1.0f / 128.0f;
    Matrix offset;
    // The clip range is 2 wide over w pixels, so 1 / w is half a pixel: at width 640 a pixel is
    // 2/640 and the shift 1/640. Being in the fourth row it is multiplied by the clip w, so it
    // survives the perspective divide. The row shift is 127/128 of a half pixel, about 0.496.
    offset.at(3, 0) = 1.0f / w;
    offset.at(3, 1) = flip ? rowShift / h : -rowShift / h;
    // The offset comes after the mirroring, so it is not mirrored itself; that is why its sign for
    // rows depends on flip.
    const Matrix proj = multiply(multiply(projection_, fix), offset);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(proj.m);
    // World first, then view. This load also replaces the bare view matrix that applyLighting()
    // leaves behind.
    const Matrix modelView = multiply(world_, view_);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.m);
    gl_->counters->stateChanges += 2;
}

void Device::applyLighting() {
    GlCache& g = *gl_;
    const bool lit = rs_[idx(RenderState::Lighting)] != 0;
    g.cap(GlCache::Lighting, GL_LIGHTING, lit);
    if (!lit) {
        g.cap(GlCache::ColorMaterial, GL_COLOR_MATERIAL, false);
        return;
    }
    g.cap(GlCache::Normalize, GL_NORMALIZE, rs_[idx(RenderState::NormalizeNormals)] != 0);
    g.color(g.ambientKnown, g.ambient, rs_[idx(RenderState::Ambient)],
            [](const float* c) { glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c); });
    // Vertex colours can stand in for the material's diffuse only when the vertex format has them;
    // otherwise the material is used.
    const bool colorMaterial =
        rs_[idx(RenderState::DiffuseMaterialSource)] == SourceColor1 && (fvf_ & FvfDiffuse) != 0;
    if (g.caps[GlCache::ColorMaterial] == 1 && !colorMaterial) {
        materialDirty_ = true;  // the vertex colours overwrote the material's diffuse
    }
    // Chosen before the feature is enabled, because enabling it at once copies the current colour
    // into the tracked properties. GL's default would track ambient as well and overwrite it.
    if (colorMaterial && g.caps[GlCache::ColorMaterial] != 1) {
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    }
    g.cap(GlCache::ColorMaterial, GL_COLOR_MATERIAL, colorMaterial);
    const s32 specular = rs_[idx(RenderState::SpecularEnable)] != 0;
    if (g.specular != specular) {
        g.specular = specular;
        // GL has no separate switch for specular. It is turned on or off by which specular colour
        // the material carries, so the material must be sent again.
        materialDirty_ = true;
    }
    if (materialDirty_) {
        materialDirty_ = false;
        const ColorValue none{};
        const ColorValue& spec = specular ? material_.specular : none;
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &material_.ambient.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &material_.diffuse.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &spec.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &material_.emissive.r);
        // GL accepts shininess from 0 to 128 only, and a value outside would be an error that
        // leaves the old one in place.
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material_.power, 0.0f, 128.0f));
        g.counters->stateChanges += 5;
    }
    if (lightsDirty_) {
        lightsDirty_ = false;
        // Lights are given in world space; GL takes them through the modelview.
        glMatrixMode(GL_MODELVIEW);
        // Only the view is loaded while lights are sent; with the world matrix in it they would
        // move along with the object being drawn.
        glLoadMatrixf(view_.m);
        for (u32 i = 0; i < lights_.size(); ++i) {
            const LightSlot& s = lights_[i];
            const GLenum l = GL_LIGHT0 + i;
            if (g.lightOn[i] != s32(s.enabled)) {
                g.lightOn[i] = s.enabled;
                g.change();
                s.enabled ? glEnable(l) : glDisable(l);
            }
            // A disabled light's values are not sent. lightEnable() raises lightsDirty_, so they
            // go out when it is switched on.
            if (!s.enabled) {
                continue;
            }
            const Light& d = s.light;
            glLightfv(l, GL_DIFFUSE, &d.diffuse.r);
            glLightfv(l, GL_SPECULAR, &d.specular.r);
            glLightfv(l, GL_AMBIENT, &d.ambient.r);
            if (d.type == LightType::Directional) {
                // Direct3D gives the way the light travels and GL wants the way towards it, with w
                // = 0 for a source at infinity. A light shining down, (0, -1, 0), becomes (0, 1,
                // 0, 0).
                const float p[4] = {-d.direction.x, -d.direction.y, -d.direction.z, 0};
                glLightfv(l, GL_POSITION, p);
                // 180 means no cone. It has to be sent because the same GL light may have been a
                // spot before.
                glLightf(l, GL_SPOT_CUTOFF, 180);
            } else {
                const float p[4] = {d.position.x, d.position.y, d.position.z, 1};
                glLightfv(l, GL_POSITION, p);
                if (d.type == LightType::Spot) {
                    const float dir[3] = {d.direction.x, d.direction.y, d.direction.z};
                    glLightfv(l, GL_SPOT_DIRECTION, dir);
                    // phi is the full cone in radians, and GL wants half of it in degrees: 1.5708
                    // gives 45. For a spot GL allows 0 to 90.
                    glLightf(l, GL_SPOT_CUTOFF,
                             std::clamp(d.phi * 0.5f * 57.2957795f, 0.0f, 90.0f));
                    glLightf(l, GL_SPOT_EXPONENT, std::clamp(d.falloff, 0.0f, 128.0f));
                } else {
                    glLightf(l, GL_SPOT_CUTOFF, 180);
                }
                glLightf(l, GL_CONSTANT_ATTENUATION, d.attenuation0);
                glLightf(l, GL_LINEAR_ATTENUATION, d.attenuation1);
                glLightf(l, GL_QUADRATIC_ATTENUATION, d.attenuation2);
            }
            g.counters->stateChanges += 8;
        }
        // The modelview now holds the view alone, so the transforms must be loaded again. This
        // works because flush() calls applyTransforms() after this function.
        transformsDirty_ = true;
    }
}

// Maps texture stage i to GL unit i, sending only what differs from the cache or, for sampler
// states, from what the texture object holds.
void Device::applyStages() {
    GlCache& g = *gl_;
    const bool aniso = g.aniso;
    bool enabled = true;
    for (u32 i = 0; i < kMaxStages; ++i) {
        const auto& s = stages_[i].v;
        // Disabling a stage disables every stage after it.
        enabled = enabled && s[idx(StageState::ColorOp)] != OpDisable;
        // From the first disabled stage on, the texture counts as absent, so those units are
        // switched off below and the rest of the work is skipped.
        BaseTexture* tex = enabled ? textures_[i] : nullptr;
        auto& u = g.units[i];
        const bool want2d = enabled && tex != nullptr && !tex->isVolume();
        const bool want3d = enabled && tex != nullptr && tex->isVolume();
        // A stage without a texture passes the colour on; GL does that for a unit
        // with texturing off.
        if (u.enabled2d != s32(want2d) || u.enabled3d != s32(want3d) ||
            (tex != nullptr && (want3d ? u.bound3d : u.bound2d) != s32(tex->glName()))) {
            // Enables and binds act on the active unit, so it is selected first, but only when one
            // of them will really be sent.
            g.active(i);
        }
        if (u.enabled2d != s32(want2d)) {
            u.enabled2d = want2d;
            g.change();
            want2d ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        }
        // When both targets are enabled on a unit, GL samples the 3D one. The one not wanted must
        // therefore be off.
        if (u.enabled3d != s32(want3d)) {
            u.enabled3d = want3d;
            g.change();
            want3d ? glEnable(GL_TEXTURE_3D) : glDisable(GL_TEXTURE_3D);
        }
        if (tex == nullptr) {
            continue;
        }
        const GLenum target = want3d ? GL_TEXTURE_3D : GL_TEXTURE_2D;
        s32& bound = want3d ? u.bound3d : u.bound2d;
        if (bound != s32(tex->glName())) {
            bound = s32(tex->glName());
            ++g.counters->textureBinds;
            g.change();
            glBindTexture(target, tex->glName());
        }
        // Sampler states belong to the stage here and to the texture object in GL.
        const auto& p = samplers_[i].v;
        detail::SamplerGl want;
        want.wrapS = s32(wrapMode(p[idx(SamplerState::AddressU)]));
        want.wrapT = s32(wrapMode(p[idx(SamplerState::AddressV)]));
        want.wrapR = s32(wrapMode(p[idx(SamplerState::AddressW)]));
        const u32 minF = p[idx(SamplerState::MinFilter)];
        const u32 magF = p[idx(SamplerState::MagFilter)];
        // One level only: a mip filter would leave the texture incomplete.
        want.minFilter = minF == FilterPoint ? GL_NEAREST : GL_LINEAR;
        want.magFilter = magF == FilterPoint ? GL_NEAREST : GL_LINEAR;
        // Used only when a filter asks for it and the driver has the extension. GL rejects values
        // below 1, hence the lower bound.
        want.anisotropy = (minF == FilterAnisotropic || magF == FilterAnisotropic) && aniso
                              ? float(std::max<u32>(p[idx(SamplerState::MaxAnisotropy)], 1))
                              : 1.0f;
        // What was last sent is kept in the texture, so it stays right when the texture moves to
        // another unit, and GlCache::invalidate() does not touch it.
        detail::SamplerGl& have = tex->samplerGl();
        // The unit is selected again here because it may not be active: a texture that was already
        // bound and enabled caused no switch above.
        auto param = [&](s32& haveV, s32 wantV, GLenum name) {
            if (haveV != wantV) {
                haveV = wantV;
                g.active(i);
                g.change();
                glTexParameteri(target, name, wantV);
            }
        };
        param(have.wrapS, want.wrapS, GL_TEXTURE_WRAP_S);
        param(have.wrapT, want.wrapT, GL_TEXTURE_WRAP_T);
        if (want3d) {
            param(have.wrapR, want.wrapR, GL_TEXTURE_WRAP_R);
        }
        param(have.minFilter, want.minFilter, GL_TEXTURE_MIN_FILTER);
        param(have.magFilter, want.magFilter, GL_TEXTURE_MAG_FILTER);
        if (aniso && have.anisotropy != want.anisotropy) {
            have.anisotropy = want.anisotropy;
            g.active(i);
            g.change();
            glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, want.anisotropy);
        }

        Combine c;
        combineOp(s[idx(StageState::ColorOp)], s[idx(StageState::ColorArg1)],
                  s[idx(StageState::ColorArg2)], c.rgbFunc, c.rgbSrc, c.rgbScale, &c.rgbOperand2);
        u32 alphaOp = s[idx(StageState::AlphaOp)];
        if (alphaOp == OpDisable) {
            alphaOp = OpSelectArg2;  // alpha passes through unchanged
        }
        // Only gives combineOp() somewhere to write. The alpha operand is GL_SRC_ALPHA for each
        // operation, so the constant is sent below.
        GLint alphaOperand2 = GL_SRC_ALPHA;
        combineOp(alphaOp, s[idx(StageState::AlphaArg1)], s[idx(StageState::AlphaArg2)],
                  c.alphaFunc, c.alphaSrc, c.alphaScale, &alphaOperand2);
        // The setup is compared and sent as a whole: a single changed source sends all 17 values
        // again.
        if (!u.combineKnown || !(u.combine == c)) {
            u.combineKnown = true;
            u.combine = c;
            g.active(i);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, c.rgbFunc);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, c.alphaFunc);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, c.rgbSrc[0]);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, c.rgbSrc[1]);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, c.rgbSrc[2]);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, c.rgbOperand2);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, c.alphaSrc[0]);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, c.alphaSrc[1]);
            glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, c.alphaSrc[2]);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
            glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
            glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, c.rgbScale);
            glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, c.alphaScale);
            g.counters->stateChanges += 17;
        }

        // Two-component coordinates are (u, v, 1) in Direct3D and (s, t, 0, 1) in GL:
        // the translation moves from the third row to the fourth.
        const u32 ttf = s[idx(StageState::TextureTransformFlags)] & 0xFF;
        // True when the flags changed, and also after setTransform() put -1 here. With TtfDisable
        // the untouched default matrix is loaded in place of the stage's own.
        if (u.matrixTtf != s32(ttf)) {
            Matrix m;
            if (ttf != TtfDisable) {
                m = texTransforms_[i];
                if (ttf == TtfCount2) {
                    // A shift of 0.25 in u arrives as the first value of the third row and moves
                    // to the fourth, where GL multiplies it by 1. The third row is then reset to
                    // 0, 0, 1.
                    for (int col = 0; col < 3; ++col) {
                        m.at(3, col) = m.at(2, col);
                        m.at(2, col) = col == 2 ? 1.0f : 0.0f;
                    }
                    // Clearing the fourth column, with 1 at its foot, keeps the last coordinate at
                    // 1, so GL's division by it changes nothing.
                    m.at(0, 3) = m.at(1, 3) = m.at(2, 3) = 0.0f;
                    m.at(3, 3) = 1.0f;
                }
            }
            g.active(i);
            glMatrixMode(GL_TEXTURE);
            glLoadMatrixf(m.m);
            glMatrixMode(GL_MODELVIEW);
            g.change();
            u.matrixTtf = s32(ttf);
        }
    }
}

// The vertex buffer must be bound before this call, because the pointers set here attach to the
// buffer bound at that time. Returns false for a format with no parts.
bool Device::applyVertexArrays(u32 offset, u32 stride) {
    GlCache& g = *gl_;
    const Layout l = decodeFvf(fvf_);
    if (l.stride == 0) {
        return false;
    }
    if (stride == 0) {
        stride = l.stride;
    }
    // Consecutive draws from the same place in the same format keep their pointers. The binding
    // needs no comparison, as bindArrayBuffer() clears pointersKnown when it changes.
    if (g.pointersKnown && g.lastPointerOffset == offset && g.lastFvf == fvf_ &&
        g.lastStride == stride) {
        bool same = true;
        for (u32 i = 0; i < kMaxStages && same; ++i) {
            // The coordinate set a stage reads is not part of the vertex format, so it is compared
            // for each unit. The low 16 bits are the set; the bits above are flags.
            const u32 set = stages_[i].v[idx(StageState::TexCoordIndex)] & 0xFFFF;
            same = g.units[i].texArray == (set < l.texCount ? s32(set) : -2);
        }
        if (same) {
            return true;
        }
    }
    // Offsets into the bound buffer, handed to GL in its pointer arguments.
    const auto at = [offset](u32 part) {
        return reinterpret_cast<const void*>(uintptr_t(offset) + part);
    };
    g.clientState(g.vertexArray, GL_VERTEX_ARRAY, true);
    glVertexPointer(3, GL_FLOAT, GLsizei(stride), at(0));
    g.clientState(g.normalArray, GL_NORMAL_ARRAY, l.normal >= 0);
    if (l.normal >= 0) {
        glNormalPointer(GL_FLOAT, GLsizei(stride), at(u32(l.normal)));
    }
    g.clientState(g.colorArray, GL_COLOR_ARRAY, l.diffuse >= 0);
    if (l.diffuse >= 0) {
        // A packed ARGB colour lies in memory as blue, green, red, alpha on a little-endian
        // machine, which is the order GL_BGRA names.
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(stride), at(u32(l.diffuse)));
    } else {
        glColor4f(1, 1, 1, 1);  // no vertex colour reads as opaque white
    }
    // Each stage reads the coordinate set its TEXCOORDINDEX names.
    for (u32 i = 0; i < kMaxStages; ++i) {
        const u32 set = stages_[i].v[idx(StageState::TexCoordIndex)] & 0xFFFF;
        auto& u = g.units[i];
        if (set < l.texCount) {
            g.client(i);
            // Negative covers both unknown and off. A unit already reading some set has its array
            // enabled and needs only the new pointer.
            if (u.texArray < 0) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                g.change();
            }
            glTexCoordPointer(GLint(l.texDim[set]), GL_FLOAT, GLsizei(stride),
                              at(l.texOffset[set]));
            u.texArray = s32(set);
        } else if (u.texArray != -2) {
            g.client(i);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            g.change();
            u.texArray = -2;
        }
    }
    g.counters->stateChanges += 2;
    g.pointersKnown = true;
    g.lastPointerOffset = offset;
    g.lastFvf = fvf_;
    g.lastStride = stride;
    return true;
}

// The order matters. The framebuffer comes first because the rest depends on the target. The
// put-off depth clears open the scissor and the depth mask, which the next two steps set again.
// Lighting leaves the view alone in the modelview, so the transforms follow it. With no vertices
// nothing is touched.
bool Device::flush(u32 primitiveVertices) {
    if (primitiveVertices == 0) {
        return false;
    }
    applyFramebuffer();
    // Draws that do not use depth neither give a texture target a depth buffer nor trigger the
    // window's pending clear.
    if (rs_[idx(RenderState::ZEnable)] != 0 && depthSurface_ != nullptr) {
        attachTargetDepth();
        applyBackDepthClear();
    }
    applyViewportAndScissor();
    applyRenderStates();
    applyLighting();
    applyTransforms();
    applyStages();
    return true;
}

bool Device::drawArrays(Primitive type, u32 first, u32 primitiveCount) {
    const u32 count = vertexCount(type, primitiveCount);
    glDrawArrays(primitiveMode(type), GLint(first), GLsizei(count));
    ++core_->counters.drawCalls;
    return true;
}

bool Device::drawPrimitive(Primitive type, u32 startVertex, u32 primitiveCount) {
    const u32 count = vertexCount(type, primitiveCount);
    if (stream_.vb == nullptr || !flush(count)) {
        return false;
    }
    const u32 stride = stream_.stride;
    // The draw must end inside the buffer: at stride 24, six vertices from vertex 4 need 10 x 24 =
    // 240 bytes after the offset. State has already been applied by now, but a refused draw does
    // no harm, as the cache knows what was sent.
    if (u64(stream_.offset) + u64(startVertex + count) * stride > stream_.vb->size()) {
        return false;
    }
    gl_->bindArrayBuffer(stream_.vb->glName());
    if (!applyVertexArrays(stream_.offset, stride)) {
        return false;
    }
    return drawArrays(type, startVertex, primitiveCount);
}

bool Device::drawIndexedPrimitive(Primitive type, s32 baseVertex, u32 minIndex, u32 numVertices,
                                  u32 startIndex, u32 primitiveCount) {
    const u32 count = vertexCount(type, primitiveCount);
    if (stream_.vb == nullptr || indices_ == nullptr || !flush(count)) {
        return false;
    }
    const u32 indexSize = indices_->format() == Format::Index32 ? 4 : 2;
    // Two triangles of 16-bit indices from index 6 need (6 + 6) x 2 = 24 bytes. A negative base is
    // refused because it is used below as an unsigned offset.
    if (u64(startIndex + count) * indexSize > indices_->size() || baseVertex < 0) {
        return false;
    }
    gl_->bindArrayBuffer(stream_.vb->glName());
    gl_->bindElementBuffer(indices_->glName());
    // GL 2.1 has no base vertex: the arrays start at it instead.
    if (!applyVertexArrays(stream_.offset + u32(baseVertex) * stream_.stride, stream_.stride)) {
        return false;
    }
    // GL wants the last index itself, not a count: minimum 0 with 4 vertices gives 3. Zero
    // vertices are handled apart, as subtracting 1 could wrap around.
    const u32 last = numVertices == 0 ? minIndex : minIndex + numVertices - 1;
    glDrawRangeElements(primitiveMode(type), minIndex, last, GLsizei(count),
                        indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(uintptr_t(startIndex * indexSize)));
    ++core_->counters.drawCalls;
    return true;
}

bool Device::drawPrimitiveUp(Primitive type, u32 primitiveCount, const void* vertices, u32 stride) {
    const u32 count = vertexCount(type, primitiveCount);
    if (vertices == nullptr || !flush(count)) {
        return false;
    }
    // Without a stride the vertices are taken as tightly packed, at the size the format gives.
    if (stride == 0) {
        stride = decodeFvf(fvf_).stride;
    }
    u32 first = 0;
    // streamVertices() leaves its buffer bound, which applyVertexArrays() needs. The offset stays
    // 0 from draw to draw, so the pointers can often be reused, and first says where the vertices
    // lie.
    if (stride == 0 || !streamVertices(vertices, count, stride, first) ||
        !applyVertexArrays(0, stride)) {
        return false;
    }
    // The platform device clears the stream source after a draw from user memory.
    stream_ = Stream{};
    return drawArrays(type, first, primitiveCount);
}

// Appends the vertices to the current buffer and returns in first the index of the first one,
// counted in strides from the buffer's start.
bool Device::streamVertices(const void* vertices, u32 count, u32 stride, u32& first) {
    constexpr u64 kStreamBytes = u64(4) << 20;
    GlCache& g = *gl_;
    const u64 bytes = u64(count) * stride;
    // A limit of 1 GiB. Sizes double from 4 MiB, so the largest buffer is 1 GiB as well and fits
    // the 32-bit size and head.
    if (bytes > 0x40000000) {
        return false;
    }
    if (g.up[0].name == 0) {
        glGenBuffers(1, &g.up[0].name);
        glGenBuffers(1, &g.up[1].name);
    }
    GlCache::StreamBuffer* b = &g.up[g.upCurrent];
    // Whole vertices from the buffer's start, so the arrays stay at offset 0
    // and a draw only names its first vertex.
    u64 head = (u64(g.upHead) + stride - 1) / stride * stride;
    if (head + bytes > b->size) {
        // A buffer of size 0 has no storage yet, so it is allocated in place and there is nothing
        // to switch away from.
        if (b->size != 0) {
            if (g.fences) {
                if (b->drawn != nullptr) {
                    glDeleteSync(b->drawn);
                }
                // Signals once the draws issued so far are done, among them those that read the
                // buffer now being left. It is looked at when the buffer's turn comes again.
                b->drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            }
            g.upCurrent ^= 1;
            b = &g.up[g.upCurrent];
        }
        g.bindArrayBuffer(b->name);
        bool reuse = false;
        if (b->drawn != nullptr) {
            // With a timeout of 0 this only asks and does not wait. A fence that has not signalled
            // means new storage below.
            const GLenum state = glClientWaitSync(b->drawn, 0, 0);
            reuse = bytes <= b->size &&
                    (state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED);
            // The fence has done its work either way: the buffer is written from its start again
            // or gets fresh storage.
            glDeleteSync(b->drawn);
            b->drawn = nullptr;
        }
        if (!reuse) {
            u64 size = std::max<u64>(kStreamBytes, b->size);
            // Doubles until the data fits: 10 MiB grows from 4 through 8 to 16 MiB.
            while (size < bytes) {
                size *= 2;
            }
            b->size = u32(size);
            // New storage without data under the same name; draws still running keep the old
            // storage until they finish.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b->size), nullptr, GL_STREAM_DRAW);
        }
        head = 0;
    }
    g.bindArrayBuffer(b->name);
    void* out = nullptr;
    if (g.mapRange) {
        // Nothing drawn since the buffer was orphaned or last finished reads
        // this range.
        out = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(head), GLsizeiptr(bytes),
                               GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT |
                                   GL_MAP_UNSYNCHRONIZED_BIT);
    }
    if (out != nullptr) {
        std::memcpy(out, vertices, size_t(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        // Also taken when mapping failed, so the copy does not depend on it.
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(head), GLsizeiptr(bytes), vertices);
    }
    // The next call writes after this point, so it does not overwrite vertices that earlier draws
    // may still be reading.
    g.upHead = u32(head + bytes);
    // head is a multiple of the stride, so this is exact: an old head of 100 at stride 24 rounds
    // up to 120, which is vertex 5.
    first = u32(head / stride);
    return true;
}

bool Device::clear(u32 flags, u32 color, float z, u32 stencil) {
    applyFramebuffer();
    applyViewportAndScissor();
    GlCache& g = *gl_;
    // Clear covers the viewport (and the scissor rectangle when that is on) and
    // ignores the write masks.
    const s32 th = s32(targetHeight());
    const bool flip = targetFlipped();
    s32 x0 = s32(viewport_.x), y0 = s32(viewport_.y);
    s32 x1 = x0 + s32(viewport_.width), y1 = y0 + s32(viewport_.height);
    // The corners are still in Direct3D's top-down coordinates here, so viewport and scissor can
    // be intersected directly.
    if (rs_[idx(RenderState::ScissorTestEnable)] != 0) {
        x0 = std::max(x0, scissor_.left);
        y0 = std::max(y0, scissor_.top);
        x1 = std::min(x1, scissor_.right);
        y1 = std::min(y1, scissor_.bottom);
    }
    // An empty area counts as success, with nothing to clear.
    if (x1 <= x0 || y1 <= y0) {
        return true;
    }
    // A texture target without a depth buffer can just remember a clear of the whole of it. A
    // partial clear needs the real buffer, which is attached first. The stencil flag goes too, as
    // the remembered clear carries the stencil value.
    if (targetFlipped() && (flags & ClearZBuffer) != 0 &&
        !renderTarget_->texture()->hasDepthBuffer()) {
        if (x0 <= 0 && y0 <= 0 && x1 >= s32(renderTarget_->width()) && y1 >= th) {
            renderTarget_->texture()->deferDepthClear(z, stencil);
            flags &= ~u32(ClearZBuffer | ClearStencil);
            if (flags == 0) {
                return true;
            }
        } else {
            attachTargetDepth();
        }
    }
    // The window's depth is only met by draws that test it: a whole clear of it
    // waits for the first of them, and is often never needed (a frame drawn
    // through render targets and laid over the window in one pass).
    if (!targetFlipped() && (flags & (ClearZBuffer | ClearStencil)) != 0) {
        if ((flags & ClearZBuffer) != 0 && x0 <= 0 && y0 <= 0 && x1 >= s32(bbWidth_) && y1 >= th) {
            // A later whole clear simply replaces one still pending.
            backDepthClear_ = {true, z, stencil};
            flags &= ~u32(ClearZBuffer | ClearStencil);
            if (flags == 0) {
                return true;
            }
        } else {
            // An older whole clear must land before this smaller one; left pending, it would later
            // wipe out what is cleared here.
            applyBackDepthClear();
        }
    }
    // glClear ignores the viewport but obeys the scissor, so the area is set as a scissor even
    // when the caller has it off. The cache records this, and the next flush puts the caller's
    // setting back.
    g.cap(GlCache::Scissor, GL_SCISSOR_TEST, true);
    s32 sc[4] = {x0, flip ? y0 : th - y1, x1 - x0, y1 - y0};
    if (!std::equal(sc, sc + 4, g.scissor)) {
        std::copy(sc, sc + 4, g.scissor);
        g.change();
        glScissor(sc[0], sc[1], sc[2], sc[3]);
    }
    GLbitfield mask = 0;
    if ((flags & ClearTarget) != 0) {
        float c[4];
        colorFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & ClearZBuffer) != 0) {
        // A closed depth mask would make GL skip the depth clear. applyRenderStates() restores the
        // caller's choice at the next draw.
        if (g.depthMask != 1) {
            g.depthMask = 1;
            g.change();
            glDepthMask(GL_TRUE);
        }
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // No state reads the stencil, so a depth clear takes the whole packed
    // depth-stencil word with it: a fast clear instead of a masked one.
    if ((flags & ClearZBuffer) != 0) {
        flags |= ClearStencil;
    }
    if ((flags & ClearStencil) != 0) {
        glClearStencil(GLint(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    return true;
}

// Returns null for anything it cannot make: an empty size, a format other than the two 32-bit
// ones, a render target outside the default pool, or a size above the driver's limit.
std::shared_ptr<Texture> Device::createTexture(u32 width, u32 height, u32 levels, u32 usage,
                                               Format format, Pool pool) {
    if (width == 0 || height == 0 || (format != Format::A8R8G8B8 && format != Format::X8R8G8B8)) {
        return nullptr;
    }
    if ((usage & UsageRenderTarget) != 0 && pool != Pool::Default) {
        return nullptr;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > u32(maxSize) || height > u32(maxSize)) {
        return nullptr;
    }
    // The texture shares core_, through which it can tell whether the device still exists.
    return std::make_shared<Texture>(core_, width, height, levels, usage, format, pool);
}

std::shared_ptr<VolumeTexture> Device::createVolumeTexture(u32 width, u32 height, u32 depth,
                                                           u32 levels, u32 usage, Format format,
                                                           Pool pool) {
    if (width == 0 || height == 0 || depth == 0 ||
        (format != Format::A8R8G8B8 && format != Format::X8R8G8B8)) {
        return nullptr;
    }
    // Volumes have their own limit in GL, and it applies to the depth as well.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &maxSize);
    if (width > u32(maxSize) || height > u32(maxSize) || depth > u32(maxSize)) {
        return nullptr;
    }
    return std::make_shared<VolumeTexture>(core_, width, height, depth, levels, usage, format,
                                           pool);
}

std::shared_ptr<VertexBuffer> Device::createVertexBuffer(u32 length, u32 usage, u32 fvf,
                                                         Pool pool) {
    if (length == 0) {
        return nullptr;
    }
    return std::make_shared<VertexBuffer>(core_, length, usage, fvf, pool);
}

std::shared_ptr<IndexBuffer> Device::createIndexBuffer(u32 length, u32 usage, Format format,
                                                       Pool pool) {
    if (length == 0 || (format != Format::Index16 && format != Format::Index32)) {
        return nullptr;
    }
    return std::make_shared<IndexBuffer>(core_, length, usage, format, pool);
}

std::shared_ptr<Surface> Device::createDepthStencilSurface(u32 width, u32 height, Format format) {
    if (width == 0 || height == 0 || (format != Format::D24S8 && format != Format::D16)) {
        return nullptr;
    }
    // Works as a marker: drawing asks only whether a depth surface is set, not which one.
    return std::make_shared<Surface>(Surface::Kind::DepthStencil, width, height, format, nullptr);
}

std::shared_ptr<Surface> Device::getRenderTarget(u32 index) const {
    return index == 0 ? renderTarget_ : nullptr;
}

bool Device::setRenderTarget(u32 index, const std::shared_ptr<Surface>& surface) {
    ++core_->counters.stateCalls;
    if (index != 0 || surface == nullptr || surface->kind() == Surface::Kind::DepthStencil) {
        return false;
    }
    // A texture level must come from a texture made as a render target and have a framebuffer
    // object. Name 0 would be the window, so such a surface is refused instead of drawing there.
    if (surface->kind() == Surface::Kind::TextureLevel &&
        (surface->texture() == nullptr ||
         (surface->texture()->getUsage() & UsageRenderTarget) == 0 ||
         surface->texture()->framebuffer() == 0)) {
        return false;
    }
    renderTarget_ = surface;
    // A new target resets the viewport to its full size and depth range, as in Direct3D, so a
    // caller's own viewport must be set after this call.
    viewport_ = Viewport{0, 0, surface->width(), surface->height(), 0.0f, 1.0f};
    targetDirty_ = true;
    transformsDirty_ = true;
    return true;
}

std::shared_ptr<Surface> Device::getDepthStencilSurface() const {
    return depthSurface_;
}

bool Device::setDepthStencilSurface(const std::shared_ptr<Surface>& surface) {
    ++core_->counters.stateCalls;
    // Null is accepted and turns depth testing off for the draws that follow.
    if (surface != nullptr && surface->kind() != Surface::Kind::DepthStencil) {
        return false;
    }
    // Each target keeps its own depth buffer; only "none" changes what GL does.
    depthSurface_ = surface;
    return true;
}

// Returns the pixels top row first, each as packed ARGB. out is emptied at the start, so it stays
// empty when the rectangle is empty or reaches past the target.
bool Device::readPixels(u32 x, u32 y, u32 width, u32 height, std::vector<u32>& out) {
    out.clear();
    const u32 tw = renderTarget_ ? renderTarget_->width() : bbWidth_;
    const u32 th = targetHeight();
    if (width == 0 || height == 0 || x + width > tw || y + height > th) {
        return false;
    }
    applyFramebuffer();
    out.resize(size_t(width) * height);
    const bool flip = targetFlipped();
    std::vector<u32> rows(out.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // In a window 600 high, 20 rows from y = 10 begin at GL row 600 - 10 - 20 = 570.
    glReadPixels(GLint(x), flip ? GLint(y) : GLint(th - y - height), GLsizei(width),
                 GLsizei(height), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    for (u32 r = 0; r < height; ++r) {
        // The window's rows arrive bottom first and are turned over: of three rows, output row 0
        // takes row 2. A texture target's rows are already in order.
        const u32 src = flip ? r : height - 1 - r;
        std::memcpy(&out[size_t(r) * width], &rows[size_t(src) * width], width * 4);
    }
    return true;
}

// A reference to the running totals, so the numbers go on changing as the device is used.
const Counters& Device::counters() const {
    return core_->counters;
}

void Device::resetCounters() {
    // Overwrites the values in place. GlCache holds a pointer to this same object, which stays
    // valid.
    core_->counters = Counters{};
}

}  // namespace kx::d3d9
