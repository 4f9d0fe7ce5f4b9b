/*
 * Runs the life of a stream around a derived player's open(), close() and fillFrom(). load() opens
 * the source before creating the stream, and unload() stops the stream before closing the source
 * it pulls from. The stream's requests for samples go through fill() or fillInterleaved() to
 * fillFrom().
 */
#include "audio/player/streamed_player.h"

namespace kx::audio::player {

StreamedPlayer::~StreamedPlayer() {
    // A derived player's destructor has unloaded already; the stream must
    // never outlive its source.
    releaseStream();
}

void StreamedPlayer::releaseStream() {
    if (!stream_)
        return;
    stream_->stop();
    stream_.reset();
}

bool StreamedPlayer::load(const std::string& path, bool loop) {
    unload();
    channels_ = sampleRate_ = 0;
    if (!open(path)) {
        // open() may have failed halfway, and unload() closes only when there is a stream, so the
        // leftovers are dropped here.
        close();
        return false;
    }
    fileName_ = path;
    loop_ = loop;
    stream_ = snd::createStream(this, soundSystemId_);
    if (!stream_) {
        close();
        fileName_.clear();
        channels_ = sampleRate_ = 0;
        return false;
    }
    // The volume first: a stream started at full volume could be heard so
    // for a moment when the owner has turned it down.
    stream_->setVolume(volume_);
    stream_->play();
    return true;
}

bool StreamedPlayer::unload() {
    if (stream_) {
        releaseStream();
        close();
    }
    paused_ = false;
    fileName_.clear();
    return true;
}

bool StreamedPlayer::pause() {
    if (!isLoaded())
        return false;
    // Pausing twice still reports success but reaches the stream only once.
    if (!paused_) {
        paused_ = true;
        if (stream_)
            stream_->pause();
    }
    return true;
}

bool StreamedPlayer::resume() {
    if (!isLoaded())
        return false;
    if (paused_) {
        paused_ = false;
        if (stream_)
            stream_->resume();
    }
    return true;
}

bool StreamedPlayer::update() {
    return stream_ ? stream_->update() : false;
}

void StreamedPlayer::setVolume(float volume) {
    volume_ = volume;
    if (stream_)
        stream_->setVolume(volume);
}

s32 StreamedPlayer::fill(s32 frames, s32 channels, void** channelBuffers) {
    if (!channelBuffers || frames <= 0 || channels <= 0)
        return 0;
    // Exactly one of the two output pointers is set; decodeInto() picks the planar or interleaved
    // form by it.
    return fillFrom(codec::SampleType::S16, channelBuffers, nullptr, channels, frames);
}

s32 StreamedPlayer::fillInterleaved(s32 frames, s32 channels, void* buffer) {
    if (!buffer || frames <= 0 || channels <= 0)
        return 0;
    return fillFrom(codec::SampleType::S16, nullptr, buffer, channels, frames);
}

// The offset counts frames: after 300 of 1000 frames, the next call asks for 700 at offset 300.
s32 StreamedPlayer::decodeInto(codec::Decoder& decoder, void** channelBuffers, void* buffer,
                               s32 channels, s32 frames, s32 frameOffset) {
    if (channelBuffers) {
        return decoder.decode(codec::SampleType::S16, channelBuffers, channels, frames,
                              frameOffset);
    }
    return decoder.decodeInterleaved(codec::SampleType::S16, buffer, channels, frames, frameOffset);
}

}  // namespace kx::audio::player
