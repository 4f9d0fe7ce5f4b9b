// The level file: a level's fields as the game reads them, written as a
// big-endian payload inside the engine's compressed container, and read from the
// text maps that levels are drawn in (content/levels/README.md).
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace pollimo::tools::level {

using kx::s32;
using kx::u32;
using kx::u8;

struct Entity {
    u8 x = 0, y = 0, kind = 0;
};

struct Item {
    u8 code = 0, count = 0;
};

struct Layer {
    std::wstring name;  // atlas file below the tiles folder
    std::vector<u8> tiles;
};

struct LevelSource {
    std::wstring name;
    std::wstring secondName;
    s32 width = 0, height = 0;
    std::vector<Entity> entities;
    std::vector<Item> items;
    std::vector<u8> attributes;  // width x height
    std::wstring tileAnimations;  // below the animation-data folder
    std::vector<Layer> layers;
    u32 header[5] = {0, 0, 0, 0, 0};
};

// Limits of the file: sizes, counts and string lengths are stored in a byte
// (or, for a string's byte length, in two).
inline constexpr s32 maxSide = 255;
inline constexpr size_t maxListLength = 255;
inline constexpr size_t maxStringUnits = 0xFFFF / 2;

// The payload as stored before compression. Writes exactly what it is given
// (grids of any length included), so that tests can make damaged files;
// checkLevel says whether a source is one the game accepts.
std::vector<u8> writePayload(const LevelSource& level);
// "" when the level fits the format and the game, else the reason.
std::string checkLevel(const LevelSource& level);

enum class Packing { Stored, LZ, RunLength, Huffman };
// The container around a payload; a method that would not shrink it falls back
// to a stored block.
std::vector<u8> pack(const std::vector<u8>& payload, Packing packing);

// Reads a text map; on failure returns false with "line N: reason" in error.
bool parseLevelText(const std::string& text, LevelSource& out, std::string& error);

}  // namespace pollimo::tools::level
