/*
 * Builds complete sample files in memory from interleaved samples; saveFile then puts the bytes on
 * disk. The two WAV writers prepare their data and share riffWave for the container, while Wiive,
 * KXAdpcm and Ogg Vorbis lay out their own files. Both ADPCM writers run ima::encode with one
 * state per channel and record the predictor after each code, which gives the samples a decoder
 * should reconstruct. The channel count must be positive, since the writers divide by it, and
 * samples beyond the last whole frame are dropped wherever frames are counted.
 */
#include "tools/audio/sample_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "audio/codec/ima_adpcm.h"
#include "audio/codec/sample_converter.h"
#include "tools/audio/byte_sink.h"

namespace kx::tools::audio {

namespace codec = kx::audio::codec;
namespace ima = kx::audio::codec::ima;

namespace {

u8 toU8(s16 s) {
    return codec::convertSample<codec::SampleType::S16, codec::SampleType::U8>(s);
}

// The size field holds the body's own length even when a pad byte follows. RIFF needs chunks to
// start at even offsets, so riffWave asks for padding; writeWiive does not.
void putChunk(ByteSink& out, const Chunk& chunk, bool pad) {
    out.tag(chunk.id);
    out.u32le(static_cast<u32>(chunk.body.size()));
    out.bytes(chunk.body);
    if (pad && (chunk.body.size() & 1))
        out.u8v(0);
}

// "RIFF", size, "WAVE", "fmt " (with an extension when given), the chunks
// before, "data", the chunks after.
Bytes riffWave(u16 tag, s32 channels, s32 rate, u32 avgBytes, u16 blockAlign, u16 bits,
               const Bytes* extension, const WavOptions& options, const Bytes& data) {
    Bytes file;
    ByteSink out(file);
    out.tag("RIFF");
    // Placeholder for the RIFF size, which is known only once all the chunks are written; the
    // patch at offset 4 fills it in.
    out.u32le(0);
    out.tag("WAVE");
    out.tag("fmt ");
    // An extension adds its bytes and the 2-byte field for its length: the 2-byte IMA extension
    // gives 20.
    out.u32le(extension ? 18 + static_cast<u32>(extension->size()) : 16);
    out.u16le(tag);
    out.u16le(static_cast<u16>(channels));
    out.u32le(static_cast<u32>(rate));
    out.u32le(avgBytes);
    out.u16le(blockAlign);
    out.u16le(bits);
    if (extension) {
        out.u16le(static_cast<u16>(extension->size()));
        out.bytes(*extension);
    }
    for (const Chunk& c : options.before)
        putChunk(out, c, true);
    putChunk(out, Chunk{"data", data}, true);
    for (const Chunk& c : options.after)
        putChunk(out, c, true);
    out.patchU32le(4, static_cast<u32>(file.size() - 8));
    return file;
}

}  // namespace

Bytes writeWiive(s32 channels, s32 sampleRate, s32 bits, const std::vector<s16>& samples,
                 const WiiveOptions& options) {
    Bytes file;
    ByteSink out(file);
    out.tag("WIIV");
    for (const Chunk& c : options.before)
        putChunk(out, c, false);
    out.tag("fmt ");
    out.u32le(16 + options.extraFormatBytes);
    out.u8v('K');
    out.u8v('X');
    out.u16le(static_cast<u16>(channels));
    out.u32le(static_cast<u32>(sampleRate));
    out.u32le(0);
    out.u16le(0);
    out.u16le(static_cast<u16>(bits));
    out.u32le(0x10000);
    out.u32le(options.blockFrames);
    for (u32 i = 0; i < options.extraFormatBytes; ++i)
        out.u8v(0xEE);

    Bytes data;
    size_t frames = samples.size() / static_cast<size_t>(channels);
    // blockFrames must not be 0, or start would never advance. With 1500 frames and blocks of
    // 1024, the second block holds 476 frames of the first channel, then 476 of the next.
    for (size_t start = 0; start < frames; start += options.blockFrames) {
        // Planar blocks; the last one holds fewer frames of each channel.
        size_t n = std::min<size_t>(options.blockFrames, frames - start);
        for (s32 c = 0; c < channels; ++c) {
            for (size_t f = start; f < start + n; ++f) {
                s16 s = samples[f * channels + c];
                if (bits == 8) {
                    data.push_back(toU8(s));
                } else {
                    // Wiive samples go high byte first, the reverse of writePcmWav.
                    data.push_back(static_cast<u8>(static_cast<u16>(s) >> 8));
                    data.push_back(static_cast<u8>(s));
                }
            }
        }
    }
    putChunk(out, Chunk{"data", data}, false);
    for (const Chunk& c : options.after)
        putChunk(out, c, false);
    return file;
}

Bytes writePcmWav(s32 channels, s32 sampleRate, s32 bits, const std::vector<s16>& samples,
                  const WavOptions& options) {
    Bytes data;
    for (s16 s : samples) {
        if (bits == 8) {
            data.push_back(toU8(s));
        } else {
            data.push_back(static_cast<u8>(s));
            data.push_back(static_cast<u8>(static_cast<u16>(s) >> 8));
        }
    }
    // Bytes in one frame: 16-bit stereo gives 4, and at 44100 Hz an average of 176400 bytes a
    // second.
    u16 blockAlign = static_cast<u16>(channels * bits / 8);
    return riffWave(1, channels, sampleRate, static_cast<u32>(sampleRate) * blockAlign, blockAlign,
                    static_cast<u16>(bits), nullptr, options, data);
}

Encoded writeImaWav(s32 channels, s32 sampleRate, const std::vector<s16>& samples,
                    const ImaWavOptions& options) {
    Encoded result;
    u32 align = options.blockAlign;
    // Each channel has a 4-byte header and then groups of 4 bytes, each holding 8 codes. The
    // header itself carries one more sample: 512 bytes in stereo give 256 per channel, 63 groups
    // and 505 frames. The block must leave every channel at least its header, because the
    // subtraction is unsigned.
    u32 groups = (align / channels - 4) / 4;
    u32 perBlock = 1 + groups * 8;
    size_t frames = samples.size() / static_cast<size_t>(channels);
    result.decoded.reserve(samples.size());
    Bytes data;
    std::vector<ima::ChannelState> states(static_cast<size_t>(channels));
    for (size_t start = 0; start < frames; start += perBlock) {
        size_t blockAt = data.size();
        // The zero fill matters, since codes are merged in with OR and the header's fourth byte is
        // not written. The block pointer is taken after the resize, which may move the data.
        data.resize(blockAt + align, 0);
        u8* block = data.data() + blockAt;
        size_t n = std::min<size_t>(perBlock, frames - start);
        for (s32 c = 0; c < channels; ++c) {
            // The header's sample is the block's first sample and predictor.
            s16 first = samples[start * channels + c];
            // Only the predictor restarts with a block. The step index carries over from the block
            // before, and the header stores it so that decoding can begin at any block.
            states[c].predictor = first;
            block[4 * c] = static_cast<u8>(first);
            block[4 * c + 1] = static_cast<u8>(static_cast<u16>(first) >> 8);
            block[4 * c + 2] = static_cast<u8>(states[c].stepIndex);
        }
        std::vector<s16> out(perBlock * channels, 0);
        for (s32 c = 0; c < channels; ++c) {
            out[c] = samples[start * channels + c];
            for (size_t f = 1; f < perBlock; ++f) {
                size_t k = f - 1;
                // Padding after the last frame repeats it.
                s16 target = samples[(start + std::min(f, n - 1)) * channels + c];
                u8 code = ima::encode(states[c], target);
                // Groups of 4 bytes alternate between channels, the earlier code in the low half
                // of a byte. In stereo, frame 10 of channel 1 has k = 9 and lands in the high half
                // of byte 8 + (1 * 2 + 1) * 4 + 0 = 20.
                u8& byte = block[4 * channels + ((k / 8) * channels + c) * 4 + (k % 8) / 2];
                byte |= (k & 1) ? static_cast<u8>(code << 4) : code;
                out[f * channels + c] = static_cast<s16>(states[c].predictor);
            }
        }
        // The last block is encoded at full length, but only its n real frames count as decoded.
        result.decoded.insert(result.decoded.end(), out.begin(), out.begin() + n * channels);
    }
    Bytes extension;
    ByteSink ext(extension);
    ext.u16le(static_cast<u16>(perBlock));
    ImaWavOptions o = options;
    if (options.withFact) {
        Bytes fact;
        ByteSink(fact).u32le(static_cast<u32>(frames));
        // The fact chunk gives the true frame count, which the padded last block would hide. It
        // goes into a copy of the options, ahead of the caller's own chunks.
        o.chunks.before.insert(o.chunks.before.begin(), Chunk{"fact", fact});
    }
    // The product needs 64 bits: 96000 * 65535 does not fit in 32.
    u32 avg = static_cast<u32>(static_cast<u64>(sampleRate) * align / perBlock);
    result.file = riffWave(17, channels, sampleRate, avg, static_cast<u16>(align), 4, &extension,
                           o.chunks, data);
    return result;
}

Encoded writeKXAdpcm(s32 channels, s32 sampleRate, const std::vector<s16>& samples) {
    Encoded result;
    ByteSink out(result.file);
    for (char ch : std::string("KXADPCM"))
        out.u8v(static_cast<u8>(ch));
    out.u8v(0);
    size_t frames = samples.size() / static_cast<size_t>(channels);
    out.u32le(static_cast<u32>(frames));
    out.u32le(static_cast<u32>(channels));
    out.u32le(static_cast<u32>(sampleRate));
    std::vector<ima::ChannelState> states(static_cast<size_t>(channels));
    for (s32 c = 0; c < channels; ++c) {
        // Start each channel at its first sample, with a step that suits it.
        states[c].predictor = frames ? samples[c] : 0;
        states[c].stepIndex = 0;
        out.u16le(static_cast<u16>(states[c].predictor));
        out.u8v(0);
        out.u8v(0);
    }
    bool high = false;
    // The codes form one stream of half bytes in sample order, low half first, with no alignment
    // per frame or channel. Stereo puts both channels of a frame in one byte; mono puts two frames
    // there. Unlike in writeImaWav, the first sample gets a code too, although the start state
    // already holds it.
    for (size_t i = 0; i < frames * channels; ++i) {
        s32 c = static_cast<s32>(i % channels);
        u8 code = ima::encode(states[c], samples[i]);
        result.decoded.push_back(static_cast<s16>(states[c].predictor));
        if (high) {
            // The last byte of the file is the one that took the previous code, as nothing else is
            // written in this loop.
            result.file.back() |= static_cast<u8>(code << 4);
        } else {
            out.u8v(code);
        }
        high = !high;
    }
    return result;
}

Bytes writeOggVorbis(s32 channels, s32 sampleRate, const std::vector<float>& samples,
                     float quality) {
    Bytes file;
    vorbis_info info;
    vorbis_info_init(&info);
    // An empty result tells the caller that the encoder refused these settings.
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return file;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4B58);
    ogg_page page;
    ogg_packet packet;
    auto putPage = [&] {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    };
    ogg_packet id, com, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &com, &code);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &com);
    ogg_stream_packetin(&stream, &code);
    // Flushing forces the three headers out now, so that audio begins on a fresh page, as Ogg
    // Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();

    size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        // Once all frames are handed over n is 0, and writing 0 samples tells libvorbis that the
        // stream has ended. Empty input takes that path at once.
        size_t n = std::min<size_t>(1024, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (s32 c = 0; c < channels; ++c)
                    buffer[c][f] = samples[(at + f) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    putPage();
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        // If draining the encoder brought no final page, whatever the stream still holds is
        // flushed and the loop ends regardless.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                putPage();
                if (ogg_page_eos(&page))
                    eos = true;
            }
            eos = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

bool saveFile(const std::string& path, const Bytes& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f)
        return false;
    // An empty vector may have a null data pointer, so fwrite is skipped; the file is still
    // created, with no content.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace kx::tools::audio
