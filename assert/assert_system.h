// The assert library's one global object: the stack walker, the dialog with
// its ignore list, and the build revision the dialog shows.
#pragma once

#include <memory>
#include <mutex>

#include "assert/assert_handler.h"
#include "assert/exception_handler.h"
#include "port/dialog/dialog_presenter.h"

namespace kx::assert {

class AssertSystem {
public:
    // `ownCode` is any address inside the library, so that the stack of an
    // assert starts at the library's caller; null keeps every frame.
    AssertSystem(std::unique_ptr<port::dialog::DialogPresenter> presenter, const void* ownCode);

    // 2 when (file, line) is ignored, else the dialog's result. Asserts from
    // several threads are shown one after another.
    int handleAssert(const char* file, int line, const char* function, const char* message);
    void setBuildInfo(int first, int second);

private:
    std::mutex mutex_;
    ExceptionHandler exceptionHandler_;
    AssertHandler assertHandler_;
    const void* ownCode_;
    int buildFirst_ = 0;
    int buildSecond_ = 0;
};

}  // namespace kx::assert
