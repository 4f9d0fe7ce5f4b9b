/*
 * Describes where decoded frames go and fills the target channels that a file lacks. Both
 * factories settle validity once, up front, because the element writes check nothing themselves; a
 * decoder must ask isValid() before it writes.
 */
#include "audio/codec/decoder.h"

namespace kx::audio::codec {

SampleOutput SampleOutput::perChannel(SampleType type, void** buffers, s32 targetChannels,
                                      s32 frameOffset) {
    SampleOutput out;
    out.type_ = type;
    out.buffers_ = buffers;
    out.channels_ = targetChannels;
    out.frameOffset_ = frameOffset;
    out.valid_ = isSampleType(type) && buffers && targetChannels > 0 && frameOffset >= 0;
    // One null channel buffer makes the whole output invalid. The loop is not entered unless the
    // array and the count have passed.
    for (s32 c = 0; out.valid_ && c < targetChannels; ++c)
        out.valid_ = buffers[c] != nullptr;
    return out;
}

SampleOutput SampleOutput::interleaved(SampleType type, void* buffer, s32 targetChannels,
                                       s32 frameOffset) {
    SampleOutput out;
    out.type_ = type;
    out.buffer_ = buffer;
    out.channels_ = targetChannels;
    out.frameOffset_ = frameOffset;
    out.valid_ = isSampleType(type) && buffer && targetChannels > 0 && frameOffset >= 0;
    return out;
}

// With 6 target channels and fromChannel 2, channels 2 to 5 are filled; a start at or beyond the
// channel count does nothing and a negative one counts as 0. The frame is relative to the output's
// own offset.
void SampleOutput::putSilence(s32 fromChannel, s32 frame, s32 frames) const {
    for (s32 c = fromChannel < 0 ? 0 : fromChannel; c < channels_; ++c) {
        for (s32 f = frame; f < frame + frames; ++f) {
            switch (type_) {
                case SampleType::S8: at<s8>(c, f) = silence<SampleType::S8>(); break;
                case SampleType::U8: at<u8>(c, f) = silence<SampleType::U8>(); break;
                case SampleType::S16: at<s16>(c, f) = silence<SampleType::S16>(); break;
                default: at<float>(c, f) = silence<SampleType::Float>(); break;
            }
        }
    }
}

}  // namespace kx::audio::codec
