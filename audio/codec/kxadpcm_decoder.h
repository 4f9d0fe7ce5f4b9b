// Decoder of KXAdpcm files: a header, one IMA ADPCM state per channel and a
// continuous stream of channel-interleaved 4-bit codes.
#pragma once

#include <string>
#include <vector>

#include "audio/codec/decoder.h"
#include "audio/codec/file_reader.h"
#include "audio/codec/ima_adpcm.h"

namespace kx::audio::codec {

class KXAdpcmDecoder : public Decoder {
public:
    KXAdpcmDecoder(const std::string& path, s32 fileSystemId);

    s32 getChannels() override { return channels_; }
    s32 getSampleRate() override { return sampleRate_; }
    s32 getBitsPerSample() override { return channels_ ? 16 : 0; }
    s32 getLength() override { return static_cast<s32>(totalFrames_); }
    SampleType getNativeSampleType() override {
        return channels_ ? SampleType::S16 : SampleType::None;
    }
    bool rewind() override;

private:
    static constexpr u32 kHeaderSize = 20;

    bool readHeader();
    bool readStates();
    s32 decodeTo(const SampleOutput& out, s32 frames) override;

    FileReader file_;
    s32 channels_ = 0;
    s32 sampleRate_ = 0;
    u32 totalFrames_ = 0;
    u32 delivered_ = 0;
    bool failed_ = false;
    std::vector<ima::ChannelState> states_;
    s32 pending_ = -1;  // the high nibble of the last byte read, -1 when none
    std::vector<u8> codes_;
};

}  // namespace kx::audio::codec
