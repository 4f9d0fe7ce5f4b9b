/*
 * Turns a line-based effect text into linked GL programs, parameters, samplers and techniques,
 * then applies them to the device pass by pass. createEffect reads the text with a small state
 * machine and links the programs once all of it is read. Setters only store values in the effect;
 * beginPass and commitChanges send them on. The call order is begin, then beginPass, commitChanges
 * as needed and endPass for each pass, then end. begin notes the device states that the technique
 * and samplers will change, and end puts them back unless the caller declined that.
 */
#include "port/d3dx9/effect.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "port/d3d9/core.h"
#include "port/d3dx9/gl_program.h"

namespace kx::d3dx9 {

namespace {

using d3d9::RenderState;

// A word of the effect text and the value it stands for.
template <typename T>
struct Named {
    const char* name;
    T value;
};

// Linear search with an exact, case-sensitive match. On failure out keeps its old value.
template <typename T, size_t N>
bool lookUp(const Named<T> (&table)[N], const std::string& word, T& out) {
    for (const Named<T>& n : table) {
        if (word == n.name) {
            out = n.value;
            return true;
        }
    }
    return false;
}

// The render states a pass may set. A name missing here makes createEffect reject the file, so a
// new state needs an entry before effect files can use it.
constexpr Named<RenderState> kStateNames[] = {
    {"ZEnable", RenderState::ZEnable},
    {"ZWriteEnable", RenderState::ZWriteEnable},
    {"ZFunc", RenderState::ZFunc},
    {"AlphaTestEnable", RenderState::AlphaTestEnable},
    {"AlphaRef", RenderState::AlphaRef},
    {"AlphaFunc", RenderState::AlphaFunc},
    {"AlphaBlendEnable", RenderState::AlphaBlendEnable},
    {"SrcBlend", RenderState::SrcBlend},
    {"DestBlend", RenderState::DestBlend},
    {"CullMode", RenderState::CullMode},
    {"Lighting", RenderState::Lighting},
    {"SpecularEnable", RenderState::SpecularEnable},
    {"Ambient", RenderState::Ambient},
    {"NormalizeNormals", RenderState::NormalizeNormals},
    {"DiffuseMaterialSource", RenderState::DiffuseMaterialSource},
    {"FogEnable", RenderState::FogEnable},
    {"FogColor", RenderState::FogColor},
    {"FogTableMode", RenderState::FogTableMode},
    {"FogVertexMode", RenderState::FogVertexMode},
    {"FogStart", RenderState::FogStart},
    {"FogEnd", RenderState::FogEnd},
    {"FogDensity", RenderState::FogDensity},
    {"ScissorTestEnable", RenderState::ScissorTestEnable},
};

// Splits on any run of white space, so indentation and tabs don't matter. A blank line gives an
// empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

// Reads a whole word as decimal or 0x hexadecimal, with no sign and no trailing characters. out is
// written only on success.
bool parseU32(const std::string& text, u32& out) {
    // Ten characters hold both 4294967295 and 0xFFFFFFFF. The limit also keeps the 64-bit sum from
    // overflowing: the largest input, 9999999999, fits and is then refused by the range check
    // below.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    u64 v = 0;
    size_t i = 0;
    // A bare "0x" is too short to count as hexadecimal, so it is read as decimal and fails at the
    // x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        i = 2;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        u32 digit;
        if (c >= '0' && c <= '9') {
            digit = u32(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = u32(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = u32(c - 'A' + 10);
        } else {
            return false;
        }
        v = v * (hex ? 16 : 10) + digit;
    }
    if (v > 0xFFFFFFFFull) {
        return false;
    }
    out = u32(v);
    return true;
}

// Parameter types by their float count; a texture has none.
constexpr Named<u32> kColumns[] = {
    {"float", 1}, {"float2", 2}, {"float3", 3}, {"float4", 4}, {"float4x4", 16}, {"texture", 0},
};
constexpr Named<u32> kFilters[] = {{"point", d3d9::FilterPoint}, {"linear", d3d9::FilterLinear}};
constexpr Named<u32> kAddresses[] = {
    {"wrap", d3d9::AddressWrap}, {"clamp", d3d9::AddressClamp}, {"mirror", d3d9::AddressMirror}};

bool columnsOf(const std::string& type, u32& columns, bool& texture) {
    texture = false;
    if (!lookUp(kColumns, type, columns)) {
        return false;
    }
    // Zero columns marks a texture, which therefore gets no float storage and no uniform upload.
    texture = columns == 0;
    return true;
}

// Effect files are small; anything beyond this is not one of ours.
constexpr size_t kMaxEffectSize = 1 << 20;
// Bounds the storage of one parameter: a float4x4 array of 256 elements takes 4096 floats.
constexpr u32 kMaxArrayElements = 256;

}  // namespace

bool renderStateFromName(const std::string& name, RenderState& out) {
    return lookUp(kStateNames, name, out);
}

std::shared_ptr<EffectPool> createEffectPool() {
    return std::make_shared<EffectPool>();
}

// core_ is kept beside the device so that gpuAlive, and with it the destructor, can ask about the
// GPU without going through device_.
Effect::Effect(d3d9::Device& device) : device_(&device), core_(device.core()) {}

Effect::~Effect() {
    // Once the GPU side is gone the program names mean nothing, so no GL call may be made.
    if (!gpuAlive()) {
        return;
    }
    // A program that is still in use is only flagged for deletion by GL. Unbinding it first lets
    // the deletes below take effect at once.
    if (begun_) {
        glUseProgram(0);
    }
    for (const Program& p : programs_) {
        if (p.glProgram != 0) {
            glDeleteProgram(p.glProgram);
        }
    }
}

bool Effect::gpuAlive() const {
    return core_ && core_->alive();
}

// Returns null on failure, with the reason in errors if the caller gave one. errors is cleared
// first, so after success it is empty.
std::shared_ptr<Effect> createEffect(d3d9::Device& device, const void* data, size_t size,
                                     EffectPool* pool, std::string* errors) {
    (void)pool;
    std::string scratch;
    std::string& log = errors != nullptr ? *errors : scratch;
    log.clear();
    if (data == nullptr || size == 0 || size > kMaxEffectSize) {
        log = "no effect data";
        return nullptr;
    }
    std::vector<std::string> lines;
    {
        const char* p = static_cast<const char*>(data);
        const char* endp = p + size;
        while (p < endp) {
            // memchr is bounded by the bytes left, so the data needs no terminating zero, and a
            // last line without a newline is still taken. A trailing carriage return is cut, which
            // lets files with either line ending parse alike.
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(endp - p)));
            const char* lineEnd = nl != nullptr ? nl : endp;
            std::string line(p, lineEnd);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(std::move(line));
            p = nl != nullptr ? nl + 1 : endp;
        }
    }
    std::shared_ptr<Effect> fx(new Effect(device));
    auto fail = [&log](size_t line, const std::string& why) {
        log = "line " + std::to_string(line + 1) + ": " + why;
        return nullptr;
    };
    if (lines.empty() || words(lines[0]) != std::vector<std::string>{"kxfx", "1"}) {
        return fail(0, "not an effect file");
    }
    enum class Section { Top, Vertex, Fragment, Program, Technique, Pass };
    Section section = Section::Top;
    // These point at the last element of a vector. Appending to that vector may move its elements,
    // so each pointer is used only inside its own section and is set anew by the directive that
    // appends.
    Effect::Program* program = nullptr;
    Effect::Technique* technique = nullptr;
    Effect::Pass* pass = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::vector<std::string> w = words(line);
        const std::string first = w.empty() ? std::string() : w[0];
        // Shader text is handled before the blank and # tests, so its empty lines and directives
        // such as #version reach the GLSL compiler unchanged.
        if (section == Section::Vertex || section == Section::Fragment) {
            // A line holding just one of these words ends the shader text. It is not consumed
            // here: the section goes back to Program and the same line runs on into the switch,
            // which opens the next part or closes the program. Such a word can't stand alone on a
            // line of shader source.
            if (w.size() == 1 &&
                (first == "fragment" || first == "vertex" || first == "endprogram")) {
                section = Section::Program;
            } else {
                (section == Section::Vertex ? program->vertex : program->fragment) += line + "\n";
                continue;
            }
        }
        if (w.empty() || first[0] == '#') {
            continue;
        }
        switch (section) {
            case Section::Top:
                if (first == "parameter" && (w.size() == 3 || w.size() == 4)) {
                    Effect::Parameter p;
                    if (!columnsOf(w[1], p.columns, p.texture)) {
                        return fail(i, "unknown parameter type " + w[1]);
                    }
                    p.name = w[2];
                    // The optional fourth word is the array length, from 1 to 256. Textures can't
                    // be arrays.
                    if (w.size() == 4 && (p.texture || !parseU32(w[3], p.elements) ||
                                          p.elements == 0 || p.elements > kMaxArrayElements)) {
                        return fail(i, "bad array size");
                    }
                    if (fx->getParameterByName(p.name) != 0) {
                        return fail(i, "parameter defined twice");
                    }
                    // Values start at zero, stored element after element: "parameter float4 x 8"
                    // holds 4 * 8 = 32 floats.
                    p.values.assign(size_t(p.columns) * p.elements, 0.0f);
                    fx->parameters_.push_back(std::move(p));
                } else if (first == "sampler" && (w.size() == 5 || w.size() == 6)) {
                    Effect::Sampler s;
                    s.uniform = w[1];
                    // The texture parameter must be declared above the sampler, since it is looked
                    // up at once. The handle is index + 1, hence the h - 1.
                    const Effect::Handle h = fx->getParameterByName(w[2]);
                    if (h == 0 || !fx->parameters_[h - 1].texture) {
                        return fail(i, "sampler of an unknown texture " + w[2]);
                    }
                    s.parameter = h - 1;
                    // A single address word serves both directions; a sixth word gives V its own
                    // mode.
                    if (!lookUp(kFilters, w[3], s.filter) ||
                        !lookUp(kAddresses, w[4], s.addressU) ||
                        !lookUp(kAddresses, w.size() == 6 ? w[5] : w[4], s.addressV)) {
                        return fail(i, "bad sampler states");
                    }
                    // A sampler's position in this list is also its texture stage, so the list
                    // can't be longer than the device's stages.
                    if (fx->samplers_.size() >= d3d9::kMaxStages) {
                        return fail(i, "too many samplers");
                    }
                    fx->samplers_.push_back(std::move(s));
                } else if (first == "program" && w.size() == 2) {
                    fx->programs_.push_back(Effect::Program{});
                    program = &fx->programs_.back();
                    program->name = w[1];
                    section = Section::Program;
                } else if (first == "technique" && w.size() == 2) {
                    if (fx->getTechniqueByName(w[1]) != 0) {
                        return fail(i, "technique defined twice");
                    }
                    fx->techniques_.push_back(Effect::Technique{w[1], {}});
                    technique = &fx->techniques_.back();
                    section = Section::Technique;
                } else {
                    return fail(i, "unknown directive " + first);
                }
                break;
            case Section::Program:
                if (first == "vertex" && w.size() == 1) {
                    section = Section::Vertex;
                } else if (first == "fragment" && w.size() == 1) {
                    section = Section::Fragment;
                } else if (first == "endprogram" && w.size() == 1) {
                    section = Section::Top;
                } else {
                    return fail(i, "unknown program directive " + first);
                }
                break;
            case Section::Technique:
                if (first == "pass" && w.size() == 2) {
                    // Finds the program by name among those already read, so a program must stand
                    // above the passes that use it. If two share a name, the first one wins.
                    u32 index = 0;
                    while (index < fx->programs_.size() && fx->programs_[index].name != w[1]) {
                        ++index;
                    }
                    if (index == fx->programs_.size()) {
                        return fail(i, "pass of an unknown program " + w[1]);
                    }
                    technique->passes.push_back(Effect::Pass{index, {}});
                    pass = &technique->passes.back();
                    section = Section::Pass;
                } else if (first == "endtechnique" && w.size() == 1) {
                    section = Section::Top;
                } else {
                    return fail(i, "unknown technique directive " + first);
                }
                break;
            case Section::Pass:
                if (first == "state" && w.size() == 3) {
                    Effect::StateSetting s{};
                    if (!renderStateFromName(w[1], s.state) || !parseU32(w[2], s.value)) {
                        return fail(i, "bad state " + w[1]);
                    }
                    pass->states.push_back(s);
                } else if (first == "endpass" && w.size() == 1) {
                    section = Section::Technique;
                } else {
                    return fail(i, "unknown pass directive " + first);
                }
                break;
            default: break;
        }
    }
    // The text ended inside a program, technique or pass, so its closing word is missing.
    if (section != Section::Top) {
        return fail(lines.size() - 1, "unexpected end of the effect");
    }
    if (fx->techniques_.empty()) {
        return fail(0, "no technique");
    }
    // Linking waits until the whole text is read, because the uniform locations are needed for all
    // parameters and samplers, including those declared after a program.
    for (Effect::Program& p : fx->programs_) {
        std::string programLog;
        p.glProgram = linkProgram(p.vertex, p.fragment, programLog);
        if (p.glProgram == 0) {
            log = "program " + p.name + ": " + programLog;
            return nullptr;  // the effect's destructor deletes the programs made so far
        }
        // Both location lists run parallel to parameters_ and samplers_, so the same index serves
        // both. A location of -1 means a texture or a uniform the program doesn't use.
        for (const Effect::Parameter& param : fx->parameters_) {
            p.parameterLocations.push_back(
                param.texture ? -1 : glGetUniformLocation(p.glProgram, param.name.c_str()));
        }
        for (const Effect::Sampler& s : fx->samplers_) {
            p.samplerLocations.push_back(glGetUniformLocation(p.glProgram, s.uniform.c_str()));
        }
    }
    // Handle 1 is the first technique in the file, so an effect can begin without a call to
    // setTechnique.
    fx->technique_ = 1;
    return fx;
}

