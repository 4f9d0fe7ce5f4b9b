/*
 * Turns a parsed sound description into mono float samples and converts samples to 16-bit. For
 * each layer, renderSound draws the placements of its copies, and renderCopy runs oscillator or
 * noise, filters, drive and level for each of them, handing every sample to a callback that
 * decides where it lands. Events and steady layers of a loop gather in separate buffers, because
 * only the steady one is crossfaded into its own start. Randomness comes from seeded generators,
 * so the same description repeats the same draws.
 */
#include "tools/sfx/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace kx::tools::sfx {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Small seeded generator: the same stream on every machine.
class Random {
public:
    // A state of zero would stay zero under the shifts and xors, so it is replaced.
    explicit Random(u32 seed) : state_(seed ? seed : 0x9E3779B9u) {}
    u32 next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uses the top 24 bits over 2^24, so the result can be 0 but stays below 1.
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }  // 0..1
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    u32 state_;
};

// The value at `u` (0..1) of points spread evenly over the range.
double interpolate(const std::vector<double>& p, double u, bool exponential) {
    if (p.size() == 1)
        return p[0];
    // With three points, u = 0.75 gives x = 1.5: halfway from the second to the third. At u = 1
    // the index is held at the last pair and f becomes 1, which yields the last point. The list
    // must not be empty.
    const double x = std::clamp(u, 0.0, 1.0) * static_cast<double>(p.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), p.size() - 2);
    const double f = x - static_cast<double>(i);
    const double a = p[i], b = p[i + 1];
    // Sliding by ratio makes equal steps in pitch: halfway from 200 to 800 is 400, where the
    // linear way gives 500. A point at 0 has no usable ratio and falls back to linear.
    if (exponential && a > 0.0 && b > 0.0)
        return a * std::pow(b / a, f);
    return a + (b - a) * f;
}

