#include "port/win/sdl_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "port/win/sdl_window.h"
#include "port/win/virtual_keys.h"

namespace {

using namespace port::win;

class SdlMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("messages", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static std::vector<Message> translate(const SDL_Event& e) {
        std::vector<Message> out;
        translateEvent(e, out);
        return out;
    }
    static SDL_Event key(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        return e;
    }
    static Window window() { return fromSdlWindow(window_); }

    static SDL_Window* window_;
};

SDL_Window* SdlMessages::window_ = nullptr;

TEST_F(SdlMessages, KeysCarryVirtualKeyCodes) {
    const struct {
        SDL_Scancode sc;
        kx::u8 vk;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_7, '7'},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_SPACE, VK_SPACE},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDL_SCANCODE_F1, VK_F1},
        {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
        {SDL_SCANCODE_GRAVE, VK_OEM_3},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyFromScancode(c.sc), c.vk) << c.sc;
    }
    EXPECT_EQ(virtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);

    auto down = translate(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].window, window());
    EXPECT_EQ(down[0].id, WM_KEYDOWN);
    EXPECT_EQ(down[0].wParam, 'A');
    EXPECT_EQ(down[0].lParam & (1ll << 31), 0);
    auto up = translate(key(SDL_KEYUP, SDL_SCANCODE_A));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].id, WM_KEYUP);
    EXPECT_NE(up[0].lParam & (1ll << 31), 0);
    auto repeat = translate(key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1));
    EXPECT_NE(repeat[0].lParam & (1ll << 30), 0);
}

TEST_F(SdlMessages, AltAndF10AreSystemKeys) {
    const struct {
        SDL_Event e;
        kx::u32 id;
        kx::u64 vk;
    } cases[] = {
        {key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), WM_SYSKEYDOWN, VK_MENU},
        {key(SDL_KEYDOWN, SDL_SCANCODE_X, KMOD_LALT), WM_SYSKEYDOWN, 'X'},
        {key(SDL_KEYUP, SDL_SCANCODE_X, KMOD_LALT), WM_SYSKEYUP, 'X'},
        {key(SDL_KEYUP, SDL_SCANCODE_LALT), WM_SYSKEYUP, VK_MENU},
        {key(SDL_KEYDOWN, SDL_SCANCODE_F10), WM_SYSKEYDOWN, VK_F10},
        {key(SDL_KEYUP, SDL_SCANCODE_F10), WM_SYSKEYUP, VK_F10},
        {key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT), WM_SYSKEYDOWN, VK_RETURN},
    };
    for (const auto& c : cases) {
        auto m = translate(c.e);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].id, c.id);
        EXPECT_EQ(m[0].wParam, c.vk);
    }
}

