/*
 * Replaces tile codes of a level with random or position-dependent variants, using one rule set
 * for each of four worlds. decorateTiles() seeds the shared random generator, walks the cells of
 * every layer through the world's rule and reseeds the generator afterwards. The outcome depends
 * on the order of the draws, so an added, removed or moved random() call changes the tiles drawn
 * after it. The rules write into the layers they read, so a cell changed ahead of the walk is met
 * in its new form.
 */
#include "game/levels/decorate_tiles.h"

#include <array>
#include <map>
#include <utility>

#include "core/math/random.h"
#include "game/levels/pemo_level.h"
#include "game/levels/reseed_source.h"

namespace pollimo::levels {

namespace {

constexpr u8 empty = 0;

// Draws 0 to n - 1.
u32 random(u32 n) {
    return kx::math::Random::getStatic().getNext(n);
}

// Narrowing loses nothing as long as the sums stay below 256; the highest computed here is 241 + 3
// = 244.
u8 code(s64 value) {
    return static_cast<u8>(value);
}

// The layers of one level, visited layer by layer, row by row, left to right.
class Decoration {
public:
    explicit Decoration(PemoLevel& level) : level_(level) {}

    // The rule object lives for the whole walk, so its fields carry over from row to row and layer
    // to layer unless startRow() sets them again.
    template <typename Rule>
    void forEachCell(Rule rule) {
        for (s32 layer = 0; layer < level_.getTileLayerCount(); ++layer) {
            TileLayerData& data = *level_.getTileLayer(layer);
            for (s32 row = 0; row < data.getHeight(); ++row) {
                rule.startRow(layer, row);
                for (s32 column = 0; column < data.getWidth(); ++column) {
                    rule.cell(data, layer, row, column);
                }
            }
        }
    }

    PemoLevel& level() { return level_; }

private:
    PemoLevel& level_;
};

// ---- world 1 ----

struct ForestFalls {
    // One draw per row makes neighbouring columns take consecutive variants: a draw of 13 gives m
    // = 5, 6, 7, 0, 1 from column 0 on.
    u64 rowRandom = 0;
    // Alternates 5 and 32 over the 5s in the order the walk meets them, not by column.
    u8 toggle = 5;

    // Draws for every row, even one without an 8 or 9, so it is part of the draw order.
    void startRow(s32, s32) { rowRandom = random(2147483647u); }

    void cell(TileLayerData& d, s32 layer, s32 row, s32 column) {
        // 64-bit: the row's draw goes up to 2^31 - 2, and adding the column
        // must not wrap.
        const u32 m = static_cast<u32>((rowRandom + static_cast<u64>(column)) % 8);
        const u8 c = d.get(column, row);
        switch (c) {
            case 0: {
                // The row below has not been visited yet, so its 5 still reads as 5; after its
                // visit it might be 32.
                const u8 below = d.get(column, row + 1);
                if (layer == 2 && row + 1 < d.getHeight() && below >= 5 && below <= 7) {
                    d.set(column, row, code(117 + random(9)));
                }
                break;
            }
            case 2: {
                // One draw serves both halves: f = 2 gives 113 and 114. The right half is written
                // ahead of the walk, which then meets a code that no case changes. A 3 without a 2
                // on its left stays 3.
                const u32 f = random(4);
                d.set(column, row, code(109 + 2 * f));
                if (column + 1 < d.getWidth() && d.get(column + 1, row) == 3) {
                    d.set(column + 1, row, code(110 + 2 * f));
                }
                break;
            }
            case 5:
                d.set(column, row, toggle);
                toggle = toggle == 5 ? 32 : 5;
                break;
            case 8: d.set(column, row, code(193 + m)); break;
            case 9: d.set(column, row, code(225 + m)); break;
            default: {
                // Each value opens a block of four codes: 10 becomes 209 to 212.
                static const std::map<u8, u8> fourVariants = {{10, 209}, {11, 241}, {12, 205},
                                                              {13, 237}, {19, 201}, {22, 233}};
                const auto found = fourVariants.find(c);
                if (found != fourVariants.end()) {
                    d.set(column, row, code(found->second + random(4)));
                }
                break;
            }
        }
    }
};

// ---- world 2 ----

struct CreepyCastle {
    void startRow(s32, s32) {}

