// Shows the assert dialog for one failed assertion and keeps the list of
// asserts the user chose to ignore.
#pragma once

#include <memory>
#include <vector>

#include "assert/exception_handler.h"
#include "assert/text_buffer.h"
#include "port/dialog/dialog_presenter.h"

namespace kx::assert {

// What the caller of the assert is told.
enum AssertResult : int {
    kAssertNoDialog = -1,
    kAssertDebug = 1,
    kAssertContinue = 2,
    kAssertExit = 3,
};

class AssertHandler {
public:
    explicit AssertHandler(std::unique_ptr<port::dialog::DialogPresenter> presenter);
    virtual ~AssertHandler();
    AssertHandler(const AssertHandler&) = delete;
    AssertHandler& operator=(const AssertHandler&) = delete;

    // Same line and a byte-for-byte equal file.
    bool isIgnored(const char* file, int line) const;
    void addIgnore(const char* file, int line);
    void clearIgnoreList();

    // Shows the dialog for one assert and returns the user's choice. The
    // revision shows as "second.first".
    int show(const ExceptionHandler& stack, const char* file, int line, const char* function,
             const char* message, int buildFirst, int buildSecond);

private:
    // The dialog's contents for the assert last given to `show`.
    port::dialog::DialogModel buildModel(const ExceptionHandler& stack, int buildFirst,
                                         int buildSecond) const;

    struct IgnoreEntry {
        TextBuffer file;
        int line = 0;
    };

    std::unique_ptr<port::dialog::DialogPresenter> presenter_;
    std::vector<IgnoreEntry> ignored_;
    TextBuffer message_;
    TextBuffer file_;
    TextBuffer function_;
    int line_ = 0;
    bool debuggerPresent_ = false;
};

}  // namespace kx::assert
