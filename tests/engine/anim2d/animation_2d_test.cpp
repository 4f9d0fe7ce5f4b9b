/*
 * Drives single 2D animations (translation, rotation, scale, colour) through their public calls
 * and pins down playback, the text form of ranges, XML and the binary record. Playback tests set
 * durations and values, start, then step update by fixed seconds, so the expected numbers can be
 * worked out by hand. Storage tests compare with literal attributes or bytes, or copy an animation
 * through save and load. The animations are local to each test, but the invert-Y switch is global,
 * so a test that turns it on must turn it off before it can return early.
 */
#include "engine/anim2d/animation_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/xml/xml_node.h"
#include "engine/anim2d/color_animation_2d.h"
#include "engine/anim2d/position_animation_2d.h"
#include "tools/anim2d/anim2d_writer.h"

namespace kx::engine::anim2d {
namespace {

using xml::XmlNode;

// The node comes back in a unique_ptr, so it can be moved straight into a parent's addChild; for
// loadXml the tests pass e.get() and keep ownership themselves.
std::unique_ptr<XmlNode> element(const std::string& name,
                                 std::initializer_list<std::pair<const char*, const char*>> attrs) {
    auto node = std::make_unique<XmlNode>(name);
    for (const auto& [k, v] : attrs) {
        node->setAttribute(k, v);
    }
    return node;
}

// Each 0.5 s step is a quarter of the 2 s cycle. The fourth lands exactly on 1.0 and must still
// count as running: an animation ends when a step goes past the end, not when it reaches it. The
// fifth step does that, clears the running state and holds progress at 1.0 instead of 1.25.
TEST(Animation2DTest, OneShotRunsToItsEndAndStopsOnTheStepAfter) {
    ScaleAnimation2D a;
    a.setDuration(2.0f);
    a.setValues(0.0f, 1.0f);
    a.start();
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        a.update(0.5f);
        EXPECT_FLOAT_EQ(a.getValue(), expected);
        EXPECT_TRUE(a.isRunning());
    }
    a.update(0.5f);
    EXPECT_FALSE(a.isRunning());
    EXPECT_FLOAT_EQ(a.getValue(), 1.0f);
    EXPECT_FLOAT_EQ(a.getProgress(), 1.0f);
    a.update(0.5f);  // stopped: holds its end
    EXPECT_FLOAT_EQ(a.getValue(), 1.0f);
}

// There is no setValues here: a fresh scale runs from 0 to 1, so its value equals the linear
// progress.
TEST(Animation2DTest, DelayRunsFirstAndItsRestCountsTowardsTheCycle) {
    ScaleAnimation2D a;
    a.setDuration(2.0f);
    a.setDelay(1.0f);
    a.start();
    a.update(0.5f);
    EXPECT_FLOAT_EQ(a.getValue(), 0.0f);
    EXPECT_FLOAT_EQ(a.getDelayLeft(), 0.5f);
    // Of these 0.75 s, 0.5 s uses up the delay and 0.25 s is left for the cycle: 0.25 / 2 = 0.125.
    // Dropping the rest would give 0 and make the start depend on the step size.
    a.update(0.75f);
    EXPECT_FLOAT_EQ(a.getDelayLeft(), 0.0f);
    EXPECT_FLOAT_EQ(a.getProgress(), 0.125f);
}

TEST(Animation2DTest, LoopingSubtractsOneCycleOnEachOverflow) {
    ScaleAnimation2D a;
    a.setDuration(1.0f);
    a.setLooping(true);
    a.start();
    // The steps give 0.75, then 1.5 - 1 = 0.5, then 1.25 - 1 = 0.25. Carrying the excess over
    // keeps the period exact; restarting at 0 would stretch each loop by part of a step.
    for (float expected : {0.75f, 0.5f, 0.25f}) {
        a.update(0.75f);
        EXPECT_FLOAT_EQ(a.getProgress(), expected);
        EXPECT_TRUE(a.isRunning());
    }
}

TEST(Animation2DTest, DirectionsAndTimingCurvesShapeTheProgress) {
    struct Case {
        s32 direction;
        s32 timing;
        float progress;
        float value;
    };
    // Ping-pong doubles the progress on the way out and mirrors it on the way back: 2 * 0.25 and 2
    // * (1 - 0.75) both give 0.5. At 0.25, easeEnds gives (1 - cos(pi / 4)) / 2 = 0.1464 and
    // easeCenter sin(pi / 4) / 2 = 0.3536. The last row fixes the order, direction before curve:
    // (1 - 0.25)^2 = 0.5625, while curve first would give 1 - 0.0625 = 0.9375.
    const Case cases[] = {
        {direction::forward, timing::linear, 0.25f, 0.25f},
        {direction::backward, timing::linear, 0.25f, 0.75f},
        {direction::pingPong, timing::linear, 0.25f, 0.5f},
        {direction::pingPong, timing::linear, 0.5f, 1.0f},
        {direction::pingPong, timing::linear, 0.75f, 0.5f},
        {direction::reversePingPong, timing::linear, 0.25f, 0.5f},
        {direction::reversePingPong, timing::linear, 0.5f, 0.0f},
        {direction::reversePingPong, timing::linear, 0.75f, 0.5f},
        {direction::forward, timing::easeIn, 0.5f, 0.25f},
        {direction::forward, timing::easeOut, 0.5f, 0.75f},
        {direction::forward, timing::easeEnds, 0.5f, 0.5f},
        {direction::forward, timing::easeEnds, 0.25f, 0.1464466f},
        {direction::forward, timing::easeCenter, 0.25f, 0.3535534f},
        {direction::forward, timing::easeCenter, 0.75f, 0.6464466f},
        {direction::backward, timing::easeIn, 0.25f, 0.5625f},
    };
    for (const Case& c : cases) {
        ScaleAnimation2D a;
        a.setDuration(1.0f);
        a.setDirection(c.direction);
        a.setTiming(c.timing);
        a.start();
        // With a duration of 1 s and no delay, the single step in seconds is the progress named in
        // the table.
        a.update(c.progress);
        EXPECT_NEAR(a.getValue(), c.value, 1e-5f)
            << "direction " << c.direction << " timing " << c.timing << " at " << c.progress;
    }
}

// Timing and direction are plain integers, and the setters accept 9 and -1. With such a number
// update still advances the progress but leaves the value as it was, so at 0.5 and 0.75 the value
// is still the 0.25 of the first step.
TEST(Animation2DTest, UnknownDirectionOrTimingKeepsTheOldValue) {
    ScaleAnimation2D a;
    a.setDuration(1.0f);
    a.start();
    a.update(0.25f);
    a.setTiming(9);
    a.update(0.25f);
    EXPECT_FLOAT_EQ(a.getValue(), 0.25f);
    // Timing is made valid again before the direction is spoiled, so that each case is checked by
    // itself.
    a.setTiming(timing::linear);
    a.setDirection(-1);
    a.update(0.25f);
    EXPECT_FLOAT_EQ(a.getValue(), 0.25f);
    EXPECT_FLOAT_EQ(a.getProgress(), 0.75f);
}

TEST(Animation2DTest, ZeroOrUnusableDurationEndsTheCycleAtOnceWithoutInfinity) {
    // In float, 1 / 0 and 1 / denorm_min are both infinite, so a rate taken straight from these
    // durations would spread infinity or NaN into progress, value and matrix. NaN also fails every
    // ordered comparison, so a check such as d <= 0 alone would let it through.
    const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::denorm_min()};
    for (float d : durations) {
        for (bool looping : {false, true}) {
            for (s32 t : {timing::linear, timing::easeEnds, timing::easeCenter}) {
                ScaleAnimation2D a;
                a.setDuration(d);
                a.setLooping(looping);
                a.setDirection(direction::pingPong);
                a.setTiming(t);
                a.setValues(2.0f, 4.0f);
                a.start();
                EXPECT_TRUE(std::isfinite(a.getRate())) << d;
                for (int i = 0; i < 3; ++i) {
                    a.update(0.1f);
                    EXPECT_TRUE(std::isfinite(a.getValue())) << d << " " << looping << " " << t;
                    EXPECT_TRUE(std::isfinite(a.getProgress())) << d;
                    EXPECT_TRUE(std::isfinite(a.getTransform().m[0][0])) << d;
                }
                // A looping animation keeps progress 1.0 as well: with no usable cycle length it
                // stays at the end of the cycle but goes on running, while a one-shot stops.
                EXPECT_FLOAT_EQ(a.getProgress(), 1.0f);
                EXPECT_EQ(a.isRunning(), looping) << d;
            }
        }
    }
}

