/*
 * Reads a 20-byte header and a 4-byte state per channel, then decodes the 4-bit codes behind them
 * on demand. A nibble left over from an odd number of codes is carried to the next decodeTo()
 * call, so calls may split the stream at any frame. A short read sets failed_, which stops
 * decoding until rewind() has loaded the states again.
 */
#include "audio/codec/kxadpcm_decoder.h"

#include <algorithm>
#include <cstring>

namespace kx::audio::codec {

KXAdpcmDecoder::KXAdpcmDecoder(const std::string& path, s32 fileSystemId)
    : file_(fs::open(path, fs::openmode::read, fileSystemId)) {
    // A failure in the states comes after the header fields were set, so they are cleared again; 0
    // channels is what makes decodeTo() and rewind() refuse.
    if (!readHeader()) {
        channels_ = sampleRate_ = 0;
        totalFrames_ = 0;
        states_.clear();
    }
}

bool KXAdpcmDecoder::readHeader() {
    char magic[8];
    u32 frames, channels, rate;
    // Eight bytes take in the literal's closing zero, so the file must hold that too.
    if (!file_.isOpen() || !file_.read(magic, 8) || std::memcmp(magic, "KXADPCM", 8) != 0 ||
        !file_.readU32(frames) || !file_.readU32(channels) || !file_.readU32(rate)) {
        return false;
    }
    // Every channel needs its 4-byte state in the file.
    if (channels == 0 || channels > file_.remaining() / 4 || rate > 0x7FFFFFFFu ||
        frames > 0x7FFFFFFFu) {
        return false;
    }
    channels_ = static_cast<s32>(channels);
    sampleRate_ = static_cast<s32>(rate);
    totalFrames_ = frames;
    return readStates();
}

bool KXAdpcmDecoder::readStates() {
    states_.assign(static_cast<size_t>(channels_), {});
    for (auto& state : states_) {
        s16 predictor;
        u8 index[2];
        if (!file_.readS16(predictor) || !file_.read(index, 2))
            return false;
        // Just the first of the two bytes is the index; the second is read to complete the 4 bytes
        // of the state.
        state = ima::makeState(predictor, index[0]);
    }
    return true;
}

s32 KXAdpcmDecoder::decodeTo(const SampleOutput& out, s32 frames) {
    if (!out.isValid() || channels_ == 0 || frames <= 0 || failed_)
        return 0;
    // delivered_ never exceeds totalFrames_, as n is capped here, so the subtraction cannot wrap.
    s32 n = static_cast<s32>(std::min<u32>(static_cast<u32>(frames), totalFrames_ - delivered_));
    if (n == 0)
        return 0;
    // A waiting nibble supplies one code. With 3 channels, 3 frames need 9 codes, so 5 bytes are
    // read and one nibble stays; the next 3 frames need 8 new codes, or 4 bytes.
    s64 codes = static_cast<s64>(n) * channels_ - (pending_ >= 0 ? 1 : 0);
    u64 bytes = static_cast<u64>((codes + 1) / 2);
    // More than the file holds is a short read; no buffer is sized by it.
    if (bytes > file_.remaining()) {
        failed_ = true;
        return 0;
    }
    if (codes_.size() < bytes)
        codes_.resize(static_cast<size_t>(bytes));
    if (!file_.read(codes_.data(), static_cast<u32>(bytes))) {
        failed_ = true;
        return 0;
    }
    s32 used = std::min(channels_, out.getChannels());
    const u8* next = codes_.data();
    for (s32 f = 0; f < n; ++f) {
        for (s32 c = 0; c < channels_; ++c) {
            u8 code;
            if (pending_ >= 0) {
                code = static_cast<u8>(pending_);
                pending_ = -1;
            } else {
                // The low nibble is the earlier code; the high one waits for the next channel, or
                // for the next frame or call.
                code = *next & 0x0F;
                pending_ = *next++ >> 4;
            }
            // Every channel is decoded, so the states stay in step.
            s16 sample = ima::decode(states_[c], code);
            if (c < used)
                out.put<SampleType::S16>(c, f, sample);
        }
    }
    out.putSilence(used, 0, n);
    delivered_ += static_cast<u32>(n);
    return n;
}

bool KXAdpcmDecoder::rewind() {
    // The end of the codes counts, and so does a read that came back short.
    bool atEnd = delivered_ == totalFrames_ || failed_ || file_.remaining() == 0;
    // Reading the states again right behind the header also leaves the file at the first code.
    if (channels_ == 0 || !atEnd || !file_.seekTo(kHeaderSize) || !readStates())
        return false;
    delivered_ = 0;
    pending_ = -1;
    failed_ = false;
    return true;
}

}  // namespace kx::audio::codec
