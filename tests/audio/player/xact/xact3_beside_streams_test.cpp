// The game runs the stream system and the cue engine side by side, each on
// a device of its own. SDL's dummy driver opens one device only, so this
// runs on its disk driver writing to /dev/null.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/player/xact/xact3_player.h"
#include "audio/snd/snd.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "tests/audio/player/xact/player_files.h"
#include "tests/audio/snd/test_sources.h"

namespace kx::audio::player {
namespace {

TEST(Xact3PlayerBesideStreams, BothPlayAtOnce) {
    test::PlayerFiles files;
    ASSERT_TRUE(files.ready());
    auto system = snd::XAudio2SoundSystem::create(0);
    ASSERT_TRUE(system);
    Xact3Player player;
    ASSERT_TRUE(player.initialize(files.path("game.xgs")));
    ASSERT_TRUE(player.loadSoundBank(files.path("sfx.xsb")));
    ASSERT_TRUE(player.loadWaveBank(files.path("sfx.xwb"), true));

    test::RampSource source;
    source.framesPerBuffer = 400;
    snd::StreamPtr stream = snd::createStream(&source, 0);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->play());
    EXPECT_TRUE(player.playCue("hum"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (source.fills < 4 && std::chrono::steady_clock::now() < deadline) {
        stream->update();
        player.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(source.fills, 4);
    EXPECT_TRUE(player.stopCategory("Ambient"));
    EXPECT_TRUE(stream->stop());
}

}  // namespace
}  // namespace kx::audio::player