// One animation is taken through the calls in sequence, each step building on the state the last
// one left. stop keeps the value reached, 0.75, while reset goes back to the begin value and
// leaves the animation stopped.
TEST(Animation2DTest, ControlOperations) {
    ScaleAnimation2D a;
    a.setDuration(1.0f);
    a.pause();  // not running: nothing
    EXPECT_FALSE(a.isPaused());
    a.start();
    a.update(0.5f);
    a.pause();
    // Time passed while paused is dropped, not saved up: after resume, another 0.25 s leads from
    // 0.5 to 0.75, not to 1.0.
    a.update(0.25f);
    EXPECT_FLOAT_EQ(a.getValue(), 0.5f);
    a.start();  // already running: nothing, still paused
    EXPECT_TRUE(a.isPaused());
    EXPECT_FLOAT_EQ(a.getProgress(), 0.5f);
    a.resume();
    a.update(0.25f);
    EXPECT_FLOAT_EQ(a.getValue(), 0.75f);
    a.stop();
    EXPECT_FLOAT_EQ(a.getValue(), 0.75f);
    a.reset();
    EXPECT_FLOAT_EQ(a.getValue(), 0.0f);
    EXPECT_FALSE(a.isRunning());
}

TEST(Animation2DTest, FormatRangeWritesWhatParseRangeReads) {
    struct Case {
        float min, max;
        const char* text;
    };
    // A zero bound is left out, so r(3) stands for 0..3 and r(-2) for -2..0. Equal bounds give a
    // plain number, and a reversed pair collapses to its first bound, 5 for (5, 1). Numbers carry
    // six significant digits, so 0.1234567 becomes 0.123457 and text does not keep floats bit for
    // bit.
    const Case cases[] = {{0, 3, "r(3)"},
                          {-2, 0, "r(-2)"},
                          {1, 3, "r(1),(3)"},
                          {2, 2, "2"},
                          {5, 1, "5"},
                          {0.5f, 0.5f, "0.5"},
                          {0.1234567f, 2, "r(0.123457),(2)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatRange(c.min, c.max), c.text);
    }
}

TEST(Animation2DTest, NameTablesAndFactories) {
    EXPECT_EQ(timingFromName("easecenter"), 4);
    // An unknown name gives 0 rather than an error. The XML loader still refuses such names, as
    // the test for malformed elements shows.
    EXPECT_EQ(timingFromName("bogus"), 0);
    EXPECT_EQ(timingName(3), "easeends");
    EXPECT_EQ(timingName(5), "unknown");
    EXPECT_EQ(directionFromName("reversepingpong"), 3);
    EXPECT_EQ(directionName(-1), "unknown");
    // Both routes, by type number and by type name, must lead to the same kind. The factories
    // return raw pointers that the caller has to own, hence the unique_ptrs.
    for (u8 type : {1, 2, 3}) {
        std::unique_ptr<PositionAnimation2D> a(createAnimation2DByType(type));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(getAnimation2DType(a.get()), type);
        std::unique_ptr<PositionAnimation2D> b(createAnimation2D(getAnimation2DTypeName(a.get())));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getType(), type);
    }
    EXPECT_EQ(createAnimation2DByType(0), nullptr);
    EXPECT_EQ(createAnimation2DByType(4), nullptr);
    // A colour animation is not a position animation, so this factory does not create one and its
    // type name is empty.
    EXPECT_EQ(createAnimation2D("color"), nullptr);
    ColorAnimation2D colour;
    EXPECT_EQ(getAnimation2DTypeName(&colour), "");
    EXPECT_EQ(getAnimation2DType(nullptr), 0);
}

