/*
 * Wraps a std::string so that null texts are accepted and printf-style output can replace the
 * contents.
 */
#include "assert/text_buffer.h"

#include <cstdarg>
#include <cstdio>

namespace kx::assert {

void TextBuffer::allocate(std::size_t n) {
    std::string fresh;
    fresh.reserve(n);
    text_.swap(fresh);
}

void TextBuffer::assign(const char* text) {
    if (text == text_.c_str()) {
        return;
    }
    if (!text) {
        text_.clear();
        return;
    }
    text_.assign(text);
}

void TextBuffer::append(const char* text) {
    if (!text || text == text_.c_str()) {
        return;
    }
    text_.append(text);
}

void TextBuffer::free() {
    // clear() may keep the storage; swapping moves it into a local that releases it on return.
    std::string empty;
    text_.swap(empty);
}

std::size_t TextBuffer::format(const char* fmt, ...) {
    // The text is built outside the buffer, so an argument may point at the buffer's own contents.
    char scratch[kFormatLimit + 1];
    va_list args;
    va_start(args, fmt);
    // The result is the length before cutting, so it serves only as an error sign and the returned
    // length comes from the stored text.
    const int n = std::vsnprintf(scratch, sizeof scratch, fmt, args);
    va_end(args);
    if (n < 0) {
        text_.clear();
    } else {
        text_.assign(scratch);
    }
    return text_.size();
}

}  // namespace kx::assert
