/*
 * Writes small effects as text, loads them with createEffect and checks the device state and the
 * pixels they draw. An EffectSource goes through writeEffect to become the text, make turns that
 * into an Effect, and a technique is chosen before drawing. Drawing follows a fixed order: begin,
 * then beginPass, draw and endPass for a pass, then end. Results are read from the 16 x 16 target
 * with rgb, where y counts down from the top. The device belongs to the fixture and is shared by
 * the effect and the test, which is how saving and restoring of state can be observed.
 */
#include "port/d3dx9/effect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/gl/gl_test.h"
#include "tools/effect/effect_writer.h"

namespace kx::d3dx9 {
namespace {

using d3d9::RenderState;
using d3d9::StageState;
using tools::effect::EffectSource;

// The field order is the one the vertex format in drawScreen declares: position, diffuse colour,
// one texture coordinate pair. The device reads these bytes directly, so the struct and the format
// must change together.
struct Vertex {
    float x, y, z;
    u32 color;
    float u, v;
};

// GLSL wants the version line first and uniforms declared outside main, so the body and the
// declarations are passed separately.
std::string fragmentOf(const std::string& body, const std::string& uniforms = "") {
    return "#version 120\n" + uniforms + "void main() {\n" + body + "\n}\n";
}

// The effect that most tests share. The number after a parameter name is its array size, with 0
// for a parameter that is not an array. Flat outputs tint times gain and samples nothing; Textured
// shows the image. Uniform names in the GLSL have to match the parameter and sampler names, since
// that is how values reach the program.
EffectSource tintEffect() {
    EffectSource fx;
    fx.parameters = {{"float4", "tint", 0}, {"float", "gain", 3}, {"texture", "image", 0}};
    fx.samplers = {{"imageSampler", "image", "point", "clamp", ""}};
    fx.programs = {
        {"flat", tools::effect::passThroughVertexProgram(),
         fragmentOf("    gl_FragColor = tint * vec4(gain[0], gain[1], gain[2], 1.0);",
                    "uniform vec4 tint;\nuniform float gain[3];\n")},
        {"textured", tools::effect::passThroughVertexProgram(),
         fragmentOf("    gl_FragColor = texture2D(imageSampler, gl_TexCoord[0].xy);",
                    "uniform sampler2D imageSampler;\n")},
    };
    // CullMode 1 is no culling. Textured has a second pass so that tests can tell a pass count
    // from a constant 1; running both passes would cover the image with the flat colour.
    fx.techniques = {
        {"Flat", {{"flat", {{"AlphaBlendEnable", 0}, {"CullMode", 1}, {"Lighting", 0}}}}},
        {"Textured", {{"textured", {{"Lighting", 0}}}, {"flat", {{"Lighting", 0}}}}},
    };
    return fx;
}

class EffectTest : public test::GlTest {
protected:
    EffectTest() : GlTest(16, 16) {}

    void SetUp() override {
        GlTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so this stops the
        // device from being used after a failed setup.
        if (HasFatalFailure()) {
            return;
        }
        device().setRenderState(RenderState::ZEnable, 0);
        device().setRenderState(RenderState::Lighting, 0);
        device().clear(d3d9::ClearTarget, 0xFF000000, 1, 0);
    }

    // Returns null when the text is refused; the reason then goes to errors if the caller gave a
    // string.
    std::shared_ptr<Effect> make(const std::string& text, std::string* errors = nullptr) {
        return createEffect(device(), text.data(), text.size(), nullptr, errors);
    }

    // The whole viewport, in clip space (all transforms are the identity).
    void drawScreen(u32 color = 0xFFFFFFFF) {
        // Strip order: top left, top right, bottom left, bottom right. v is 0 at the top, so the
        // first row of a texture appears at the top of the target.
        const Vertex v[4] = {{-1, 1, 0.5f, color, 0, 0},
                             {1, 1, 0.5f, color, 1, 0},
                             {-1, -1, 0.5f, color, 0, 1},
                             {1, -1, 0.5f, color, 1, 1}};
        device().setFvf(d3d9::FvfXyz | d3d9::FvfDiffuse | d3d9::FvfTex1);
        ASSERT_TRUE(device().drawPrimitiveUp(d3d9::Primitive::TriangleStrip, 2, v, sizeof(Vertex)));
    }

    // Runs all passes of the current technique. They cover the whole target, so without blending
    // the last one decides the pixels. An ASSERT here leaves this helper but not the calling test.
    void drawWith(Effect& fx) {
        u32 passes = 0;
        ASSERT_TRUE(fx.begin(&passes, 0));
        for (u32 i = 0; i < passes; ++i) {
            ASSERT_TRUE(fx.beginPass(i));
            drawScreen();
            ASSERT_TRUE(fx.endPass());
        }
        ASSERT_TRUE(fx.end());
    }

