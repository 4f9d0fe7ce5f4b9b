// Decoder of RIFF WAVE files with PCM or IMA ADPCM data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/codec/decoder.h"
#include "audio/codec/file_reader.h"
#include "audio/codec/wav_format_decoder.h"

namespace kx::audio::codec {

class WavDecoder : public Decoder {
public:
    WavDecoder(const std::string& path, s32 fileSystemId);

    s32 getChannels() override { return channels_; }
    s32 getSampleRate() override { return sampleRate_; }
    s32 getBitsPerSample() override { return bits_; }
    s32 getLength() override;
    SampleType getNativeSampleType() override;
    bool rewind() override;

private:
    bool readHeader();
    bool readFormat(u32 size);
    s32 decodeTo(const SampleOutput& out, s32 frames) override;

    FileReader file_;
    std::unique_ptr<WavFormatDecoder> format_;
    s32 channels_ = 0;
    s32 sampleRate_ = 0;
    s32 bits_ = 0;
    std::vector<u8> work_;  // one decoded block of interleaved native samples
    u32 workStart_ = 0;     // first frame of it not yet delivered
    u32 workLeft_ = 0;
};

}  // namespace kx::audio::codec
