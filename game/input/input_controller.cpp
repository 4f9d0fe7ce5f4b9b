/*
 * Merges the input devices into one set of buttons, a pointer and a scroll vector for each frame,
 * and loads and saves the keyboard bindings. update() polls the devices first, then sets the
 * button states from the combined bits, and only then derives the cursor, the achievement timing
 * and the current and pressed bits. The bindings live in the registry of the platform layer; this
 * class reads and replaces its keyboard group.
 */
#include "game/input/input_controller.h"

#include <cmath>

#include "game/cfg/game_config.h"
#include "game/input/default_bindings.h"
#include "game/input/key_binding_file.h"
#include "game/paths/paths.h"
#include "game/profile/save_files.h"
#include "port/win/cursor.h"

namespace pollimo::input {

namespace {

float lengthOf(const kx::math::Vector2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Past the dead zone t the stick scales up so that a full push still reaches 1, the
// same way in both directions.
float scrollAxis(float v, float t) {
    // With t = 0.2 a push of 1 gives 1.2 - 0.2 = 1, 0.5 gives 0.4 and -0.5 gives -0.4. The lower
    // bound of 0 matters when one axis is nearly at rest while the whole stick is past the dead
    // zone: 0.1 would give -0.08 and scroll the wrong way.
    const float magnitude = std::fmax((1.0f + t) * std::fabs(v) - t, 0.0f);
    return v < 0.0f ? -magnitude : magnitude;
}

}  // namespace

InputController::InputController() {
    // Must come before any loadBindings() call, which falls back on the defaults kept here.
    defaultsLoaded_ = loadDefaultBindings(paths::getBasePath() + "input/keybindings.xml");
    port::win::setCursor(port::win::loadCursor(port::win::CURSOR_NORMAL));
}

InputController::~InputController() = default;

void InputController::addDevice(std::shared_ptr<InputInterface> device) {
    if (device) {
        devices_.push_back(std::move(device));
    }
}

void InputController::restoreDefaultBindings() {
    // The qualifier picks the free function; without it the method would call itself.
    input::restoreDefaultBindings();
}

bool InputController::saveBindings(const std::string& path) {
    return profile::writeSaveFile(path,
                                  encodeKeyBindings(kx::input::getKeyBindings(keyboardGroup)));
}

// False means that the defaults were installed, whether the file could not be read, could not be
// decoded or held no keys.
bool InputController::loadBindings(const std::string& path) {
    const profile::SaveFileContent content = profile::readSaveFile(path);
    kx::input::ActionMap keys;
    const bool read =
        content.status == profile::ReadStatus::ok && decodeKeyBindings(content.bytes, keys);
    // Entries alone are not enough: a file may list actions whose key lists are all empty.
    bool anyKey = false;
    for (const auto& entry : keys) {
        anyKey = anyKey || !entry.second.empty();
    }
    // A file without keys would leave the keyboard dead: the defaults serve instead.
    kx::input::setKeyBindings(keyboardGroup, read && anyKey ? keys : getDefaultBindings());
    return read && anyKey;
}

void InputController::update() {
    ActionBits bits = 0;
    kx::math::Vector2 analog;
    // Taken before polling, because the devices write into the pointer and updateCursors() needs
    // to see the change.
    const bool shownBefore = pointer_.shown;
    for (const auto& device : devices_) {
        if (!device->isAvailable()) {
            continue;
        }
        // The devices share one pointer, so each sees what those added before it wrote; the order
        // of addDevice() calls matters.
        bits |= device->poll(pointer_);
        const kx::math::Vector2 a = device->getAnalog();
        // The longest vector wins instead of a sum, so two devices cannot push past the range of
        // one. On a tie the earlier device keeps its place.
        if (lengthOf(a) > lengthOf(analog)) {
            analog = a;
        }
    }
    updateCursors(shownBefore);

    if (bits & action::scrollModifierDir) {
        setButton(Button::scrollLeft, bits & action::left);
        setButton(Button::scrollRight, bits & action::right);
        setButton(Button::scrollUp, bits & action::up);
        setButton(Button::scrollDown, bits & action::down);
        // While the modifier is held the directions count as scrolling, so the same push must not
        // show up as a plain direction too.
        for (Button b :
             {Button::left, Button::right, Button::up, Button::down, Button::fullStrength}) {
            setButton(b, false);
        }
    } else {
        setButton(Button::left, bits & action::left);
        setButton(Button::right, bits & action::right);
        setButton(Button::up, bits & action::up);
        setButton(Button::down, bits & action::down);
        setButton(Button::fullStrength, bits & action::fullStrength);
    }

    static constexpr struct {
        Button button;
        ActionBits bit;
    } plain[] = {
        {Button::previous, action::previous},
        {Button::next, action::next},
        {Button::use, action::use},
        {Button::confirm, action::confirm},
        {Button::item1, action::item(1)},
        {Button::item2, action::item(2)},
        {Button::item3, action::item(3)},
        {Button::item4, action::item(4)},
        {Button::item5, action::item(5)},
        {Button::item6, action::item(6)},
        {Button::scrollModifier, action::scrollModifierDir},
        {Button::drag, action::drag},
        {Button::zoom, action::zoom},
        {Button::cancel, action::cancel},
        {Button::cancelPath, action::cancelPath},
        {Button::menuOpen, action::menuOpen},
        {Button::menuBack, action::menuBack},
        {Button::menuAction, action::menuAction},
        {Button::select, action::select},
    };
    // Sets up buttons as well as down ones, since a button left out here would never be seen as
    // released.
    for (const auto& entry : plain) {
        setButton(entry.button, (bits & entry.bit) != 0);
    }

    const float t = cfg::getReal("pemo.input.scroll_stick.deadzone");
    // The dead zone is tested on the length of the vector, so a diagonal push passes it sooner
    // than either axis would alone.
    if (lengthOf(analog) > t) {
        analogScroll_ = {scrollAxis(analog.x, t), scrollAxis(analog.y, t)};
    } else {
        analogScroll_ = {};
    }

    // Read after the loop above, so that pressed and released belong to this frame. The cursor is
    // changed only on those two edges.
    const kx::input::ButtonState& dragButton = button(Button::drag);
    if (dragButton.pressed) {
        port::win::setCursor(port::win::loadCursor(port::win::CURSOR_DRAG));
    } else if (dragButton.released) {
        port::win::setCursor(port::win::loadCursor(port::win::CURSOR_NORMAL));
    }

    updateEggdurance(bits);

    // The order matters: the old bits are saved before being replaced, and the pressed bits are
    // the difference. On the first frame of a held cancel currentBits_ is 0x800 plus 0x2000; on
    // the next the mask has removed 0x2000 and the difference is 0, so the pressed mark lasts one
    // frame.
    previousBits_ = currentBits_;
    currentBits_ = bits & action::currentMask;
    pressedBits_ = currentBits_ & ~previousBits_;
    if (pressedBits_ & action::cancel) {
        currentBits_ |= action::cancelPressed;
    }
    if (pressedBits_ & action::cancelPath) {
        currentBits_ |= action::cancelPathPressed;
    }
}

void InputController::updateCursors(bool shownBefore) {
    if (cursor_) {
        cursor_->follow(static_cast<float>(pointer_.x), static_cast<float>(pointer_.y),
                        pointer_.shown ? 255 : 50);
    }
    // Acts only on a change, so a drag cursor set by update() is not overwritten on each frame.
    if (pointer_.shown != shownBefore) {
        port::win::setCursor(pointer_.shown ? port::win::loadCursor(port::win::CURSOR_NORMAL)
                                            : nullptr);
    }
}

void InputController::updateEggdurance(ActionBits bits) {
    ++playFrames_;
    // A single reported bit ends the idle stretch. Shorter pauses still count as play time, since
    // playFrames_ goes on rising through them.
    idleFrames_ = bits != 0 ? 0 : idleFrames_ + 1;
    const s32 timeout = cfg::getInteger("pemo.achievements.eggdurance.timeout");
    const s32 playtime = cfg::getInteger("pemo.achievements.eggdurance.playtime");
    // The division counts whole idle minutes: a timeout of 2 resets the play time once idleFrames_
    // reaches 2 * framesPerMinute. A timeout of 0 or less is met on every frame, which keeps the
    // play time at 0.
    if (idleFrames_ / framesPerMinute >= static_cast<u32>(std::max(timeout, 0))) {
        playFrames_ = 0;
    }
    // Only the frame on which the play time is reached unlocks (and so stores the
    // stats); a missing play time never does.
    if (playtime > 0 && playFrames_ == static_cast<u32>(playtime) * framesPerMinute && unlock_) {
        unlock_(eggduranceAchievement);
    }
}

}  // namespace pollimo::input
