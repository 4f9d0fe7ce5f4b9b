// Every sound the game's audio manager can ask for, as the data build
// makes it: present, playing through the real players on SDL's dummy
// driver, at its category's level, with loops that join without a click,
// and made the same way by every run.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/player/kxim_player.h"
#include "audio/player/kxim_playlist.h"
#include "audio/player/ogg_player.h"
#include "audio/player/xact/xact3_player.h"
#include "audio/snd/xaudio2_sound_system.h"
#include "core/code/buffer.h"
#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "tools/audio/loudness.h"

namespace kx::test {
namespace {

namespace stdfs = std::filesystem;
namespace codec = audio::codec;
namespace player = audio::player;

// What the game asks for, by the names it uses.
struct Cue {
    const char* name;
    bool loops;  // played until the game stops it
};
// Each name serves twice: as the cue asked of the player and, with ".wav" added, as the file
// loadEffect reads.
const Cue kCues[] = {
    {"appear", false},
    {"brick-hit-ground", false},
    {"brick-hit-ground-sewer", false},
    {"brick-switch", false},
    {"bridge-builder", false},
    {"bubble-suit", false},
    {"bubble-suit-disable", false},
    {"cannot-use-item", false},
    {"climb", false},
    {"crate-create", false},
    {"crate-fall", false},
    {"crate-fall-sewer", false},
    {"disappear", false},
    {"fly", true},
    {"footsteps", false},
    {"footsteps-grass", false},
    {"footsteps-wood", false},
    {"footsteps-sewer", false},
    {"freeze-miss", false},
    {"freeze-o-matic", false},
    {"generic-bleep", false},
    {"ghost-in-lava", false},
    {"ghost-in-trap", false},
    {"ghost-trap", false},
    {"grab-egg", false},
    {"hit-ground", false},
    {"hit-ground-grass", false},
    {"hit-ground-sewer", false},
    {"hit-monster", false},
    {"hit-spikes", false},
    {"item-switch", false},
    {"jump", false},
    {"negative-bleep", false},
    {"pause", false},
    {"positive-bleep", false},
    {"shot", false},
    {"snail-sucker", true},
    {"snailsuck", false},
    {"swim", false},
    {"telewarp", false},
    {"telewarp-activate", true},
    {"telewarp-choose", true},
    {"pemo-in-lava", false},
    {"water", true},
    {"water-in", false},
    {"water-out", false},
};
// Ambiences are cues and mono WAV files too, but the tests treat all of them as loops and hold
// them to a level target of their own.
const char* const kAmbiences[] = {"forest_falls", "creepy_castle", "slimy_sewer", "bubble_barrage",
                                  "waterfall"};
// The title and credits music, and the world music the level texts name.
const char* const kPlaylists[] = {
    "audio/music/Title.kxim",       "audio/music/Credits.kxim",
    "audio/music/ForestFalls.kxim", "audio/music/CreepyCastle.kxim",
    "audio/music/SlimySewer.kxim",  "audio/music/BubbleBarrage.kxim",
};
const char* const kJingles[] = {"audio/jingles/LevelComplete.ogg", "audio/jingles/PollimoDies.ogg"};

// The game runs in its data folder and names files relative to it.
class GameSound : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = stdfs::current_path();
        // Relative paths such as "audio/sfx.xsb" resolve from here, so each test body depends on
        // this step; TearDown puts the old folder back for whatever runs next in the process.
        stdfs::current_path(KX_DATA_DIR);
        if (!fs::getFileSystem(0))
            system_ = fs::WindowsFileSystem::create(0);
        ASSERT_TRUE(fs::getFileSystem(0));
    }
    void TearDown() override { stdfs::current_path(before_); }

private:
    stdfs::path before_;
    // Set only when the fixture had to make the file system itself; empty when slot 0 already held
    // one.
    std::shared_ptr<fs::FileSystem> system_;
};

// Interleaved 16-bit frames of a whole file.
std::vector<s16> decodeAll(codec::Decoder& d) {
    std::vector<s16> all;
    const s32 channels = d.getChannels();
    if (channels <= 0)
        return all;
    std::vector<s16> block(4096 * static_cast<size_t>(channels));
    for (;;) {
        // The decoder counts frames, not samples, so the count is multiplied by the channels
        // below. A block short of 4096 frames marks the end: 10000 frames arrive as 4096, 4096 and
        // 1808, while exactly 8192 need a third call that returns 0.
        const s32 got =
            d.decodeInterleaved(codec::SampleType::S16, block.data(), channels, 4096, 0);
        all.insert(all.end(), block.begin(), block.begin() + got * channels);
        if (got < 4096)
            return all;
    }
}

