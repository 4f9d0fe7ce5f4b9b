/*
 * Takes an Ogg Vorbis file through libogg and libvorbis in stages: file bytes become pages, pages
 * become packets, and packets become float samples that are clipped and converted into the
 * caller's buffers. open() has to get through the three header packets before synthesis can be set
 * up. After that decodeTo() uses up the samples at hand and calls nextPacket() for more, which
 * reads the file when no full page is buffered. endOfFile_ ends that loop and is also a condition
 * for rewind().
 */
#include "audio/codec/ogg/ogg_decoder.h"

#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

namespace kx::audio::codec::ogg {

namespace {
constexpr s32 kReadSize = 4096;

// Converts `frames` frames of the per-channel floats, starting at `from`, into the output starting
// at frame `at`. The type is a template argument so that the inner loop has no switch per sample.
template <SampleType T>
void convertRun(const SampleOutput& out, float** pcm, s32 channels, s32 from, s32 frames, s32 at) {
    using Out = SampleOf<T>;
    s32 used = std::min(channels, out.getChannels());
    s32 stride = out.stride();
    for (s32 c = 0; c < used; ++c) {
        const float* src = pcm[c] + from;
        // The stride is 1 for separate buffers and the channel count for interleaved ones: in
        // interleaved stereo, frame 3 of a channel lies 6 elements after its frame 0.
        Out* dst = out.first<Out>(c) + static_cast<ptrdiff_t>(at) * stride;
        for (s32 f = 0; f < frames; ++f) {
            float x = src[f];
            // Decoded Vorbis samples can exceed full scale, so 1.2 is pinned to 1.0 before the
            // conversion. Float output is clipped as well.
            x = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
            dst[static_cast<ptrdiff_t>(f) * stride] = convertSample<SampleType::Float, T>(x);
        }
    }
    // Channels the stream lacks get the conversion of 0.0.
    const Out zero = convertSample<SampleType::Float, T>(0.0f);
    for (s32 c = used; c < out.getChannels(); ++c) {
        Out* dst = out.first<Out>(c) + static_cast<ptrdiff_t>(at) * stride;
        for (s32 f = 0; f < frames; ++f)
            dst[static_cast<ptrdiff_t>(f) * stride] = zero;
    }
}
}  // namespace

// The library objects of one stream, with flags for those already set up, so that an open() that
// stopped halfway can still be torn down.
struct OggDecoder::State {
    ogg_sync_state sync;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    bool streamInit = false;
    bool infoInit = false;
    bool dspInit = false;
    bool blockInit = false;

