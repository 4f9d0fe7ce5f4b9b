/*
 * Measures decoded sound in dBFS and turns a category's target into a linear gain. Samples are
 * floats where 1.0 is 0 dBFS; peakOf returns a linear value, so it needs toDb before levelGain can
 * take it, while loudnessOf is already in dB. readLevelTarget loads the whole file, hands the text
 * to parseLevelTargets and picks one category from the map. No state is kept between calls.
 */
#include "tools/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kx::tools::audio {

// The floor meets the curve: 1e-10 is -200 dB, so zero gives a finite number instead of minus
// infinity.
double toDb(double linear) {
    return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0;
}

double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double peakOf(const std::vector<float>& samples) {
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double loudnessOf(const std::vector<float>& samples, int channels, int rate, Measure measure) {
    if (samples.empty() || channels <= 0 || rate <= 0)
        return -200.0;
    if (measure == Measure::Mean) {
        double sum = 0;
        for (float s : samples)
            sum += static_cast<double>(s) * s;
        return toDb(std::sqrt(sum / static_cast<double>(samples.size())));
    }
    // A sliding 100 ms window; a sound shorter than that is one window.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // At 44100 Hz the window is 4410 frames. A frame's energy sums all its channels, which is why
    // the final division uses window * channels, 8820 samples for stereo.
    const size_t window = std::min(frames, static_cast<size_t>(rate / 10));
    std::vector<double> energy(frames);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const double s = samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            energy[f] += s * s;
        }
    double sum = 0, best = 0;
    for (size_t f = 0; f < frames; ++f) {
        sum += energy[f];
        if (f >= window)
            sum -= energy[f - window];
        if (f + 1 >= window)
            best = std::max(best, sum);
    }
    return toDb(std::sqrt(std::max(best, 0.0) / static_cast<double>(window * channels)));
}

// With a peak of -6, a loudness of -20, a target of -14 and a ceiling of -1, the loudness asks for
// +6 dB but the peak allows only +5, so the result is fromDb(5), about 1.78.
double levelGain(double peakDb, double loudnessDb, const LevelTarget& target) {
    return fromDb(std::min(target.loudnessDb - loudnessDb, target.ceilingDb - peakDb));
}

bool parseLevelTargets(const std::string& text, std::map<std::string, LevelTarget>& out,
                       std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string category, measure, rest;
        LevelTarget t;
        if (!(words >> category))
            continue;
        // The read into rest has to fail, as it succeeds only when a word follows the ceiling. A
        // carriage return is white space to >>, so CRLF lines parse too.
        if (!(words >> measure >> t.loudnessDb >> t.ceilingDb) || (words >> rest) ||
            (measure != "mean" && measure != "loudest")) {
            error = "line " + std::to_string(number) +
                    ": expected <category> mean|loudest <loudness> <ceiling>";
            return false;
        }
        if (t.ceilingDb > 0 || t.loudnessDb > t.ceilingDb) {
            error = "line " + std::to_string(number) +
                    ": the ceiling must be at most 0 dBFS and above the loudness";
            return false;
        }
        t.measure = measure == "mean" ? Measure::Mean : Measure::Loudest;
        // A later line for the same category replaces the earlier one.
        out[category] = t;
    }
    return true;
}

bool readLevelTarget(const std::string& path, const std::string& category, LevelTarget& out,
                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, LevelTarget> targets;
    if (!parseLevelTargets(text.str(), targets, error)) {
        error = path + ": " + error;
        return false;
    }
    const auto it = targets.find(category);
    if (it == targets.end()) {
        error = path + ": no category \"" + category + "\"";
        return false;
    }
    out = it->second;
    return true;
}

}  // namespace kx::tools::audio