    // A 2 x 2 texture with a different colour in each corner, so a flipped or shifted image shows
    // up. Writing the second row at p[2] relies on a pitch of 8 bytes.
    std::shared_ptr<d3d9::Texture> checker() {
        auto t = device().createTexture(2, 2, 1, 0, d3d9::Format::A8R8G8B8, d3d9::Pool::Managed);
        d3d9::LockedRect r;
        EXPECT_TRUE(t->lockRect(0, r, 0));
        u32* p = static_cast<u32*>(r.bits);
        p[0] = 0xFFFF0000;  // top left red
        p[1] = 0xFF00FF00;  // top right green
        p[2] = 0xFF0000FF;  // bottom left blue
        p[3] = 0xFFFFFFFF;
        t->unlockRect(0);
        return t;
    }
};

TEST_F(EffectTest, FloatParametersReachTheProgram) {
    std::string errors;
    auto fx = make(tools::effect::writeEffect(tintEffect()), &errors);
    ASSERT_NE(fx, nullptr) << errors;
    ASSERT_TRUE(fx->setTechnique("Flat"));
    // With the gain below the result is (1 * 1, 0.5 * 1, 0.25 * 0), or 0xFF8000: a half rounds to
    // 0x80, and the zero gain shows that the third array element arrives.
    const float tint[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    EXPECT_TRUE(fx->setVector(fx->getParameterByName("tint"), tint));
    const float gain[5] = {1, 1, 0, 9, 9};  // only three fit
    EXPECT_TRUE(fx->setFloatArray("gain", gain, 5));
    // Reading five back succeeds too, but only the three real elements are written; the spare
    // slots keep their zero rather than the 9 passed in.
    float back[5] = {};
    EXPECT_TRUE(fx->getFloatArray(fx->getParameterByName("gain"), back, 5));
    EXPECT_EQ(back[3], 0);
    drawWith(*fx);
    EXPECT_EQ(rgb(8, 8), 0xFF8000u);

    // A change inside a pass is sent by commitChanges.
    u32 passes = 0;
    ASSERT_TRUE(fx->begin(&passes, 0));
    ASSERT_TRUE(fx->beginPass(0));
    // The gain is still (1, 1, 0), so this tint gives pure green. Without the commit the program
    // would draw with the tint it received when the pass began.
    const float green[4] = {0, 1, 0, 1};
    fx->setVector(fx->getParameterByName("tint"), green);
    ASSERT_TRUE(fx->commitChanges());
    drawScreen();
    fx->endPass();
    fx->end();
    EXPECT_EQ(rgb(8, 8), 0x00FF00u);
}

TEST_F(EffectTest, SamplersReadTheirTextureParameter) {
    auto fx = make(tools::effect::writeEffect(tintEffect()));
    ASSERT_NE(fx, nullptr);
    auto tex = checker();
    // The name exists but its type is float4, so the call must fail instead of storing the
    // texture.
    EXPECT_FALSE(fx->setTexture("tint", tex));  // not a texture parameter
    ASSERT_TRUE(fx->setTexture("image", tex));
    ASSERT_TRUE(fx->setTechnique(fx->getTechniqueByName("Textured")));
    EXPECT_EQ(fx->getPassCount(fx->getCurrentTechnique()), 2u);
    // Only the first pass: the textured program.
    u32 passes = 0;
    ASSERT_TRUE(fx->begin(&passes, 0));
    EXPECT_EQ(passes, 2u);
    fx->beginPass(0);
    drawScreen();
    fx->endPass();
    fx->end();
    // Each texel covers 8 x 8 pixels of the target. With point sampling, positions 2 and 13 fall
    // well inside the texels on either side.
    EXPECT_EQ(rgb(2, 2), 0xFF0000u);
    EXPECT_EQ(rgb(13, 2), 0x00FF00u);
    EXPECT_EQ(rgb(2, 13), 0x0000FFu);
}

TEST_F(EffectTest, EndRestoresWhatThePassesChanged) {
    auto fx = make(tools::effect::writeEffect(tintEffect()));
    ASSERT_NE(fx, nullptr);
    auto before = checker();
    // These values differ from what Flat sets (blending off, no culling), so a restore that did
    // nothing would be noticed.
    device().setTexture(0, before.get());
    device().setRenderState(RenderState::AlphaBlendEnable, 1);
    device().setRenderState(RenderState::CullMode, d3d9::CullCcw);
    device().setTextureStageState(0, StageState::ColorOp, d3d9::OpDisable);
    device().setSamplerState(0, d3d9::SamplerState::AddressU, d3d9::AddressWrap);

    fx->setTexture("image", checker());
    fx->setTechnique("Flat");
    u32 passes = 0;
    ASSERT_TRUE(fx->begin(&passes, 0));
    fx->beginPass(0);
    EXPECT_EQ(device().getRenderState(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(device().getRenderState(RenderState::CullMode), u32(d3d9::CullNone));
    // The pass has taken the earlier texture off stage 0 even though the flat program samples
    // none, so end has a texture to put back as well.
    EXPECT_NE(device().getTexture(0), before.get());
    fx->endPass();
    fx->end();
    EXPECT_EQ(device().getRenderState(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(device().getRenderState(RenderState::CullMode), u32(d3d9::CullCcw));
    EXPECT_EQ(device().getTexture(0), before.get());
    EXPECT_EQ(device().getTextureStageState(0, StageState::ColorOp), u32(d3d9::OpDisable));
    EXPECT_EQ(device().getSamplerState(0, d3d9::SamplerState::AddressU), u32(d3d9::AddressWrap));

    // Without saving, the pass's states stay.
    ASSERT_TRUE(fx->begin(&passes, kFxDoNotSaveState));
    fx->beginPass(0);
    fx->endPass();
    fx->end();
    // Blending was back at 1 after the first run, so the 0 here can only come from the pass.
    EXPECT_EQ(device().getRenderState(RenderState::AlphaBlendEnable), 0u);

    // After End the fixed pipeline draws again: vertex colour, no texture.
    device().setTexture(0, nullptr);
    // Stage 0 was left disabled above. Selecting the diffuse argument makes the vertex colour the
    // output, which would not appear if the effect's program were still bound.
    device().setTextureStageState(0, StageState::ColorOp, d3d9::OpSelectArg1);
    device().setTextureStageState(0, StageState::ColorArg1, d3d9::ArgDiffuse);
    drawScreen(0xFF123456);
    EXPECT_EQ(rgb(8, 8), 0x123456u);
}

TEST_F(EffectTest, VolumeTexturesFeedThreeDimensionalSamplers) {
    EffectSource fx;
    fx.parameters = {{"texture", "noise", 0}, {"float", "depth", 0}};
    fx.samplers = {{"noiseSampler", "noise", "point", "clamp", ""}};
    fx.programs = {{"slice", tools::effect::passThroughVertexProgram(),
                    fragmentOf("    gl_FragColor = texture3D(noiseSampler, vec3(0.5, 0.5, depth));",
                               "uniform sampler3D noiseSampler;\nuniform float depth;\n")}};
    fx.techniques = {{"Slice", {{"slice", {{"Lighting", 0}}}}}};
    auto effect = make(tools::effect::writeEffect(fx));
    ASSERT_NE(effect, nullptr);
    auto volume =
        device().createVolumeTexture(1, 1, 2, 1, 0, d3d9::Format::A8R8G8B8, d3d9::Pool::Managed);
    ASSERT_NE(volume, nullptr);
    d3d9::LockedBox box;
    ASSERT_TRUE(volume->lockBox(0, box, 0));
    // Slice 0 is green. Slice 1, magenta, is found by slicePitch in bytes, since slices may be
    // padded.
    static_cast<u32*>(box.bits)[0] = 0xFF00FF00;
    *reinterpret_cast<u32*>(static_cast<u8*>(box.bits) + box.slicePitch) = 0xFFFF00FF;
    volume->unlockBox(0);
    ASSERT_TRUE(effect->setTexture("noise", volume));
    // Two slices fill the depth range 0 to 1, so their centres are 0.25 and 0.75, and point
    // sampling returns each slice's exact colour. Setting the second value between two draws also
    // shows that a new begin picks up changed parameters.
    effect->setFloat("depth", 0.25f);
    drawWith(*effect);
    EXPECT_EQ(rgb(8, 8), 0x00FF00u);
    effect->setFloat("depth", 0.75f);
    drawWith(*effect);
    EXPECT_EQ(rgb(8, 8), 0xFF00FFu);
}

TEST_F(EffectTest, ATextureGoneBeforeEndIsNotRestored) {
    auto fx = make(tools::effect::writeEffect(tintEffect()));
    ASSERT_NE(fx, nullptr);
    auto passing = checker();
    // The device is given a raw pointer while the test keeps the shared one. Releasing it between
    // begin and end removes the texture that end would put back, so end has to notice, still
    // succeed and leave the stage empty.
    device().setTexture(0, passing.get());
    fx->setTechnique("Flat");
    u32 passes = 0;
    ASSERT_TRUE(fx->begin(&passes, 0));
    passing.reset();
    EXPECT_TRUE(fx->end());
    EXPECT_EQ(device().getTexture(0), nullptr);
    drawScreen();  // nothing dangling is drawn with
}

TEST_F(EffectTest, CallsOutOfOrderAreRefused) {
    auto fx = make(tools::effect::writeEffect(tintEffect()));
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->beginPass(0));
    EXPECT_FALSE(fx->end());
    EXPECT_FALSE(fx->setTechnique("Missing"));
    // The refused calls below must leave the effect as it was: beginPass(0) still works after a
    // second begin, a technique change and a pass index equal to the count, which is one past the
    // last pass. Likewise endPass and end succeed after the refused second beginPass.
    u32 passes = 0;
    ASSERT_TRUE(fx->begin(&passes, 0));
    EXPECT_FALSE(fx->begin(&passes, 0));
    EXPECT_FALSE(fx->setTechnique("Textured"));  // not inside begin and end
    EXPECT_FALSE(fx->beginPass(passes));
    EXPECT_TRUE(fx->beginPass(0));
    EXPECT_FALSE(fx->beginPass(0));
    EXPECT_TRUE(fx->endPass());
    EXPECT_TRUE(fx->end());
    // Handle 0 means not found, so setters must reject it.
    EXPECT_EQ(fx->getParameterByName("nothing"), 0u);
    EXPECT_FALSE(fx->setFloat(0, 1));
}

TEST_F(EffectTest, BadFilesAreRefusedWithAReason) {
    const std::string good = tools::effect::writeEffect(tintEffect());
    // The reason is a piece of the expected message, not the whole text, so the wording around it
    // may change.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    EffectSource badGlsl = tintEffect();
    // The undeclared name makes the GLSL compile fail. The message has to name the program, flat,
    // for the error to be traced.
    badGlsl.programs[0].fragment = "#version 120\nvoid main() { gl_FragColor = nonsense; }\n";
    // The short texts hold just enough valid lines to reach the bad one. The unknown state, for
    // example, needs a program p declared first, or the pass would be refused as naming an unknown
    // program.
    const Case cases[] = {
        {"empty", "", "no effect data"},
        {"not an effect", "hello\n", "not an effect file"},
        {"unknown directive", "kxfx 1\nbanana 3\n", "unknown directive"},
        {"unknown type", "kxfx 1\nparameter float5 x\n", "unknown parameter type"},
        {"bad array", "kxfx 1\nparameter float x 0\n", "bad array size"},
        {"sampler of a float", "kxfx 1\nparameter float x\nsampler s x point clamp\n",
         "unknown texture"},
        {"unknown state", "kxfx 1\nprogram p\nendprogram\ntechnique t\npass p\nstate Zap 1\n",
         "bad state"},
        {"unknown program", "kxfx 1\ntechnique t\npass q\n", "unknown program"},
        {"truncated", good.substr(0, good.size() / 2), "unexpected end"},
        {"no technique", "kxfx 1\nparameter float x\n", "no technique"},
        {"bad glsl", tools::effect::writeEffect(badGlsl), "program flat"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from an earlier one cannot satisfy the check.
        std::string errors;
        EXPECT_EQ(make(c.text, &errors), nullptr) << c.name;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << c.name << ": " << errors;
    }
    // Windows line ends read as well.
    std::string crlf;
    // Puts a carriage return before each newline and changes nothing else, so the whole valid
    // effect is read with two-byte line ends.
    for (char ch : good) {
        if (ch == '\n') {
            crlf += '\r';
        }
        crlf += ch;
    }
    EXPECT_NE(make(crlf), nullptr);
}

TEST_F(EffectTest, TheShippedScreenEffectCopiesItsInput) {
    // The environment variable must name the source root, as the test reads a data file from the
    // tree. Binary mode keeps its bytes unchanged for the text comparison below.
    const char* root = std::getenv("KX_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    std::ifstream in(std::string(root) + "/data/fx/shaders/F062FE451D2B1F39.fxo", std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The game's techniques live beside it; its screen copy is the engine's own.
    const tools::effect::Program copy = tools::effect::postprocessEffect().programs[0];
    // The shader text must appear in the data file word for word between its fragment and
    // endprogram lines. A change to the fragment source in postprocessEffect therefore has to be
    // carried into the file too.
    EXPECT_NE(shipped.find("fragment\n" + copy.fragment + "endprogram\n"), std::string::npos);
    auto fx = make(shipped);
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->setTechnique("Normal"));
    // A handle other than 0 shows that the parameter is declared in the file.
    EXPECT_NE(fx->getParameterByName("inverseScreenSize"), 0u);
    EXPECT_NE(fx->getParameterByName("time"), 0u);
    ASSERT_TRUE(fx->setTexture("ScreenBuffer", checker()));
    drawWith(*fx);
    // Opposite corners show an upright copy: red at the top left, white at the bottom right.
    // Upside down, the first would be blue and the second green.
    EXPECT_EQ(rgb(2, 2), 0xFF0000u);
    EXPECT_EQ(rgb(13, 13), 0xFFFFFFu);
}

}  // namespace
}  // namespace kx::d3dx9