TEST(Animation2DTest, PickInRangeStaysInsideTheRange) {
    EXPECT_EQ(pickInRange({3, 3}), 3);
    // Reversed bounds give the first one, in line with formatRange, which writes 5 for (5, 1).
    EXPECT_EQ(pickInRange({4, 1}), 4);
    // The pick can differ from call to call, so many draws are checked. The lower bound may come
    // up, the upper one may not.
    for (int i = 0; i < 200; ++i) {
        const float v = pickInRange({-1, 2});
        EXPECT_GE(v, -1.0f);
        EXPECT_LT(v, 2.0f);
    }
}

TEST(Animation2DXmlTest, ExplicitTimingOverridesThePreset) {
    auto e = element("scale", {{"duration", "2"}, {"preset", "oscillating"}, {"timing", "linear"}});
    e->addChild(element("begin", {{"scale", "1"}}));
    e->addChild(element("end", {{"scale", "r(2),(3)"}}));
    ScaleAnimation2D a;
    // The element has no direction or looping attribute, so both come from the preset. The timing
    // attribute is present and wins over the preset.
    ASSERT_TRUE(a.loadXml(e.get()));
    EXPECT_EQ(a.getTiming(), timing::linear);
    EXPECT_EQ(a.getDirection(), direction::pingPong);
    EXPECT_TRUE(a.isLooping());
    EXPECT_FLOAT_EQ(a.getDuration(), 2.0f);
    EXPECT_EQ(a.getEndRange(), Range(2, 3));
    // Loading already picks a concrete end within 2..3; getEnd is usable before start.
    EXPECT_GE(a.getEnd(), 2.0f);
    EXPECT_LE(a.getEnd(), 3.0f);
    EXPECT_FALSE(a.isRunning());  // loading does not start
}

