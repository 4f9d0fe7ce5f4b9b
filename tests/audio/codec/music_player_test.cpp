// The KXIM playlist parser and both music players, played through a sound
// system that records every frame its streams pull.
#include <gtest/gtest.h>

#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/player/kxim_player.h"
#include "audio/player/ogg_player.h"
#include "tests/audio/codec/audio_test_files.h"
#include "tests/audio/codec/recording_sound_system.h"

namespace kx::test {
namespace {

using audio::player::KXIMPlayer;
using audio::player::KXIMPlaylist;
using audio::player::OggPlayer;

// --- parsing

TEST(KXIMPlaylist, ParsesCommentsLabelsJumpsAndSettings) {
    const char* text =
        "goto nowhere\n"  // before any sample: ignored
        "# intro, then the loop\n"
        "root=music/;\n"
        "volume=-6;\n"
        "volume=-3;\n"  // a later line replaces the value
        "noequals;\n"   // no "=": ignored
        "a=b=c;\n"      // key before the first "="
        "intro.ogg\n"
        "\n"
        "loop:\n"
        "body.wav\n"
        "loop:\n"  // the first definition counts
        "fill.kxadpcm\n"
        "goto loop\n"
        "goto end\n"   // that sample has its jump already
        " body.wav\n"  // nothing is trimmed: another name
        "body.wav\n"
        "end:\n";
    KXIMPlaylist p = KXIMPlaylist::parse(text);
    // Each name is listed once, in order of first appearance; the second body.wav adds no entry.
    EXPECT_EQ(p.names,
              (std::vector<std::string>{"intro.ogg", "body.wav", "fill.kxadpcm", " body.wav"}));
    // One entry for each sample line, as an index into names. The last 1 is body.wav again.
    EXPECT_EQ(p.sequence, (std::vector<u32>{0, 1, 2, 3, 1}));
    // A label holds the position in sequence of the sample that follows it. "end" has none after
    // it and gets 5, one past the last.
    EXPECT_EQ(p.labels, (std::map<std::string, u32>{{"loop", 1}, {"end", 5}}));
    // A jump is stored under the position of the sample before it: fill.kxadpcm is at position 2.
    EXPECT_EQ(p.jumps, (std::map<u32, std::string>{{2, "loop"}}));
    EXPECT_EQ(p.settings, (std::map<std::string, std::string>{
                              {"root", "music/"}, {"volume", "-3"}, {"a", "b=c"}}));
    // True although "nowhere" is not defined: that jump came before any sample and was never
    // stored.
    EXPECT_TRUE(p.jumpsResolve());
    // Position 0 has no jump and moves on to 1. Position 2 jumps to "loop", which is 1 as well.
    EXPECT_EQ(p.next(0), 1u);
    EXPECT_EQ(p.next(2), 1u);
}

TEST(KXIMPlaylist, CrAndCrlfLinesParseLikeLf) {
    std::string lf = "# c\nroot=x/;\na.wav\nl:\nb.wav\ngoto l\n";
    // Each line end is replaced in the whole text and the results are compared field by field. A
    // carriage return left on a line would show at once, for instance as the name "a.wav" with one
    // character too many.
    for (const char* eol : {"\r\n", "\r"}) {
        std::string other;
        for (char ch : lf)
            ch == '\n' ? other += eol : other += ch;
        KXIMPlaylist a = KXIMPlaylist::parse(lf), b = KXIMPlaylist::parse(other);
        EXPECT_EQ(a.names, b.names);
        EXPECT_EQ(a.sequence, b.sequence);
        EXPECT_EQ(a.labels, b.labels);
        EXPECT_EQ(a.jumps, b.jumps);
        EXPECT_EQ(a.settings, b.settings);
    }
}

// --- playback

constexpr s32 kSoundSystem = 3;
constexpr s32 kRate = 1000;  // one buffer = one second = 1000 frames

// Interleaved frames whose values name their file, frame and channel, so
// that every seam and rewind shows in the recorded stream.
std::vector<s16> marked(s32 file, s32 channels, s32 frames) {
    // File 2, frame 10, channel 1 gives 8000 + 20 + 1 = 8021. The ranges of two files stay apart
    // as long as each has at most 2000 frames.
    std::vector<s16> s;
    for (s32 f = 0; f < frames; ++f)
        for (s32 c = 0; c < channels; ++c)
            s.push_back(static_cast<s16>(file * 4000 + f * 2 + c));
    return s;
}

class MusicPlayerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no test plays without
    // its sound system.
    void SetUp() override { ASSERT_TRUE(system.registered); }

