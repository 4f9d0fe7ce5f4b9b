#include "port/steam/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "port/steam/text_lines.h"

namespace port::steam {

namespace {

constexpr size_t kMaxSettingsBytes = 64 * 1024;
constexpr kx::u64 kDefaultUserId = 76561197960265729ull;
constexpr kx::u32 kDefaultAppId = 1;

std::string trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return std::string(s.substr(b, e - b));
}

bool parseGroups(const std::string& s, std::vector<kx::u64>& out) {
    std::vector<kx::u64> groups;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos)
            comma = s.size();
        const std::string item = trim(std::string_view(s).substr(start, comma - start));
        if (!item.empty()) {
            kx::u64 id = 0;
            if (!parseNumber(item, id)) {
                return false;
            }
            groups.push_back(id);
        }
        start = comma + 1;
    }
    out = std::move(groups);
    return true;
}

std::string accountName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_name != nullptr) {
        return pw->pw_name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr && *user != 0 ? user : "Player";
}

std::string localeName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != 0) {
            return v;
        }
    }
    return {};
}

}  // namespace

std::string languageFromLocale(const std::string& locale) {
    static constexpr struct {
        const char* code;
        const char* name;
    } kLanguages[] = {
        {"en", "english"},   {"de", "german"},    {"fr", "french"},     {"es", "spanish"},
        {"it", "italian"},   {"nl", "dutch"},     {"pt", "portuguese"}, {"ru", "russian"},
        {"pl", "polish"},    {"sv", "swedish"},   {"da", "danish"},     {"fi", "finnish"},
        {"no", "norwegian"}, {"nb", "norwegian"}, {"ja", "japanese"},   {"ko", "koreana"},
        {"cs", "czech"},     {"hu", "hungarian"}, {"tr", "turkish"},
    };
    const std::string code = locale.substr(0, 2);
    for (const auto& l : kLanguages) {
        if (code == l.code && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' ||
                               locale[2] == '@' || locale[2] == '-')) {
            return l.name;
        }
    }
    return "english";
}

Settings defaultSettings() {
    Settings s;
    s.personaName = accountName();
    s.language = languageFromLocale(localeName());
    s.loggedOn = true;
    s.userId = kDefaultUserId;
    s.appId = kDefaultAppId;
    return s;
}

bool parseSettings(const std::string& text, Settings& out) {
    if (text.size() > kMaxSettingsBytes) {
        return false;
    }
    forEachLine(text, [&](std::string_view line) {
        if (size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            return;
        }
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        if (key == "persona") {
            if (!value.empty())
                out.personaName = value;
        } else if (key == "language") {
            if (!value.empty())
                out.language = value;
        } else if (key == "logged_on") {
            if (value == "1" || value == "true")
                out.loggedOn = true;
            if (value == "0" || value == "false")
                out.loggedOn = false;
        } else if (key == "groups") {
            parseGroups(value, out.groups);
        } else if (key == "user_id") {
            parseNumber(value, out.userId);
        } else if (key == "app_id") {
            parseNumber(value, out.appId);
        }
    });
    return true;
}

}  // namespace port::steam
