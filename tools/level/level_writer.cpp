/*
 * Turns a text map into a LevelSource, checks it, and serialises and packs it. parseLevelText runs
 * a TextReader, which first collects legends and grids as text and decodes the grids only once the
 * whole map is read, then ends with checkLevel. writePayload and pack are separate steps that the
 * caller chains afterwards. Neither of them calls checkLevel, so a LevelSource built by hand has
 * to be checked by its maker.
 */
#include "tools/level/level_writer.h"

#include <charconv>
#include <map>
#include <sstream>

#include "core/compression/compression.h"
#include "tools/common/be_bytes.h"
#include "tools/common/le_bytes.h"

namespace pollimo::tools::level {

using kx::tools::appendBE;
using kx::tools::appendWStringBE;

// The order of the fields is the format. Lists carry a one-byte count, but the attribute and tile
// grids carry no length, so a reader has to derive it from width x height. The casts keep the low
// byte only: a width of 256 would be stored as 0, which is why checkLevel limits sizes and counts
// to 255. Levels from text maps keep the five header words at zero, as no key sets them.
std::vector<u8> writePayload(const LevelSource& level) {
    std::vector<u8> out;
    for (u32 word : level.header) {
        appendBE(out, word, 4);
    }
    appendWStringBE(out, level.name);
    appendWStringBE(out, level.secondName);
    out.push_back(static_cast<u8>(level.width));
    out.push_back(static_cast<u8>(level.height));
    out.push_back(static_cast<u8>(level.entities.size()));
    for (const Entity& e : level.entities) {
        out.insert(out.end(), {e.x, e.y, e.kind});
    }
    out.push_back(static_cast<u8>(level.items.size()));
    for (const Item& item : level.items) {
        out.insert(out.end(), {item.code, item.count});
    }
    out.insert(out.end(), level.attributes.begin(), level.attributes.end());
    appendWStringBE(out, level.tileAnimations);
    out.push_back(static_cast<u8>(level.layers.size()));
    for (const Layer& layer : level.layers) {
        appendWStringBE(out, layer.name);
        out.insert(out.end(), layer.tiles.begin(), layer.tiles.end());
    }
    return out;
}

namespace {
// The cast to unsigned matters where wchar_t is signed: a negative value becomes a large one and
// is refused instead of passing as below 128.
bool isPlainAscii(const std::wstring& text) {
    for (wchar_t c : text) {
        if (static_cast<u32>(c) > 127) {
            return false;
        }
    }
    return true;
}
}  // namespace

// Returns the first problem found, so the order of the tests decides the message. The level's main
// name may hold characters beyond ASCII; the second name, the animation set and the atlas names
// may not.
std::string checkLevel(const LevelSource& level) {
    if (level.width < 0 || level.height < 0 || level.width > maxSide || level.height > maxSide) {
        return "a level is at most 255 cells a side";
    }
    // Comes after the range test, since a negative side would convert to a huge size_t. With both
    // sides in range the product is at most 255 x 255 = 65025.
    const size_t cells = size_t(level.width) * size_t(level.height);
    if (level.entities.size() > maxListLength || level.items.size() > maxListLength ||
        level.layers.size() > maxListLength) {
        return "at most 255 entities, items and layers";
    }
    if (level.attributes.size() != cells) {
        return "the attribute grid does not match the level's size";
    }
    for (const Entity& e : level.entities) {
        if (e.x >= level.width || e.y >= level.height) {
            return "an entity lies outside the level";
        }
    }
    for (const Layer& layer : level.layers) {
        if (layer.tiles.size() != cells) {
            return "a tile layer does not match the level's size";
        }
        if (layer.name.size() > maxStringUnits) {
            return "a layer name is too long";
        }
    }
    // The limit is 32767 units: at two bytes each that is 65534 bytes, the largest even length a
    // two-byte field can hold.
    if (level.name.size() > maxStringUnits || level.secondName.size() > maxStringUnits ||
        level.tileAnimations.size() > maxStringUnits) {
        return "a name is too long";
    }
    // The game narrows these to one byte per character and drops any with a
    // character above 127.
    if (!isPlainAscii(level.secondName)) {
        return "the second name must be plain ASCII";
    }
    if (!isPlainAscii(level.tileAnimations)) {
        return "the tile-animation set's name must be plain ASCII";
    }
    for (const Layer& layer : level.layers) {
        if (!isPlainAscii(layer.name)) {
            return "a layer's atlas name must be plain ASCII";
        }
    }
    return "";
}

std::vector<u8> pack(const std::vector<u8>& payload, Packing packing) {
    const u32 size = static_cast<u32>(payload.size());
    // The buffer is sized for a raw block with 16 bytes to spare, so the fallback below can reuse
    // it; the resize at the end trims it to the bytes written.
    std::vector<u8> out(kx::compression::getRawBlockSize(size) + 16);
    u32 written = 0;
    switch (packing) {
        case Packing::LZ:
            written = kx::compression::encodeLZ(payload.data(), size, out.data(), out.size(), false);
            break;
        case Packing::RunLength:
            written = kx::compression::encodeRunLength(payload.data(), size, out.data(), out.size());
            break;
        case Packing::Huffman:
            written =
                kx::compression::encodeHuffman(payload.data(), size, out.data(), out.size(), false);
            break;
        case Packing::Stored: break;
    }
    // Stored gets here with written still 0, and so does an encoder that returned 0. Both end as a
    // raw block.
    if (written == 0) {
        written = kx::compression::encodeRaw(payload.data(), size, out.data(), out.size());
    }
    out.resize(written);
    return out;
}

// ---- text maps ----

namespace {

// These numbers go into the file as they are, so changing one changes the meaning of levels
// already built. The name table in level_report.cpp is indexed by the same codes.
const std::map<std::string, u8> itemCodes = {
    {"look", 0},     {"bubble", 1},   {"cratecreator", 2}, {"brickswitch", 3},
    {"bridgebuilder", 4}, {"teleport", 5}, {"bubzooka", 6}, {"eggzooka", 7},
    {"ghosttrap", 8}, {"sucker", 9},
};

// Takes decimal or 0x-prefixed hexadecimal: "11" gives 11 and "0x0B" also gives 11. The whole text
// must be used up, so "12a" fails, as do an empty text, a leading plus sign and a value too large
// for s32.
bool parseNumber(const std::string& text, s32& out) {
    int base = 10;
    size_t start = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data() + start, end, out, base);
    return error == std::errc() && ptr == end && start < text.size();
}

// Parses into a wider type first, so 256 or -1 is refused rather than wrapped. On failure out
// keeps its old value.
bool parseByte(const std::string& text, u8& out) {
    s32 value = 0;
    if (!parseNumber(text, value) || value < 0 || value > 255) {
        return false;
    }
    out = static_cast<u8>(value);
    return true;
}

// Also strips a carriage return, so maps with Windows line ends, which are read in binary mode,
// parse the same.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) {
        return "";
    }
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Text files are UTF-8; names keep their characters as UTF-16 units.
std::wstring fromUtf8(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const u8 c = static_cast<u8>(text[i]);
        u32 cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra > 0) {
            // Keeps the payload bits of the lead byte: five, four or three for sequences of two,
            // three or four bytes. C3 A9 gives 3, then 3 x 64 + 0x29 = 0xE9.
            cp = c & (0x3F >> extra);
        }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<u8>(text[i]) & 0x3F);
        }
        // Code points above 0xFFFF become a surrogate pair, whatever the width of wchar_t: U+1F600
        // leaves 0xF600, which gives D83D and DE00.
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(cp));
        }
    }
    return out;
}

