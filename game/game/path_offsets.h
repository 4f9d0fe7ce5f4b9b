// The candidate tiles the path cursor tries around the pointer: one "dx, dy"
// per line, '#' lines and blank lines skipped, in the order they are tried.
#pragma once

#include <string>
#include <vector>

#include "core/math/vector.h"

namespace pollimo::game {

// Lines that do not split at a ',' or do not parse are skipped; a missing file
// gives an empty list.
std::vector<kx::math::Point2> readPathOffsets(const std::string& path);

}  // namespace pollimo::game
