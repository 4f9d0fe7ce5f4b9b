/*
 * Blends a colour offset from a begin to an end colour and carries its settings to and from XML
 * and binary records. Eight ranges, begin then end, are what is kept and saved; restart() picks
 * one number from each and derives the delta, which getColor() scales by the base class's current
 * value. Both loaders fill local ranges and hand them to setRanges(), whose restart makes them
 * take effect at once.
 */
#include "engine/anim2d/color_animation_2d.h"

#include "core/xml/xml_node.h"

namespace kx::engine::anim2d {

namespace {

// In the order of the stored ranges, so component c of part p sits at p * 4 + c: end g is 1 * 4 +
// 1 = 5.
constexpr const char* kComponents[] = {"r", "g", "b", "a"};

}  // namespace

void ColorAnimation2D::setRanges(const Range (&ranges)[8]) {
    for (int i = 0; i < 8; ++i) {
        ranges_[i] = ranges[i];
    }
    restart();
}

void ColorAnimation2D::setRanges(const Range& beginR, const Range& beginG, const Range& beginB,
                                 const Range& beginA, const Range& endR, const Range& endG,
                                 const Range& endB, const Range& endA) {
    const Range ranges[8] = {beginR, beginG, beginB, beginA, endR, endG, endB, endA};
    setRanges(ranges);
}

// The delta has to be rebuilt with each pick, because getColor() reads it instead of the end
// colour.
void ColorAnimation2D::restart() {
    Animation2D::restart();
    float picked[8];
    for (int i = 0; i < 8; ++i) {
        picked[i] = pickInRange(ranges_[i]);
    }
    begin_ = {picked[0], picked[1], picked[2], picked[3]};
    end_ = {picked[4], picked[5], picked[6], picked[7]};
    delta_ = {end_.r - begin_.r, end_.g - begin_.g, end_.b - begin_.b, end_.a - begin_.a};
}

// Not clamped here: from 0.2 to 0.6, a value of 0.5 gives 0.2 + 0.4 * 0.5 = 0.4.
ColorOffset ColorAnimation2D::getColor() const {
    const float v = getValue();
    return {begin_.r + delta_.r * v, begin_.g + delta_.g * v, begin_.b + delta_.b * v,
            begin_.a + delta_.a * v};
}

bool ColorAnimation2D::readFromBuffer(const u8*& cursor, u32& remaining) {
    // The whole record is checked up front because readRange() returns no status. Its 87 bytes are
    // 8 ranges of 8 bytes and 23 for the tag and the base part.
    if (cursor == nullptr || remaining < kRecordSize) {
        return false;
    }
    if (!readTag(cursor, remaining, 1, 0)) {
        return false;
    }
    Range ranges[8];
    for (Range& r : ranges) {
        r = readRange(cursor, remaining);
    }
    setRanges(ranges);
    return Animation2D::readFromBuffer(cursor, remaining);
}

bool ColorAnimation2D::writeToBuffer(u8*& cursor, u32& remaining) const {
    if (cursor == nullptr || remaining < kRecordSize) {
        return false;
    }
    writeTag(cursor, remaining, 1, 0);
    for (const Range& r : ranges_) {
        writeRange(cursor, remaining, r);
    }
    return Animation2D::writeToBuffer(cursor, remaining);
}

bool ColorAnimation2D::loadXml(const XmlNode* element) {
    if (element == nullptr) {
        return false;
    }
    const XmlNode* parts[2] = {element->findChild("begin"), element->findChild("end")};
    Range ranges[8];
    for (int p = 0; p < 2; ++p) {
        if (parts[p] == nullptr) {
            return false;
        }
        for (int c = 0; c < 4; ++c) {
            if (!readRangeAttribute(parts[p], kComponents[c], false, ranges[p * 4 + c])) {
                return false;
            }
        }
    }
    // Ranges are stored only after the base part has loaded, so a failed load keeps the old ones.
    if (!Animation2D::loadXml(element)) {
        return false;
    }
    // r, g and b are written on the byte scale, alpha as a fraction.
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 3; ++c) {
            Range& r = ranges[p * 4 + c];
            r = Range(r.min / 255.0f, r.max / 255.0f);
        }
    }
    setRanges(ranges);
    return true;
}

bool ColorAnimation2D::saveXml(XmlNode* element) const {
    if (!Animation2D::saveXml(element)) {
        return false;
    }
    const char* names[2] = {"begin", "end"};
    for (int p = 0; p < 2; ++p) {
        XmlNode* part = appendChild(element, names[p]);
        for (int c = 0; c < 4; ++c) {
            const Range& r = ranges_[p * 4 + c];
            // Reverses the division in loadXml(): a red of 0.2 is saved as 51, an alpha of 0.5 as
            // 0.5.
            const float scale = c < 3 ? 255.0f : 1.0f;
            part->setAttribute(kComponents[c], formatRange(r.min * scale, r.max * scale));
        }
    }
    return true;
}

}  // namespace kx::engine::anim2d