std::vector<s16> decodeOgg(const std::string& path, s32& channels, s32& rate) {
    codec::ogg::OggDecoder d(path, 0);
    channels = d.getChannels();
    rate = d.getSampleRate();
    return decodeAll(d);
}

s32 peakOf(const std::vector<s16>& s) {
    s32 p = 0;
    // Widened before abs because -32768 has no positive counterpart in 16 bits; it counts as
    // 32768. No samples give 0.
    for (s16 v : s)
        p = std::max(p, std::abs(static_cast<s32>(v)));
    return p;
}

// The largest step between neighbouring frames of one channel.
s32 largestStep(const std::vector<s16>& s, s32 channels, s32 channel) {
    s32 step = 0;
    // Starts at the second frame and looks one frame back: for channel 1 of a stereo sound the
    // first pair is s[3] and s[1]. A sound of a single frame has no pair and gives 0.
    for (size_t i = channels + channel; i < s.size(); i += channels)
        step = std::max(step, std::abs(s[i] - s[i - channels]));
    return step;
}

// The step from the last frame of `a` to the first of `b`.
s32 stepAcross(const std::vector<s16>& a, const std::vector<s16>& b, s32 channels, s32 channel) {
    // With 8 stereo samples in `a`, channel 1 of its last frame is at 8 - 2 + 1 = 7. Both sounds
    // need at least one frame and the same channel count. Passing one sound as both gives the step
    // at its loop seam.
    return std::abs(b[channel] - a[a.size() - channels + channel]);
}

TEST_F(GameSound, CuesAndAmbiencesPlayOnTheCuePlayer) {
    player::Xact3Player p;
    // As the audio manager sets it up.
    ASSERT_TRUE(p.initialize("audio/pollimo.xgs"));
    ASSERT_TRUE(p.loadSoundBank("audio/ambient.xsb"));
    ASSERT_TRUE(p.loadSoundBank("audio/sfx.xsb"));
    ASSERT_TRUE(p.loadWaveBank("audio/ambient.xwb", true));
    ASSERT_TRUE(p.loadWaveBank("audio/sfx.xwb", true));
    for (const char* category : {"Effects", "Ambient"})
        EXPECT_TRUE(p.setCategoryVolume(category, 0.8f)) << category;
    for (const Cue& c : kCues) {
        // Stopping has to succeed for one-shot cues as well, after a single update.
        EXPECT_TRUE(p.playCue(c.name)) << c.name;
        p.update();
        EXPECT_TRUE(p.stopCue(c.name)) << c.name;
    }
    for (const char* name : kAmbiences) {
        // Ambiences are not stopped one by one: they pile up, and the category stop below has to
        // end them together.
        EXPECT_TRUE(p.playCue(name)) << name;
        p.update();
    }
    EXPECT_TRUE(p.stopCategory("Ambient"));
    // Shows that playCue can refuse a name; without it, a player that accepted anything would pass
    // the loops above.
    EXPECT_FALSE(p.playCue("<unknown>"));
}

TEST_F(GameSound, PlaylistsAndJinglesPlayOnTheMusicPlayers) {
    // Declared before the players so that it is destroyed after them, since locals go in reverse
    // order.
    auto system = snd::XAudio2SoundSystem::create(0);
    ASSERT_TRUE(system) << "no audio device (SDL_AUDIODRIVER=dummy expected)";
    player::KXIMPlayer music(0, 0);
    for (const char* path : kPlaylists) {
        ASSERT_TRUE(music.load(path, true)) << path;
        // One decoder each for the intro and the loop, the two files a playlist names.
        EXPECT_EQ(music.getDecoderCount(), 2u) << path;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(music.update()) << path;
        EXPECT_TRUE(music.unload());
    }
    player::OggPlayer jingle(0, 0);
    for (const char* path : kJingles) {
        ASSERT_TRUE(jingle.load(path, false)) << path;
        EXPECT_TRUE(jingle.update()) << path;
        EXPECT_TRUE(jingle.unload());
    }
}

