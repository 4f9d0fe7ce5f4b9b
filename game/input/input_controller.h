// Merges the mouse, keyboard and gamepad into one set of action bits a frame, with an
// edge-detecting record per action, the pointer, the analog scroll vector, the cursors,
// the default key bindings and the play-time count behind the Eggdurance achievement.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/input/input_interface.h"
#include "game/input/pointer_cursor.h"
#include "platform/input/button_state.h"

namespace pollimo::input {

enum class Button : s32 {
    left,
    right,
    up,
    down,
    fullStrength,
    previous,
    next,
    use,
    confirm,
    item1,
    item2,
    item3,
    item4,
    item5,
    item6,
    scrollModifier,
    drag,
    zoom,
    scrollLeft,
    scrollRight,
    scrollUp,
    scrollDown,
    cancel,
    cancelPath,
    menuOpen,
    menuBack,
    menuAction,
    select,
    count,
};

inline constexpr s32 eggduranceAchievement = 14;
inline constexpr s32 framesPerMinute = 3600;

class InputController {
public:
    // Reads "input/keybindings.xml" for the default bindings; defaultBindingsLoaded()
    // tells whether it was there.
    InputController();
    ~InputController();
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    void addDevice(std::shared_ptr<InputInterface> device);
    void update();

    static void restoreDefaultBindings();
    // The per-profile bindings file, from and to the registry's keyboard group.
    static bool saveBindings(const std::string& path);
    static bool loadBindings(const std::string& path);

    bool defaultBindingsLoaded() const { return defaultsLoaded_; }

    const kx::input::ButtonState& button(Button b) const {
        return buttons_[static_cast<size_t>(b)];
    }
    ActionBits getCurrentBits() const { return currentBits_; }
    ActionBits getPressedBits() const { return pressedBits_; }
    const PointerState& getPointer() const { return pointer_; }
    const kx::math::Vector2& getAnalogScroll() const { return analogScroll_; }
    u32 getPlayFrames() const { return playFrames_; }
    u32 getIdleFrames() const { return idleFrames_; }

    // The drawn pointer cursor; may stay unset.
    void setPointerCursor(std::unique_ptr<PointerCursor> cursor) { cursor_ = std::move(cursor); }
    // Called with the achievement id once when the play time is reached.
    void setAchievementUnlock(std::function<void(s32)> unlock) { unlock_ = std::move(unlock); }

private:
    void setButton(Button b, bool down) { buttons_[static_cast<size_t>(b)].update(down); }
    void updateCursors(bool shownBefore);
    void updateEggdurance(ActionBits bits);

    std::array<kx::input::ButtonState, static_cast<size_t>(Button::count)> buttons_{};
    kx::math::Vector2 analogScroll_;
    std::vector<std::shared_ptr<InputInterface>> devices_;
    ActionBits previousBits_ = 0;
    ActionBits currentBits_ = 0;
    ActionBits pressedBits_ = 0;
    u32 playFrames_ = 0;
    u32 idleFrames_ = 0;
    PointerState pointer_;
    std::unique_ptr<PointerCursor> cursor_;
    std::function<void(s32)> unlock_;
    bool defaultsLoaded_ = false;
};

}  // namespace pollimo::input
