// Collections that own 2D animations, update them together and combine their
// results: a matrix from translations, rotations and scales, or a colour offset
// from colour animations. Read and written as XML (".2dax") and as big-endian
// binary (".2dab").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/color.h"
#include "core/math/matrix44.h"
#include "engine/anim2d/color_animation_2d.h"
#include "engine/anim2d/position_animation_2d.h"

namespace kx::engine::anim2d {

class AnimationCollection2D {
public:
    static constexpr u32 kHeaderSize = 6;

    AnimationCollection2D() = default;
    AnimationCollection2D(const AnimationCollection2D&) = delete;
    AnimationCollection2D& operator=(const AnimationCollection2D&) = delete;
    ~AnimationCollection2D();

    // Takes ownership; sorts when autosort is on; starts it unless suspended.
    void add(PositionAnimation2D* animation);
    void clear();
    void setAutosort(bool value);
    void setSuspended(bool value) { suspended_ = value; }
    bool isAutosort() const { return autosort_; }
    bool isSuspended() const { return suspended_; }

    void update(float dt);
    void startAll();
    void stopAll();
    void pauseAll();
    void resumeAll();
    void resetAll();

    // T_last x ... x T_first: with row vectors a vertex goes through the last
    // animation first. Identity when empty.
    math::Matrix44 getMatrix() const;
    bool changesDepth() const;
    bool hasRotation() const;

    bool loadXml(const XmlNode* element);
    bool saveXml(XmlNode* element) const;

    u32 getSerializedSize() const;
    bool writeToBuffer(u8*& cursor, u32& remaining) const;
    bool writeToFile(const std::shared_ptr<fs::File>& file) const;
    // Clears, then reads the flags and the count of animations that follow; the
    // collection stays empty until they are read.
    bool readHeader(const u8*& cursor, u32& remaining);
    bool readFromBuffer(const u8*& cursor, u32& remaining);
    bool readFromFile(const std::shared_ptr<fs::File>& file);

    const std::vector<PositionAnimation2D*>& getAnimations() const { return animations_; }
    // The count the last header announced.
    u16 getExpectedCount() const { return expected_; }

private:
    void sort();

    std::vector<PositionAnimation2D*> animations_;
    bool autosort_ = false;
    bool suspended_ = false;
    u16 expected_ = 0;
};

class ColorAnimationCollection2D {
public:
    static constexpr u32 kHeaderSize = 5;

    ColorAnimationCollection2D() = default;
    ColorAnimationCollection2D(const ColorAnimationCollection2D&) = delete;
    ColorAnimationCollection2D& operator=(const ColorAnimationCollection2D&) = delete;
    ~ColorAnimationCollection2D();

    // Takes ownership; starts it unless suspended.
    void add(ColorAnimation2D* animation);
    void clear();
    void setSuspended(bool value) { suspended_ = value; }
    bool isSuspended() const { return suspended_; }

    void update(float dt);
    void startAll();
    void stopAll();
    void pauseAll();
    void resumeAll();
    void resetAll();

    // base + the summed offsets on the byte scale, each component clamped to 0..255.
    math::ColorRGBA getColor(const math::ColorRGBA& base) const;

    bool loadXml(const XmlNode* element);
    bool saveXml(XmlNode* element) const;

    u32 getSerializedSize() const;
    bool writeToBuffer(u8*& cursor, u32& remaining) const;
    bool writeToFile(const std::shared_ptr<fs::File>& file) const;
    bool readHeader(const u8*& cursor, u32& remaining);
    bool readFromBuffer(const u8*& cursor, u32& remaining);
    bool readFromFile(const std::shared_ptr<fs::File>& file);

    const std::vector<ColorAnimation2D*>& getAnimations() const { return animations_; }
    u16 getExpectedCount() const { return expected_; }

private:
    std::vector<ColorAnimation2D*> animations_;
    bool suspended_ = false;
    u16 expected_ = 0;
};

// basePath + ".2dab" when that file exists, else basePath + ".2dax". The caller owns
// the result, which may be empty (or, after an unknown element name, partly filled);
// when loaded is given it tells whether the load succeeded.
AnimationCollection2D* loadAnimationCollection2D(const std::string& basePath,
                                                 bool* loaded = nullptr);
// False for a null file or pointer; otherwise whether one byte was read into *out.
bool readByteFromFile(std::shared_ptr<fs::File> file, u8* out);

}  // namespace kx::engine::anim2d