    void cell(TileLayerData& d, s32 layer, s32 row, s32 column) {
        static const std::array<std::pair<u8, u8>, 12> pairs = {{{132, 133},
                                                                 {134, 135},
                                                                 {136, 137},
                                                                 {163, 164},
                                                                 {165, 166},
                                                                 {167, 168},
                                                                 {195, 196},
                                                                 {197, 198},
                                                                 {199, 200},
                                                                 {227, 228},
                                                                 {229, 230},
                                                                 {231, 232}}};
        const u8 c = d.get(column, row);
        // The pair is settled at its right half, when the 6 on the left has been passed unchanged.
        // Both cells take the same entry: r = 4 gives 163 and 164. With r = 0, one draw in 13, the
        // plain pair stays.
        if ((c == 5 || c == 7) && column > 0 && d.get(column - 1, row) == 6) {
            const u32 r = random(13);
            if (r > 0) {
                d.set(column - 1, row, pairs[r - 1].first);
                d.set(column, row, pairs[r - 1].second);
            }
            return;
        }
        // Fills just an empty cell, in a row the walk has already left, so the 23 or 24 is not run
        // through the rules again. Layers 0 and 1 get none.
        if (layer >= 2 && row > 0 && (c == 29 || c == 30) && d.get(column, row - 1) == empty) {
            d.set(column, row - 1, c == 29 ? 23 : 24);
        }
    }
};

// ---- world 3 ----

struct SlimySewer {
    // Gives placeAbove() access to the other layers.
    PemoLevel& level;

    void startRow(s32, s32) {}

    // The cell above, or failing that the same cell of the last layer (from the
    // top of the list down) that has it empty. Null when there is none.
    TileLayerData* placeAbove(TileLayerData& d, s32 layer, s32 row, s32 column) {
        // Cells of layers 0 and 1 put nothing above themselves, and row 0 has no cell above.
        if (layer < 2 || row == 0) {
            return nullptr;
        }
        if (d.get(column, row - 1) == empty) {
            return &d;
        }
        // The search also covers layers 0 and 1. The contains() test keeps a layer too small for
        // the cell from being chosen.
        for (s32 other = level.getTileLayerCount() - 1; other >= 0; --other) {
            TileLayerData* o = level.getTileLayer(other);
            if (o->contains(column, row - 1) && o->get(column, row - 1) == empty) {
                return o;
            }
        }
        return nullptr;
    }

    void putAbove(TileLayerData& d, s32 layer, s32 row, s32 column, u8 value) {
        // With no empty place in any layer, the value is dropped.
        if (TileLayerData* target = placeAbove(d, layer, row, column)) {
            target->set(column, row - 1, value);
        }
    }

    void putGrowthAbove(TileLayerData& d, s32 layer, s32 row, s32 column) {
        // The variant is drawn only once a place for it is found.
        if (TileLayerData* target = placeAbove(d, layer, row, column)) {
            target->set(column, row - 1, code(23 + random(3)));
        }
    }

    // 10 -> to[0], 11 -> to[1], 36 -> to[2], 37 -> to[3], by the cell above.
    static void byCellAbove(TileLayerData& d, s32 row, s32 column, const std::array<u8, 4>& to) {
        if (row == 0) {
            return;
        }
        // Relies on the walk going down: the cell above has already had its random draw, and this
        // one follows it. Below a 36, a 12 becomes 68 and a 14 becomes 100; below any code not
        // listed the cell keeps its own.
        switch (d.get(column, row - 1)) {
            case 10: d.set(column, row, to[0]); break;
            case 11: d.set(column, row, to[1]); break;
            case 36: d.set(column, row, to[2]); break;
            case 37: d.set(column, row, to[3]); break;
            default: break;
        }
    }

