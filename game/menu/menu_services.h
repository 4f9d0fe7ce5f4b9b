// What menus and HUD pieces reach outside themselves: the input controller
// they read, the pointer cursor they dress, and the sound cues they play.
// The flow controller fills it in; tests put their own in place.
#pragma once

#include <functional>
#include <string>

namespace pollimo::input {
class InputController;
class PemoCursor;
}  // namespace pollimo::input

namespace pollimo::menu {

struct MenuServices {
    // Null: menus read no input.
    input::InputController* input = nullptr;
    // Null: no pointer to dress.
    input::PemoCursor* cursor = nullptr;
    // Set while a level's path cursor dresses the pointer: menus built for the
    // level (pause, game over) leave its image alone.
    bool levelOwnsPointer = false;
    // The audio manager's cue player; empty plays nothing.
    std::function<void(const std::string&)> playCue;
};

MenuServices& getMenuServices();
void playCue(const std::string& name);

}  // namespace pollimo::menu
