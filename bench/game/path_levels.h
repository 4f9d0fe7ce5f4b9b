// Attribute grids for measuring the path search, made from a fixed seed: a
// bubble maze, a walking maze of floors, ladders, holes and walls, and a
// sealed box somewhere in each that no search can enter.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "game/common/types.h"
#include "game/game/attribute_view.h"
#include "game/game/path_moves.h"

namespace pollimo::bench {

struct PathLevel {
    std::vector<u8> cells;
    s32 width = 0;
    s32 height = 0;
    s32 startX = 0, startY = 0;
    s32 reachableX = 0, reachableY = 0;
    s32 sealedX = 0, sealedY = 0;  // inside the box
};

class SeededRandom {
public:
    explicit SeededRandom(u32 seed) : state_(seed) {}
    u32 next(u32 range) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % range;
    }

private:
    u32 state_;
};

inline void sealBox(PathLevel& level, s32 x, s32 y) {
    // Solid ring around a 2 x 2 hole, with solid ground under it.
    for (s32 dy = -1; dy <= 3; ++dy) {
        for (s32 dx = -1; dx <= 2; ++dx) {
            const bool inside = dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
            level.cells[(x + dx) + (y + dy) * level.width] = inside ? 0 : 1;
        }
    }
    level.sealedX = x;
    level.sealedY = y;
}

// Open cells everywhere but for the sealed box in the middle: the widest
// frontier a search can meet.
inline PathLevel makeOpenField(s32 size) {
    PathLevel level;
    level.width = level.height = size;
    level.cells.assign(static_cast<size_t>(size) * size, 0);
    sealBox(level, size / 2, size / 2);
    level.reachableX = level.reachableY = size - 2;
    return level;
}

// Rooms of 2 x 2 open cells on a pitch of 3, joined into a perfect maze by a
// depth-first walk: long corridors, every room reachable.
inline PathLevel makeBubbleMaze(s32 rooms) {
    PathLevel level;
    level.width = level.height = rooms * 3 + 1;
    level.cells.assign(static_cast<size_t>(level.width) * level.height, 1);
    auto open = [&](s32 x, s32 y) { level.cells[x + y * level.width] = 0; };
    auto openRoom = [&](s32 rx, s32 ry) {
        for (s32 dy = 0; dy < 2; ++dy) {
            for (s32 dx = 0; dx < 2; ++dx) {
                open(rx * 3 + 1 + dx, ry * 3 + 1 + dy);
            }
        }
    };
    std::vector<u8> seen(static_cast<size_t>(rooms) * rooms, 0);
    // The middle room is never joined: the sealed target.
    const s32 sealedRoom = rooms / 2;
    seen[sealedRoom + sealedRoom * rooms] = 1;
    openRoom(sealedRoom, sealedRoom);
    std::vector<std::pair<s32, s32>> stack{{0, 0}};
    seen[0] = 1;
    openRoom(0, 0);
    SeededRandom random(7);
    while (!stack.empty()) {
        const auto [rx, ry] = stack.back();
        std::pair<s32, s32> options[4];
        s32 n = 0;
        const s32 steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const s32 nx = rx + s[0];
            const s32 ny = ry + s[1];
            if (nx >= 0 && ny >= 0 && nx < rooms && ny < rooms && !seen[nx + ny * rooms]) {
                options[n++] = {nx, ny};
            }
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const auto [nx, ny] = options[random.next(static_cast<u32>(n))];
        seen[nx + ny * rooms] = 1;
        openRoom(nx, ny);
        // The two wall cells between the rooms.
        for (s32 i = 0; i < 2; ++i) {
            if (nx != rx) {
                open(std::max(rx, nx) * 3, ry * 3 + 1 + i);
            } else {
                open(rx * 3 + 1 + i, std::max(ry, ny) * 3);
            }
        }
        stack.push_back({nx, ny});
    }
    level.startX = 1;
    level.startY = 1;
    level.reachableX = (rooms - 1) * 3 + 1;
    level.reachableY = (rooms - 1) * 3 + 1;
    level.sealedX = sealedRoom * 3 + 1;
    level.sealedY = sealedRoom * 3 + 1;
    return level;
}

// The reachable target: the position a breadth-first walk from the start
// reaches last.
inline void farthestWalk(PathLevel& level) {
    const game::AttributeView view(level.cells.data(), level.width, level.height);
    std::vector<u8> seen(level.cells.size(), 0);
    std::vector<s32> queue{level.startX + level.startY * level.width};
    seen[queue[0]] = 1;
    game::PathMove moves[6];
    for (size_t head = 0; head < queue.size(); ++head) {
        const s32 x = queue[head] % level.width;
        const s32 y = queue[head] / level.width;
        const s32 n = game::getWalkMoves(view, x, y, moves);
        for (s32 i = 0; i < n; ++i) {
            const s32 next = (x + moves[i].dx) + (y + moves[i].dy) * level.width;
            if (!seen[next]) {
                seen[next] = 1;
                queue.push_back(next);
            }
        }
    }
    level.reachableX = queue.back() % level.width;
    level.reachableY = queue.back() / level.width;
}

// Floors every three rows (the hero is two cells tall), each with ladders
// down to the next floor, holes to fall through and walls two cells high.
inline PathLevel makeWalkLevel(s32 width, s32 height, u32 seed) {
    PathLevel level;
    level.width = width;
    level.height = height;
    level.cells.assign(static_cast<size_t>(width) * height, 0);
    auto set = [&](s32 x, s32 y, u8 v) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            level.cells[x + y * width] = v;
        }
    };
    SeededRandom random(seed);
    for (s32 floor = 2; floor < height; floor += 3) {
        for (s32 x = 0; x < width; ++x) {
            set(x, floor, 1);
        }
        const s32 nextFloor = floor + 3;
        for (s32 x = 1; x + 2 < width; x += 4 + static_cast<s32>(random.next(8))) {
            const u32 kind = random.next(10);
            if (kind < 4 && nextFloor < height) {
                // A ladder from this floor down to the next one.
                for (s32 y = floor; y < nextFloor; ++y) {
                    set(x, y, 2);
                    set(x + 1, y, 2);
                }
            } else if (kind < 5) {
                set(x, floor, 0);
                set(x + 1, floor, 0);
            } else if (kind < 6) {
                set(x, floor - 1, 1);
                set(x, floor - 2, 1);
            } else if (kind < 7) {
                set(x, floor - 1, 1);  // a step
            } else if (kind < 8) {
                set(x, floor, 3);
            }
        }
    }
    sealBox(level, width / 2, (height / 6) * 3);
    level.startX = 0;
    level.startY = 0;
    farthestWalk(level);
    return level;
}

}  // namespace pollimo::bench
