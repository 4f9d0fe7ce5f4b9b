/*
 * Serialises an EffectSource into line-based text and builds the source of one ready-made screen
 * effect. writeEffect walks the lists in a fixed order, parameters, samplers, programs,
 * techniques, so a sampler's texture and a pass's program are written before the lines that name
 * them. It copies names as they are and checks no reference between lists. postprocessEffect fills
 * such a source, with passThroughVertexProgram supplying its vertex stage.
 */
#include "tools/effect/effect_writer.h"

namespace kx::tools::effect {

std::string writeEffect(const EffectSource& source) {
    std::string out = "kxfx 1\n";
    for (const Parameter& p : source.parameters) {
        out += "parameter " + p.type + " " + p.name;
        // A zero count leaves the field out: "float time" with 0 gives "parameter float time",
        // while 4 would add " 4" at the end.
        if (p.elements != 0) {
            out += " " + std::to_string(p.elements);
        }
        out += "\n";
    }
    for (const Sampler& s : source.samplers) {
        out += "sampler " + s.uniform + " " + s.texture + " " + s.filter + " " + s.addressU;
        if (!s.addressV.empty()) {
            out += " " + s.addressV;
        }
        out += "\n";
    }
    // The keyword after a shader text has to start on its own line, so a missing final newline is
    // added. An empty text stays empty and adds no blank line.
    auto block = [](const std::string& text) {
        return text.empty() || text.back() == '\n' ? text : text + "\n";
    };
    for (const Program& p : source.programs) {
        out += "program " + p.name + "\nvertex\n" + block(p.vertex) + "fragment\n" +
               block(p.fragment) + "endprogram\n";
    }
    for (const Technique& t : source.techniques) {
        out += "technique " + t.name + "\n";
        for (const Pass& pass : t.passes) {
            out += "pass " + pass.program + "\n";
            // States keep the order of the vector, one line each, such as "state CullMode 1".
            for (const auto& [state, value] : pass.states) {
                out += "state " + state + " " + std::to_string(value) + "\n";
            }
            out += "endpass\n";
        }
        out += "endtechnique\n";
    }
    return out;
}

std::string passThroughVertexProgram() {
    return "#version 120\n"
           "void main() {\n"
           "    gl_Position = ftransform();\n"
           "    gl_FrontColor = gl_Color;\n"
           "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
           "}\n";
}

EffectSource postprocessEffect() {
    EffectSource fx;
    fx.parameters = {
        {"texture", "ScreenBuffer", 0}, {"float2", "inverseScreenSize", 0}, {"float", "time", 0}};
    fx.samplers = {{"screen", "ScreenBuffer", "point", "clamp", ""}};
    // The name "copy" must match the pass below, and the uniform "screen" the sampler above. With
    // inverseScreenSize.x at 1/800, the shader moves u by 1/1600, half a texel.
    fx.programs = {{"copy", passThroughVertexProgram(),
                    "#version 120\n"
                    "uniform sampler2D screen;\n"
                    "uniform vec2 inverseScreenSize;\n"
                    "void main() {\n"
                    "    // Direct3D pixel centres: the texel centre is half a texel on.\n"
                    "    vec2 uv = gl_TexCoord[0].xy + 0.5 * inverseScreenSize;\n"
                    "    gl_FragColor = vec4(texture2D(screen, uv).rgb, 1.0);\n"
                    "}\n"}};
    // The image covers the screen: no depth, blending or culling.
    fx.techniques = {{"Normal",
                      {{"copy",
                        {{"ZEnable", 0},
                         {"ZWriteEnable", 0},
                         {"AlphaBlendEnable", 0},
                         {"AlphaTestEnable", 0},
                         {"CullMode", 1},
                         {"Lighting", 0},
                         {"FogEnable", 0}}}}}};
    return fx;
}

}  // namespace kx::tools::effect