    State() {
        std::memset(&sync, 0, sizeof sync);
        ogg_sync_init(&sync);
    }
    // The order matters: the block goes before the synthesis state it belongs to, and the info,
    // which that state refers to, goes after both.
    ~State() {
        if (streamInit)
            ogg_stream_clear(&stream);
        if (blockInit)
            vorbis_block_clear(&block);
        if (dspInit)
            vorbis_dsp_clear(&dsp);
        if (infoInit) {
            vorbis_comment_clear(&comment);
            vorbis_info_clear(&info);
        }
        ogg_sync_clear(&sync);
    }
};

OggDecoder::OggDecoder(const std::string& path, s32 fileSystemId)
    : file_(fs::open(path, fs::openmode::read, fileSystemId)), state_(std::make_unique<State>()) {
    if (!open()) {
        channels_ = sampleRate_ = 0;
        endOfFile_ = true;
    }
}

OggDecoder::~OggDecoder() {
    state_.reset();
    file_.reset();
}

// Hands the sync layer up to 4096 more bytes. False means that no bytes came, whether or not the
// file is at its end.
bool OggDecoder::readMore() {
    char* buffer = ogg_sync_buffer(&state_->sync, kReadSize);
    u32 got = buffer ? file_->read(buffer, kReadSize) : 0;
    if (got == 0)
        return false;
    ogg_sync_wrote(&state_->sync, static_cast<long>(got));
    return true;
}

bool OggDecoder::open() {
    State& s = *state_;
    // No second read is tried for the first page, which in a Vorbis stream holds just the short
    // identification header.
    if (!file_ || !readMore() || ogg_sync_pageout(&s.sync, &s.page) != 1)
        return false;
    // The first page's serial number picks the logical stream; pagein later refuses pages that
    // carry another.
    ogg_stream_init(&s.stream, ogg_page_serialno(&s.page));
    s.streamInit = true;
    vorbis_info_init(&s.info);
    vorbis_comment_init(&s.comment);
    s.infoInit = true;
    if (ogg_stream_pagein(&s.stream, &s.page) != 0 ||
        ogg_stream_packetout(&s.stream, &s.packet) != 1 ||
        vorbis_synthesis_headerin(&s.info, &s.comment, &s.packet) != 0) {
        return false;
    }
    // Two headers are still to come, the comments and the codebook setup, and they may stretch
    // over several pages.
    int headers = 0;
    while (headers < 2) {
        int r = ogg_stream_packetout(&s.stream, &s.packet);
        if (r == 1) {
            if (vorbis_synthesis_headerin(&s.info, &s.comment, &s.packet) != 0)
                return false;
            ++headers;
            continue;
        }
        // A gap among the headers ends the attempt, while nextPacket() steps over one in the
        // audio.
        if (r < 0)
            return false;
        // The packets of this page are used up: the next page.
        int p = ogg_sync_pageout(&s.sync, &s.page);
        // A negative result means that bytes were skipped in search of a page, so the loop simply
        // tries again; 0 asks for more data.
        if (p == 1) {
            ogg_stream_pagein(&s.stream, &s.page);
        } else if (p == 0 && !readMore()) {
            return false;
        }
    }
    if (s.info.channels <= 0 || s.info.rate <= 0 || s.info.rate > 0x7FFFFFFF)
        return false;
    if (vorbis_synthesis_init(&s.dsp, &s.info) != 0)
        return false;
    s.dspInit = true;
    vorbis_block_init(&s.dsp, &s.block);
    s.blockInit = true;
    channels_ = s.info.channels;
    sampleRate_ = static_cast<s32>(s.info.rate);
    // The most frames taken from the synthesis in one go: 2048 for stereo. The floor of 1 keeps
    // decodeTo() moving.
    blockLimit_ = std::max(1, kReadSize / channels_);
    endOfFile_ = false;
    return true;
}

// Feeds one audio packet to the synthesis, or sets endOfFile_ and returns false when the file
// gives no more bytes. True does not promise samples: decodeTo() has to ask for them.
bool OggDecoder::nextPacket() {
    State& s = *state_;
    for (;;) {
        int r = ogg_stream_packetout(&s.stream, &s.packet);
        if (r == 1) {
            // Header packets met again after a rewind are not audio and go.
            if (vorbis_synthesis(&s.block, &s.packet) == 0) {
                vorbis_synthesis_blockin(&s.dsp, &s.block);
                return true;
            }
            continue;
        }
        if (r < 0)
            continue;  // a hole in the data
        for (;;) {
            int p = ogg_sync_pageout(&s.sync, &s.page);
            if (p == 1) {
                // Pages of another logical stream are refused here.
                ogg_stream_pagein(&s.stream, &s.page);
                // Back to the packets. The new page may not complete one, and then the search for
                // pages starts again.
                break;
            }
            if (p == 0 && !readMore()) {
                endOfFile_ = true;
                return false;
            }
        }
    }
}

s32 OggDecoder::decodeTo(const SampleOutput& out, s32 frames) {
    if (!out.isValid() || channels_ == 0 || frames <= 0)
        return 0;
    State& s = *state_;
    s32 done = 0;
    while (done < frames && !endOfFile_) {
        float** pcm = nullptr;
        if (pcmPending_ == 0) {
            // Reports the waiting frames without using them up; that happens in
            // vorbis_synthesis_read() below.
            pcmPending_ = std::max(0, vorbis_synthesis_pcmout(&s.dsp, &pcm));
            pcmOffset_ = 0;
            if (pcmPending_ == 0) {
                // The result is not needed, since a failure sets endOfFile_ and ends the loop. The
                // first packet after a start gives no frames, because output comes from
                // overlapping two blocks, so another round follows.
                nextPacket();
                continue;
            }
        } else {
            // Frames are left from an earlier round, but the pointers were not kept. Nothing has
            // been consumed since, so the same frames come back and pcmOffset_ still fits.
            vorbis_synthesis_pcmout(&s.dsp, &pcm);
        }
        // With 3000 stereo frames waiting and 2500 wanted, the first run takes 2048 and the second
        // 452 of the remaining 952. The next call goes on at offset 452.
        s32 limit = std::min(pcmPending_, blockLimit_);
        s32 n = std::min(frames - done, limit - pcmOffset_);
        switch (out.getType()) {
            case SampleType::S8:
                convertRun<SampleType::S8>(out, pcm, channels_, pcmOffset_, n, done);
                break;
            case SampleType::U8:
                convertRun<SampleType::U8>(out, pcm, channels_, pcmOffset_, n, done);
                break;
            case SampleType::S16:
                convertRun<SampleType::S16>(out, pcm, channels_, pcmOffset_, n, done);
                break;
            default: convertRun<SampleType::Float>(out, pcm, channels_, pcmOffset_, n, done); break;
        }
        done += n;
        pcmOffset_ += n;
        if (pcmOffset_ == limit) {
            // Frames are given up only when the whole run is used, so a partly used one survives
            // between calls. Zeroing the count makes the next round ask again, which finds what
            // lay beyond the limit.
            vorbis_synthesis_read(&s.dsp, limit);
            pcmOffset_ = pcmPending_ = 0;
        }
    }
    return done;
}

bool OggDecoder::rewind() {
    // endOfFile_ alone is not enough: a read that brought nothing sets it too, even before the end
    // of the file.
    if (channels_ == 0 || !endOfFile_ || file_->getPosition() != file_->getLength())
        return false;
    if (!file_->seekToBegin())
        return false;
    // The stream starts afresh: kept as it was, the first audio block would
    // lap with the old pass's last one and add a seam of mixed frames. The
    // headers come round again as packets that are not audio and are skipped.
    State& s = *state_;
    // The resets drop buffered bytes, unfinished packets and the overlap, but keep the serial
    // number, info and codebooks, so open() need not run again.
    ogg_sync_reset(&s.sync);
    ogg_stream_reset(&s.stream);
    vorbis_synthesis_restart(&s.dsp);
    pcmPending_ = pcmOffset_ = 0;
    endOfFile_ = false;
    return true;
}

}  // namespace kx::audio::codec::ogg
