/*
 * Drives particle emitters through setup, restart and update, and compares their particles, quads
 * and budgets with numbers worked out by hand. Setup turns a settings record into usable values,
 * restart begins emission and runs any pre-generation, and update spawns, moves and ages particles
 * and fills the quad buffer. Random values are checked through Replay, which repeats the emitter's
 * draws from the fixture's seed, so the order of the checks matters. The random generator and the
 * effect manager are shared state.
 */
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/math/random.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_textures.h"
#include "engine/quads/quad_buffer.h"
#include "engine/renderer/texture.h"
#include "port/d3d9/types.h"
#include "tests/engine/particles/particle_fixture.h"

namespace kx::engine::particles {
namespace {

using test::ParticleTest;

// The draws of the default generator, replayed from the tests' seed.
class Replay {
public:
    Replay() : r_(test::kSeed) {}
    // One draw per call. The division runs in double because a float cannot hold 4294967295
    // exactly.
    float unit() { return float(r_.getNext(4294967295u) / 4294967295.0); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    u32 next(u32 range) { return r_.getNext(range); }

private:
    math::Random r_;
};

// Returns a reference, so a caller that keeps it sees later updates. The count check does not stop
// the test, so an empty emitter yields a default particle instead of calling front() on an empty
// list.
const Particle& only(const ParticleEmitter& e) {
    static const Particle none;
    EXPECT_EQ(e.getParticleCount(), 1u);
    return e.getParticles().empty() ? none : e.getParticles().front();
}

// Folders become a dotted namespace under textures, with both kinds of slash as separators, and
// the text from the last dot on is dropped. A path that climbs out with .. is refused.
TEST_F(ParticleTest, PngNamesBecomeNamespaceAndName) {
    struct Case {
        const char* textureName;
        const char* name;
        const char* ns;
    };
    for (const Case& c :
         {Case{"fx/spark.png", "spark", "textures.fx"},
          Case{"a\\b\\c.d.png", "c.d", "textures.a.b"}, Case{"x.png", "x", "textures"}}) {
        std::string name, ns;
        ASSERT_TRUE(particleTextureAsset(c.textureName, name, ns)) << c.textureName;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ns, c.ns);
    }
    std::string name, ns;
    EXPECT_FALSE(particleTextureAsset("../../x.png", name, ns));
}

TEST(ParticleColorTest, LerpsEachByteAndTruncates) {
    struct Case {
        u32 a, b;
        float t;
        u32 expected;
    };
    // From 0xFF000010 to 0x00FF0020 at 0.25, alpha 255 - 63.75 = 191.25 gives 0xBF, red 63.75
    // gives 0x3F, and the low byte 16 + 4 gives 0x14. NaN has to be caught, since converting it to
    // an integer is undefined in C++.
    for (const Case& c : {Case{0x00000000, 0xFFFFFFFF, 0.5f, 0x7F7F7F7F},
                          Case{0xFF000010, 0x00FF0020, 0.25f, 0xBF3F0014},
                          Case{0x80402010, 0x80402010, 0.9f, 0x80402010},
                          Case{0x000000FF, 0x00000000, 1.0f, 0x00000000},
                          Case{0x10203040, 0x50607080, std::nanf(""), 0x00000000}}) {
        EXPECT_EQ(ParticleEmitter::lerpColor(c.a, c.b, c.t), c.expected) << std::hex << c.a;
    }
}

// Setup counts whole frames: 128 x 64 at 32 gives 4 columns and 2 rows. Without a frame size, or
// with a frame higher than the texture, the whole texture is shown: the size becomes its width and
// the aspect its height / width, 64 / 128 = 0.5.
TEST_F(ParticleTest, SetupWorksOutTheAtlas) {
    struct Case {
        const char* texture;
        s16 frameSize;
        bool animated;
        s16 size, columns, rows;
        float aspect;
    };
    const Case cases[] = {
        {"fx/atlas.png", 32, true, 32, 4, 2, 1.0f},
        {"fx/atlas.png", 0, false, 128, 0, 0, 0.5f},
        {"fx/atlas.png", 128, false, 128, 0, 0, 0.5f},
        {"fx/spark.png", 16, true, 16, 4, 2, 1.0f},
        // Lower than one frame: no whole frame to show.
        {"fx/strip.png", 64, false, 256, 0, 0, 0.125f},
    };
    for (const Case& c : cases) {
        ParticleEmitterSettings s = basic();
        s.textureName = c.texture;
        s.frameSize = c.frameSize;
        // The end, 20, lies past the last frame of these atlases, so setup has to pull it back to
        // 4 x 2 - 1 = 7.
        s.animations = {{2, 20, 0.1f, FrameAnimation::Loop}};
        ParticleEmitter e("fx");
        ASSERT_TRUE(e.setup(s)) << c.texture;
        const ParticleEmitterSettings& got = e.getSettings();
        EXPECT_EQ(got.frameAnimated, c.animated) << c.texture << " " << c.frameSize;
        EXPECT_EQ(got.frameSize, c.size);
        EXPECT_FLOAT_EQ(got.aspect, c.aspect);
        // basic() asks for size 8 and setup divides sizes by 8, so 1 means a quad 8 units wide.
        EXPECT_FLOAT_EQ(got.sizeMaxEnd, 1.0f);
        if (c.animated) {
            EXPECT_EQ(got.frameColumns, c.columns);
            EXPECT_EQ(got.frameRows, c.rows);
            EXPECT_FLOAT_EQ(got.frameWidth, float(c.size) / (c.columns * c.size));
            EXPECT_EQ(got.animations[0].end, c.columns * c.rows - 1);
        }
        const auto& texture = e.getQuads()->texture;
        EXPECT_EQ(texture->addressU, u32(d3d9::AddressClamp));
        EXPECT_EQ(texture->mipFilter, u32(d3d9::FilterNone));
    }
    ParticleEmitterSettings s = basic();
    s.textureName = "fx/none.png";
    ParticleEmitter missing("fx");
    EXPECT_FALSE(missing.setup(s));
    writeTexture("plain", "", 8, 8, 0xFFFFFFFF);
    s.textureName = "plain";
    EXPECT_TRUE(missing.setup(s));
}

// Rebuilds one particle from replayed draws. A draw added, dropped or moved in the emitter shifts
// those after it, so this fixes their order as well as their ranges.
TEST_F(ParticleTest, OneParticleDrawsInTheSpecifiedOrder) {
    ParticleEmitterSettings s = basic();
    s.textureName = "fx/atlas.png";
    s.frameSize = 32;
    s.animations = {{0, 3, 0.25f, FrameAnimation::Loop}, {4, 7, 0.25f, FrameAnimation::Once}};
    s.frameMinStart = 0;
    s.frameMaxStart = 3;
    s.emissionShape = ParticleEmitterSettings::Circle;
    s.emissionRadius = 2;
    s.offsetX = 1;
    s.offsetY = -1;
    s.lifeMin = 1;
    s.lifeMax = 3;
    s.velocityMinX = -1, s.velocityMaxX = 1, s.velocityMinY = 2, s.velocityMaxY = 4;
    s.forceMinX = 5, s.forceMaxX = 7, s.forceMinY = -3, s.forceMaxY = -2;
    s.weightMinStart = 0, s.weightMaxStart = 1, s.weightMinEnd = 2, s.weightMaxEnd = 3;
    s.rotationMinStart = 0, s.rotationMaxStart = 90, s.rotationMinSpeed = 10,
    s.rotationMaxSpeed = 20;
    s.sizeMinStart = 8, s.sizeMaxStart = 16, s.sizeMinEnd = 0, s.sizeMaxEnd = 8;
    s.colorEnabled = true;
    const u8 lo[4] = {0, 0, 0, 0}, hi[4] = {200, 100, 50, 250};
    std::copy(lo, lo + 4, s.minStartColor);
    std::copy(hi, hi + 4, s.maxStartColor);
    std::copy(hi, hi + 4, s.minEndColor);
    std::copy(lo, lo + 4, s.maxEndColor);

    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));
    e.origin = {10, 20, 0.5f};
    e.emitParticle();
    const Particle& p = only(e);

