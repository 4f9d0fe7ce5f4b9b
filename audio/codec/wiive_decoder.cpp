#include "audio/codec/wiive_decoder.h"

#include <algorithm>

namespace kx::audio::codec {

namespace {
constexpr u32 kFormatVersion = 0x10000;  // 1.0
constexpr u32 kFormatSize = 16;          // what the size field of "fmt " counts
constexpr u32 kFormatBody = 24;          // what it holds before any excess
}  // namespace

WiiveDecoder::WiiveDecoder(const std::string& path, s32 fileSystemId)
    : file_(fs::open(path, fs::openmode::read, fileSystemId)) {
    if (!readHeader()) {
        channels_ = sampleRate_ = bits_ = length_ = 0;
        dataSize_ = 0;
    }
}

bool WiiveDecoder::readHeader() {
    char tag[4];
    if (!file_.isOpen() || !file_.readTag(tag) || !tagIs(tag, "WIIV"))
        return false;
    bool haveFormat = false;
    for (;;) {
        u32 size;
        if (!file_.readTag(tag) || !file_.readU32(size))
            return false;
        if (tagIs(tag, "fmt ")) {
            u8 b[kFormatBody];
            if (size < kFormatSize || !file_.read(b, kFormatBody))
                return false;
            if (b[0] != 'K' || b[1] != 'X')
                return false;
            u32 channels = b[2] | b[3] << 8;
            u32 rate = b[4] | b[5] << 8 | b[6] << 16 | static_cast<u32>(b[7]) << 24;
            u32 bits = b[14] | b[15] << 8;
            u32 version = b[16] | b[17] << 8 | b[18] << 16 | static_cast<u32>(b[19]) << 24;
            u32 blockFrames = b[20] | b[21] << 8 | b[22] << 16 | static_cast<u32>(b[23]) << 24;
            if (version != kFormatVersion || (bits != 8 && bits != 16))
                return false;
            // Nothing can be divided by or read from these.
            if (channels == 0 || blockFrames == 0 || rate > 0x7FFFFFFFu)
                return false;
            if (!file_.skip(size - kFormatSize))
                return false;
            channels_ = static_cast<s32>(channels);
            sampleRate_ = static_cast<s32>(rate);
            bits_ = static_cast<s32>(bits);
            blockFrames_ = blockFrames;
            haveFormat = true;
        } else if (tagIs(tag, "data")) {
            if (!haveFormat)
                return false;
            dataStart_ = file_.position();
            dataSize_ = std::min(size, file_.remaining());
            u64 frameBytes = static_cast<u64>(channels_) * (bits_ / 8);
            u64 frames = dataSize_ / frameBytes;
            length_ = static_cast<s32>(std::min<u64>(frames, 0x7FFFFFFF));
            // A block never needs more room than the data holds.
            u64 blockBytes = std::min<u64>(blockFrames_, frames) * frameBytes;
            block_.resize(static_cast<size_t>(blockBytes));
            return true;
        } else if (!file_.skip(size)) {
            return false;
        }
    }
}

SampleType WiiveDecoder::getNativeSampleType() {
    if (bits_ == 8)
        return SampleType::U8;
    if (bits_ == 16)
        return SampleType::S16;
    return SampleType::None;
}

bool WiiveDecoder::readBlock() {
    u32 frameBytes = static_cast<u32>(channels_) * (bits_ / 8);
    u32 left = dataSize_ - dataRead_;
    // A last, shorter block holds fewer samples of each channel.
    u32 frames = std::min(blockFrames_, left / frameBytes);
    if (frames == 0 || failed_)
        return false;
    u32 bytes = frames * frameBytes;
    if (!file_.read(block_.data(), bytes)) {
        failed_ = true;
        return false;
    }
    dataRead_ += bytes;
    blockFill_ = frames;
    blockPos_ = 0;
    return true;
}

bool WiiveDecoder::atEnd() const {
    if (blockPos_ < blockFill_)
        return false;
    u32 frameBytes = static_cast<u32>(channels_) * (bits_ / 8);
    return failed_ || frameBytes == 0 || dataSize_ - dataRead_ < frameBytes;
}

s32 WiiveDecoder::decodeTo(const SampleOutput& out, s32 frames) {
    if (!out.isValid() || channels_ == 0 || frames <= 0)
        return 0;
    s32 used = std::min(channels_, out.getChannels());
    s32 done = 0;
    while (done < frames) {
        if (blockPos_ == blockFill_ && !readBlock())
            break;
        s32 n = static_cast<s32>(std::min<u32>(frames - done, blockFill_ - blockPos_));
        for (s32 c = 0; c < used; ++c) {
            if (bits_ == 8) {
                const u8* src = block_.data() + static_cast<size_t>(c) * blockFill_ + blockPos_;
                for (s32 f = 0; f < n; ++f)
                    out.put<SampleType::U8>(c, done + f, src[f]);
            } else {
                const u8* src =
                    block_.data() + (static_cast<size_t>(c) * blockFill_ + blockPos_) * 2;
                for (s32 f = 0; f < n; ++f) {
                    s16 s = static_cast<s16>(src[2 * f] << 8 | src[2 * f + 1]);
                    out.put<SampleType::S16>(c, done + f, s);
                }
            }
        }
        out.putSilence(used, done, n);
        blockPos_ += n;
        done += n;
    }
    return done;
}

bool WiiveDecoder::rewind() {
    // The end of the data chunk counts, so chunks after it do not stop a loop.
    if (channels_ == 0 || !atEnd() || !file_.seekTo(dataStart_))
        return false;
    dataRead_ = 0;
    blockFill_ = blockPos_ = 0;
    failed_ = false;
    return true;
}

}  // namespace kx::audio::codec
