/*
 * Checks the particle effect manager: particle budgets shared by name, the list of effects it
 * owns, and which of them update and render let through. Effects are written as files, created
 * through the manager, started with setState, advanced by update and then drawn, in that order,
 * since a new effect stays inactive until started. The drawing tests read pixels back over a grey
 * background to tell blended, additive and tinted particles apart.
 */
#include "engine/particles/particle_effect_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_emitter.h"
#include "engine/renderer/matrix_stack.h"
#include "tests/engine/particles/particle_fixture.h"
#include "tools/trigger/trigger_writer.h"

namespace kx::engine::particles {
namespace {

using test::ParticleTest;
using tools::trigger::EffectFile;

class ManagerTest : public ParticleTest {
protected:
    void writeEffect(const std::string& path, const EffectFile& f) {
        writeText(path, tools::trigger::writeXml(f));
    }
    // Starts from a value that no test sets, so that a name without an entry does not pass for a
    // real budget when getBudget leaves b alone.
    s32 budget(const std::string& name) {
        s32 b = -12345;
        manager().getBudget(name, b);
        return b;
    }
};

TEST_F(ManagerTest, BudgetsKeepTheSmallestAndLendWhatTheyHave) {
    ParticleEffectManager& m = manager();
    EXPECT_EQ(m.takeBudget("free", 1000), 1000);  // no entry: unlimited
    m.setBudget("b", 5);
    // Eight are asked for and five are left, so five are granted and the entry falls to 0.
    EXPECT_EQ(m.takeBudget("b", 8), 5);
    EXPECT_EQ(budget("b"), 0);
    m.returnBudget("b", 3);
    EXPECT_EQ(budget("b"), 3);
    // Giving particles back to a name without a budget must not create an entry, which would turn
    // unlimited into 3.
    m.returnBudget("free", 3);
    s32 unused;
    EXPECT_FALSE(m.getBudget("free", unused));
    // The entry stands at 3, and a later, larger limit does not raise it.
    m.setBudget("b", 10);
    EXPECT_EQ(budget("b"), 3);
    // A negative budget grants itself once, then is 0.
    m.setBudget("neg", -4);
    EXPECT_EQ(m.takeBudget("neg", 2), -4);
    EXPECT_EQ(m.takeBudget("neg", 2), 0);

    // Two files of one name with 200 and 100 leave 100 in either order.
    EffectFile big{"same", 200, {basic()}}, small{"same", 100, {basic()}};
    writeEffect("big.xml", big);
    writeEffect("small.xml", small);
    for (auto order : {std::vector<const char*>{"big.xml", "small.xml"},
                       std::vector<const char*>{"small.xml", "big.xml"}}) {
        m.destroyAll();
        EXPECT_FALSE(m.getBudget("b", unused));  // forgotten with the effects
        for (const char* path : order) {
            ASSERT_NE(m.createEffect(path, nullptr, 1.0f, 0xFFFFFFFF), nullptr);
        }
        // The smaller limit wins whichever file comes first, and creating the effects takes
        // nothing from it yet.
        EXPECT_EQ(budget("same"), 100);
    }
}

TEST_F(ManagerTest, EffectsAreCreatedFoundAndDestroyedByName) {
    ParticleEffectManager& m = manager();
    writeEffect("a.xml", {"a", -1, {basic()}});
    writeEffect("b.xml", {"b", -1, {basic()}});
    // An effect whose file can't be loaded is not kept in the list.
    EXPECT_EQ(m.createEffect("missing.xml", nullptr, 1.0f, 1), nullptr);
    EXPECT_TRUE(m.getEffects().empty());
    ParticleEffect* a1 = m.createEffect("a.xml", nullptr, 1.0f, 1);
    ParticleEffect* b = m.createEffect("b.xml", nullptr, 1.0f, 1);
    ParticleEffect* a2 = m.createEffect("a.xml", nullptr, 1.0f, 1);
    ASSERT_NE(a2, nullptr);
    EXPECT_FALSE(a1->active);
    // Of two effects with one name the first created is found, while setStateByName and
    // destroyEffectsByName reach both. Names are case-sensitive.
    EXPECT_EQ(m.findEffect("a"), a1);
    EXPECT_TRUE(m.hasEffect("b"));
    EXPECT_FALSE(m.hasEffect("A"));
    EXPECT_EQ(m.findEffect("c"), nullptr);
    m.setStateByName("a", ParticleEffect::Start);
    EXPECT_TRUE(a1->active && a2->active);
    EXPECT_FALSE(b->active);
    m.setStateByName("nothing", ParticleEffect::Start);
    m.destroyEffectsByName("a");
    EXPECT_EQ(m.getEffects().size(), 1u);
    // a1 has been destroyed by now, so containsEffect and destroyEffect may compare the pointer
    // with their list but must not follow it.
    EXPECT_FALSE(m.containsEffect(a1));
    m.destroyEffect(a1);  // no longer listed: nothing
    m.destroyEffect(b);
    EXPECT_TRUE(m.getEffects().empty());
}

TEST_F(ManagerTest, UpdateRunsActiveEffectsOfTheMask) {
    ParticleEffectManager& m = manager();
    writeEffect("a.xml", {"a", -1, {basic()}});
    ParticleEffect* inGroup = m.createEffect("a.xml", nullptr, 1.0f, 0b01);
    ParticleEffect* other = m.createEffect("a.xml", nullptr, 1.0f, 0b10);
    ParticleEffect* idle = m.createEffect("a.xml", nullptr, 1.0f, 0b01);
    inGroup->setState(ParticleEffect::Start);
    other->setState(ParticleEffect::Start);
    // Mask 0b01 shares no bit with the group 0b10 of the second effect, which stays active but
    // does not advance. The third is in the group but was never started.
    m.update(0.1f, 0b01);
    EXPECT_EQ(inGroup->getEmitters()[0]->getParticleCount(), 1u);
    EXPECT_EQ(other->getEmitters()[0]->getParticleCount(), 0u);
    EXPECT_TRUE(other->active);
    EXPECT_EQ(idle->getEmitters()[0]->getParticleCount(), 0u);
}

class ManagerDrawTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would use a renderer that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        renderer().setClearColor(math::ColorRGB(64, 64, 64));
        writeTexture("red", "textures.fx", 4, 4, 0x80FF0000);
    }
    // A 16-pixel particle centred on HUD pixel (x, y).
    static ParticleEmitterSettings square(s32 blend, s16 group) {
        ParticleEmitterSettings s = basic();
        s.textureName = "fx/red.png";
        // Equal bounds leave no room for a random size or a change over the particle's life, so
        // the covered pixels are known.
        s.sizeMinStart = s.sizeMaxStart = s.sizeMinEnd = s.sizeMaxEnd = 16;
        s.blendMode = blend;
        s.renderGroup = group;
        return s;
    }
    // Group -1 draws the emitters of all groups.
    void drawGroup(s32 group) {
        hudFrame([&] { manager().render(group); });
    }
    static void expectNear(u32 rgb, u32 expected) {
        for (u32 shift : {16u, 8u, 0u}) {
            const int a = int((rgb >> shift) & 0xFF), b = int((expected >> shift) & 0xFF);
            // Each channel may be off by 2, which leaves room for the rounding of alpha 0x80 in
            // the blend.
            EXPECT_NEAR(a, b, 2) << std::hex << rgb << " vs " << expected;
        }
    }
};

