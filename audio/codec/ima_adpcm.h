// The IMA ADPCM (DVI) step shared by the WAV IMA format and KXAdpcm files.
#pragma once

#include "core/code/types.h"

namespace kx::audio::codec::ima {

inline constexpr s32 kMaxStepIndex = 88;

struct ChannelState {
    s32 predictor = 0;  // -32768..32767
    s32 stepIndex = 0;  // 0..88
};

// A state as a file header gives it; an index beyond the table is pinned
// to its ends so that no step reads past it.
ChannelState makeState(s16 predictor, s32 stepIndex);

// Decodes one 4-bit code and answers the new sample.
s16 decode(ChannelState& state, u8 code);

// The inverse step: the code that brings the decoder closest to `sample`.
// The state moves exactly as decode() moves it for that code, so an encoder
// tracks the decoder's reconstruction.
u8 encode(ChannelState& state, s32 sample);

}  // namespace kx::audio::codec::ima
