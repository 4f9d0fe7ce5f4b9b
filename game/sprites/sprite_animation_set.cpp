/*
 * Reads a binary animation file into named animations, which sprites then look up by name. load
 * fetches the bytes and parse walks them once, front to back, with a cursor.
 */
#include "game/sprites/sprite_animation_set.h"

#include "core/code/buffer.h"
#include "core/fs/fs.h"
#include "game/common/byte_cursor.h"

namespace pollimo::sprites {

namespace {

constexpr s32 defaultCellSize = 64;

// A stored 0 stands for the default, so 0 gives 64 and 48 stays 48.
s32 cellSize(s16 stored) { return stored == 0 ? defaultCellSize : stored; }

// The reads must keep this order, as each takes the next bytes: offsets come before movement. The
// signed reads let cell and alpha carry -1.
AnimationFrame readFrame(ByteCursor& in) {
    AnimationFrame frame;
    frame.duration = in.readU8();
    frame.offsetX = in.readS16();
    frame.offsetY = in.readS16();
    frame.dx = in.readS16();
    frame.dy = in.readS16();
    frame.cell = in.readS16();
    frame.alpha = in.readS16();
    return frame;
}

}  // namespace

bool SpriteAnimationSet::load(const std::string& path) {
    const auto file = kx::fs::open(path, kx::fs::openmode::read, 0);
    if (!file) {
        return false;
    }
    const auto content = file->getContent();
    if (!content || content->isEmpty()) {
        return false;
    }
    return parse(content->getBytes(), static_cast<u32>(content->getSize()));
}

bool SpriteAnimationSet::parse(const u8* data, u32 size) {
    ByteCursor in(data, size);
    const std::string prefix = in.readString();
    if (in.remaining() < 4) {
        return false;
    }
    const s32 count = static_cast<s32>(in.readU32());
    if (count <= 0) {
        return false;
    }
    // Cleared only after the header checks, so data refused above leaves the earlier animations in
    // place.
    clear();
    // Counts are not trusted: reading ends with the data, so a damaged count can
    // neither loop nor allocate beyond what the file holds.
    for (s32 i = 0; i < count && !in.atEnd(); ++i) {
        const std::string name = in.readString();
        SpriteAnimation animation;
        animation.sheet = prefix + in.readString();
        animation.cellWidth = cellSize(in.readS16());
        animation.cellHeight = cellSize(in.readS16());
        animation.loop = in.readU8() != 0;
        animation.loopStart = static_cast<s32>(in.readU32());
        animation.flipX = in.readU8() != 0;
        animation.flipY = in.readU8() != 0;
        // A stored count above the s32 range turns negative and gives an animation with no frames.
        const s32 frames = static_cast<s32>(in.readU32());
        for (s32 f = 0; f < frames && !in.atEnd(); ++f) {
            animation.frames.push_back(readFrame(in));
        }
        // emplace does not overwrite, so the first of two animations with the same name stays.
        animations_.emplace(name, std::move(animation));
    }
    return true;
}

const SpriteAnimation* SpriteAnimationSet::find(const std::string& name) const {
    const auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : &found->second;
}

}  // namespace pollimo::sprites
