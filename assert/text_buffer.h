// The assert library's own growable text, as its working texts use it.
#pragma once

#include <cstddef>
#include <string>

namespace kx::assert {

class TextBuffer {
public:
    // Longest text `format` produces; longer results are cut.
    static constexpr std::size_t kFormatLimit = 16383;

    // Drops the old text and reserves room for n bytes.
    void allocate(std::size_t n);
    // A null text empties the buffer.
    void assign(const char* text);
    void assign(const std::string& text) { text_ = text; }
    // Nothing for a null text or the buffer's own text.
    void append(const char* text);
    void append(const std::string& text) { text_ += text; }
    std::size_t length() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    void free();
    // printf-style; returns the length of the result.
    std::size_t format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

}  // namespace kx::assert
