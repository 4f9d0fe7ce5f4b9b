/*
 * Loads particle effects from their XML and binary trigger forms, checks that both give the same
 * settings, and follows effects through start, stop, kill and reload. load picks the form from the
 * path, whereas loadXml and loadBinary read one form directly, and tests that compare the forms
 * rely on that. Stand-alone effects advance through their own update and may follow a world
 * object; effects made for a scene put their emitters into it and are advanced by the scene.
 * Effects hold on to neither kind of owner, so both are destroyed early here to show that nothing
 * is left pointing at them.
 */
#include "engine/particles/particle_effect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene2d/world_scene.h"
#include "tests/engine/particles/particle_fixture.h"
#include "tools/trigger/trigger_writer.h"

namespace kx::engine::particles {
namespace {

using test::ParticleTest;
using tools::trigger::EffectFile;

// Every field the two forms carry, with values that survive both.
ParticleEmitterSettings fullRecord() {
    ParticleEmitterSettings s = ParticleTest::basic();
    s.maxParticles = 40;
    s.renderGroup = 3;
    s.offsetX = 1.5f;
    s.offsetY = -2.25f;
    s.textureName = "fx/atlas.png";
    s.frameSize = 32;
    // One animation for each play mode. The frame times are inverses of whole frame rates (0.125
    // is 8 a second), so they survive the XML form, which stores "fps".
    s.animations = {{0, 3, 0.125f, FrameAnimation::Once},
                    {4, 7, 0.5f, FrameAnimation::PingPong},
                    {1, 2, 0.25f, FrameAnimation::Stretch},
                    {2, 5, 0.0625f, FrameAnimation::Loop}};
    s.emissionShape = ParticleEmitterSettings::Rectangle;
    s.rectMinX = -3, s.rectMaxX = 3, s.rectMinY = -0.5f, s.rectMaxY = 0.5f;
    s.forceMinX = -1, s.forceMaxX = 1, s.forceMinY = 0.5f, s.forceMaxY = 2;
    s.blendMode = 1;
    s.preGenTime = 0.5f, s.preGenStep = 0.125f;
    s.emissionType = ParticleEmitterSettings::Timed;
    s.emissionParticles = 12.5f;
    s.emissionLifetime = 3;
    s.velocityMinX = -4, s.velocityMaxX = 4, s.velocityMinY = 1, s.velocityMaxY = 6;
    s.lifeMin = 0.75f, s.lifeMax = 1.5f;
    s.sizeMinStart = 2, s.sizeMaxStart = 4, s.sizeMinEnd = 6, s.sizeMaxEnd = 8;
    s.weightMinStart = 0.25f, s.weightMaxStart = 0.5f, s.weightMinEnd = 1, s.weightMaxEnd = 2;
    s.rotationMinStart = -45, s.rotationMaxStart = 45, s.rotationMinSpeed = 10;
    s.rotationMaxSpeed = 90;
    s.frameMinStart = 0, s.frameMaxStart = 2;
    s.colorEnabled = true;
    // The rows differ from one another, and the middle two hold four different bytes each, so a
    // swapped channel or a swapped bound shows up in the comparison.
    const u8 colours[4][4] = {{255, 0, 0, 128}, {1, 2, 3, 4}, {10, 20, 30, 40}, {0, 0, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        u8* c[4] = {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor};
        std::copy(colours[i], colours[i] + 4, c[i]);
    }
    s.fadeIn = 0.25f, s.fadeOut = 0.5f;
    return s;
}

void expectSameSettings(const ParticleEmitterSettings& a, const ParticleEmitterSettings& b) {
    EXPECT_EQ(a.maxParticles, b.maxParticles);
    EXPECT_EQ(a.renderGroup, b.renderGroup);
    EXPECT_EQ(a.textureName, b.textureName);
    EXPECT_EQ(a.frameSize, b.frameSize);
    // Fatal, because the loop below indexes both lists by the length of the first. It ends this
    // helper alone, not the calling test.
    ASSERT_EQ(a.animations.size(), b.animations.size());
    for (size_t i = 0; i < a.animations.size(); ++i) {
        EXPECT_EQ(a.animations[i].start, b.animations[i].start) << i;
        EXPECT_EQ(a.animations[i].end, b.animations[i].end) << i;
        EXPECT_FLOAT_EQ(a.animations[i].frameTime, b.animations[i].frameTime) << i;
        EXPECT_EQ(a.animations[i].mode, b.animations[i].mode) << i;
    }
    // Pointers to members let one loop compare the float fields, and a failure prints the position
    // in this table. A float field added to the settings is not compared until it is listed here.
    const float ParticleEmitterSettings::*floats[] = {
        &ParticleEmitterSettings::offsetX,          &ParticleEmitterSettings::offsetY,
        &ParticleEmitterSettings::rectMinX,         &ParticleEmitterSettings::rectMaxX,
        &ParticleEmitterSettings::rectMinY,         &ParticleEmitterSettings::rectMaxY,
        &ParticleEmitterSettings::emissionRadius,   &ParticleEmitterSettings::forceMinX,
        &ParticleEmitterSettings::forceMaxX,        &ParticleEmitterSettings::forceMinY,
        &ParticleEmitterSettings::forceMaxY,        &ParticleEmitterSettings::preGenTime,
        &ParticleEmitterSettings::preGenStep,       &ParticleEmitterSettings::emissionParticles,
        &ParticleEmitterSettings::emissionLifetime, &ParticleEmitterSettings::velocityMinX,
        &ParticleEmitterSettings::velocityMaxX,     &ParticleEmitterSettings::velocityMinY,
        &ParticleEmitterSettings::velocityMaxY,     &ParticleEmitterSettings::lifeMin,
        &ParticleEmitterSettings::lifeMax,          &ParticleEmitterSettings::sizeMinStart,
        &ParticleEmitterSettings::sizeMaxStart,     &ParticleEmitterSettings::sizeMinEnd,
        &ParticleEmitterSettings::sizeMaxEnd,       &ParticleEmitterSettings::weightMinStart,
        &ParticleEmitterSettings::weightMaxStart,   &ParticleEmitterSettings::weightMinEnd,
        &ParticleEmitterSettings::weightMaxEnd,     &ParticleEmitterSettings::rotationMinStart,
        &ParticleEmitterSettings::rotationMaxStart, &ParticleEmitterSettings::rotationMinSpeed,
        &ParticleEmitterSettings::rotationMaxSpeed, &ParticleEmitterSettings::fadeIn,
        &ParticleEmitterSettings::fadeOut,          &ParticleEmitterSettings::aspect,
    };
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_FLOAT_EQ(a.*floats[i], b.*floats[i]) << "float field " << i;
    }
    EXPECT_EQ(a.blendMode, b.blendMode);
    EXPECT_EQ(a.emissionType, b.emissionType);
    EXPECT_EQ(a.emissionShape, b.emissionShape);
    EXPECT_EQ(a.frameMinStart, b.frameMinStart);
    EXPECT_EQ(a.frameMaxStart, b.frameMaxStart);
    EXPECT_EQ(a.colorEnabled, b.colorEnabled);
    // The colours are plain byte arrays, which EXPECT_EQ would compare by address, so their four
    // bytes are compared instead.
    EXPECT_EQ(0, std::memcmp(a.minStartColor, b.minStartColor, 4));
    EXPECT_EQ(0, std::memcmp(a.maxStartColor, b.maxStartColor, 4));
    EXPECT_EQ(0, std::memcmp(a.minEndColor, b.minEndColor, 4));
    EXPECT_EQ(0, std::memcmp(a.maxEndColor, b.maxEndColor, 4));
}

class EffectTest : public ParticleTest {
protected:
    // Both files share a stem, so load would find the trigger file even when given the .xml path.
    void writeBoth(const std::string& stem, const EffectFile& f) {
        writeText(stem + ".xml", tools::trigger::writeXml(f));
        files_.writeFile(stem + ".trigger", tools::trigger::writeTrigger(f));
    }
    // The default event element has a name but no "max_particles", so such an effect sets no
    // budget.
    static std::string xmlEffect(const std::string& body,
                                 const std::string& event = "<GameEvent name=\"fx\">") {
        return "<?xml version=\"1.0\"?>\n" + event + "\n" + body + "\n</GameEvent>\n";
    }
    // Names a texture in each emitter, because an emitter whose texture can't be found makes the
    // whole load fail.
    static std::string emitterXml(const std::string& attributes, const std::string& children) {
        return "<ParticleEmitter " + attributes + ">\n<Texture filename=\"fx/spark.png\"/>\n" +
               children + "\n</ParticleEmitter>";
    }
};

TEST_F(EffectTest, BothFormsReadIntoTheSameSettings) {
    ParticleEmitterSettings second = fullRecord();
    // The second record covers what the first leaves out: the circle shape with its radius, an
    // empty animation list and a frame size of 0.
    second.emissionShape = ParticleEmitterSettings::Circle;
    second.rectMinX = second.rectMaxX = second.rectMinY = second.rectMaxY = 0;
    second.emissionRadius = 7;
    second.textureName = "fx/spark.png";
    second.animations.clear();
    second.frameSize = 0;
    writeBoth("fx/both", {"both", 300, {fullRecord(), second}});

    ParticleEffect xml(nullptr, 1), binary(nullptr, 1);
    // The form-specific loaders are needed here: load would take the trigger file for both paths,
    // and the comparison would be of one form with itself.
    ASSERT_TRUE(xml.loadXml("fx/both.xml"));
    ASSERT_TRUE(binary.loadBinary("fx/both.trigger"));
    EXPECT_EQ(xml.getName(), "both");
    EXPECT_EQ(binary.getName(), "both");
    EXPECT_EQ(xml.getFileName(), "fx/both.xml");
    // The binary loader records no file name, which is why such an effect has nothing to read on
    // Reload.
    EXPECT_EQ(binary.getFileName(), "");
    ASSERT_EQ(xml.getEmitters().size(), 2u);
    ASSERT_EQ(binary.getEmitters().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectSameSettings(xml.getEmitters()[i]->getSettings(),
                           binary.getEmitters()[i]->getSettings());
    }
    s32 budget = 0;
    ASSERT_TRUE(manager().getBudget("both", budget));
    EXPECT_EQ(budget, 300);
    // Colours end in D3DCOLOR byte order: r 255, g 0, b 0, a 128 is 00 00 FF 80.
    const u8 expected[4] = {0x00, 0x00, 0xFF, 0x80};
    EXPECT_EQ(0, std::memcmp(binary.getEmitters()[0]->getSettings().minStartColor, expected, 4));
}

TEST_F(EffectTest, AnXmlPathTriesTheTriggerFileFirst) {
    ParticleEmitterSettings s = basic();
    EffectFile binaryForm{"from-trigger", -1, {s}};
    // The two forms carry different names, so the name of a loaded effect tells which file it came
    // from.
    EffectFile xmlForm{"from-xml", -1, {s, s}};
    writeText("a.xml", tools::trigger::writeXml(xmlForm));
    files_.writeFile("a.trigger", tools::trigger::writeTrigger(binaryForm));
    writeText("b.xml", tools::trigger::writeXml(xmlForm));
    writeText("c.xml", tools::trigger::writeXml(xmlForm));
    files_.writeFile("c.trigger", {});  // empty
    writeText("d.xml", tools::trigger::writeXml(xmlForm));
    std::vector<u8> cut = tools::trigger::writeTrigger(binaryForm);
    // Three bytes short, the trigger file fails partway through its record, and load must still
    // turn to the XML file.
    cut.resize(cut.size() - 3);
    files_.writeFile("d.trigger", cut);
    writeText("e.trigger.xml", tools::trigger::writeXml(xmlForm));

    struct Case {
        const char* path;
        bool loads;
        const char* name;
    };
    // An .xml path falls back to XML when the trigger file is absent, empty or cut short. A
    // .trigger path does not: c.trigger fails although c.xml would load. A path without an
    // extension fails even with b.xml present, and so does one ending in upper-case .XML.
    for (const Case& c : {Case{"a.xml", true, "from-trigger"}, Case{"b.xml", true, "from-xml"},
                          Case{"c.xml", true, "from-xml"}, Case{"d.xml", true, "from-xml"},
                          Case{"a.trigger", true, "from-trigger"}, Case{"c.trigger", false, ""},
                          Case{"b", false, ""}, Case{"e.trigger.XML", false, ""}}) {
        ParticleEffect e(nullptr, 1);
        EXPECT_EQ(e.load(c.path, 1.0f), c.loads) << c.path;
        // A failed load leaves the name of a new effect empty.
        EXPECT_EQ(e.getName(), c.name) << c.path;
    }
}

TEST_F(EffectTest, XmlRecordsFollowTheEmitterElements) {
    // Three emitter elements, with children placed before, between and after them, show which
    // record a child fills: the one whose element is open at that point. The last end tag has a
    // space before its bracket and must still close its record, or the trailing RenderGroup would
    // overwrite 2 with 7.
    const std::string text = xmlEffect(
        // Before any emitter: no record to fill.
        "<Emission type=\"continuous\" particles=\"5\"/>\n" +
        emitterXml("max_particles=\"0\" x=\"1\" y=\"1\"", "<RenderGroup value=\"9\"/>") + "\n" +
        // Self-closing: a record of its own that later children do not fill.
        "<ParticleEmitter max_particles=\"4\" x=\"2\" y=\"10\"/>\n" +
        "<Emission type=\"timed\" particles=\"5\"/>\n" +
        "<ParticleEmitter max_particles=\"40000\">\n<Texture filename=\"fx/spark.png\"/>\n" +
        "<RenderGroup value=\"2\"/><Emission type=\"what\" particles=\"3\"/>\n" +
        "<Animation start=\"1\" end=\"2\"/><Color enable=\"TRUE\"/>\n"
        "<BlendMode type=\"Add\"/></ParticleEmitter >\n" +
        // After the last end tag: nothing to fill either.
        "<RenderGroup value=\"7\"/>");
    writeText("fx/rules.xml", text);
    ParticleEffect e(nullptr, 1);
    // The self-closing record has no texture name: an asset of empty name.
    writeTexture("", "", 8, 8, 0xFFFFFFFF);
    ASSERT_TRUE(e.loadXml("fx/rules.xml"));
    // The record with max_particles 0 counts but makes no emitter.
    ASSERT_EQ(e.getEmitters().size(), 2u);
    const ParticleEmitterSettings& a = e.getEmitters()[0]->getSettings();
    EXPECT_EQ(a.maxParticles, 4);
    EXPECT_FLOAT_EQ(a.offsetX, 2);
    // The XML form counts y downwards and the settings count it upwards, so 10 becomes -10.
    EXPECT_FLOAT_EQ(a.offsetY, -10);
    EXPECT_EQ(a.renderGroup, -1);
    // The "timed" element after the self-closing emitter was ignored, so type and particle count
    // keep their defaults.
    EXPECT_EQ(a.emissionType, ParticleEmitterSettings::Burst);
    EXPECT_FLOAT_EQ(a.emissionParticles, 0);
    const ParticleEmitterSettings& b = e.getEmitters()[1]->getSettings();
    // The field is a signed 16-bit number: 40000 would wrap to -25536, a negative limit.
    EXPECT_EQ(b.maxParticles, 32767);  // held at the limit, not wrapped
    EXPECT_EQ(b.renderGroup, 2);
    EXPECT_EQ(b.emissionType, ParticleEmitterSettings::Burst);  // unknown type: unchanged
    // An unknown type does not discard the element, and its other attributes are still read.
    EXPECT_FLOAT_EQ(b.emissionParticles, 3);
    ASSERT_EQ(b.animations.size(), 1u);
    EXPECT_FLOAT_EQ(b.animations[0].frameTime, 0.0f);  // no "fps"
    EXPECT_EQ(b.animations[0].mode, FrameAnimation::Loop);
    // "TRUE" and "Add" are not recognised in this spelling, so the colour switch stays off and the
    // blend mode stays 0.
    EXPECT_FALSE(b.colorEnabled);
    EXPECT_EQ(b.blendMode, 0);
    // Colour bytes of an XML record start at 0.
    EXPECT_EQ(b.maxEndColor[3], 0);
    // No "max_particles" on the event: no budget.
    s32 budget = 0;
    EXPECT_FALSE(manager().getBudget("fx", budget));
}

TEST_F(EffectTest, XmlFailuresLeaveTheEffectAsItWas) {
    writeText("good.xml", xmlEffect(emitterXml("max_particles=\"5\"", "")));
    // An event element without a name is refused before the emitters already loaded are touched.
    writeText("noname.xml", xmlEffect(emitterXml("max_particles=\"5\"", ""), "<GameEvent>"));
    writeText("notexture.xml",
              xmlEffect(emitterXml("max_particles=\"5\"", "") + "\n" +
                        "<ParticleEmitter max_particles=\"5\"><Texture filename=\"none\"/>"
                        "</ParticleEmitter>"));
    ParticleEffect e(nullptr, 1);
    ASSERT_TRUE(e.loadXml("good.xml"));
    EXPECT_FALSE(e.loadXml("missing.xml"));
    EXPECT_EQ(e.getEmitters().size(), 1u);
    EXPECT_FALSE(e.loadXml("noname.xml"));
    EXPECT_EQ(e.getEmitters().size(), 1u);
    // The emitters made before the one that failed stay.
    EXPECT_FALSE(e.loadXml("notexture.xml"));
    EXPECT_EQ(e.getEmitters().size(), 1u);
}

TEST_F(EffectTest, ScaleMultipliesDistancesAndSpeedsOnly) {
    ParticleEmitterSettings rect = basic();
    rect.emissionShape = ParticleEmitterSettings::Rectangle;
    rect.rectMinX = -10, rect.rectMaxX = 10, rect.rectMinY = -1, rect.rectMaxY = 1;
    rect.velocityMaxY = 3;
    rect.lifeMax = 100;
    rect.rotationMaxSpeed = 5;
    ParticleEmitterSettings circle = basic();
    circle.emissionShape = ParticleEmitterSettings::Circle;
    circle.emissionRadius = 10;
    writeBoth("scaled", {"scaled", -1, {rect, circle}});
    for (const char* path : {"scaled.xml", "scaled.trigger"}) {
        ParticleEffect e(nullptr, 1);
        ASSERT_TRUE(e.load(path, 2.0f)) << path;
        const ParticleEmitterSettings& r = e.getEmitters()[0]->getSettings();
        // With scale 2 the rectangle's edges and the velocity double, while life and rotation
        // speed keep the values of the file.
        EXPECT_FLOAT_EQ(r.rectMinX, -20) << path;
        EXPECT_FLOAT_EQ(r.rectMaxX, 20);
        EXPECT_FLOAT_EQ(r.velocityMaxY, 6);
        EXPECT_FLOAT_EQ(r.sizeMaxStart, 2);  // 8 x 2 x 0.125
        EXPECT_FLOAT_EQ(r.lifeMax, 100);
        EXPECT_FLOAT_EQ(r.rotationMaxSpeed, 5);
        // The radius of a circle is not scaled, unlike the sides of a rectangle.
        EXPECT_FLOAT_EQ(e.getEmitters()[1]->getSettings().emissionRadius, 10);
    }
    s32 budget;
    EXPECT_FALSE(manager().getBudget("scaled", budget));  // binary -1: none
}

TEST_F(EffectTest, StandAloneEffectsEndByThemselvesAndFollowTheirObject) {
    // An object whose position the test sets directly, standing in for whatever an effect can be
    // attached to.
    struct Target : WorldObject {
        math::Vector3 at;
        math::Vector3 getPosition() const override { return at; }
    };
    ParticleEmitterSettings s = basic();
    s.lifeMin = s.lifeMax = 0.5f;
    // No puff.trigger exists yet, so load falls through to the XML file and the effect keeps a
    // file name for the Reload further down.
    writeText("puff.xml", tools::trigger::writeXml({"puff", -1, {s, s}}));
    auto target = std::make_unique<Target>();
    target->at = {5, 6, 7};
    ParticleEffect e(target.get(), 1);
    ASSERT_TRUE(e.load("puff.xml", 1.0f));
    e.setState(ParticleEffect::Start);
    EXPECT_TRUE(e.active);
    // A quarter second is half of the particles' life of 0.5, so the effect must still be running.
    e.update(0.25f);
    EXPECT_TRUE(e.active);
    EXPECT_FLOAT_EQ(e.getEmitters()[1]->origin.x, 5);
    // The origin takes x and y from the followed object but not its z of 7.
    EXPECT_FLOAT_EQ(e.getEmitters()[1]->origin.z, 0);
    EXPECT_FLOAT_EQ(e.getEmitters()[1]->getParticles().front().y, 6);
    // The object goes: the effect stays where it was.
    target.reset();
    EXPECT_EQ(e.getFollowed(), nullptr);
    // The particles are now 0.75 seconds old, past their life of 0.5. With no live particle left
    // in either emitter the effect ends by itself, and its origin keeps the last position of the
    // object.
    e.update(0.5f);
    EXPECT_FALSE(e.active);
    EXPECT_FLOAT_EQ(e.getEmitters()[0]->origin.y, 6);

    // Stop emitting keeps the live particles; kill removes them.
    e.setState(ParticleEffect::Start);
    e.update(0.1f);
    e.setState(ParticleEffect::StopEmitting);
    EXPECT_FALSE(e.getEmitters()[0]->emitting);
    EXPECT_EQ(e.getEmitters()[0]->getParticleCount(), 1u);
    e.setState(ParticleEffect::Kill);
    EXPECT_FALSE(e.active);
    EXPECT_EQ(e.getEmitters()[0]->getParticleCount(), 0u);
    // A value that names no state must be ignored.
    e.setState(7);

    // Reload reads the XML file again and restarts a running effect.
    e.setState(ParticleEffect::Start);
    e.setState(ParticleEffect::Reload);
    // Reload replaces the emitters instead of adding to them: two before, two after. They emit
    // again because the effect was running.
    ASSERT_EQ(e.getEmitters().size(), 2u);
    EXPECT_TRUE(e.getEmitters()[0]->emitting);
    ParticleEffect binary(nullptr, 1);
    files_.writeFile("puff.trigger", tools::trigger::writeTrigger({"puff", -1, {s}}));
    ASSERT_TRUE(binary.load("puff.trigger", 1.0f));
    binary.setState(ParticleEffect::Reload);  // no XML file name: left empty
    EXPECT_TRUE(binary.getEmitters().empty());
}

TEST_F(EffectTest, InSceneEffectsLiveInTheirScene) {
    ParticleEmitterSettings s = basic();
    s.lifeMin = s.lifeMax = 0.5f;
    writeText("scene.xml", tools::trigger::writeXml({"scene", -1, {s}}));
    auto scene = std::make_unique<scene2d::WorldScene>();
    // An effect made for a scene joins it on Start, when its emitter becomes a member of the
    // scene.
    ParticleEffect e(scene.get(), 0, 1);
    ASSERT_TRUE(e.load("scene.xml", 1.0f));
    e.setState(ParticleEffect::Start);
    ASSERT_EQ(scene->getMembers().size(), 1u);
    // The depth is passed on to the emitters, as these are what the scene holds.
    e.setDepth(3);
    EXPECT_FLOAT_EQ(scene->getMembers().front()->getDepth(), 3);
    // The manager's calls leave it alone; the scene runs it.
    e.update(1.0f);
    EXPECT_EQ(e.getEmitters()[0]->getParticleCount(), 0u);
    scene->update(0.1f);
    EXPECT_EQ(e.getEmitters()[0]->getParticleCount(), 1u);
    scene->update(1.0f);
    // The particle has outlived its 0.5 seconds, but unlike a stand-alone effect this one does not
    // end when its emitters run empty.
    e.update(1.0f);
    EXPECT_TRUE(e.active);  // until killed
    // A second start lists the emitters again, as specified.
    e.setState(ParticleEffect::Start);
    // The same emitter is now listed twice, and Kill has to remove both entries, or the scene
    // would keep a pointer to an emitter that can be destroyed.
    EXPECT_EQ(scene->getMembers().size(), 2u);
    e.setState(ParticleEffect::Kill);
    EXPECT_TRUE(scene->getMembers().empty());
    EXPECT_FALSE(e.active);

    // The scene goes first: the effect forgets it and its emitters with it.
    e.setState(ParticleEffect::Start);
    // Destroying the scene must clear the pointers in the effect and its emitters, since Kill and
    // destroyEmitters below would otherwise reach into freed memory.
    scene.reset();
    EXPECT_EQ(e.getScene(), nullptr);
    EXPECT_EQ(e.getEmitters()[0]->getScene(), nullptr);
    e.setState(ParticleEffect::Kill);
    e.destroyEmitters();
}

// What the emitters' hostile-settings test covers, reached through both file forms.
TEST_F(EffectTest, HostileFilesOfBothFormsStartAndRun) {
    ParticleEmitterSettings denormal = basic();
    // The smallest positive float. It is above zero, so the emitter has time to simulate in
    // advance, but far too little to fill even one step.
    denormal.preGenTime = 1.4e-45f;
    ParticleEmitterSettings lifeless = basic();
    lifeless.emissionParticles = 2e9f;
    // A huge emission with a life of zero: the particles must end at once instead of filling the
    // emitter.
    lifeless.lifeMin = lifeless.lifeMax = 0;
    ParticleEmitterSettings endless = basic();
    endless.lifeMin = 1;
    // An infinite life makes age divided by life zero or undefined, and both colour and fade are
    // switched on so that they have to cope with it.
    endless.lifeMax = std::numeric_limits<float>::infinity();
    endless.colorEnabled = true;
    endless.fadeIn = 0.5f;
    writeBoth("fx/hostile", {"hostile", -1, {denormal, lifeless, endless}});
    for (const char* path : {"fx/hostile.xml", "fx/hostile.trigger"}) {
        SCOPED_TRACE(path);
        ParticleEffect e(nullptr, 1);
        // Each form is read by its own loader, since load would choose the trigger file for both
        // paths.
        ASSERT_TRUE(std::string(path).ends_with(".xml") ? e.loadXml(path) : e.loadBinary(path));
        ASSERT_EQ(e.getEmitters().size(), 3u);
        // The tiny value must come through the number parser and the binary reader without being
        // rounded to zero.
        EXPECT_GT(e.getEmitters()[0]->getSettings().preGenTime, 0.0f);
        e.setState(ParticleEffect::Start);
        e.update(0.1f);
        EXPECT_EQ(e.getEmitters()[1]->getParticleCount(), 0u);
        EXPECT_EQ(e.getEmitters()[2]->getParticleCount(), 1u);
        e.setState(ParticleEffect::Kill);
    }
}

TEST_F(EffectTest, BinaryFilesWithOddLengths) {
    ParticleEmitterSettings s = basic();
    // As 16 bits, -25536 and 40000 are the same pattern (65536 - 25536 = 40000). The reader takes
    // it as unsigned and then holds it at 32767, the same limit as in the XML form.
    s.maxParticles = -25536;  // written as the u16 40000
    EffectFile f{"", 7, {s}};
    files_.writeFile("odd.trigger", tools::trigger::writeTrigger(f));
    ParticleEffect e(nullptr, 1);
    ASSERT_TRUE(e.load("odd.trigger", 1.0f));
    // An empty name is accepted in the binary form, whereas an XML event without a name fails to
    // load.
    EXPECT_EQ(e.getName(), "");
    ASSERT_EQ(e.getEmitters().size(), 1u);
    EXPECT_EQ(e.getEmitters()[0]->getSettings().maxParticles, 32767);
}

}  // namespace
}  // namespace kx::engine::particles
