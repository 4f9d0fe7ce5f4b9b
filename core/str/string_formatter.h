// Fills the placeholders of a wide template with arguments, stream style.
// Plain templates use "$VAR$", filled in order; numbered ones use "$VAR1$",
// "$VAR2$"..., each filled everywhere it occurs, so a translation may reorder
// or repeat its arguments.
#pragma once

#include <string>

#include "core/code/types.h"

namespace kx::str {

class StringFormatter {
public:
    StringFormatter(const std::wstring& text, bool numbered);
    virtual ~StringFormatter() = default;

    StringFormatter& operator<<(int value);
    StringFormatter& operator<<(long value);
    StringFormatter& operator<<(unsigned int value);
    StringFormatter& operator<<(unsigned long value);
    StringFormatter& operator<<(short value);
    StringFormatter& operator<<(unsigned short value);
    StringFormatter& operator<<(char value);
    StringFormatter& operator<<(const char* value);
    StringFormatter& operator<<(const std::string& value);
    StringFormatter& operator<<(const wchar_t* value);
    StringFormatter& operator<<(const std::wstring& value);
    StringFormatter& operator<<(const void* value);

    // The flag is accepted for callers and changes nothing.
    std::wstring getResult(bool = false) const { return text_; }

private:
    void insert(const std::wstring& argument);
    std::wstring nextPlaceholder();

    bool numbered_;
    std::wstring template_;
    std::wstring text_;
    s32 count_ = 0;
};

}  // namespace kx::str
