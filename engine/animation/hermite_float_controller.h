// A scalar curve of cubic Hermite keys, the building block of every animated
// value (transforms, texture matrices, fog).
#pragma once

#include <vector>

#include "core/code/error_status.h"
#include "core/code/types.h"

namespace kx::fs {
class File;
}

namespace kx::engine::animation {

struct HermiteKey {
    float time = 0;
    float value = 0;
    float tangent = 0;
};

class HermiteFloatController {
public:
    float evaluate(float t) const;
    // A curve record: 4 passed-over bytes, the default value, a key count and the
    // keys. Problems are recorded on a child of parent; nothing is read when the
    // parent is already in error.
    void load(fs::File& file, code::ErrorStatus* parent);

    float defaultValue = 0;
    std::vector<HermiteKey> keys;
};

}  // namespace kx::engine::animation
