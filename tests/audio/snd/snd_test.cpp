// The registry, the free functions and the handles' lifetime, against a
// minimal back end that counts what reaches it.
#include <gtest/gtest.h>

#include <functional>

#include "audio/snd/snd.h"

namespace kx::snd {
namespace {

// CountedData objects alive in the whole process. A test must end with this at 0, or TearDown
// reports the leak.
int gDataAlive = 0;

// Does nothing but move gDataAlive, so the count tells whether a handle's data has been freed
// without looking inside the handle.
struct CountedData : PlatformData {
    CountedData() { ++gDataAlive; }
    ~CountedData() override { --gDataAlive; }
};

// The create overrides attach a CountedData to the handle and the destroy overrides take it off
// again. Play, stop and the playing queries answer true whatever the state, so a false from the
// free functions cannot have come from this back end.
class CountingSystem : public SoundSystem {
public:
    explicit CountingSystem(s32 id) : SoundSystem(id) {}
    // Called from this destructor because virtual calls made once the base destructor runs no
    // longer reach the overrides of this class.
    ~CountingSystem() override { destroyAllHandles(); }

    bool createVoice(Voice& v, s32) override { return create(v); }
    bool destroyVoice(Voice& v) override { return destroy(v); }
    bool playVoice(Voice&, bool) override { return true; }
    bool stopVoice(Voice&) override { return true; }
    bool isVoicePlaying(Voice&) override { return true; }
    BufferPtr getVoiceBuffer(Voice&) override { return nullptr; }
    bool setVoiceBuffer(Voice&, const BufferPtr&) override { return true; }
    float getVoicePitch(Voice&) override { return pitch; }
    // The comma operator stores the value, then answers true. The voice is ignored: one pitch and
    // one volume serve every voice, and tests read or set them directly on the system.
    bool setVoicePitch(Voice&, float r) override { return pitch = r, true; }
    float getVoiceVolume(Voice&) override { return volume; }
    bool setVoiceVolume(Voice&, float v) override { return volume = v, true; }
    bool createBuffer(Buffer& b) override { return create(b); }
    bool destroyBuffer(Buffer& b) override { return destroy(b); }
    bool setBufferData(Buffer&, void*, s32, s32, s32, s32, bool) override { return true; }
    s32 getBufferLength(Buffer&) override { return 1; }
    s32 getBufferChannels(Buffer&) override { return 1; }
    s32 getBufferBitsPerSample(Buffer&) override { return 16; }
    s32 getBufferSampleRate(Buffer&) override { return 8000; }
    bool createStream(Stream& s) override { return create(s); }
    bool destroyStream(Stream& s) override { return destroy(s); }
    bool playStream(Stream&) override { return true; }
    bool isStreamPlaying(Stream&) override { return true; }

    bool refuseCreate = false;
    // Counts the destroy calls that arrive here, even for a handle that has no data left.
    int destroys = 0;
    float pitch = 1.0f, volume = 1.0f;

private:
    // Handles of all three kinds come through here. A refusal returns before any data is attached,
    // so nothing has to be undone.
    bool create(Handle& h) {
        if (refuseCreate)
            return false;
        h.setPlatformData(std::make_unique<CountedData>());
        return true;
    }
    bool destroy(Handle& h) {
        ++destroys;
        // Takes the data off the handle and drops it, which brings gDataAlive down. A handle
        // without data answers false.
        return h.takePlatformData() != nullptr;
    }
};

// Only a valid source pointer is needed here, as CountingSystem never asks a stream's source for
// frames.
struct SilentSource : StreamSource {
    s32 fill(s32, s32, void**) override { return 0; }
    s32 fillInterleaved(s32, s32, void*) override { return 0; }
    s32 getBitsPerSample() const override { return 16; }
    s32 getFramesPerBuffer() const override { return 100; }
    s32 getSampleRate() const override { return 8000; }
    s32 getChannels() const override { return 1; }
};

// Each test gets a fresh system registered under id 7. Handles created in a test body are released
// when the body ends, before TearDown counts; the system member dies only after TearDown, so its
// destructor cannot hide a leaked handle from the count.
class SndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(registerSoundSystem(&system, 7)); }
    void TearDown() override { EXPECT_EQ(gDataAlive, 0); }

    CountingSystem system{7};
    SilentSource source;
};

TEST_F(SndTest, RegistryRefusesNullAndTakenIds) {
    CountingSystem second(7);
    // Id 8 is free, so the null pointer alone causes this refusal; in the next call it is the
    // taken id.
    EXPECT_FALSE(registerSoundSystem(nullptr, 8));
    EXPECT_FALSE(registerSoundSystem(&second, 7));
    EXPECT_TRUE(hasSoundSystem(7));
    VoicePtr v = createVoice(0, 7);
    ASSERT_TRUE(v);
    EXPECT_TRUE(playVoice(v, false));
    EXPECT_EQ(second.destroys, 0);  // the first system stayed in place
}

TEST_F(SndTest, DestroyedSystemUnregistersItself) {
    {
        // The inner scope ends the system's life with no call to unregisterSoundSystem, so its
        // destruction has to clear id 9.
        CountingSystem temporary(9);
        ASSERT_TRUE(registerSoundSystem(&temporary, 9));
        EXPECT_TRUE(hasSoundSystem(9));
    }
    EXPECT_FALSE(hasSoundSystem(9));
}