TEST(Animation2DXmlTest, ColourComponentsAreBytesExceptAlpha) {
    auto e = element("color", {{"duration", "1"}});
    e->addChild(element("begin", {{"r", "255"}, {"a", "1"}}));
    e->addChild(element("end", {{"g", "r(51)"}}));
    ColorAnimation2D a;
    ASSERT_TRUE(a.loadXml(e.get()));
    // XML holds r, g and b as 0..255 but alpha as 0..1, while memory holds 0..1 throughout: 255
    // becomes 1.0 and an alpha of 1 stays 1.0. A missing component reads as 0. Ranges 0 to 3 are
    // begin r, g, b, a and 4 to 7 the same for end, so range 5 is end g: r(51) means 0..51, which
    // over 255 is 0..0.2.
    EXPECT_FLOAT_EQ(a.getBegin().r, 1.0f);
    EXPECT_FLOAT_EQ(a.getBegin().a, 1.0f);
    EXPECT_FLOAT_EQ(a.getBegin().g, 0.0f);
    EXPECT_EQ(a.getRange(5), Range(0, 0.2f));
    XmlNode saved("color");
    ASSERT_TRUE(a.saveXml(&saved));
    const XmlNode* begin = saved.findChild("begin");
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->getAttribute("r"), "255");
    EXPECT_EQ(begin->getAttribute("a"), "1");
    // b was absent in the source but is written out; the settings below are also written when they
    // hold their defaults.
    EXPECT_EQ(begin->getAttribute("b"), "0");
    EXPECT_EQ(saved.findChild("end")->getAttribute("g"), "r(51)");
    EXPECT_EQ(saved.getAttribute("duration"), "1");
    EXPECT_EQ(saved.getAttribute("delay"), "0");
    EXPECT_EQ(saved.getAttribute("timing"), "linear");
    EXPECT_EQ(saved.getAttribute("direction"), "forward");
    EXPECT_EQ(saved.getAttribute("looping"), "false");
    EXPECT_EQ(saved.getAttribute("preset"), "");
}

