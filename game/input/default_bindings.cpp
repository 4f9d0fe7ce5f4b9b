/*
 * Keeps one copy of the keyboard bindings, taken from the registry by loadDefaultBindings() and
 * written back by restoreDefaultBindings().
 */
#include "game/input/default_bindings.h"

namespace pollimo::input {

namespace {

kx::input::ActionMap& defaults() {
    static kx::input::ActionMap map;
    return map;
}

}  // namespace

bool loadDefaultBindings(const std::string& path) {
    const bool loaded = kx::input::loadKeyBindings(path);
    // The copy is taken even when the load failed, so the result needs both checks.
    defaults() = kx::input::getKeyBindings(keyboardGroup);
    return loaded && hasDefaultBindings();
}

bool hasDefaultBindings() {
    return !defaults().empty();
}

const kx::input::ActionMap& getDefaultBindings() {
    return defaults();
}

void restoreDefaultBindings() {
    kx::input::setKeyBindings(keyboardGroup, defaults());
}

}  // namespace pollimo::input
