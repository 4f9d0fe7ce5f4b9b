// The decoders that turn sample files into PCM for the music players.
#pragma once

#include "audio/codec/sample_converter.h"
#include "core/code/types.h"

namespace kx::audio::codec {

// Where a decode call puts its frames: one buffer per channel, or one buffer
// of interleaved frames, starting at a frame offset, in the width of a type.
class SampleOutput {
public:
    static SampleOutput perChannel(SampleType type, void** buffers, s32 targetChannels,
                                   s32 frameOffset);
    static SampleOutput interleaved(SampleType type, void* buffer, s32 targetChannels,
                                    s32 frameOffset);

    // False for a type outside S8..Float, a null buffer, no channel or a
    // negative offset: nothing may be written then.
    bool isValid() const { return valid_; }
    SampleType getType() const { return type_; }
    s32 getChannels() const { return channels_; }

    // The buffer and element index of (channel, frame), frame counted from
    // the offset.
    void* bufferOf(s32 channel) const { return buffers_ ? buffers_[channel] : buffer_; }
    s32 indexOf(s32 channel, s32 frame) const {
        return buffers_ ? frameOffset_ + frame : (frameOffset_ + frame) * channels_ + channel;
    }
    // Typed access for tight loops: the element of frame 0 and the distance
    // between frames.
    template <class T>
    T* first(s32 channel) const {
        return static_cast<T*>(bufferOf(channel)) + indexOf(channel, 0);
    }
    s32 stride() const { return buffers_ ? 1 : channels_; }

    // A native sample, converted to the output type.
    template <SampleType From>
    void put(s32 channel, s32 frame, SampleOf<From> sample) const {
        switch (type_) {
            case SampleType::S8:
                at<s8>(channel, frame) = convertSample<From, SampleType::S8>(sample);
                break;
            case SampleType::U8:
                at<u8>(channel, frame) = convertSample<From, SampleType::U8>(sample);
                break;
            case SampleType::S16:
                at<s16>(channel, frame) = convertSample<From, SampleType::S16>(sample);
                break;
            default:
                at<float>(channel, frame) = convertSample<From, SampleType::Float>(sample);
                break;
        }
    }
    // Silence in the target channels from `fromChannel` on, for `frames`
    // frames from `frame`: they must never keep stale data.
    void putSilence(s32 fromChannel, s32 frame, s32 frames) const;

private:
    template <class T>
    T& at(s32 channel, s32 frame) const {
        return static_cast<T*>(bufferOf(channel))[indexOf(channel, frame)];
    }

    SampleType type_ = SampleType::None;
    void** buffers_ = nullptr;
    void* buffer_ = nullptr;
    s32 channels_ = 0;
    s32 frameOffset_ = 0;
    bool valid_ = false;
};

// A sample file opened for decoding. A file that cannot be opened or is not
// in a supported form leaves a decoder of 0 channels that delivers nothing.
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual s32 getChannels() = 0;
    virtual s32 getSampleRate() = 0;
    virtual s32 getBitsPerSample() = 0;
    virtual s32 getLength() = 0;  // frames; 0 when not known
    virtual SampleType getNativeSampleType() = 0;
    // File channel c of delivered frame f goes to element frameOffset + f of
    // channelBuffers[c]; target channels the file lacks get silence. Fewer
    // frames than asked only at the end of the data or on a failed read.
    s32 decode(SampleType type, void** channelBuffers, s32 targetChannels, s32 frames,
               s32 frameOffset) {
        return decodeTo(SampleOutput::perChannel(type, channelBuffers, targetChannels, frameOffset),
                        frames);
    }
    // The same into element (frameOffset + f) * targetChannels + c.
    s32 decodeInterleaved(SampleType type, void* buffer, s32 targetChannels, s32 frames,
                          s32 frameOffset) {
        return decodeTo(SampleOutput::interleaved(type, buffer, targetChannels, frameOffset),
                        frames);
    }
    // Back to the first frame; only once the data has been read to its end,
    // otherwise false and nothing changes.
    virtual bool rewind() = 0;

protected:
    // Both ways of decoding: up to `frames` frames into `out`.
    virtual s32 decodeTo(const SampleOutput& out, s32 frames) = 0;
};

}  // namespace kx::audio::codec
