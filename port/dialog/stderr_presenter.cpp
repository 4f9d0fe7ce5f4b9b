/*
 * Prints title and report to stderr, flushes them at once, and returns an answer whose error text
 * explains the missing dialog.
 */
#include "port/dialog/stderr_presenter.h"

#include <cstdio>

namespace kx::port::dialog {

DialogAnswer StderrPresenter::run(const DialogModel& model) {
    std::fprintf(stderr, "%s\n\n%s\n", model.title.c_str(), model.report.c_str());
    std::fflush(stderr);
    DialogAnswer answer;
    answer.error = "no display to show the dialog on";
    return answer;
}

}  // namespace kx::port::dialog
