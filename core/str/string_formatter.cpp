/*
 * Turns arguments into wide text and puts them into a working copy of the template, which
 * getResult can return at any moment. The stream operators bring their value to wide text and hand
 * it to insert, which asks nextPlaceholder what to look for. The order of the << calls matters,
 * because a counter advances with each argument.
 */
#include "core/str/string_formatter.h"

#include <locale>
#include <sstream>

#include "core/str/convert.h"
#include "core/str/string_utils.h"

namespace kx::str {
namespace {

// Classic formatting whatever the program's global locale: no digit grouping.
template <typename T>
std::wstring decimal(T value) {
    // A new stream takes the global locale, under which 1234567 might come out as 1,234,567;
    // imbuing before the output gives 1234567.
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace

StringFormatter::StringFormatter(const std::wstring& text, bool numbered)
    : numbered_(numbered), template_(text), text_(text) {}

std::wstring StringFormatter::nextPlaceholder() {
    // Counting up first gives the first argument the number 1.
    ++count_;
    if (numbered_) {
        // The closing $ keeps $VAR1$ from matching the start of $VAR10$.
        return L"$VAR" + decimal(count_) + L"$";
    }
    return L"$VAR$";
}

void StringFormatter::insert(const std::wstring& argument) {
    const std::wstring placeholder = nextPlaceholder();
    if (numbered_) {
        replaceAll(text_, placeholder, argument);
        return;
    }
    // An argument with no placeholder left is dropped and the text stays as it is.
    const size_t pos = text_.find(placeholder);
    if (pos != std::wstring::npos) {
        text_.replace(pos, placeholder.size(), argument);
    }
}

StringFormatter& StringFormatter::operator<<(int value) {
    insert(decimal(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(long value) {
    insert(decimal(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(unsigned int value) {
    insert(decimal(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(unsigned long value) {
    insert(decimal(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(short value) {
    insert(decimal(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(unsigned short value) {
    insert(decimal(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(char value) {
    insert(widen(std::string(1, value)));
    return *this;
}

// A null pointer fills its placeholder with nothing, but still uses it up.
StringFormatter& StringFormatter::operator<<(const char* value) {
    insert(widen(value ? value : ""));
    return *this;
}

StringFormatter& StringFormatter::operator<<(const std::string& value) {
    insert(widen(value));
    return *this;
}

StringFormatter& StringFormatter::operator<<(const wchar_t* value) {
    insert(value ? value : L"");
    return *this;
}

StringFormatter& StringFormatter::operator<<(const std::wstring& value) {
    insert(value);
    return *this;
}

StringFormatter& StringFormatter::operator<<(const void* value) {
    insert(decimal(value));
    return *this;
}

}  // namespace kx::str