    // The root line puts the directory in front of the sample names, so that a body can use bare
    // file names.
    std::string playlist(const std::string& name, const std::string& body) {
        return files.writeText(name, "root=" + files.dir() + "/;\n" + body);
    }
    // Pulls `updates` buffers through the player.
    std::vector<s16> play(audio::player::MusicPlayer& player, int updates) {
        // update must answer true in each round, also when the stream has ended or is paused, as
        // long as the player is loaded.
        for (int i = 0; i < updates; ++i)
            EXPECT_TRUE(player.update());
        // Returns what the latest stream has recorded since it was created, not just the frames of
        // these updates, and nothing if there has been no stream.
        return system.last ? system.last->pcm : std::vector<s16>();
    }

    AudioFiles files;
    RecordingSoundSystem system{kSoundSystem};
};

TEST_F(MusicPlayerTest, IntroThenEndlessLoopAcrossSeamsOfEveryFormat) {
    auto intro = marked(1, 2, 1500);
    auto body = marked(2, 2, 700);
    files.write("intro.wav", writer::writePcmWav(2, kRate, 16, intro));
    writer::WiiveOptions o;
    // Two blocks of 256 frames and one of 188, so the body also ends in a short block.
    o.blockFrames = 256;
    files.write("body.wiive", writer::writeWiive(2, kRate, 16, body, o));
    auto fill = writer::writeKXAdpcm(2, kRate, tone(2, 333));
    files.write("fill.kxadpcm", fill.file);
    // Another rate: it plays at the first file's.
    std::string ogg =
        files.write("tail.ogg", writer::writeOggVorbis(2, 8000, toFloat(tone(2, 900, 8000))));
    // Vorbis is lossy, so the reference for the tail comes from the same decoder run on its own.
    // This part of the test shows the order and the seams, not the quality of the decoding.
    audio::codec::ogg::OggDecoder tailDecoder(ogg, kFs);
    auto tail =
        asSamples<s16>(decodeAll(tailDecoder, audio::codec::SampleType::S16, 2, 4096, false));
    ASSERT_FALSE(tail.empty());
    std::string path = playlist("music.kxim",
                                "intro.wav\n"
                                "loop:\n"
                                "body.wiive\n"
                                "fill.kxadpcm\n"
                                "tail.ogg\n"
                                "goto loop\n");
    KXIMPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(path, true));
    EXPECT_TRUE(player.isLoaded());
    EXPECT_EQ(player.getFileName(), path);
    EXPECT_TRUE(player.isLooping());
    // The stream takes its format from the first file of the playlist: two channels at 1000 Hz,
    // which also makes a buffer 1000 frames long.
    EXPECT_EQ(player.getChannels(), 2);
    EXPECT_EQ(player.getSampleRate(), kRate);
    EXPECT_EQ(player.getFramesPerBuffer(), kRate);
    EXPECT_EQ(player.getBitsPerSample(), 16);
    ASSERT_NE(system.last, nullptr);
    EXPECT_TRUE(system.last->playing);

    std::vector<s16> got = play(player, 12);
    std::vector<s16> want = intro;
    // 12 buffers are 12000 frames, of which the intro takes 1500. Whole rounds of the loop are
    // added until there is enough, and the surplus is cut off afterwards.
    while (want.size() < got.size()) {
        want.insert(want.end(), body.begin(), body.end());
        want.insert(want.end(), fill.decoded.begin(), fill.decoded.end());
        want.insert(want.end(), tail.begin(), tail.end());
    }
    want.resize(got.size());
    EXPECT_EQ(got.size(), 12u * kRate * 2);
    EXPECT_TRUE(got == want);
    EXPECT_FALSE(system.last->ended) << "a playlist loop never ends its stream";
}

TEST_F(MusicPlayerTest, PerChannelFillFollowsTheSamePlaylist) {
    auto a = marked(1, 1, 1200);
    auto b = marked(2, 1, 300);
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, a));
    files.write("b.wav", writer::writePcmWav(1, kRate, 16, b));
    KXIMPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(playlist("p.kxim", "a.wav\nb.wav\n"), false));
    std::vector<s16> out(2000, 7);
    void* planes[1] = {out.data()};
    // Called on the player directly, past the stream. It has to start at the first frame of a.wav,
    // so load must not have pulled any frames itself.
    EXPECT_EQ(player.fill(1000, 1, planes), 1000);
    // 200 frames are left of a.wav and b.wav adds its 300: one call goes on across the seam and
    // returns less than asked only at the end of the playlist.
    EXPECT_EQ(player.fill(1000, 1, planes), 500) << "the playlist ends without a jump";
    std::vector<s16> want(a.begin() + 1000, a.end());
    want.insert(want.end(), b.begin(), b.end());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), out.begin()));
    EXPECT_EQ(player.fill(1000, 1, planes), 0);
}

