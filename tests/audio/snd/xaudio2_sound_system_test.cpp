// The XAudio2 back end's voice, buffer and stream logic over a test double
// of the voice engine: buffers are played out by the test, not in real time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "audio/snd/snd.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "tests/audio/snd/fake_audio_engine.h"
#include "tests/audio/snd/test_sources.h"

namespace kx::snd {
namespace {

using test::FakeAudio;
using test::FakeAudioEngine;
using test::FakeVoice;
using test::RampSource;
namespace xa = port::xaudio2;

// The id the fixture's system is registered under by create, and the one the tests create their
// handles with.
constexpr s32 kId = 0;

// The system owns its engine, so a test reaches the voices through `audio`, where each FakeVoice
// enters itself when created. Time moves only when a test calls finishBuffer, which runs the
// callbacks; the next updateStream then reacts to them. With RampSource's defaults a buffer holds
// 100 stereo frames of 16 bits, that is 200 samples.
class XAudio2SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = XAudio2SoundSystem::create(kId, std::make_unique<FakeAudioEngine>(audio));
        ASSERT_TRUE(system);
    }
    StreamPtr playing() {
        // Checked with EXPECT because gtest's ASSERT macros return without a value, which a
        // function returning a stream does not allow.
        StreamPtr s = createStream(&source, kId);
        EXPECT_TRUE(s);
        EXPECT_TRUE(playStream(s));
        return s;
    }
    // Indexes the voices alive now, in creation order. at() throws for a missing voice instead of
    // reading past the end.
    FakeVoice& voice(size_t i = 0) { return *audio.voices.at(i); }
    // Samples of one submitted buffer, as 16-bit values.
    static std::vector<s16> samples(const FakeVoice::Submitted& s) {
        // Reads the copy taken at submission, so a later refill of the same memory does not change
        // what a test sees.
        std::vector<s16> out(s.bytes.size() / 2);
        std::memcpy(out.data(), s.bytes.data(), out.size() * 2);
        return out;
    }

    // Must stay declared before the system: members are destroyed in reverse order, and each voice
    // takes itself out of `audio` as it dies.
    FakeAudio audio;
    RampSource source;
    std::shared_ptr<XAudio2SoundSystem> system;
};

TEST_F(XAudio2SystemTest, SecondSystemUnderTheSameIdFails) {
    // The refused system gets an engine of its own over the same `audio`; the id must still belong
    // to the first system afterwards.
    EXPECT_FALSE(XAudio2SoundSystem::create(kId, std::make_unique<FakeAudioEngine>(audio)));
    EXPECT_TRUE(hasSoundSystem(kId));
    EXPECT_TRUE(capabilityFlag4(kId));
    EXPECT_TRUE(capabilityFlag5(kId));
}

TEST_F(XAudio2SystemTest, PlayQueuesTwoBuffersAndStarts) {
    StreamPtr s = playing();
    ASSERT_EQ(audio.voices.size(), 1u);
    EXPECT_EQ(voice().queue.size(), 2u);
    EXPECT_EQ(voice().starts, 1);
    EXPECT_EQ(voice().maxRatio, 2.0f);
    const std::vector<s16> first = samples(voice().queue[0]);
    ASSERT_EQ(first.size(), 200u);
    EXPECT_EQ(first[0], RampSource::sample(0, 0));
    // The last sample is frame 99 of the right channel: 1 + 99 + 1000 = 1100. The second buffer
    // carries on at frame 100 without a gap.
    EXPECT_EQ(first[199], RampSource::sample(99, 1));
    EXPECT_EQ(samples(voice().queue[1])[0], RampSource::sample(100, 0));
    EXPECT_FALSE(playStream(s));  // already playing
}

TEST_F(XAudio2SystemTest, RefillsOnlyWhatThePlayerHasPlayed) {
    StreamPtr s = playing();
    // Nothing has been played yet, so the update leaves the source alone.
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, 2);
    voice().finishBuffer();
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, 3);
    EXPECT_EQ(voice().queue.size(), 2u);
    // Two ends before one update: the update has to refill both, taking the fills from 3 to 5. The
    // fifth fill covers frames 400 to 499, and its buffer is the last in the queue.
    voice().finishBuffer();
    voice().finishBuffer();
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, 5);
    EXPECT_EQ(samples(voice().queue[1])[0], RampSource::sample(400, 0));
}

