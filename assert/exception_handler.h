// Captures the asserting thread's call stack as frames with symbol names and
// source positions.
#pragma once

#include <cstddef>
#include <vector>

#include "assert/text_buffer.h"

namespace kx::assert {

class ExceptionHandler {
public:
    struct Frame {
        TextBuffer symbol;
        TextBuffer file;  // empty when the frame has no source position
        int line = 0;     // or, without a position, the offset into the symbol
    };

    static constexpr std::size_t kMaxFrames = 20;

    ExceptionHandler();
    virtual ~ExceptionHandler();
    ExceptionHandler(const ExceptionHandler&) = delete;
    ExceptionHandler& operator=(const ExceptionHandler&) = delete;

    // Replaces the frames with the calling thread's stack, innermost first.
    // Leading frames inside the image that holds `ownCode` (when given) are
    // not recorded, so the list starts at the code that called into it.
    void walk(const void* ownCode);

    const char* getExecutablePath() const { return executablePath_.c_str(); }
    const char* searchPath() const { return searchPath_.c_str(); }
    std::vector<Frame>::const_iterator begin() const { return frames_.begin(); }
    std::vector<Frame>::const_iterator end() const { return frames_.end(); }
    std::size_t frameCount() const { return frames_.size(); }

    void clearFrames();
    void addFrame(const char* symbol, const char* file, int line);

    // Folders searched for debug files, each followed by ';': the current
    // directory, the executable's directory and the symbol-path variables.
    static TextBuffer buildSearchPath();

private:
    TextBuffer searchPath_;
    TextBuffer executablePath_;
    std::vector<Frame> frames_;
};

}  // namespace kx::assert
