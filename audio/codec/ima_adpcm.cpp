/*
 * Converts between 16-bit samples and 4-bit codes by tracking a predicted sample and a step size
 * that adapts to each code. decode() is what moves the state: encode() chooses a code and then
 * runs decode() on it, so both sides follow the same reconstruction.
 */
#include "audio/codec/ima_adpcm.h"

namespace kx::audio::codec::ima {

namespace {

// The published IMA ADPCM step and index tables.
constexpr s16 stepTable[kMaxStepIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Indexed by the code's three magnitude bits: 0 to 3 shrink the step by one place, 4 to 7 widen it
// by up to eight.
constexpr s8 indexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

s32 clampIndex(s32 index) {
    return index < 0 ? 0 : (index > kMaxStepIndex ? kMaxStepIndex : index);
}

}  // namespace

ChannelState makeState(s16 predictor, s32 stepIndex) {
    return ChannelState{predictor, clampIndex(stepIndex)};
}

s16 decode(ChannelState& state, u8 code) {
    s32 step = stepTable[state.stepIndex];
    // An eighth of the step is added whatever the bits say. With step 16, code 5 gives 2 + 4 + 16
    // = 22, and code 13, the same with the sign bit, gives -22.
    s32 diff = step >> 3;
    if (code & 1)
        diff += step >> 2;
    if (code & 2)
        diff += step >> 1;
    if (code & 4)
        diff += step;
    s32 p = (code & 8) ? state.predictor - diff : state.predictor + diff;
    state.predictor = p < -32768 ? -32768 : (p > 32767 ? 32767 : p);
    // Moved after the sample is made, so the new step applies from the next code on.
    state.stepIndex = clampIndex(state.stepIndex + indexTable[code & 7]);
    return static_cast<s16>(state.predictor);
}

u8 encode(ChannelState& state, s32 sample) {
    s32 step = stepTable[state.stepIndex];
    s32 diff = sample - state.predictor;
    u8 code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    // The quantiser mirrors the decoder's sum of step / 8, / 4, / 2 and step.
    s32 threshold = step;
    // With step 16 and a difference of 22, 22 >= 16 sets bit 4 and leaves 6, 6 < 8 leaves bit 2
    // clear, and 6 >= 4 sets bit 1: code 5, which decodes to +22.
    for (u8 bit = 4; bit != 0; bit >>= 1) {
        if (diff >= threshold) {
            code |= bit;
            diff -= threshold;
        }
        threshold >>= 1;
    }
    decode(state, code);
    return code;
}

}  // namespace kx::audio::codec::ima
