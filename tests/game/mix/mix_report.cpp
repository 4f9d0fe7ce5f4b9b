// Reads what the mix recorder wrote and says whether the mix held its
// headroom and whether the music kept playing where it should.
//   mix_report <folder> <limit dBFS> <longest gap ms> [<from s> <to s>]...
// Each pair is a span (seconds from the start of the recording) in which
// the music device must never fall silent for longer than the gap.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Turns raw float samples into a verdict: first the peak and over-limit count of the mix, then the
// peak of each device, then the longest silence of the first device inside the given spans. The
// format is read first because rate and channel count convert sample indexes to seconds. Device
// peaks are printed only; the mix limit and the gaps decide between exit status 0 and 1, while 2
// means bad arguments or no usable format. A file that cannot be opened reads as an empty vector.
std::vector<float> readFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), out.size() * sizeof(float), reinterpret_cast<char*>(out.data()));
    return out;
}

// Zero has no logarithm, so silence prints as -200 dB; 0.5 gives about -6.02.
double dbfs(double v) {
    return v > 0 ? 20.0 * std::log10(v) : -200.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (argc - 4) % 2 != 0) {
        std::fprintf(stderr, "usage: mix_report <folder> <limit dBFS> <gap ms> [<from> <to>]...\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Converted once to linear amplitude, so samples compare directly: -6 dBFS becomes about
    // 0.501.
    const double limit = std::pow(10.0, std::atof(argv[2]) / 20.0);
    const double maxGap = std::atof(argv[3]) / 1000.0;
    int rate = 0, channels = 0;
    {
        std::ifstream f(dir + "/format.txt");
        f >> rate >> channels;
    }
    if (rate <= 0 || channels <= 0) {
        std::fprintf(stderr, "no recording in %s\n", dir.c_str());
        return 2;
    }
    bool ok = true;
    const std::vector<float> mix = readFloats(dir + "/mix.f32");
    float peak = 0;
    size_t over = 0, clipped = 0, peakAt = 0;
    std::vector<int> overSeconds;
    for (size_t i = 0; i < mix.size(); ++i) {
        const float a = std::fabs(mix[i]);
        if (a > peak) {
            peak = a;
            peakAt = i;
        }
        if (a > limit) {
            ++over;
            // Samples are interleaved: at 48000 Hz stereo, index 240000 is frame 120000 and falls
            // in second 2.
            const int s = int(i / size_t(channels) / size_t(rate));
            // Time only moves forward here, so comparing with the last entry keeps each second
            // once.
            if (overSeconds.empty() || overSeconds.back() != s) {
                overSeconds.push_back(s);
            }
        }
        clipped += a > 1.0f;
    }
    const double seconds = double(mix.size()) / channels / rate;
    std::printf(
        "mix: %.1f s, peak %.3f (%.2f dBFS) at %.2f s, %zu samples above the limit in %zu "
        "seconds, %zu above full scale\n",
        seconds, peak, dbfs(peak), double(peakAt / size_t(channels)) / rate, over,
        overSeconds.size(), clipped);
    if (over > 0) {
        ok = false;
    }
    // The recorder has eight slots and never reuses one, so the first empty file ends the list.
    for (int d = 0; d < 8; ++d) {
        const std::vector<float> dev = readFloats(dir + "/dev" + std::to_string(d) + ".f32");
        if (dev.empty()) {
            break;
        }
        float p = 0;
        for (float v : dev) {
            p = std::max(p, std::fabs(v));
        }
        std::printf("device %d: peak %.3f (%.2f dBFS)\n", d, p, dbfs(p));
    }
    // The first device is the streamed music's. Silence is 10 ms in which no
    // sample reaches -60 dBFS.
    const std::vector<float> music = readFloats(dir + "/dev0.f32");
    const size_t window = size_t(rate) / 100 * size_t(channels);
    for (int a = 4; a + 1 < argc; a += 2) {
        const double from = std::atof(argv[a]), to = std::atof(argv[a + 1]);
        double longest = 0, longestAt = from, run = 0, runStart = from;
        for (double t = from; t + 0.01 <= to; t += 0.01) {
            // Truncating to a whole frame before multiplying keeps begin on the first channel.
            const size_t begin = size_t(t * rate) * size_t(channels);
            float p = 0;
            // Past the end of the recording p stays 0, so a span that outlasts the music counts as
            // silence there.
            for (size_t i = begin; i < begin + window && i < music.size(); ++i) {
                p = std::max(p, std::fabs(music[i]));
            }
            if (p < 0.001f) {
                if (run == 0) {
                    runStart = t;
                }
                run += 0.01;
                if (run > longest) {
                    longest = run;
                    longestAt = runStart;
                }
            } else {
                run = 0;
            }
        }
        std::printf("music %.1f..%.1f s: longest silence %.0f ms%s\n", from, to, longest * 1000,
                    longest > 0 ? (" at " + std::to_string(longestAt) + " s").c_str() : "");
        // The small tolerance absorbs rounding from repeatedly adding 0.01, so a gap of exactly
        // the allowed length passes.
        if (longest > maxGap + 1e-9) {
            ok = false;
        }
    }
    std::printf("%s\n", ok ? "mix held" : "mix FAILED");
    return ok ? 0 : 1;
}