std::vector<s16> loadEffect(const std::string& name) {
    codec::WavDecoder d(std::string(KX_SFX_WAV_DIR) + "/" + name + ".wav", 0);
    // Callers rely on mono: they pass 1 as the channel count and read the samples as consecutive
    // frames.
    EXPECT_EQ(d.getChannels(), 1) << name;
    return decodeAll(d);
}

TEST_F(GameSound, EffectsStartAndStopCleanlyAndLoopsJoinWithoutAClick) {
    auto checkLoop = [](const std::vector<s16>& s, const char* name) {
        // The seam is measured against the sound's own steps rather than a fixed limit, because a
        // noisy sound moves far between samples without clicking. If its largest inner step is
        // 900, a seam of 700 passes and one of 1200 fails.
        EXPECT_LE(stepAcross(s, s, 1, 0), largestStep(s, 1, 0)) << name;
    };
    for (const Cue& c : kCues) {
        const std::vector<s16> s = loadEffect(c.name);
        // Also guards front() and back() below, which must not be called on an empty vector.
        ASSERT_GT(s.size(), 1000u) << c.name;
        if (c.loops) {
            checkLoop(s, c.name);
        } else {
            // Cues start and stop without a click of their own.
            EXPECT_LT(std::abs(s.front()), 300) << c.name;
            EXPECT_EQ(s.back(), 0) << c.name;
        }
    }
    for (const char* name : kAmbiences) {
        const std::vector<s16> s = loadEffect(name);
        // More than 88200 samples, which is four seconds of mono at 22050 Hz.
        ASSERT_GT(s.size(), 22050u * 4) << name;
        checkLoop(s, name);
    }
}

// ---- Levels: content/audio/levels.txt

namespace levels = tools::audio;

