// Streams a KXIM playlist: sample files of any supported format, played in
// sequence with labels and jumps, so that an intro can lead into a loop.
#pragma once

#include <memory>
#include <vector>

#include "audio/codec/decoder.h"
#include "audio/player/kxim_playlist.h"
#include "audio/player/streamed_player.h"

namespace kx::audio::player {

class KXIMPlayer : public StreamedPlayer {
public:
    KXIMPlayer(s32 fileSystemId, s32 soundSystemId) : StreamedPlayer(fileSystemId, soundSystemId) {}
    ~KXIMPlayer() override { unload(); }

    const KXIMPlaylist& getPlaylist() const { return playlist_; }
    // From the "volume" setting in decibels; kept, not applied to the stream.
    float getPlaylistVolume() const { return playlistVolume_; }
    size_t getDecoderCount() const { return decoders_.size(); }

protected:
    bool open(const std::string& path) override;
    void close() override;
    s32 fillFrom(codec::SampleType type, void** channelBuffers, void* buffer, s32 channels,
                 s32 frames) override;

private:
    static std::unique_ptr<codec::Decoder> makeDecoder(const std::string& path, s32 fileSystemId);
    void advance();

    KXIMPlaylist playlist_;
    std::vector<std::unique_ptr<codec::Decoder>> decoders_;  // one per distinct name
    float playlistVolume_ = 1.0f;
    codec::Decoder* current_ = nullptr;
    u32 position_ = 0;
};

}  // namespace kx::audio::player
