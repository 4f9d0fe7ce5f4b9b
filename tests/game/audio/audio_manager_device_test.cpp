// The manager over the real players and sound device, with settings, banks,
// a playlist and jingles of its own in a scratch data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/fs/windows_file_system.h"
#include "game/audio/audio_manager.h"
#include "tests/port/xact3/bank_fixtures.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/audio/sample_writer.h"

namespace pollimo::audio {
namespace {

namespace xw = kx::tools::xact;
namespace aw = kx::tools::audio;

// The range constructor keeps zero bytes, so binary banks and audio reach writeFile whole.
std::string text(const std::vector<u8>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A sine with a peak of 6000, well inside 16 bits, advancing 0.07 radians a frame. At the 8000 Hz
// used below that is about 89 Hz, and 4000 frames last half a second.
std::vector<s16> tone(s32 frames) {
    std::vector<s16> out(static_cast<size_t>(frames));
    for (s32 i = 0; i < frames; ++i)
        out[static_cast<size_t>(i)] = static_cast<s16>(6000 * std::sin(i * 0.07));
    return out;
}

// The game's audio files in a fresh folder that becomes the working folder.
class AudioDataFolder {
public:
    explicit AudioDataFolder(bool withSettings) : previous_(std::filesystem::current_path()) {
        // fs_ stays null when slot 0 already has a file system, so an existing one is left in
        // place.
        if (!kx::fs::getFileSystem(0))
            fs_ = kx::fs::WindowsFileSystem::create(0);
        if (withSettings)
            folder_.writeFile("audio/pollimo.xgs", text(kx::test::settingsFile()));
        folder_.writeFile("audio/sfx.xwb", text(kx::test::waveBankFile("sfx")));
        folder_.writeFile("audio/ambient.xwb", text(kx::test::waveBankFile("ambient")));
        folder_.writeFile(
            "audio/sfx.xsb",
            text(kx::test::soundBankFile("sfx", "sfx", {{"jump", 0, kx::test::kEffects, false}})));
        folder_.writeFile(
            "audio/ambient.xsb",
            text(kx::test::soundBankFile("ambient", "ambient",
                                         {{"forest_falls", 1, kx::test::kAmbient, true}})));
        folder_.writeFile("audio/music/intro.wav", text(aw::writePcmWav(1, 8000, 16, tone(4000))));
        folder_.writeFile(
            "audio/music/Title.kxim",
            "root=" + folder_.path() + "/audio/music/;\nloop:\nintro.wav\ngoto loop\n");
        // The Ogg writer takes floats, so the 16-bit samples are divided by 32768: the peak of
        // 6000 becomes about 0.18.
        std::vector<float> samples;
        for (s16 s : tone(4000))
            samples.push_back(s / 32768.0f);
        folder_.writeFile("audio/jingles/LevelComplete.ogg",
                          text(aw::writeOggVorbis(1, 8000, samples)));
        // Changing folder comes last: if a write above throws, the destructor never runs, and the
        // working folder must still be the old one.
        std::filesystem::current_path(folder_.path());
    }
    // This body runs before folder_ is destroyed, so the process has left the scratch folder by
    // then. Windows does not remove a folder that is some process's working folder.
    ~AudioDataFolder() { std::filesystem::current_path(previous_); }

private:
    kx::testing::TempFolder folder_;
    std::filesystem::path previous_;
    std::shared_ptr<kx::fs::FileSystem> fs_;
};

TEST(AudioManagerOnDevice, AllPlayersRunSideBySide) {
    AudioDataFolder data(true);
    createAudioManager();
    AudioManager* m = AudioManager::getInstance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->getMusicPlayer(), nullptr) << "no audio device";
    EXPECT_TRUE(m->hasEffectsPlayer());
    m->setVolume(Music, 0.5f);
    m->playMusic(Title);
    EXPECT_TRUE(m->getMusicPlayer()->isLoaded());
    m->playAmbience(ForestFallsAmbience);
    m->playCue(Jump);
    m->setVolume(Effects, 0.5f);
    for (int frame = 0; frame < 5; ++frame)
        m->update();
    // Starting a jingle unloads the music, and starting music unloads the jingle; the checks below
    // follow the switch in both directions.
    m->playJingle(LevelComplete);
    EXPECT_FALSE(m->getMusicPlayer()->isLoaded());
    EXPECT_TRUE(m->getJinglePlayer()->isLoaded());
    m->update();
    m->playMusicByName("Title");
    EXPECT_FALSE(m->getJinglePlayer()->isLoaded());
    EXPECT_TRUE(m->getMusicPlayer()->isLoaded());
    createAudioManager();  // exists: the same one stays
    EXPECT_EQ(AudioManager::getInstance(), m);
    // The manager goes while data is still in scope, so its files and the working folder outlast
    // the players.
    destroyAudioManager();
    EXPECT_EQ(AudioManager::getInstance(), nullptr);
}

TEST(AudioManagerOnDevice, MusicPlaysWithoutTheCueSettings) {
    AudioDataFolder data(false);
    createAudioManager();
    AudioManager* m = AudioManager::getInstance();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->getMusicPlayer(), nullptr) << "no audio device";
    EXPECT_FALSE(m->hasEffectsPlayer());
    // Without an effects player, cue calls and the Ambient volume must pass quietly and leave the
    // music usable.
    m->playCue(Jump);
    m->setVolume(Ambient, 0.25f);
    m->playMusic(Title);
    EXPECT_TRUE(m->getMusicPlayer()->isLoaded());
    m->update();
    destroyAudioManager();
}

}  // namespace
}  // namespace pollimo::audio
