// The byte layout of a profile's keyboard bindings ("_keybindings.sav"): a count of
// actions, then per action its name (big-endian 16-bit length) and its key codes.
#pragma once

#include <vector>

#include "game/common/types.h"
#include "platform/input/key_bindings.h"

namespace pollimo::input {

// The file is built in a buffer of this size; records that do not fit are left out
// and not counted.
inline constexpr size_t maxKeyBindingFileBytes = 4095;

std::vector<u8> encodeKeyBindings(const kx::input::ActionMap& bindings);

// The complete records; false when the file is cut inside a record (the records
// before the cut are still given).
bool decodeKeyBindings(const std::vector<u8>& bytes, kx::input::ActionMap& out);

}  // namespace pollimo::input
