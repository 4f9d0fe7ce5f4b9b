// Scores: their notation, the rendering through the sound font with a
// seamless loop, and the playlist that goes with the Ogg files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/player/kxim_playlist.h"
#include "tools/music/kxim_writer.h"
#include "tools/music/score.h"
#include "tools/music/score_renderer.h"

namespace kx::tools::music {
namespace {

// EXPECT_TRUE and not ASSERT_TRUE, because a function that returns a value cannot use the fatal
// kind: a refused text marks the test as failed, and the caller still gets a Score to go on with.
Score parse(const std::string& text) {
    Score score;
    std::string error;
    EXPECT_TRUE(parseScore(text, score, error)) << error;
    return score;
}

// Both tracks fill two bars of four beats. A token without a length takes the one before it, so in
// "k+he s h t iq sq" the s, h and t are eighths and the bar adds up to 4 × 0.5 + 1 + 1 = 4. In the
// second bar "_q." rests 1.5 beats, which puts Ab2 at 4 + 1.5 = 5.5.
TEST(Score, NotesDrumsLengthsAndHolds) {
    const Score s = parse(
        "tempo 90\nmeter 4\n"
        "instrument lead 73 vel 80 gate 1\ninstrument drums drums vel 90\n"
        "section a\n"
        "lead  | C4q F#3e Bb4e !C4+E4+G4h | _q. Ab2e -q ?G9q |  # a comment\n"
        "drums | k+he s h t iq sq | _w | \n");
    ASSERT_EQ(s.sections.size(), 1u);
    EXPECT_DOUBLE_EQ(s.tempo, 90.0);
    EXPECT_EQ(s.instruments[0].channel, 0);
    // Counted from zero, 9 is the percussion channel of General MIDI; melodic instruments must
    // stay off it.
    EXPECT_EQ(s.instruments[1].channel, 9);
    const Section& a = s.sections[0];
    EXPECT_DOUBLE_EQ(a.beats, 8.0);
    // Key and start are compared in stored order, so the notes of a chord must keep the order they
    // were written in.
    std::vector<std::pair<s32, double>> lead, drums;
    for (const Note& n : a.notes)
        (n.channel == 0 ? lead : drums).push_back({n.key, n.start});
    EXPECT_EQ(lead,
              (std::vector<std::pair<s32, double>>{
                  {60, 0}, {54, 1}, {70, 1.5}, {60, 2}, {64, 2}, {67, 2}, {44, 5.5}, {127, 7}}));
    EXPECT_EQ(drums, (std::vector<std::pair<s32, double>>{
                         {36, 0}, {42, 0}, {38, 0.5}, {42, 1}, {45, 1.5}, {50, 2}, {38, 3}}));
    // Accents, soft notes, a hold that stretches the note before it.
    const Note& chord = a.notes[3];
    // The indices below count on the lead's notes standing before the drums'. Its velocity of 80
    // becomes 100 under "!" and 50 under "?".
    EXPECT_EQ(chord.velocity, 100);
    const Note& held = a.notes[6];
    // Ab2 starts at 5.5 and lasts half a beat; "-q" adds one more, so with gate 1 it ends at 7.
    EXPECT_DOUBLE_EQ(held.end, 7.0);
    EXPECT_EQ(a.notes[7].velocity, 50);
}

// "*3" repeats the whole line of bars, not just the last one: (2 + 2) × 3 = 12 beats and 3 × 3 = 9
// notes. Repeating only the last bar would give 8 beats. Gate 0.5 ends the first quarter note at
// 0.5 while the next still starts on its beat.
TEST(Score, RepeatsGatesAndTheLoop) {
    const Score s = parse(
        "meter 2\ninstrument bass 33 gate 0.5\n"
        "section intro\nbass | C2h |\n"
        "section loop\nbass | C2q D2q | E2h | *3\n");
    // Fatal, since the lines below dereference the pointer.
    ASSERT_NE(s.loop(), nullptr);
    EXPECT_DOUBLE_EQ(s.loop()->beats, 12.0);
    EXPECT_EQ(s.loop()->notes.size(), 9u);
    EXPECT_DOUBLE_EQ(s.loop()->notes[0].end, 0.5);
}

TEST(Score, RefusesFaultsNamingTheLine) {
    const std::string head = "instrument lead 0\ninstrument drums drums\nsection a\n";
    const struct {
        std::string text;
        const char* what;
    } cases[] = {
        {head + "lead | C4q C4q C4q |\n", "line 4: a bar of lead"},
        {head + "lead | C4w |\ndrums | kw | kw |\n", "another length"},
        {head + "lead | H4w |\n", "line 4: bad token"},
        {head + "lead | C4x |\n", "line 4"},
        {head + "drums | zw |\n", "line 4: bad token"},
        {head + "lead | C4+w |\n", "line 4"},
        {head + "piano | C4w |\n", "unknown instrument"},
        {head + "lead C4w\n", "bars start and end"},
        {head + "lead | C4w | *0\n", "times"},
        {"instrument a 128\n", "line 1"},
        {"instrument a 1\ninstrument a 2\n", "twice"},
        {"instrument a drums\ninstrument b drums\n", "one drum kit"},
        {"section a\ntempo 100\n", "before the sections"},
        {"instrument a 1\nsection a\nsection b\na | C4w |\n", "section a has no bars"},
        {"instrument a 1\nsection loop\na | C4w |\nsection b\na | C4w |\n", "last section"},
        {"", "no section"},
    };
    for (const auto& c : cases) {
        Score s;
        std::string error;
        EXPECT_FALSE(parseScore(c.text, s, error)) << c.text;
        // Only a part of the message is matched, so its other wording may change without touching
        // the table.
        EXPECT_NE(error.find(c.what), std::string::npos) << c.text << " gave " << error;
    }
}

constexpr double kPeak = 0.5;

Rendering render(const std::string& text) {
    Rendering r;
    std::string error;
    EXPECT_TRUE(renderScore(parse(text), KX_SOUND_FONT, kPeak, r, error)) << error;
    return r;
}

// Takes both signs into account; an empty buffer gives 0.
float peakOf(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// A long note and reverb ring across the loop's end into its start.
const char* kLoopScore =
    "tempo 120\nmeter 4\ninstrument pad 89 reverb 127\ninstrument drums drums\n"
    "section intro\npad | C4+E4w |\n"
    "section loop\npad | G3+D4h C4+E4h | A3+C4w |\ndrums | kq sq kq sq | k+cq sq kq !sq |\n";

// At tempo 120 a bar of four beats lasts 2 s. The loop section has two bars, 4 s; the intro buffer
// holds 6 s, the length of the intro section and one pass of the loop together. Sizes count single
// samples, hence the factor 2 for stereo.
TEST(ScoreRenderer, LoopLengthsAreExactAndTheSeamIsSmooth) {
    const Rendering r = render(kLoopScore);
    // Two seconds of intro, four of loop, stereo.
    EXPECT_EQ(r.intro.size(), static_cast<size_t>(2 * 6 * kMusicRate));
    // Fatal, because the seam checks subtract from this size and index the buffer.
    ASSERT_EQ(r.loop.size(), static_cast<size_t>(2 * 4 * kMusicRate));
    // One scale serves both buffers: the louder of the two reaches kPeak. Scaling each by itself
    // could make the level jump where they meet.
    EXPECT_NEAR(std::max(peakOf(r.intro), peakOf(r.loop)), kPeak, 1e-6);
    // The largest step within the loop is the yardstick for the seam. Samples are interleaved, so
    // i - 2 is the previous sample of the same channel.
    double largest = 0.0;
    for (size_t i = 2; i < r.loop.size(); ++i)
        largest = std::max(largest, static_cast<double>(std::fabs(r.loop[i] - r.loop[i - 2])));
    for (size_t c = 0; c < 2; ++c) {
        const double seam = std::fabs(r.loop[c] - r.loop[r.loop.size() - 2 + c]);
        EXPECT_LE(seam, largest) << "channel " << c;
        // The loop follows the intro as one signal.
        EXPECT_LE(std::fabs(r.loop[c] - r.intro[r.intro.size() - 2 + c]), largest);
    }
    // What rings on from the loop's end is heard at its start: not silence.
    EXPECT_GT(std::fabs(r.loop[0]) + std::fabs(r.loop[1]) + std::fabs(r.loop[200]), 1e-4);
}

// Compares the floats exactly, so state carried from one render into the next would show.
TEST(ScoreRenderer, RendersTheSameTwice) {
    const Rendering a = render(kLoopScore), b = render(kLoopScore);
    EXPECT_EQ(a.intro, b.intro);
    EXPECT_EQ(a.loop, b.loop);
}

TEST(ScoreRenderer, APieceWithoutLoopRingsOutAndFades) {
    // Four beats at tempo 60 are 4 s, and "tail 1" adds the fifth second.
    const Rendering r = render("tempo 60\ntail 1\ninstrument lead 56\nsection a\nlead | C5w |\n");
    EXPECT_TRUE(r.loop.empty());
    EXPECT_EQ(r.intro.size(), static_cast<size_t>(2 * 5 * kMusicRate));
    // Exactly zero, so the piece ends without a click.
    EXPECT_EQ(r.intro.back(), 0.0f);
    Rendering none;
    std::string error;
    // A score of nothing but a rest is refused, not rendered as silence.
    EXPECT_FALSE(renderScore(parse("instrument a 0\nsection a\na | _w |\n"), KX_SOUND_FONT, kPeak,
                             none, error));
    EXPECT_FALSE(renderScore(parse(kLoopScore), "/no/such.sf2", kPeak, none, error));
    // error holds the message of the latest call, the one with the missing file.
    EXPECT_NE(error.find("sound font"), std::string::npos);
}

// The written text goes back through the player's own parser, so writer and reader are held to the
// same format. With the flag set, entry 1 is followed by itself while entry 0 still leads on to 1;
// without it no jump is written.
TEST(KximWriter, PlaylistPlaysTheIntroThenLoopsTheLast) {
    const auto list = audio::player::KXIMPlaylist::parse(
        writeKximPlaylist("audio/music/", {"AIntro.ogg", "ALoop.ogg"}, true));
    EXPECT_EQ(list.setting("root"), "audio/music/");
    EXPECT_EQ(list.names, (std::vector<std::string>{"AIntro.ogg", "ALoop.ogg"}));
    ASSERT_TRUE(list.jumpsResolve());
    EXPECT_EQ(list.next(0), 1u);
    EXPECT_EQ(list.next(1), 1u);
    const auto once = audio::player::KXIMPlaylist::parse(writeKximPlaylist("", {"A.ogg"}, false));
    EXPECT_TRUE(once.jumps.empty());
    EXPECT_EQ(once.next(0), 1u);  // past the end: the playlist stops
}

}  // namespace
}  // namespace kx::tools::music