// Rows as trimmed text, and the line number of the heading above them. Row y therefore stands on
// line + 1 + y of the map, which decode uses in its messages.
struct Grid {
    std::vector<std::string> rows;
    s32 line = 0;
};

// State for reading one map. The legends start with defaults that the map can extend or override,
// and the size stays at -1 until the first grid is decoded. Use a fresh reader for each map,
// because run resets neither. The error string is held by reference and must outlive the reader.
class TextReader {
public:
    explicit TextReader(std::string& error) : error_(error) {}

    bool fail(s32 line, const std::string& why) {
        error_ = "line " + std::to_string(line) + ": " + why;
        return false;
    }

    bool run(const std::string& text, LevelSource& out);

private:
    bool header(s32 line, const std::string& key, const std::string& value, LevelSource& out);
    bool legend(s32 line, std::map<char, u8>& table, const std::string& value);
    bool decode(const Grid& grid, const std::map<char, u8>& table, const char* what,
                std::vector<u8>& cells);

    std::string& error_;
    std::map<char, u8> attributeLegend_ = {{'.', 0}, {'#', 1}, {'H', 2}, {'^', 3}};
    std::map<char, u8> entityLegend_ = {{'E', 0x00}, {'P', 0x01}, {'M', 0x03},
                                        {'W', 0x0B}, {'S', 0x05}};
    std::map<char, u8> tileLegend_ = {{'.', 0}};
    s32 width_ = -1, height_ = -1;
};

