// Decoder of Ogg Vorbis files: the first logical stream, read in 4096-byte
// chunks and decoded packet by packet to float PCM.
#pragma once

#include <memory>
#include <string>

#include "audio/codec/decoder.h"
#include "core/fs/fs.h"

namespace kx::audio::codec::ogg {

class OggDecoder : public Decoder {
public:
    OggDecoder(const std::string& path, s32 fileSystemId);
    ~OggDecoder() override;

    s32 getChannels() override { return channels_; }
    s32 getSampleRate() override { return sampleRate_; }
    s32 getBitsPerSample() override { return channels_ ? 32 : 0; }
    s32 getLength() override { return 0; }
    SampleType getNativeSampleType() override {
        return channels_ ? SampleType::Float : SampleType::None;
    }
    bool rewind() override;

private:
    struct State;  // the libogg and libvorbis states

    bool open();
    bool readMore();
    bool nextPacket();
    s32 decodeTo(const SampleOutput& out, s32 frames) override;

    std::shared_ptr<fs::File> file_;
    std::unique_ptr<State> state_;
    s32 pcmPending_ = 0;
    s32 pcmOffset_ = 0;
    s32 blockLimit_ = 0;
    bool endOfFile_ = false;
    s32 channels_ = 0;
    s32 sampleRate_ = 0;
};

}  // namespace kx::audio::codec::ogg