    // Replay has a generator of its own, so it can start from the seed after the particle is made.
    // This relies on setup taking no draws.
    Replay r;
    // Separate statements fix the order of life, angle and radius. The checks below draw as they
    // go, so they cannot be reordered freely.
    const float life = r.range(1, 3);
    const float angle = r.unit() * 6.2839f;
    const float radius = r.unit() * 2;
    EXPECT_FLOAT_EQ(p.life, life);
    EXPECT_FLOAT_EQ(p.initialLife, life);
    EXPECT_FLOAT_EQ(p.x, 10 + 1 + std::sin(angle) * radius);
    EXPECT_FLOAT_EQ(p.y, 20 - 1 + std::cos(angle) * radius);
    EXPECT_FLOAT_EQ(p.z, 0.5f);
    EXPECT_FLOAT_EQ(p.velocityX, r.range(-1, 1));
    EXPECT_FLOAT_EQ(p.velocityY, r.range(2, 4));
    EXPECT_FLOAT_EQ(p.weightStart, r.range(0, 1));
    EXPECT_FLOAT_EQ(p.weightEnd, r.range(2, 3));
    EXPECT_FLOAT_EQ(p.rotation, r.range(0, 90) * 0.01745329f);
    EXPECT_FLOAT_EQ(p.rotationSpeed, r.range(10, 20) * 0.01745329f);
    EXPECT_FLOAT_EQ(p.sizeStart, r.range(1, 2));
    EXPECT_FLOAT_EQ(p.sizeEnd, r.range(0, 1));
    EXPECT_FLOAT_EQ(p.scaleY, p.sizeStart);  // frames: aspect 1
    u32 lo32, hi32;
    // Copying the four bytes gives the packed form that lerpColor takes. A colour costs one draw
    // in total, not one per channel.
    std::memcpy(&lo32, lo, 4);
    std::memcpy(&hi32, hi, 4);
    EXPECT_EQ(p.startColor, ParticleEmitter::lerpColor(lo32, hi32, r.unit()));
    EXPECT_EQ(p.endColor, ParticleEmitter::lerpColor(hi32, lo32, r.unit()));
    EXPECT_EQ(p.color, p.startColor);  // no fade-in
    // A full-range draw modulo the number of animations picks one. The start frame counts from
    // that animation's first frame: animation 1 with a draw of 2 gives frame 6, column 2 and row 1
    // of the atlas, so u and v are both 0.5.
    const u32 animation = r.next(0xFFFFFFFFu) % 2;
    EXPECT_EQ(p.animation, animation);
    const s32 start = animation == 0 ? 0 : 4;
    EXPECT_EQ(p.frame, std::min<s32>(start + s32(r.next(3)), start + 3));
    EXPECT_FLOAT_EQ(p.textureU, float(p.frame % 4) * 0.25f);
    EXPECT_FLOAT_EQ(p.textureV, float(p.frame / 4) * 0.5f);