// Trapezoid-integrated state-variable filter: stable under fast sweeps.
class Svf {
public:
    enum class Mode { Low, High, Band };
    explicit Svf(Mode mode) : mode_(mode) {}
    double process(double x, double cutoff, double q) {
        // The cutoff is held below half the sample rate, where the tangent would run off to
        // infinity.
        const double g = std::tan(kPi * std::min(cutoff, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrator states carry over from sample to sample, so each filter of each copy
        // needs an object of its own, fed in order.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode_) {
            case Mode::Low: return v2;
            case Mode::High: return x - k * v1 - v2;
            case Mode::Band: return v1;
        }
        return v2;
    }

private:
    Mode mode_;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Softens the steps of a naive saw or square at each wrap of the phase.
double polyBlep(double t, double dt) {
    // `t` is the phase and `dt` its step per sample. The correction is -1 just after the wrap,
    // nearly +1 just before it and 0 a step away, so a saw's two sides meet at 0. With `dt` at 0
    // neither branch is taken and nothing is divided.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double envelope(const LayerDesc& l, double t, double dur) {
    auto beforeRelease = [&](double at) {
        if (at < l.attack)
            return at / l.attack;
        if (l.decay > 0.0 && at < l.attack + l.decay) {
            // The decay is a squared curve: with a sustain of 0.5, its midpoint is 0.5 + 0.5 *
            // 0.25 = 0.625.
            const double x = 1.0 - (at - l.attack) / l.decay;
            return l.sustain + (1.0 - l.sustain) * x * x;
        }
        return l.sustain;
    };
    const double releaseAt = dur - l.release;
    if (l.release > 0.0 && t >= releaseAt) {
        const double x = std::max(0.0, 1.0 - (t - releaseAt) / l.release);
        // The release starts from the level reached at that moment, so a sound released during its
        // attack or decay does not jump to the sustain level first.
        return beforeRelease(std::max(0.0, releaseAt)) * x * x;
    }
    return beforeRelease(t);
}

// One placement of a layer, with its random variation already drawn.
struct Copy {
    double start = 0.0;
    double semitones = 0.0;
    double gain = 1.0;
};

// Renders one placement of a layer into `out` at its start; `place`
// decides where each sample goes.
template <class Place>
void renderCopy(const LayerDesc& l, const Copy& c, double dur, bool shaped, Random& noise,
                Place place) {
    const s64 frames = static_cast<s64>(std::llround(dur * kSampleRate));
    const s64 first = static_cast<s64>(std::llround(c.start * kSampleRate));
    const double pitch = std::pow(2.0, c.semitones / 12.0);
    Svf low(Svf::Mode::Low), high(Svf::Mode::High), band(Svf::Mode::Band);
    // `holdPhase` starts at 1 so that held noise draws a value on the first sample instead of
    // beginning with silence.
    double phase = 0.0, modPhase = 0.0, held = 0.0, holdPhase = 1.0;
    double pink[7] = {0, 0, 0, 0, 0, 0, 0};
    double brown = 0.0;
    for (s64 i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0;
        double f = interpolate(l.freq, u, l.expSlide) * pitch;
        if (l.vibratoDepth > 0.0)
            f *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(2.0 * kPi * l.vibratoRate * t));
        // The cap at half a cycle per sample keeps the two correction windows of polyBlep from
        // overlapping.
        const double dt = std::min(f / kSampleRate, 0.5);
        double fm = 0.0;
        if (l.fmIndex > 0.0) {
            // The index is in radians and the phase in cycles, hence the division by 2 pi. The
            // offset goes into `ph` alone, so `phase` keeps running at the unmodulated pitch.
            fm = l.fmIndex * std::sin(2.0 * kPi * modPhase) / (2.0 * kPi);
            modPhase += dt * l.fmRatio;
            modPhase -= std::floor(modPhase);
        }
        double ph = phase + fm;
        ph -= std::floor(ph);
        double x = 0.0;
        switch (l.wave) {
            case Wave::Sine: x = std::sin(2.0 * kPi * ph); break;
            case Wave::Triangle: x = 4.0 * std::fabs(ph - 0.5) - 1.0; break;
            case Wave::Saw: x = 2.0 * ph - 1.0 - polyBlep(ph, dt); break;
            case Wave::Square:
            case Wave::Pulse: {
                const double duty = l.wave == Wave::Square ? 0.5 : l.duty;
                // Shifted so that it wraps where the wave falls: with a duty of 0.25, ph = 0.25
                // gives ph2 = 0. The second correction thus smooths the falling edge.
                double ph2 = ph + 1.0 - duty;
                ph2 -= std::floor(ph2);
                x = (ph < duty ? 1.0 : -1.0) + polyBlep(ph, dt) - polyBlep(ph2, dt);
                break;
            }
            case Wave::Noise:
                if (l.explicitFreq && f > 0.0) {
                    holdPhase += f / kSampleRate;
                    if (holdPhase >= 1.0) {
                        holdPhase -= std::floor(holdPhase);
                        held = noise.signedUnit();
                    }
                    x = held;
                } else {
                    x = noise.signedUnit();
                }
                break;
            case Wave::Pink: {
                // Kellet's weighting of white noise into a 1/f slope.
                const double w = noise.signedUnit();
                pink[0] = 0.99886 * pink[0] + w * 0.0555179;
                pink[1] = 0.99332 * pink[1] + w * 0.0750759;
                pink[2] = 0.96900 * pink[2] + w * 0.1538520;
                pink[3] = 0.86650 * pink[3] + w * 0.3104856;
                pink[4] = 0.55000 * pink[4] + w * 0.5329522;
                pink[5] = -0.7616 * pink[5] - w * 0.0168980;
                x = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] +
                     w * 0.5362) *
                    0.11;
                // Set after the sum, so it contributes one sample late.
                pink[6] = w * 0.115926;
                break;
            }
            case Wave::Brown:
                // A running sum with a leak: dividing by 1.02 pulls it back towards 0 and keeps
                // its size within 1.
                brown = (brown + 0.02 * noise.signedUnit()) / 1.02;
                x = brown * 3.5;
                break;
        }
        // The phase is accumulated rather than computed from the time, so slides and vibrato bend
        // the pitch without jumps in the wave.
        phase += dt;
        phase -= std::floor(phase);
        if (!l.lowpass.empty())
            x = low.process(x, interpolate(l.lowpass, u, true), l.q);
        if (!l.highpass.empty())
            x = high.process(x, interpolate(l.highpass, u, true), l.q);
        if (!l.bandpass.empty())
            x = band.process(x, interpolate(l.bandpass, u, true), l.q);
        // Dividing by tanh(drive) keeps an input of 1 at 1, however strong the drive.
        if (l.drive > 0.0)
            x = std::tanh(l.drive * x) / std::tanh(l.drive);
        double level = c.gain * l.gain;
        if (shaped)
            level *= envelope(l, t, dur);
        if (l.tremoloDepth > 0.0)
            level *= 1.0 - l.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * l.tremoloRate * t));
        place(first + i, x * level);
    }
}

}  // namespace

