#include "tools/art/tile_codes.h"

namespace art {

namespace {

using K = TileKind;

struct Table {
    std::map<int, TileSpec> codes;
    std::vector<TileAnim> anims;

    void add(int code, K kind, int variant = 0, int sides = 0, bool base = true) {
        codes[code] = {kind, variant, sides, base};
    }
    void derived(int code, K kind, int variant = 0, int sides = 0) {
        add(code, kind, variant, sides, false);
    }
    // A tile of four frames at consecutive codes from first; the animating
    // code is stored by levels and shows the first frame when still.
    void animated(int code, int first, K kind, int timeout) {
        if (code != first) {
            add(code, kind, 0);
        }
        for (int f = 0; f < 4; ++f) {
            codes[first + f] = {kind, f, 0, code == first && f == 0};
        }
        anims.push_back({code, first, 4, timeout});
    }
    // The nine-slice of a ground set and its one-cell-wide and one-cell-high
    // pieces.
    struct Ground {
        int topLeft, topMid, topRight, midLeft, fill, midRight, botLeft, botMid, botRight;
    };
    void groundSet(const Ground& g, K kind = K::ground) {
        add(g.topLeft, kind, 0, top | left);
        add(g.topMid, kind, 1, top);
        add(g.topRight, kind, 2, top | right);
        add(g.midLeft, kind, 3, left);
        add(g.fill, kind, 4, 0);
        add(g.midRight, kind, 5, right);
        add(g.botLeft, kind, 6, bottom | left);
        add(g.botMid, kind, 7, bottom);
        add(g.botRight, kind, 8, bottom | right);
    }
};

Table forest() {
    Table t;
    t.add(1, K::bridge);
    // Ground: grass on top (5 alternates with 32), patterned fills by row,
    // edges with four variants each.
    t.add(6, K::ground, 0, top | left);
    t.add(5, K::ground, 1, top);
    t.derived(32, K::ground, 2, top);
    t.add(7, K::ground, 3, top | right);
    t.add(8, K::ground, 0, 0);
    t.add(9, K::ground, 16, 0);
    for (int m = 0; m < 8; ++m) {
        t.derived(193 + m, K::ground, m, 0);
        t.derived(225 + m, K::ground, 16 + m, 0);
    }
    const struct {
        int base, first, sides;
    } edges[] = {{10, 209, left},           {11, 241, right},
                 {12, 205, bottom},         {13, 237, bottom | left},
                 {19, 201, bottom | right}, {22, 233, top | left | right | bottom}};
    for (const auto& e : edges) {
        t.add(e.base, K::ground, 0, e.sides);
        for (int f = 0; f < 4; ++f) {
            t.derived(e.first + f, K::ground, f + 1, e.sides);
        }
    }
    t.add(4, K::ground, 4, top | left | right);
    t.add(20, K::ground, 5, left | right);
    t.add(21, K::ground, 6, left | right | bottom);
    t.add(23, K::ground, 7, top | bottom);
    t.add(24, K::ground, 8, top | bottom | left);
    t.add(25, K::ground, 9, top | bottom | right);
    // Bushes and rocks two cells wide (2 then 3), and tufts on the grass.
    t.add(2, K::wide, 0, 0);
    t.add(3, K::wide, 0, 1);
    for (int f = 0; f < 4; ++f) {
        t.derived(109 + 2 * f, K::wide, f, 0);
        t.derived(110 + 2 * f, K::wide, f, 1);
    }
    for (int v = 0; v < 9; ++v) {
        t.derived(117 + v, K::tuft, v);
    }
    t.add(14, K::ladder);
    t.add(15, K::ladderTop);
    t.add(16, K::spikes);
    t.animated(33, 33, K::liquidTop, 8);
    t.animated(37, 37, K::liquid, 8);
    for (int v = 0; v < 8; ++v) {
        t.add(41 + v, K::back, v);
    }
    t.derived(96, K::trap);
    // The waterfall layer: falls and the pool under them.
    t.animated(248, 129, K::fallLip, 5);
    t.animated(249, 133, K::fall, 5);
    t.animated(250, 137, K::liquidTop, 8);
    t.animated(251, 141, K::liquid, 8);
    return t;
}

Table castle() {
    Table t;
    t.add(1, K::bridge);
    t.derived(96, K::trap);
    // The back wall: 6 before a 5 or 7 may turn into a two-cell piece.
    t.add(5, K::back, 1);
    t.add(6, K::back, 0);
    t.add(7, K::back, 2);
    const int pairs[12] = {132, 134, 136, 163, 165, 167, 195, 197, 199, 227, 229, 231};
    for (int v = 0; v < 12; ++v) {
        t.derived(pairs[v], K::wide, v, 0);
        t.derived(pairs[v] + 1, K::wide, v, 1);
    }
    for (int v = 0; v < 8; ++v) {
        t.add(37 + v, K::back, v + 3);
    }
    t.groundSet({8, 9, 10, 11, 12, 13, 14, 15, 16});
    t.add(17, K::ground, 9, 0);
    t.add(18, K::ground, 10, top | left | right | bottom);
    t.add(19, K::ground, 11, top | left | right);
    t.add(20, K::ground, 12, left | right);
    t.add(21, K::ground, 13, left | right | bottom);
    t.add(25, K::ground, 14, top | bottom);
    t.add(26, K::ground, 15, top | bottom | left);
    t.add(27, K::ground, 16, top | bottom | right);
    // Floors that get a candle (29) or a skull (30) above them.
    t.add(29, K::ground, 17, top);
    t.add(30, K::ground, 18, top);
    t.derived(23, K::tuft, 0);
    t.derived(24, K::tuft, 1);
    t.add(33, K::ladder);
    t.add(34, K::ladderTop);
    t.add(35, K::spikes);
    // Lights the castle's mask shows: torches, and lava (whose mask is the glow).
    t.animated(170, 170, K::torch, 6);
    t.animated(248, 248, K::liquidTop, 10);
    t.animated(252, 252, K::liquid, 10);
    t.derived(235, K::glow);
    return t;
}

Table sewer() {
    Table t;
    t.add(1, K::bridge);
    // Slimy floors; the pieces above them come from the decoration.
    t.add(4, K::ground, 0, top | left);
    t.add(5, K::ground, 1, top);
    t.add(6, K::ground, 2, top);
    t.add(7, K::ground, 3, top | right);
    t.add(8, K::ground, 4, top | bottom | left);
    t.add(9, K::ground, 5, top | bottom | right);
    for (const int c : {10, 11, 36, 37}) {
        t.add(c, K::ground, 6 + c % 4, top);
    }
    for (const int c : {12, 13, 68, 69}) {
        t.add(c, K::ground, 10 + c % 2, 0);
    }
    for (const int c : {14, 15, 100, 101}) {
        t.add(c, K::ground, 12 + c % 2, 0);
    }
    t.derived(22, K::tuft, 0);
    t.derived(23, K::tuft, 1);
    t.derived(24, K::tuft, 2);
    t.derived(25, K::tuft, 3);
    t.derived(26, K::tuft, 4);
    t.add(16, K::ground, 14, 0);
    t.add(17, K::ground, 15, left);
    t.add(18, K::ground, 16, right);
    t.add(19, K::ground, 17, bottom);
    t.add(20, K::ground, 18, bottom | left);
    t.add(21, K::ground, 19, bottom | right);
    t.add(27, K::ground, 20, top | left | right | bottom);
    t.add(28, K::ground, 21, top | bottom);
    t.add(29, K::ground, 22, left | right);
    t.add(30, K::ladder);
    t.add(31, K::ladderTop);
    t.add(32, K::spikes);
    t.animated(38, 38, K::liquidTop, 9);
    t.animated(42, 42, K::liquid, 9);
    for (int v = 0; v < 8; ++v) {
        t.add(46 + v, K::back, v);
    }
    // The wall: pipes down its sides, four rows between joints; bricks with a
    // grate in blocks of four by four; pipes across, four cells between joints.
    for (int k = 0; k < 4; ++k) {
        t.add(59 + 32 * k, K::pipeV, k);
        t.add(64 + 32 * k, K::pipeV, k);
        for (int c = 0; c < 4; ++c) {
            t.add(60 + 32 * k + c, K::wallBlock, c, k);
        }
        t.add(188 + k, K::pipeH, k);
    }
    return t;
}

Table bubble() {
    Table t;
    t.add(1, K::bridge);
    t.derived(96, K::trap);
    // Sky behind: 2 and 3 (sometimes 5 and 6), and the field 4 patterned by row.
    t.add(2, K::sky, 2, 1);
    t.add(3, K::sky, 3, 1);
    t.derived(5, K::sky, 4, 1);
    t.derived(6, K::sky, 5, 1);
    t.add(4, K::sky, 0);
    for (int v = 161; v <= 171; ++v) {
        t.derived(v, K::sky, v);
    }
    for (int v = 193; v <= 202; ++v) {
        t.derived(v, K::sky, v);
    }
    // Cloud platforms: a fluff (72) grows above their tops.
    t.add(9, K::ground, 0, top | left);
    t.add(10, K::ground, 1, top);
    t.add(11, K::ground, 2, top);
    t.add(12, K::ground, 3, top);
    t.add(13, K::ground, 4, top | right);
    t.add(39, K::ground, 5, top | left | right | bottom);
    t.add(40, K::ground, 6, top | bottom | left);
    t.add(41, K::ground, 7, top | bottom | right);
    t.add(45, K::ground, 8, top | bottom);
    t.add(46, K::ground, 9, top | left | right);
    t.derived(72, K::tuft, 0);
    // Cloud bodies, with a second look on odd rows.
    const struct {
        int even, odd, sides;
    } cloud[] = {
        {36, 100, 0},   {37, 101, 0},    {42, 106, bottom},       {43, 107, bottom},
        {49, 81, left}, {50, 82, right}, {51, 83, bottom | left}, {52, 84, bottom | right}};
    int v = 10;
    for (const auto& c : cloud) {
        t.add(c.even, K::ground, v++, c.sides);
        t.derived(c.odd, K::ground, v++, c.sides);
    }
    // Candy rock: tops with a sparkle (66) above, bodies by row.
    t.add(33, K::candy, 0, top | left);
    t.add(34, K::candy, 1, top);
    t.add(35, K::candy, 2, top | right);
    t.derived(66, K::tuft, 1);
    const struct {
        int even, sides;
    } candy[] = {{65, 0},      {67, left},          {68, right},
                 {69, bottom}, {71, bottom | left}, {73, bottom | right},
                 {74, 0},      {75, left | right}};
    for (const auto& c : candy) {
        t.add(c.even, K::candy, v++, c.sides);
        t.derived(c.even + 64, K::candy, v++, c.sides);
    }
    // Small bubbles drifting in the sky (86 picks one).
    t.add(86, K::sky, 1, 1);
    for (int b = 225; b <= 233; ++b) {
        t.derived(b, K::sky, 2 * b + 1, 1);
    }
    t.add(14, K::ladder);
    t.add(15, K::ladderTop);
    t.add(16, K::spikes);
    t.animated(17, 17, K::liquidTop, 8);
    t.animated(21, 21, K::liquid, 8);
    // Bubble charges (object layer) and the pump the decoration builds round
    // them in the fourth layer.
    for (int b = 250; b <= 255; ++b) {
        t.add(b, K::bubbleMarker, b - 250);
    }
    const int middle[] = {204, 205, 206, 207, 208, 209, 210, 211, 212};
    const int part[] = {0, 1, 2, 1, 1, 2, 1, 1, 1};
    for (int i = 0; i < 9; ++i) {
        t.derived(middle[i] - 32, K::pump, part[i], 0);
        t.derived(middle[i], K::pump, part[i], 1);
        t.derived(middle[i] + 32, K::pump, part[i], 2);
    }
    return t;
}

const Table& table(int world) {
    static const Table tables[4] = {forest(), castle(), sewer(), bubble()};
    static const Table empty;
    return world >= 1 && world <= 4 ? tables[world - 1] : empty;
}

}  // namespace

const std::map<int, TileSpec>& tileCodes(int world) {
    return table(world).codes;
}

const std::vector<TileAnim>& tileAnims(int world) {
    return table(world).anims;
}

}  // namespace art
