/*
 * Loads a two-motor rumble description from XML and turns elapsed time into motor speeds. start()
 * fixes the start and end times, and evaluate() interpolates between them until both motors have
 * ended, then starts over or stops. A startTime of 0 means idle, so a clock passed in has to give
 * non-zero times.
 */
#include "game/input/rumble_effect.h"

#include <algorithm>
#include <charconv>

#include "core/system/timer.h"
#include "core/xml/xml_document.h"

namespace pollimo::input {

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\n\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Leaves the value as it was when the child is missing or its text is not a number to the last
// character: a duration of "250ms" stops parsing at the "m" and is rejected.
template <class T>
void readValue(const kx::xml::XmlNode* motor, const char* name, T& value) {
    const kx::xml::XmlNode* node = motor->findChild(name);
    if (!node) {
        return;
    }
    const std::string text = trimmed(node->getText());
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "nan" parses, but is no intensity: it is left at its default as any other non-number.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() &&
        parsed == parsed) {
        value = parsed;
    }
}

void readMotor(const kx::xml::XmlNode* root, const char* name, RumbleEffect::Motor& motor) {
    const kx::xml::XmlNode* node = root->findChild(name);
    if (!node) {
        return;
    }
    readValue(node, "duration", motor.duration);
    readValue(node, "intensity_begin", motor.intensityBegin);
    readValue(node, "intensity_end", motor.intensityEnd);
    // A negative duration would wrap to a huge end time when start() casts it to u64. The clamps
    // also bring a parsed "inf" down to 1.
    motor.duration = std::max(motor.duration, 0);
    motor.intensityBegin = std::clamp(motor.intensityBegin, 0.0f, 1.0f);
    motor.intensityEnd = std::clamp(motor.intensityEnd, 0.0f, 1.0f);
}

}  // namespace

u64 rumbleTimerNow() {
    kx::system::Timer* timer = kx::system::Timer::getInstance();
    const s64 ms = timer ? timer->getMilliSeconds() : 0;
    return ms > 0 ? static_cast<u64>(ms) : 1;
}

std::unique_ptr<RumbleEffect> RumbleEffect::load(const std::string& path) {
    kx::xml::XmlDocument document(path, 0);
    const kx::xml::XmlNode* root = document.getRoot();
    if (!root || root->getName() != "rumbleeffect") {
        return nullptr;
    }
    auto effect = std::make_unique<RumbleEffect>(rumbleTimerNow);
    effect->loop = root->getAttribute("loop") == "true";
    readMotor(root, "motor_heavy", effect->heavyMotor);
    readMotor(root, "motor_light", effect->lightMotor);
    return effect;
}

RumbleEffect::RumbleEffect(RumbleClock clock) : clock_(std::move(clock)) {
    // Calling an empty std::function throws, so the engine timer steps in.
    if (!clock_) {
        clock_ = rumbleTimerNow;
    }
}

void RumbleEffect::start() {
    // One reading serves both motors, so that they share the start from which speedOf() measures.
    const u64 now = clock_();
    heavyMotor.intensityCurrent = heavyMotor.intensityBegin;
    lightMotor.intensityCurrent = lightMotor.intensityBegin;
    startTime = now;
    heavyMotor.endTime = now + static_cast<u64>(heavyMotor.duration);
    lightMotor.endTime = now + static_cast<u64>(lightMotor.duration);
}

void RumbleEffect::stop() {
    startTime = 0;
    heavyMotor.endTime = 0;
    lightMotor.endTime = 0;
}

// Needs now at or after startTime, or the unsigned difference wraps. From 1.0 to 0.0 over 200 ms,
// 50 ms in: t is 0.25, the mix 0.75 and the speed 49151.
u16 RumbleEffect::speedOf(Motor& motor, u64 now) const {
    const u64 length = motor.endTime - startTime;
    const u64 elapsed = now - startTime;
    // A motor of no duration never runs (and its length must not divide).
    if (length == 0 || elapsed > length) {
        return 0;
    }
    const float t = static_cast<float>(elapsed) / static_cast<float>(length);
    const float mixed = (1.0f - t) * motor.intensityBegin + t * motor.intensityEnd;
    // Written with the comparisons this way round, a NaN ends at 0 rather than in the cast.
    motor.intensityCurrent = mixed > 0.0f ? std::min(mixed, 1.0f) : 0.0f;
    return static_cast<u16>(motor.intensityCurrent * 65535.0f);
}

bool RumbleEffect::evaluate(u16* heavy, u16* light) {
    if (!heavy || !light || !isRunning()) {
        return false;
    }
    // A clock that has gone back counts as no time elapsed.
    u64 now = std::max(clock_(), startTime);
    // The effect lasts as long as its longer motor; the shorter one gives 0 in the meantime.
    if (now >= heavyMotor.endTime && now >= lightMotor.endTime) {
        if (!loop) {
            *heavy = 0;
            *light = 0;
            // True with both speeds 0, this one time, lets the caller send the standstill; the
            // next call finds the effect idle and returns false.
            stop();
            return true;
        }
        start();
        // start() has moved startTime, so the earlier reading may lie before it.
        now = std::max(clock_(), startTime);
    }
    *heavy = speedOf(heavyMotor, now);
    *light = speedOf(lightMotor, now);
    return true;
}

}  // namespace pollimo::input
