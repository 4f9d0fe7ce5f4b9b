/*
 * Turns a score into note events at absolute frames, plays them in time order through one
 * FluidSynth instance and returns scaled, interleaved stereo. The sections before the loop are
 * placed once and the loop three times; without a loop every section is placed once and a tail
 * follows. Rendering and event dispatch share one frame counter, so an event takes effect at its
 * own frame. For a loop, the buffers are then cut into an intro and a repeatable part, and both
 * are crossfaded at the seam.
 */
#include "tools/music/score_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kx::tools::music {

namespace {

struct Event {
    s64 frame = 0;
    bool on = false;
    s32 channel = 0, key = 0, velocity = 0;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// Off-beat eighths move later by the swing; the beat itself stays.
double swung(double beat, double swing) {
    const double whole = std::floor(beat + 1e-9);
    const double f = beat - whole;
    // Each half of the beat is stretched linearly. With a swing of 0.6, beat 1.5 becomes 1.6, 1.25
    // becomes 1.3 and 1.75 becomes 1.8; a swing of 0.5 changes nothing.
    const double g = f < 0.5 ? f / 0.5 * swing : swing + (f - 0.5) / 0.5 * (1.0 - swing);
    return whole + g;
}

}  // namespace

bool renderScore(const Score& score, const std::string& soundFontPath, double peak, Rendering& out,
                 std::string& error) {
    // Cleared first, so that a failed return leaves an empty rendering.
    out = Rendering{};
    // The library's messages would only repeat what the answer says.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) {
        error = "cannot make synthesiser settings";
        return false;
    }
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kMusicRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setint(settings.get(), "synth.polyphony", 128);
    // Declared after the settings and so destroyed before them; the synthesiser must not outlive
    // the settings it was made from.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        error = "cannot make the synthesiser";
        return false;
    }
    // The font has to be loaded before the program changes below, which choose among its presets.
    if (fluid_synth_sfload(synth.get(), soundFontPath.c_str(), 1) == FLUID_FAILED) {
        error = "cannot load the sound font " + soundFontPath;
        return false;
    }
    fluid_synth_t* s = synth.get();
    for (const Instrument& in : score.instruments) {
        if (in.drums) {
            // Bank 128 holds a sound font's percussion; the instrument's own program is not used
            // for drums.
            fluid_synth_bank_select(s, in.channel, 128);
            fluid_synth_program_change(s, in.channel, 0);
        } else {
            fluid_synth_bank_select(s, in.channel, 0);
            fluid_synth_program_change(s, in.channel, in.program);
        }
        // The controllers are channel volume (7), pan (10), reverb send (91) and chorus send (93).
        fluid_synth_cc(s, in.channel, 7, in.volume);
        fluid_synth_cc(s, in.channel, 10, in.pan);
        fluid_synth_cc(s, in.channel, 91, in.reverb);
        fluid_synth_cc(s, in.channel, 93, in.chorus);
    }

    // At a tempo of 120 a beat lasts 60 / 120 * 44100 = 22050 frames, so four beats take 88200.
    const double framesPerBeat = 60.0 / score.tempo * kMusicRate;
    auto frames = [&](double beats) {
        return static_cast<s64>(std::llround(beats * framesPerBeat));
    };
    const Section* loop = score.loop();
    std::vector<Event> events;
    auto place = [&](const Section& section, s64 startFrame) {
        for (const Note& n : section.notes) {
            events.push_back({startFrame + frames(swung(n.start, score.swing)), true, n.channel,
                              n.key, n.velocity});
            events.push_back(
                {startFrame + frames(swung(n.end, score.swing)), false, n.channel, n.key, 0});
        }
    };
    s64 at = 0;
    for (const Section& section : score.sections) {
        // The loop is recognised by its address, and the walk stops there: sections listed after
        // it are not rendered.
        if (&section == loop)
            break;
        place(section, at);
        at += frames(section.beats);
    }
    const s64 introFrames = at;
    const s64 loopFrames = loop ? frames(loop->beats) : 0;
    s64 total = introFrames + static_cast<s64>(std::llround(score.tail * kMusicRate));
    if (loop) {
        // Three passes: the second starts with what rings on from the first,
        // as every later pass does; the third gives what follows the second.
        for (s64 pass = 0; pass < 3; ++pass)
            place(*loop, introFrames + pass * loopFrames);
        total = introFrames + 3 * loopFrames;
    }
    // Note-offs before note-ons at one frame, so that a key can sound again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });

    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    s64 done = 0;
    auto renderTo = [&](s64 frame) {
        while (done < frame) {
            const int n = static_cast<int>(std::min<s64>(frame - done, 4096));
            fluid_synth_write_float(s, n, left.data() + done, 0, 1, right.data() + done, 0, 1);
            done += n;
        }
    };
    for (const Event& e : events) {
        // Sound up to the event is rendered before the event is sent. Events at or past the end,
        // such as note-offs that fall beyond the third pass, are dropped.
        renderTo(std::min(e.frame, total));
        if (e.frame >= total)
            break;
        if (e.on)
            fluid_synth_noteon(s, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(s, e.channel, e.key);
    }
    renderTo(total);

    if (!loop) {
        // The tail fades out at its end.
        const s64 fade = std::min<s64>(total - introFrames, kMusicRate / 2);
        // Runs backwards from the last frame, where the factor is 0, towards 1 at most half a
        // second earlier. Without a tail the fade has no frames and nothing is divided by it.
        for (s64 i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            left[static_cast<size_t>(total - 1 - i)] *= g;
            right[static_cast<size_t>(total - 1 - i)] *= g;
        }
    }
    float largest = 0.0f;
    for (s64 i = 0; i < total; ++i)
        largest = std::max({largest, std::fabs(left[i]), std::fabs(right[i])});
    // Also keeps the division below away from a zero peak.
    if (largest <= 1e-6f) {
        error = "the score is silent";
        return false;
    }
    const float scale = static_cast<float>(peak) / largest;
    auto interleave = [&](s64 from, s64 to, std::vector<float>& into) {
        into.reserve(static_cast<size_t>(2 * (to - from)));
        for (s64 i = from; i < to; ++i) {
            into.push_back(left[static_cast<size_t>(i)] * scale);
            into.push_back(right[static_cast<size_t>(i)] * scale);
        }
    };
    if (!loop) {
        interleave(0, total, out.intro);
        return true;
    }
    // Free-running parts of the synthesiser (the chorus) do not repeat with
    // the loop, so a pass does not lead exactly into the next one's start.
    // Over a short crossfade the loop starts as the third pass and the intro
    // ends as the second, which the third follows in the rendering.
    const s64 second = introFrames + loopFrames;
    interleave(0, second, out.intro);
    interleave(second, second + loopFrames, out.loop);
    const s64 fade = std::min<s64>(kMusicRate / 10, loopFrames / 4);
    const float* channels[2] = {left.data(), right.data()};
    for (s64 j = 0; j < fade; ++j) {
        // `toNext` ends at exactly 1 and `toFirst` starts at exactly 0. The intro therefore ends
        // on the second pass's last frame and the loop begins on the third pass's first, which are
        // neighbours in the rendering. The loop's own end leads into that same frame.
        const float toNext = static_cast<float>(j + 1) / static_cast<float>(fade);
        const float toFirst = static_cast<float>(j) / static_cast<float>(fade);
        const s64 introAt = second - fade + j;
        for (size_t c = 0; c < 2; ++c) {
            const float* x = channels[c];
            // The two weights add up to 1, so the blend cannot exceed the peak found above.
            out.intro[static_cast<size_t>(2 * introAt) + c] =
                ((1.0f - toNext) * x[introAt] + toNext * x[introAt + loopFrames]) * scale;
            out.loop[static_cast<size_t>(2 * j) + c] =
                (toFirst * x[second + j] + (1.0f - toFirst) * x[second + loopFrames + j]) * scale;
        }
    }
    return true;
}

}  // namespace kx::tools::music
