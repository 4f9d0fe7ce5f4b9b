/*
 * Turns one failed assertion and its captured call stack into a dialog model with a text report,
 * hands that to the presenter and maps the answer to a result code. The assert's texts are stored
 * in members first, because buildModel() reads them there and takes just the stack and revision as
 * arguments. An answer with the ignore flag puts the file and line on a list that isIgnored()
 * searches. show() does not consult that list itself, so its caller has to ask beforehand.
 */
#include "assert/assert_handler.h"

#include <cstring>

#include "port/dbghelp/process.h"

namespace kx::assert {

namespace dialog = kx::port::dialog;

namespace {

// Working texts start with this much room.
constexpr std::size_t kWorkingText = 1024;

}  // namespace

AssertHandler::AssertHandler(std::unique_ptr<dialog::DialogPresenter> presenter)
    : presenter_(std::move(presenter)) {
    message_.allocate(kWorkingText);
    file_.allocate(kWorkingText);
    function_.allocate(kWorkingText);
}

AssertHandler::~AssertHandler() {
    clearIgnoreList();
}

// A null file never matches, in step with addIgnore(), which never stores one.
bool AssertHandler::isIgnored(const char* file, int line) const {
    if (!file) {
        return false;
    }
    for (const IgnoreEntry& entry : ignored_) {
        if (entry.line == line && entry.file.str() == file) {
            return true;
        }
    }
    return false;
}

// Does not look for an equal entry first: a place added twice is stored twice, which isIgnored()
// does not mind, as it stops at the first match.
void AssertHandler::addIgnore(const char* file, int line) {
    if (!file) {
        return;
    }
    IgnoreEntry entry;
    entry.file.assign(file);
    entry.line = line;
    ignored_.push_back(std::move(entry));
}

void AssertHandler::clearIgnoreList() {
    ignored_.clear();
}

dialog::DialogModel AssertHandler::buildModel(const ExceptionHandler& stack, int buildFirst,
                                              int buildSecond) const {
    dialog::DialogModel model;
    // Reused for each formatted piece. Every format() replaces the text, so a piece must be
    // appended before the next one is made.
    TextBuffer chunk;

    model.title = "Assert failed in: ";
    model.title += stack.getExecutablePath();

    // The arguments go in swapped: buildFirst 7 and buildSecond 3 show as "3.7".
    chunk.format("Revision:\r\n%d.%d", buildSecond, buildFirst);
    model.info = chunk.str() + "\r\n\r\n";

    std::string& report = model.report;
    report += message_.str();
    report += "\n";
    report += "File: ";
    report += file_.str();
    chunk.format("\nLine: %d", line_);
    report += chunk.str();
    report += "\n\n";
    report += "Function:\n";
    report += function_.str();
    report += "\n\n";
    // The revision text already ends in a blank line, so the heading after it needs no break of
    // its own.
    report += model.info;
    report += "*** Additional Info ***\n\n";
    report += model.title;
    report += "\n\nCall stack:\n";

    int number = 1;
    for (const ExceptionHandler::Frame& frame : stack) {
        dialog::FrameItem item;
        item.label = frame.symbol.str();
        // Without a file the frame's line is no source line but an offset or 0, so neither the
        // report nor the item's location shows it.
        if (frame.file.empty()) {
            chunk.format("%d> %s\n", number, frame.symbol.c_str());
        } else {
            chunk.format("%d> %s (%s, %d)\n", number, frame.symbol.c_str(), frame.file.c_str(),
                         frame.line);
            TextBuffer location;
            location.format("%s, %d", frame.file.c_str(), frame.line);
            item.location = location.str();
        }
        report += chunk.str();
        model.frames.push_back(std::move(item));
        ++number;
    }
    model.debugEnabled = debuggerPresent_;
    return model;
}

int AssertHandler::show(const ExceptionHandler& stack, const char* file, int line,
                        const char* function, const char* message, int buildFirst,
                        int buildSecond) {
    message_.assign(message);
    file_.assign(file);
    function_.assign(function);
    line_ = line;
    debuggerPresent_ = port::dbghelp::debuggerPresent();

    const dialog::DialogAnswer answer = presenter_->run(buildModel(stack, buildFirst, buildSecond));
    // Leaves before the ignore flag is looked at, so an assert that nobody saw is not put on the
    // list.
    if (answer.command == dialog::DialogCommand::NoDialog) {
        dialog::showWarning("Error in creating dialog", answer.error);
        return kAssertNoDialog;
    }
    // The flag counts whichever command came with it, so an assert answered with debug or exit can
    // be ignored from then on too.
    if (answer.ignore) {
        addIgnore(file, line);
    }
    switch (answer.command) {
        case dialog::DialogCommand::Debug: return kAssertDebug;
        case dialog::DialogCommand::Exit: return kAssertExit;
        default: return kAssertContinue;
    }
}

}  // namespace kx::assert
