#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "port/dialog/dialog_presenter.h"
#include "port/dialog/gtk_presenter.h"
#include "port/dialog/scripted_presenter.h"
#include "port/dialog/stderr_presenter.h"

namespace {

namespace dialog = kx::port::dialog;
using dialog::DialogCommand;
using dialog::ScriptedPresenter;

TEST(ScriptedPresenter, ParsesScripts) {
    const struct {
        const char* script;
        bool ok;
        DialogCommand command;
        bool ignore;
    } cases[] = {
        {"debug", true, DialogCommand::Debug, false},
        {"continue+ignore", true, DialogCommand::Continue, true},
        {"exit", true, DialogCommand::Exit, false},
        {"close+ignore", true, DialogCommand::Close, true},
        {"none+ignore", true, DialogCommand::NoDialog, false},  // no dialog, no check box
        {"", false, DialogCommand::NoDialog, false},
        {"Exit", false, DialogCommand::NoDialog, false},
        {"exit+ignored", false, DialogCommand::NoDialog, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        dialog::DialogAnswer answer;
        ASSERT_EQ(ScriptedPresenter::parseScript(c.script, answer), c.ok);
        if (c.ok) {
            EXPECT_EQ(answer.command, c.command);
            EXPECT_EQ(answer.ignore, c.ignore);
        }
    }
}

class ScriptedLog : public testing::Test {
protected:
    void SetUp() override {
        path_ = testing::TempDir() + "dialog_log_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

TEST_F(ScriptedLog, RoundTripsTheModel) {
    dialog::DialogModel model;
    model.title = "Assert failed in: /x y";
    model.info = "Revision:\r\n1.2\r\n\r\n";
    model.report = "line one\nframe 12\n\n";
    model.frames = {{"f()", "a.cpp, 3"}, {"????", ""}};
    model.debugEnabled = true;
    ASSERT_TRUE(ScriptedPresenter::writeLog(path_, model));

    dialog::DialogModel back;
    ASSERT_TRUE(ScriptedPresenter::readLog(path_, back));
    EXPECT_EQ(back.title, model.title);
    EXPECT_EQ(back.info, model.info);
    EXPECT_EQ(back.report, model.report);
    EXPECT_TRUE(back.debugEnabled);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].label, "f()");
    EXPECT_EQ(back.frames[0].location, "a.cpp, 3");
    EXPECT_EQ(back.frames[1].location, "");
}

TEST_F(ScriptedLog, RejectsDamagedLogs) {
    const char* damaged[] = {
        "title 10\nshort\n",  // count past the end
        "title 2\nabc\n",     // no newline after the bytes
        "title x\nab\n",      // no count
        "colour 1\na\n",      // unknown field
        "title 1\na",         // cut before the closing newline
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
        dialog::DialogModel model;
        EXPECT_FALSE(ScriptedPresenter::readLog(path_, model));
    }
    dialog::DialogModel model;
    std::remove(path_.c_str());
    EXPECT_FALSE(ScriptedPresenter::readLog(path_, model));
}

TEST(GtkPresenter, MnemonicsInGtkForm) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"E&xit", "E_xit"},
        {"Coredump/&Debug", "Coredump/_Debug"},
        {"a && b", "a & b"},
        {"snake_case", "snake__case"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialog::GtkPresenter::mnemonic(c.in), c.out);
    }
}

TEST(Presenters, ChosenByVariableThenDisplay) {
    const char* savedDisplay = std::getenv("DISPLAY");
    const std::string display = savedDisplay ? savedDisplay : "";
    unsetenv("WAYLAND_DISPLAY");

    setenv("KX_DIALOG_PRESENTER", "scripted", 1);
    EXPECT_NE(dynamic_cast<ScriptedPresenter*>(dialog::makePresenter().get()), nullptr);
    setenv("KX_DIALOG_PRESENTER", "stderr", 1);
    EXPECT_NE(dynamic_cast<dialog::StderrPresenter*>(dialog::makePresenter().get()), nullptr);
    unsetenv("KX_DIALOG_PRESENTER");
    setenv("DISPLAY", ":99", 1);
    EXPECT_NE(dynamic_cast<dialog::GtkPresenter*>(dialog::makePresenter().get()), nullptr);
    unsetenv("DISPLAY");
    EXPECT_NE(dynamic_cast<dialog::StderrPresenter*>(dialog::makePresenter().get()), nullptr);

    if (savedDisplay) {
        setenv("DISPLAY", display.c_str(), 1);
    }
}

TEST(Presenters, StderrMeansNoDialog) {
    dialog::StderrPresenter presenter;
    dialog::DialogModel model;
    model.title = "Assert failed in: test";
    testing::internal::CaptureStderr();
    const dialog::DialogAnswer answer = presenter.run(model);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer.command, DialogCommand::NoDialog);
    EXPECT_FALSE(answer.ignore);
    EXPECT_NE(printed.find("Assert failed in: test"), std::string::npos);
}

// Without a display the GTK presenter reports "no dialog" instead of failing.
TEST(Presenters, GtkWithoutDisplayMeansNoDialog) {
    const char* savedDisplay = std::getenv("DISPLAY");
    const std::string display = savedDisplay ? savedDisplay : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    dialog::GtkPresenter presenter;
    testing::internal::CaptureStderr();
    const dialog::DialogAnswer answer = presenter.run(dialog::DialogModel{});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer.command, DialogCommand::NoDialog);
    EXPECT_FALSE(answer.error.empty());
    if (savedDisplay) {
        setenv("DISPLAY", display.c_str(), 1);
    }
}

}  // namespace
