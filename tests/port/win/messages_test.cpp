#include "port/win/messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace port::win;

// A handler that logs its name and consumes what the predicate says.
class LogHandler : public MessageHandler {
public:
    LogHandler(std::string name, std::string& log, std::function<bool(const Message&)> consume = {})
        : name_(std::move(name)), log_(log), consume_(std::move(consume)) {}
    bool onMessage(const Message& m) override {
        log_ += name_;
        if (after)
            after();
        return consume_ && consume_(m);
    }
    std::function<void()> after;

private:
    std::string name_;
    std::string& log_;
    std::function<bool(const Message&)> consume_;
};

Window fakeWindow(int n) {
    static char storage[4];
    return reinterpret_cast<Window>(&storage[n]);
}

TEST(MessageChain, RunsNewestFirstUntilConsumed) {
    std::string log;
    LogHandler a("a", log);
    LogHandler b("b", log, [](const Message& m) { return m.id == WM_KEYDOWN; });
    LogHandler c("c", log);
    const Window w = fakeWindow(0);
    ASSERT_TRUE(addMessageHandler(w, &a));
    ASSERT_TRUE(addMessageHandler(w, &b));
    ASSERT_TRUE(addMessageHandler(w, &c));
    EXPECT_FALSE(addMessageHandler(w, &b));
    EXPECT_FALSE(addMessageHandler(nullptr, &a));

    EXPECT_FALSE(dispatchMessage(Message{w, WM_KEYUP, 0, 0}));
    EXPECT_EQ(log, "cba");
    log.clear();
    EXPECT_TRUE(dispatchMessage(Message{w, WM_KEYDOWN, 0, 0}));
    EXPECT_EQ(log, "cb");

    // Removal by identity, in any order, keeps the others in place.
    EXPECT_TRUE(removeMessageHandler(w, &b));
    EXPECT_FALSE(removeMessageHandler(w, &b));
    log.clear();
    dispatchMessage(Message{w, WM_KEYDOWN, 0, 0});
    EXPECT_EQ(log, "ca");
    EXPECT_TRUE(removeMessageHandler(w, &a));
    EXPECT_TRUE(removeMessageHandler(w, &c));
    EXPECT_FALSE(dispatchMessage(Message{w, WM_KEYDOWN, 0, 0}));
}

TEST(MessageChain, HandlerRemovedWhileMessageTravelsIsSkipped) {
    std::string log;
    LogHandler older("o", log);
    LogHandler newer("n", log);
    const Window w = fakeWindow(1);
    addMessageHandler(w, &older);
    addMessageHandler(w, &newer);
    newer.after = [&] { removeMessageHandler(w, &older); };
    dispatchMessage(Message{w, WM_SIZE, 0, 0});
    EXPECT_EQ(log, "n");
    removeMessageHandler(w, &newer);
}

TEST(MessageChain, ChainsArePerWindow) {
    std::string log;
    LogHandler a("a", log);
    addMessageHandler(fakeWindow(2), &a);
    dispatchMessage(Message{fakeWindow(3), WM_SIZE, 0, 0});
    EXPECT_EQ(log, "");
    removeMessageHandler(fakeWindow(2), &a);
}

TEST(Timers, PostTimerMessagesWhenDueAndStopWhenKilled) {
    std::string log;
    kx::u64 lastId = 0;
    LogHandler t("t", log, [&](const Message& m) {
        lastId = m.wParam;
        return m.id == WM_TIMER;
    });
    const Window w = fakeWindow(0);
    addMessageHandler(w, &t);
    ASSERT_TRUE(setTimer(w, 133742, 0));
    dispatchDueTimers();
    EXPECT_EQ(log, "t");
    EXPECT_EQ(lastId, 133742u);
    ASSERT_TRUE(setTimer(w, 7, 60000));
    log.clear();
    dispatchDueTimers();
    EXPECT_EQ(log, "t");  // only the 0 ms one
    EXPECT_TRUE(killTimer(w, 133742));
    EXPECT_TRUE(killTimer(w, 7));
    EXPECT_FALSE(killTimer(w, 7));
    log.clear();
    dispatchDueTimers();
    EXPECT_EQ(log, "");
    removeMessageHandler(w, &t);
}

TEST(Messages, PacksTwoHalvesIntoLParam) {
    const kx::s64 lp = makeLParam(-5, 416);
    EXPECT_EQ(static_cast<kx::s16>(loWord(lp)), -5);
    EXPECT_EQ(hiWord(lp), 416);
}

}  // namespace