TEST_F(XAudio2SystemTest, BufferEndsReportedFromAnotherThread) {
    StreamPtr s = playing();
    for (int round = 0; round < 20; ++round) {
        // The end callback runs on another thread while updateStream stays on this one. The join
        // orders the two, so each update must see exactly one finished buffer: 2 + 20 fills in the
        // end.
        std::thread engineThread([&] { voice().finishBuffer(); });
        engineThread.join();
        EXPECT_TRUE(updateStream(s));
    }
    EXPECT_EQ(source.fills, 22);
}

TEST_F(XAudio2SystemTest, ShortFillEndsTheStream) {
    // Fills of 100, 100 and 50 frames. The third is short, which is how the system learns that the
    // source has run out.
    source.totalFrames = 250;
    StreamPtr s = playing();
    voice().finishBuffer();
    EXPECT_TRUE(updateStream(s));
    ASSERT_EQ(voice().queue.size(), 2u);
    // Only the short buffer carries the end flag, and its play length is cut to the 50 frames
    // delivered; the full buffer ahead of it has no flag.
    const auto& last = voice().queue[1];
    EXPECT_EQ(last.buffer.playLength, 50u);
    EXPECT_EQ(last.buffer.flags, xa::kEndOfStream);
    EXPECT_EQ(voice().queue[0].buffer.flags, 0u);
    voice().finishBuffer();
    voice().finishBuffer();  // the end: the stream's end callback runs
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, 3);
    // The end travelled with the last buffer, so the voice needed no separate call for it.
    EXPECT_EQ(voice().discontinuities, 0);
}

TEST_F(XAudio2SystemTest, ExactMultipleEndsWithAnEmptyFill) {
    // Exactly two full buffers, so neither of them shows that the source is finished.
    source.totalFrames = 200;
    StreamPtr s = playing();
    voice().finishBuffer();
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, 3);
    // The third fill delivers 0 frames and there is no buffer to flag, so the end is reported
    // through discontinuity(). The queue keeps just the second buffer.
    EXPECT_EQ(voice().discontinuities, 1);
    EXPECT_EQ(voice().queue.size(), 1u);
    voice().finishBuffer();
    EXPECT_TRUE(updateStream(s));
    // Once the end is known, a finished buffer no longer leads to a fill.
    EXPECT_EQ(source.fills, 3);
}

TEST_F(XAudio2SystemTest, UnfilledPartsOfABufferAreSilent) {
    StreamPtr s = playing();
    source.writtenChannels = 1;  // from now on the right channel is left unwritten
    // Both buffers from the start, with both channels written, have to go so that the queue holds
    // only refills. The ramp is never 0, so old samples left in reused memory would show up on the
    // right.
    voice().finishBuffer();
    voice().finishBuffer();
    EXPECT_TRUE(updateStream(s));
    for (const auto& sub : voice().queue) {
        const std::vector<s16> v = samples(sub);
        // Samples are interleaved: frame f has its left sample at 2 * f and its right one at 2 * f
        // + 1.
        for (size_t f = 0; f < v.size() / 2; ++f) {
            EXPECT_NE(v[2 * f], 0);
            ASSERT_EQ(v[2 * f + 1], 0) << "stale right channel at frame " << f;
        }
    }
}

TEST_F(XAudio2SystemTest, PauseResumeAndStop) {
    StreamPtr s = playing();
    EXPECT_TRUE(pauseStream(s));
    // Pausing twice succeeds, but the voice is stopped only once.
    EXPECT_TRUE(pauseStream(s));
    EXPECT_EQ(voice().stops, 1);
    EXPECT_TRUE(isStreamPaused(s));
    // Stopping a paused stream does not stop the voice again but flushes it.
    EXPECT_TRUE(stopStream(s));
    EXPECT_EQ(voice().stops, 1);
    // The flush reports the queued buffers as ended, so their callbacks arrive while stopStream is
    // still running.
    EXPECT_EQ(voice().flushes, 1);
    EXPECT_TRUE(voice().queue.empty());
    EXPECT_FALSE(isStreamPlaying(s));
    // After a stop the stream counts as neither playing nor paused, and stop, pause and update all
    // refuse.
    EXPECT_FALSE(stopStream(s));
    EXPECT_FALSE(pauseStream(s));
    EXPECT_FALSE(updateStream(s));
}

