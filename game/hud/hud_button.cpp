/*
 * Builds a button from config keys and turns the pointer's state into hover, hold and click
 * results. create() checks the keys before it constructs the button, then loads the image and
 * calls layout(), which needs the image's cell size. After that update() advances the fade and
 * tracks the press, and render() draws with the alpha and position left by the others.
 */
#include "game/hud/hud_button.h"

#include <algorithm>

#include "engine/font/glyph_set.h"
#include "game/cfg/game_config.h"
#include "game/input/input_controller.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"

namespace pollimo::hud {

namespace glyph = kx::engine::glyph;

std::shared_ptr<HudButton> HudButton::create(const std::string& prefix) {
    auto hive = cfg::getConfig();
    if (!hive) {
        return {};
    }
    for (const char* key : {".alignment.horizontal", ".alignment.vertical", ".image"}) {
        if (hive->getStringHandle(prefix + key) < 0) {
            return {};
        }
    }
    for (const char* key : {".position_offset.x", ".position_offset.y", ".width", ".height"}) {
        if (!cfg::hasInteger(prefix + key)) {
            return {};
        }
    }
    const s32 h = glyph::getAlignmentFromName(cfg::getString(prefix + ".alignment.horizontal"));
    const s32 v = glyph::getAlignmentFromName(cfg::getString(prefix + ".alignment.vertical"));
    if (!glyph::isHorizontalAlignment(h) || !glyph::isVerticalAlignment(v)) {
        return {};
    }
    auto button = std::make_shared<HudButton>(h, v, cfg::getInteger(prefix + ".position_offset.x"),
                                              cfg::getInteger(prefix + ".position_offset.y"));
    if (!button->image_.load(cfg::getString(prefix + ".image"), cfg::getInteger(prefix + ".width"),
                             cfg::getInteger(prefix + ".height"))) {
        return {};
    }
    button->layout();
    return button;
}

HudButton::HudButton(s32 alignH, s32 alignV, s32 offsetX, s32 offsetY)
    : alignH_(alignH), alignV_(alignV), offsetX_(offsetX), offsetY_(offsetY) {}

// The anchor comes first, the offset is added after it. On a 1024 wide screen a right-aligned cell
// 64 wide starts at 960, and an offset of -10 puts it at 950; centred, it would start at 480
// before the offset.
void HudButton::layout() {
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    const s32 w = image_.getCellWidth(), h = image_.getCellHeight();
    x_ = alignH_ == glyph::Left ? 0 : alignH_ == glyph::Right ? W - w : (W - w) / 2;
    y_ = alignV_ == glyph::Top ? 0 : alignV_ == glyph::Bottom ? H - h : (H - h) / 2;
    x_ += offsetX_;
    y_ += offsetY_;
}

// An image with a single cell has no pressed picture, so it stays as it is.
void HudButton::showCell(s32 cell) {
    if (image_.getCellCount() > 1 && image_.getCurrentCell() != cell) {
        image_.setFrame(cell);
    }
}

s32 HudButton::update() {
    // The fade runs ahead of the early return, so a hidden button still fades out. With step 32
    // and maximum 255 a full fade takes 8 updates: 32, 64 and so on to 224, then clamped to 255.
    alpha_ = std::clamp(alpha_ + (shown ? fadeStep_ : -fadeStep_), 0.0f, maxAlpha_);
    result_ = HudNothing;
    const input::InputController* input = menu::getMenuServices().input;
    if (!shown || !input) {
        showCell(0);
        // Hiding the button drops the hold, so a release after it is shown again cannot count as a
        // click.
        held_ = false;
        return result_;
    }
    const input::PointerState& p = input->getPointer();
    const kx::input::ButtonState& b = input->button(input::Button::select);
    // Half-open, like the menu items.
    const bool over = p.x >= x_ && p.x < x_ + image_.getCellWidth() && p.y >= y_ &&
                      p.y < y_ + image_.getCellHeight();
    if (over && !held_) {
        result_ = HudOver;
    }
    if (b.pressed) {
        // A hold starts only with a press on the button; pressing elsewhere and dragging onto it
        // gives no hold and no click.
        if (over) {
            held_ = true;
            showCell(1);
        }
    } else if (b.down) {
        // Dragging off shows the normal cell but keeps the hold, so coming back before the release
        // can still click.
        if (held_) {
            showCell(over ? 1 : 0);
        }
    } else {
        showCell(0);
        if (held_ && b.released && over) {
            result_ = HudClicked;
        }
        // Cleared after the click test, which needs it, and before the test below, which would
        // otherwise turn HudClicked into HudHeld.
        held_ = false;
    }
    if (held_) {
        result_ = HudHeld;
    }
    return result_;
}

void HudButton::render() {
    if (s32(alpha_) >= 1) {
        image_.draw(s32(alpha_), x_, y_);
    }
}

void HudButton::setMaxAlpha(float value) {
    // The limit must not be negative, because update() uses it as the upper bound of a clamp that
    // starts at 0.
    maxAlpha_ = std::clamp(value, 0.0f, 255.0f);
}

void HudButton::setAlphaNow(bool on) {
    alpha_ = on ? maxAlpha_ : 0.0f;
}

}  // namespace pollimo::hud