    // Each update draws the force y first, then x, scaled by dt x 60 here.
    const float vx = p.velocityX, vy = p.velocityY, weight = p.weightStart;
    // p refers to the live particle, which is why its velocity was copied first. The weight in use
    // is still weightStart, as the first update works at t 0.
    e.update(0.1f);
    const float fy = r.range(-3, -2) * 0.1f * 60.0f;
    const float fx = r.range(5, 7) * 0.1f * 60.0f;
    EXPECT_FLOAT_EQ(p.velocityX, vx + fx * weight);
    EXPECT_FLOAT_EQ(p.velocityY, vy + fy * weight);

    // A drawn life of 0 makes nothing and draws nothing further.
    s.lifeMin = s.lifeMax = 0;
    ParticleEmitter none("fx");
    ASSERT_TRUE(none.setup(s));
    const u32 before = math::Random::getStatic().getSeed();
    none.emitParticle();
    EXPECT_EQ(none.getParticleCount(), 0u);
    EXPECT_EQ(math::Random::getStatic().getSeed(), before);
}

TEST_F(ParticleTest, BurstsTimedAndContinuousEmission) {
    manager().setBudget("fx", 100);
    ParticleEmitterSettings s = basic();
    s.maxParticles = 20;
    // The budget grants all 30, but the limit of 20 lets fewer exist. Killing them returns the 20
    // live ones: 70 + 20 = 90.
    s.emissionParticles = 30;
    ParticleEmitter burst("fx");
    ASSERT_TRUE(burst.setup(s));
    burst.restart();
    burst.update(0.1f);
    EXPECT_EQ(burst.getParticleCount(), 20u);
    EXPECT_FALSE(burst.emitting);
    s32 left = 0;
    ASSERT_TRUE(manager().getBudget("fx", left));
    EXPECT_EQ(left, 70);  // the 10 not used are lost
    burst.kill();
    ASSERT_TRUE(manager().getBudget("fx", left));
    EXPECT_EQ(left, 90);
    EXPECT_EQ(burst.getParticleCount(), 0u);

    s = basic();
    s.emissionType = ParticleEmitterSettings::Timed;
    s.emissionParticles = 4;
    // 4 particles over 1 second make one per 0.25 step, and then emission ends. Their life of 100
    // seconds keeps the count from falling.
    s.emissionLifetime = 1.0f;
    ParticleEmitter timed("timed");
    ASSERT_TRUE(timed.setup(s));
    timed.restart();
    std::vector<u32> counts;
    for (int i = 0; i < 6; ++i) {
        timed.update(0.25f);
        counts.push_back(timed.getParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<u32>{1, 2, 3, 4, 4, 4}));
    EXPECT_FALSE(timed.emitting);

    s.emissionType = ParticleEmitterSettings::Continuous;
    // Here the number is a rate per second, and time left over carries into the next update: 6 x
    // 0.0167 = 0.1002 gives the first particle, 12 x 0.0167 = 0.2004 the second.
    s.emissionParticles = 10;
    ParticleEmitter rate("rate");
    ASSERT_TRUE(rate.setup(s));
    rate.restart();
    counts.clear();
    for (int i = 0; i < 12; ++i) {
        rate.update(0.0167f);
        counts.push_back(rate.getParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<u32>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(rate.emitting);

    // A rate beyond any count fills the emitter instead of overflowing.
    s.emissionParticles = 1e30f;
    // Converting 1e30 to an integer type is undefined in C++, so the amount has to be limited
    // before it is converted.
    s.maxParticles = 50;
    ParticleEmitter flood("flood");
    ASSERT_TRUE(flood.setup(s));
    flood.restart();
    flood.update(1.0f);
    EXPECT_EQ(flood.getParticleCount(), 50u);
}

TEST_F(ParticleTest, DyingParticlesReturnTheirBudget) {
    manager().setBudget("fx", 5);
    ParticleEmitterSettings s = basic();
    // The budget of 5 lets 5 of these 8 through. With a life of 0.3 the first update leaves them
    // 0.1 seconds and the second ends them.
    s.emissionParticles = 8;
    s.lifeMin = s.lifeMax = 0.3f;
    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));
    e.restart();
    e.update(0.2f);
    EXPECT_EQ(e.getParticleCount(), 5u);
    // Starting at -1 shows that the 0 checked next was written by the manager.
    s32 left = -1;
    manager().getBudget("fx", left);
    EXPECT_EQ(left, 0);
    e.update(0.2f);
    EXPECT_EQ(e.getParticleCount(), 0u);
    manager().getBudget("fx", left);
    EXPECT_EQ(left, 5);
    // The last update uploaded an empty list: nothing to draw.
    EXPECT_EQ(e.getQuads()->getQuadCount(), 0u);
}

