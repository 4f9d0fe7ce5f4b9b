// Level files for tests, written by the level compiler's writer.
#pragma once

#include <string>
#include <vector>

#include "tools/level/level_writer.h"

namespace pollimo::levels::test {

namespace lt = pollimo::tools::level;

// A 4 x 3 level with one of everything and two layers.
inline lt::LevelSource sampleLevel() {
    lt::LevelSource level;
    level.name = L"Fern \x00E9 Hollow";
    level.secondName = L"fern_hollow";
    level.width = 4;
    level.height = 3;
    level.entities = {{0, 0, 0x00}, {1, 0, 0x01}, {2, 1, 0x03}, {3, 2, 0x45}, {1, 1, 0x09}};
    level.items = {{4, 3}, {0, 255}};
    level.attributes = {1, 1, 1, 1, 0, 2, 0, 3, 1, 1, 1, 1};
    level.tileAnimations = L"tiles\\anim.xml";
    level.layers = {{L"back.png", std::vector<kx::u8>(12, 7)},
                    {L"front\\fg.png", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    return level;
}

inline std::vector<kx::u8> levelFile(const lt::LevelSource& level,
                                     lt::Packing packing = lt::Packing::Stored) {
    return lt::pack(lt::writePayload(level), packing);
}

}  // namespace pollimo::levels::test
