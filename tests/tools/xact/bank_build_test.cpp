// The bank build: WAV files in, settings and banks out that the cue engine
// loads and plays; faulty manifests and samples are named and write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "port/xact3/cue_engine.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/audio/sample_writer.h"
#include "tools/xact/bank_build.h"
#include "tools/xact/xact_writer.h"

namespace kx::tools::xact {
namespace {

using Bytes = std::vector<u8>;

// A sawtooth that differs from sample to sample and needs no input file. It passes the 16-bit
// range on purpose: sample 885 is 32745, and sample 886, 32782, wraps to -32754.
std::vector<s16> ramp(size_t samples) {
    std::vector<s16> s(samples);
    for (size_t i = 0; i < samples; ++i)
        s[i] = static_cast<s16>(i * 37);
    return s;
}

// A file that cannot be opened gives empty bytes and no error here; the checks on the loaded banks
// then fail.
Bytes readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 200 samples count both channels together, so 16-bit files hold 400 bytes of data whether
// mono or stereo, and the 8-bit one 200.
TEST(WavReader, ReadsPcmAndRefusesTheRest) {
    const std::vector<s16> samples = ramp(200);
    audio::WavOptions extra;
    extra.before.push_back({"LIST", {1, 2, 3}});  // odd length: padded
    extra.after.push_back({"cue ", {0, 0, 0, 0}});
    Bytes truncated = audio::writePcmWav(1, 8000, 16, samples);
    // The header still announces the full data, so the reader has to compare the chunk's size with
    // what the file really holds.
    truncated.resize(truncated.size() - 10);
    const struct {
        const char* what;
        Bytes file;
        bool ok;
        s32 channels, rate, bits;
        size_t bytes;
    } cases[] = {
        {"mono 16-bit", audio::writePcmWav(1, 22050, 16, samples), true, 1, 22050, 16, 400},
        {"stereo 8-bit", audio::writePcmWav(2, 8000, 8, samples), true, 2, 8000, 8, 200},
        {"chunks around", audio::writePcmWav(2, 11025, 16, samples, extra), true, 2, 11025, 16,
         400},
        {"data cut short", truncated, false, 0, 0, 0, 0},
        {"IMA ADPCM", audio::writeImaWav(1, 8000, samples).file, false, 0, 0, 0, 0},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, 0, 0},
        {"no chunks", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        WaveDesc w;
        // Refused files end here: the fields of w are checked only after a successful read.
        ASSERT_EQ(readPcmWav(c.file, w), c.ok) << c.what;
        if (!c.ok)
            continue;
        EXPECT_EQ(w.channels, c.channels) << c.what;
        EXPECT_EQ(w.sampleRate, c.rate) << c.what;
        EXPECT_EQ(w.bitsPerSample, c.bits) << c.what;
        EXPECT_EQ(w.data.size(), c.bytes) << c.what;
    }
}

// Each test gets its own fixture and so its own folder, with the samples written anew.
class BankBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2205 samples at 22050 Hz last 0.1 s. The wind is stereo, so its 4410 samples at 11025 Hz
        // last 0.2 s. The ADPCM file is a valid WAV that the build must still refuse.
        save("beep.wav", audio::writePcmWav(1, 22050, 16, ramp(2205)));
        save("wind.wav", audio::writePcmWav(2, 11025, 8, ramp(4410)));
        save("adpcm.wav", audio::writeImaWav(1, 8000, ramp(1000)).file);
    }
    void save(const std::string& name, const Bytes& bytes) {
        folder.writeFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // Overwrites the previous manifest, so a test can call it once per case. The manifests name
    // the WAV files without a folder, as they lie beside sound.txt.
    std::string manifest(const std::string& text) {
        folder.writeFile("sound.txt", text);
        return folder.path() + "/sound.txt";
    }
    // Only names the folder. It must not be created here, since the fault test takes its existence
    // as a sign that something was written.
    std::string out() const { return folder.path() + "/out"; }

    kx::testing::TempFolder folder;
};

// Follows the whole path: the manifest is built, the files are read back from disk, and the engine
// loads and plays them. Two cues on one WAV and a second bank show that waves are shared and that
// cue names belong to their bank.
TEST_F(BankBuildTest, BuiltBanksPlayInTheEngine) {
    const std::string m = manifest(
        "# the game's banks\n"
        "settings game.xgs\n"
        "bank sfx\n"
        "cue beep Effects beep.wav\n"
        "cue beep2 Effects beep.wav\n"
        "\n"
        "bank ambient\n"
        "cue forest_falls Ambient wind.wav loop\n");
    std::string error;
    ASSERT_TRUE(buildFromManifest(m, out(), error)) << error;

    // The settings keep the name given in the manifest; each bank gives a .xwb of waves and a .xsb
    // of cues under its own name.
    const Bytes xgs = readBack(out() + "/game.xgs");
    const Bytes sfxWaves = readBack(out() + "/sfx.xwb");
    const Bytes sfxCues = readBack(out() + "/sfx.xsb");
    const Bytes ambWaves = readBack(out() + "/ambient.xwb");
    const Bytes ambCues = readBack(out() + "/ambient.xsb");
    namespace x3 = port::xact3;
    x3::WaveBankInfo info;
    ASSERT_TRUE(x3::checkWaveBank(sfxWaves.data(), sfxWaves.size(), info));
    EXPECT_EQ(info.entryCount, 1u);  // both cues share the one wave

    auto engine = x3::CueEngine::create();
    ASSERT_EQ(engine->initialize(250, xgs), x3::kOk);
    // Declared after the engine and the byte buffers, so the banks are destroyed first, before
    // what they were made from.
    std::unique_ptr<x3::WaveBank> w1, w2;
    std::unique_ptr<x3::SoundBank> s1, s2;
    ASSERT_EQ(engine->createInMemoryWaveBank(sfxWaves.data(), sfxWaves.size(), w1), x3::kOk);
    ASSERT_EQ(engine->createInMemoryWaveBank(ambWaves.data(), ambWaves.size(), w2), x3::kOk);
    ASSERT_EQ(engine->createSoundBank(sfxCues.data(), sfxCues.size(), s1), x3::kOk);
    ASSERT_EQ(engine->createSoundBank(ambCues.data(), ambCues.size(), s2), x3::kOk);
    // Indices follow the manifest: beep is 0, beep2 is 1.
    EXPECT_EQ(s1->getCueIndex("beep2"), 1);
    EXPECT_EQ(s2->getCueIndex("beep"), x3::kIndexInvalid);
    EXPECT_EQ(s1->play(s1->getCueIndex("beep2")), x3::kOk);
    std::unique_ptr<x3::Cue> wind;
    // prepare hands over the cue, where play on the bank returns only a result; the test needs the
    // object to ask for its state.
    ASSERT_EQ(s2->prepare(s2->getCueIndex("forest_falls"), wind), x3::kOk);
    EXPECT_EQ(wind->play(), x3::kOk);
    engine->doWork();
    // Pausing the category must reach the cue through the "Ambient" named in its manifest line.
    EXPECT_EQ(engine->pause(engine->getCategory("Ambient"), true), x3::kOk);
    // The state is a set of bits, so the paused one is tested alone and others may be set with it.
    EXPECT_TRUE(wind->getState() & x3::kStatePaused);
}

// The messages hold ":line:" where a line is to blame. An empty bank shows only once the manifest
// has been read, so that message has no number. The long bank name has 64 bytes, one over the
// limit.
TEST_F(BankBuildTest, FaultsAreNamedAndWriteNothing) {
    const struct {
        const char* manifest;
        const char* message;
    } cases[] = {
        {"settings a.xgs\ncue beep Effects beep.wav\n", ":2: a cue before any bank"},
        {"bank sfx\ncue beep Voices beep.wav\n", ":2: unknown category Voices"},
        {"bank sfx\ncue beep Effects missing.wav\n", ":2: cannot read missing.wav"},
        {"bank sfx\ncue beep Effects adpcm.wav\n",
         ":2: adpcm.wav is not an 8 or 16-bit PCM WAV file"},
        {"bank sfx\ncue beep Effects beep.wav\ncue beep Ambient wind.wav\n",
         ":3: cue beep given twice"},
        {"bank sfx\ncue beep Effects beep.wav forever\n", ":2: expected cue"},
        {"bank sfx\nbank sfx\n", ":2: bank sfx given twice"},
        {"bank 0123456789012345678901234567890123456789012345678901234567890123\n",
         ":1: a bank name has at most 63 bytes"},
        {"sound beep.wav\n", ":1: unknown entry sound"},
        {"settings a.xgs\nbank empty\n", "bank empty has no cues"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(buildFromManifest(manifest(c.manifest), out(), error)) << c.manifest;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Several cases begin with a valid settings or bank line, so this holds only if the build
        // checks the whole manifest before it writes. As the cases share one output folder, a file
        // left by one would fail those after it too.
        EXPECT_FALSE(std::filesystem::exists(out())) << c.manifest;
    }
    // A manifest that does not exist is reported in the same way, through error and a false
    // result.
    std::string error;
    EXPECT_FALSE(buildFromManifest(folder.path() + "/none.txt", out(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace kx::tools::xact
