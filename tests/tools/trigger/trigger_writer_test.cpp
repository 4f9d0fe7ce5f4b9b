#include "tools/trigger/trigger_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx::tools::trigger {
namespace {

using engine::particles::FrameAnimation;
using engine::particles::ParticleEmitterSettings;

TEST(TriggerWriterTest, WritesTheHandMadeLayout) {
    ParticleEmitterSettings s;
    s.maxParticles = 3;
    s.offsetX = 1.0f;
    s.offsetY = -2.0f;
    s.renderGroup = 2;
    s.textureName = "t";
    s.animations.push_back({0, 3, 0.25f, FrameAnimation::Stretch});
    s.emissionShape = ParticleEmitterSettings::Rectangle;
    s.rectMaxX = 2.0f;
    s.rectMaxY = 0.5f;
    s.forceMinX = 1.0f;
    s.blendMode = 1;
    s.emissionParticles = 2.0f;
    s.emissionType = ParticleEmitterSettings::Timed;
    s.emissionLifetime = 0.5f;
    s.velocityMinX = 1.0f;
    s.rotationMaxSpeed = 2.0f;
    s.frameMinStart = 1;
    s.frameMaxStart = 2;
    s.colorEnabled = true;
    const u8 colours[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    std::copy(colours[0], colours[0] + 4, s.minStartColor);
    std::copy(colours[1], colours[1] + 4, s.maxStartColor);
    std::copy(colours[2], colours[2] + 4, s.minEndColor);
    std::copy(colours[3], colours[3] + 4, s.maxEndColor);
    s.fadeIn = 0.25f;
    s.fadeOut = 1.0f;

    // clang-format off
    const std::vector<u8> expected = {
        0x02, 0x00, 'f', 'x',            // name length, name
        0x32, 0x00, 0x00, 0x00,          // budget 50
        0x01, 0x00,                      // one emitter
        0x03, 0x00,                      // max particles
        0x00, 0x00, 0x80, 0x3F,          // offset x 1
        0x00, 0x00, 0x00, 0xC0,          // offset y -2, as stored
        0x02, 0x00,                      // render group
        0x01, 0x00, 't',                 // texture name
        0x00, 0x00,                      // frame size
        0x01, 0x00,                      // one animation:
        0x00, 0x00, 0x03, 0x00,          //   start 0, end 3
        0x00, 0x00, 0x80, 0x3E, 0x01,    //   frame time 0.25, stretch
        0x01,                            // shape: rectangle
        0x00, 0x00, 0x00, 0x40,          //   max x 2
        0x00, 0x00, 0x00, 0x3F,          //   max y 0.5
        0x00, 0x00, 0x80, 0x3F,          // force min x 1
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // force max x, min y, max y
        0x01,                            // blend: add
        0, 0, 0, 0,  0, 0, 0, 0,         // pre-generation time, step
        0x00, 0x00, 0x00, 0x40,          // particles 2
        0x02,                            // emission: timed
        0x00, 0x00, 0x00, 0x3F,          // lifetime 0.5
        0x00, 0x00, 0x80, 0x3F,          // velocity min x 1
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // velocity max x, min y, max y
        0, 0, 0, 0,  0, 0, 0, 0,         // life
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // size
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // weight
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // rotation min start, max start, min speed
        0x00, 0x00, 0x00, 0x40,          // rotation max speed 2
        0x01, 0x00, 0x02, 0x00,          // frame start range 1 to 2
        0x01,                            // colour on:
        1, 2, 3, 4,  5, 6, 7, 8,  9, 10, 11, 12,  13, 14, 15, 16,  // r, g, b, a each
        0x00, 0x00, 0x80, 0x3E,          //   fade in 0.25
        0x00, 0x00, 0x80, 0x3F,          //   fade out 1
    };
    // clang-format on
    EXPECT_EQ(writeTrigger({"fx", 50, {s}}), expected);

    // Colour off: neither the colours nor the fades are written; a circle is
    // its radius alone.
    s.colorEnabled = false;
    s.emissionShape = ParticleEmitterSettings::Circle;
    s.emissionRadius = 2.0f;
    const std::vector<u8> plain = writeTrigger({"fx", -1, {s}});
    ASSERT_EQ(plain.size(), expected.size() - 16 - 8 - 4);
    EXPECT_EQ(std::vector<u8>(plain.begin() + 4, plain.begin() + 8),
              (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(plain.back(), 0x00);
}

TEST(TriggerWriterTest, XmlNumbersStayReadable) {
    ParticleEmitterSettings s;
    s.maxParticles = 1;
    s.offsetX = 1e-5f;
    s.offsetY = 2.5f;
    const std::string xml = writeXml({"n", -1, {s}});
    EXPECT_NE(xml.find("x=\"1.0e-05\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("y=\"-2.5\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("max_particles=\"-1\""), std::string::npos);
}

}  // namespace
}  // namespace kx::tools::trigger
