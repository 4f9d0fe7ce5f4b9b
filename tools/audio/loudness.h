// Sound levels as the content's targets state them: the peak, the mean
// level of a whole piece and the loudest short stretch of a short sound, and
// the gain that brings a sound to its category's level without passing the
// category's ceiling. The targets are read from content/audio/levels.txt.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kx::tools::audio {

// How a category's loudness is measured.
enum class Measure {
    Mean,     // RMS over the whole piece: music, jingles, ambience loops
    Loudest,  // RMS of the loudest 100 ms: short effects
};

struct LevelTarget {
    Measure measure = Measure::Mean;
    double loudnessDb = 0;  // dBFS
    double ceilingDb = 0;   // dBFS; no sample above it
};

// Largest magnitude; 0 for no samples.
double peakOf(const std::vector<float>& samples);
// Interleaved samples of `channels` channels at `rate` frames a second, in
// dBFS (-200 for silence).
double loudnessOf(const std::vector<float>& samples, int channels, int rate, Measure measure);
double toDb(double linear);
double fromDb(double db);

// The gain that brings a sound of this peak and loudness (both dBFS) to its
// target loudness, or to its ceiling when that is lower.
double levelGain(double peakDb, double loudnessDb, const LevelTarget& target);

// Lines "<category> mean|loudest <loudness dBFS> <ceiling dBFS>"; "#" starts
// a comment. False with a message for a malformed line or a ceiling above
// full scale.
bool parseLevelTargets(const std::string& text, std::map<std::string, LevelTarget>& out,
                       std::string& error);
// The category's target from a targets file.
bool readLevelTarget(const std::string& path, const std::string& category, LevelTarget& out,
                     std::string& error);

}  // namespace kx::tools::audio