// Handles are index + 1, which leaves 0 free for "not found". They stay valid because parameters
// are added only while the effect is being created.
Effect::Handle Effect::getParameterByName(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return Handle(i + 1);
        }
    }
    return 0;
}

Effect::Handle Effect::getTechniqueByName(const std::string& name) const {
    for (size_t i = 0; i < techniques_.size(); ++i) {
        if (techniques_[i].name == name) {
            return Handle(i + 1);
        }
    }
    return 0;
}

u32 Effect::getPassCount(Handle technique) const {
    return technique >= 1 && technique <= techniques_.size()
               ? u32(techniques_[technique - 1].passes.size())
               : 0;
}

// Refused between begin and end, because the saved states and the open pass belong to the
// technique that was current at begin.
bool Effect::setTechnique(Handle technique) {
    if (technique == 0 || technique > techniques_.size() || begun_) {
        return false;
    }
    technique_ = technique;
    return true;
}

bool Effect::setTechnique(const std::string& name) {
    // An unknown name gives handle 0, which the other overload refuses.
    return setTechnique(getTechniqueByName(name));
}

// Stores values for a later upload; inside an open pass they reach the program only through
// commitChanges. Returns false for a bad handle, a texture parameter or null values.
bool Effect::setFloatArray(Handle p, const float* values, u32 count) {
    if (p == 0 || p > parameters_.size() || parameters_[p - 1].texture || values == nullptr) {
        return false;
    }
    Parameter& param = parameters_[p - 1];
    // Copies no more than the parameter holds and still returns true. Four values given to a
    // float3 store three; one value given to a float4 changes only the first and keeps the rest.
    const size_t n = std::min<size_t>(count, param.values.size());
    std::copy(values, values + n, param.values.begin());
    return true;
}

