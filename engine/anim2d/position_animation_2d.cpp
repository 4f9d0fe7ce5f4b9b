/*
 * Turns a begin and an end, each picked from a range, into a translation, z rotation or uniform
 * scale matrix. Every setter and loader ends in a setRanges(), which stores the ranges and
 * restarts; restart() picks the numbers and derives the delta, and getTransform() adds delta times
 * the base class's value to the begin. Rotation and scale share their picking and binary form in
 * ScalarAnimation2D and differ in the XML attribute, its unit and the matrix. Saving writes the
 * ranges, not the picked numbers, so a reloaded animation can pick again.
 */
#include "engine/anim2d/position_animation_2d.h"

#include "core/code/error_status.h"
#include "core/str/convert.h"
#include "core/xml/xml_node.h"

namespace kx::engine::anim2d {

namespace {

constexpr const char* kAxes[] = {"x", "y", "z"};
// Applied to both bounds on loading, with the inverse below on saving: 90 in XML is held as about
// 1.5708 and written back as about 90.
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

// --- translation ------------------------------------------------------------

void TranslationAnimation2D::setRanges(const Range& beginX, const Range& beginY,
                                       const Range& beginZ, const Range& endX, const Range& endY,
                                       const Range& endZ) {
    ranges_[0] = beginX;
    ranges_[1] = beginY;
    ranges_[2] = beginZ;
    ranges_[3] = endX;
    ranges_[4] = endY;
    ranges_[5] = endZ;
    restart();
}

// Passes ranges of zero width, so a begin x of 3 becomes 3..3 and leaves restart() one number to
// pick.
void TranslationAnimation2D::setValues(const math::Vector3& begin, const math::Vector3& end) {
    setRanges({begin.x, begin.x}, {begin.y, begin.y}, {begin.z, begin.z}, {end.x, end.x},
              {end.y, end.y}, {end.z, end.z});
}

// Shared last step of both loaders. Ranges given straight to setRanges() or setValues() do not
// pass through here and keep their y sign.
void TranslationAnimation2D::storeLoaded(Range (&ranges)[6]) {
    if (isInvertY()) {
        // Indices 1 and 4 are begin y and end y. Negating swaps the bounds' order, so they trade
        // places to keep min below max: 2..5 becomes -5..-2.
        for (int i : {1, 4}) {
            ranges[i] = Range(-ranges[i].max, -ranges[i].min);
        }
    }
    setRanges(ranges[0], ranges[1], ranges[2], ranges[3], ranges[4], ranges[5]);
}

// Begin, end and delta must change together, because getTransform() uses only begin and delta. A
// begin x of 10 and an end x of 30 give a delta of 20, and a value of 0.25 then yields x = 15.
void TranslationAnimation2D::restart() {
    Animation2D::restart();
    begin_ = {pickInRange(ranges_[0]), pickInRange(ranges_[1]), pickInRange(ranges_[2])};
    end_ = {pickInRange(ranges_[3]), pickInRange(ranges_[4]), pickInRange(ranges_[5])};
    delta_ = end_ - begin_;
}

math::Matrix44 TranslationAnimation2D::getTransform() const {
    const float v = getValue();
    return math::Matrix44::getTranslation(begin_.x + delta_.x * v, begin_.y + delta_.y * v,
                                          begin_.z + delta_.z * v);
}

// Tests the ranges and not the picked numbers, so the answer does not vary from one restart to the
// next: a z range of -1..1 counts even when 0 is picked. With all four bounds at 0, z stays 0 for
// the whole animation.
bool TranslationAnimation2D::changesDepth() const {
    return ranges_[2].min != 0.0f || ranges_[2].max != 0.0f || ranges_[5].min != 0.0f ||
           ranges_[5].max != 0.0f;
}

bool TranslationAnimation2D::readFromBuffer(const u8*& cursor, u32& remaining) {
    // Covers the full 71 bytes, 6 ranges of 8 plus 23 for the tag and the base part, since
    // readRange() cannot report running short.
    if (cursor == nullptr || remaining < kRecordSize) {
        return false;
    }
    if (!readTag(cursor, remaining, 1, 2)) {
        return false;
    }
    Range ranges[6];
    for (Range& r : ranges) {
        r = readRange(cursor, remaining);
    }
    // The ranges come before the base part in the record, the order writeToBuffer() uses; changing
    // one side alone would misread the data.
    storeLoaded(ranges);
    return Animation2D::readFromBuffer(cursor, remaining);
}

bool TranslationAnimation2D::writeToBuffer(u8*& cursor, u32& remaining) const {
    if (cursor == nullptr || remaining < kRecordSize) {
        return false;
    }
    writeTag(cursor, remaining, 1, 2);
    for (const Range& r : ranges_) {
        writeRange(cursor, remaining, r);
    }
    return Animation2D::writeToBuffer(cursor, remaining);
}

bool TranslationAnimation2D::loadXml(const XmlNode* element) {
    if (element == nullptr) {
        return false;
    }
    const XmlNode* parts[2] = {element->findChild("begin"), element->findChild("end")};
    Range ranges[6];
    for (int p = 0; p < 2; ++p) {
        if (parts[p] == nullptr) {
            return false;
        }
        for (int a = 0; a < 3; ++a) {
            // Axis a of part p goes to p * 3 + a, so end y lands at 1 * 3 + 1 = 4, the order
            // storeLoaded() and setRanges() expect.
            if (!readRangeAttribute(parts[p], kAxes[a], a < 2, ranges[p * 3 + a])) {
                return false;
            }
        }
    }
    // Until this succeeds the parsed ranges are only local, so a missing part, a bad attribute or
    // a failed base load leaves the stored ones alone.
    if (!Animation2D::loadXml(element)) {
        return false;
    }
    storeLoaded(ranges);
    return true;
}

bool TranslationAnimation2D::saveXml(XmlNode* element) const {
    if (!Animation2D::saveXml(element)) {
        return false;
    }
    const char* names[2] = {"begin", "end"};
    for (int p = 0; p < 2; ++p) {
        XmlNode* part = appendChild(element, names[p]);
        for (int a = 0; a < 3; ++a) {
            part->setAttribute(kAxes[a], formatRange(ranges_[p * 3 + a]));
        }
    }
    return true;
}

// --- rotation and scale -------------------------------------------------------

void ScalarAnimation2D::setRanges(const Range& begin, const Range& end) {
    beginRange_ = begin;
    endRange_ = end;
    restart();
}

void ScalarAnimation2D::setValues(float begin, float end) {
    setRanges({begin, begin}, {end, end});
}

void ScalarAnimation2D::restart() {
    Animation2D::restart();
    begin_ = pickInRange(beginRange_);
    end_ = pickInRange(endRange_);
    delta_ = end_ - begin_;
}

bool ScalarAnimation2D::readFromBuffer(const u8*& cursor, u32& remaining) {
    if (cursor == nullptr || remaining < kRecordSize) {
        return false;
    }
    // Rotation and scale share this tag, so the record's tag cannot tell them apart; the caller
    // must already have created the right class.
    if (!readTag(cursor, remaining, 1, 1)) {
        return false;
    }
    Range begin, end;
    begin = readRange(cursor, remaining);
    end = readRange(cursor, remaining);
    setRanges(begin, end);
    return Animation2D::readFromBuffer(cursor, remaining);
}

bool ScalarAnimation2D::writeToBuffer(u8*& cursor, u32& remaining) const {
    if (cursor == nullptr || remaining < kRecordSize) {
        return false;
    }
    writeTag(cursor, remaining, 1, 1);
    writeRange(cursor, remaining, beginRange_);
    writeRange(cursor, remaining, endRange_);
    return Animation2D::writeToBuffer(cursor, remaining);
}

// Both children and a non-empty, parsable attribute in each are required; otherwise the load fails
// with the stored ranges unchanged.
bool ScalarAnimation2D::loadScalarXml(const XmlNode* element, const char* attribute,
                                      float loadFactor) {
    if (element == nullptr) {
        return false;
    }
    const XmlNode* parts[2] = {element->findChild("begin"), element->findChild("end")};
    Range ranges[2];
    for (int p = 0; p < 2; ++p) {
        if (parts[p] == nullptr) {
            return false;
        }
        const std::string& text = parts[p]->getAttribute(attribute);
        if (text.empty()) {
            return false;
        }
        code::ErrorStatus status;
        ranges[p] = str::parseRange(text, &status);
        if (status.hasError()) {
            return false;
        }
    }
    if (!Animation2D::loadXml(element)) {
        return false;
    }
    // The factor is applied to the bounds before setRanges(), so the numbers restart() picks are
    // already in the unit getTransform() needs.
    for (Range& r : ranges) {
        r = Range(r.min * loadFactor, r.max * loadFactor);
    }
    setRanges(ranges[0], ranges[1]);
    return true;
}

bool ScalarAnimation2D::saveScalarXml(XmlNode* element, const char* attribute,
                                      float saveFactor) const {
    if (!Animation2D::saveXml(element)) {
        return false;
    }
    const char* names[2] = {"begin", "end"};
    const Range* ranges[2] = {&beginRange_, &endRange_};
    for (int p = 0; p < 2; ++p) {
        XmlNode* part = appendChild(element, names[p]);
        // Scales copies of the bounds, so saving leaves the animation's own ranges in their
        // internal unit.
        part->setAttribute(attribute,
                           formatRange(ranges[p]->min * saveFactor, ranges[p]->max * saveFactor));
    }
    return true;
}

bool RotationAnimation2D::loadXml(const XmlNode* element) {
    return loadScalarXml(element, "rotation", kDegreesToRadians);
}

bool RotationAnimation2D::saveXml(XmlNode* element) const {
    return saveScalarXml(element, "rotation", kRadiansToDegrees);
}

math::Matrix44 RotationAnimation2D::getTransform() const {
    return math::Matrix44::getRotationZ(getCurrent());
}

bool ScaleAnimation2D::loadXml(const XmlNode* element) {
    // A factor of 1 keeps the XML number as it is: 1.5 means one and a half times the size.
    return loadScalarXml(element, "scale", 1.0f);
}

bool ScaleAnimation2D::saveXml(XmlNode* element) const {
    return saveScalarXml(element, "scale", 1.0f);
}

math::Matrix44 ScaleAnimation2D::getTransform() const {
    const float s = getCurrent();
    math::Matrix44 m;
    // z keeps a factor of 1, in line with changesDepth() returning false for a scale.
    m.makeScale(s, s, 1.0f);
    return m;
}

}  // namespace kx::engine::anim2d