TEST(Animation2DXmlTest, EveryKindSurvivesSaveAndLoad) {
    TranslationAnimation2D t;
    // The slots are begin x, y, z, then end x, y, z, each a min/max pair. All six differ, so a
    // swapped axis would show.
    t.setRanges({1, 2}, {-3, 0}, {0, 0}, {4, 4}, {5, 6}, {0, 7});
    RotationAnimation2D r;
    r.setRanges({0, 1.5707964f}, {-0.5f, -0.5f});
    ScaleAnimation2D s;
    s.setRanges({1, 1}, {0.5f, 2});
    ColorAnimation2D c;
    c.setRanges({0, 1}, {0.2f, 0.2f}, {}, {1, 1}, {}, {}, {0.4f, 0.6f}, {0, 0.5f});
    std::vector<Animation2D*> all = {&t, &r, &s, &c};
    for (Animation2D* a : all) {
        a->setDuration(0.5f, 2.0f);
        a->setDelay(0, 1);
        a->setTiming(timing::easeOut);
        a->setDirection(direction::backward);
        a->setLooping(true);
    }
    // Must stay in the order of the list above: copies[i] loads what all[i] saved, and the
    // static_casts below rely on the index to know the concrete type.
    std::unique_ptr<Animation2D> copies[] = {
        std::make_unique<TranslationAnimation2D>(), std::make_unique<RotationAnimation2D>(),
        std::make_unique<ScaleAnimation2D>(), std::make_unique<ColorAnimation2D>()};
    for (size_t i = 0; i < all.size(); ++i) {
        XmlNode node("a");
        ASSERT_TRUE(all[i]->saveXml(&node)) << i;
        ASSERT_TRUE(copies[i]->loadXml(&node)) << i;
        EXPECT_EQ(copies[i]->getDurationRange(), Range(0.5f, 2.0f));
        EXPECT_EQ(copies[i]->getDelayRange(), Range(0, 1));
        EXPECT_EQ(copies[i]->getTiming(), timing::easeOut);
        EXPECT_EQ(copies[i]->getDirection(), direction::backward);
        EXPECT_TRUE(copies[i]->isLooping());
    }
    const auto& t2 = static_cast<const TranslationAnimation2D&>(*copies[0]);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t2.getRange(i), t.getRange(i)) << i;
    }
    EXPECT_TRUE(t2.changesDepth());
    const auto& r2 = static_cast<const RotationAnimation2D&>(*copies[1]);
    // Rotation passes through degrees and colour through 0..255, both as text with six digits, so
    // these need a tolerance. Translation and scale are written unconverted and compare exactly.
    EXPECT_NEAR(r2.getBeginRange().max, 1.5707964f, 1e-5f);
    EXPECT_NEAR(r2.getEndRange().min, -0.5f, 1e-5f);
    const auto& s2 = static_cast<const ScaleAnimation2D&>(*copies[2]);
    EXPECT_EQ(s2.getEndRange(), Range(0.5f, 2));
    const auto& c2 = static_cast<const ColorAnimation2D&>(*copies[3]);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(c2.getRange(i).min, c.getRange(i).min, 1e-6f) << i;
        EXPECT_NEAR(c2.getRange(i).max, c.getRange(i).max, 1e-6f) << i;
    }
}

TEST(Animation2DXmlTest, RotationIsInDegrees) {
    auto e = element("rotation", {{"duration", "1"}});
    e->addChild(element("begin", {{"rotation", "0"}}));
    e->addChild(element("end", {{"rotation", "90"}}));
    RotationAnimation2D a;
    ASSERT_TRUE(a.loadXml(e.get()));
    EXPECT_NEAR(a.getEnd(), 1.5707963f, 1e-6f);
    a.start();
    // Two seconds go past the 1 s cycle, so the angle stands at its end of 90 degrees, with cosine
    // 0 and sine 1. fabs leaves the turning direction open.
    a.update(2.0f);
    const math::Matrix44 m = a.getTransform();
    EXPECT_NEAR(m.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(m.m[0][1]), 1.0f, 1e-6f);
    XmlNode saved("rotation");
    ASSERT_TRUE(a.saveXml(&saved));
    EXPECT_EQ(saved.findChild("end")->getAttribute("rotation"), "90");
}