// A later entry for the same character replaces the earlier one, defaults included.
bool TextReader::legend(s32 line, std::map<char, u8>& table, const std::string& value) {
    std::istringstream words(value);
    std::string symbol, number;
    u8 code = 0;
    if (!(words >> symbol >> number) || symbol.size() != 1 || !parseByte(number, code)) {
        return fail(line, "a legend entry is one character and a value from 0 to 255");
    }
    table[symbol[0]] = code;
    return true;
}

bool TextReader::header(s32 line, const std::string& key, const std::string& value,
                        LevelSource& out) {
    if (key == "name") {
        out.name = fromUtf8(value);
    } else if (key == "second-name") {
        out.secondName = fromUtf8(value);
    } else if (key == "tile-animations") {
        out.tileAnimations = fromUtf8(value);
    } else if (key == "item") {
        std::istringstream words(value);
        std::string what, count;
        Item item;
        if (!(words >> what >> count)) {
            return fail(line, "an item is a name and a count");
        }
        // Names are tried before numbers, so an item without a name can still be given by its
        // code, as in "item: 12 3".
        auto known = itemCodes.find(what);
        if (known != itemCodes.end()) {
            item.code = known->second;
        } else if (!parseByte(what, item.code)) {
            return fail(line, "unknown item '" + what + "'");
        }
        if (count == "unlimited") {
            item.count = 255;
        } else if (!parseByte(count, item.count) || item.count == 255) {
            // 255 stands for "unlimited" in the file, so as a plain number it is refused; an
            // author has to write the word.
            return fail(line, "an item count is 0 to 254 or 'unlimited'");
        }
        out.items.push_back(item);
    } else if (key == "attribute") {
        return legend(line, attributeLegend_, value);
    } else if (key == "entity") {
        return legend(line, entityLegend_, value);
    } else if (key == "tile") {
        return legend(line, tileLegend_, value);
    } else {
        return fail(line, "unknown key '" + key + "'");
    }
    return true;
}

bool TextReader::decode(const Grid& grid, const std::map<char, u8>& table, const char* what,
                        std::vector<u8>& cells) {
    const s32 h = static_cast<s32>(grid.rows.size());
    const s32 w = h > 0 ? static_cast<s32>(grid.rows[0].size()) : 0;
    // The first grid decoded sets the size that the later ones must match. run decodes the
    // attributes first, so they define the level's width and height.
    if (width_ < 0) {
        width_ = w;
        height_ = h;
    }
    if (w != width_ || h != height_) {
        return fail(grid.line, std::string("the ") + what + " grid is " + std::to_string(w) + "x" +
                                   std::to_string(h) + ", not " + std::to_string(width_) + "x" +
                                   std::to_string(height_));
    }
    cells.clear();
    for (s32 y = 0; y < h; ++y) {
        if (static_cast<s32>(grid.rows[y].size()) != w) {
            return fail(grid.line + 1 + y, "rows of a grid have one length");
        }
        for (char c : grid.rows[y]) {
            auto found = table.find(c);
            if (found == table.end()) {
                return fail(grid.line + 1 + y,
                            std::string("'") + c + "' is not in the " + what + " legend");
            }
            cells.push_back(found->second);
        }
    }
    return true;
}

