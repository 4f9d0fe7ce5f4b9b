/*
 * Creates, stores, loads and advances timed 2D animations, with the factories and name tables the
 * collections rely on. An animation takes its ranges, timing, direction and looping from a binary
 * record or from XML attributes, and restart then draws a concrete duration and delay from the
 * ranges. After start, repeated update calls use up the delay, move progress_ forward and shape it
 * into value_. The random generator and the invertY flag are shared by the whole module, so the
 * order of restart calls decides which animation gets which random number.
 */
#include "engine/anim2d/animation_2d.h"

#include <bit>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

#include "core/code/error_status.h"
#include "core/fs/fs.h"
#include "core/math/random.h"
#include "core/str/convert.h"
#include "core/xml/xml_node.h"
#include "core/xml/xml_value_readers.h"
#include "engine/anim2d/position_animation_2d.h"

namespace kx::engine::anim2d {

namespace {

constexpr float kPi = 3.1415927f;

// Positions in these tables equal the constants in the timing, direction and preset namespaces,
// because the index found is stored as the number: "easeout" is at 2, which is timing::easeOut. A
// name added here also needs its constant, its case in update or setPreset, and wider bounds in
// the name functions and saveXml.
const char* const kTimingNames[] = {"linear", "easein", "easeout", "easeends", "easecenter"};
const char* const kDirectionNames[] = {"forward", "backward", "pingpong", "reversepingpong"};
const char* const kPresetNames[] = {"oneshot", "looping", "pingpong", "oscillating"};

// The match is exact, case included, so "easeIn" is not found and gives -1.
template <size_t N>
s32 indexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            return static_cast<s32>(i);
        }
    }
    return -1;
}

bool invertY = false;

math::Random& moduleRandom() {
    static math::Random random(0);
    return random;
}

}  // namespace

// An empty or inverted range returns min without drawing, so fixed durations and delays do not
// advance the shared generator.
float pickInRange(const Range& range) {
    const float span = range.max - range.min;
    if (span <= 0.0f) {
        return range.min;
    }
    // The factor is 2 to the power -31, which turns the drawn integer into a fraction of the span:
    // a draw of 1073741824 gives 0.5, so the range (2, 4) yields 3.
    const float r = static_cast<float>(moduleRandom().getNext(0x7FFFFFFF)) * (1.0f / 2147483648.0f);
    return range.min + span * r;
}

// The caller owns the new object. The names are those getAnimation2DTypeName returns, which is
// what lets a saved collection load again.
PositionAnimation2D* createAnimation2D(const std::string& name) {
    if (name == "translation") {
        return new TranslationAnimation2D;
    }
    if (name == "rotation") {
        return new RotationAnimation2D;
    }
    if (name == "scale") {
        return new ScaleAnimation2D;
    }
    return nullptr;
}

// These numbers are the type bytes of binary collection entries, so renumbering them would make
// stored data load as another kind.
PositionAnimation2D* createAnimation2DByType(u8 type) {
    switch (type) {
        case 1: return new TranslationAnimation2D;
        case 2: return new RotationAnimation2D;
        case 3: return new ScaleAnimation2D;
        default: return nullptr;
    }
}

// Null and types other than 1 to 3 give an empty string.
std::string getAnimation2DTypeName(const Animation2D* animation) {
    switch (getAnimation2DType(animation)) {
        case 1: return "translation";
        case 2: return "rotation";
        case 3: return "scale";
        default: return {};
    }
}

u8 getAnimation2DType(const Animation2D* animation) {
    return animation ? static_cast<u8>(animation->getType()) : 0;
}

// An inverted range is written as min alone, the same value pickInRange would choose. Examples:
// (0, 5) gives r(5), (-5, 0) gives r(-5), (1, 3) gives r(1),(3) and (2, 2) gives 2.
std::string formatRange(float min, float max) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a point and adds no digit grouping, whatever the
    // global locale is.
    out.imbue(std::locale::classic());
    if (max > min) {
        if (min == 0.0f) {
            out << "r(" << max << ")";
        } else if (max == 0.0f) {
            out << "r(" << min << ")";
        } else {
            out << "r(" << min << "),(" << max << ")";
        }
    } else {
        out << min;
    }
    return out.str();
}

std::string boolToString(bool value) {
    return value ? "true" : "false";
}

// Unknown names quietly become linear here; loadXml uses indexOf directly because it has to reject
// them.
s32 timingFromName(const std::string& name) {
    const s32 i = indexOf(kTimingNames, name);
    return i < 0 ? 0 : i;
}

