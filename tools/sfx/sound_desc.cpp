/*
 * Reads the sound-effect text line by line into a SoundDesc. The first word of a line picks the
 * entry; for a layer, the remaining words are taken in pairs and each key is looked up in a table
 * of setters that check the range and store the value. Parsing stops at the first fault, while
 * conditions that involve several entries are checked after the last line, so entries may come in
 * any order.
 */
#include "tools/sfx/sound_desc.h"

#include "tools/common/bounded_number.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace kx::tools::sfx {

namespace {

using tools::boundedInteger;
using tools::boundedNumber;

// "a:b:c" into points, each within the range.
bool points(const std::string& text, double low, double high, std::vector<double>& out) {
    // Replaces what was there, so a given frequency list does not append to the default 440.
    out.clear();
    std::stringstream parts(text);
    for (std::string p; std::getline(parts, p, ':');) {
        double v = 0.0;
        if (!boundedNumber(p, low, high, v))
            return false;
        out.push_back(v);
    }
    // getline yields no empty last part for "100:200:", so the trailing colon is refused here.
    // Empty text gives no points, and that test comes first because back() needs a character.
    return !out.empty() && text.back() != ':';
}

bool pair(const std::string& text, double lowA, double highA, double lowB, double highB, double& a,
          double& b) {
    std::vector<double> v;
    // One range spanning both values serves for reading; the exact range of each follows. For fm,
    // "40:2" passes 0..50 here but fails below, as the ratio may be at most 32. `a` and `b` change
    // only on success.
    if (!points(text, std::min(lowA, lowB), std::max(highA, highB), v) || v.size() != 2)
        return false;
    if (v[0] < lowA || v[0] > highA || v[1] < lowB || v[1] > highB)
        return false;
    a = v[0];
    b = v[1];
    return true;
}

const std::map<std::string, Wave>& waves() {
    static const std::map<std::string, Wave> table = {
        {"sine", Wave::Sine}, {"square", Wave::Square},     {"pulse", Wave::Pulse},
        {"saw", Wave::Saw},   {"triangle", Wave::Triangle}, {"noise", Wave::Noise},
        {"pink", Wave::Pink}, {"brown", Wave::Brown}};
    return table;
}

using Setter = std::function<bool(LayerDesc&, const std::string&)>;

// Built on the first call and shared afterwards. A setter returns false for a bad value, and a key
// given twice on a layer keeps its last value. Some limits protect the synthesis: `q` stays above
// 0 because the filter divides by it, and filter points start at 10 Hz so that they can slide by
// ratio.
const std::map<std::string, Setter>& layerKeys() {
    constexpr double kLong = 600.0;
    constexpr double kHz = 20000.0;
    static const std::map<std::string, Setter> table = {
        {"at", [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, kLong, l.at); }},
        {"dur",
         [](LayerDesc& l, const std::string& v) {
             // In a looped sound, a given duration turns the layer into an event with an envelope
             // instead of a steady sound that runs through the seam.
             l.explicitDur = true;
             return boundedNumber(v, 0.001, kLong, l.dur);
         }},
        {"gain",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, 10, l.gain); }},
        {"attack",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, kLong, l.attack); }},
        {"decay",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, kLong, l.decay); }},
        {"sustain",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, 1, l.sustain); }},
        {"release",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, kLong, l.release); }},
        {"freq",
         [](LayerDesc& l, const std::string& v) {
             // Tells noise with a chosen rate from noise that merely carries the default 440.
             l.explicitFreq = true;
             return points(v, 0, kHz, l.freq);
         }},
        {"slide",
         [](LayerDesc& l, const std::string& v) {
             l.expSlide = v == "exp";
             return v == "exp" || v == "lin";
         }},
        {"duty",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0.01, 0.99, l.duty); }},
        {"fm", [](LayerDesc& l,
                  const std::string& v) { return pair(v, 0, 32, 0, 50, l.fmRatio, l.fmIndex); }},
        {"vibrato",
         [](LayerDesc& l, const std::string& v) {
             return pair(v, 0, 200, 0, 24, l.vibratoRate, l.vibratoDepth);
         }},
        {"tremolo",
         [](LayerDesc& l, const std::string& v) {
             return pair(v, 0, 200, 0, 1, l.tremoloRate, l.tremoloDepth);
         }},
        {"lowpass",
         [](LayerDesc& l, const std::string& v) { return points(v, 10, kHz, l.lowpass); }},
        {"highpass",
         [](LayerDesc& l, const std::string& v) { return points(v, 10, kHz, l.highpass); }},
        {"bandpass",
         [](LayerDesc& l, const std::string& v) { return points(v, 10, kHz, l.bandpass); }},
        {"q", [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0.1, 40, l.q); }},
        {"drive",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, 50, l.drive); }},
        {"repeat",
         [](LayerDesc& l, const std::string& v) { return boundedInteger(v, 1, 1000, l.repeat); }},
        {"every",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, kLong, l.every); }},
        {"scatter",
         [](LayerDesc& l, const std::string& v) { return boundedInteger(v, 1, 1000, l.scatter); }},
        {"vary",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, 24, l.vary); }},
        {"gainvary",
         [](LayerDesc& l, const std::string& v) { return boundedNumber(v, 0, 1, l.gainVary); }},
    };
    return table;
}

}  // namespace

// Writes straight into `sound`, so after a failure it holds the entries read up to the fault.
bool parseSoundDesc(const std::string& text, SoundDesc& sound, std::string& error) {
    sound = SoundDesc{};
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // Cuts a comment anywhere in the line, so a value cannot contain '#'.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        if (w[0] == "length") {
            if (w.size() != 2 || !boundedNumber(w[1], 0.01, 600, sound.length))
                return fail("expected length <seconds>");
        } else if (w[0] == "loop") {
            sound.loop = true;
            // Without a number the crossfade keeps its default of half a second.
            if (w.size() > 2 || (w.size() == 2 && !boundedNumber(w[1], 0.01, 10, sound.crossfade)))
                return fail("expected loop [<crossfade seconds>]");
        } else if (w[0] == "seed") {
            s32 seed = 0;
            if (w.size() != 2 || !boundedInteger(w[1], 1, 1 << 30, seed))
                return fail("expected seed <n>");
            sound.seed = static_cast<u32>(seed);
        } else if (w[0] == "layer") {
            if (w.size() < 2 || !waves().count(w[1]))
                return fail("expected layer <wave> with a known wave");
            // "layer", the wave and whole key-value pairs make an even count: "layer sine at 0.1"
            // has 4 words. This check is what makes reading w[i + 1] below valid.
            if (w.size() % 2 != 0)
                return fail("layer keys come with one value each");
            LayerDesc layer;
            layer.wave = waves().at(w[1]);
            for (size_t i = 2; i < w.size(); i += 2) {
                auto key = layerKeys().find(w[i]);
                if (key == layerKeys().end())
                    return fail("unknown layer key " + w[i]);
                if (!key->second(layer, w[i + 1]))
                    return fail("bad value " + w[i + 1] + " for " + w[i]);
            }
            sound.layers.push_back(std::move(layer));
        } else {
            return fail("unknown entry " + w[0]);
        }
    }
    if (sound.length <= 0.0)
        return fail("no length");
    if (sound.layers.empty())
        return fail("no layer");
    // With the default crossfade of 0.5 a loop must last at least 1 second. The limit keeps the
    // blended start within the first half of the sound.
    if (sound.loop && sound.crossfade * 2 > sound.length)
        return fail("the crossfade is longer than half the loop");
    return true;
}

}  // namespace kx::tools::sfx
