// Sample types of decoded PCM and the converters between them.
#pragma once

#include <cmath>

#include "core/code/types.h"

namespace kx::audio::codec {

enum class SampleType : s32 {
    S8 = 0,
    U8 = 1,  // silence is 128
    S16 = 2,
    Float = 3,  // full scale -1..1
    None = 4,   // a decoder whose file is not in a supported form
};

inline bool isSampleType(SampleType type) {
    return static_cast<s32>(type) >= 0 && static_cast<s32>(type) <= 3;
}

template <SampleType T>
struct SampleTraits;
template <>
struct SampleTraits<SampleType::S8> {
    using type = s8;
};
template <>
struct SampleTraits<SampleType::U8> {
    using type = u8;
};
template <>
struct SampleTraits<SampleType::S16> {
    using type = s16;
};
template <>
struct SampleTraits<SampleType::Float> {
    using type = float;
};

template <SampleType T>
using SampleOf = typename SampleTraits<T>::type;

namespace detail {
// Truncation toward zero. Values beyond 32 bits are first pinned to its
// range: the cast would be undefined there, and they wrap anyway.
inline s32 truncate(float x) {
    if (!(x > -2147483648.0f))
        return x != x ? 0 : -2147483647 - 1;
    if (x >= 2147483648.0f)
        return 2147483647;
    return static_cast<s32>(x);
}
}  // namespace detail

// One sample from one type to another. No clamping: floats outside -1..1
// wrap in the narrow types, keeping the low bits.
template <SampleType From, SampleType To>
inline SampleOf<To> convertSample(SampleOf<From> x) {
    using SampleType::Float;
    using SampleType::S16;
    using SampleType::S8;
    using SampleType::U8;
    if constexpr (From == To) {
        return x;
    } else if constexpr (From == U8) {
        if constexpr (To == S8)
            return static_cast<s8>(x - 128);
        if constexpr (To == S16)
            return static_cast<s16>((x - 128) * 256);
        if constexpr (To == Float)
            return static_cast<float>(x - 128) / 128.0f;
    } else if constexpr (From == S8) {
        if constexpr (To == U8)
            return static_cast<u8>(x + 128);
        if constexpr (To == S16)
            return static_cast<s16>(x * 256);
        if constexpr (To == Float)
            return static_cast<float>(x) / 128.0f;
    } else if constexpr (From == S16) {
        if constexpr (To == U8)
            return static_cast<u8>(x / 256 + 128);
        if constexpr (To == S8)
            return static_cast<s8>(x / 256);
        if constexpr (To == Float)
            return static_cast<float>(x) / 32767.0f;
    } else {
        if constexpr (To == U8)
            return static_cast<u8>(detail::truncate((x + 1.0f) * 127.5f));
        if constexpr (To == S8)
            return static_cast<s8>(detail::truncate(x * 127.0f));
        if constexpr (To == S16)
            return static_cast<s16>(detail::truncate(x * 32767.0f));
    }
}

// Silence in each type: what a target channel gets that the source lacks.
template <SampleType T>
inline SampleOf<T> silence() {
    if constexpr (T == SampleType::U8)
        return 128;
    return 0;
}

class SampleConverter {
public:
    virtual ~SampleConverter() = default;
    // Destination element dstIndex becomes source element srcIndex, converted.
    virtual void convert(const void* src, void* dst, s32 srcIndex, s32 dstIndex) const = 0;
    // The same between the buffers of one channel.
    virtual void convertChannel(const void** src, void** dst, s32 channel, s32 srcIndex,
                                s32 dstIndex) const = 0;
};

template <SampleType From, SampleType To>
class SampleConverterOf : public SampleConverter {
public:
    void convert(const void* src, void* dst, s32 srcIndex, s32 dstIndex) const override {
        static_cast<SampleOf<To>*>(dst)[dstIndex] =
            convertSample<From, To>(static_cast<const SampleOf<From>*>(src)[srcIndex]);
    }
    void convertChannel(const void** src, void** dst, s32 channel, s32 srcIndex,
                        s32 dstIndex) const override {
        convert(src[channel], dst[channel], srcIndex, dstIndex);
    }
};

#define KX_SAMPLE_CONVERTER(A, B)         \
    class SampleConverter##A##to##B final \
        : public SampleConverterOf<SampleType::A, SampleType::B> {};
KX_SAMPLE_CONVERTER(U8, U8)
KX_SAMPLE_CONVERTER(U8, S8)
KX_SAMPLE_CONVERTER(U8, S16)
KX_SAMPLE_CONVERTER(U8, Float)
KX_SAMPLE_CONVERTER(S8, U8)
KX_SAMPLE_CONVERTER(S8, S8)
KX_SAMPLE_CONVERTER(S8, S16)
KX_SAMPLE_CONVERTER(S8, Float)
KX_SAMPLE_CONVERTER(S16, U8)
KX_SAMPLE_CONVERTER(S16, S8)
KX_SAMPLE_CONVERTER(S16, S16)
KX_SAMPLE_CONVERTER(S16, Float)
KX_SAMPLE_CONVERTER(Float, U8)
KX_SAMPLE_CONVERTER(Float, S8)
KX_SAMPLE_CONVERTER(Float, S16)
KX_SAMPLE_CONVERTER(Float, Float)
#undef KX_SAMPLE_CONVERTER

// The process-wide converter of the pair; null when either is not a type.
const SampleConverter* getSampleConverter(SampleType from, SampleType to);

}  // namespace kx::audio::codec
