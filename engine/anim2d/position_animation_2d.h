// 2D animations that move geometry: a translation, a rotation about z and a
// uniform scale, each giving a matrix for the collection to combine.
#pragma once

#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/anim2d/animation_2d.h"

namespace kx::engine::anim2d {

class PositionAnimation2D : public Animation2D {
public:
    virtual math::Matrix44 getTransform() const = 0;
    virtual bool changesDepth() const = 0;
    virtual bool isRotation() const = 0;
};

class TranslationAnimation2D : public PositionAnimation2D {
public:
    static constexpr u32 kRecordSize = 71;

    s32 getType() const override { return 1; }
    bool readFromBuffer(const u8*& cursor, u32& remaining) override;
    bool loadXml(const XmlNode* element) override;
    bool writeToBuffer(u8*& cursor, u32& remaining) const override;
    bool saveXml(XmlNode* element) const override;
    u32 getRecordSize() const override { return kRecordSize; }
    void restart() override;

    math::Matrix44 getTransform() const override;
    // True when any bound of the two z ranges is not 0.
    bool changesDepth() const override;
    bool isRotation() const override { return false; }

    // Begin x, y, z, then end x, y, z; restarts.
    void setRanges(const Range& beginX, const Range& beginY, const Range& beginZ, const Range& endX,
                   const Range& endY, const Range& endZ);
    void setValues(const math::Vector3& begin, const math::Vector3& end);

    math::Vector3 getBegin() const { return begin_; }
    math::Vector3 getEnd() const { return end_; }
    const Range& getRange(int index) const { return ranges_[index]; }

private:
    // Loading mirrors y while the module's invert-y flag is set.
    void storeLoaded(Range (&ranges)[6]);

    math::Vector3 begin_;
    math::Vector3 end_;
    math::Vector3 delta_;
    Range ranges_[6];
};

// Shared by the rotation and the scale: one value from a begin and an end range.
class ScalarAnimation2D : public PositionAnimation2D {
public:
    static constexpr u32 kRecordSize = 39;

    bool readFromBuffer(const u8*& cursor, u32& remaining) override;
    bool writeToBuffer(u8*& cursor, u32& remaining) const override;
    u32 getRecordSize() const override { return kRecordSize; }
    void restart() override;

    void setRanges(const Range& begin, const Range& end);
    void setValues(float begin, float end);

    float getBegin() const { return begin_; }
    float getEnd() const { return end_; }
    float getCurrent() const { return begin_ + delta_ * getValue(); }
    const Range& getBeginRange() const { return beginRange_; }
    const Range& getEndRange() const { return endRange_; }

protected:
    // The XML form: children "begin" and "end" with one attribute each, whose values
    // are multiplied by loadFactor when loaded and by saveFactor when saved.
    bool loadScalarXml(const XmlNode* element, const char* attribute, float loadFactor);
    bool saveScalarXml(XmlNode* element, const char* attribute, float saveFactor) const;

private:
    float begin_ = 0.0f;
    float end_ = 0.0f;
    float delta_ = 0.0f;
    Range beginRange_;
    Range endRange_;
};

// Angles are radians in code and in the binary record, degrees in XML.
class RotationAnimation2D : public ScalarAnimation2D {
public:
    s32 getType() const override { return 2; }
    bool loadXml(const XmlNode* element) override;
    bool saveXml(XmlNode* element) const override;
    math::Matrix44 getTransform() const override;
    bool changesDepth() const override { return false; }
    bool isRotation() const override { return true; }
};

class ScaleAnimation2D : public ScalarAnimation2D {
public:
    s32 getType() const override { return 3; }
    bool loadXml(const XmlNode* element) override;
    bool saveXml(XmlNode* element) const override;
    // Scales x and y by the value, z by 1.
    math::Matrix44 getTransform() const override;
    bool changesDepth() const override { return false; }
    bool isRotation() const override { return false; }
};

}  // namespace kx::engine::anim2d
