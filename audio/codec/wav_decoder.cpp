#include "audio/codec/wav_decoder.h"

#include <algorithm>

namespace kx::audio::codec {

namespace {
constexpr u16 kTagPcm = 1;
constexpr u16 kTagImaAdpcm = 17;
constexpr u32 kFormatSize = 16;
}  // namespace

WavDecoder::WavDecoder(const std::string& path, s32 fileSystemId)
    : file_(fs::open(path, fs::openmode::read, fileSystemId)) {
    if (!readHeader()) {
        format_.reset();
        channels_ = sampleRate_ = bits_ = 0;
        return;
    }
    work_.resize(format_->getBlockBufferSize());
}

bool WavDecoder::readFormat(u32 size) {
    WavFormat f;
    if (size < kFormatSize || !file_.readU16(f.formatTag) || !file_.readU16(f.channels) ||
        !file_.readU32(f.sampleRate) || !file_.readU32(f.averageBytesPerSecond) ||
        !file_.readU16(f.blockAlign) || !file_.readU16(f.bitsPerSample)) {
        return false;
    }
    if (f.channels == 0 || f.sampleRate > 0x7FFFFFFFu)
        return false;
    if (f.formatTag == kTagPcm) {
        if (f.bitsPerSample < 8)
            return false;
        format_ = std::make_unique<WavFormatDecoderPcm>(file_, f);
    } else if (f.formatTag == kTagImaAdpcm) {
        format_ = std::make_unique<WavFormatDecoderImaAdpcm>(file_, f);
    } else {
        return false;
    }
    u32 used = kFormatSize;
    // The extension size is a whole u16 after the 16 bytes.
    if (size >= kFormatSize + 2) {
        u16 extension;
        if (!file_.readU16(extension))
            return false;
        used += 2;
        u32 bounded = std::min<u32>(extension, size - used);
        u32 before = file_.position();
        if (!format_->onFormatExtension(bounded))
            return false;
        used += file_.position() - before;
    }
    channels_ = f.channels;
    sampleRate_ = static_cast<s32>(f.sampleRate);
    bits_ = f.bitsPerSample;
    return file_.skip(size - used);
}

bool WavDecoder::readHeader() {
    char tag[4];
    u32 size;
    if (!file_.isOpen() || !file_.readTag(tag) || !tagIs(tag, "RIFF") || !file_.readU32(size) ||
        !file_.readTag(tag) || !tagIs(tag, "WAVE")) {
        return false;
    }
    for (;;) {
        if (!file_.readTag(tag) || !file_.readU32(size))
            return false;
        u32 pad = size & 1;
        if (tagIs(tag, "fmt ")) {
            if (format_ || !readFormat(size))
                return false;
        } else if (tagIs(tag, "fact") && format_) {
            u32 body = file_.position();
            if (!format_->onFactChunk(std::min(size, file_.remaining())))
                return false;
            if (!file_.seekTo(body) || !file_.skip(size))
                return false;
        } else if (tagIs(tag, "data")) {
            return format_ && format_->onDataChunk(std::min(size, file_.remaining()));
        } else if (!file_.skip(size)) {
            return false;
        }
        // A chunk of odd size is followed by a pad byte; the last may lack it.
        if (pad && file_.remaining() > 0 && !file_.skip(1))
            return false;
    }
}

s32 WavDecoder::getLength() {
    return format_ ? static_cast<s32>(std::min<u32>(format_->getFrameCount(), 0x7FFFFFFF)) : 0;
}

SampleType WavDecoder::getNativeSampleType() {
    return format_ ? format_->getNativeSampleType() : SampleType::None;
}

s32 WavDecoder::decodeTo(const SampleOutput& out, s32 frames) {
    if (!out.isValid() || !format_ || work_.empty() || frames <= 0)
        return 0;
    const SampleConverter* convert =
        getSampleConverter(format_->getNativeSampleType(), out.getType());
    if (!convert)
        return 0;
    s32 used = std::min(channels_, out.getChannels());
    s32 done = 0;
    while (done < frames) {
        if (workLeft_ == 0) {
            if (format_->isAtEnd())
                break;
            workLeft_ = format_->decodeBlocks(work_.data(), 1);
            workStart_ = 0;
            if (workLeft_ == 0)
                break;
        }
        s32 n = static_cast<s32>(std::min<u32>(frames - done, workLeft_));
        for (s32 c = 0; c < used; ++c) {
            void* dst = out.bufferOf(c);
            for (s32 f = 0; f < n; ++f) {
                convert->convert(work_.data(), dst, (workStart_ + f) * channels_ + c,
                                 out.indexOf(c, done + f));
            }
        }
        out.putSilence(used, done, n);
        workStart_ += n;
        workLeft_ -= n;
        done += n;
    }
    return done;
}

bool WavDecoder::rewind() {
    // The end of the sample data counts, so chunks after it do not stop a loop.
    if (!format_ || workLeft_ != 0 || !format_->isAtEnd() || !format_->rewind())
        return false;
    workStart_ = 0;
    return true;
}

}  // namespace kx::audio::codec
