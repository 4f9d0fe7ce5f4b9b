// The sample_build program: every output format decodes to what the
// writers say, and bad input or options fail with a message.
#include <gtest/gtest.h>

#include "audio/codec/kxadpcm_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/codec/wiive_decoder.h"
#include "tests/audio/codec/audio_test_files.h"

namespace kx::test {
namespace {

using codec::SampleType;

// The arguments go through the shell as they are, so callers put paths in single quotes. The
// result is that of std::system, where 0 means the program ran and succeeded; its messages are
// discarded.
int run(const std::string& args) {
    std::string cmd = std::string(KX_SAMPLE_BUILD) + " " + args + " 2>/dev/null";
    return std::system(cmd.c_str());
}

TEST(SampleBuild, ConvertsIntoEveryFormat) {
    AudioFiles files;
    auto s = tone(2, 3000);
    std::string in = files.write("in.wav", writer::writePcmWav(2, 22050, 16, s));
    writer::ImaWavOptions ima;
    // Must equal the --block-align of the case below, because the expected samples depend on how
    // the blocks are cut.
    ima.blockAlign = 512;
    const struct {
        std::string args;
        std::string out;
        // The formats that keep 16-bit samples must return the input itself; the ADPCM ones must
        // return what the test's writer says its own encoding decodes to.
        std::vector<s16> want;
    } cases[] = {
        {"--block-frames 300", "out.wiive", s},
        {"", "out.kxadpcm", writer::writeKXAdpcm(2, 22050, s).decoded},
        {"--ima --block-align 512", "out.wav", writer::writeImaWav(2, 22050, s, ima).decoded},
        {"", "copy.wav", s},
    };
    for (const auto& c : cases) {
        std::string out = files.path(c.out);
        ASSERT_EQ(run(c.args + " '" + in + "' '" + out + "'"), 0) << c.out;
        std::unique_ptr<codec::Decoder> d;
        // The extension of the output picks the decoder, as it is the output name that tells the
        // program which format to write.
        if (c.out.ends_with(".wiive"))
            d = std::make_unique<codec::WiiveDecoder>(out, kFs);
        if (c.out.ends_with(".kxadpcm"))
            d = std::make_unique<codec::KXAdpcmDecoder>(out, kFs);
        if (c.out.ends_with(".wav"))
            d = std::make_unique<codec::WavDecoder>(out, kFs);
        // Fatal, because the decoding below assumes two channels.
        ASSERT_EQ(d->getChannels(), 2) << c.out;
        EXPECT_EQ(d->getSampleRate(), 22050) << c.out;
        EXPECT_EQ(asSamples<s16>(decodeAll(*d, SampleType::S16, 2, 1000, false)), c.want) << c.out;
    }
}

TEST(SampleBuild, RefusesBadInputAndOptions) {
    AudioFiles files;
    std::string in = files.write("in.wav", writer::writePcmWav(1, 8000, 16, tone(1, 100)));
    std::string text = files.writeText("text.wav", "not a wave");
    // Already quoted for the shell, unlike the other paths.
    const std::string out = "'" + files.path("out.wiive") + "'";
    EXPECT_NE(run("'" + text + "' " + out), 0);
    EXPECT_NE(run("'" + files.path("none.wav") + "' " + out), 0);
    // The input is good here; the extension of the output is what gets refused.
    EXPECT_NE(run("'" + in + "' '" + files.path("out.mp3") + "'"), 0);
    EXPECT_NE(run("--bits 12 '" + in + "' " + out), 0);
    EXPECT_NE(run("--block-frames 0 '" + in + "' " + out), 0);
    // No output path at all.
    EXPECT_NE(run("'" + in + "'"), 0);
    // A refused run must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(files.path("out.wiive")));
}

}  // namespace
}  // namespace kx::test