std::string timingName(s32 value) {
    return value >= 0 && value <= 4 ? kTimingNames[value] : "unknown";
}

s32 directionFromName(const std::string& name) {
    const s32 i = indexOf(kDirectionNames, name);
    return i < 0 ? 0 : i;
}

std::string directionName(s32 value) {
    return value >= 0 && value <= 3 ? kDirectionNames[value] : "unknown";
}

void setInvertY(bool value) {
    invertY = value;
}

bool isInvertY() {
    return invertY;
}

// ---------------------------------------------------------------------------

bool Animation2D::readTag(const u8*& cursor, u32& remaining, u8 first, u8 second) {
    // There is no size check here, so callers must have made sure of two bytes. The bytes are
    // consumed even when the tag does not match.
    const bool ok = cursor[0] == first && cursor[1] == second;
    cursor += 2;
    remaining -= 2;
    return ok;
}

float Animation2D::readFloat(const u8*& cursor, u32& remaining) {
    // The casts to u32 come before the shifts because a byte promoted to int could overflow when
    // shifted by 24. Bytes 3F 80 00 00 become 0x3F800000, which is 1.0; NaN and infinity pass
    // through as stored.
    const u32 bits =
        (u32(cursor[0]) << 24) | (u32(cursor[1]) << 16) | (u32(cursor[2]) << 8) | u32(cursor[3]);
    cursor += 4;
    remaining -= 4;
    return std::bit_cast<float>(bits);
}

void Animation2D::writeTag(u8*& cursor, u32& remaining, u8 first, u8 second) {
    cursor[0] = first;
    cursor[1] = second;
    cursor += 2;
    remaining -= 2;
}

void Animation2D::writeFloat(u8*& cursor, u32& remaining, float value) {
    const u32 bits = std::bit_cast<u32>(value);
    cursor[0] = static_cast<u8>(bits >> 24);
    cursor[1] = static_cast<u8>(bits >> 16);
    cursor[2] = static_cast<u8>(bits >> 8);
    cursor[3] = static_cast<u8>(bits);
    cursor += 4;
    remaining -= 4;
}

Range Animation2D::readRange(const u8*& cursor, u32& remaining) {
    Range range;
    // Two separate statements fix the order; as arguments of one call the reads could happen in
    // either order and swap min and max.
    range.min = readFloat(cursor, remaining);
    range.max = readFloat(cursor, remaining);
    return range;
}

void Animation2D::writeRange(u8*& cursor, u32& remaining, const Range& range) {
    writeFloat(cursor, remaining, range.min);
    writeFloat(cursor, remaining, range.max);
}

bool Animation2D::readRangeAttribute(const XmlNode* node, const char* name, bool required,
                                     Range& out) {
    // node must not be null. An absent optional attribute overwrites out with the default range
    // and succeeds.
    if (node->getAttribute(name).empty()) {
        out = Range();
        return !required;
    }
    code::ErrorStatus status;
    out = xml::parseRangeAttribute(node, name, &status);
    return !status.hasError();
}

XmlNode* Animation2D::appendChild(XmlNode* element, const char* name) {
    auto node = std::make_unique<XmlNode>(name);
    // The raw pointer is taken before the move, since node is empty afterwards. It stays usable
    // only as long as element keeps the child.
    XmlNode* raw = node.get();
    element->addChild(std::move(node));
    return raw;
}

bool Animation2D::readFromBuffer(const u8*& cursor, u32& remaining) {
    // One check covers the whole base part: 2 tag bytes, 4 floats of 4 bytes and 3 single bytes
    // make 21. The helpers below depend on it.
    if (cursor == nullptr || remaining < kBaseRecordSize) {
        return false;
    }
    if (!readTag(cursor, remaining, 1, 1)) {
        return false;
    }
    durationRange_ = readRange(cursor, remaining);
    delayRange_ = readRange(cursor, remaining);
    // Both bytes are stored unchecked; update leaves value_ as it was for a direction or timing
    // number it does not know.
    timing_ = cursor[0];
    direction_ = cursor[1];
    looping_ = cursor[2] != 0;
    cursor += 3;
    remaining -= 3;
    restart();
    return true;
}

