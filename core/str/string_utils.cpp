/*
 * Holds the text helpers, with the work shared by byte and wide strings done once in templates
 * that the public overloads call. Replacement edits its text in place and splitOnce fills two
 * outputs, while the other helpers return a new value. The clock formats compute numeric fields
 * and let clockText put them together. No state is kept between calls.
 */
#include "core/str/string_utils.h"

namespace kx::str {
namespace {

template <typename S>
s32 replaceAllIn(S& text, const S& search, const S& replacement) {
    // An empty search text would match at the current position again and again, so it is turned
    // away. Equal texts also return 0, even when the search text occurs.
    if (search.empty() || search == replacement) {
        return 0;
    }
    s32 count = 0;
    size_t pos = 0;
    while ((pos = text.find(search, pos)) != S::npos) {
        text.replace(pos, search.size(), replacement);
        // Replacing "aa" with "a" in "aaaa" goes on at 1 and then at 2, giving "aa" and a count of
        // 2.
        pos += replacement.size();
        ++count;
    }
    return count;
}

template <typename S>
S trimIn(const S& text, const S& set) {
    if (set.empty()) {
        return text;
    }
    const size_t first = text.find_first_not_of(set);
    // Text made up only of set characters trims to nothing; past this point find_last_not_of must
    // succeed too.
    if (first == S::npos) {
        return S();
    }
    const size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

// Collects characters in current and closes the token at a separator. With keepEmpty, ",a,,b,"
// gives "a", "", "b" and ""; without it, "a" and "b".
template <typename S>
std::vector<S> splitIn(const S& text, const S& separators, bool keepEmpty) {
    std::vector<S> tokens;
    if (text.empty()) {
        return tokens;
    }
    S current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (separators.find(text[i]) == S::npos) {
            current.push_back(text[i]);
            continue;
        }
        // A separator at the very start never yields an empty token.
        if (!current.empty() || (keepEmpty && i > 0)) {
            tokens.push_back(std::move(current));
            current.clear();
        }
    }
    // The size test keeps a lone separator from giving an empty token.
    if (!current.empty() || (keepEmpty && text.size() > 1)) {
        tokens.push_back(std::move(current));
    }
    return tokens;
}

void appendTwoDigits(std::string& out, s32 value) {
    // Values of 100 and more keep their digits, so a field can grow beyond two.
    if (value < 10) {
        out.push_back('0');
    }
    out += std::to_string(value);
}

// separators must hold count - 1 entries, since entry i - 1 goes before field i. For a negative
// input the field values are ignored.
std::string clockText(const s32* fields, int count, bool negative, const std::string& placeholder,
                      const std::string* separators) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += separators[i - 1];
        }
        if (negative) {
            out += placeholder;
            out += placeholder;
        } else {
            appendTwoDigits(out, fields[i]);
        }
    }
    return out;
}

}  // namespace

bool startsWith(const std::string& text, const std::string& prefix) {
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap around for a suffix longer than
    // the text.
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string toLower(const std::string& text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string toUpper(const std::string& text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

s32 replaceAll(std::string& text, const std::string& search, const std::string& replacement) {
    return replaceAllIn(text, search, replacement);
}

s32 replaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
    return replaceAllIn(text, search, replacement);
}

bool isBlank(const std::wstring& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L' ' || c == L'\t' || c == L'\n') {
            continue;
        }
        // A backslash followed by the letter n counts as one blank and takes two characters; a
        // backslash on its own makes the text non-blank.
        if (c == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

std::string formatMinSecHundredths(s32 milliseconds, const std::string& placeholder,
                                   const std::string& separator1, const std::string& separator2) {
    const s32 minutes = milliseconds / 60000;
    // 83456 ms gives 1 minute, 83 - 60 = 23 seconds and 456 / 10 = 45 hundredths; the rest is cut
    // off, not rounded.
    const s32 fields[] = {minutes, milliseconds / 1000 - minutes * 60, milliseconds % 1000 / 10};
    const std::string separators[] = {separator1, separator2};
    return clockText(fields, 3, milliseconds < 0, placeholder, separators);
}

std::string formatMinSec(s32 seconds, const std::string& placeholder,
                         const std::string& separator) {
    const s32 fields[] = {seconds / 60, seconds % 60};
    return clockText(fields, 2, seconds < 0, placeholder, &separator);
}

std::string formatHourMinSec(s32 seconds, const std::string& placeholder,
                             const std::string& separator1, const std::string& separator2) {
    const s32 hours = seconds / 3600;
    // 3725 seconds gives 1 hour, 62 - 60 = 2 minutes and 5 seconds.
    const s32 fields[] = {hours, seconds / 60 - hours * 60, seconds % 60};
    const std::string separators[] = {separator1, separator2};
    return clockText(fields, 3, seconds < 0, placeholder, separators);
}

std::string trim(const std::string& text, const std::string& set) {
    return trimIn(text, set);
}

std::wstring trim(const std::wstring& text, const std::wstring& set) {
    return trimIn(text, set);
}

bool splitOnce(const std::string& text, char separator, std::string& left, std::string& right) {
    const size_t pos = text.find(separator);
    if (pos == std::string::npos) {
        return false;
    }
    left = text.substr(0, pos);
    right = text.substr(pos + 1);
    return true;
}

std::vector<std::string> split(const std::string& text, const std::string& separators,
                               bool keepEmpty) {
    return splitIn(text, separators, keepEmpty);
}

std::vector<std::wstring> split(const std::wstring& text, const std::wstring& separators,
                                bool keepEmpty) {
    return splitIn(text, separators, keepEmpty);
}

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const std::string& part : parts) {
        // Tests the joined text, not the index, so leading empty parts add no separator: "", "a",
        // "", "b" with "," gives "a,,b".
        if (!out.empty()) {
            out += separator;
        }
        out += part;
    }
    return out;
}

}  // namespace kx::str
