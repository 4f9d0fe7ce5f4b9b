// Both music players over the real sound system on SDL's dummy driver:
// the streams they ask for are ones the back end accepts and feeds.
#include <gtest/gtest.h>

#include "audio/player/kxim_player.h"
#include "audio/player/ogg_player.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "tests/audio/codec/audio_test_files.h"

namespace kx::test {
namespace {

TEST(MusicPlayerOnDevice, PlayersStreamThroughTheSoundSystem) {
    auto system = snd::XAudio2SoundSystem::create(0);
    ASSERT_TRUE(system) << "no audio device (SDL_AUDIODRIVER=dummy expected)";
    AudioFiles files;
    files.write("intro.wav", writer::writePcmWav(2, 8000, 16, tone(2, 3000, 8000)));
    files.write("loop.kxadpcm", writer::writeKXAdpcm(2, 8000, tone(2, 5000, 8000)).file);
    std::string list = files.writeText(
        "music.kxim", "root=" + files.dir() + "/;\nintro.wav\nloop:\nloop.kxadpcm\ngoto loop\n");
    files.write("jingle.ogg", writer::writeOggVorbis(1, 8000, toFloat(tone(1, 4000, 8000))));

    audio::player::KXIMPlayer music(kFs, 0);
    ASSERT_TRUE(music.load(list, true));
    EXPECT_TRUE(music.update());
    EXPECT_TRUE(music.pause());
    EXPECT_TRUE(music.resume());
    music.setVolume(0.5f);

    audio::player::OggPlayer jingle(kFs, 0);
    ASSERT_TRUE(jingle.load(files.path("jingle.ogg"), false));
    EXPECT_TRUE(jingle.update());
    // A file the decoder cannot read reports 0 channels: the back end refuses its stream.
    EXPECT_FALSE(jingle.load(files.writeText("text.ogg", "no sound"), false));
    EXPECT_FALSE(jingle.isLoaded());

    EXPECT_TRUE(music.unload());
    EXPECT_FALSE(music.update());
}

}  // namespace
}  // namespace kx::test
