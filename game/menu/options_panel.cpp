/*
 * Keeps the registered factory in a function-local static, so it exists whenever registration or
 * the first panel request comes.
 */
#include "game/menu/options_panel.h"

namespace pollimo::menu {

namespace {

OptionsPanelFactory& factory() {
    static OptionsPanelFactory f;
    return f;
}

}  // namespace

void setOptionsPanelFactory(OptionsPanelFactory f) {
    factory() = std::move(f);
}

std::unique_ptr<OptionsPanel> makeOptionsPanel() {
    return factory() ? factory()() : nullptr;
}

}  // namespace pollimo::menu