bool Effect::setFloat(Handle p, float value) {
    return setFloatArray(p, &value, 1);
}

bool Effect::setVector(Handle p, const float xyzw[4]) {
    return setFloatArray(p, xyzw, 4);
}

bool Effect::setMatrix(Handle p, const d3d9::Matrix& m) {
    return setFloatArray(p, m.m, 16);
}

bool Effect::getFloatArray(Handle p, float* out, u32 count) const {
    if (p == 0 || p > parameters_.size() || parameters_[p - 1].texture || out == nullptr) {
        return false;
    }
    const Parameter& param = parameters_[p - 1];
    // Writes at most as many floats as the parameter holds. If count is larger, the rest of out is
    // left untouched.
    const size_t n = std::min<size_t>(count, param.values.size());
    std::copy(param.values.begin(), param.values.begin() + std::ptrdiff_t(n), out);
    return true;
}

bool Effect::setTexture(Handle p, std::shared_ptr<d3d9::BaseTexture> texture) {
    if (p == 0 || p > parameters_.size() || !parameters_[p - 1].texture) {
        return false;
    }
    // The effect shares ownership until another texture, or null, replaces this one. The device
    // sees the change at the next beginPass or commitChanges.
    parameters_[p - 1].bound = std::move(texture);
    return true;
}

