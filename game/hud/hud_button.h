// An on-screen button of the level screen: placed from config keys against a
// screen edge or the centre, faded in and out, and pressed with the pointer.
#pragma once

#include <memory>
#include <string>

#include "game/common/types.h"
#include "game/sprites/frame_image.h"

namespace pollimo::hud {

// The level screen's two buttons, by the key group they are read from.
inline constexpr char returnToPemoButton[] = "pemo.hud.return_to_pemo";
inline constexpr char pauseButton[] = "pemo.hud.pause_button";

enum HudButtonResult : s32 { HudNothing = 0, HudOver = 1, HudHeld = 2, HudClicked = 3 };

class HudButton {
public:
    // Empty when a key under the prefix is missing, an alignment does not fit
    // its axis, or the image does not load.
    static std::shared_ptr<HudButton> create(const std::string& prefix);

    HudButton(s32 alignH, s32 alignV, s32 offsetX, s32 offsetY);

    // Again after a change of screen size.
    void layout();
    s32 update();
    void render();
    void setMaxAlpha(float value);
    void setFadeStep(float value) { fadeStep_ = value; }
    void setAlphaNow(bool shown);

    bool shown = true;

    s32 getX() const { return x_; }
    s32 getY() const { return y_; }
    float getAlpha() const { return alpha_; }
    float getMaxAlpha() const { return maxAlpha_; }
    s32 getResult() const { return result_; }
    bool isHeld() const { return held_; }
    sprites::FrameImage& getImage() { return image_; }

private:
    void showCell(s32 cell);

    s32 alignH_;
    s32 alignV_;
    s32 offsetX_;
    s32 offsetY_;
    s32 x_ = 0, y_ = 0;
    sprites::FrameImage image_;
    float alpha_ = 255;
    float maxAlpha_ = 255;
    float fadeStep_ = 32;
    s32 result_ = HudNothing;
    bool held_ = false;
};

}  // namespace pollimo::hud
