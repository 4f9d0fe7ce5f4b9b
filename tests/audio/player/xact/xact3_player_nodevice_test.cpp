// Without an audio device the player does not start, and every call does
// nothing.
#include <gtest/gtest.h>

#include "audio/player/xact/xact3_player.h"
#include "tests/audio/player/xact/player_files.h"

namespace kx::audio::player {
namespace {

// The files are good and the player still refuses, so the failures come from the missing device.
// Each call after the failed start must cope with having no engine.
TEST(Xact3PlayerNoDevice, DoesNotStartAndCallsDoNothing) {
    test::PlayerFiles files;
    ASSERT_TRUE(files.ready());
    Xact3Player player;
    EXPECT_FALSE(player.initialize(files.path("game.xgs")));
    // Starting without settings needs a device just the same.
    EXPECT_FALSE(player.initialize(""));
    EXPECT_FALSE(player.loadWaveBank(files.path("sfx.xwb"), true));
    EXPECT_FALSE(player.loadSoundBank(files.path("sfx.xsb")));
    player.update();
    EXPECT_FALSE(player.playCue("beep"));
    EXPECT_FALSE(player.stopCue("beep"));
    EXPECT_FALSE(player.hasCategory("Effects"));
    EXPECT_FALSE(player.pauseCategory("Ambient"));
    EXPECT_FALSE(player.resumeCategory("Ambient"));
    EXPECT_FALSE(player.stopCategory("Ambient"));
    EXPECT_FALSE(player.setCategoryVolume("Effects", 0.5f));
    // Shutting down succeeds even though nothing was started.
    EXPECT_TRUE(player.shutdown());
}

}  // namespace
}  // namespace kx::audio::player
