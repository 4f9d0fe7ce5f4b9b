// The effect synthesiser: its parameter files, what its oscillators and
// filters make, seamless loops and the level it scales to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/sfx/sound_desc.h"
#include "tools/sfx/sound_synth.h"

namespace kx::tools::sfx {
namespace {

// A refused text is recorded as a failure without stopping the test, and whatever the parser left
// in sound is returned.
SoundDesc parse(const std::string& text) {
    SoundDesc sound;
    std::string error;
    EXPECT_TRUE(parseSoundDesc(text, sound, error)) << error;
    return sound;
}

std::vector<float> render(const std::string& text) {
    return renderSound(parse(text));
}

// Counts sign changes between neighbours inside [from, to); the pair that straddles from is left
// out. Zero counts as positive, so touching it from above is no crossing. A plain wave crosses
// twice per cycle: 1000 Hz for one second gives about 2000.
s32 zeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    s32 n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

// Compares direct neighbours, which suits the one-channel output here. Fewer than two samples give
// 0.
double largestStep(const std::vector<float>& s) {
    double step = 0.0;
    for (size_t i = 1; i < s.size(); ++i)
        step = std::max(step, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    return step;
}

TEST(SoundDesc, ReadsLayersAndTheirKeys) {
    // The ranges take two or three points split by colons, and a "#" after the keys ends the line.
    // "slide lin" is what clears expSlide.
    const SoundDesc s = parse(
        "# a comment\nlength 0.5\nseed 9\n"
        "layer saw freq 200:800:100 slide lin lowpass 4000:500 q 2 at 0.1 dur 0.2  # tail\n"
        "layer noise scatter 4 vary 3 tremolo 5:0.5\n");
    EXPECT_DOUBLE_EQ(s.length, 0.5);
    EXPECT_EQ(s.seed, 9u);
    // Fatal, since both layers are indexed below.
    ASSERT_EQ(s.layers.size(), 2u);
    const LayerDesc& l = s.layers[0];
    EXPECT_EQ(l.wave, Wave::Saw);
    EXPECT_EQ(l.freq, (std::vector<double>{200, 800, 100}));
    EXPECT_FALSE(l.expSlide);
    EXPECT_EQ(l.lowpass, (std::vector<double>{4000, 500}));
    EXPECT_DOUBLE_EQ(l.at, 0.1);
    EXPECT_DOUBLE_EQ(l.dur, 0.2);
    EXPECT_EQ(s.layers[1].scatter, 4);
    EXPECT_DOUBLE_EQ(s.layers[1].tremoloDepth, 0.5);
}

// Each text breaks one rule, such as a key without its value, an empty point after a colon, a
// fraction where a count is due or a 0.6 s crossfade in a 1 s sound. Where a line is to blame, its
// number is part of the match.
TEST(SoundDesc, RefusesFaultsNamingTheLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"layer sine\n", "line 1: no length"},
        {"length 1\n", "no layer"},
        {"length 1\nlayer hum\n", "line 2"},
        {"length 1\nlayer sine freq\n", "line 2"},
        {"length 1\nlayer sine freq 440:\n", "line 2"},
        {"length 1\nlayer sine pitch 440\n", "line 2"},
        {"length 1\nlayer sine freq -5\n", "line 2"},
        {"length 1\nlayer sine repeat 2.5\n", "line 2"},
        {"length 1\nlayer sine fm 2\n", "line 2"},
        {"length 0\nlayer sine\n", "line 1"},
        {"length 1\nloop 0.6\nlayer sine\n", "crossfade"},
        {"length 1\nvolume 3\nlayer sine\n", "line 2"},
    };
    for (const auto& c : cases) {
        SoundDesc s;
        std::string error;
        EXPECT_FALSE(parseSoundDesc(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " gave " << error;
    }
}

TEST(SoundSynth, OscillatorsSoundAtTheirPitchAndSlide) {
    const std::vector<float> steady = render("length 1\nlayer sine freq 1000\n");
    ASSERT_EQ(steady.size(), static_cast<size_t>(kSampleRate));
    // The tolerance of 4 crossings is two cycles, room for where the wave starts and how the ends
    // fade.
    EXPECT_NEAR(zeroCrossings(steady, 0, steady.size()), 2000, 4);
    // The jump of a square, saw or pulse counts as one crossing, so these waves also give two per
    // cycle.
    for (const char* wave : {"square", "saw", "triangle", "pulse"}) {
        const std::vector<float> s = render(std::string("length 1\nlayer ") + wave + " freq 500\n");
        EXPECT_NEAR(zeroCrossings(s, 0, s.size()), 1000, 6) << wave;
    }
    // A slide up has more crossings in its second half than its first.
    const std::vector<float> slide = render("length 1\nlayer sine freq 200:800\n");
    const size_t half = slide.size() / 2;
    // The factor 2 tells the kinds of slide apart. A linear one averages 350 Hz and then 650, a
    // ratio of only 1.86; one by equal ratios passes 400 Hz halfway, which puts the second half an
    // octave above the first.
    EXPECT_GT(zeroCrossings(slide, half, slide.size()), 2 * zeroCrossings(slide, 0, half));
}

TEST(SoundSynth, FiltersShapeTheSpectrum) {
    // Energy of the sample-to-sample change over the energy of the signal. Both grow with the
    // square of the gain, so a filter that merely makes the noise quieter does not alter the
    // result. Independent random samples give about 2. Silence would give 0 / 0, a NaN that fails
    // both comparisons.
    auto roughness = [](const std::vector<float>& s) {
        double level = 0.0, change = 0.0;
        for (size_t i = 1; i < s.size(); ++i) {
            level += s[i] * s[i];
            change += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        }
        return change / level;  // high for bright sound, low for dull
    };
    // No attack or release, so the envelope's ramps do not mix into the measure.
    const double white = roughness(render("length 0.5\nlayer noise attack 0 release 0\n"));
    const double low =
        roughness(render("length 0.5\nlayer noise lowpass 500 attack 0 release 0\n"));
    const double high =
        roughness(render("length 0.5\nlayer noise highpass 6000 attack 0 release 0\n"));
    EXPECT_LT(low, white / 10);
    EXPECT_GT(high, white);
}

TEST(SoundSynth, EffectsStartAndEndInSilence) {
    const std::vector<float> s =
        render("length 0.3\nlayer square freq 300 gain 1 attack 0.01 release 0\n");
    // The square wave would open at full height; the 10 ms attack has to hold its first sample
    // down. With release 0, only the closing fade can bring the last one to zero.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_EQ(s.back(), 0.0f);  // cut by the closing fade
    // A layer placed later starts there.
    const std::vector<float> late = render("length 0.5\nlayer sine at 0.25 dur 0.1\n");
    const auto first = std::find_if(late.begin(), late.end(), [](float v) { return v != 0; });
    // A few samples of slack, as a sine itself begins at zero. If the buffer were all silent,
    // first would be the end, at 0.5 s, and the check would fail.
    EXPECT_NEAR(first - late.begin(), kSampleRate / 4, 3);
}

TEST(SoundSynth, LoopsJoinWithoutAStep) {
    // Noise, a slow tone and events that ring across the end.
    const std::vector<float> s = render(
        "length 1\nloop 0.2\nseed 3\nlayer pink lowpass 2000\nlayer sine freq 110\n"
        "layer sine freq 900 at 0.9 dur 0.3 release 0.2 gain 2\n"
        "layer triangle freq 1500 scatter 6 dur 0.2\n");
    // The 0.2 s crossfade must not lengthen or shorten the file.
    ASSERT_EQ(s.size(), static_cast<size_t>(kSampleRate));
    const double seam = std::fabs(s.front() - s.back());
    // When the sound repeats, front follows back, so that step may be no larger than those already
    // inside the loop.
    EXPECT_LE(seam, largestStep(s));
    // The event at 0.9 s runs on past the end into the start of the loop.
    double start = 0.0;
    // The first 50 ms. The tone at 0.9 s lasts 0.3 s, to 1.2 s, so its last 0.2 s wrap round to
    // the start; its gain of 2 lifts it over the threshold.
    for (size_t i = 0; i < static_cast<size_t>(kSampleRate / 20); ++i)
        start = std::max(start, static_cast<double>(std::fabs(s[i])));
    EXPECT_GT(start, 0.5);
}

TEST(SoundSynth, RendersTheSameForTheSameSeed) {
    // Noise, scatter and vary all involve chance, so this text is a strict test that the seed
    // alone decides the result.
    const std::string text = "length 0.5\nseed 5\nlayer noise scatter 5 dur 0.05 vary 3\n";
    EXPECT_EQ(render(text), render(text));
    EXPECT_NE(render(text), render("length 0.5\nseed 6\nlayer noise scatter 5 dur 0.05 vary 3\n"));
}

TEST(SoundSynth, ScalesToOnePeakWithoutClipping) {
    // Gains of 4 and 3 go well beyond full scale; the float buffer carries that until it is scaled
    // in place.
    std::vector<float> s = render("length 0.2\nlayer sine gain 4\nlayer noise gain 3\n");
    ASSERT_TRUE(normalisePeak(s, 0.5));
    float peak = 0.0f;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    EXPECT_FLOAT_EQ(peak, 0.5f);
    std::vector<float> silent(100, 0.0f);
    // Silence has no peak to scale by, and the call reports it.
    EXPECT_FALSE(normalisePeak(silent, 0.5));
    // Values beyond ±1 are clamped and the range is symmetric, so -32768 does not occur here. 0.5
    // × 32767 = 16383.5 rounds up to 16384.
    EXPECT_EQ(toPcm16({1.5f, -1.5f, 0.5f, 0.0f}), (std::vector<s16>{32767, -32767, 16384, 0}));
}

}  // namespace
}  // namespace kx::tools::sfx