TEST_F(MusicPlayerTest, ARepeatedNameSharesOneDecoderAndStartsAgain) {
    auto a = marked(1, 1, 400);
    auto b = marked(2, 1, 250);
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, a));
    files.write("b.wav", writer::writePcmWav(1, kRate, 16, b));
    KXIMPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(playlist("p.kxim", "a.wav\nb.wav\na.wav\n"), false));
    // Three sample lines but two names. The third entry uses the first decoder again, which works
    // only if it is rewound after it was read to its end.
    EXPECT_EQ(player.getDecoderCount(), 2u);
    // The playlist has 400 + 250 + 400 = 1050 frames, so the second buffer gets 50 and the stream
    // ends there.
    std::vector<s16> got = play(player, 2);
    std::vector<s16> want = a;
    want.insert(want.end(), b.begin(), b.end());
    want.insert(want.end(), a.begin(), a.end());
    EXPECT_TRUE(got == want);
    EXPECT_TRUE(system.last->ended);
    EXPECT_TRUE(player.isLoaded()) << "loaded until unload";
}

TEST_F(MusicPlayerTest, MonoFileInAStereoPlaylistHasSilenceOnTheRight) {
    auto stereo = marked(1, 2, 600);
    auto mono = marked(2, 1, 900);
    files.write("s.wav", writer::writePcmWav(2, kRate, 16, stereo));
    files.write("m.kxadpcm", writer::writeKXAdpcm(1, kRate, mono).file);
    auto monoDecoded = writer::writeKXAdpcm(1, kRate, mono).decoded;
    KXIMPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(playlist("p.kxim", "s.wav\nm.kxadpcm\n"), false));
    // The recorder's buffers start out as 0x5A5A: stale data would show.
    std::vector<s16> got = play(player, 2);
    // 600 stereo frames and 900 mono ones: the change of files falls inside the first buffer, and
    // each mono sample is followed by a 0 for the right channel.
    std::vector<s16> want = stereo;
    for (s16 x : monoDecoded)
        want.insert(want.end(), {x, 0});
    EXPECT_TRUE(got == want);
}

TEST_F(MusicPlayerTest, LoopingFileWithChunksAfterItsDataStillLoops) {
    auto a = marked(1, 2, 640);
    writer::WavOptions o;
    // An odd-sized chunk behind the data: reaching the end of the audio has to count as the end,
    // or the jump back to "top" could not rewind.
    o.after.push_back({"LIST", writer::Bytes(21, 9)});
    files.write("a.wav", writer::writePcmWav(2, kRate, 16, a, o));
    KXIMPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(playlist("p.kxim", "top:\na.wav\ngoto top\n"), true));
    std::vector<s16> got = play(player, 3);
    ASSERT_EQ(got.size(), 3u * kRate * 2);
    // 3000 frames are four passes of 640 and 440 frames of a fifth. The index counts interleaved
    // samples, so it wraps at 1280.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], a[i % a.size()]) << i;
}

TEST_F(MusicPlayerTest, PlaylistWhoseSamplesYieldNothingEndsInsteadOfSpinning) {
    auto a = marked(1, 1, 300);
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, a));
    files.write("empty.wav", writer::writePcmWav(1, kRate, 16, {}));
    files.writeText("broken.wav", "RIFF but nothing more");
    // The loops consist of an empty file, of a broken and a missing one, and of an empty and a
    // broken one reached through another empty file. In each a full round yields no frame, and
    // without a check for that a fill would never return.
    for (const char* body : {"a.wav\nloop:\nempty.wav\ngoto loop\n",
                             "a.wav\nloop:\nbroken.wav\nmissing.wav\ngoto loop\n",
                             "a.wav\nempty.wav\nloop:\nempty.wav\nbroken.wav\ngoto loop\n"}) {
        KXIMPlayer player(kFs, kSoundSystem);
        // Loading succeeds because a.wav comes first and is readable. Files further down that
        // cannot be opened are passed over when their turn comes.
        ASSERT_TRUE(player.load(playlist("p.kxim", body), true)) << body;
        std::vector<s16> got = play(player, 2);
        // The first update brings the 300 frames of a.wav and the second must add nothing.
        EXPECT_TRUE(got == a) << body;
        EXPECT_TRUE(system.last->ended) << body;
    }
    // A loop of nothing but an empty file, from the first fill on.
    KXIMPlayer player(kFs, kSoundSystem);
    // empty.wav has a valid header, so the stream can be created even though no frame will ever
    // come.
    ASSERT_TRUE(player.load(playlist("p.kxim", "loop:\nempty.wav\ngoto loop\n"), true));
    EXPECT_TRUE(play(player, 1).empty());
    EXPECT_TRUE(system.last->ended);
}

