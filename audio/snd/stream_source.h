// The pull side of a stream: what a sound system's stream reads PCM from.
#pragma once

#include "core/code/types.h"

namespace kx::snd {

class StreamSource {
public:
    virtual ~StreamSource() = default;
    // Per-channel form: one buffer per channel. Answers the frames delivered;
    // fewer than asked ends the stream.
    virtual s32 fill(s32 frames, s32 channels, void** channelBuffers) = 0;
    // Interleaved form: frame after frame, `channels` samples each.
    virtual s32 fillInterleaved(s32 frames, s32 channels, void* buffer) = 0;
    virtual s32 getBitsPerSample() const = 0;
    virtual s32 getFramesPerBuffer() const = 0;
    virtual s32 getSampleRate() const = 0;
    virtual s32 getChannels() const = 0;
};

}  // namespace kx::snd
