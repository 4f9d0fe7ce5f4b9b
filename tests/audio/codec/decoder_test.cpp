/*
 * Generated audio files go through the WIIVE, WAV and KXADPCM decoders, and what comes out is
 * compared byte for byte with samples known from the writer. A table of formats feeds the
 * parameterized tests: each row writes a file, opens a decoder on it and hands over the samples to
 * expect, which expectedBytes turns into the requested output type and channel count. Further
 * tests spoil headers, hand-build single layouts, use sox as a second opinion, and decode randomly
 * damaged files, Ogg among them, for their bounds alone. The tests rely on a decoder rewinding
 * only once it has been read to its end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "audio/codec/kxadpcm_decoder.h"
#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/codec/wiive_decoder.h"
#include "tests/audio/codec/audio_test_files.h"

namespace kx::test {
namespace {

using codec::SampleType;

// What a decoder of a generated file must yield: its native samples.
struct Expected {
    std::unique_ptr<codec::Decoder> decoder;
    SampleType native;
    std::vector<s16> samples;  // interleaved; for U8 natives the U8 values
    s32 channels;
};

// One row of the format table. A call of make writes a new file and opens a decoder on it, so a
// test that needs a decoder at its first frame calls make again.
struct Format {
    const char* name;
    std::function<Expected(const AudioFiles&, s32 channels, s32 frames)> make;
};

// The U8 values stay widened to s16 so that Expected needs one vector type for both natives.
// expectedBytes narrows them again when it sees that the native type is U8.
std::vector<s16> toU8Values(const std::vector<s16>& s) {
    std::vector<s16> out;
    for (s16 x : s)
        out.push_back(codec::convertSample<SampleType::S16, SampleType::U8>(x));
    return out;
}

// The row index is the first test parameter and the name becomes part of the test name, so names
// must be unique and use only letters, digits and underscores, as gtest demands.
const Format formats[] = {
    {"wiive16",
     [](const AudioFiles& files, s32 ch, s32 frames) {
         auto s = tone(ch, frames);
         writer::WiiveOptions o;
         o.blockFrames = 300;  // blocks do not line up with the decode calls
         auto path = files.write("a.wiive", writer::writeWiive(ch, 22050, 16, s, o));
         return Expected{std::make_unique<codec::WiiveDecoder>(path, kFs), SampleType::S16, s, ch};
     }},
    {"wiive8",
     [](const AudioFiles& files, s32 ch, s32 frames) {
         auto s = tone(ch, frames);
         writer::WiiveOptions o;
         // 2345 frames make four blocks of 512 and a last one of 297.
         o.blockFrames = 512;
         auto path = files.write("a.wiive", writer::writeWiive(ch, 11025, 8, s, o));
         return Expected{std::make_unique<codec::WiiveDecoder>(path, kFs), SampleType::U8,
                         toU8Values(s), ch};
     }},
    {"wav16",
     [](const AudioFiles& files, s32 ch, s32 frames) {
         auto s = tone(ch, frames);
         // 1000 Hz: one-second blocks of 1000 frames.
         auto path = files.write("a.wav", writer::writePcmWav(ch, 1000, 16, s));
         // At 1000 frames a block, 2345 frames are two full blocks and a last one of 345.
         return Expected{std::make_unique<codec::WavDecoder>(path, kFs), SampleType::S16, s, ch};
     }},
    {"wav8",
     [](const AudioFiles& files, s32 ch, s32 frames) {
         auto s = tone(ch, frames);
         auto path = files.write("a.wav", writer::writePcmWav(ch, 1000, 8, s));
         return Expected{std::make_unique<codec::WavDecoder>(path, kFs), SampleType::U8,
                         toU8Values(s), ch};
     }},
    {"imawav",
     [](const AudioFiles& files, s32 ch, s32 frames) {
         writer::ImaWavOptions o;
         // Each channel has 64 bytes of a block: a 4-byte header that carries the first sample,
         // then 60 bytes with two codes each, so 1 + 120 = 121 frames. 2345 frames are 19 full
         // blocks and 46 frames in the last one.
         o.blockAlign = static_cast<u16>(64 * ch);  // 121 frames a block
         // IMA ADPCM is lossy, so the tone itself cannot be the reference. The row expects
         // enc.decoded, the writer's own reconstruction, which the sox test below checks
         // independently.
         auto enc = writer::writeImaWav(ch, 22050, tone(ch, frames), o);
         auto path = files.write("a.wav", enc.file);
         return Expected{std::make_unique<codec::WavDecoder>(path, kFs), SampleType::S16,
                         enc.decoded, ch};
     }},
    {"kxadpcm",
     [](const AudioFiles& files, s32 ch, s32 frames) {
         // This coding is lossy as well: the expected samples are again the writer's
         // reconstruction and not the tone.
         auto enc = writer::writeKXAdpcm(ch, 32000, tone(ch, frames));
         auto path = files.write("a.kxadpcm", enc.file);
         return Expected{std::make_unique<codec::KXAdpcmDecoder>(path, kFs), SampleType::S16,
                         enc.decoded, ch};
     }},
};

// The expected bytes of `channels` target channels in `type`.
std::vector<u8> expectedBytes(const Expected& e, SampleType type, s32 target) {
    std::vector<u8> out;
    size_t frames = e.samples.size() / e.channels;
    // Appends the bytes of v in host order, as they lie in a decoder's output buffer. The
    // argument's type sets the width: an s16 adds two bytes, a u8 one and a float four, so each
    // call has to pass exactly the target type.
    auto put = [&](auto v) {
        const u8* p = reinterpret_cast<const u8*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    };
    // Converts straight from the native type to the target. Going from U8 to Float by way of S16
    // could round differently from the decoder, and the comparison is exact.
    auto convert = [&](s16 native) {
        switch (type) {
            case SampleType::S8:
                e.native == SampleType::U8
                    ? put(codec::convertSample<SampleType::U8, SampleType::S8>(native))
                    : put(codec::convertSample<SampleType::S16, SampleType::S8>(native));
                break;
            case SampleType::U8:
                e.native == SampleType::U8
                    ? put(static_cast<u8>(native))
                    : put(codec::convertSample<SampleType::S16, SampleType::U8>(native));
                break;
            case SampleType::S16:
                e.native == SampleType::U8
                    ? put(codec::convertSample<SampleType::U8, SampleType::S16>(native))
                    : put(native);
                break;
            // Float is the one type the tests pass that ends up here.
            default:
                e.native == SampleType::U8
                    ? put(codec::convertSample<SampleType::U8, SampleType::Float>(native))
                    : put(codec::convertSample<SampleType::S16, SampleType::Float>(native));
                break;
        }
    };
    for (size_t f = 0; f < frames; ++f) {
        for (s32 c = 0; c < target; ++c) {
            if (c < e.channels) {
                // Samples are interleaved: in a stereo file frame 2, channel 1 is at index 2 * 2 +
                // 1 = 5. With fewer target channels than the file has, the later ones are skipped
                // and not mixed in.
                convert(e.samples[f * e.channels + c]);
            } else {
                // A channel the file lacks is silent, and silence depends on the type: unsigned
                // 8-bit samples swing around 128, the others around 0.
                switch (type) {
                    case SampleType::S8: put(s8{0}); break;
                    case SampleType::U8: put(u8{128}); break;
                    case SampleType::S16: put(s16{0}); break;
                    default: put(0.0f); break;
                }
            }
        }
    }
    return out;
}

// The parameter is a pair: an index into formats and the channel count of the generated file.
class DecoderFormats : public ::testing::TestWithParam<std::tuple<int, s32>> {
protected:
    const Format& format() const { return formats[std::get<0>(GetParam())]; }
    s32 channels() const { return std::get<1>(GetParam()); }
    // gtest builds a new fixture for each test, so each one has its own AudioFiles object.
    AudioFiles files;
};

// 2345 frames: several blocks of every format, a short last one, and decode
// calls of 333 frames that straddle the block seams.
constexpr s32 kFrames = 2345;

TEST_P(DecoderFormats, DecodesEveryTypeInBothFormsAcrossBlocks) {
    const SampleType types[] = {SampleType::S8, SampleType::U8, SampleType::S16, SampleType::Float};
    for (SampleType type : types) {
        // Four types in two forms make eight passes. The decoder lives only inside one pass, so it
        // is gone before the next call of make writes the same file name again.
        for (bool perChannel : {false, true}) {
            // One target channel more than the file: it must come out silent.
            Expected e = format().make(files, channels(), kFrames);
            ASSERT_EQ(e.decoder->getChannels(), channels());
            EXPECT_EQ(e.decoder->getNativeSampleType(), e.native);
            EXPECT_EQ(e.decoder->getLength(), kFrames);
            s32 target = channels() + 1;
            // Seven calls of 333 frames give 2331, and the eighth has only 14 left to return. Both
            // forms are compared with the same interleaved bytes.
            std::vector<u8> got = decodeAll(*e.decoder, type, target, 333, perChannel);
            std::vector<u8> want = expectedBytes(e, type, target);
            // Sizes are compared first, so a decoder that stops early shows up as two numbers. For
            // a stereo file decoded to S16 the size is 2345 * 3 * 2 = 14070 bytes.
            ASSERT_EQ(got.size(), want.size()) << static_cast<int>(type) << " " << perChannel;
            EXPECT_TRUE(got == want)
                << "type " << static_cast<int>(type) << " perChannel " << perChannel;
        }
    }
}

TEST_P(DecoderFormats, FewerTargetChannelsTakeTheFirstOnes) {
    Expected e = format().make(files, channels(), kFrames);
    // For a stereo file this must yield the left channel alone; an average of both would differ
    // from expectedBytes with a target of 1.
    std::vector<u8> got = decodeAll(*e.decoder, SampleType::S16, 1, 500, false);
    EXPECT_TRUE(got == expectedBytes(e, SampleType::S16, 1));
}

TEST_P(DecoderFormats, RewindsOnlyAtTheEndAndThenDecodesAgain) {
    Expected e = format().make(files, channels(), kFrames);
    std::vector<s16> buffer(static_cast<size_t>(kFrames) * channels());
    // Stops in the middle of the file, with 1345 frames still to come, so that the rewind below
    // has something to refuse.
    ASSERT_EQ(e.decoder->decodeInterleaved(SampleType::S16, buffer.data(), channels(), 1000, 0),
              1000);
    EXPECT_FALSE(e.decoder->rewind());
    // Decoding goes on where it was, here at a frame offset into the buffer.
    s32 rest =
        e.decoder->decodeInterleaved(SampleType::S16, buffer.data(), channels(), kFrames, 1000);
    // The call asks for 2345 frames but only 1345 are left, and the answer is the number decoded.
    // The refused rewind must not have moved the position.
    EXPECT_EQ(rest, kFrames - 1000);
    std::vector<u8> want = expectedBytes(e, SampleType::S16, channels());
    // One comparison covers both calls: a wrong offset, or a frame lost or repeated at the seam at
    // frame 1000, would show here.
    EXPECT_EQ(std::memcmp(buffer.data(), want.data(), want.size()), 0);
    // At the end a further call answers 0, and this is the state in which rewind is allowed.
    EXPECT_EQ(e.decoder->decodeInterleaved(SampleType::S16, buffer.data(), channels(), 10, 0), 0);

    ASSERT_TRUE(e.decoder->rewind());
    // The second run uses another call size and the per-channel form, so state left over from the
    // first run would show as different bytes.
    std::vector<u8> again = decodeAll(*e.decoder, SampleType::S16, channels(), 777, true);
    EXPECT_TRUE(again == want);
    EXPECT_TRUE(e.decoder->rewind());
}

// Six formats with one and two channels give 12 parameter pairs, and each of the three tests above
// runs for all of them. A new row in formats joins in without a change here.
INSTANTIATE_TEST_SUITE_P(All, DecoderFormats,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(std::size(formats))),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             // Gives names such as wiive16_1ch or kxadpcm_2ch.
                             return std::string(formats[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "ch";
                         });

// --- headers that must be refused

void putU16(writer::Bytes& b, size_t at, u16 v) {
    // Stores the low byte first and overwrites in place: at + 1 must lie inside b, which does not
    // grow.
    b[at] = static_cast<u8>(v);
    b[at + 1] = static_cast<u8>(v >> 8);
}
// Low half first, so 0x10001 at offset 28 becomes the bytes 01 00 01 00.
void putU32(writer::Bytes& b, size_t at, u32 v) {
    putU16(b, at, static_cast<u16>(v));
    putU16(b, at + 2, static_cast<u16>(v >> 16));
}

enum class Kind { Wiive, Wav, KXAdpcm };

// A single way to ruin a header. spoil gets the bytes of a valid file and changes them before they
// are written, so whatever it leaves alone is still well formed.
struct BadHeader {
    const char* name;
    Kind kind;
    std::function<void(writer::Bytes&)> spoil;
};

// Offsets. Wiive: 12 "KX", 14 channels, 16 rate, 26 bits, 28 version,
// 32 block frames. WAV: 20 tag, 22 channels, 28 bytes/s, 32 block align,
// 34 bits, 36 extension size, 38 samples per block. KXAdpcm: 0 magic,
// 8 frames, 12 channels.
const BadHeader badHeaders[] = {
    {"wiive_magic", Kind::Wiive, [](auto& b) { b[3] = 'W'; }},
    {"wiive_tag", Kind::Wiive, [](auto& b) { b[13] = 'Y'; }},
    {"wiive_channels0", Kind::Wiive, [](auto& b) { putU16(b, 14, 0); }},
    {"wiive_bits12", Kind::Wiive, [](auto& b) { putU16(b, 26, 12); }},
    {"wiive_bits0", Kind::Wiive, [](auto& b) { putU16(b, 26, 0); }},
    {"wiive_version", Kind::Wiive, [](auto& b) { putU32(b, 28, 0x10001); }},
    {"wiive_blockframes0", Kind::Wiive, [](auto& b) { putU32(b, 32, 0); }},
    {"wiive_truncated", Kind::Wiive, [](auto& b) { b.resize(30); }},
    {"wav_riff", Kind::Wav, [](auto& b) { b[0] = 'X'; }},
    {"wav_float", Kind::Wav, [](auto& b) { putU16(b, 20, 3); }},
    {"wav_channels0", Kind::Wav, [](auto& b) { putU16(b, 22, 0); }},
    {"wav_pcm_bits4", Kind::Wav,
     [](auto& b) {
         // The base file is IMA ADPCM. Tag 1 turns it into PCM first, so that the 4 bits are
         // judged by the rules for PCM.
         putU16(b, 20, 1);
         putU16(b, 34, 4);
     }},
    {"wav_pcm_bytespersecond0", Kind::Wav,
     [](auto& b) {
         // Tag and bits are made valid for PCM, which leaves the zero bytes per second as the
         // reason to refuse.
         putU16(b, 20, 1);
         putU16(b, 34, 16);
         putU32(b, 28, 0);
     }},
    {"wav_ima_samplesperblock0", Kind::Wav, [](auto& b) { putU16(b, 38, 0); }},
    {"wav_ima_samplesperblock_too_many", Kind::Wav, [](auto& b) { putU16(b, 38, 122); }},
    {"wav_ima_blockalign_too_small", Kind::Wav, [](auto& b) { putU16(b, 32, 3); }},
    {"wav_cut_in_fact", Kind::Wav, [](auto& b) { b.resize(50); }},
    {"kx_magic", Kind::KXAdpcm, [](auto& b) { b[7] = 'X'; }},
    {"kx_channels0", Kind::KXAdpcm, [](auto& b) { putU32(b, 12, 0); }},
    {"kx_channels_beyond_file", Kind::KXAdpcm, [](auto& b) { putU32(b, 12, 0xFFFFFFFF); }},
    {"kx_truncated_states", Kind::KXAdpcm, [](auto& b) { b.resize(22); }},
};

TEST(DecoderHeaders, RefusedHeadersLeaveAnEmptyDecoder) {
    AudioFiles files;
    auto s = tone(1, 500);
    // Each round generates its file anew, so the damage of one row never reaches the next.
    for (const BadHeader& bad : badHeaders) {
        writer::Bytes b;
        std::unique_ptr<codec::Decoder> decoder;
        std::string path;
        switch (bad.kind) {
            case Kind::Wiive:
                b = writer::writeWiive(1, 8000, 16, s);
                bad.spoil(b);
                path = files.write("bad.wiive", b);
                decoder = std::make_unique<codec::WiiveDecoder>(path, kFs);
                break;
            case Kind::Wav: {
                // The IMA rows of badHeaders depend on this block size: 122 samples are one more
                // than 64 mono bytes can hold, and a block align of 3 is less than the 4-byte
                // block header.
                writer::ImaWavOptions o;
                o.blockAlign = 64;  // 121 frames a block
                b = writer::writeImaWav(1, 8000, s, o).file;
                bad.spoil(b);
                path = files.write("bad.wav", b);
                decoder = std::make_unique<codec::WavDecoder>(path, kFs);
                break;
            }
            case Kind::KXAdpcm:
                // The header takes 20 bytes and is followed by 4 bytes of state for each channel,
                // so the row that cuts at 22 splits the only state.
                b = writer::writeKXAdpcm(1, 8000, s).file;
                bad.spoil(b);
                path = files.write("bad.kxadpcm", b);
                decoder = std::make_unique<codec::KXAdpcmDecoder>(path, kFs);
                break;
        }
        // Zero channels is how a decoder reports that it holds no audio; the constructor itself
        // does not fail.
        EXPECT_EQ(decoder->getChannels(), 0) << bad.name;
        // The buffer is filled with 7 so that a write by a decoder that answers 0 frames can be
        // noticed.
        std::vector<s16> out(1000, 7);
        EXPECT_EQ(decoder->decodeInterleaved(SampleType::S16, out.data(), 1, 500, 0), 0)
            << bad.name;
        EXPECT_EQ(out[0], 7) << bad.name;
        // An empty decoder answers 0 frames like one at its end, yet it must refuse to rewind.
        // Otherwise a looping caller could go round without ever getting a frame.
        EXPECT_FALSE(decoder->rewind()) << bad.name;
    }
}

TEST(DecoderHeaders, MissingFilesLeaveEmptyDecoders) {
    AudioFiles files;
    codec::WiiveDecoder wiive(files.path("none.wiive"), kFs);
    codec::WavDecoder wav(files.path("none.wav"), kFs);
    codec::KXAdpcmDecoder kx(files.path("none.kxadpcm"), kFs);
    // Differs from the second decoder only in its second argument, 99 in place of kFs, and must
    // end up just as empty.
    codec::WavDecoder unregistered(files.path("none.wav"), 99);
    // The list type is spelled out because the addresses have three different pointer types, from
    // which no common element type can be deduced.
    for (codec::Decoder* d :
         std::initializer_list<codec::Decoder*>{&wiive, &wav, &kx, &unregistered}) {
        EXPECT_EQ(d->getChannels(), 0);
        EXPECT_EQ(d->getNativeSampleType(), SampleType::None);
        s16 out[4];
        EXPECT_EQ(d->decodeInterleaved(SampleType::S16, out, 1, 4, 0), 0);
    }
}

// --- layouts of single formats

TEST(WiiveDecoder, JoinsBigEndianBytesAndSkipsTheFormatExcess) {
    AudioFiles files;
    // "WIIV"; "fmt " size 18: "KX", 1 channel, 8000 Hz, 6 unused bytes,
    // 16 bits, version 1.0, 4 block frames, 2 excess bytes; a "junk" chunk
    // of 3 bytes; "data" of 3 samples: 0x8000, 0x7FFF, 0x0102.
    writer::Bytes b = {'W', 'I', 'I', 'V',  'f',  'm',  't',  ' ',  18,   0,    0,    0,    'K',
                       'X', 1,   0,   0x40, 0x1F, 0,    0,    0,    0,    0,    0,    0,    0,
                       16,  0,   0,   0,    1,    0,    4,    0,    0,    0,    0xEE, 0xEE, 'j',
                       'u', 'n', 'k', 3,    0,    0,    0,    9,    9,    9,    'd',  'a',  't',
                       'a', 6,   0,   0,    0,    0x80, 0x00, 0x7F, 0xFF, 0x01, 0x02};
    codec::WiiveDecoder d(files.write("x.wiive", b), kFs);
    ASSERT_EQ(d.getChannels(), 1);
    EXPECT_EQ(d.getSampleRate(), 8000);
    // Six data bytes are three 16-bit mono samples, fewer than the 4 frames of a block, so the
    // only block is a short one.
    EXPECT_EQ(d.getLength(), 3);
    s16 out[4] = {};
    EXPECT_EQ(d.decodeInterleaved(SampleType::S16, out, 1, 4, 0), 3);
    // The data is high byte first although the header fields are low byte first. Joined the wrong
    // way round, the three samples would be 128, -129 and 513.
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[1], 32767);
    EXPECT_EQ(out[2], 0x0102);
}

TEST(WiiveDecoder, ChunksAfterTheDataAreNotAudioAndTheFileStillLoops) {
    AudioFiles files;
    auto s = tone(2, 700);
    writer::WiiveOptions o;
    o.blockFrames = 256;
    o.extraFormatBytes = 6;
    o.before.push_back({"note", writer::Bytes(5, 1)});
    // Read as audio, these 64 bytes would be 16 more stereo frames with the value 0x7F7F, and the
    // comparison with s would fail on its length.
    o.after.push_back({"LIST", writer::Bytes(64, 0x7F)});
    codec::WiiveDecoder d(files.write("t.wiive", writer::writeWiive(2, 8000, 16, s, o)), kFs);
    std::vector<s16> got = asSamples<s16>(decodeAll(d, SampleType::S16, 2, 1024, false));
    EXPECT_EQ(got, s);
    // The decoder is at its end once the data chunk is used up, even though more bytes follow in
    // the file.
    ASSERT_TRUE(d.rewind());
    EXPECT_EQ(asSamples<s16>(decodeAll(d, SampleType::S16, 2, 300, true)), s);
}

TEST(WavDecoder, ChunksAroundTheDataAndOddSizesStillLoop) {
    AudioFiles files;
    auto s = tone(2, 1500);
    writer::WavOptions o;
    o.before.push_back({"odd ", writer::Bytes(3, 1)});  // padded to 4
    o.after.push_back({"LIST", writer::Bytes(33, 2)});
    codec::WavDecoder d(files.write("t.wav", writer::writePcmWav(2, 1000, 16, s, o)), kFs);
    // Blocks hold 1000 frames here. The first call stops one frame short of the seam, and the
    // second takes that frame and the 500 of the next block.
    EXPECT_EQ(asSamples<s16>(decodeAll(d, SampleType::S16, 2, 999, false)), s);
    ASSERT_TRUE(d.rewind());
    EXPECT_EQ(asSamples<s16>(decodeAll(d, SampleType::S16, 2, 999, false)), s);
}

TEST(WavDecoder, ImaWithoutFactTakesItsLengthFromTheData) {
    AudioFiles files;
    writer::ImaWavOptions o;
    // The tone fills three blocks exactly. With the length taken from the data, padding in a
    // partly filled last block would count as audio.
    o.blockAlign = 128;  // stereo: 121 frames a block
    o.withFact = false;
    auto enc = writer::writeImaWav(2, 8000, tone(2, 121 * 3), o);
    codec::WavDecoder d(files.write("nofact.wav", enc.file), kFs);
    EXPECT_EQ(d.getLength(), 121 * 3);
    EXPECT_EQ(asSamples<s16>(decodeAll(d, SampleType::S16, 2, 100, false)), enc.decoded);
}

TEST(WavDecoder, ImaBlockHeaderIndexBeyondTheTableIsPinned) {
    AudioFiles files;
    writer::ImaWavOptions o;
    o.blockAlign = 64;
    auto file = writer::writeImaWav(1, 8000, tone(1, 121), o).file;
    // Block header at 48 ("fact" before "data"): sample, index, reserved.
    size_t data = 0;
    // The search starts behind the 12-byte RIFF header, and its bound keeps the compared bytes and
    // the result inside the file. It finds the chunk by name, so the test does not depend on which
    // chunks the writer puts before it.
    for (size_t i = 12; i + 8 < file.size(); ++i)
        if (std::memcmp(&file[i], "data", 4) == 0)
            data = i + 8;
    ASSERT_NE(data, 0u);
    // Byte 2 of the block header is the step index. The IMA step table has 89 entries, so 200 lies
    // far outside.
    file[data + 2] = 200;
    codec::WavDecoder d(files.write("index.wav", file), kFs);
    // Only the amount is checked, 121 frames of 2 bytes; the sample values are left open.
    EXPECT_EQ(decodeAll(d, SampleType::S16, 1, 500, false).size(), 121u * 2);
}

TEST(KXAdpcmDecoder, ThreeMonoFramesTakeTwoBytesAndLeaveTheLastNibble) {
    AudioFiles files;
    // "KXADPCM\0", 3 frames, 1 channel, 8000 Hz, predictor 0, index 0,
    // then codes 1, 2, 3 (and 0xF, never used) in two bytes.
    writer::Bytes b = {'K', 'X', 'A', 'D',  'P',  'C', 'M', 0, 3, 0, 0, 0,    1,
                       0,   0,   0,   0x40, 0x1F, 0,   0,   0, 0, 0, 0, 0x21, 0xF3};
    codec::KXAdpcmDecoder d(files.write("three.kxadpcm", b), kFs);
    ASSERT_EQ(d.getChannels(), 1);
    s16 out[4] = {};
    EXPECT_EQ(d.decodeInterleaved(SampleType::S16, out, 1, 2, 0), 2);
    // The low nibble comes first: the first call used up 0x21 as codes 1 and 2, and this one takes
    // the 3 from 0xF3. It asks for two frames but the header declares three in all, so the answer
    // is 1.
    EXPECT_EQ(d.decodeInterleaved(SampleType::S16, out, 1, 2, 2), 1);
    // Step 7 at index 0: code 1 adds 7/8 + 7/4 = 0 + 1; code 2 adds 0 + 3;
    // code 3 adds 0 + 1 + 3 (the index stays 0 for codes below 4).
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(out[2], 8);
    EXPECT_EQ(d.decodeInterleaved(SampleType::S16, out, 1, 2, 0), 0);
    ASSERT_TRUE(d.rewind());
    // Rewinding must also restore the predictor. If it went on from 8, the same codes would give
    // 9, 12 and 16 instead of 1, 4 and 8.
    EXPECT_EQ(d.decodeInterleaved(SampleType::S16, out, 1, 4, 0), 3);
    EXPECT_EQ(out[2], 8);
}

// --- sox as an independent decoder of IMA ADPCM WAV

bool haveSox() {
    // Redirection hides the output, and the shell's exit status is not 0 when the command cannot
    // be found.
    return std::system("sox --version >/dev/null 2>&1") == 0;
}

std::vector<s16> soxDecode(const std::string& wav, const std::string& raw) {
    // The quotes keep a path with spaces in one piece; a path must not contain a single quote
    // itself. The output has no header: signed 16-bit samples, low byte first, which are read
    // directly into s16 below.
    std::string cmd = "sox '" + wav + "' -t raw -e signed -b 16 -L '" + raw + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0)
        return {};
    std::vector<s16> out;
    // unique_ptr does not call its deleter for a null pointer, so a failed fopen needs no branch
    // of its own: the loop is skipped and the result stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(raw.c_str(), "rb"), std::fclose);
    s16 buf[4096];
    size_t n;
    // With an element size of 2, fread counts samples and not bytes.
    while (f && (n = std::fread(buf, 2, 4096, f.get())) > 0)
        out.insert(out.end(), buf, buf + n);
    return out;
}

TEST(ImaWavAgainstSox, OurFilesDecodeAsSoxDecodesThem) {
    if (!haveSox())
        GTEST_SKIP() << "sox is not installed";
    AudioFiles files;
    for (s32 ch : {1, 2}) {
        auto enc = writer::writeImaWav(ch, 22050, tone(ch, 5000));
        std::string path = files.write("ours.wav", enc.file);
        std::vector<s16> sox = soxDecode(path, files.path("ours.raw"));
        codec::WavDecoder d(path, kFs);
        // sox plays the padding of the last block; the "fact" length ends it.
        ASSERT_GE(sox.size(), static_cast<size_t>(d.getLength()) * ch);
        sox.resize(static_cast<size_t>(d.getLength()) * ch);
        EXPECT_EQ(asSamples<s16>(decodeAll(d, SampleType::S16, ch, 4096, false)), sox) << ch;
        // The format tests above take this reconstruction as their reference, so it has to agree
        // with sox as well as with the decoder.
        EXPECT_EQ(enc.decoded, sox) << "the writer's reconstruction, " << ch << " channels";
    }
}

TEST(ImaWavAgainstSox, SoxFilesDecodeAsSoxDecodesThem) {
    if (!haveSox())
        GTEST_SKIP() << "sox is not installed";
    AudioFiles files;
    for (s32 ch : {1, 2}) {
        std::string pcm = files.write("in.wav", writer::writePcmWav(ch, 44100, 16, tone(ch, 9001)));
        std::string ima = files.path("sox.wav");
        std::string cmd = "sox '" + pcm + "' -e ima-adpcm '" + ima + "' 2>/dev/null";
        // sox is known to run at this point, so a failed encode fails the test instead of skipping
        // it.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::vector<s16> sox = soxDecode(ima, files.path("sox.raw"));
        ASSERT_FALSE(sox.empty());
        codec::WavDecoder d(ima, kFs);
        ASSERT_EQ(d.getChannels(), ch);
        // 9001 frames went in, and that must be the length reported, whatever padding the last
        // block has.
        EXPECT_EQ(d.getLength(), 9001);
        ASSERT_GE(sox.size(), 9001u * ch);
        sox.resize(9001u * ch);
        EXPECT_EQ(asSamples<s16>(decodeAll(d, SampleType::S16, ch, 1000, true)), sox) << ch;
    }
}

// --- damaged files

// Generated files of every format with bytes overwritten or cut short:
// whatever a decoder makes of them, it reads no further than the file and
// writes no further than the frames it answers (the sanitizer build sees both).
TEST(DamagedFiles, DecodeWithinTheirBounds) {
    AudioFiles files;
    auto s = tone(2, 1500);
    writer::WiiveOptions wo;
    wo.blockFrames = 200;
    writer::ImaWavOptions io;
    io.blockAlign = 128;
    const struct {
        const char* name;
        writer::Bytes bytes;
    } sources[] = {
        {"a.wiive", writer::writeWiive(2, 8000, 16, s, wo)},
        {"b.wiive", writer::writeWiive(2, 8000, 8, s, wo)},
        {"a.wav", writer::writePcmWav(2, 1000, 16, s)},
        {"b.wav", writer::writeImaWav(2, 8000, s, io).file},
        {"a.kxadpcm", writer::writeKXAdpcm(2, 8000, s).file},
        {"a.ogg", writer::writeOggVorbis(2, 8000, toFloat(s))},
    };
    // The seed is fixed, so each run damages the files in the same way and a failure can be
    // repeated.
    u32 seed = 12345;
    // A linear congruential generator; u32 arithmetic wraps around, which is well defined for
    // unsigned types.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const auto& source : sources) {
        for (int round = 0; round < 150; ++round) {
            writer::Bytes b = source.bytes;
            // Rounds take turns by their remainder by 3: 0 cuts the file, 1 overwrites bytes among
            // the first 64, and 2 overwrites bytes anywhere. Round 7 changes 1 + 7 % 4 = 4 header
            // bytes, round 8 a single byte at any place.
            if (round % 3 == 0) {
                // The new size is always smaller than the old one and can be 0, so an empty file
                // is a possible case too.
                b.resize(next() % b.size());
            } else {
                // Mostly the headers, where the counts and sizes are.
                for (int k = 0; k < 1 + round % 4; ++k) {
                    size_t at = round % 3 == 1 ? next() % std::min<size_t>(b.size(), 64)
                                               : next() % b.size();
                    // Takes the top byte, because the low bits of such a generator repeat after
                    // short periods.
                    b[at] = static_cast<u8>(next() >> 24);
                }
            }
            std::string path = files.write(source.name, b);
            std::unique_ptr<codec::Decoder> d;
            std::string ext = fs::getExtension(path, kFs);
            if (ext == "wiive")
                d = std::make_unique<codec::WiiveDecoder>(path, kFs);
            if (ext == "wav")
                d = std::make_unique<codec::WavDecoder>(path, kFs);
            if (ext == "kxadpcm")
                d = std::make_unique<codec::KXAdpcmDecoder>(path, kFs);
            if (ext == "ogg")
                d = std::make_unique<codec::ogg::OggDecoder>(path, kFs);
            ASSERT_TRUE(d);
            for (int pass = 0; pass < 2; ++pass) {
                // The first pass decodes interleaved S16, the second per-channel Float, both to
                // three channels where the sources have two. The results are dropped: the test is
                // about the memory touched on the way.
                decodeAll(*d, pass ? SampleType::Float : SampleType::S16, 3, 257, pass == 1, 20000);
                // The answer is ignored, since a damaged file may refuse to rewind. The second
                // pass has to stay within bounds either way.
                d->rewind();
            }
        }
    }
}

}  // namespace
}  // namespace kx::test
