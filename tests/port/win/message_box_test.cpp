#include "port/win/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace port::win;

struct Recorded {
    std::string text;
    std::string caption;
    kx::u32 flags = 0;
};

class ScriptedPresenter : public MessagePresenter {
public:
    ScriptedPresenter(Recorded& out, kx::s32 answer) : out_(out), answer_(answer) {}
    kx::s32 show(Window, const std::string& text, const std::string& caption,
                 kx::u32 flags) override {
        out_ = Recorded{text, caption, flags};
        return answer_;
    }

private:
    Recorded& out_;
    kx::s32 answer_;
};

TEST(MessageBox, GoesToTheChosenPresenter) {
    Recorded seen;
    setMessagePresenter(std::make_unique<ScriptedPresenter>(seen, IDNO));
    EXPECT_EQ(messageBox(nullptr, "Quit?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.text, "Quit?");
    EXPECT_EQ(seen.caption, "Question");
    EXPECT_EQ(seen.flags, static_cast<kx::u32>(MB_YESNO | MB_ICONQUESTION));
    auto previous = setMessagePresenter(nullptr);
    EXPECT_NE(dynamic_cast<ScriptedPresenter*>(previous.get()), nullptr);
}

TEST(MessageBox, PrintsToStderrWithoutADisplay) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    EXPECT_EQ(messageBox(nullptr, "Could not create main window.", "Fatal Error", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Fatal Error: Could not create main window.\n");
}

}  // namespace
