// Streams one Ogg Vorbis file, looping it when asked: the jingles.
#pragma once

#include <memory>

#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/player/streamed_player.h"

namespace kx::audio::player {

// Feeds the stream from a single decoder that open() makes and close() drops. The destructor has
// to unload itself, because close() no longer reaches this class once the base destructor runs.
class OggPlayer : public StreamedPlayer {
public:
    OggPlayer(s32 fileSystemId, s32 soundSystemId) : StreamedPlayer(fileSystemId, soundSystemId) {}
    ~OggPlayer() override { unload(); }

protected:
    bool open(const std::string& path) override;
    void close() override { decoder_.reset(); }
    s32 fillFrom(codec::SampleType type, void** channelBuffers, void* buffer, s32 channels,
                 s32 frames) override;

private:
    std::unique_ptr<codec::ogg::OggDecoder> decoder_;
};

}  // namespace kx::audio::player
