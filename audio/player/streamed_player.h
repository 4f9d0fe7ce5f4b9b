// What both music players share: the stream they create and feed, the
// loaded file's name, and the stream source's format answers.
#pragma once

#include <string>

#include "audio/codec/decoder.h"
#include "audio/player/music_player.h"
#include "audio/snd/snd.h"

namespace kx::audio::player {

class StreamedPlayer : public MusicPlayer, public snd::StreamSource {
public:
    StreamedPlayer(s32 fileSystemId, s32 soundSystemId)
        : fileSystemId_(fileSystemId), soundSystemId_(soundSystemId) {}
    ~StreamedPlayer() override;

    bool load(const std::string& path, bool loop) override;
    bool unload() override;
    bool pause() override;
    bool resume() override;
    bool update() override;
    std::string getFileName() const override { return fileName_; }
    bool isPaused() const override { return paused_; }
    bool isLooping() const override { return loop_; }
    void setVolume(float volume) override;

    s32 fill(s32 frames, s32 channels, void** channelBuffers) override;
    s32 fillInterleaved(s32 frames, s32 channels, void* buffer) override;
    s32 getBitsPerSample() const override { return 16; }
    s32 getFramesPerBuffer() const override { return sampleRate_; }  // one second
    s32 getSampleRate() const override { return sampleRate_; }
    s32 getChannels() const override { return channels_; }

protected:
    // Reads the file and sets channels_ and sampleRate_; false fails the load.
    virtual bool open(const std::string& path) = 0;
    // Drops what open() made.
    virtual void close() = 0;
    // Signed 16-bit frames into the output; fewer than asked ends the stream.
    virtual s32 fillFrom(codec::SampleType type, void** channelBuffers, void* buffer, s32 channels,
                         s32 frames) = 0;
    // Decodes from a decoder into either output form at a frame offset.
    static s32 decodeInto(codec::Decoder& decoder, void** channelBuffers, void* buffer,
                          s32 channels, s32 frames, s32 frameOffset);

    s32 fileSystemId_;
    s32 soundSystemId_;
    s32 channels_ = 0;
    s32 sampleRate_ = 0;

private:
    void releaseStream();

    std::string fileName_;
    bool loop_ = false;
    bool paused_ = false;
    snd::StreamPtr stream_;
};

}  // namespace kx::audio::player
