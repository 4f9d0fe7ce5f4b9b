// Effects: named techniques whose passes set device states and bind a GLSL 1.20
// vertex and fragment program, with typed parameters set by name or handle and
// samplers fed from texture parameters.
//
// An effect file (".fxo") is text, one directive a line:
//   kxfx 1
//   parameter <float|float2|float3|float4|float4x4|texture> <name> [array size]
//   sampler <uniform> <texture parameter> <point|linear> <wrap|clamp|mirror> [v address]
//   program <name>
//   vertex            (GLSL lines follow)
//   fragment          (GLSL lines follow)
//   endprogram
//   technique <name>
//   pass <program name>
//   state <render state name> <value>
//   endpass
//   endtechnique
// Lines starting with '#' outside a program are comments. Float parameters feed
// the uniforms of the same name; a float4x4 arrives so that M * v in GLSL is the
// engine's row-vector v x M. Samplers take texture stages in file order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "port/d3d9/device.h"

namespace kx::d3dx9 {

// Accepted where the platform call takes a pool; effects share nothing through it.
class EffectPool {};
std::shared_ptr<EffectPool> createEffectPool();

// Begin flag: leave the states the passes change as they are at End.
constexpr u32 kFxDoNotSaveState = 1;

class Effect {
public:
    // 0 is no parameter or technique.
    using Handle = u32;

    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    Handle getParameterByName(const std::string& name) const;
    Handle getTechniqueByName(const std::string& name) const;
    u32 getTechniqueCount() const { return u32(techniques_.size()); }
    u32 getPassCount(Handle technique) const;

    bool setTechnique(Handle technique);
    bool setTechnique(const std::string& name);
    Handle getCurrentTechnique() const { return technique_; }

    // Parameters keep their values between passes and frames. A float array takes
    // at most the parameter's size; a texture parameter takes only textures.
    bool setFloat(Handle p, float value);
    bool setFloatArray(Handle p, const float* values, u32 count);
    bool setVector(Handle p, const float xyzw[4]);
    bool setMatrix(Handle p, const d3d9::Matrix& m);
    bool setTexture(Handle p, std::shared_ptr<d3d9::BaseTexture> texture);
    bool getFloatArray(Handle p, float* out, u32 count) const;
    std::shared_ptr<d3d9::BaseTexture> getTexture(Handle p) const;

    // By name: the same as through getParameterByName.
    bool setFloat(const std::string& name, float value) {
        return setFloat(getParameterByName(name), value);
    }
    bool setFloatArray(const std::string& name, const float* values, u32 count) {
        return setFloatArray(getParameterByName(name), values, count);
    }
    bool setTexture(const std::string& name, std::shared_ptr<d3d9::BaseTexture> texture) {
        return setTexture(getParameterByName(name), std::move(texture));
    }

    // Begin saves every state the technique's passes change (render states,
    // textures, sampler and stage states of its samplers) unless told not to;
    // End restores them and unbinds the program.
    bool begin(u32* passes, u32 flags);
    bool beginPass(u32 pass);
    // Sends parameters changed inside a pass.
    bool commitChanges();
    bool endPass();
    bool end();

    // Programs survive a device reset here: nothing to release.
    void onLostDevice() {}
    void onResetDevice() {}

    struct Parameter {
        std::string name;
        bool texture = false;
        u32 columns = 1;  // floats per element: 1, 2, 3, 4 or 16
        u32 elements = 1;
        std::vector<float> values;
        std::shared_ptr<d3d9::BaseTexture> bound;
    };
    struct Sampler {
        std::string uniform;
        u32 parameter = 0;  // index into parameters
        u32 filter = 0, addressU = 0, addressV = 0;
    };
    struct StateSetting {
        d3d9::RenderState state;
        u32 value;
    };
    struct Pass {
        u32 program = 0;  // index into programs
        std::vector<StateSetting> states;
    };
    struct Technique {
        std::string name;
        std::vector<Pass> passes;
    };
    struct Program {
        std::string name, vertex, fragment;
        u32 glProgram = 0;
        std::vector<s32> parameterLocations;  // per parameter, -1 when unused
        std::vector<s32> samplerLocations;    // per sampler
    };

private:
    friend std::shared_ptr<Effect> createEffect(d3d9::Device&, const void*, size_t, EffectPool*,
                                                std::string*);
    explicit Effect(d3d9::Device& device);
    bool gpuAlive() const;
    void sendParameters(const Program& program);
    void bindSamplers(const Program& program);

    d3d9::Device* device_;
    std::shared_ptr<d3d9::detail::Core> core_;
    std::vector<Parameter> parameters_;
    std::vector<Sampler> samplers_;
    std::vector<Program> programs_;
    std::vector<Technique> techniques_;
    Handle technique_ = 0;

    // Between begin and end.
    bool begun_ = false;
    bool saving_ = false;
    s32 pass_ = -1;
    std::vector<std::pair<d3d9::RenderState, u32>> savedStates_;
    struct SavedStage {
        // A 2D texture that dies before End is restored as none; volume textures
        // are the long-lived noise volumes and are kept as they were.
        std::weak_ptr<d3d9::Texture> texture2d;
        d3d9::BaseTexture* volume;
        u32 colorOp, alphaOp, filterMin, filterMag, filterMip, addressU, addressV, addressW;
    };
    std::vector<SavedStage> savedStages_;
};

// Reads and compiles an effect file; null on any error, with the reason in
// errors when given.
std::shared_ptr<Effect> createEffect(d3d9::Device& device, const void* data, size_t size,
                                     EffectPool* pool, std::string* errors);

// The render state of a name as effect files write it ("ZEnable", "CullMode"...).
bool renderStateFromName(const std::string& name, d3d9::RenderState& out);

}  // namespace kx::d3dx9