bool Animation2D::readFromFile(const std::shared_ptr<fs::File>& file) {
    if (!file) {
        return false;
    }
    // getRecordSize and readFromBuffer are virtual, so this one body also serves subclasses with
    // longer records. A short read fails before any field changes.
    const u32 size = getRecordSize();
    std::vector<u8> bytes(size);
    if (file->read(bytes.data(), size) != size) {
        return false;
    }
    const u8* cursor = bytes.data();
    u32 remaining = size;
    return readFromBuffer(cursor, remaining);
}

bool Animation2D::writeToBuffer(u8*& cursor, u32& remaining) const {
    if (cursor == nullptr || remaining < kBaseRecordSize) {
        return false;
    }
    writeTag(cursor, remaining, 1, 1);
    writeRange(cursor, remaining, durationRange_);
    writeRange(cursor, remaining, delayRange_);
    cursor[0] = static_cast<u8>(timing_);
    cursor[1] = static_cast<u8>(direction_);
    cursor[2] = looping_ ? 1 : 0;
    cursor += 3;
    remaining -= 3;
    return true;
}

bool Animation2D::writeToFile(const std::shared_ptr<fs::File>& file) const {
    if (!file) {
        return false;
    }
    // The record is built in memory first, so a failure in writeToBuffer leaves the file
    // untouched.
    const u32 size = getRecordSize();
    std::vector<u8> bytes(size);
    u8* cursor = bytes.data();
    u32 remaining = size;
    if (!writeToBuffer(cursor, remaining)) {
        return false;
    }
    return file->write(bytes.data(), size) == size;
}

bool Animation2D::loadXml(const XmlNode* element) {
    if (element == nullptr) {
        return false;
    }
    // Duration is the one attribute that must be present. Everything is parsed and checked before
    // the first field is assigned, so a failed load leaves the animation as it was.
    const std::string& durationText = element->getAttribute("duration");
    if (durationText.empty()) {
        return false;
    }
    const std::string& presetText = element->getAttribute("preset");
    const std::string& timingText = element->getAttribute("timing");
    const std::string& directionText = element->getAttribute("direction");
    const std::string& loopingText = element->getAttribute("looping");
    const std::string& delayText = element->getAttribute("delay");

    const s32 presetValue = presetText.empty() ? -1 : indexOf(kPresetNames, presetText);
    const s32 timingValue = timingText.empty() ? -1 : indexOf(kTimingNames, timingText);
    const s32 directionValue = directionText.empty() ? -1 : indexOf(kDirectionNames, directionText);
    if ((!presetText.empty() && presetValue < 0) || (!timingText.empty() && timingValue < 0) ||
        (!directionText.empty() && directionValue < 0)) {
        return false;
    }
    // One status collects the errors of the three parses and is tested once after them.
    code::ErrorStatus status;
    const bool loopingValue = loopingText.empty() ? false : str::parseBool(loopingText, &status);
    const Range durationValue = str::parseRange(durationText, &status);
    const Range delayValue = delayText.empty() ? Range() : str::parseRange(delayText, &status);
    if (status.hasError()) {
        return false;
    }

    // The preset goes first so that explicit attributes override it: preset "oscillating" with
    // timing "linear" gives a looping ping-pong without easing. Attributes that are absent keep
    // the preset's or the earlier value.
    if (presetValue >= 0) {
        setPreset(presetValue);
    }
    if (timingValue >= 0) {
        timing_ = timingValue;
    }
    if (directionValue >= 0) {
        direction_ = directionValue;
    }
    if (!loopingText.empty()) {
        looping_ = loopingValue;
    }
    if (!delayText.empty()) {
        delayRange_ = delayValue;
    }
    durationRange_ = durationValue;
    // The new ranges take effect only through a fresh draw; without it the old duration and rate
    // would stay in use.
    restart();
    return true;
}

bool Animation2D::saveXml(XmlNode* element) const {
    if (element == nullptr) {
        return false;
    }
    // The preset is not stored, as its effect is already in timing, direction and looping. A false
    // return leaves the attributes set so far on the element.
    element->setAttribute("duration", formatRange(durationRange_));
    element->setAttribute("delay", formatRange(delayRange_));
    if (timing_ < 0 || timing_ > 4) {
        return false;
    }
    element->setAttribute("timing", timingName(timing_));
    if (direction_ < 0 || direction_ > 3) {
        return false;
    }
    element->setAttribute("direction", directionName(direction_));
    element->setAttribute("looping", boolToString(looping_));
    return true;
}

