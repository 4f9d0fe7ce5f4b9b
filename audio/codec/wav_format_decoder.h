// The sample-data side of a WAV file, one class per format tag.
#pragma once

#include <vector>

#include "audio/codec/file_reader.h"
#include "audio/codec/ima_adpcm.h"
#include "audio/codec/sample_converter.h"

namespace kx::audio::codec {

// The values of a WAV "fmt " chunk.
struct WavFormat {
    u16 formatTag = 0;
    u16 channels = 0;
    u32 sampleRate = 0;
    u32 averageBytesPerSecond = 0;
    u16 blockAlign = 0;
    u16 bitsPerSample = 0;
};

class WavFormatDecoder {
public:
    WavFormatDecoder(FileReader& file, const WavFormat& format) : file_(file), format_(format) {}
    virtual ~WavFormatDecoder() = default;
    WavFormatDecoder(const WavFormatDecoder&) = delete;
    WavFormatDecoder& operator=(const WavFormatDecoder&) = delete;

    // Each is called with the file at the chunk's body, sizes already
    // bounded by the chunk; false refuses the file.
    virtual bool onFactChunk(u32 size) = 0;
    virtual bool onFormatExtension(u32 size) = 0;
    // The file is at the first sample byte; size is what the file holds of it.
    virtual bool onDataChunk(u32 size) = 0;
    virtual u32 getSampleCount() = 0;
    virtual u32 getFrameCount() = 0;
    virtual u32 getSamplesPerBlock() = 0;
    virtual u32 getFramesPerBlock() = 0;
    virtual SampleType getNativeSampleType() = 0;
    virtual u32 getBlockBufferSize() = 0;  // bytes of one decoded block
    // One block into one buffer per channel; the frames it held.
    virtual u32 decodeBlock(void** channelBuffers);
    // Whole blocks of interleaved native samples; the frames they held.
    virtual u32 decodeBlocks(void* buffer, u32 blocks) = 0;
    virtual bool rewind() = 0;

    // Every frame has been decoded, or a read came back short.
    virtual bool isAtEnd() = 0;

protected:
    FileReader& file_;
    WavFormat format_;
    u32 dataStart_ = 0;
    u32 dataSize_ = 0;

private:
    std::vector<u8> scratch_;
};

// Plain 8-bit unsigned or 16-bit signed little-endian frames, one second to
// a block.
class WavFormatDecoderPcm : public WavFormatDecoder {
public:
    using WavFormatDecoder::WavFormatDecoder;

    bool onFactChunk(u32) override { return true; }
    bool onFormatExtension(u32) override { return true; }
    bool onDataChunk(u32 size) override;
    u32 getSampleCount() override { return sampleCount_; }
    u32 getFrameCount() override { return frameCount_; }
    u32 getSamplesPerBlock() override { return framesPerBlock_ * format_.channels; }
    u32 getFramesPerBlock() override { return framesPerBlock_; }
    SampleType getNativeSampleType() override;
    u32 getBlockBufferSize() override;
    u32 decodeBlocks(void* buffer, u32 blocks) override;
    bool rewind() override;
    bool isAtEnd() override { return failed_ || framesDone_ == frameCount_; }

private:
    u32 sampleCount_ = 0;
    u32 frameCount_ = 0;
    u32 framesPerBlock_ = 0;
    u32 framesDone_ = 0;
    bool failed_ = false;
};

// IMA ADPCM blocks: per channel a 4-byte header, then 4-byte groups of
// eight codes per channel in turn.
class WavFormatDecoderImaAdpcm : public WavFormatDecoder {
public:
    using WavFormatDecoder::WavFormatDecoder;

    bool onFactChunk(u32 size) override;
    bool onFormatExtension(u32 size) override;
    bool onDataChunk(u32 size) override;
    u32 getSampleCount() override { return frameCount_ * format_.channels; }
    u32 getFrameCount() override { return frameCount_; }
    u32 getSamplesPerBlock() override { return samplesPerBlock_; }
    u32 getFramesPerBlock() override { return samplesPerBlock_; }
    SampleType getNativeSampleType() override { return SampleType::S16; }
    u32 getBlockBufferSize() override { return samplesPerBlock_ * format_.channels * 2; }
    u32 decodeBlocks(void* buffer, u32 blocks) override;
    bool rewind() override;
    bool isAtEnd() override { return failed_ || blocksDone_ == blockCount_; }

private:
    u32 decodeOne(s16* out, const u8* block, u32 bytes, u32 frames);

    u32 samplesPerBlock_ = 0;  // frames of one block
    u32 frameCount_ = 0;
    bool haveFact_ = false;
    u32 blockCount_ = 0;
    u32 blocksDone_ = 0;
    bool failed_ = false;
    std::vector<u8> raw_;
};

}  // namespace kx::audio::codec
