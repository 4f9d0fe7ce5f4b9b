/*
 * Runs AssertHandler and AssertSystem in the test process, with presenters that answer without
 * opening a window. The handler tests set an answer, call show, and compare the returned code, the
 * ignore list and the captured model. The system test calls handleAssert from several threads and
 * looks for dialogs that overlap. Presenters are handed over in a unique_ptr while the test keeps
 * a raw pointer, which must not be used once the handler or system is gone.
 */
#include "assert/assert_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "assert/assert_system.h"

namespace {

namespace dialog = kx::port::dialog;
using kx::assert::AssertHandler;
using kx::assert::AssertSystem;
using kx::assert::ExceptionHandler;
using testing::EndsWith;

// Answers with a set choice and keeps what it was asked to show.
class FakePresenter : public dialog::DialogPresenter {
public:
    dialog::DialogAnswer answer;
    dialog::DialogModel shown;
    int runs = 0;

    dialog::DialogAnswer run(const dialog::DialogModel& model) override {
        shown = model;
        ++runs;
        return answer;
    }
};

struct Fixture {
    // Must stay declared before handler: members are initialized in declaration order, and
    // handler's initializer wraps this pointer and takes ownership of it.
    FakePresenter* presenter = new FakePresenter;
    AssertHandler handler{std::unique_ptr<dialog::DialogPresenter>(presenter)};
    ExceptionHandler stack;
};

TEST(AssertHandler, ChoiceAndIgnoreFromTheAnswer) {
    const struct {
        dialog::DialogCommand command;
        bool ignore;
        int result;
        bool ignoredAfter;
    } cases[] = {
        {dialog::DialogCommand::Debug, false, 1, false},
        {dialog::DialogCommand::Continue, true, 2, true},
        {dialog::DialogCommand::Exit, true, 3, true},
        {dialog::DialogCommand::Close, true, 2, true},
        {dialog::DialogCommand::NoDialog, true, -1, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.presenter->answer.command = c.command;
        f.presenter->answer.ignore = c.ignore;
        EXPECT_EQ(f.handler.show(f.stack, "a.cpp", 9, "f", "m", 0, 0), c.result);
        EXPECT_EQ(f.handler.isIgnored("a.cpp", 9), c.ignoredAfter);
    }
}

TEST(AssertHandler, IgnoreListMatchesFileBytesAndLine) {
    Fixture f;
    f.handler.addIgnore("dir/a.cpp", 3);
    f.handler.addIgnore(nullptr, 4);
    EXPECT_TRUE(f.handler.isIgnored("dir/a.cpp", 3));
    EXPECT_FALSE(f.handler.isIgnored("dir/A.cpp", 3));
    EXPECT_FALSE(f.handler.isIgnored("dir/a.cpp", 4));
    EXPECT_FALSE(f.handler.isIgnored(nullptr, 4));
    f.handler.clearIgnoreList();
    EXPECT_FALSE(f.handler.isIgnored("dir/a.cpp", 3));
}

TEST(AssertHandler, FramesListedWithAndWithoutPosition) {
    Fixture f;
    f.stack.addFrame("Game::update()", "game/game.cpp", 120);
    f.stack.addFrame("????", "", 0);
    // A line number without a file is dropped, so 17 shows up in neither the location nor the
    // report.
    f.stack.addFrame("helper", "", 17);
    f.presenter->answer.command = dialog::DialogCommand::Continue;
    f.handler.show(f.stack, "f.cpp", 1, "fn", "msg", 7, 8);

    const dialog::DialogModel& m = f.presenter->shown;
    ASSERT_EQ(m.frames.size(), 3u);
    EXPECT_EQ(m.frames[0].label, "Game::update()");
    EXPECT_EQ(m.frames[0].location, "game/game.cpp, 120");
    EXPECT_EQ(m.frames[1].location, "");
    EXPECT_EQ(m.frames[2].label, "helper");
    EXPECT_EQ(m.frames[2].location, "");
    EXPECT_THAT(m.report, EndsWith("\n\nCall stack:\n"
                                   "1> Game::update() (game/game.cpp, 120)\n"
                                   "2> ????\n"
                                   "3> helper\n"));
    // The last argument of show is printed first: 7, 8 becomes 8.7.
    EXPECT_EQ(m.info, "Revision:\r\n8.7\r\n\r\n");
}

TEST(AssertHandler, EmptyStackListsNoFrames) {
    Fixture f;
    f.presenter->answer.command = dialog::DialogCommand::Continue;
    f.handler.show(f.stack, "f.cpp", 1, "fn", "msg", 0, 0);
    EXPECT_TRUE(f.presenter->shown.frames.empty());
    EXPECT_THAT(f.presenter->shown.report, EndsWith("Call stack:\n"));
}

// Fails the test when two dialogs are ever open at once.
class OverlapPresenter : public dialog::DialogPresenter {
public:
    std::atomic<int> open{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> runs{0};

    dialog::DialogAnswer run(const dialog::DialogModel&) override {
        // fetch_add returns the count from before the add, so anything but 0 means another thread
        // is still inside run.
        if (open.fetch_add(1) != 0) {
            overlapped = true;
        }
        // Lets other threads run while open is still raised, which makes an overlap more likely to
        // be caught.
        std::this_thread::yield();
        open.fetch_sub(1);
        ++runs;
        dialog::DialogAnswer answer;
        answer.command = dialog::DialogCommand::Continue;
        return answer;
    }
};

TEST(AssertSystem, ConcurrentAssertsAreShownOneAtATime) {
    auto* presenter = new OverlapPresenter;
    AssertSystem system(std::unique_ptr<dialog::DialogPresenter>(presenter), nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&system, t] {
            for (int i = 0; i < 2; ++i) {
                // Gives eight different lines (0, 1, 100, 101, up to 301), so no call repeats an
                // earlier one and runs must reach 8.
                system.handleAssert("t.cpp", t * 100 + i, "f", "m");
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(presenter->runs, 8);
    EXPECT_FALSE(presenter->overlapped);
}

}  // namespace