TEST_F(ParticleTest, ColourInterpolatesWithFadeInAndFadeOut) {
    ParticleEmitterSettings s = basic();
    s.lifeMin = s.lifeMax = 2.0f;
    s.colorEnabled = true;
    for (u8* c : {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor}) {
        c[0] = 10, c[1] = 20, c[2] = 30, c[3] = 200;
    }
    // The fades use different units: fadeIn is a share of the life, 0.5 of 2 seconds, while
    // fadeOut is in seconds.
    s.fadeIn = 0.5f;    // the first second
    s.fadeOut = 1.75f;  // the last 1.75 seconds: both fades meet
    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));
    e.restart();
    std::vector<u32> alphas;
    for (int i = 0; i < 3; ++i) {
        // The colour is worked out before this step is taken off the life, so the three updates
        // see t 0, 0.25 and 0.5.
        e.update(0.5f);
        alphas.push_back(only(e).color >> 24);
        EXPECT_EQ(only(e).color & 0xFFFFFF, 0x1E140Au);
    }
    // t 0.25: 200 x 0.5 = 100, then x 1.5 / 1.75; t 0.5: 200 x 1 / 1.75.
    EXPECT_EQ(alphas, (std::vector<u32>{0, 85, 114}));
    // The quads carry the colour.
    EXPECT_EQ(e.getQuads()->quads[0].v[2].colour, 0x721E140Au);
}

