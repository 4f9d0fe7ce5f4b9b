// What every tile code of each world's atlas shows: the codes levels store and
// the ones the world's decoration and the level play turn them into. The
// atlases and the tile-animation sets are made from this one table.
#pragma once

#include <map>
#include <vector>

namespace art {

enum class TileKind {
    none,
    ground,  // solid ground; sides: the open sides
    candy,   // the bubble world's candy rock, as ground
    ladder,
    ladderTop,
    spikes,        // a hazard
    liquidTop,     // water, lava or sludge surface; variant: frame
    liquid,        // its body; variant: frame
    fallLip,       // waterfall top; variant: frame
    fall,          // waterfall body; variant: frame
    bridge,        // the bridge builder's piece
    trap,          // a sprung ghost trap
    tuft,          // a small piece standing on the ground below
    wide,          // half (sides 0 left, 1 right) of a two-cell piece
    back,          // background wall
    wallBlock,     // sewer wall pattern: variant column, sides row
    pipeV,         // variant: part 0..3 from the top
    pipeH,         // variant: part 0..3 from the left
    torch,         // variant: frame
    glow,          // the light the castle's mask shows
    bubbleMarker,  // a bubble charge
    pump,          // the pump around a bubble charge: variant part, sides band
    sky,
};

// Open sides of a ground cell.
enum Side { top = 1, left = 2, right = 4, bottom = 8 };

struct TileSpec {
    TileKind kind = TileKind::none;
    int variant = 0;
    int sides = 0;
    // A code that levels store (the others come from decoration, animation
    // or the level play).
    bool base = false;
};

// A tile animation: the tile code that animates and its consecutive frame
// codes.
struct TileAnim {
    int code, firstFrame, frames, timeout;
};

// world 1..4
const std::map<int, TileSpec>& tileCodes(int world);
const std::vector<TileAnim>& tileAnims(int world);

}  // namespace art