std::vector<float> renderSound(const SoundDesc& sound) {
    const s64 length = static_cast<s64>(std::llround(sound.length * kSampleRate));
    const s64 fade = sound.loop ? static_cast<s64>(std::llround(sound.crossfade * kSampleRate)) : 0;
    // Events of a loop wrap round its end; steady layers run on for the
    // crossfade and are folded into the start below.
    std::vector<double> events(static_cast<size_t>(length), 0.0);
    std::vector<double> steady(static_cast<size_t>(length + fade), 0.0);
    for (size_t li = 0; li < sound.layers.size(); ++li) {
        const LayerDesc& l = sound.layers[li];
        // Seeded by the layer's position, so appending a layer leaves the draws of earlier ones
        // alone. Noise has its own generator, and its length of use does not disturb the
        // placements.
        Random random(sound.seed * 2654435761u + static_cast<u32>(li) * 40503u + 1u);
        Random noise(random.next());
        // In a loop, a layer is steady only if it is neither scattered, repeated nor given a
        // duration.
        const bool isEvent = !sound.loop || l.scatter > 0 || l.repeat > 1 || l.explicitDur;
        std::vector<Copy> copies;
        const s32 count = l.scatter > 0 ? l.scatter : l.repeat;
        for (s32 k = 0; k < count; ++k) {
            Copy c;
            // Scatter takes precedence over repeat. With `at` 1, a length of 3 and a draw of 0.5
            // the copy starts at 2; repeated copies simply follow at steps of `every`.
            c.start =
                l.scatter > 0 ? l.at + random.unit() * (sound.length - l.at) : l.at + k * l.every;
            c.semitones = l.vary * random.signedUnit();
            c.gain = 1.0 - l.gainVary * random.unit();
            copies.push_back(c);
        }
        for (const Copy& c : copies) {
            if (!isEvent) {
                // Steady layers last through the extra crossfade and skip the envelope, as an
                // attack or release would be heard at the seam.
                const double dur = sound.length + sound.crossfade - c.start;
                renderCopy(l, c, dur, false, noise, [&](s64 at, double v) {
                    if (at >= 0 && at < length + fade)
                        steady[static_cast<size_t>(at)] += v;
                });
                continue;
            }
            double dur = l.dur;
            // Without a duration, an event lasts 1 second in a loop and otherwise runs to the end
            // of the sound.
            if (dur < 0.0)
                dur = sound.loop ? 1.0 : sound.length - c.start;
            if (dur <= 0.0)
                continue;
            renderCopy(l, c, dur, true, noise, [&](s64 at, double v) {
                // Wraps as often as needed: in a loop of 100 samples, position 130 adds to sample
                // 30, so a long event rings over the start.
                if (sound.loop)
                    events[static_cast<size_t>(at % length)] += v;
                else if (at >= 0 && at < length)
                    events[static_cast<size_t>(at)] += v;
            });
        }
    }
    std::vector<float> out(static_cast<size_t>(length));
    for (s64 i = 0; i < length; ++i) {
        double v = steady[static_cast<size_t>(i)];
        if (i < fade) {
            // Equal-power crossfade: sample 0 continues from the last one.
            const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
            v = v * std::sin(0.5 * kPi * x) +
                steady[static_cast<size_t>(length + i)] * std::cos(0.5 * kPi * x);
        }
        out[static_cast<size_t>(i)] = static_cast<float>(v + events[static_cast<size_t>(i)]);
    }
    if (!sound.loop) {
        // A short fade at the end so that a cut layer stops without a click.
        const s64 tail = std::min<s64>(length, kSampleRate / 200);
        for (s64 i = 0; i < tail; ++i)
            out[static_cast<size_t>(length - 1 - i)] *= static_cast<float>(i) / tail;
    }
    return out;
}

// Returns false and leaves the samples untouched if they are empty or silent.
bool normalisePeak(std::vector<float>& samples, double peak) {
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    if (largest <= 1e-9f)
        return false;
    const float scale = static_cast<float>(peak) / largest;
    for (float& s : samples)
        s *= scale;
    return true;
}

std::vector<s16> toPcm16(const std::vector<float>& samples) {
    std::vector<s16> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Full scale is symmetric at 32767, so 1.0 becomes 32767, 0.5 becomes 16384 after
        // rounding, and -32768 does not occur.
        const double v = std::clamp(static_cast<double>(samples[i]) * 32767.0, -32767.0, 32767.0);
        out[i] = static_cast<s16>(std::lround(v));
    }
    return out;
}

}  // namespace kx::tools::sfx
