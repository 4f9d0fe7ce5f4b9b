/*
 * Writes generated tones out as Ogg Vorbis files, decodes them with OggDecoder and holds the
 * result against libvorbisfile reading the same file directly. The fixture owns the folder the
 * files go to, and each test opens its own decoders over them. Float output is matched to the
 * reference first; the narrow integer types are then matched to that float output, so a failure
 * there points at the conversion rather than at the decoding. The remaining tests cover a target
 * wider than the stream, rewinding after the end, and files that cannot be opened as Vorbis.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "audio/codec/ogg/ogg_decoder.h"
#include "tests/audio/codec/audio_test_files.h"

namespace kx::test {
namespace {

using codec::SampleType;
using codec::ogg::OggDecoder;

// The whole file through libvorbisfile, interleaved float.
std::vector<float> referenceDecode(const std::string& path, s32& channels) {
    // Filled in by ov_fopen. When that fails the result is empty and `channels` keeps the caller's
    // value, which is why callers start it at 0.
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return out;
    // Link -1 asks for the bitstream currently being decoded, here the first one.
    channels = ov_info(&vf, -1)->channels;
    for (;;) {
        float** pcm;
        int section;
        // Returns frames per channel, often fewer than the 4096 allowed, so the loop must not take
        // a short answer for the end. Zero is the end and a negative value an error; both stop the
        // loop. `pcm` points into libvorbisfile's own planar buffers, which hold only until the
        // next call, hence the copy into interleaved order below.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0)
            break;
        for (long f = 0; f < n; ++f)
            for (s32 c = 0; c < channels; ++c)
                out.push_back(pcm[c][f]);
    }
    ov_clear(&vf);
    return out;
}

class OggDecoderTest : public ::testing::Test {
protected:
    // The name carries only the channel count, so two calls with the same count in one test name
    // the same file. The gain is applied before encoding: above 1 it drives the stream past full
    // scale.
    std::string makeFile(s32 channels, s32 frames, float gain = 1.0f) {
        std::vector<float> s = toFloat(tone(channels, frames));
        for (float& x : s)
            x *= gain;
        return files.write("t" + std::to_string(channels) + ".ogg",
                           writer::writeOggVorbis(channels, 22050, s));
    }
    AudioFiles files;
};

TEST_F(OggDecoderTest, FloatOutputMatchesLibvorbisfileInBothFormsMonoAndStereo) {
    for (s32 ch : {1, 2}) {
        std::string path = makeFile(ch, 30000);
        s32 refChannels = 0;
        std::vector<float> ref = referenceDecode(path, refChannels);
        ASSERT_EQ(refChannels, ch);
        // Clamped like our decoder clamps.
        for (float& x : ref)
            x = std::clamp(x, -1.0f, 1.0f);
        // A new decoder for each form, so both start at the first frame and must give the same
        // interleaved samples.
        for (bool perChannel : {false, true}) {
            OggDecoder d(path, kFs);
            ASSERT_EQ(d.getChannels(), ch);
            EXPECT_EQ(d.getSampleRate(), 22050);
            EXPECT_EQ(d.getBitsPerSample(), 32);
            // The length is reported as 0 although the file holds 30000 frames.
            EXPECT_EQ(d.getLength(), 0);
            EXPECT_EQ(d.getNativeSampleType(), SampleType::Float);
            std::vector<float> got =
                asSamples<float>(decodeAll(d, SampleType::Float, ch, 3001, perChannel));
            // Exact equality, with no tolerance: size, order and each float must agree with the
            // clamped reference.
            EXPECT_EQ(got, ref) << ch << " channels, perChannel " << perChannel;
        }
    }
}

TEST_F(OggDecoderTest, NarrowTypesAreTheClampedFloatTruncated) {
    // Overdriven: the decoded floats pass full scale.
    std::string path = makeFile(2, 20000, 1.4f);
    s32 refChannels = 0;
    std::vector<float> raw = referenceDecode(path, refChannels);
    // The stream itself passes full scale; our float output is clamped.
    ASSERT_TRUE(std::any_of(raw.begin(), raw.end(), [](float x) { return x > 1.0f; }));
    // The float output becomes the yardstick for the integer types, so it is first proved equal to
    // the clamped reference.
    OggDecoder f(path, kFs);
    std::vector<float> floats = asSamples<float>(decodeAll(f, SampleType::Float, 2, 4096, false));
    ASSERT_EQ(floats.size(), raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        ASSERT_EQ(floats[i], std::clamp(raw[i], -1.0f, 1.0f)) << i;
    const SampleType types[] = {SampleType::S8, SampleType::U8, SampleType::S16};
    for (SampleType type : types) {
        OggDecoder d(path, kFs);
        std::vector<u8> got = decodeAll(d, type, 2, 1234, true);
        // `got` is in bytes, so the element count is scaled by the width; the indexing below
        // relies on this size.
        ASSERT_EQ(got.size(), floats.size() * sampleWidth(type));
        // Mismatches are counted, so a broken conversion reports one number per type instead of
        // thousands of failures.
        size_t bad = 0;
        for (size_t i = 0; i < floats.size(); ++i) {
            // convertSample does not clamp, so its input has to lie within -1 to 1 here.
            float x = std::clamp(floats[i], -1.0f, 1.0f);
            if (type == SampleType::S16) {
                s16 v;
                // The samples sit in a byte vector; memcpy reads them without alignment or
                // aliasing trouble.
                std::memcpy(&v, &got[2 * i], 2);
                bad += v != codec::convertSample<SampleType::Float, SampleType::S16>(x);
            } else if (type == SampleType::S8) {
                bad += static_cast<s8>(got[i]) !=
                       codec::convertSample<SampleType::Float, SampleType::S8>(x);
            } else {
                bad += got[i] != codec::convertSample<SampleType::Float, SampleType::U8>(x);
            }
        }
        EXPECT_EQ(bad, 0u) << static_cast<int>(type);
        if (type != SampleType::S16)
            continue;
        // Beyond full scale comes out as full scale, never wrapped.
        for (size_t i = 0; i < raw.size(); ++i) {
            // Looks at the positive peaks alone. A raw 1.2, for example, is clamped to 1.0 and has
            // to come out as 32767.
            if (raw[i] <= 1.0f)
                continue;
            s16 v;
            std::memcpy(&v, &got[2 * i], 2);
            ASSERT_EQ(v, 32767) << i;
        }
    }
}

TEST_F(OggDecoderTest, MonoIntoTwoTargetChannelsGivesSilenceInTheSecond) {
    std::string path = makeFile(1, 5000);
    OggDecoder d(path, kFs);
    std::vector<s16> got = asSamples<s16>(decodeAll(d, SampleType::S16, 2, 1000, false));
    // 5000 frames in two channels make about 10000 samples; the bound keeps the loop below from
    // passing on next to nothing.
    ASSERT_GT(got.size(), 8000u);
    bool leftHasSound = false;
    // Interleaved pairs: even indices are the stream's own channel, odd ones the channel it does
    // not have, which must be written as zeros.
    for (size_t i = 0; i < got.size(); i += 2) {
        leftHasSound |= got[i] != 0;
        ASSERT_EQ(got[i + 1], 0) << i;
    }
    EXPECT_TRUE(leftHasSound);
}

TEST_F(OggDecoderTest, RewindsOnlyAfterTheEndAndDecodesTheStreamAgain) {
    std::string path = makeFile(2, 20000);
    OggDecoder d(path, kFs);
    std::vector<float> first(2 * 1000);
    // Takes 1000 frames off the front, which leaves the decoder in mid-stream, where a rewind is
    // refused. These frames are put back in front of pass1 before the comparison.
    ASSERT_EQ(d.decodeInterleaved(SampleType::Float, first.data(), 2, 1000, 0), 1000);
    EXPECT_FALSE(d.rewind());
    std::vector<float> pass1 = asSamples<float>(decodeAll(d, SampleType::Float, 2, 4096, false));
    ASSERT_TRUE(d.rewind());
    // A successful rewind uses up the end that allowed it; the stream has to be decoded to its end
    // again before the next one.
    EXPECT_FALSE(d.rewind()) << "once per end";
    std::vector<float> pass2 = asSamples<float>(decodeAll(d, SampleType::Float, 2, 4096, false));
    // The new pass is the stream again, frame for frame: no seam of
    // blocks lapped across the rewind.
    pass1.insert(pass1.begin(), first.begin(), first.end());
    EXPECT_EQ(pass2, pass1);
    EXPECT_TRUE(d.rewind());
}

TEST_F(OggDecoderTest, FilesThatAreNotOggVorbisGiveAnEmptyDecoder) {
    // The page signature appears only after 10000 other bytes, so finding it somewhere in a file
    // must not be enough.
    std::string text = files.writeText("text.ogg", std::string(10000, 'x') + "OggS but not really");
    std::string cut = files.write("cut.ogg", [&] {
        auto b = writer::writeOggVorbis(1, 8000, std::vector<float>(8000, 0.1f));
        b.resize(60);  // inside the first page
        return b;
    }());
    for (const std::string& path : {text, cut, files.path("missing.ogg")}) {
        OggDecoder d(path, kFs);
        EXPECT_EQ(d.getChannels(), 0) << path;
        EXPECT_EQ(d.getNativeSampleType(), SampleType::None);
        float out[8];
        // A decoder with no stream delivers 0 frames instead of failing in some other way, and has
        // no end to rewind from.
        EXPECT_EQ(d.decodeInterleaved(SampleType::Float, out, 1, 8, 0), 0);
        EXPECT_FALSE(d.rewind());
    }
}

}  // namespace
}  // namespace kx::test
