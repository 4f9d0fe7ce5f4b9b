// A console reporter that remembers each benchmark's time, so that a run can
// print how our code compares with a reference measured in the same run.
// With repetitions the median stands for the benchmark, whether or not the
// single runs are reported too.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kx::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = plainName(run.run_name.str());
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians.insert(name);
                    remember(name, run);
                }
            } else if (medians.count(name) == 0) {
                remember(name, run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints ours' time as a multiple of the reference's; nothing when either
    // did not run.
    void printRatio(const std::string& ours, const std::string& reference) const {
        print(times, ours, reference, "the time");
    }

    // The same for a user counter that both benchmarks report.
    void printCounterRatio(const std::string& ours, const std::string& reference,
                           const std::string& counter) const {
        const auto found = counters.find(counter);
        if (found != counters.end()) {
            print(found->second, ours, reference, counter);
        }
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
    // Counter name -> benchmark name -> value.
    std::map<std::string, std::map<std::string, double>> counters;

private:
    void remember(const std::string& name, const Run& run) {
        times[name] = run.GetAdjustedRealTime();
        for (const auto& [key, counter] : run.counters) {
            counters[key][name] = counter.value;
        }
    }

    static void print(const std::map<std::string, double>& values, const std::string& ours,
                      const std::string& reference, const std::string& what) {
        const auto a = values.find(ours);
        const auto b = values.find(reference);
        if (a == values.end() || b == values.end() || b->second <= 0) {
            return;
        }
        std::printf("%-22s / %-18s %6.2fx %s\n", ours.c_str(), reference.c_str(),
                    a->second / b->second, what.c_str());
    }

    std::set<std::string> medians;
};

// The body of a bench program's main: runs the benchmarks the command line
// picks through a ratio reporter, then lets print show the ratios. An
// unknown argument fails the program.
template <typename PrintRatios>
int runWithRatios(int argc, char** argv, PrintRatios print) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace kx::bench
