// The keyboard bindings shipped in "input/keybindings.xml", kept once for the process:
// a new or reset profile and a bindings file without keys get them.
#pragma once

#include <string>

#include "platform/input/key_bindings.h"

namespace pollimo::input {

inline constexpr const char* keyboardGroup = "keyboard";

// Reads the file into the registry and keeps a copy of its keyboard group. False when
// the file is missing or unreadable, or holds no keyboard bindings.
bool loadDefaultBindings(const std::string& path);
bool hasDefaultBindings();
const kx::input::ActionMap& getDefaultBindings();
// Installs the kept copy as the registry's keyboard group.
void restoreDefaultBindings();

}  // namespace pollimo::input