    void cell(TileLayerData& d, s32 layer, s32 row, s32 column) {
        const u8 c = d.get(column, row);
        // Rows repeat in cycles of four, 32 codes apart. Row 6 gives 64, so a 59, 91, 123 or 155
        // there becomes 123.
        const s32 band = 32 * (row % 4);
        switch (c) {
            case 4:
            case 8: putAbove(d, layer, row, column, 22); return;
            case 7:
            case 9: putAbove(d, layer, row, column, 26); return;
            case 5:
            case 6: putGrowthAbove(d, layer, row, column); return;
            case 10:
            case 11:
            case 36:
            case 37: {
                static const std::array<u8, 4> slime = {10, 11, 36, 37};
                // Any of the four may come out, whichever stood here. This draw comes before the
                // one for the growth; swapping them would change both.
                d.set(column, row, slime[random(4)]);
                putGrowthAbove(d, layer, row, column);
                return;
            }
            case 12:
            case 13:
            case 68:
            case 69: byCellAbove(d, row, column, {12, 13, 68, 69}); return;
            case 14:
            case 15:
            case 100:
            case 101: byCellAbove(d, row, column, {14, 15, 100, 101}); return;
            case 59:
            case 91:
            case 123:
            case 155: d.set(column, row, code(59 + band)); return;
            case 64:
            case 96:
            case 128:
            case 160: d.set(column, row, code(64 + band)); return;
            default: break;
        }
        // Picks out 60-63, 92-95, 124-127 and 156-159. The test for c >= 60 is needed because a
        // lower code can also give a small remainder, as 28 gives 0. Row 5, column 6 becomes 60 +
        // 32 + 2 = 94.
        const u8 inBand = static_cast<u8>((c - 60) % 32);
        if (c >= 60 && c <= 159 && inBand < 4) {
            d.set(column, row, code(60 + band + column % 4));
        } else if (c >= 188 && c <= 191) {
            d.set(column, row, code(188 + column % 4));
        }
    }
};

// ---- world 4 ----

struct BubbleBarrage {
    // Needed to write into layer 3 from a cell of another layer.
    PemoLevel& level;

    void startRow(s32, s32) {}

    // Sets a cell, with the cells above and below it when those rows exist.
    static void column3(TileLayerData& d, s32 row, s32 column, u8 value, u8 above, u8 below) {
        // Overwrites all three cells whatever they hold. The walk meets the lower one later, but
        // the codes put there, 236 to 244, match no rule.
        d.set(column, row, value);
        if (row > 0) {
            d.set(column, row - 1, above);
        }
        if (row + 1 < d.getHeight()) {
            d.set(column, row + 1, below);
        }
    }

    static void platformRun(TileLayerData& d, s32 row, s32 column) {
        const s32 w = d.getWidth();
        // Counts the 205s from this cell to the right. For runs of up to three the pieces replace
        // the later 205s, so the walk does not start on them again.
        s32 run = 0;
        while (column + run < w && d.get(column + run, row) == 205) {
            ++run;
        }
        // The left edge piece goes outside the run, over whatever is there; in column 0 it is left
        // out.
        if (column > 0) {
            column3(d, row, column - 1, 204, 172, 236);
        }
        struct Piece {
            u8 value, above, below;
        };
        static const Piece end = {209, 177, 241};
        auto put = [&](s32 at, const Piece& p) {
            // The piece after the run falls away when the run touches the right border.
            if (at < w) {
                column3(d, row, at, p.value, p.above, p.below);
            }
        };
        switch (run) {
            case 1:
                column3(d, row, column, 205, 173, 237);
                put(column + 1, {206, 174, 238});
                break;
            case 2:
                put(column, {207, 175, 239});
                put(column + 1, {208, 176, 240});
                put(column + 2, end);
                break;
            case 3:
                put(column, {210, 178, 242});
                put(column + 1, {211, 179, 243});
                put(column + 2, {212, 180, 244});
                put(column + 3, end);
                break;
            // A longer run is put off to the next column, where it counts one less. With 205s in
            // columns 3 to 7, columns 2, 3 and 4 become 204 in turn, and columns 5 to 7 then get
            // the three-cell pieces, with the end piece in column 8.
            default: break;
        }
    }

