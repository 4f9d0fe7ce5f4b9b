/*
 * Wraps the C library's clock and keeps the region and application name in process-wide variables.
 * The language is not stored: getSystemLanguage works it out from the environment at each call,
 * and getRegionLanguage maps that result to a code for the region set at the time.
 */
#include "core/system/system_info.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace kx::system {
namespace {

s32 region = kRegionUnset;
std::wstring applicationName;

// The language part of a locale name such as "ru_RU.UTF-8".
std::string localeLanguage() {
    // The POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable set to empty text counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string locale(value);
            // "ru_RU.UTF-8" is cut at the underscore to "ru"; "C" has no separator and stays
            // whole, to become "en" in getSystemLanguage.
            const size_t end = locale.find_first_of("_.@");
            return end == std::string::npos ? locale : locale.substr(0, end);
        }
    }
    return {};
}

bool isOneOf(const std::string& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes) {
        if (code == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::tm> getLocalTime(const s64* time) {
    if (!time) {
        return std::nullopt;
    }
    const std::time_t t = static_cast<std::time_t>(*time);
    std::tm out{};
    // The reentrant form fills our own structure, not the static one that localtime shares between
    // callers.
    if (!localtime_r(&t, &out)) {
        return std::nullopt;
    }
    return out;
}

s64 getTime(s64* out) {
    const s64 now = static_cast<s64>(std::time(nullptr));
    if (out) {
        *out = now;
    }
    return now;
}

std::string formatTimeOfDay(const std::tm& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

std::string getTimeString() {
    const s64 now = getTime(nullptr);
    const std::optional<std::tm> local = getLocalTime(&now);
    // A failed conversion shows as midnight, so callers always get text of the usual shape.
    return local ? formatTimeOfDay(*local) : std::string("00:00:00");
}

void setRegion(s32 value) {
    region = value;
}

s32 getRegion() {
    return region;
}

std::string getRegionLanguage() {
    const std::string language = getSystemLanguage();
    switch (region) {
        case kRegionAmerica:
            // In this region Spanish and French have codes of their own, "ue" and "uf"; the other
            // languages get "us".
            if (language == "es") {
                return "ue";
            }
            if (language == "fr") {
                return "uf";
            }
            return "us";
        case kRegionEurope:
            // "ru" can come from getSystemLanguage but is not in this list, so it gives "en" here.
            return isOneOf(language, {"en", "fr", "it", "es", "de", "nl"}) ? language : "en";
        case kRegionJapan: return "jp";
        default: return "en";
    }
}

void setApplicationName(const std::wstring& name) {
    applicationName = name;
}

std::wstring getApplicationName() {
    return applicationName;
}

std::string getSystemLanguage() {
    std::string language = localeLanguage();
    for (char& c : language) {
        // Plain ASCII lowering, independent of the C locale, so "EN" matches "en" below.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return isOneOf(language, {"de", "en", "es", "fr", "it", "nl", "ru"}) ? language : "en";
}

}  // namespace kx::system
