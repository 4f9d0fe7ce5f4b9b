// Process-wide facts about the running program: wall-clock time, the sales
// region and its language code, the application's name and the user's
// language.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/code/types.h"

namespace kx::system {

// Sales regions; anything else (the initial value included) means none.
inline constexpr s32 kRegionJapan = 0;
inline constexpr s32 kRegionAmerica = 1;
inline constexpr s32 kRegionEurope = 2;
inline constexpr s32 kRegionUnset = 3;

// Broken-down local time of a time in seconds since 1970; empty for a null
// pointer or a time the C library cannot convert.
std::optional<std::tm> getLocalTime(const s64* time);
// Seconds since 1970; also stored through out when it is not null.
s64 getTime(s64* out);
// The local time now as "hh:mm:ss".
std::string getTimeString();
std::string formatTimeOfDay(const std::tm& time);

void setRegion(s32 region);
s32 getRegion();
// The language code of the region's edition for the user's language.
std::string getRegionLanguage();

void setApplicationName(const std::wstring& name);
std::wstring getApplicationName();

// Two-letter code of the user's language (from the locale settings of the
// environment): one of de, en, es, fr, it, nl, ru; "en" for any other.
std::string getSystemLanguage();

}  // namespace kx::system