TEST_F(ParticleTest, QuadsAreScaledRotatedAndPlaced) {
    ParticleEmitterSettings s = basic();
    // The settings are in degrees. The speed of 10 over a 0.1 step moves the centre from x 3 to 4
    // before the quad is built.
    s.rotationMinStart = s.rotationMaxStart = 90;
    s.velocityMinX = s.velocityMaxX = 10;
    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));  // 64 x 32: aspect 0.5
    e.origin = {3, 4, 2};
    e.restart();
    e.update(0.1f);
    const renderer::BatchQuad& q = e.getQuads()->quads.at(0);
    struct Corner {
        float x, y, u, v;
    };
    // Size 1: corners (+-4, +-2) turned a quarter anticlockwise around (4, 4).
    const Corner expected[4] = {
        {4 + 2, 4 - 4, 0, 1}, {4 - 2, 4 - 4, 0, 0}, {4 + 2, 4 + 4, 1, 1}, {4 - 2, 4 + 4, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        // The sine and cosine of a rounded quarter turn are not exactly 1 and 0, hence the
        // tolerance. The turn maps (x, y) to (-y, x), so corner 0 goes from (-4, -2) to (2, -4).
        EXPECT_NEAR(q.v[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(q.v[i].y, expected[i].y, 1e-4) << i;
        EXPECT_FLOAT_EQ(q.v[i].z, 3.0f);
        EXPECT_FLOAT_EQ(q.v[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(q.v[i].v, expected[i].v);
        EXPECT_EQ(q.v[i].colour, 0xFFFFFFFFu);
    }
}

TEST_F(ParticleTest, MoreLiveParticlesThanTheBufferHoldsDrawWhatFits) {
    ParticleEmitterSettings s = basic();
    // The buffer's capacity limits the drawing, not the simulation: the particles without a quad
    // stay alive.
    s.maxParticles = 12000;
    s.emissionParticles = 12000;
    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));
    e.restart();
    e.update(0.01f);
    EXPECT_EQ(e.getParticleCount(), 12000u);
    EXPECT_EQ(e.getQuads()->getQuadCount(), 10000u);
}

TEST_F(ParticleTest, FramesStepAndNeverLeaveTheAtlas) {
    ParticleEmitterSettings s = basic();
    s.textureName = "fx/atlas.png";
    s.frameSize = 32;
    s.animations = {{4, 7, 0.25f, FrameAnimation::Loop}};
    ParticleEmitter loop("fx");
    ASSERT_TRUE(loop.setup(s));
    loop.restart();
    std::vector<s32> frames;
    for (int i = 0; i < 6; ++i) {
        // A step of 0.26 passes one frame time of 0.25, in the spawning update too, so the first
        // frame seen is 5. The 0.01 left over per step adds up to 0.06, too little for an extra
        // frame.
        loop.update(0.26f);
        frames.push_back(only(loop).frame);
    }
    EXPECT_EQ(frames, (std::vector<s32>{5, 6, 7, 4, 5, 6}));
    // Frame 6 is column 2, row 1: its left edge is u 2 x 0.25 = 0.5 and it spans v 0.5 to 1.
    // Vertex 0 is its lower left corner, vertex 1 its upper left.
    EXPECT_FLOAT_EQ(loop.getQuads()->quads[0].v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(loop.getQuads()->quads[0].v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(loop.getQuads()->quads[0].v[1].v, 0.5f);

    struct Case {
        const char* what;
        std::vector<FrameAnimation> animations;
        s16 frameMin, frameMax;
        float dt;
        s32 first, last;  // the frames the particle may show
    };
    // Start 10 in an animation of 0 to 3 is held at 3, and start 40 at the atlas's last frame, 7.
    // At 1e-7 per frame a 50 second step covers 500 million frames, too many to step through
    // singly; Once must still end on its last frame, while Loop may show any from 0 to 7.
    const Case cases[] = {
        {"no rate", {{0, 3, 0.0f, FrameAnimation::Loop}}, 0, 0, 1.0f, 0, 0},
        {"start past the end", {{0, 3, 0.1f, FrameAnimation::Once}}, 10, 10, 0.05f, 3, 3},
        {"reversed start range", {{0, 7, 0.0f, FrameAnimation::Loop}}, 2, 0, 0.5f, 2, 2},
        {"no animation", {}, 0, 3, 0.5f, 0, 0},
        {"end before start", {{6, 2, 0.1f, FrameAnimation::Loop}}, 0, 0, 0.5f, 6, 6},
        {"start beyond the atlas", {{40, 50, 0.1f, FrameAnimation::Loop}}, 0, 0, 0.5f, 7, 7},
        {"stretch over one frame", {{3, 3, 0.0f, FrameAnimation::Stretch}}, 0, 0, 0.5f, 3, 3},
        {"tiny frame time", {{0, 7, 1e-7f, FrameAnimation::Loop}}, 0, 0, 50.0f, 0, 7},
        {"tiny frame time, once", {{0, 7, 1e-7f, FrameAnimation::Once}}, 0, 0, 50.0f, 7, 7},
        // So small that subtracting it leaves the timer as it was.
        {"vanishing frame time", {{0, 7, 1e-30f, FrameAnimation::Loop}}, 0, 0, 0.5f, 0, 7},
        {"vanishing frame time, once", {{0, 7, 1e-30f, FrameAnimation::Once}}, 0, 0, 0.5f, 7, 7},
    };
    // Three updates of 50 seconds would outlast the life of 100 that basic() gives.
    s.lifeMin = s.lifeMax = 1000;
    for (const Case& c : cases) {
        s.animations = c.animations;
        s.frameMinStart = c.frameMin;
        s.frameMaxStart = c.frameMax;
        ParticleEmitter e("fx");
        ASSERT_TRUE(e.setup(s)) << c.what;
        e.restart();
        for (int i = 0; i < 3; ++i) {
            e.update(c.dt);
            const Particle& p = only(e);
            EXPECT_GE(p.frame, c.first) << c.what;
            EXPECT_LE(p.frame, c.last) << c.what;
            EXPECT_LT(p.textureU, 1.0f) << c.what;
            EXPECT_LT(p.textureV, 1.0f) << c.what;
        }
    }
}

TEST_F(ParticleTest, PreGenerationRunsAtMostAbout250Steps) {
    struct Case {
        float time, step;
        float usedStep;
        float travelled;  // the particle moves one unit per simulated second
    };
    // A step that is zero, negative or too short becomes time / 250: 10 seconds at 0.01 would take
    // 1000 steps, so 0.04 is used. A step of 0.1 over 1 second is kept.
    const Case cases[] = {
        {10.0f, 0.01f, 0.04f, 251 * 0.04f},
        {1.0f, 0.1f, 0.1f, 1.0f},
        {1.0f, 0.0f, 0.004f, 1.0f},
        {1.0f, -0.1f, 0.004f, 1.0f},
    };
    for (const Case& c : cases) {
        ParticleEmitterSettings s = basic();
        s.velocityMinX = s.velocityMaxX = 1;
        s.lifeMin = s.lifeMax = 1000;
        s.preGenTime = c.time;
        s.preGenStep = c.step;
        ParticleEmitter e("fx");
        ASSERT_TRUE(e.setup(s));
        // Restart runs the pre-generation itself, so without an update the particle's x shows the
        // simulated time.
        e.restart();
        EXPECT_FLOAT_EQ(e.getSettings().preGenStep, c.usedStep) << c.step;
        // Adding up steps in float can end one step early or late, hence the slack of just over
        // one step.
        EXPECT_NEAR(only(e).x, c.travelled, c.usedStep * 1.01f) << c.step;
        EXPECT_FALSE(e.preGenerating);
        // Nothing was built while simulating.
        EXPECT_EQ(e.getQuads()->getQuadCount(), 0u);
    }
}

// Settings a modded file can carry: each update must end, make no particle
// that cannot live, and keep every colour byte a byte (UBSan sees the casts).
TEST_F(ParticleTest, HostileSettingsEndAndStayInRange) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float preGenTime, preGenStep;
        float particles, lifeMin, lifeMax;
        u32 alive;  // after a restart and one update
    };
    // The smallest positive float, 1.4e-45, divided by 250 rounds to 0, and a step of 0 would make
    // no progress. A life drawn between -1e30 and 1e-30 is almost sure to be negative, so nearly
    // every attempt to spawn fails.
    const Case cases[] = {
        {"denormal pre-generation time", 1.4e-45f, 0.0f, 1, 100, 100, 1},
        {"denormal pre-generation step", 1.0f, 1.4e-45f, 1, 100, 100, 1},
        {"huge burst without a life", 0, 0, 2e9f, 0, 0, 0},
        {"huge burst that almost never lives", 0, 0, 2e9f, -1e30f, 1e-30f, 0},
        {"NaN life", 0, 0, 5, std::nanf(""), std::nanf(""), 0},
        {"no finite life", 0, 0, 5, inf, inf, 0},  // inf - inf: a NaN life
        {"endless life", 0, 0, 5, 1, inf, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleEmitterSettings s = basic();
        s.maxParticles = 10;
        s.preGenTime = c.preGenTime;
        s.preGenStep = c.preGenStep;
        s.emissionParticles = c.particles;
        s.lifeMin = c.lifeMin;
        s.lifeMax = c.lifeMax;
        // Turns the colour path on so that the fades run. With an endless life the remaining life
        // and the fade-out are both infinite, and inf / inf is NaN.
        s.colorEnabled = true;
        s.fadeIn = 0.5f;
        s.fadeOut = inf;
        ParticleEmitter e("fx");
        ASSERT_TRUE(e.setup(s));
        e.restart();
        e.update(0.1f);
        EXPECT_EQ(e.getParticleCount(), c.alive);
    }
    // Giving up early takes a bounded number of draws, not one per particle granted.
    ParticleEmitterSettings s = basic();
    s.maxParticles = 10;
    s.emissionParticles = 2e9f;
    s.lifeMin = -1e30f;
    s.lifeMax = 1e-30f;
    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));
    // The cases above have moved the shared generator on, so it is seeded again to match a fresh
    // Replay.
    math::Random::getStatic().setSeed(test::kSeed);
    Replay replay;
    e.restart();
    e.update(0.1f);
    // A failed attempt costs one draw, the life, and the emitter gives up after 16 attempts per
    // slot of its limit: 16 x 10 = 160. Equal next values then show that both generators stand at
    // the same place.
    for (int i = 0; i < 16 * 10; ++i) {
        replay.unit();
    }
    EXPECT_EQ(math::Random::getStatic().getNext(1000000u), replay.next(1000000u));
}

class UnscaledForceTest : public ParticleTest {
protected:
    // SetUp creates the manager with this flag, so it has to be given at construction.
    UnscaledForceTest() : ParticleTest(false) {}
};

void expectForces(bool scaled) {
    // At a step of 1/60 the scaled factor would be 1 and both modes would agree. These steps give
    // 6 and 30.
    for (float dt : {0.1f, 0.5f}) {
        ParticleEmitterSettings s = ParticleTest::basic();
        s.forceMinX = s.forceMaxX = 2;
        s.forceMinY = s.forceMaxY = 3;
        s.weightMinStart = s.weightMaxStart = s.weightMinEnd = s.weightMaxEnd = 1;
        ParticleEmitter e("fx");
        ASSERT_TRUE(e.setup(s));
        e.restart();
        e.update(dt);
        const float f = scaled ? dt * 60.0f : 1.0f;
        EXPECT_FLOAT_EQ(only(e).velocityX, 2 * f) << dt;
        EXPECT_FLOAT_EQ(only(e).velocityY, 3 * f) << dt;
        // The force is added before the move, so the position uses the new velocity: scaled, at
        // 0.1, 2 x 6 x 0.1 = 1.2.
        EXPECT_FLOAT_EQ(only(e).x, 2 * f * dt) << dt;
    }
}

TEST_F(ParticleTest, ForcesScaleWithTheFrameStepWhenAsked) {
    expectForces(true);
}
TEST_F(UnscaledForceTest, ForcesIgnoreTheFrameStepOtherwise) {
    expectForces(false);
}

TEST_F(ParticleTest, SizeAndWeightFollowTheLife) {
    ParticleEmitterSettings s = basic();
    s.lifeMin = s.lifeMax = 1.0f;
    // Setup turns sizes 8 and 24 into 1 and 3, so halfway through the life the size is 2. The
    // weight, from 1 to 5, is then 3.
    s.sizeMinStart = s.sizeMaxStart = 8;
    s.sizeMinEnd = s.sizeMaxEnd = 24;
    s.weightMinStart = s.weightMaxStart = 1;
    s.weightMinEnd = s.weightMaxEnd = 5;
    ParticleEmitter e("fx");
    ASSERT_TRUE(e.setup(s));
    e.restart();
    e.update(0.5f);  // t 0 in the update that spawns it
    EXPECT_FLOAT_EQ(only(e).size, 1.0f);
    e.update(0.25f);  // t 0.5
    EXPECT_FLOAT_EQ(only(e).size, 2.0f);
    EXPECT_FLOAT_EQ(only(e).scaleY, 1.0f);  // aspect 0.5
    EXPECT_FLOAT_EQ(only(e).weight, 3.0f);
}

}  // namespace
}  // namespace kx::engine::particles