TEST_F(SndTest, UnknownIdsAndNullHandlesAnswerNeutrally) {
    EXPECT_FALSE(createVoice(0, 99));
    EXPECT_FALSE(createBuffer(99));
    EXPECT_FALSE(createStream(&source, 99));
    // Id 7 is registered, so this one fails for its null source.
    EXPECT_FALSE(createStream(nullptr, 7));
    EXPECT_FALSE(capabilityFlag1(99));
    EXPECT_EQ(capabilityValue3(99), 0.0f);
    // CountingSystem defines no capabilities, so these are the defaults for a registered id. They
    // differ from the answers for 99, which shows that the lookup decides.
    EXPECT_TRUE(capabilityFlag1(7));
    EXPECT_EQ(capabilityValue3(7), 1.0f);

    const VoicePtr v;
    const BufferPtr b;
    const StreamPtr s;
    // Each lambda reduces its call to a bool that is false for the neutral answer, be it false,
    // null or zero. For a null handle the decibel getter gives 0.0f, not the kMinVolumeDb floor
    // that silence gives.
    const std::function<bool()> calls[] = {
        [&] { return playVoice(v, true); },
        [&] { return stopVoice(v); },
        [&] { return isVoicePlaying(v); },
        [&] { return setVoiceBuffer(v, b); },
        [&] { return getVoiceBuffer(v) != nullptr; },
        [&] { return setVoiceVolumeDb(v, 0); },
        [&] { return getVoiceVolumeDb(v) != 0.0f; },
        [&] { return getVoiceFrequency(v) != 0; },
        [&] { return setBufferData(b, nullptr, 1, 1, 16, 8000, false); },
        [&] { return getBufferLength(b) != 0; },
        [&] { return playStream(s); },
        [&] { return updateStream(s); },
        [&] { return isStreamPlaying(s); },
        [&] { return setStreamVolume(s, 1); },
        [&] { return getStreamVolume(s) != 0.0f; },
    };
    for (const auto& call : calls)
        EXPECT_FALSE(call());
}

TEST_F(SndTest, StreamMethodsForwardThroughTheRegistry) {
    StreamPtr stream = createStream(&source, 7);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->getSource(), &source);
    EXPECT_TRUE(stream->play());
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_FALSE(stream->pause());  // base behaviour: not supported
    // The stream is still alive with its data, yet its next play() fails: the system is looked up
    // at each call, not remembered from creation.
    unregisterSoundSystem(7);
    EXPECT_FALSE(stream->play());
    ASSERT_TRUE(registerSoundSystem(&system, 7));
}

TEST_F(SndTest, FailedCreateGivesAnEmptyHandleAndNoDestroy) {
    system.refuseCreate = true;
    EXPECT_FALSE(createVoice(0, 7));
    EXPECT_FALSE(createStream(&source, 7));
    // A handle whose creation failed is released without asking the back end to destroy it.
    EXPECT_EQ(system.destroys, 0);
}

TEST_F(SndTest, LastReferenceDestroysOnce) {
    BufferPtr b = createBuffer(7);
    // Both pointers share one buffer, so the first reset must not reach the back end and the
    // second must reach it exactly once.
    BufferPtr copy = b;
    b.reset();
    EXPECT_EQ(system.destroys, 0);
    copy.reset();
    EXPECT_EQ(system.destroys, 1);
    EXPECT_EQ(gDataAlive, 0);
}

TEST_F(SndTest, HandleOfAnUnregisteredSystemStillFreesItsData) {
    VoicePtr v = createVoice(0, 7);
    // The order matters: with the id gone before the last reference, the handle has to free its
    // data without the system's help.
    unregisterSoundSystem(7);
    v.reset();
    EXPECT_EQ(system.destroys, 0);  // never reaches the back end
    EXPECT_EQ(gDataAlive, 0);
    ASSERT_TRUE(registerSoundSystem(&system, 7));
}

TEST_F(SndTest, HandleOutlivingItsSystemIsFreedByIt) {
    // Held by pointer so that the system can be ended while the voice and the stream are still
    // referenced.
    auto temporary = std::make_unique<CountingSystem>(9);
    ASSERT_TRUE(registerSoundSystem(temporary.get(), 9));
    VoicePtr v = createVoice(0, 9);
    StreamPtr s = createStream(&source, 9);
    EXPECT_EQ(gDataAlive, 2);
    temporary.reset();
    // Both handles are still held here, so it was the system's destructor that freed the data of
    // the voice and the stream.
    EXPECT_EQ(gDataAlive, 0);
    // A later system under the same id never sees the old handles.
    CountingSystem later(9);
    ASSERT_TRUE(registerSoundSystem(&later, 9));
    v.reset();
    s.reset();
    EXPECT_EQ(later.destroys, 0);
}

TEST_F(SndTest, DecibelAndSemitoneConversions) {
    VoicePtr v = createVoice(0, 7);
    EXPECT_FLOAT_EQ(getVoiceVolumeDb(v), 0.0f);
    // Amplitude is 10^(dB / 20): -20 dB gives 10^-1 = 0.1.
    EXPECT_TRUE(setVoiceVolumeDb(v, -20.0f));
    EXPECT_NEAR(system.volume, 0.1f, 1e-6f);
    // The ratio is 2^(semitones / 12): 12 semitones give 2.0, and 12 * log2(2.0) gives 12 back.
    EXPECT_TRUE(setVoicePitchSemitones(v, 12.0f));
    EXPECT_FLOAT_EQ(system.pitch, 2.0f);
    EXPECT_FLOAT_EQ(getVoicePitchSemitones(v), 12.0f);
    // Silence and a stopped pitch have a floor, not minus infinity.
    system.volume = 0.0f;
    system.pitch = 0.0f;
    EXPECT_EQ(getVoiceVolumeDb(v), kMinVolumeDb);
    EXPECT_EQ(getVoicePitchSemitones(v), kMinPitchSemitones);
}

}  // namespace
}  // namespace kx::snd
