#include "port/win/cursor.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace port::win;

TEST(Cursor, BuiltInCursorsAreMadeOnceAndHiddenByNull) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("cursor", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr);

    const Cursor normal = loadCursor(CURSOR_NORMAL);
    const Cursor drag = loadCursor(CURSOR_DRAG);
    ASSERT_NE(normal, nullptr) << SDL_GetError();
    ASSERT_NE(drag, nullptr);
    EXPECT_NE(normal, drag);
    EXPECT_EQ(loadCursor(CURSOR_NORMAL), normal);
    EXPECT_EQ(loadCursor(105), nullptr);

    setCursor(drag);
    EXPECT_EQ(getCursor(), drag);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    setCursor(nullptr);
    EXPECT_EQ(getCursor(), nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    releaseCursors();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Cursor, NoneWithoutVideo) {
    EXPECT_EQ(loadCursor(CURSOR_NORMAL), nullptr);
}

}  // namespace
