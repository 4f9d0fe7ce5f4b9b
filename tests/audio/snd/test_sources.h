// Stream sources for the sound-system tests: a counting ramp that can run
// out, leave channels unwritten or go on for ever.
#pragma once

#include <algorithm>

#include "audio/snd/stream_source.h"

namespace kx::test {

struct RampSource : snd::StreamSource {
    s32 channels = 2;
    s32 rate = 8000;
    s32 bits = 16;
    s32 framesPerBuffer = 100;
    s32 totalFrames = -1;     // -1: never runs out
    s32 writtenChannels = 2;  // channels the source writes
    s32 delivered = 0;
    int fills = 0;

    // Sample of frame f, channel c: never 0, so unwritten data shows.
    static s16 sample(s32 f, s32 c) { return static_cast<s16>(1 + (f % 1000) + 1000 * c); }

    s32 fill(s32, s32, void**) override { return 0; }
    s32 fillInterleaved(s32 frames, s32 ch, void* buffer) override {
        ++fills;
        s32 n = totalFrames < 0 ? frames : std::min(frames, totalFrames - delivered);
        // Little-endian samples of bits / 8 bytes; the ramp sits in the low 16 bits.
        const s32 width = bits / 8;
        auto* out = static_cast<u8*>(buffer);
        for (s32 f = 0; f < n; ++f)
            for (s32 c = 0; c < std::min(ch, writtenChannels); ++c) {
                const s32 v = sample(delivered + f, c);
                for (s32 b = 0; b < width; ++b)
                    out[(f * ch + c) * width + b] = static_cast<u8>(b < 2 ? v >> (8 * b) : 0);
            }
        delivered += n;
        return n;
    }
    s32 getBitsPerSample() const override { return bits; }
    s32 getFramesPerBuffer() const override { return framesPerBuffer; }
    s32 getSampleRate() const override { return rate; }
    s32 getChannels() const override { return channels; }
};

}  // namespace kx::test