TEST_F(XAudio2SystemTest, ResumeStartsThePausedVoice) {
    StreamPtr s = playing();
    EXPECT_TRUE(resumeStream(s));  // not paused: nothing to do
    EXPECT_EQ(voice().starts, 1);
    EXPECT_TRUE(pauseStream(s));
    EXPECT_TRUE(resumeStream(s));
    // One start from playStream and one from the resume that followed a pause; the resume of a
    // running stream added none.
    EXPECT_EQ(voice().starts, 2);
    EXPECT_FALSE(isStreamPaused(s));
}

TEST_F(XAudio2SystemTest, FailingVoiceCallsAnswerFalse) {
    StreamPtr s = createStream(&source, kId);
    voice().failSubmit = true;
    EXPECT_FALSE(playStream(s));
    voice().failSubmit = false;
    voice().failStop = true;
    // The update is accepted, unlike after a stop: the failed play has left the stream in its
    // playing state.
    EXPECT_TRUE(updateStream(s));
    // The paused state follows the voice: if the voice does not stop, the stream does not count as
    // paused, and stopStream fails on the same call.
    EXPECT_FALSE(pauseStream(s));
    EXPECT_FALSE(isStreamPaused(s));
    EXPECT_FALSE(stopStream(s));
}

TEST_F(XAudio2SystemTest, StreamVolume) {
    StreamPtr s = playing();
    EXPECT_TRUE(setStreamVolume(s, 0.5f));
    // FakeVoice takes any volume, so the limit is the system's own. It holds for both signs, and a
    // refused value leaves the earlier 0.5 in place.
    EXPECT_FALSE(setStreamVolume(s, 33554432.0f));  // 2^25
    EXPECT_FALSE(setStreamVolume(s, -33554432.0f));
    EXPECT_EQ(getStreamVolume(s), 0.5f);
    EXPECT_TRUE(setStreamVolumeDb(s, -20.0f));
    EXPECT_NEAR(getStreamVolume(s), 0.1f, 1e-6f);
    EXPECT_NEAR(getStreamVolumeDb(s), -20.0f, 1e-4f);
    EXPECT_TRUE(setStreamVolume(s, 0.0f));
    // Zero amplitude has no finite decibel value, so the floor is returned.
    EXPECT_EQ(getStreamVolumeDb(s), kMinVolumeDb);
}

// One stream format and what is expected of it. The tag and the mask are compared only when the
// format is accepted.
struct FormatCase {
    s32 channels, rate, bits;
    bool accepted;
    u16 tag;
    u32 mask;
};

// Cases go by their values: printed as raw bytes they would show the padding.
std::string formatName(const FormatCase& c) {
    return std::to_string(c.channels) + "ch_" + std::to_string(c.rate) + "Hz_" +
           std::to_string(c.bits) + "bit";
}
// gtest finds this overload through the argument's namespace, so it has to stay in the same one as
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << formatName(c);
}

class StreamFormatTest : public XAudio2SystemTest,
                         public ::testing::WithParamInterface<FormatCase> {};

TEST_P(StreamFormatTest, LimitsAndWaveFormat) {
    const FormatCase& c = GetParam();
    source.channels = c.channels;
    source.writtenChannels = c.channels;
    source.rate = c.rate;
    source.bits = c.bits;
    StreamPtr s = createStream(&source, kId);
    ASSERT_EQ(static_cast<bool>(s), c.accepted);
    if (!c.accepted) {
        // A refused format must be turned down before the engine is asked for a voice.
        EXPECT_TRUE(audio.voices.empty());
        return;
    }
    const xa::WaveFormat& f = voice().format;
    EXPECT_EQ(f.formatTag, c.tag);
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.samplesPerSec, static_cast<u32>(c.rate));
    // A block is one frame over all channels: 24 bits and 6 channels give 3 * 6 = 18 bytes, and at
    // 48000 Hz 864000 bytes per second.
    EXPECT_EQ(f.blockAlign, c.bits / 8 * c.channels);
    EXPECT_EQ(f.avgBytesPerSec, static_cast<u32>(c.bits / 8 * c.channels * c.rate));
    EXPECT_EQ(f.bitsPerSample, c.bits);
    EXPECT_EQ(f.channelMask, c.mask);
    if (c.tag == xa::kFormatExtensible) {
        EXPECT_EQ(f.validBitsPerSample, c.bits);
    }
}

