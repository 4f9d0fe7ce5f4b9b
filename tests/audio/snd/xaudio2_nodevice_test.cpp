// Without an audio device the sound system does not start, and every
// sound call does nothing.
#include <gtest/gtest.h>

#include "audio/snd/snd.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "tests/audio/snd/test_sources.h"

namespace kx::snd {
namespace {

TEST(XAudio2NoDevice, SystemDoesNotStartAndCallsDoNothing) {
    EXPECT_FALSE(XAudio2SoundSystem::create(0));
    EXPECT_FALSE(hasSoundSystem(0));
    test::RampSource source;
    StreamPtr s = createStream(&source, 0);
    EXPECT_FALSE(s);
    EXPECT_FALSE(playStream(s));
    EXPECT_FALSE(updateStream(s));
    EXPECT_FALSE(createVoice(0, 0));
}

}  // namespace
}  // namespace kx::snd