TEST(Animation2DXmlTest, MalformedElementsFailAndLeaveTheAnimationAlone) {
    // Varies the base attributes, the presence of begin and end, and the y of begin, while the
    // rest stays valid, so each element has one reason to fail. z is absent throughout and is not
    // that reason: unlike y it is optional.
    auto make = [](std::initializer_list<std::pair<const char*, const char*>> base, bool begin,
                   bool end, const char* y) {
        auto e = element("translation", base);
        if (begin) {
            e->addChild(element("begin", {{"x", "1"}, {"y", y}}));
        }
        if (end) {
            e->addChild(element("end", {{"x", "2"}, {"y", "2"}}));
        }
        return e;
    };
    std::unique_ptr<XmlNode> bad[] = {
        make({}, true, true, "1"),                                        // no duration
        make({{"duration", "x"}}, true, true, "1"),                       // bad duration
        make({{"duration", "1"}, {"delay", "r(("}}, true, true, "1"),     // bad delay
        make({{"duration", "1"}, {"timing", "fast"}}, true, true, "1"),   // unknown timing
        make({{"duration", "1"}, {"direction", "up"}}, true, true, "1"),  // unknown direction
        make({{"duration", "1"}, {"preset", "twice"}}, true, true, "1"),  // unknown preset
        make({{"duration", "1"}, {"looping", "yes"}}, true, true, "1"),   // not a bool
        make({{"duration", "1"}}, false, true, "1"),                      // no begin
        make({{"duration", "1"}}, true, false, "1"),                      // no end
        make({{"duration", "1"}}, true, true, ""),                        // y required
        make({{"duration", "1"}}, true, true, "one"),                     // bad y
    };
    for (size_t i = 0; i < std::size(bad); ++i) {
        TranslationAnimation2D a;
        // Starting from distinct values shows that a failed load changes nothing. Even where the
        // duration is valid and begin is the broken part, the 3 s set here must survive.
        a.setDuration(3.0f);
        a.setValues({7, 7, 7}, {8, 8, 8});
        EXPECT_FALSE(a.loadXml(bad[i].get())) << i;
        EXPECT_EQ(a.getDurationRange(), Range(3, 3)) << i;
        EXPECT_EQ(a.getRange(0), Range(7, 7)) << i;
        EXPECT_FALSE(a.isLooping()) << i;
    }
    TranslationAnimation2D a;
    EXPECT_FALSE(a.loadXml(nullptr));
    XmlNode out("t");
    // Unlike loading, saving is not all or nothing: the duration is already in the node when
    // timing 7, which has no name, makes it fail. A node from a failed save holds a partial
    // element.
    a.setTiming(7);
    EXPECT_FALSE(a.saveXml(&out));
    EXPECT_EQ(out.getAttribute("duration"), "0");  // written before the failure
    EXPECT_EQ(out.findChild("begin"), nullptr);
}

TEST(Animation2DXmlTest, InvertYMirrorsTranslationsOnLoadOnly) {
    auto e = element("translation", {{"duration", "1"}});
    e->addChild(element("begin", {{"x", "1"}, {"y", "r(1),(3)"}}));
    e->addChild(element("end", {{"x", "1"}, {"y", "-4"}, {"z", "2"}}));
    setInvertY(true);
    TranslationAnimation2D a;
    const bool loaded = a.loadXml(e.get());
    // Switched off before the assertion, because ASSERT_TRUE returns from the test on failure and
    // would leave the switch on for later tests in the process.
    setInvertY(false);
    ASSERT_TRUE(loaded);
    // Negating a range also swaps its bounds: 1..3 becomes -3..-1. Without the swap it would be a
    // reversed pair, which pickInRange reduces to its first bound.
    EXPECT_EQ(a.getRange(1), Range(-3, -1));
    EXPECT_EQ(a.getRange(4), Range(4, 4));
    EXPECT_EQ(a.getRange(5), Range(2, 2));
    XmlNode saved("t");
    // Saving writes y as held and does not undo the mirror, so loading this text with the switch
    // on would turn it back to 1..3.
    ASSERT_TRUE(a.saveXml(&saved));
    EXPECT_EQ(saved.findChild("begin")->getAttribute("y"), "r(-3),(-1)");
    EXPECT_FALSE(isInvertY());
}