TEST_F(SdlMessages, CharactersComeFromControlKeysAndTextInput) {
    for (auto [sc, ch] : {std::pair{SDL_SCANCODE_BACKSPACE, 8},
                          {SDL_SCANCODE_TAB, 9},
                          {SDL_SCANCODE_RETURN, 13},
                          {SDL_SCANCODE_ESCAPE, 27}}) {
        auto m = translate(key(SDL_KEYDOWN, sc));
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(m[0].id, WM_KEYDOWN);
        EXPECT_EQ(m[1].id, WM_CHAR);
        EXPECT_EQ(m[1].wParam, static_cast<kx::u64>(ch));
    }
    EXPECT_EQ(translate(key(SDL_KEYUP, SDL_SCANCODE_RETURN)).size(), 1u);
    EXPECT_EQ(translate(key(SDL_KEYDOWN, SDL_SCANCODE_A)).size(), 1u);

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = SDL_GetWindowID(window_);
    SDL_strlcpy(t.text.text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", sizeof t.text.text);
    auto m = translate(t);
    std::vector<kx::u64> units;
    for (const Message& msg : m) {
        EXPECT_EQ(msg.id, WM_CHAR);
        units.push_back(msg.wParam);
    }
    EXPECT_EQ(units, (std::vector<kx::u64>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
}

TEST_F(SdlMessages, MouseMessagesCarryPositionButtonsAndWheel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = 100;
    e.motion.y = 416;
    e.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    auto m = translate(e);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].id, WM_SETCURSOR);
    EXPECT_EQ(loWord(m[0].lParam), HTCLIENT);
    EXPECT_EQ(m[1].id, WM_MOUSEMOVE);
    EXPECT_EQ(m[1].wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON), MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(loWord(m[1].lParam), 100);
    EXPECT_EQ(hiWord(m[1].lParam), 416);

    const struct {
        Uint32 type;
        Uint8 button;
        Uint8 clicks;
        kx::u32 id;
    } buttons[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, WM_LBUTTONDOWN},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, WM_LBUTTONDBLCLK},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, WM_LBUTTONUP},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, WM_RBUTTONDOWN},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, WM_RBUTTONUP},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, WM_MBUTTONDBLCLK},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, WM_MBUTTONUP},
    };
    for (const auto& b : buttons) {
        SDL_Event be{};
        be.type = b.type;
        be.button.windowID = SDL_GetWindowID(window_);
        be.button.button = b.button;
        be.button.clicks = b.clicks;
        be.button.x = 5;
        be.button.y = 6;
        auto bm = translate(be);
        ASSERT_EQ(bm.size(), 1u);
        EXPECT_EQ(bm[0].id, b.id);
        EXPECT_EQ(bm[0].lParam, makeLParam(5, 6));
    }

    for (auto [notches, delta] : {std::pair{2.0f, 240}, {-1.0f, -120}, {0.5f, 60}}) {
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        w.wheel.windowID = SDL_GetWindowID(window_);
        w.wheel.preciseY = notches;
        auto wm = translate(w);
        ASSERT_EQ(wm.size(), 1u);
        EXPECT_EQ(wm[0].id, WM_MOUSEWHEEL);
        EXPECT_EQ(static_cast<kx::s16>(hiWord(wm[0].wParam)), delta);
    }
}

TEST_F(SdlMessages, WindowEventsBecomeActivationMoveAndSize) {
    const struct {
        Uint8 event;
        std::vector<kx::u32> ids;
        kx::u64 wParam;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {WM_KILLFOCUS, WM_ACTIVATEAPP}, 0},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {WM_ACTIVATEAPP, WM_SETFOCUS}, 1},
        {SDL_WINDOWEVENT_MOVED, {WM_MOVE}, 0},
        {SDL_WINDOWEVENT_SIZE_CHANGED, {WM_SIZE}, 0},
        {SDL_WINDOWEVENT_CLOSE, {WM_CLOSE}, 0},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = c.event;
        auto m = translate(e);
        std::vector<kx::u32> ids;
        for (const Message& msg : m)
            ids.push_back(msg.id);
        EXPECT_EQ(ids, c.ids);
        for (const Message& msg : m) {
            if (msg.id == WM_ACTIVATEAPP) {
                EXPECT_EQ(msg.wParam, c.wParam);
            }
        }
    }
}

TEST_F(SdlMessages, PumpDeliversQueuedEventsThroughTheChain) {
    struct Counter : MessageHandler {
        int keys = 0;
        bool onMessage(const Message& m) override {
            if (m.id == WM_KEYDOWN)
                ++keys;
            return true;
        }
    } counter;
    ASSERT_TRUE(addMessageHandler(window(), &counter));
    SDL_Event e = key(SDL_KEYDOWN, SDL_SCANCODE_B);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(pumpEvents());
    EXPECT_EQ(counter.keys, 1);
    EXPECT_TRUE(dispatchEvent(key(SDL_KEYDOWN, SDL_SCANCODE_C)));
    EXPECT_EQ(counter.keys, 2);
    removeMessageHandler(window(), &counter);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pumpEvents());
}

}  // namespace
