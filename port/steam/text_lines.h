// Reading the local service's line-based text files (settings, stats store).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace port::steam {

// The whole of s as a number; out is left unchanged when s is not exactly one.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return false;
    }
    out = v;
    return true;
}

// Calls onLine with each line of text, without its '\n'.
template <class OnLine>
void forEachLine(std::string_view text, OnLine onLine) {
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            nl = text.size();
        }
        onLine(text.substr(start, nl - start));
        start = nl + 1;
    }
}

}  // namespace port::steam
