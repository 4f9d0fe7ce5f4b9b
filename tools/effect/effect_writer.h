// Writer of effect files (".fxo"): parameters, samplers, GLSL programs and
// techniques in the text form the effect layer reads; and the engine's own
// screen effect.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::effect {

struct Parameter {
    std::string type;  // float, float2, float3, float4, float4x4 or texture
    std::string name;
    u32 elements = 0;  // 0: not an array
};

struct Sampler {
    std::string uniform, texture;
    std::string filter = "linear";   // point or linear
    std::string addressU = "clamp";  // wrap, clamp or mirror
    std::string addressV;            // empty: as u
};

struct Program {
    std::string name, vertex, fragment;
};

struct Pass {
    std::string program;
    std::vector<std::pair<std::string, u32>> states;  // render state name, value
};

struct Technique {
    std::string name;
    std::vector<Pass> passes;
};

struct EffectSource {
    std::vector<Parameter> parameters;
    std::vector<Sampler> samplers;
    std::vector<Program> programs;
    std::vector<Technique> techniques;
};

std::string writeEffect(const EffectSource& source);

// A vertex program that passes position, colour and the first texture
// coordinates on, through the device's transforms.
std::string passThroughVertexProgram();

// "postprocess" of "fx.shaders": technique "Normal" draws "ScreenBuffer" as it
// is, sampling texel centres through "inverseScreenSize"; it also declares
// "time", which the post-processor sets every frame.
EffectSource postprocessEffect();

}  // namespace kx::tools::effect
