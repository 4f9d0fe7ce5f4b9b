// The local service's settings file: who the user is and what app runs.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace port::steam {

struct Settings {
    std::string personaName;
    std::string language;  // the service's language names: "english", "german"...
    bool loggedOn = true;
    std::vector<kx::u64> groups;
    kx::u64 userId = 0;
    kx::u32 appId = 0;
};

// Defaults: persona from the user account, language from the locale,
// logged on, no groups.
Settings defaultSettings();

// Lines "key = value" (persona, language, logged_on, groups as a comma
// list, user_id, app_id) over the defaults; '#' starts a comment. Unknown
// keys and bad values are skipped. False when the text is too large.
bool parseSettings(const std::string& text, Settings& out);

// The service language for a locale name such as "de_DE.UTF-8".
std::string languageFromLocale(const std::string& locale);

}  // namespace port::steam