// A scale from 1 to (2..3) over 0.5..1 s, easeout pingpong looping:
//   01 01                  scale part tag
//   3F800000 3F800000      begin min, max
//   40000000 40400000      end min, max
//   01 01                  base tag
//   3F000000 3F800000      duration min, max
//   00000000 00000000      delay min, max
//   02 02 01               timing, direction, looping
const std::vector<u8> kScaleRecord = {0x01, 0x01, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00,
                                      0x40, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x01, 0x01,
                                      0x3F, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x01};

TEST(Animation2DBinaryTest, WriterMatchesTheHandMadeRecordAndTheEngineReadsIt) {
    tools::anim2d::PositionRecord record;
    record.kind = tools::anim2d::PositionKind::Scale;
    record.values = {1, 1, 2, 3};
    record.timing = {0.5f, 1.0f, 0, 0, 2, 2, true};
    // Writer and engine are both held against the same literal bytes rather than against each
    // other, so a mistake made alike on both sides would still show.
    EXPECT_EQ(tools::anim2d::writePositionRecord(record), kScaleRecord);

    ScaleAnimation2D a;
    const u8* cursor = kScaleRecord.data();
    u32 remaining = static_cast<u32>(kScaleRecord.size());
    // The read moves the cursor on and lowers remaining by the bytes taken. The record has 2 + 16
    // bytes for the scale part and 2 + 16 + 3 for the base part, 39 in all, so nothing is left.
    ASSERT_TRUE(a.readFromBuffer(cursor, remaining));
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(a.getBeginRange(), Range(1, 1));
    EXPECT_EQ(a.getEndRange(), Range(2, 3));
    EXPECT_EQ(a.getDurationRange(), Range(0.5f, 1));
    EXPECT_EQ(a.getTiming(), timing::easeOut);
    EXPECT_EQ(a.getDirection(), direction::pingPong);
    EXPECT_TRUE(a.isLooping());

    std::vector<u8> out(39);
    u8* w = out.data();
    u32 room = 39;
    ASSERT_TRUE(a.writeToBuffer(w, room));
    EXPECT_EQ(room, 0u);
    EXPECT_EQ(out, kScaleRecord);
}

TEST(Animation2DBinaryTest, EveryKindRoundTripsThroughItsRecord) {
    TranslationAnimation2D t;
    t.setRanges({1, 2}, {-3, 0}, {0, 0}, {4, 4}, {5, 6}, {0, 7});
    RotationAnimation2D r;
    r.setValues(0.25f, -1.0f);
    ColorAnimation2D c;
    c.setRanges({0, 1}, {0.2f, 0.2f}, {}, {1, 1}, {}, {}, {0.4f, 0.6f}, {0, 0.5f});
    std::vector<std::pair<Animation2D*, std::unique_ptr<Animation2D>>> pairs;
    pairs.emplace_back(&t, std::make_unique<TranslationAnimation2D>());
    pairs.emplace_back(&r, std::make_unique<RotationAnimation2D>());
    pairs.emplace_back(&c, std::make_unique<ColorAnimation2D>());
    for (auto& [a, copy] : pairs) {
        a->setDuration(1, 4);
        a->setTiming(timing::easeCenter);
        std::vector<u8> bytes(a->getRecordSize());
        u8* w = bytes.data();
        u32 room = a->getRecordSize();
        ASSERT_TRUE(a->writeToBuffer(w, room));
        const u8* cursor = bytes.data();
        u32 remaining = a->getRecordSize();
        ASSERT_TRUE(copy->readFromBuffer(cursor, remaining));
        std::vector<u8> again(a->getRecordSize());
        w = again.data();
        room = a->getRecordSize();
        ASSERT_TRUE(copy->writeToBuffer(w, room));
        // Comparing the bytes written by the copy covers all stored fields at once. No tolerance
        // is needed, since the record stores the floats' bits and not text.
        EXPECT_EQ(again, bytes) << a->getType();
    }
    // Two tag bytes, four bytes per float and the 21-byte base part: 2 + 12 * 4 + 21 = 71, 2 + 4 *
    // 4 + 21 = 39 and 2 + 16 * 4 + 21 = 87.
    EXPECT_EQ(t.getRecordSize(), 71u);
    EXPECT_EQ(r.getRecordSize(), 39u);
    EXPECT_EQ(c.getRecordSize(), 87u);
}