TEST_F(MusicPlayerTest, LoadFailuresLeaveThePlayerUnloaded) {
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, marked(1, 1, 10)));
    files.writeText("empty.kxim", "");
    // Each of these has to fail the load. An unknown extension does so even on the second line,
    // while a missing file there would not; a missing file matters when it is the first, which
    // sets the stream's format.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing playlist", files.path("none.kxim")},
        {"empty playlist", files.path("empty.kxim")},
        {"no sample line", playlist("p1.kxim", "# nothing\nl:\nvolume=1;\n")},
        {"jump to an unknown label", playlist("p2.kxim", "a.wav\ngoto nowhere\n")},
        {"unknown extension", playlist("p3.kxim", "a.wav\nb.mp3\n")},
        {"first file unreadable: no stream", playlist("p4.kxim", "none.wav\na.wav\n")},
    };
    KXIMPlayer player(kFs, kSoundSystem);
    // One player goes through all cases, so a failed load must also leave it fit for the next
    // attempt.
    for (const auto& c : cases) {
        EXPECT_FALSE(player.load(c.path, true)) << c.name;
        EXPECT_FALSE(player.isLoaded()) << c.name;
        EXPECT_EQ(player.getFileName(), "") << c.name;
        EXPECT_EQ(player.getDecoderCount(), 0u) << c.name;
        EXPECT_FALSE(player.update()) << c.name;
        EXPECT_FALSE(player.pause()) << c.name;
    }
    // None of the cases got as far as creating a stream, so there was nothing to release either.
    EXPECT_EQ(system.streamsCreated, 0);

    // No sound system is registered under 4 here, so a playlist that is fine in itself cannot be
    // played.
    KXIMPlayer noSystem(kFs, kSoundSystem + 1);
    EXPECT_FALSE(noSystem.load(playlist("ok.kxim", "a.wav\n"), false));
    EXPECT_FALSE(noSystem.isLoaded());
}

TEST_F(MusicPlayerTest, VolumeSettingIsKeptInDecibels) {
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, marked(1, 1, 10)));
    KXIMPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(playlist("v.kxim", "volume=-6;\na.wav\n"), false));
    // Decibels become a linear factor: 10 to the power of -6 / 20 is about 0.501.
    EXPECT_NEAR(player.getPlaylistVolume(), 0.501f, 0.001f);
    ASSERT_TRUE(player.load(playlist("w.kxim", "volume=loud;\na.wav\n"), false));
    // The second load must also replace the 0.501 of the first one, not just ignore its own
    // setting.
    EXPECT_EQ(player.getPlaylistVolume(), 1.0f) << "a value that does not parse";
}

TEST_F(MusicPlayerTest, ControlsReachTheStreamAndUnloadReleasesIt) {
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, marked(1, 1, 5000)));
    KXIMPlayer player(kFs, kSoundSystem);
    player.setVolume(0.25f);  // before any stream: kept for the next load
    ASSERT_TRUE(player.load(playlist("p.kxim", "a.wav\n"), false));
    // Belongs to the current stream. The next load destroys that stream, so the pointer is not
    // used after it.
    RecordingSoundSystem::Played* s = system.last;
    EXPECT_EQ(s->volume, 0.25f);
    EXPECT_EQ(s->volumeAtPlay, 0.25f) << "no moment of full volume before the player's";
    player.setVolume(0.5f);
    EXPECT_EQ(s->volume, 0.5f);

    EXPECT_TRUE(player.pause());
    EXPECT_TRUE(player.isPaused());
    EXPECT_TRUE(s->paused);
    // The updates themselves still answer true during the pause; only the recorded frames show
    // that nothing was pulled.
    play(player, 2);
    EXPECT_TRUE(s->pcm.empty()) << "a paused stream pulls nothing";
    EXPECT_TRUE(player.resume());
    EXPECT_FALSE(player.isPaused());
    // The recording holds all frames since the stream began, so exactly 1000 means that the two
    // paused updates added nothing.
    EXPECT_EQ(play(player, 1).size(), 1000u);

    // A new load unloads first: one stream at a time.
    ASSERT_TRUE(player.load(playlist("q.kxim", "a.wav\n"), true));
    // Two streams created and one destroyed: the first was released by the load itself, without a
    // call of unload.
    EXPECT_EQ(system.streamsCreated, 2);
    EXPECT_EQ(system.streamsDestroyed, 1);
    EXPECT_TRUE(player.unload());
    EXPECT_EQ(system.streamsDestroyed, 2);
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.isPaused());
    EXPECT_FALSE(player.update());
    EXPECT_TRUE(player.unload()) << "unloading twice is harmless";
}

