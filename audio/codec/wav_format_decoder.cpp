#include "audio/codec/wav_format_decoder.h"

#include <algorithm>
#include <bit>

namespace kx::audio::codec {

u32 WavFormatDecoder::decodeBlock(void** channelBuffers) {
    if (!channelBuffers || format_.channels == 0)
        return 0;
    scratch_.resize(getBlockBufferSize());
    u32 frames = scratch_.empty() ? 0 : decodeBlocks(scratch_.data(), 1);
    u32 width = getNativeSampleType() == SampleType::S16 ? 2 : 1;
    for (u32 f = 0; f < frames; ++f) {
        for (u32 c = 0; c < format_.channels; ++c) {
            const u8* src = scratch_.data() + (f * format_.channels + c) * width;
            std::copy(src, src + width, static_cast<u8*>(channelBuffers[c]) + f * width);
        }
    }
    return frames;
}

// --- PCM

bool WavFormatDecoderPcm::onDataChunk(u32 size) {
    u32 sampleBytes = format_.bitsPerSample / 8;
    // Nothing may be divided by a zero channel count, sample width or block.
    if (format_.channels == 0 || sampleBytes == 0)
        return false;
    framesPerBlock_ = format_.averageBytesPerSecond / sampleBytes / format_.channels;
    if (framesPerBlock_ == 0)
        return false;
    dataStart_ = file_.position();
    dataSize_ = size;
    sampleCount_ = size / sampleBytes;
    frameCount_ = sampleCount_ / format_.channels;
    // A block never needs more room than the data holds.
    framesPerBlock_ = std::min(framesPerBlock_, std::max<u32>(frameCount_, 1));
    return true;
}

SampleType WavFormatDecoderPcm::getNativeSampleType() {
    if (format_.bitsPerSample == 8)
        return SampleType::U8;
    if (format_.bitsPerSample == 16)
        return SampleType::S16;
    return SampleType::None;
}

u32 WavFormatDecoderPcm::getBlockBufferSize() {
    if (getNativeSampleType() == SampleType::None)
        return 0;
    return framesPerBlock_ * format_.channels * (format_.bitsPerSample / 8);
}

u32 WavFormatDecoderPcm::decodeBlocks(void* buffer, u32 blocks) {
    if (getNativeSampleType() == SampleType::None || failed_)
        return 0;
    u32 frameBytes = format_.channels * (format_.bitsPerSample / 8);
    u32 frames = static_cast<u32>(
        std::min<u64>(static_cast<u64>(blocks) * framesPerBlock_, frameCount_ - framesDone_));
    u32 want = frames * frameBytes;
    u32 got = file_.file()->read(buffer, want);
    if (got < want) {
        failed_ = true;
        frames = got / frameBytes;
    }
    if constexpr (std::endian::native == std::endian::big) {
        if (format_.bitsPerSample == 16) {
            u16* s = static_cast<u16*>(buffer);
            for (u32 i = 0; i < frames * format_.channels; ++i)
                s[i] = static_cast<u16>(s[i] << 8 | s[i] >> 8);
        }
    }
    framesDone_ += frames;
    return frames;
}

bool WavFormatDecoderPcm::rewind() {
    if (!file_.seekTo(dataStart_))
        return false;
    framesDone_ = 0;
    failed_ = false;
    return true;
}

// --- IMA ADPCM

bool WavFormatDecoderImaAdpcm::onFormatExtension(u32 size) {
    u16 samples = 0;
    if (size >= 2 && !file_.readU16(samples))
        return false;
    samplesPerBlock_ = samples;
    return true;
}

bool WavFormatDecoderImaAdpcm::onFactChunk(u32 size) {
    if (size < 4)
        return true;
    if (!file_.readU32(frameCount_))
        return false;
    haveFact_ = true;
    return true;
}

bool WavFormatDecoderImaAdpcm::onDataChunk(u32 size) {
    u32 channels = format_.channels;
    u32 align = format_.blockAlign;
    // Each channel needs its header, and the codes of a block must fit it.
    if (channels == 0 || align < 4 * channels)
        return false;
    u32 groups = (align / channels - 4) / 4;
    u32 maxSamples = 1 + groups * 8;
    if (samplesPerBlock_ == 0 || samplesPerBlock_ > maxSamples)
        return false;
    dataStart_ = file_.position();
    dataSize_ = size;
    if (!haveFact_) {
        // No stated length: the blocks the data holds, a partial last one
        // counting its whole groups.
        u32 whole = size / align;
        u32 rest = size % align;
        u64 frames = static_cast<u64>(whole) * samplesPerBlock_;
        if (rest >= 4 * channels) {
            frames +=
                std::min<u64>(samplesPerBlock_, 1 + (rest - 4 * channels) / (4 * channels) * 8);
        }
        frameCount_ = static_cast<u32>(std::min<u64>(frames, 0x7FFFFFFF));
    }
    blockCount_ =
        static_cast<u32>((static_cast<u64>(frameCount_) + samplesPerBlock_ - 1) / samplesPerBlock_);
    raw_.resize(align);
    return true;
}

u32 WavFormatDecoderImaAdpcm::decodeOne(s16* out, const u8* block, u32 bytes, u32 frames) {
    u32 channels = format_.channels;
    u32 headerBytes = 4 * channels;
    if (bytes < headerBytes)
        return 0;
    // A short last block holds only its whole groups.
    u32 available = 1 + (bytes - headerBytes) / (4 * channels) * 8;
    frames = std::min(frames, available);
    for (u32 c = 0; c < channels; ++c) {
        const u8* h = block + 4 * c;
        ima::ChannelState state = ima::makeState(static_cast<s16>(h[0] | h[1] << 8), h[2]);
        out[c] = static_cast<s16>(state.predictor);
        for (u32 f = 1; f < frames; ++f) {
            u32 k = f - 1;  // code number within the channel
            const u8* group = block + headerBytes + ((k / 8) * channels + c) * 4;
            u8 byte = group[(k % 8) / 2];
            u8 code = (k & 1) ? byte >> 4 : byte & 0x0F;
            out[f * channels + c] = ima::decode(state, code);
        }
    }
    return frames;
}

u32 WavFormatDecoderImaAdpcm::decodeBlocks(void* buffer, u32 blocks) {
    s16* out = static_cast<s16*>(buffer);
    u32 frames = 0;
    for (u32 b = 0; b < blocks && !failed_ && blocksDone_ < blockCount_; ++b) {
        bool last = blocksDone_ + 1 == blockCount_;
        u64 offset = static_cast<u64>(blocksDone_) * format_.blockAlign;
        u32 want = offset < dataSize_
                       ? static_cast<u32>(std::min<u64>(format_.blockAlign, dataSize_ - offset))
                       : 0;
        u32 got = want ? file_.file()->read(raw_.data(), want) : 0;
        if (got < format_.blockAlign && !last) {
            failed_ = true;
            break;
        }
        u32 blockFrames = std::min(samplesPerBlock_, frameCount_ - blocksDone_ * samplesPerBlock_);
        u32 n = decodeOne(out + static_cast<size_t>(frames) * format_.channels, raw_.data(), got,
                          blockFrames);
        ++blocksDone_;
        frames += n;
        if (n < blockFrames)
            failed_ = true;
    }
    return frames;
}

bool WavFormatDecoderImaAdpcm::rewind() {
    if (!file_.seekTo(dataStart_))
        return false;
    blocksDone_ = 0;
    failed_ = false;
    return true;
}

}  // namespace kx::audio::codec