// Works in two passes: the loop stores grids as raw rows, and decoding starts after the last line.
// A legend entry may therefore stand below the grid that uses it. When false is returned, out may
// be partly filled.
bool TextReader::run(const std::string& text, LevelSource& out) {
    out = LevelSource{};
    std::istringstream lines(text);
    std::string raw;
    s32 number = 0;
    Grid* open = nullptr;
    Grid attributes, entities;
    bool haveAttributes = false;
    std::vector<std::pair<std::wstring, Grid>> layers;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = trim(raw);
        // An open grid takes each line until a blank one, ahead of the comment test below. In the
        // other order an attribute row such as "####" would be dropped as a comment.
        if (open) {
            if (line.empty()) {
                open = nullptr;
            } else {
                open->rows.push_back(line);
            }
            continue;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Splits at the first colon only, so a value may contain more of them: "tile: : 5" gives
        // the character ':' the value 5.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            return fail(number, "expected 'key: value' or a grid heading");
        }
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        if (key == "attributes" || key == "entities") {
            Grid& grid = key == "attributes" ? attributes : entities;
            if (!grid.rows.empty()) {
                return fail(number, "a second '" + key + "' grid");
            }
            haveAttributes = haveAttributes || key == "attributes";
            grid.line = number;
            open = &grid;
        } else if (key == "layer") {
            if (value.empty()) {
                return fail(number, "a layer names its atlas");
            }
            layers.push_back({fromUtf8(value), Grid{{}, number}});
            // Points into the vector, which a later push_back could reallocate. That cannot happen
            // while the pointer is in use, as no heading is read until a blank line has closed the
            // grid.
            open = &layers.back().second;
        } else if (!header(number, key, value, out)) {
            return false;
        }
    }
    if (!haveAttributes) {
        return fail(number, "the level has no attributes grid");
    }
    if (!decode(attributes, attributeLegend_, "attribute", out.attributes)) {
        return false;
    }
    out.width = width_;
    out.height = height_;
    if (!entities.rows.empty()) {
        // Entities mark cells; '.' and ' ' are empty on this grid only.
        std::map<char, u8> marks = entityLegend_;
        // emplace does nothing if the map's legend already defines '.'. The 0xFF is only there so
        // that decode accepts the character; it never reaches the level.
        marks.emplace('.', 0xFF);
        std::vector<u8> cells;
        if (!decode(entities, marks, "entity", cells)) {
            return false;
        }
        for (s32 i = 0; i < static_cast<s32>(cells.size()); ++i) {
            // Tests the character and not the decoded value, so an entity whose kind is 255 is
            // kept. Cells run row by row: with width 10, index 13 is x = 3, y = 1. The division
            // cannot meet a zero width, because the entity grid has rows, which are never empty,
            // and matches the level's size.
            if (entities.rows[i / width_][i % width_] != '.') {
                out.entities.push_back({static_cast<u8>(i % width_), static_cast<u8>(i / width_),
                                        cells[size_t(i)]});
            }
        }
    }
    for (auto& [name, grid] : layers) {
        Layer layer{name, {}};
        if (!decode(grid, tileLegend_, "tile", layer.tiles)) {
            return false;
        }
        out.layers.push_back(std::move(layer));
    }
    const std::string problem = checkLevel(out);
    // Problems of the level as a whole have no line of their own, so they carry the number of the
    // last line read.
    return problem.empty() || fail(number, problem);
}

}  // namespace

bool parseLevelText(const std::string& text, LevelSource& out, std::string& error) {
    TextReader reader(error);
    return reader.run(text, out);
}

}  // namespace pollimo::tools::level