// Sets the rate but not delayLeft_, which start copies from delay_. A duration of 2 gives a rate
// of 0.5 per unit of dt; one of 1e-39 has an infinite reciprocal and gives 0.
void Animation2D::restart() {
    duration_ = pickInRange(durationRange_);
    delay_ = pickInRange(delayRange_);
    // A cycle of no (or no measurable) length has no rate: update then treats it as
    // over at once instead of running on an infinite or undefined progress.
    const float rate = 1.0f / duration_;
    rate_ = duration_ > 0.0f && std::isfinite(rate) ? rate : 0.0f;
}

// Does nothing while running, so a repeated call does not throw progress away. Each real start
// draws a new duration and delay.
void Animation2D::start() {
    if (running_) {
        return;
    }
    restart();
    value_ = 0.0f;
    running_ = true;
    progress_ = 0.0f;
    delayLeft_ = delay_;
}

// value_ and progress_ keep their last numbers; reset is what returns value_ to 0.
void Animation2D::stop() {
    running_ = false;
}

void Animation2D::pause() {
    if (running_ && !paused_) {
        paused_ = true;
    }
}

void Animation2D::resume() {
    if (running_ && paused_) {
        paused_ = false;
    }
}

void Animation2D::reset() {
    if (running_) {
        paused_ = false;
        running_ = false;
    }
    value_ = 0.0f;
}

void Animation2D::update(float dt) {
    if (!running_ || paused_) {
        return;
    }
    // Time beyond the end of the delay counts toward the cycle: with 0.25 left, a dt of 0.75 and a
    // rate of 0.5, progress becomes 0.25.
    if (delayLeft_ > 0.0f) {
        if (delayLeft_ > dt) {
            delayLeft_ -= dt;
            return;
        }
        progress_ = (dt - delayLeft_) * rate_;
        delayLeft_ = 0.0f;
    } else {
        progress_ += dt * rate_;
    }
    // The 2 passes the test below, so a single cycle stops there with progress 1. The 1 does not
    // pass it, so a looping animation rests at its end instead of wrapping to 0.
    if (rate_ == 0.0f) {
        // An instant cycle: it is at its end in every step.
        progress_ = looping_ ? 1.0f : 2.0f;
    }
    if (progress_ > 1.0f) {
        if (looping_) {
            // Subtracting keeps the overshoot, so 1.25 continues at 0.25 and the loop does not
            // lose time.
            progress_ -= 1.0f;
        } else {
            running_ = false;
            progress_ = 1.0f;
        }
    }

    // The ping-pong forms fold progress into a triangle: 0.25 gives 0.5, 0.5 gives 1 and 1 gives
    // 0, so a single pingPong cycle ends where it began.
    float v;
    switch (direction_) {
        case direction::forward: v = progress_; break;
        case direction::backward: v = 1.0f - progress_; break;
        case direction::pingPong: v = 1.0f - std::fabs(2.0f * progress_ - 1.0f); break;
        case direction::reversePingPong: v = std::fabs(2.0f * progress_ - 1.0f); break;
        default: return;
    }
    // Apart from rounding, the curves keep 0 and 1 in place and bend what lies between: 0.5
    // becomes 0.25 with easeIn and 0.75 with easeOut. easeEnds is slow at both ends, easeCenter
    // slow around the middle.
    switch (timing_) {
        case timing::linear: value_ = v; break;
        case timing::easeIn: value_ = v * v; break;
        case timing::easeOut: value_ = v * (2.0f - v); break;
        case timing::easeEnds: value_ = (1.0f - std::cos(kPi * v)) * 0.5f; break;
        case timing::easeCenter:
            value_ = v <= 0.5f ? std::sin(kPi * v) * 0.5f : 1.0f - std::sin(kPi * v) * 0.5f;
            break;
        default: break;
    }
}

// Ranges and running state stay as they are, and an unknown number changes nothing.
void Animation2D::setPreset(s32 value) {
    switch (value) {
        case preset::oneShot:
            timing_ = timing::linear;
            direction_ = direction::forward;
            looping_ = false;
            break;
        case preset::looping:
            timing_ = timing::linear;
            direction_ = direction::forward;
            looping_ = true;
            break;
        case preset::pingPong:
            timing_ = timing::linear;
            direction_ = direction::pingPong;
            looping_ = true;
            break;
        case preset::oscillating:
            timing_ = timing::easeEnds;
            direction_ = direction::pingPong;
            looping_ = true;
            break;
        default: break;
    }
}

}  // namespace kx::engine::anim2d
