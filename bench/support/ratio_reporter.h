// A console reporter that remembers each benchmark's time, so that a run can
// print how our code compares with a reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kx::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[plainName(run.benchmark_name())] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints ours' time as a multiple of the reference's; nothing when either
    // did not run.
    void printRatio(const std::string& ours, const std::string& reference) const {
        const auto a = times.find(ours);
        const auto b = times.find(reference);
        if (a == times.end() || b == times.end() || b->second <= 0) {
            return;
        }
        std::printf("%-22s / %-18s %6.2fx the time\n", ours.c_str(), reference.c_str(),
                    a->second / b->second);
    }

    // The name without the warm-up setting that the library appends.
    static std::string plainName(std::string name) {
        const size_t at = name.find("/min_warmup_time:");
        if (at != std::string::npos) {
            const size_t next = name.find('/', at + 1);
            name.erase(at, next == std::string::npos ? std::string::npos : next - at);
        }
        return name;
    }

    std::map<std::string, double> times;
};

}  // namespace kx::bench
