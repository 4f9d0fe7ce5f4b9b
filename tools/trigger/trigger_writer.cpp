/*
 * Serialises one effect's settings in two independent ways, as a packed byte stream and as XML
 * text. writeTrigger appends a short header to a Bytes buffer, then has writeRecord append each
 * emitter to the same buffer. That stream has no field tags or record lengths, so the order and
 * width of the put calls are the format itself. writeXml grows one string from element and attr,
 * with floats going through number. Both walk the same records separately, so a setting added to
 * one form does not appear in the other by itself.
 */
#include "tools/trigger/trigger_writer.h"

#include <charconv>
#include <cstring>

namespace kx::tools::trigger {
namespace {

using engine::particles::FrameAnimation;
using engine::particles::ParticleEmitterSettings;

class Bytes {
public:
    // The width written is sizeof(T), deduced from the argument, which is why callers cast:
    // u16(...) appends two bytes and u8(...) one. Dropping or changing a cast shifts everything
    // after it in the stream.
    template <typename T>
    void put(T v) {
        u8 raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        // Little-endian whatever the host.
        for (size_t i = 0; i < sizeof(T); ++i) {
            // A big-endian host reads the copy backwards: for a four-byte value, i = 0 takes
            // raw[3], the least significant byte there.
            const size_t from = isLittle() ? i : sizeof(T) - 1 - i;
            out.push_back(raw[from]);
        }
    }
    void putString(const std::string& s) {
        // The prefix counts bytes, not characters, and no terminator follows: "ab" becomes 02 00
        // 61 62. The text must fit a 16-bit count, at most 65535 bytes.
        put(u16(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    // The float element type fixes the width at four bytes per value, and the braces refuse a
    // double or integer variable at compile time instead of narrowing it.
    void putFloats(std::initializer_list<float> values) {
        for (float f : values) {
            put(f);
        }
    }
    std::vector<u8> out;

private:
    static bool isLittle() {
        const u16 one = 1;
        u8 b;
        std::memcpy(&b, &one, 1);
        return b == 1;
    }
};

void writeRecord(Bytes& b, const ParticleEmitterSettings& s) {
    b.put(u16(s.maxParticles));
    b.putFloats({s.offsetX, s.offsetY});
    b.put(u16(s.renderGroup));
    b.putString(s.textureName);
    b.put(u16(s.frameSize));
    // The count goes before the entries because nothing marks their end; an emitter without
    // animations writes just a 0 here.
    b.put(u16(s.animations.size()));
    for (const FrameAnimation& a : s.animations) {
        b.put(u16(a.start));
        b.put(u16(a.end));
        // Has no cast, so the width follows the declared type of frameTime; changing that type
        // changes the file format.
        b.put(a.frameTime);
        b.put(u8(a.mode));
    }
    b.put(u8(s.emissionShape));
    // The shape byte just written tells how many values follow: two for a rectangle, one for any
    // other shape. It has to stay ahead of them.
    if (s.emissionShape == ParticleEmitterSettings::Rectangle) {
        b.putFloats({s.rectMaxX, s.rectMaxY});
    } else {
        b.put(s.emissionRadius);
    }
    b.putFloats({s.forceMinX, s.forceMaxX, s.forceMinY, s.forceMaxY});
    b.put(u8(s.blendMode));
    b.putFloats({s.preGenTime, s.preGenStep, s.emissionParticles});
    b.put(u8(s.emissionType));
    b.putFloats({s.emissionLifetime, s.velocityMinX, s.velocityMaxX, s.velocityMinY, s.velocityMaxY,
                 s.lifeMin, s.lifeMax, s.sizeMinStart, s.sizeMaxStart, s.sizeMinEnd, s.sizeMaxEnd,
                 s.weightMinStart, s.weightMaxStart, s.weightMinEnd, s.weightMaxEnd,
                 s.rotationMinStart, s.rotationMaxStart, s.rotationMinSpeed, s.rotationMaxSpeed});
    b.put(u16(s.frameMinStart));
    b.put(u16(s.frameMaxStart));
    b.put(u8(s.colorEnabled ? 1 : 0));
    // When the flag is 0 the colours and fades are left out entirely, not zeroed. When it is 1, 24
    // more bytes follow: four colours of four bytes, then two floats.
    if (s.colorEnabled) {
        for (const u8* c : {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor}) {
            b.out.insert(b.out.end(), c, c + 4);
        }
        b.putFloats({s.fadeIn, s.fadeOut});
    }
}

// The shortest text that reads back to the same float, in the form the engine's
// number reader takes (an exponent only after a fraction).
std::string number(float v) {
    // 64 characters are more than the shortest form of any float needs, so the error code is not
    // examined. to_chars writes no terminator, hence the string is built from the pointer pair.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof(text), v);
    std::string s(text, result.ptr);
    const size_t e = s.find('e');
    // For example 1e10 is produced as "1e+10" and becomes "1.0e+10", while "1.5e-07" already has a
    // fraction and stays as it is.
    if (e != std::string::npos && s.find('.') == std::string::npos) {
        s.insert(e, ".0");
    }
    return s;
}

std::string attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}
std::string attr(const char* name, float v) {
    return attr(name, number(v));
}
// Callers cast to s32 to land here; an unsigned 32-bit argument would convert equally well to
// float and make the call ambiguous.
std::string attr(const char* name, s32 v) {
    return attr(name, std::to_string(v));
}

std::string element(const char* name, const std::string& attributes) {
    return std::string("    <") + name + attributes + "/>\n";
}

std::string colorElement(const char* name, const u8 c[4]) {
    return element(name, attr("r", s32(c[0])) + attr("g", s32(c[1])) + attr("b", s32(c[2])) +
                             attr("a", s32(c[3])));
}

// Any value but the three named ones reads as "loop", whereas writeRecord stores the low byte of
// the mode unchanged.
const char* modeName(s32 mode) {
    switch (mode) {
        case FrameAnimation::Once: return "once";
        case FrameAnimation::Stretch: return "stretch";
        case FrameAnimation::PingPong: return "pingpong";
        default: return "loop";
    }
}

const char* emissionName(s32 type) {
    switch (type) {
        case ParticleEmitterSettings::Burst: return "burst";
        case ParticleEmitterSettings::Continuous: return "continuous";
        case ParticleEmitterSettings::Timed: return "timed";
        default: return "";
    }
}

}  // namespace

std::vector<u8> writeTrigger(const EffectFile& effect) {
    Bytes b;
    b.putString(effect.name);
    // Written even when there is no budget: -1 goes out as FF FF FF FF, so the header keeps its
    // layout.
    b.put(effect.budget);
    b.put(u16(effect.emitters.size()));
    for (const ParticleEmitterSettings& s : effect.emitters) {
        writeRecord(b, s);
    }
    return b.out;
}

std::string writeXml(const EffectFile& effect) {
    std::string x = "<?xml version=\"1.0\"?>\n<GameEvent" + attr("name", effect.name);
    // Only -1 suppresses the attribute; a budget of 0 is written.
    if (effect.budget != -1) {
        x += attr("max_particles", effect.budget);
    }
    x += ">\n";
    for (const ParticleEmitterSettings& s : effect.emitters) {
        // This max_particles is the emitter's own limit, separate from the effect's budget on
        // GameEvent. An offsetY of 8 is written as y="-8", while the binary record keeps the sign.
        x += "  <ParticleEmitter" + attr("max_particles", s32(s.maxParticles)) +
             attr("x", s.offsetX) + attr("y", -s.offsetY) + ">\n";
        x += element("RenderGroup", attr("value", s32(s.renderGroup)));
        x += element("Texture", attr("filename", s.textureName));
        x += "    <FrameAnimations" + attr("framesize", s32(s.frameSize)) + ">\n";
        for (const FrameAnimation& a : s.animations) {
            // A frameTime of 0.25 gives 4 frames per second. Zero or a negative time gives 0,
            // which also avoids dividing by zero.
            const float fps = a.frameTime > 0.0f ? 1.0f / a.frameTime : 0.0f;
            // element indents by four spaces; the two added here set the entry one level inside
            // FrameAnimations.
            x += "  " + element("Animation", attr("start", s32(a.start)) + attr("end", s32(a.end)) +
                                                 attr("fps", fps) + attr("type", modeName(a.mode)));
        }
        x += "    </FrameAnimations>\n";
        if (s.emissionShape == ParticleEmitterSettings::Rectangle) {
            // The settings hold half extents around the centre, so a rectMaxX of 30 is written as
            // a width of 60.
            x += element("EmissionRect",
                         attr("width", s.rectMaxX * 2) + attr("height", s.rectMaxY * 2));
        } else {
            x += element("EmissionCircle", attr("radius", s.emissionRadius));
        }
        x += element("ExternalForce", attr("min_x", s.forceMinX) + attr("max_x", s.forceMaxX) +
                                          attr("min_y", s.forceMinY) + attr("max_y", s.forceMaxY));
        x += element("BlendMode", attr("type", std::string(s.blendMode == 1 ? "add" : "blend")));
        x += element("PreGeneration", attr("time", s.preGenTime) + attr("step", s.preGenStep));
        x += element("Emission", attr("type", std::string(emissionName(s.emissionType))) +
                                     attr("particles", s.emissionParticles) +
                                     attr("lifetime", s.emissionLifetime));
        x += element("Velocity", attr("min_x", s.velocityMinX) + attr("max_x", s.velocityMaxX) +
                                     attr("min_y", s.velocityMinY) + attr("max_y", s.velocityMaxY));
        x += element("ParticleLife", attr("min", s.lifeMin) + attr("max", s.lifeMax));
        x += element("Size", attr("min_start", s.sizeMinStart) + attr("max_start", s.sizeMaxStart) +
                                 attr("min_end", s.sizeMinEnd) + attr("max_end", s.sizeMaxEnd));
        x += element("Weight",
                     attr("min_start", s.weightMinStart) + attr("max_start", s.weightMaxStart) +
                         attr("min_end", s.weightMinEnd) + attr("max_end", s.weightMaxEnd));
        x += element("Rotation", attr("min_start", s.rotationMinStart) +
                                     attr("max_start", s.rotationMaxStart) +
                                     attr("min_speed", s.rotationMinSpeed) +
                                     attr("max_speed", s.rotationMaxSpeed));
        x += element("Frame", attr("min_start", s32(s.frameMinStart)) +
                                  attr("max_start", s32(s.frameMaxStart)));
        x += element("Color", attr("enable", std::string(s.colorEnabled ? "true" : "false")));
        if (s.colorEnabled) {
            x += colorElement("MinStartColor", s.minStartColor);
            x += colorElement("MaxStartColor", s.maxStartColor);
            x += colorElement("MinEndColor", s.minEndColor);
            x += colorElement("MaxEndColor", s.maxEndColor);
            x += element("Fade", attr("in", s.fadeIn) + attr("out", s.fadeOut));
        }
        x += "  </ParticleEmitter>\n";
    }
    x += "</GameEvent>\n";
    return x;
}

}  // namespace kx::tools::trigger
