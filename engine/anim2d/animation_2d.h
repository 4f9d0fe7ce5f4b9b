// Timed 2D animations: a value that runs from 0 to 1 over a duration, after a
// delay, once or looping, shaped by a direction and a timing curve. Subclasses
// turn the value into a colour offset, a translation, a rotation or a scale.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"
#include "core/math/range.h"

namespace kx::fs {
class File;
}

namespace kx::xml {
class XmlNode;
}

namespace kx::engine::anim2d {

using math::Range;
using xml::XmlNode;

namespace timing {
inline constexpr s32 linear = 0;
inline constexpr s32 easeIn = 1;
inline constexpr s32 easeOut = 2;
inline constexpr s32 easeEnds = 3;
inline constexpr s32 easeCenter = 4;
}  // namespace timing

namespace direction {
inline constexpr s32 forward = 0;
inline constexpr s32 backward = 1;
inline constexpr s32 pingPong = 2;
inline constexpr s32 reversePingPong = 3;
}  // namespace direction

namespace preset {
inline constexpr s32 oneShot = 0;
inline constexpr s32 looping = 1;
inline constexpr s32 pingPong = 2;
inline constexpr s32 oscillating = 3;
}  // namespace preset

class Animation2D {
public:
    static constexpr u32 kBaseRecordSize = 21;

    Animation2D() = default;
    Animation2D(const Animation2D&) = default;
    Animation2D& operator=(const Animation2D&) = default;
    virtual ~Animation2D() = default;

    virtual s32 getType() const = 0;
    // The base part of the record: needs kBaseRecordSize bytes, else false with
    // nothing consumed.
    virtual bool readFromBuffer(const u8*& cursor, u32& remaining);
    // Reads getRecordSize() bytes, then the buffer form.
    virtual bool readFromFile(const std::shared_ptr<fs::File>& file);
    virtual bool loadXml(const XmlNode* element);
    virtual bool writeToBuffer(u8*& cursor, u32& remaining) const;
    // The buffer form, then one write; true only when every byte was written.
    virtual bool writeToFile(const std::shared_ptr<fs::File>& file) const;
    virtual bool saveXml(XmlNode* element) const;
    virtual u32 getRecordSize() const { return kBaseRecordSize; }
    // Picks the duration and the delay from their ranges.
    virtual void restart();

    void start();
    void stop();
    void pause();
    void resume();
    void reset();
    void update(float dt);

    void setPreset(s32 value);
    void setTiming(s32 value) { timing_ = value; }
    void setDirection(s32 value) { direction_ = value; }
    void setLooping(bool value) { looping_ = value; }
    void setDuration(float min, float max) { durationRange_ = Range(min, max); }
    void setDuration(float both) { setDuration(both, both); }
    void setDelay(float min, float max) { delayRange_ = Range(min, max); }
    void setDelay(float both) { setDelay(both, both); }

    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    float getDuration() const { return duration_; }
    float getValue() const { return value_; }
    float getProgress() const { return progress_; }
    float getRate() const { return rate_; }
    float getDelay() const { return delay_; }
    float getDelayLeft() const { return delayLeft_; }
    const Range& getDurationRange() const { return durationRange_; }
    const Range& getDelayRange() const { return delayRange_; }
    s32 getTiming() const { return timing_; }
    s32 getDirection() const { return direction_; }
    bool isLooping() const { return looping_; }

protected:
    // Subclass record parts begin with a two-byte tag; these read and write the
    // big-endian fields the records are made of.
    static bool readTag(const u8*& cursor, u32& remaining, u8 first, u8 second);
    static float readFloat(const u8*& cursor, u32& remaining);
    static void writeTag(u8*& cursor, u32& remaining, u8 first, u8 second);
    static void writeFloat(u8*& cursor, u32& remaining, float value);
    // A range is its min, then its max.
    static Range readRange(const u8*& cursor, u32& remaining);
    static void writeRange(u8*& cursor, u32& remaining, const Range& range);
    // A range attribute through kx::xml::parseRangeAttribute; an absent one is (0, 0)
    // unless it is required. False when required and absent or when it does not parse.
    static bool readRangeAttribute(const XmlNode* node, const char* name, bool required,
                                   Range& out);
    // A new element of that name, appended as the last child of element.
    static XmlNode* appendChild(XmlNode* element, const char* name);

private:
    bool running_ = false;
    bool paused_ = false;
    float duration_ = 1.0f;
    float value_ = 0.0f;
    float progress_ = 0.0f;
    float rate_ = 1.0f;
    float delay_ = 0.0f;
    float delayLeft_ = 0.0f;
    Range durationRange_;
    Range delayRange_;
    s32 timing_ = timing::linear;
    s32 direction_ = direction::forward;
    bool looping_ = false;
};

class PositionAnimation2D;

// min when max - min <= 0; otherwise a value in [min, max) from the module's own
// generator.
float pickInRange(const Range& range);
PositionAnimation2D* createAnimation2D(const std::string& name);
PositionAnimation2D* createAnimation2DByType(u8 type);
std::string getAnimation2DTypeName(const Animation2D* animation);
u8 getAnimation2DType(const Animation2D* animation);
// The text that kx::str::parseRange reads back.
std::string formatRange(float min, float max);
inline std::string formatRange(const Range& range) {
    return formatRange(range.min, range.max);
}
std::string boolToString(bool value);
s32 timingFromName(const std::string& name);
std::string timingName(s32 value);
s32 directionFromName(const std::string& name);
std::string directionName(s32 value);
// While set, loading a translation mirrors its y ranges.
void setInvertY(bool value);
bool isInvertY();

}  // namespace kx::engine::anim2d