TEST(Animation2DBinaryTest, InvertYMirrorsBinaryTranslationsToo) {
    tools::anim2d::PositionRecord record;
    // The kind is left at its default, which the size of 71 below shows to be a translation. The
    // min/max pairs are begin x, y, z and end x, y, z, so y goes from 1..3 to -4.
    record.values = {0, 0, 1, 3, 0, 0, 0, 0, -4, -4, 0, 0};
    const std::vector<u8> bytes = tools::anim2d::writePositionRecord(record);
    ASSERT_EQ(bytes.size(), 71u);
    setInvertY(true);
    TranslationAnimation2D a;
    const u8* cursor = bytes.data();
    u32 remaining = 71;
    const bool read = a.readFromBuffer(cursor, remaining);
    setInvertY(false);
    ASSERT_TRUE(read);
    EXPECT_EQ(a.getRange(1), Range(-3, -1));
    EXPECT_EQ(a.getRange(4), Range(4, 4));
    std::vector<u8> out(71);
    u8* w = out.data();
    u32 room = 71;
    ASSERT_TRUE(a.writeToBuffer(w, room));  // written as held, not mirrored back
    EXPECT_NE(out, bytes);
}

TEST(Animation2DBinaryTest, BadTagsAndShortBuffersAreRejected) {
    struct Case {
        size_t offset;
        u8 value;
        u32 consumed;  // bytes taken before the failure
    };
    // The scale part's tag is at offsets 0 and 1, the base tag at 18 and 19, after 2 + 16 bytes.
    // Both bytes of a tag are taken before it is judged, so a wrong first byte also costs two: 2
    // in all, or 18 + 2 = 20. After such a failure the cursor has moved, and the caller cannot
    // retry from it.
    const Case tags[] = {{0, 2, 2}, {1, 0, 2}, {18, 2, 20}, {19, 0, 20}};
    for (const Case& c : tags) {
        std::vector<u8> bytes = kScaleRecord;
        bytes[c.offset] = c.value;
        ScaleAnimation2D a;
        const u8* cursor = bytes.data();
        u32 remaining = static_cast<u32>(bytes.size());
        EXPECT_FALSE(a.readFromBuffer(cursor, remaining)) << c.offset;
        EXPECT_EQ(remaining, bytes.size() - c.consumed) << c.offset;
    }
    // The length is checked against the whole record before the first byte is taken, so sizes 0 to
    // 38 leave cursor and remaining untouched, unlike a bad tag.
    for (u32 size = 0; size < kScaleRecord.size(); ++size) {
        ScaleAnimation2D a;
        const u8* cursor = kScaleRecord.data();
        u32 remaining = size;
        EXPECT_FALSE(a.readFromBuffer(cursor, remaining)) << size;
        EXPECT_EQ(remaining, size);
        EXPECT_EQ(cursor, kScaleRecord.data());
    }
    ScaleAnimation2D a;
    std::vector<u8> out(38);
    u8* w = out.data();
    u32 room = 38;
    // Writing follows the same rule: with 38 bytes for a 39-byte record nothing is used up.
    EXPECT_FALSE(a.writeToBuffer(w, room));
    EXPECT_EQ(room, 38u);
}

}  // namespace
}  // namespace kx::engine::anim2d
