// Streams and voices through the real FAudio on SDL's dummy driver, with
// buffers of a few tens of milliseconds so that the tests stay short.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "audio/snd/snd.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "tests/audio/snd/test_sources.h"

namespace kx::snd {
namespace {

using test::RampSource;

// Polls `done` (updating the stream, when given) for at most two seconds.
bool pollUntil(const std::function<bool()>& done, const StreamPtr& stream = nullptr) {
    // A steady clock keeps the limit at two seconds even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        // Updating before the check lets `done` see a refill made in this same round. Refills
        // happen only inside such calls, so a stream that is not passed in would run dry.
        if (stream)
            updateStream(stream);
        if (done())
            return true;
        // Short against the 50 ms buffers used here, so a finished buffer is replaced well before
        // the other one runs out.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// No engine is passed to create, so the system opens a real one and buffers play out in real time.
// The source is declared before the system and so outlives it.
class FAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = XAudio2SoundSystem::create(0);
        ASSERT_TRUE(system) << "no audio device (SDL_AUDIODRIVER=dummy expected)";
        source.channels = 1;
        source.writtenChannels = 1;
        source.framesPerBuffer = 400;  // 50 ms at 8000 Hz
    }
    RampSource source;
    std::shared_ptr<XAudio2SoundSystem> system;
};

TEST_F(FAudioTest, StreamRefillsAndEnds) {
    // 1700 frames: four full buffers of 400 and a last one of 100.
    source.totalFrames = 4 * 400 + 100;
    StreamPtr s = createStream(&source, 0);
    ASSERT_TRUE(s);
    ASSERT_TRUE(playStream(s));
    // playStream fills two buffers ahead, before any update.
    EXPECT_EQ(source.fills, 2);
    // The fifth fill delivers the remaining 100 frames and is the short one that ends the stream.
    ASSERT_TRUE(pollUntil([&] { return source.fills == 5; }, s));
    EXPECT_EQ(source.delivered, source.totalFrames);
    // At most 400 + 100 frames are still queued, 62.5 ms at 8000 Hz, so after 150 ms everything
    // has been played.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // A stream that ran out by itself still accepts updates, and a stop below, but asks its source
    // for nothing more.
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, 5);
    EXPECT_TRUE(stopStream(s));
}

TEST_F(FAudioTest, EndlessStreamKeepsRefillingAndPauses) {
    StreamPtr s = createStream(&source, 0);
    ASSERT_TRUE(playStream(s));
    // Two fills come from the start, so six mean that at least four buffers were played and
    // refilled.
    ASSERT_TRUE(pollUntil([&] { return source.fills >= 6; }, s));
    ASSERT_TRUE(pauseStream(s));
    // Longer than the 100 ms that two queued buffers last. Had the voice kept running, the update
    // below would find both played and refill them.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const int paused = source.fills;
    EXPECT_TRUE(updateStream(s));
    EXPECT_EQ(source.fills, paused);  // a paused voice plays nothing out
    ASSERT_TRUE(resumeStream(s));
    EXPECT_TRUE(pollUntil([&] { return source.fills > paused; }, s));
    EXPECT_TRUE(setStreamVolume(s, 0.25f));
    EXPECT_FLOAT_EQ(getStreamVolume(s), 0.25f);
}

// Above two channels the engine gets an extensible format; it takes every
// sample width the system accepts.
TEST_F(FAudioTest, WideExtensibleStreamsPlay) {
    const struct { s32 channels, bits; } cases[] = {{3, 8}, {6, 16}, {3, 24}, {4, 32}, {8, 16}};
    for (const auto& c : cases) {
        source.channels = source.writtenChannels = c.channels;
        source.bits = c.bits;
        // The source is shared by all cases, so its count starts again; four fills then mean two
        // at the start and two refills by this stream.
        source.fills = 0;
        StreamPtr s = createStream(&source, 0);
        ASSERT_TRUE(s) << c.channels << " channels, " << c.bits << " bits";
        ASSERT_TRUE(playStream(s));
        EXPECT_TRUE(pollUntil([&] { return source.fills >= 4; }, s))
            << c.channels << " channels, " << c.bits << " bits";
    }
}

TEST_F(FAudioTest, VoiceEndsByItselfUnlessLooping) {
    // 400 mono frames at 8000 Hz last 50 ms.
    std::vector<s16> tone(400, 3000);
    BufferPtr b = createBuffer(0);
    ASSERT_TRUE(setBufferData(b, tone.data(), 400, 1, 16, 8000, false));
    VoicePtr v = createVoice(0, 0);
    ASSERT_TRUE(setVoiceBuffer(v, b));
    ASSERT_TRUE(playVoice(v, false));
    // No stream is passed, so nothing is updated while waiting: the voice has to notice its own
    // end.
    EXPECT_TRUE(pollUntil([&] { return !isVoicePlaying(v); }));

    // The buffer is still set from the first run and need not be given again.
    ASSERT_TRUE(playVoice(v, true));
    // Three times the buffer's length, so a voice that did not loop would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(isVoicePlaying(v));
    EXPECT_TRUE(stopVoice(v));
    EXPECT_FALSE(isVoicePlaying(v));
}

}  // namespace
}  // namespace kx::snd
