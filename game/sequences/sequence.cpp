/*
 * Runs a list of timed screens read from XML. A subclass constructor calls read and then
 * loadSceneries; after that each update advances the clock, moves a running fade, updates the
 * sceneries and tests whether the current screen ends by timeout or skip. Once index_ has passed
 * the last screen, closing starts, fade_ climbs to 255 and isFinished turns true.
 */
#include "game/sequences/sequence.h"

#include <algorithm>

#include "core/code/error_status.h"
#include "core/str/convert.h"
#include "core/str/string_utils.h"
#include "core/xml/xml_document.h"
#include "game/main/fade_overlay.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/paths/paths.h"
#include "game/profile/save_data.h"
#include "game/sequences/sequence_media.h"

namespace pollimo::sequences {

namespace {

bool menuSkip() {
    main::FlowController* flow = main::FlowController::getInstance();
    if (!flow) {
        return false;
    }
    const auto& input = flow->inputController;
    return input.button(input::Button::menuAction).pressed || input.button(input::Button::select).pressed;
}

std::string attribute(const kx::xml::XmlNode& node, const std::string& name) {
    return kx::str::trim(node.getAttribute(name), " \t\n\r");
}

// False for a missing or blank attribute as well as for a parse error; readScreen then drops the
// screen.
bool readU64(const kx::xml::XmlNode& node, const std::string& name, u64& out) {
    const std::string text = attribute(node, name);
    kx::code::ErrorStatus status("sequence time");
    out = kx::str::parseU64(text, &status);
    return !text.empty() && !status.hasError();
}

bool readBool(const kx::xml::XmlNode& node, const std::string& name, bool fallback) {
    const std::string text = attribute(node, name);
    kx::code::ErrorStatus status("sequence flag");
    const bool value = kx::str::parseBool(text, &status);
    return text.empty() || status.hasError() ? fallback : value;
}

}  // namespace

bool (*Sequence::skipInput)() = menuSkip;

float profileMusicVolume() {
    const profile::SaveData* save = profile::SaveData::getInstance();
    // The profile holds a percentage: 40 gives 0.4.
    return save ? float(save->musicVolume) / 100.0f : 0.75f;
}

Sequence::~Sequence() = default;

bool Sequence::read(const std::string& file, const std::string& rootName) {
    kx::xml::XmlDocument document(paths::getBasePath() + file, 0);
    const kx::xml::XmlNode* root = document.getRoot();
    if (!root || root->getName() != rootName) {
        return false;
    }
    kx::code::ErrorStatus status("fade speed");
    const s32 speed = kx::str::parseS32(attribute(*root, "fade_speed"), &status);
    // The speed is added once per update, whatever dt is: at 10, a fade from 0 to 255 takes 26
    // updates.
    fadeSpeed_ = status.hasError() ? 10 : std::clamp(speed, 0, 255);
    bool stop = false;
    s32 groups = 0;
    for (const kx::xml::XmlNode* child = root->getChild(); child && !stop; child = child->getSibling()) {
        if (splash_ && child->getName() == "group") {
            // Groups count from 1, because 0 marks a screen outside any group.
            ++groups;
            for (const kx::xml::XmlNode* s = child->getChild(); s; s = s->getSibling()) {
                readScreen(*s, groups, stop);
            }
        } else {
            readScreen(*child, 0, stop);
        }
    }
    return true;
}

void Sequence::readScreen(const kx::xml::XmlNode& node, s32 group, bool& stop) {
    if (node.getName() != "screen") {
        return;
    }
    const kx::xml::XmlNode* timeout = node.findChild("timeout");
    if (!timeout) {
        // The ending and the credits stop reading here; the splash only drops the screen.
        stop = !splash_;
        return;
    }
    SequenceScreen screen;
    const kx::xml::XmlNode* scenery = node.findChild("shoebox");
    const std::string file = scenery ? attribute(*scenery, "filename") : "";
    // A screen without both times and a scenery file is left out, but reading goes on with the
    // next.
    if (!readU64(*timeout, "min", screen.minTime) || !readU64(*timeout, "max", screen.maxTime) || file.empty()) {
        return;
    }
    screen.filename = paths::getBasePath() + file;
    if (splash_) {
        screen.startMusic = readBool(node, "start_music", false);
        screen.skipGroup = readBool(node, "skip_group", false);
        screen.allowHome = readBool(node, "allow_home", true);
        screen.group = group;
    }
    screens_.push_back(std::move(screen));
}

void Sequence::loadSceneries() {
    const s32 w = main::getScreenWidth();
    const s32 h = main::getScreenHeight();
    for (SequenceScreen& s : screens_) {
        s.shoebox = std::make_unique<shoebox::Shoebox>();
        // The scale is 1 at a screen height of 456 and 2 at 912. A screen whose scenery does not
        // load stays in the list: it draws nothing but still takes up its time.
        if (!s.shoebox->load(s.filename, w, h, float(h) / 456.0f)) {
            s.shoebox.reset();
        }
        s.filename.clear();
    }
}

void Sequence::onFadeChanged() {
    // The music fades with the picture: full at fade 0, silent at 255.
    setMusicVolume(float(255 - fade_) / 255.0f * profileMusicVolume());
}

void Sequence::startClosing() {
    closing_ = true;
    onClosingStarted();
}

void Sequence::update(float dt) {
    time_ += u64(dt * 1000.0f);
    if (closing_ || opening_) {
        const s32 before = fade_;
        if (closing_) {
            // A speed of 0 would never end the sequence.
            fade_ = fadeSpeed_ == 0 ? 255 : std::min(255, fade_ + fadeSpeed_);
        } else {
            fade_ = fadeSpeed_ == 0 ? 0 : std::max(0, fade_ - fadeSpeed_);
            opening_ = fade_ > 0;
        }
        if (fade_ != before) {
            onFadeChanged();
        }
    }
    if (past()) {
        // A file without screens closes at once instead of waiting for ever.
        if (!closing_) {
            startClosing();
        }
        // There is no current screen from here on, so the code below must not index screens_.
        return;
    }
    // Screens already passed keep moving, because render still draws them beneath the current one.
    for (s32 i = 0; i <= index_; ++i) {
        if (shown(screens_[i])) {
            screens_[i].shoebox->update(dt);
        }
    }
    // Runs ahead of the test so that the splash can start a screen's music even in the update that
    // ends that screen.
    beforeSkipTest();
    const SequenceScreen& current = screens_[index_];
    const u64 elapsed = time_ - screenStart_;
    // The clock counts milliseconds and the limits are seconds: a maximum of 5 ends the screen at
    // 5000.
    const bool timedOut = elapsed >= current.maxTime * 1000;
    // The timeout wins when both fall in one update; advance then gets false and the splash skips
    // no group.
    const bool skipped = !timedOut && elapsed >= current.minTime * 1000 && skipInput && skipInput();
    if (timedOut || skipped) {
        advance(skipped);
        screenStart_ = time_;
        if (past()) {
            startClosing();
        }
    }
}

void Sequence::advance(bool) { ++index_; }

void Sequence::render() {
    // While closing, index_ equals the number of screens; the clamp keeps the last one visible
    // under the fade. With no screens last is -1 and nothing is drawn.
    const s32 last = std::min(index_, s32(screens_.size()) - 1);
    for (s32 i = 0; i <= last; ++i) {
        if (shown(screens_[i])) {
            screens_[i].shoebox->renderBackground();
            screens_[i].shoebox->renderForeground();
        }
    }
    if (!closing_) {
        return;
    }
    main::FlowController* flow = main::FlowController::getInstance();
    if (flow && flow->fadeOverlay) {
        flow->fadeOverlay->render(kx::math::ColorRGBA(0, 0, 0, u8(fade_)));
    }
}

// The credits also begin with fade_ at 255, so the fade alone does not mark the end.
bool Sequence::isFinished() const { return (splash_ || past()) && closing_ && fade_ == 255; }

}  // namespace pollimo::sequences