    void cell(TileLayerData& d, s32, s32 row, s32 column) {
        const u8 c = d.get(column, row);
        const bool odd = row % 2 == 1;
        static const std::map<u8, u8> oddRows = {
            {36, 100}, {37, 101}, {42, 106}, {43, 107}, {49, 81},  {50, 82},  {51, 83},  {52, 84},
            {65, 129}, {67, 131}, {68, 132}, {69, 133}, {71, 135}, {73, 137}, {74, 138}, {75, 139}};
        // Writes just over an empty cell; the row above has been visited already, so the new code
        // stays as it is.
        auto emptyAboveBecomes = [&](u8 value) {
            if (row > 0 && d.get(column, row - 1) == empty) {
                d.set(column, row - 1, value);
            }
        };
        if (c == 2 || c == 3) {
            // Each 2 or 3 uses up a draw, also when it keeps its code.
            if (random(2) == 1) {
                d.set(column, row, c == 2 ? 5 : 6);
            }
        } else if (c == 4) {
            if (odd) {
                // Five pairs split by column parity: a draw of 3 gives 199 in an even column and
                // 200 in an odd one. Each cell draws for itself, so neighbours may come from
                // different pairs.
                d.set(column, row, code(193 + 2 * random(5) + column % 2));
            } else if (random(41) != 0) {
                d.set(column, row, code(161 + random(9)));
            } else {
                d.set(column, row, code(170 + random(2)));
            }
        } else if ((c >= 9 && c <= 13) || (c >= 39 && c <= 41) || c == 45 || c == 46) {
            emptyAboveBecomes(72);
        } else if (c >= 33 && c <= 35) {
            emptyAboveBecomes(66);
        } else if (c == 86) {
            d.set(column, row, code(225 + random(9)));
        } else if (c == 205) {
            platformRun(d, row, column);
        } else if (c >= 250) {
            // From layers 0 to 2 the 205 is in place before the walk gets to layer 3, where
            // platformRun() then joins neighbouring ones into a platform. With fewer than four
            // layers nothing is written.
            if (level.getTileLayerCount() >= 4) {
                level.getTileLayer(3)->set(column, row, 205);
            }
        } else if (odd) {
            // Reached just by codes that no earlier branch took; a key such as 45 added to oddRows
            // would have no effect.
            const auto found = oddRows.find(c);
            if (found != oddRows.end()) {
                d.set(column, row, found->second);
            }
        }
    }
};

}  // namespace

void decorateTiles(PemoLevel* level, s32 world) {
    // Starting each walk from decorationSeed gives the same level the same tiles for as long as
    // that seed is unchanged.
    kx::math::Random::getStatic().setSeed(decorationSeed);
    if (level) {
        Decoration decoration(*level);
        switch (world) {
            case 1: decoration.forEachCell(ForestFalls{}); break;
            case 2: decoration.forEachCell(CreepyCastle{}); break;
            case 3: decoration.forEachCell(SlimySewer{*level}); break;
            case 4: decoration.forEachCell(BubbleBarrage{*level}); break;
            // Other worlds keep their tiles, but the generator is still reseeded below, as it is
            // for a null level.
            default: break;
        }
    }
    // Later draws by other users of the shared generator would otherwise carry on the decoration's
    // sequence.
    kx::math::Random::getStatic().setSeed(nextReseed());
}

}  // namespace pollimo::levels
