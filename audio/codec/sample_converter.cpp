#include "audio/codec/sample_converter.h"

namespace kx::audio::codec {

namespace {
const SampleConverterU8toU8 u8toU8;
const SampleConverterU8toS8 u8toS8;
const SampleConverterU8toS16 u8toS16;
const SampleConverterU8toFloat u8toFloat;
const SampleConverterS8toU8 s8toU8;
const SampleConverterS8toS8 s8toS8;
const SampleConverterS8toS16 s8toS16;
const SampleConverterS8toFloat s8toFloat;
const SampleConverterS16toU8 s16toU8;
const SampleConverterS16toS8 s16toS8;
const SampleConverterS16toS16 s16toS16;
const SampleConverterS16toFloat s16toFloat;
const SampleConverterFloattoU8 floatToU8;
const SampleConverterFloattoS8 floatToS8;
const SampleConverterFloattoS16 floatToS16;
const SampleConverterFloattoFloat floatToFloat;

// Indexed [from][to] by the type numbers S8, U8, S16, Float.
const SampleConverter* const converters[4][4] = {
    {&s8toS8, &s8toU8, &s8toS16, &s8toFloat},
    {&u8toS8, &u8toU8, &u8toS16, &u8toFloat},
    {&s16toS8, &s16toU8, &s16toS16, &s16toFloat},
    {&floatToS8, &floatToU8, &floatToS16, &floatToFloat},
};
}  // namespace

const SampleConverter* getSampleConverter(SampleType from, SampleType to) {
    if (!isSampleType(from) || !isSampleType(to))
        return nullptr;
    return converters[static_cast<s32>(from)][static_cast<s32>(to)];
}

}  // namespace kx::audio::codec