std::map<std::string, levels::LevelTarget> readTargets() {
    std::ifstream in(std::string(KX_AUDIO_SOURCES) + "/levels.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, levels::LevelTarget> targets;
    std::string error;
    // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning void.
    // Callers get whatever was parsed and check for the categories they need.
    EXPECT_TRUE(levels::parseLevelTargets(text, targets, error)) << error;
    return targets;
}

std::vector<float> toFloat(const std::vector<s16>& s) {
    std::vector<float> out(s.size());
    // Full scale maps to the range from -1 up to just under 1: -32768 becomes -1.0 and 16384
    // becomes 0.5.
    std::transform(s.begin(), s.end(), out.begin(), [](s16 v) { return float(v) / 32768.0f; });
    return out;
}

std::vector<float> effectSamples(const std::string& name) {
    return toFloat(loadEffect(name));
}

std::vector<float> oggSamples(const std::string& path, s32& channels, s32& rate) {
    return toFloat(decodeOgg(path, channels, rate));
}

// The intro and the loop of a playlist, as one piece.
std::vector<float> playlistSamples(const std::string& path, s32& channels, s32& rate) {
    // A playlist that cannot be read gives no samples and leaves channels and rate untouched;
    // expectLevel then fails on its empty check before measuring anything.
    const std::shared_ptr<code::Buffer> text = fs::getFileContent(path, 0);
    if (!text)
        return {};
    const auto list = player::KXIMPlaylist::parse(std::string(
        reinterpret_cast<const char*>(text->getBytes()), static_cast<size_t>(text->getSize())));
    std::vector<float> all;
    for (const std::string& name : list.names) {
        // The root setting and the name are joined as they stand, with no separator added.
        // Channels and rate end up as those of the last file, so the files must agree on them for
        // the joined samples to make sense.
        const std::vector<float> part = oggSamples(list.setting("root") + name, channels, rate);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A sound holds its category's level: no sample above the ceiling, and its
// loudness at the target unless the ceiling holds it lower; even then no
// quieter than a few dB beneath it, or the sound is too spiky for its place.
// Lossy files may stray a little further from the loudness they were given.
void expectLevel(const std::vector<float>& samples, s32 channels, s32 rate,
                 const levels::LevelTarget& t, double slackDb, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test, so the remaining sounds are
    // still checked.
    ASSERT_FALSE(samples.empty()) << what;
    const double peak = levels::toDb(levels::peakOf(samples));
    const double loudness = levels::loudnessOf(samples, channels, rate, t.measure);
    EXPECT_LE(peak, t.ceilingDb + 0.01) << what;
    EXPECT_LE(loudness, t.loudnessDb + slackDb) << what;
    // A peak within 0.5 dB of the ceiling means the ceiling may have held the gain down, so only
    // the looser floor applies. Take a target of -22, a ceiling of -12 and a slack of 0.1: a peak
    // of -15 demands a loudness from -22.1 to -21.9, while a peak of -12.2 allows anything down to
    // -29.
    if (peak < t.ceilingDb - 0.5) {
        EXPECT_GE(loudness, t.loudnessDb - slackDb) << what << ": peak " << peak;
    }
    EXPECT_GE(loudness, t.loudnessDb - 7.0) << what;
}

TEST_F(GameSound, EverySoundHoldsItsCategoryLevel) {
    const auto targets = readTargets();
    // Checked first because at() below throws on a missing key, which would hide the name of the
    // category.
    for (const char* category : {"effects", "ambience", "music", "jingles"})
        ASSERT_TRUE(targets.count(category)) << category;
    for (const Cue& c : kCues)
        expectLevel(effectSamples(c.name), 1, 22050, targets.at("effects"), 0.1, c.name);
    for (const char* name : kAmbiences)
        expectLevel(effectSamples(name), 1, 22050, targets.at("ambience"), 0.1, name);
    for (const char* path : kPlaylists) {
        s32 channels = 0, rate = 0;
        const std::vector<float> all = playlistSamples(path, channels, rate);
        // Ogg files get a slack of 0.75 dB where the WAV effects get 0.1, since lossy coding
        // shifts the loudness a little.
        expectLevel(all, channels, rate, targets.at("music"), 0.75, path);
    }
    for (const char* path : kJingles) {
        s32 channels = 0, rate = 0;
        const std::vector<float> s = oggSamples(path, channels, rate);
        expectLevel(s, channels, rate, targets.at("jingles"), 0.75, path);
    }
}

// The busiest moments of play, with music and effects both at 100 and each
// sound's peak landing on the others': still below -1 dBFS.
TEST_F(GameSound, BusiestMomentsKeepTheirHeadroomAtFullVolume) {
    auto effectPeak = [](const char* name) { return levels::peakOf(effectSamples(name)); };
    auto musicPeak = [](const char* path) {
        s32 channels = 0, rate = 0;
        return levels::peakOf(playlistSamples(path, channels, rate));
    };
    auto jinglePeak = [](const char* path) {
        s32 channels = 0, rate = 0;
        return levels::peakOf(oggSamples(path, channels, rate));
    };
    struct Moment {
        const char* what;
        double background;  // the music or jingle beneath
        std::vector<const char*> sounds;
    };
    // Building this table already decodes the music and jingles, so it needs the data folder that
    // SetUp entered.
    const Moment moments[] = {
        {"a confirm over the menu's music while the last back still sounds",
         musicPeak("audio/music/Title.kxim"),
         {"generic-bleep", "positive-bleep", "negative-bleep"}},
        {"an egg taken while walking by a waterfall",
         musicPeak("audio/music/ForestFalls.kxim"),
         {"grab-egg", "footsteps-grass", "forest_falls", "waterfall"}},
        {"the level's end with its jingle, by a waterfall",
         jinglePeak("audio/jingles/LevelComplete.ogg"),
         {"grab-egg", "disappear", "forest_falls", "waterfall"}},
        {"a crate landing in the sewer while walking",
         musicPeak("audio/music/SlimySewer.kxim"),
         {"crate-fall-sewer", "footsteps-sewer", "slimy_sewer"}},
        {"the hero's end in lava with its jingle",
         jinglePeak("audio/jingles/PollimoDies.ogg"),
         {"pemo-in-lava", "hit-ground", "creepy_castle"}},
    };
    for (const Moment& m : moments) {
        // Peaks are added as linear amplitudes, the worst case for a mix; decibels could not be
        // summed this way. The limit of -1 dBFS is about 0.891: a background of 0.25 with three
        // sounds at 0.2 sums to 0.85, about -1.4 dB, and passes, while a fourth such sound makes
        // 1.05 and fails.
        double sum = m.background;
        for (const char* name : m.sounds)
            sum += effectPeak(name);
        EXPECT_LT(levels::toDb(sum), -1.0) << m.what;
    }
}

TEST_F(GameSound, MusicLoopsJoinWithoutAClick) {
    for (const char* path : kPlaylists) {
        const std::shared_ptr<code::Buffer> text = fs::getFileContent(path, 0);
        ASSERT_TRUE(text) << path;
        const auto list = player::KXIMPlaylist::parse(std::string(
            reinterpret_cast<const char*>(text->getBytes()), static_cast<size_t>(text->getSize())));
        ASSERT_EQ(list.names.size(), 2u) << path;
        // The entry after index 1 is index 1 again, so the intro plays once and the second file
        // repeats.
        ASSERT_EQ(list.next(1), 1u) << path << ": the second file loops";
        s32 channels = 0, rate = 0, loopChannels = 0, loopRate = 0;
        const auto intro = decodeOgg(list.setting("root") + list.names[0], channels, rate);
        const auto loop = decodeOgg(list.setting("root") + list.names[1], loopChannels, loopRate);
        ASSERT_EQ(channels, 2) << path;
        ASSERT_EQ(loopChannels, 2) << path;
        // Intro and loop must share channels and rate, or comparing their frames across the join
        // would mean nothing.
        ASSERT_EQ(loopRate, rate) << path;
        // Samples over channels over rate: 3528000 stereo samples at 44100 Hz last 40 seconds.
        const double seconds = static_cast<double>(loop.size()) / channels / rate;
        EXPECT_GE(seconds, 30.0) << path;
        EXPECT_LE(seconds, 60.0) << path;
        // A sample at either end of the 16-bit range counts as clipped, since -32768 has a peak of
        // 32768.
        EXPECT_LT(std::max(peakOf(intro), peakOf(loop)), 32767) << path << ": no clipping";
        for (s32 c = 0; c < channels; ++c) {
            // Both joins, intro to loop and loop to itself, are held to the largest step inside
            // the loop, channel by channel, so a click on one side cannot hide behind the other.
            const s32 largest = largestStep(loop, channels, c);
            EXPECT_LE(stepAcross(loop, loop, channels, c), largest) << path << " seam";
            EXPECT_LE(stepAcross(intro, loop, channels, c), largest) << path << " intro";
        }
    }
    for (const char* path : kJingles) {
        s32 channels = 0, rate = 0;
        const auto s = decodeOgg(path, channels, rate);
        ASSERT_EQ(channels, 2) << path;
        const double seconds = static_cast<double>(s.size()) / channels / rate;
        EXPECT_GE(seconds, 2.0) << path;
        EXPECT_LE(seconds, 8.0) << path;
        EXPECT_LT(peakOf(s), 32767) << path;
        // The jingle has rung out by its end.
        const std::vector<s16> end(s.end() - channels * 64, s.end());
        // Covers the last 64 frames, 128 samples in stereo.
        EXPECT_LT(peakOf(end), 200) << path;
    }
}

std::vector<char> readFile(const stdfs::path& path) {
    // A file that cannot be opened reads as empty rather than failing here.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(GameSound, EveryRunMakesTheSameBytes) {
    const stdfs::path dir =
        stdfs::temp_directory_path() / ("kx_game_sound_" + std::to_string(::getpid()));
    stdfs::create_directories(dir);
    const std::string sources = KX_AUDIO_SOURCES;
    // The spaces at both ends matter: this piece is pasted between the tool's path and the
    // category in each command.
    const std::string levels = " --levels " + sources + "/levels.txt ";
    for (const char* name : {"water", "grab-egg"}) {
        for (const char* run : {"a", "b"}) {
            const std::string cmd = std::string(KX_SFX_BUILD) + levels + "effects " + sources +
                                    "/sfx/" + name + ".sfx " +
                                    (dir / (std::string(run) + ".wav")).string();
            // A zero status is needed before the outputs are worth comparing.
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
        // Compared inside the loop because the next name writes over both files.
        EXPECT_EQ(readFile(dir / "a.wav"), readFile(dir / "b.wav")) << name;
    }
    // A fresh render gives the very file the data build made.
    const std::string cmd = std::string(KX_MUSIC_BUILD) + levels + "jingles " + KX_SOUND_FONT +
                            " " + sources + "/music/LevelComplete.score " +
                            (dir / "jingle.ogg").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::vector<char> fresh = readFile(dir / "jingle.ogg");
    // An empty result would otherwise match a built file that could not be read, as readFile gives
    // no bytes for either.
    EXPECT_FALSE(fresh.empty());
    // This relative path leads into the data folder that SetUp entered, while the fresh file lies
    // in the temporary folder.
    EXPECT_EQ(fresh, readFile("audio/jingles/LevelComplete.ogg"));
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, so leftover files cannot
    // fail the test.
    stdfs::remove_all(dir, ec);
}

}  // namespace
}  // namespace kx::test
