/*
 * Holds the one context of the process, created on first use.
 */
#include "game/input/input_context.h"

namespace pollimo::input {

InputContext& inputContext() {
    static InputContext context;
    return context;
}

}  // namespace pollimo::input
