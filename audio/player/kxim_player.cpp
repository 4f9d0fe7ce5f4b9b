/*
 * Plays a parsed playlist as one continuous stream. open() makes one decoder per distinct name,
 * and fillFrom() decodes from the current one, calling advance() whenever it runs dry. position_
 * counts sample lines, while current_ points into decoders_ and is null once the playlist has
 * ended.
 */
#include "audio/player/kxim_player.h"

#include <cmath>

#include "audio/codec/kxadpcm_decoder.h"
#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/codec/wiive_decoder.h"
#include "core/code/buffer.h"
#include "core/code/error_status.h"
#include "core/str/convert.h"

namespace kx::audio::player {

std::unique_ptr<codec::Decoder> KXIMPlayer::makeDecoder(const std::string& path, s32 fileSystemId) {
    std::string extension = fs::getExtension(path, fileSystemId);
    if (extension == "ogg")
        return std::make_unique<codec::ogg::OggDecoder>(path, fileSystemId);
    if (extension == "kxadpcm")
        return std::make_unique<codec::KXAdpcmDecoder>(path, fileSystemId);
    if (extension == "wav")
        return std::make_unique<codec::WavDecoder>(path, fileSystemId);
    if (extension == "wiive")
        return std::make_unique<codec::WiiveDecoder>(path, fileSystemId);
    return nullptr;
}

bool KXIMPlayer::open(const std::string& path) {
    std::shared_ptr<code::Buffer> content = fs::getFileContent(path, fileSystemId_);
    if (!content || content->isEmpty())
        return false;
    playlist_ = KXIMPlaylist::parse(std::string(reinterpret_cast<const char*>(content->getBytes()),
                                                static_cast<size_t>(content->getSize())));
    // An empty sequence must fail here, because the code below takes the first decoder and
    // sequence[0] unchecked.
    if (playlist_.sequence.empty() || !playlist_.jumpsResolve())
        return false;

    std::string root = playlist_.setting("root");
    for (const std::string& name : playlist_.names) {
        std::unique_ptr<codec::Decoder> decoder = makeDecoder(root + name, fileSystemId_);
        // One unsupported name fails the whole playlist; load() then calls close(), which drops
        // the decoders made so far.
        if (!decoder)
            return false;
        decoders_.push_back(std::move(decoder));
    }
    // Names are stored in order of first use, so the front decoder is also the first to play and
    // sets the stream's format.
    channels_ = decoders_.front()->getChannels();
    sampleRate_ = decoders_.front()->getSampleRate();

    auto volume = playlist_.settings.find("volume");
    if (volume != playlist_.settings.end()) {
        code::ErrorStatus status;
        float db = str::parseReal(volume->second, &status);
        // Decibels to a linear factor: -20 gives 0.1 and 0 gives 1. Text that does not parse
        // leaves the factor as it was.
        if (!status.hasError())
            playlistVolume_ = std::pow(10.0f, db / 20.0f);
    }
    position_ = 0;
    current_ = decoders_[playlist_.sequence[0]].get();
    return true;
}

void KXIMPlayer::close() {
    current_ = nullptr;
    position_ = 0;
    decoders_.clear();
    playlist_ = KXIMPlaylist();
    playlistVolume_ = 1.0f;
}

void KXIMPlayer::advance() {
    position_ = playlist_.next(position_);
    current_ = position_ < playlist_.sequence.size()
                   ? decoders_[playlist_.sequence[position_]].get()
                   : nullptr;
}

s32 KXIMPlayer::fillFrom(codec::SampleType, void** channelBuffers, void* buffer, s32 channels,
                         s32 frames) {
    if (!current_)
        return 0;
    s32 got = decodeInto(*current_, channelBuffers, buffer, channels, frames, 0);
    // Decoders reached in a row that gave nothing: more than the sequence
    // holds means a whole pass yields nothing, and the playlist ends.
    size_t empty = got == 0 ? 1 : 0;
    while (got < frames) {
        // Lines with the same name share a decoder, so it must be back at its start before the
        // sequence reaches it again.
        current_->rewind();
        advance();
        if (!current_)
            break;
        // Continues in the same output right after the frames already written, so samples join
        // without a gap.
        s32 more = decodeInto(*current_, channelBuffers, buffer, channels, frames - got, got);
        got += more;
        empty = more == 0 ? empty + 1 : 0;
        if (empty > playlist_.sequence.size()) {
            current_ = nullptr;
            break;
        }
    }
    return got;
}

}  // namespace kx::audio::player
