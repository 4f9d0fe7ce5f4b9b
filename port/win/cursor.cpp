#include "port/win/cursor.h"

#include <SDL.h>

#include <array>
#include <map>

namespace port::win {

namespace {

// 16 x 16 images: 'X' outline (black), '.' fill (white), ' ' transparent.
constexpr std::array<const char*, 16> kArrow = {
    "X               ", "XX              ", "X.X             ", "X..X            ",
    "X...X           ", "X....X          ", "X.....X         ", "X......X        ",
    "X.......X       ", "X........X      ", "X.....XXXXX     ", "X..X..X         ",
    "X.X X..X        ", "XX  X..X        ", "X    X..X       ", "      XX        ",
};
constexpr std::array<const char*, 16> kGrab = {
    "                ", "      XX XX     ", "     X..X..XX   ", "     X..X..X.X  ",
    "   XXX..X..X..X ", "  X..X.......X.X", "  X...........X ", "   X..........X ",
    "    X.........X ", "    X........X  ", "     X.......X  ", "     X.......X  ",
    "      X.....X   ", "      X.....X   ", "      XXXXXXX   ", "                ",
};

struct Entry {
    SDL_Cursor* sdl = nullptr;
};

std::map<kx::u32, Entry>& cursors() {
    static std::map<kx::u32, Entry> map;
    return map;
}

Cursor& current() {
    static Cursor c = nullptr;
    return c;
}

SDL_Cursor* makeCursor(const std::array<const char*, 16>& image, int hotX, int hotY) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return nullptr;
    }
    auto* px = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = image[y][x];
            Uint32 v = 0;
            if (c == 'X')
                v = SDL_MapRGBA(s->format, 0, 0, 0, 255);
            if (c == '.')
                v = SDL_MapRGBA(s->format, 255, 255, 255, 255);
            px[y * stride + x] = v;
        }
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(s, hotX, hotY);
    SDL_FreeSurface(s);
    return cursor;
}

}  // namespace

Cursor loadCursor(kx::u32 resource) {
    auto it = cursors().find(resource);
    if (it != cursors().end()) {
        return reinterpret_cast<Cursor>(it->second.sdl);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return nullptr;
    }
    SDL_Cursor* made = nullptr;
    if (resource == CURSOR_NORMAL) {
        made = makeCursor(kArrow, 0, 0);
    } else if (resource == CURSOR_DRAG) {
        made = makeCursor(kGrab, 8, 8);
    } else {
        return nullptr;
    }
    if (made == nullptr) {
        return nullptr;
    }
    cursors()[resource] = Entry{made};
    return reinterpret_cast<Cursor>(made);
}

void setCursor(Cursor cursor) {
    current() = cursor;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (cursor == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SetCursor(reinterpret_cast<SDL_Cursor*>(cursor));
    SDL_ShowCursor(SDL_ENABLE);
}

Cursor getCursor() {
    return current();
}

void releaseCursors() {
    for (auto& [id, entry] : cursors()) {
        if (reinterpret_cast<Cursor>(entry.sdl) == current()) {
            current() = nullptr;
        }
        SDL_FreeCursor(entry.sdl);
    }
    cursors().clear();
}

}  // namespace port::win
