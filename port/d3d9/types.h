// Values and records of the fixed-function device layer: the states, formats and
// structures the engine passes to it. Numeric values follow the platform device
// interface so that values stored in asset files keep their meaning.
#pragma once

#include "core/code/types.h"

namespace kx::d3d9 {

// Row-major 4x4 matrix for row vectors (translation in the fourth row).
struct Matrix {
    // Identity by default. Translation sits in m[12] to m[14], where OpenGL's column-major layout
    // for column vectors also has it, so the same sixteen floats mean the same transform there.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[row * 4 + col]; }
    float at(int row, int col) const { return m[row * 4 + col]; }
};

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Vector {
    float x = 0, y = 0, z = 0;
};

// Colours are 0xAARRGGBB words; stored little-endian they read B, G, R, A.
constexpr u32 colorArgb(u32 a, u32 r, u32 g, u32 b) {
    // The masks keep an oversized channel from spilling into its neighbour: a = 0x1FF counts as
    // 0xFF. For example, (255, 255, 128, 0) gives 0xFFFF8000.
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// Numbered from zero without gaps, because Device sizes its state array by Count. These are not
// the platform's state numbers. Add new states before Count.
enum class RenderState : u32 {
    ZEnable,
    ZWriteEnable,
    ZFunc,
    AlphaTestEnable,
    AlphaRef,
    AlphaFunc,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    CullMode,
    Lighting,
    SpecularEnable,
    Ambient,
    NormalizeNormals,
    DiffuseMaterialSource,
    FogEnable,
    FogColor,
    FogTableMode,
    FogVertexMode,
    FogStart,    // float bits
    FogEnd,      // float bits
    FogDensity,  // float bits
    ScissorTestEnable,
    Count
};

enum Blend : u32 {
    BlendZero = 1,
    BlendOne = 2,
    BlendSrcColor = 3,
    BlendInvSrcColor = 4,
    BlendSrcAlpha = 5,
    BlendInvSrcAlpha = 6,
    BlendDestAlpha = 7,
    BlendInvDestAlpha = 8,
    BlendDestColor = 9,
    BlendInvDestColor = 10,
};

// Names the winding that is dropped, not the one that is kept.
enum Cull : u32 { CullNone = 1, CullCw = 2, CullCcw = 3 };

// Same order as GL's comparison constants, which run on from GL_NEVER: CmpLessEqual, 4, matches
// GL_NEVER + 3, that is GL_LEQUAL.
enum Cmp : u32 {
    CmpNever = 1,
    CmpLess = 2,
    CmpEqual = 3,
    CmpLessEqual = 4,
    CmpGreater = 5,
    CmpNotEqual = 6,
    CmpGreaterEqual = 7,
    CmpAlways = 8,
};

enum MaterialSource : u32 { SourceMaterial = 0, SourceColor1 = 1, SourceColor2 = 2 };

enum FogMode : u32 { FogNone = 0, FogExp = 1, FogExp2 = 2, FogLinear = 3 };

// Dense like RenderState, with Count as the array size, so Count has to stay last.
enum class StageState : u32 {
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    TexCoordIndex,
    TextureTransformFlags,
    Count
};

// The values jump from 7 to 13, so a table indexed by them needs room for the gap.
enum TextureOp : u32 {
    OpDisable = 1,
    OpSelectArg1 = 2,
    OpSelectArg2 = 3,
    OpModulate = 4,
    OpModulate2x = 5,
    OpModulate4x = 6,
    OpAdd = 7,
    OpBlendTextureAlpha = 13,
};

enum TextureArg : u32 { ArgDiffuse = 0, ArgCurrent = 1, ArgTexture = 2 };

// The counts are plain numbers of coordinates, not bits to combine.
enum TextureTransformFlags : u32 { TtfDisable = 0, TtfCount2 = 2, TtfCount3 = 3, TtfCount4 = 4 };

enum class SamplerState : u32 {
    AddressU,
    AddressV,
    AddressW,
    MagFilter,
    MinFilter,
    MipFilter,
    MaxAnisotropy,
    Count
};

enum Address : u32 { AddressWrap = 1, AddressMirror = 2, AddressClamp = 3 };

enum Filter : u32 { FilterNone = 0, FilterPoint = 1, FilterLinear = 2, FilterAnisotropic = 3 };

// Sparse values, unfit as direct array indexes; Device keeps world, view, projection and the
// texture matrices in separate members.
enum Transform : u32 {
    TransformView = 2,
    TransformProjection = 3,
    TransformTexture0 = 16,
    TransformWorld = 256,
};
constexpr u32 kMaxStages = 8;
constexpr Transform textureTransform(u32 stage) {
    // Stage 3 gives 19. Nothing checks the range, so stage must be below kMaxStages, which keeps
    // results within 16 to 23.
    return static_cast<Transform>(TransformTexture0 + stage);
}

// Bit flags, except for the texture count, which is a number in bits 8 to 11. For 0x242 (position,
// diffuse, two coordinate sets), masking gives 0x200 and the shift 2. Combining FvfTex1 with
// FvfTex2 would therefore mean three sets.
enum Fvf : u32 {
    FvfXyz = 0x002,
    FvfNormal = 0x010,
    FvfDiffuse = 0x040,
    FvfSpecular = 0x080,
    FvfTexCountShift = 8,
    FvfTexCountMask = 0xF00,
    FvfTex1 = 0x100,
    FvfTex2 = 0x200,
};

enum class Primitive : u32 {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

enum class Format : u32 {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    D24S8 = 75,
    D16 = 80,
    Index16 = 101,
    Index32 = 102,
};

enum class Pool : u32 { Default = 0, Managed = 1, SystemMem = 2 };

enum Usage : u32 {
    UsageRenderTarget = 0x1,
    UsageDepthStencil = 0x2,
    UsageWriteOnly = 0x8,
    UsageDynamic = 0x200,
};

enum Lock : u32 {
    LockReadOnly = 0x10,
    LockDiscard = 0x2000,
    LockNoOverwrite = 0x1000,
};

// Bits to combine: colour, depth and stencil together are 0x7.
enum Clear : u32 { ClearTarget = 0x1, ClearZBuffer = 0x2, ClearStencil = 0x4 };

enum class ResourceType : u32 { Surface = 1, Volume = 2, Texture = 3, VolumeTexture = 4 };

struct Viewport {
    u32 x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// Holds edges, not a size: the width is right - left.
struct Rect {
    s32 left = 0, top = 0, right = 0, bottom = 0;
};

struct Material {
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0;
};

enum class LightType : u32 { Point = 1, Spot = 2, Directional = 3 };

struct Light {
    LightType type = LightType::Point;
    ColorValue diffuse, specular, ambient;
    Vector position, direction;
    float range = 0, falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

struct LockedRect {
    // Bytes from one row to the next, not texels.
    s32 pitch = 0;
    void* bits = nullptr;
};

struct LockedBox {
    s32 rowPitch = 0;
    s32 slicePitch = 0;
    void* bits = nullptr;
};

struct SurfaceDesc {
    Format format = Format::Unknown;
    ResourceType type = ResourceType::Surface;
    u32 usage = 0;
    Pool pool = Pool::Default;
    u32 width = 0, height = 0;
};

enum TextureCaps : u32 { TexCapsPow2 = 0x2, TexCapsNonPow2Conditional = 0x100 };

struct Caps {
    u32 textureCaps = 0;
    u32 pixelShaderVersion = 0;   // 0xFFFF0000 | major << 8 | minor
    u32 vertexShaderVersion = 0;  // 0xFFFE0000 | major << 8 | minor
    u32 maxTextureWidth = 0, maxTextureHeight = 0;
    u32 maxAnisotropy = 1;
    u32 maxTextureStages = kMaxStages;
    u32 maxActiveLights = 8;
};

constexpr u32 shaderVersion(u32 major, u32 minor) {
    // Pixel shader words only: 2.0 gives 0xFFFF0200. Vertex shader versions carry 0xFFFE in the
    // upper half, so the two kinds must not be compared. minor has to stay below 256 or it runs
    // into major.
    return 0xFFFF0000u | major << 8 | minor;
}

// What the layer did on the GL side since the last reset: tests and the benchmark
// read these to see that redundant requests cost nothing.
struct Counters {
    u64 drawCalls = 0;
    u64 stateCalls = 0;    // state requests made to the layer
    u64 stateChanges = 0;  // GL state calls issued for them
    u64 textureBinds = 0;
    // Includes the initial fill of new textures: creating one of 64 x 64 adds 16384.
    u64 bytesUploaded = 0;
};

// Copies the bits instead of converting the value, so 1.0f becomes 0x3F800000, not 1. It lets the
// fog states travel as u32, and bitsFloat turns them back. The byte copy avoids the undefined
// behaviour of reading a float through a u32 pointer.
inline u32 floatBits(float f) {
    u32 u;
    __builtin_memcpy(&u, &f, 4);
    return u;
}
inline float bitsFloat(u32 u) {
    float f;
    __builtin_memcpy(&f, &u, 4);
    return f;
}

}  // namespace kx::d3d9