std::shared_ptr<d3d9::BaseTexture> Effect::getTexture(Handle p) const {
    if (p == 0 || p > parameters_.size() || !parameters_[p - 1].texture) {
        return nullptr;
    }
    return parameters_[p - 1].bound;
}

// Opens the technique and, unless the flag forbids it, records what the passes will overwrite. It
// changes no device state itself. passes may be null if the caller doesn't want the count.
bool Effect::begin(u32* passes, u32 flags) {
    if (begun_ || technique_ == 0 || !gpuAlive()) {
        return false;
    }
    const Technique& t = techniques_[technique_ - 1];
    if (passes != nullptr) {
        *passes = u32(t.passes.size());
    }
    begun_ = true;
    // -1 means that no pass is open.
    pass_ = -1;
    saving_ = (flags & kFxDoNotSaveState) == 0;
    savedStates_.clear();
    savedStages_.clear();
    if (!saving_) {
        return true;
    }
    for (const Pass& p : t.passes) {
        for (const StateSetting& s : p.states) {
            // Several passes may set the same state, but one saved value is enough: no pass has
            // run yet, so each read gives the value from before the effect.
            const bool known = std::any_of(savedStates_.begin(), savedStates_.end(),
                                           [&s](const auto& v) { return v.first == s.state; });
            if (!known) {
                savedStates_.emplace_back(s.state, device_->getRenderState(s.state));
            }
        }
    }
    using d3d9::SamplerState;
    using d3d9::StageState;
    // Stage i belongs to sampler i, so only the stages bindSamplers will change are saved.
    for (u32 stage = 0; stage < samplers_.size(); ++stage) {
        d3d9::BaseTexture* bound = device_->getTexture(stage);
        // A weak pointer neither keeps the old texture alive nor dangles if its owner drops it
        // before end.
        std::weak_ptr<d3d9::Texture> bound2d;
        if (bound != nullptr && !bound->isVolume()) {
            bound2d = static_cast<d3d9::Texture*>(bound)->weak_from_this();
        }
        savedStages_.push_back(SavedStage{
            bound2d,
            bound != nullptr && bound->isVolume() ? bound : nullptr,
            device_->getTextureStageState(stage, StageState::ColorOp),
            device_->getTextureStageState(stage, StageState::AlphaOp),
            device_->getSamplerState(stage, SamplerState::MinFilter),
            device_->getSamplerState(stage, SamplerState::MagFilter),
            device_->getSamplerState(stage, SamplerState::MipFilter),
            device_->getSamplerState(stage, SamplerState::AddressU),
            device_->getSamplerState(stage, SamplerState::AddressV),
            device_->getSamplerState(stage, SamplerState::AddressW),
        });
    }
    return true;
}