// The cases sit on both sides of each limit: 1 to 64 channels and 1000 to 200000 Hz pass. 24 bits
// are refused for 2 channels but accepted for 6, where the format is extensible. A mask has one
// bit per channel, so 0x63F has eight; 64 channels get 0. The names must be unique and use only
// letters, digits and underscores, as gtest requires of test names.
INSTANTIATE_TEST_SUITE_P(
    Formats, StreamFormatTest,
    ::testing::Values(FormatCase{0, 8000, 16, false, 0, 0}, FormatCase{65, 8000, 16, false, 0, 0},
                      FormatCase{1, 999, 16, false, 0, 0}, FormatCase{1, 200001, 16, false, 0, 0},
                      FormatCase{2, 8000, 12, false, 0, 0}, FormatCase{2, 8000, 24, false, 0, 0},
                      FormatCase{6, 8000, 20, false, 0, 0}, FormatCase{6, 8000, 40, false, 0, 0},
                      FormatCase{1, 1000, 8, true, xa::kFormatPcm, 0},
                      FormatCase{2, 200000, 16, true, xa::kFormatPcm, 0},
                      FormatCase{3, 8000, 32, true, xa::kFormatExtensible, 0x7},
                      FormatCase{6, 48000, 24, true, xa::kFormatExtensible, 0x3F},
                      FormatCase{8, 48000, 16, true, xa::kFormatExtensible, 0x63F},
                      FormatCase{64, 8000, 8, true, xa::kFormatExtensible, 0}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return formatName(info.param); });

TEST_F(XAudio2SystemTest, StreamWithoutAVoiceFails) {
    audio.refuseVoices = true;
    EXPECT_FALSE(createStream(&source, kId));
    // Voices are allowed again below, so the second failure comes from the empty buffer size
    // alone.
    source.framesPerBuffer = 0;
    audio.refuseVoices = false;
    EXPECT_FALSE(createStream(&source, kId));
}

class XAudio2VoiceTest : public XAudio2SystemTest {
protected:
    // Makes a mono 16-bit buffer at 8000 Hz. The last argument is false, so the caller keeps its
    // data; the local vector is gone on return, and the buffer has to hold a copy.
    BufferPtr tone(s32 frames = 50) {
        BufferPtr b = createBuffer(kId);
        std::vector<s16> data(frames, 1234);
        EXPECT_TRUE(setBufferData(b, data.data(), frames, 1, 16, 8000, false));
        return b;
    }
};

TEST_F(XAudio2VoiceTest, VoicePlaysItsBufferOnce) {
    VoicePtr v = createVoice(0, kId);
    BufferPtr b = tone();
    EXPECT_FALSE(playVoice(v, false));  // no buffer yet
    ASSERT_TRUE(setVoiceBuffer(v, b));
    EXPECT_EQ(getVoiceBuffer(v), b);
    EXPECT_EQ(voice().format.formatTag, xa::kFormatPcm);
    EXPECT_TRUE(playVoice(v, false));
    EXPECT_FALSE(playVoice(v, false));
    // Refused even though it is the same buffer: a voice must end or be stopped before its buffer
    // can be set.
    EXPECT_FALSE(setVoiceBuffer(v, b));  // not while playing
    ASSERT_EQ(voice().queue.size(), 1u);
    EXPECT_EQ(voice().queue[0].buffer.loopCount, 0u);
    // The whole sound is one buffer with the end flag, which makes finishBuffer report the end of
    // the stream as well.
    EXPECT_EQ(voice().queue[0].buffer.flags, xa::kEndOfStream);
    EXPECT_EQ(samples(voice().queue[0])[49], 1234);
    EXPECT_TRUE(isVoicePlaying(v));
    voice().finishBuffer();
    // The end callbacks alone change this answer; voices need no update call, and the buffer stays
    // set for the next play.
    EXPECT_FALSE(isVoicePlaying(v));
    EXPECT_TRUE(playVoice(v, false));
}