TEST_F(MusicPlayerTest, PlayerOutlivingItsSoundSystemUnloadsQuietly) {
    files.write("a.wav", writer::writePcmWav(1, kRate, 16, marked(1, 1, 50)));
    // Declared outside the block on purpose: the player has to outlive the sound system it plays
    // through.
    KXIMPlayer player(kFs, 11);
    {
        RecordingSoundSystem other(11);
        ASSERT_TRUE(player.load(playlist("p.kxim", "a.wav\n"), false));
        EXPECT_EQ(other.streamsCreated, 1);
    }
    // The stream's back-end data went with its system; nothing reaches it.
    EXPECT_EQ(RecordingSoundSystem::Played::alive(), 0);
    // The player notices that its stream is gone: update answers false, while unload still
    // succeeds.
    EXPECT_FALSE(player.update());
    EXPECT_TRUE(player.unload());
}

// --- the Ogg player

class OggPlayerTest : public MusicPlayerTest {
protected:
    // The file and what the Ogg decoder makes of it as signed 16-bit.
    std::string jingle(s32 channels, std::vector<s16>& decoded) {
        std::string path = files.write(
            "j.ogg",
            writer::writeOggVorbis(channels, kRate * 8, toFloat(tone(channels, 9000, kRate * 8))));
        // A decoder of its own, separate from the player's, provides the reference samples, since
        // Vorbis does not return the tone exactly.
        audio::codec::ogg::OggDecoder d(path, kFs);
        decoded =
            asSamples<s16>(decodeAll(d, audio::codec::SampleType::S16, channels, 4096, false));
        return path;
    }
};

TEST_F(OggPlayerTest, WithoutLoopTheJingleEndsItsStreamAndStaysLoaded) {
    std::vector<s16> decoded;
    std::string path = jingle(2, decoded);
    OggPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(path, false));
    EXPECT_EQ(player.getChannels(), 2);
    EXPECT_EQ(player.getFramesPerBuffer(), kRate * 8);
    // The tone has 9000 frames and a buffer 8000, so the sound ends in the second update. The
    // third shows that the player can still be updated after that.
    std::vector<s16> got = play(player, 3);
    EXPECT_TRUE(got == decoded);
    EXPECT_TRUE(system.last->ended);
    EXPECT_TRUE(player.isLoaded());
    EXPECT_TRUE(player.unload());
    EXPECT_FALSE(player.isLoaded());
}

TEST_F(OggPlayerTest, WithLoopTheStreamGoesOnPastTheEnd) {
    std::vector<s16> decoded;
    std::string path = jingle(1, decoded);
    OggPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(path, true));
    // Four buffers are 32000 frames, enough to pass the end of the 9000-frame tone several times.
    std::vector<s16> got = play(player, 4);
    EXPECT_FALSE(system.last->ended);
    ASSERT_EQ(got.size(), 4u * kRate * 8);
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), got.begin()));
    // Each pass is the file again, frame for frame, across the seams.
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], decoded[i % decoded.size()]) << i;
}

TEST_F(OggPlayerTest, LoopingFileWithoutAudioEndsInsteadOfSpinning) {
    // Headers and an end of stream, not one frame.
    std::string path = files.write("silent.ogg", writer::writeOggVorbis(1, kRate * 8, {}));
    OggPlayer player(kFs, kSoundSystem);
    ASSERT_TRUE(player.load(path, true));
    // The file opens and the load succeeds, so it is the first fill that has to notice that
    // rewinding brings no frames.
    EXPECT_TRUE(play(player, 2).empty());
    EXPECT_TRUE(system.last->ended);
}

TEST_F(OggPlayerTest, FilesThatAreNoOggVorbisFailTheLoad) {
    std::string text = files.writeText("text.ogg", "not a sound");
    OggPlayer player(kFs, kSoundSystem);
    EXPECT_FALSE(player.load(text, true));
    EXPECT_FALSE(player.load(files.path("missing.ogg"), true));
    EXPECT_FALSE(player.isLoaded());
    // Both loads fail before a stream is created, for the unreadable file and for the missing one.
    EXPECT_EQ(system.streamsCreated, 0);
}

}  // namespace
}  // namespace kx::test