// Gives each sampler the stage of its own index and sets the matching uniform to that stage. The
// program must already be in use, since glUniform1i writes to the current one.
void Effect::bindSamplers(const Program& program) {
    using d3d9::SamplerState;
    using d3d9::StageState;
    for (u32 stage = 0; stage < samplers_.size(); ++stage) {
        const Sampler& s = samplers_[stage];
        // The device binds textures only up to the first disabled stage.
        if (device_->getTextureStageState(stage, StageState::ColorOp) == d3d9::OpDisable) {
            device_->setTextureStageState(stage, StageState::ColorOp, d3d9::OpSelectArg1);
            device_->setTextureStageState(stage, StageState::AlphaOp, d3d9::OpSelectArg1);
        }
        device_->setTexture(stage, parameters_[s.parameter].bound.get());
        device_->setSamplerState(stage, SamplerState::MinFilter, s.filter);
        device_->setSamplerState(stage, SamplerState::MagFilter, s.filter);
        // Mipmaps are switched off here, whatever filter the sampler names.
        device_->setSamplerState(stage, SamplerState::MipFilter, d3d9::FilterNone);
        device_->setSamplerState(stage, SamplerState::AddressU, s.addressU);
        device_->setSamplerState(stage, SamplerState::AddressV, s.addressV);
        // The effect text has no word for the third direction, so it follows V.
        device_->setSamplerState(stage, SamplerState::AddressW, s.addressV);
        if (program.samplerLocations[stage] >= 0) {
            glUniform1i(program.samplerLocations[stage], GLint(stage));
        }
    }
}

