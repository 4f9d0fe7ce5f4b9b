// Decoder of Wiive files: chunked, planar blocks of 8-bit unsigned or 16-bit
// big-endian signed samples.
#pragma once

#include <string>
#include <vector>

#include "audio/codec/decoder.h"
#include "audio/codec/file_reader.h"

namespace kx::audio::codec {

class WiiveDecoder : public Decoder {
public:
    WiiveDecoder(const std::string& path, s32 fileSystemId);

    s32 getChannels() override { return channels_; }
    s32 getSampleRate() override { return sampleRate_; }
    s32 getBitsPerSample() override { return bits_; }
    s32 getLength() override { return length_; }
    SampleType getNativeSampleType() override;
    bool rewind() override;

private:
    bool readHeader();
    bool readBlock();
    bool atEnd() const;
    s32 decodeTo(const SampleOutput& out, s32 frames) override;

    FileReader file_;
    s32 channels_ = 0;
    s32 sampleRate_ = 0;
    s32 bits_ = 0;
    s32 length_ = 0;
    u32 blockFrames_ = 0;
    u32 dataStart_ = 0;
    u32 dataSize_ = 0;  // no more than the file holds
    u32 dataRead_ = 0;
    bool failed_ = false;
    std::vector<u8> block_;  // channel after channel, blockFill_ samples each
    u32 blockFill_ = 0;
    u32 blockPos_ = 0;
};

}  // namespace kx::audio::codec
