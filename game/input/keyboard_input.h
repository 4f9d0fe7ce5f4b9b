// The keyboard as an input device: every action of the "keyboard" binding group whose
// key is down.
#pragma once

#include "game/input/input_interface.h"

namespace pollimo::input {

class KeyboardInput : public InputInterface {
public:
    bool isAvailable() override { return available; }
    ActionBits poll(PointerState& pointer) override;
    void setEnabled(bool value) override { enabled = value; }

    bool available = true;
    bool enabled = true;
};

}  // namespace pollimo::input