// Uploads the full set of parameters to the current program each time, without tracking which ones
// changed.
void Effect::sendParameters(const Program& program) {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const GLint loc = program.parameterLocations[i];
        if (loc < 0) {
            continue;
        }
        const Parameter& p = parameters_[i];
        const GLsizei n = GLsizei(p.elements);
        const float* v = p.values.data();
        // The column count picks the GL call and n is the number of array elements: a float4 array
        // of 8 calls glUniform4fv with 8 and reads 32 floats. Matrices go out in their stored
        // order, not transposed.
        switch (p.columns) {
            case 1: glUniform1fv(loc, n, v); break;
            case 2: glUniform2fv(loc, n, v); break;
            case 3: glUniform3fv(loc, n, v); break;
            case 4: glUniform4fv(loc, n, v); break;
            case 16: glUniformMatrix4fv(loc, n, GL_FALSE, v); break;
            default: break;
        }
    }
}

// Fails if begin hasn't run, another pass is still open or the index is out of range; nothing on
// the device has changed by then.
bool Effect::beginPass(u32 pass) {
    if (!begun_ || pass_ >= 0 || !gpuAlive()) {
        return false;
    }
    const Technique& t = techniques_[technique_ - 1];
    if (pass >= t.passes.size()) {
        return false;
    }
    const Pass& p = t.passes[pass];
    // endPass doesn't undo these, so a state set by pass 0 still holds in pass 1 unless that pass
    // sets it too.
    for (const StateSetting& s : p.states) {
        device_->setRenderState(s.state, s.value);
    }
    const Program& program = programs_[p.program];
    // Must come before the two calls below, which write uniforms to the program in use.
    glUseProgram(program.glProgram);
    bindSamplers(program);
    sendParameters(program);
    pass_ = s32(pass);
    return true;
}

// Sends values and textures set since beginPass, for a further draw within the same pass. It
// doesn't bind the program again, so the one from beginPass must still be in use.
bool Effect::commitChanges() {
    if (pass_ < 0 || !gpuAlive()) {
        return false;
    }
    const Program& program = programs_[techniques_[technique_ - 1].passes[size_t(pass_)].program];
    bindSamplers(program);
    sendParameters(program);
    return true;
}

bool Effect::endPass() {
    if (pass_ < 0) {
        return false;
    }
    // Only closes the pass. Its program and states stay in place until the next beginPass or end.
    pass_ = -1;
    return true;
}

bool Effect::end() {
    if (!begun_) {
        return false;
    }
    begun_ = false;
    // A pass left open is closed here too, so end works without a preceding endPass.
    pass_ = -1;
    // With the GPU gone there is nothing to restore, yet the effect still counts as ended.
    if (!gpuAlive()) {
        return true;
    }
    glUseProgram(0);
    // The program is released in either case; only the device states depend on the flag given to
    // begin.
    if (!saving_) {
        return true;
    }
    for (const auto& [state, value] : savedStates_) {
        device_->setRenderState(state, value);
    }
    using d3d9::SamplerState;
    using d3d9::StageState;
    for (u32 stage = 0; stage < savedStages_.size(); ++stage) {
        const SavedStage& s = savedStages_[stage];
        const std::shared_ptr<d3d9::Texture> texture2d = s.texture2d.lock();
        // If the old 2D texture has died since begin, lock gives null and s.volume is null as
        // well, so the stage is left without a texture.
        device_->setTexture(stage, texture2d ? texture2d.get() : s.volume);
        // Puts back the stage operations too, so a stage that bindSamplers had to enable is
        // disabled again.
        device_->setTextureStageState(stage, StageState::ColorOp, s.colorOp);
        device_->setTextureStageState(stage, StageState::AlphaOp, s.alphaOp);
        device_->setSamplerState(stage, SamplerState::MinFilter, s.filterMin);
        device_->setSamplerState(stage, SamplerState::MagFilter, s.filterMag);
        device_->setSamplerState(stage, SamplerState::MipFilter, s.filterMip);
        device_->setSamplerState(stage, SamplerState::AddressU, s.addressU);
        device_->setSamplerState(stage, SamplerState::AddressV, s.addressV);
        device_->setSamplerState(stage, SamplerState::AddressW, s.addressW);
    }
    savedStates_.clear();
    savedStages_.clear();
    return true;
}

}  // namespace kx::d3dx9