TEST_F(XAudio2VoiceTest, LoopingVoiceStopsAndCanPlayAgain) {
    VoicePtr v = createVoice(0, kId);
    // The test keeps no reference to this buffer, so the voice has to keep it alive.
    ASSERT_TRUE(setVoiceBuffer(v, tone(50)));
    EXPECT_TRUE(playVoice(v, true));
    EXPECT_EQ(voice().queue[0].buffer.loopCount, xa::kLoopInfinite);
    // The loop spans all 50 frames.
    EXPECT_EQ(voice().queue[0].buffer.loopLength, 50u);
    EXPECT_TRUE(pauseVoice(v));
    EXPECT_TRUE(isVoicePaused(v));
    EXPECT_TRUE(resumeVoice(v));
    EXPECT_FALSE(isVoicePaused(v));
    EXPECT_TRUE(stopVoice(v));
    // A looping buffer has no end of its own, so the stop has to flush it out of the queue before
    // the voice can be played again.
    EXPECT_EQ(voice().flushes, 1);
    EXPECT_FALSE(isVoicePlaying(v));
    EXPECT_TRUE(playVoice(v, false));
}

TEST_F(XAudio2VoiceTest, FrequencyPitchAndVolume) {
    VoicePtr v = createVoice(0, kId);
    // The frequency is the buffer's sample rate times the pitch ratio, so without a buffer there
    // is none to report.
    EXPECT_EQ(getVoiceFrequency(v), 0);
    ASSERT_TRUE(setVoiceBuffer(v, tone()));
    EXPECT_EQ(getVoiceFrequency(v), 8000);
    // 16000 / 8000 gives a ratio of 2.0, one octave or 12 semitones up. Going 12 down from the
    // original gives 0.5 and so 4000 Hz.
    EXPECT_TRUE(setVoiceFrequency(v, 16000));
    EXPECT_FLOAT_EQ(getVoicePitch(v), 2.0f);
    EXPECT_FLOAT_EQ(getVoicePitchSemitones(v), 12.0f);
    EXPECT_TRUE(setVoicePitchSemitones(v, -12.0f));
    EXPECT_EQ(getVoiceFrequency(v), 4000);
    EXPECT_FLOAT_EQ(getVoiceVolumeDb(v), 0.0f);
    EXPECT_TRUE(setVoiceVolumeDb(v, -20.0f));
    EXPECT_NEAR(getVoiceVolume(v), 0.1f, 1e-6f);
}

TEST_F(XAudio2VoiceTest, BufferDataLimits) {
    BufferPtr b = createBuffer(kId);
    std::vector<s16> data(400);
    // Each case breaks a single rule: channels, sample width, rate, zero frames, negative frames,
    // null data.
    struct Case {
        void* data;
        s32 frames, channels, bits, rate;
    } refused[] = {{data.data(), 100, 3, 16, 8000}, {data.data(), 100, 2, 24, 8000},
                   {data.data(), 100, 1, 16, 999},  {data.data(), 0, 1, 16, 8000},
                   {data.data(), -5, 1, 16, 8000},  {nullptr, 100, 1, 16, 8000}};
    for (const Case& c : refused) {
        EXPECT_FALSE(setBufferData(b, c.data, c.frames, c.channels, c.bits, c.rate, false));
        // A refused call leaves the buffer empty, with no part of the format taken over.
        EXPECT_EQ(getBufferLength(b), 0);
        EXPECT_EQ(getBufferChannels(b), 0);
    }
    EXPECT_TRUE(setBufferData(b, data.data(), 100, 2, 8, 22050, false));
    EXPECT_EQ(getBufferLength(b), 100);
    EXPECT_EQ(getBufferChannels(b), 2);
    EXPECT_EQ(getBufferBitsPerSample(b), 8);
    EXPECT_EQ(getBufferSampleRate(b), 22050);
    // Taken over: the buffer frees the block itself.
    EXPECT_TRUE(setBufferData(b, new u8[64](), 32, 1, 16, 8000, true));
    EXPECT_EQ(getBufferLength(b), 32);
}

TEST_F(XAudio2VoiceTest, HandlesOutlivingTheSystemReleaseTheirVoices) {
    VoicePtr v = createVoice(0, kId);
    BufferPtr b = tone();
    ASSERT_TRUE(setVoiceBuffer(v, b));
    StreamPtr s = playing();
    EXPECT_EQ(audio.voices.size(), 2u);
    // The voice, buffer and stream handles are still held here. They stay valid objects, but calls
    // through them give the neutral answers.
    system.reset();
    EXPECT_TRUE(audio.voices.empty());  // gone before the engine
    EXPECT_FALSE(playVoice(v, false));
    EXPECT_FALSE(updateStream(s));
    EXPECT_EQ(getBufferLength(b), 0);
}

}  // namespace
}  // namespace kx::snd