TEST_F(ManagerDrawTest, BlendedAndAdditiveParticlesReachThePixels) {
    ParticleEffectManager& m = manager();
    ParticleEmitterSettings additive = square(1, 2);
    // Moves the additive square 16 pixels to the right, so that the two squares touch but do not
    // overlap.
    additive.offsetX = 16;
    files_.writeFile("pair.trigger",
                     tools::trigger::writeTrigger({"pair", -1, {square(0, 1), additive}}));
    ParticleEffect* e = m.createEffect("pair.trigger", nullptr, 1.0f, 0xFFFFFFFF);
    ASSERT_NE(e, nullptr);
    e->setPosition(16, -24, 0);
    e->setState(ParticleEffect::Start);
    m.update(0.01f, 0xFFFFFFFF);

    drawGroup(-1);
    // Half-transparent red over grey: blended, then added.
    expectNear(rgb(16, 24), 0xA02020);
    expectNear(rgb(32, 24), 0xC04040);
    EXPECT_EQ(rgb(50, 24), 0x404040u);
    EXPECT_EQ(renderer().getBlendMode(), 0);

    drawGroup(2);
    EXPECT_EQ(rgb(16, 24), 0x404040u);
    expectNear(rgb(32, 24), 0xC04040);

    // A group that no emitter has draws nothing and still resets the states.
    renderer::MatrixStack& stack = *renderer::MatrixStack::getInstance();
    stack.mode = 3;
    // Leaves a shifted matrix on the stack of mode 3, which render must replace with the identity
    // even though it draws nothing.
    stack.load(math::Matrix44::getTranslation(0.5f, 0, 0));
    stack.mode = 1;
    drawGroup(9);
    EXPECT_EQ(rgb(16, 24), 0x404040u);
    EXPECT_EQ(rgb(32, 24), 0x404040u);
    stack.mode = 3;
    EXPECT_EQ(stack.getTop(), math::Matrix44());
    stack.mode = 1;

    // Finished effects are skipped until started again.
    e->setState(ParticleEffect::Kill);
    drawGroup(-1);
    EXPECT_EQ(rgb(16, 24), 0x404040u);
}

TEST_F(ManagerDrawTest, ColouredParticlesTintTheTexture) {
    writeTexture("white", "textures.fx", 4, 4, 0xFFFFFFFF);
    ParticleEmitterSettings s = square(0, 0);
    s.textureName = "fx/white.png";
    s.colorEnabled = true;
    // All four bounds are the same opaque green, so neither the random choice nor the particle's
    // age changes the tint, and white times green is exactly 0x00FF00.
    for (u8* c : {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor}) {
        c[0] = 0, c[1] = 255, c[2] = 0, c[3] = 255;
    }
    writeEffect("green.xml", {"green", -1, {s}});
    ParticleEffect* e = manager().createEffect("green.xml", nullptr, 1.0f, 0xFFFFFFFF);
    ASSERT_NE(e, nullptr);
    e->setPosition(32, -24, 0);
    e->setState(ParticleEffect::Start);
    manager().update(0.01f, 0xFFFFFFFF);
    drawGroup(-1);
    EXPECT_EQ(rgb(32, 24), 0x00FF00u);
    // Twelve pixels left of the centre is outside the square, which reaches eight, so the
    // background shows.
    EXPECT_EQ(rgb(20, 24), 0x404040u);
}

}  // namespace
}  // namespace kx::engine::particles
