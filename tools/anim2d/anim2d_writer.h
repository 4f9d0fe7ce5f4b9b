// Writer of binary 2D animation collections (".2dab"): the collection of
// translations, rotations and scales, and the collection of colour animations.
// Every value is big-endian; each record is its own part, then the timing part.
#pragma once

#include <vector>

#include "core/code/types.h"

namespace kx::tools::anim2d {

// The timing part shared by every record.
struct Timing {
    float durationMin = 1.0f;
    float durationMax = 1.0f;
    float delayMin = 0.0f;
    float delayMax = 0.0f;
    u8 timing = 0;     // 0 linear .. 4 easecenter
    u8 direction = 0;  // 0 forward .. 3 reversepingpong
    bool looping = false;
};

enum class PositionKind : u8 { Translation = 1, Rotation = 2, Scale = 3 };

// values are (min, max) pairs: a translation has twelve (begin x, y, z, end x, y, z),
// a rotation (radians) or a scale four (begin, end).
struct PositionRecord {
    PositionKind kind = PositionKind::Translation;
    std::vector<float> values;
    Timing timing;
};

// sixteen values: (min, max) of begin r, g, b, a, then of end r, g, b, a, as fractions.
struct ColorRecord {
    float values[16] = {};
    Timing timing;
};

// The record of one animation, without the collection's type byte. Empty when the
// number of values does not fit the kind.
std::vector<u8> writePositionRecord(const PositionRecord& record);
std::vector<u8> writeColorRecord(const ColorRecord& record);

// Whole collection files. Empty when a record is malformed or there are more than
// 65535 of them.
std::vector<u8> writePositionCollection(bool autosort, bool suspended,
                                        const std::vector<PositionRecord>& records);
std::vector<u8> writeColorCollection(bool suspended, const std::vector<ColorRecord>& records);

}  // namespace kx::tools::anim2d
