// A 2D animation of a colour offset, in fractions (1.0 stands for 255), that a
// colour collection adds to a base colour.
#pragma once

#include "engine/anim2d/animation_2d.h"

namespace kx::engine::anim2d {

struct ColorOffset {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const ColorOffset&) const = default;
};

class ColorAnimation2D : public Animation2D {
public:
    static constexpr u32 kRecordSize = 87;

    ColorAnimation2D() = default;

    s32 getType() const override { return 0; }
    bool readFromBuffer(const u8*& cursor, u32& remaining) override;
    bool loadXml(const XmlNode* element) override;
    bool writeToBuffer(u8*& cursor, u32& remaining) const override;
    bool saveXml(XmlNode* element) const override;
    u32 getRecordSize() const override { return kRecordSize; }
    void restart() override;

    // begin + delta x value.
    ColorOffset getColor() const;

    // Begin r, g, b, a, then end r, g, b, a; restarts.
    void setRanges(const Range& beginR, const Range& beginG, const Range& beginB,
                   const Range& beginA, const Range& endR, const Range& endG, const Range& endB,
                   const Range& endA);

    const ColorOffset& getBegin() const { return begin_; }
    const ColorOffset& getEnd() const { return end_; }
    const Range& getRange(int index) const { return ranges_[index]; }

private:
    void setRanges(const Range (&ranges)[8]);

    ColorOffset begin_{0, 0, 0, 1};
    ColorOffset end_{0, 0, 0, 1};
    ColorOffset delta_{0, 0, 0, 1};
    Range ranges_[8];
};

}  // namespace kx::engine::anim2d
