#include "audio/player/ogg_player.h"

namespace kx::audio::player {

bool OggPlayer::open(const std::string& path) {
    decoder_ = std::make_unique<codec::ogg::OggDecoder>(path, fileSystemId_);
    // A file that is no Ogg Vorbis reports 0 channels; the stream refuses it.
    channels_ = decoder_->getChannels();
    sampleRate_ = decoder_->getSampleRate();
    return true;
}

s32 OggPlayer::fillFrom(codec::SampleType, void** channelBuffers, void* buffer, s32 channels,
                        s32 frames) {
    if (!decoder_)
        return 0;
    s32 got = decodeInto(*decoder_, channelBuffers, buffer, channels, frames, 0);
    while (got < frames && isLooping()) {
        // A file that yields nothing after a rewind would loop for ever.
        if (!decoder_->rewind())
            break;
        s32 more = decodeInto(*decoder_, channelBuffers, buffer, channels, frames - got, got);
        if (more == 0)
            break;
        got += more;
    }
    return got;
}

}  // namespace kx::audio::player
