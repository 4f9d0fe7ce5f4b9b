// The key-binding registry: per input controller, each game action with the
// key codes that trigger it, read from "keybindings" XML files.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::input {

using ActionMap = std::map<std::string, std::vector<u8>>;

// Merges every binding of the file (file system 0) into the registry; false
// when the file is missing or its root is not "keybindings".
bool loadKeyBindings(const std::string& path);

// A keyboard code text: one character gives its byte, a virtual-key
// constant name its value; anything else, and every other controller, 0.
u8 getKeyCode(const std::string& controller, const std::string& code);

// The controller's bindings; an empty map for an unknown controller.
const ActionMap& getKeyBindings(const std::string& controller);

void setKeyBindings(const std::string& controller, const ActionMap& bindings);

}  // namespace kx::input
