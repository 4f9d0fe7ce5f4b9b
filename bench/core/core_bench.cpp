// Number parsing against std::from_chars and strtol/strtof, and Crc32
// against zlib's crc32. Prints each pair's ratio after the runs.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/code/crc32.h"
#include "core/code/error_status.h"
#include "core/str/convert.h"

#include "bench/support/ratio_reporter.h"

namespace {

using kx::s32;
using kx::u32;

// Texts shared by the integer benchmarks. They include both limits of a 32-bit signed number and a
// leading plus, which FromCharsInt has to step over. The vector is built on the first call and
// later calls return the same one.
const std::vector<std::string>& integers() {
    static const std::vector<std::string> texts = {
        "0", "7", "-42", "1024", "65535", "-2147483648", "768", "123456789", "+31", "2147483647"};
    return texts;
}

const std::vector<std::string>& reals() {
    static const std::vector<std::string> texts = {"0",     "1.5", "-0.25",  "3.14159", "1e3",
                                                   "0.001", "255", "-12.75", "6.5e-2",  "100.0"};
    return texts;
}

void ParseS32(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : integers()) {
            // A fresh status for every text, so constructing it is part of the measured time.
            // ParseS32NullStatus leaves this out, and the gap between the two is the price of
            // having a status.
            kx::code::ErrorStatus status;
            benchmark::DoNotOptimize(kx::str::parseS32(text, &status));
        }
    }
    // Counts single numbers, not passes over the list: 1000 iterations over the 10 texts report
    // 10000 items.
    state.SetItemsProcessed(state.iterations() * integers().size());
}

void ParseS32NullStatus(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : integers()) {
            benchmark::DoNotOptimize(kx::str::parseS32(text, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * integers().size());
}

void FromCharsInt(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : integers()) {
            s32 value = 0;
            // std::from_chars accepts a minus but not a leading plus, so "+31" is read from the
            // '3'. Without the step it would fail and leave value at 0, timing an early exit
            // instead of a parse.
            const char* first = text.data() + (text[0] == '+' ? 1 : 0);
            std::from_chars(first, text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * integers().size());
}

void Strtol(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : integers()) {
            // strtol takes either sign itself, so the text goes in unchanged. A null end pointer
            // means the stopping place is not wanted.
            benchmark::DoNotOptimize(std::strtol(text.c_str(), nullptr, 10));
        }
    }
    state.SetItemsProcessed(state.iterations() * integers().size());
}

void ParseReal(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : reals()) {
            kx::code::ErrorStatus status;
            benchmark::DoNotOptimize(kx::str::parseReal(text, &status));
        }
    }
    state.SetItemsProcessed(state.iterations() * reals().size());
}

void FromCharsFloat(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : reals()) {
            float value = 0;
            // No text in reals() has a leading plus, so none needs skipping here. The default
            // format takes both plain and exponent forms, such as "6.5e-2".
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * reals().size());
}

void Strtof(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : reals()) {
            benchmark::DoNotOptimize(std::strtof(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * reals().size());
}

// Fills the buffer from a linear congruential generator with a fixed seed, so both checksum
// benchmarks read identical bytes for a given size. The multiplication wraps modulo 2^32, as
// unsigned arithmetic does.
std::vector<unsigned char> crcData(size_t size) {
    std::vector<unsigned char> data(size);
    u32 x = 12345;
    for (unsigned char& b : data) {
        x = x * 1103515245u + 12345u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        // The first step gives x = 3554416254, so the first byte is 211.
        b = static_cast<unsigned char>(x >> 24);
    }
    return data;
}

void Crc32Kx(benchmark::State& state) {
    const auto data = crcData(static_cast<size_t>(state.range(0)));
    // Constructed outside the loop, so only calculate() is timed.
    kx::code::Crc32 crc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc.calculate(data.data(), static_cast<s32>(data.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Crc32Zlib(benchmark::State& state) {
    const auto data = crcData(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // The inner call with Z_NULL returns zlib's starting value, which the outer call then
        // extends over the data.
        benchmark::DoNotOptimize(
            crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Each run warms up first, so that the first benchmark does not pay for the processor's
// clock ramping up and the pairs compare like with like.
constexpr double kWarmUp = 0.2;
BENCHMARK(ParseS32)->MinWarmUpTime(kWarmUp);
BENCHMARK(ParseS32NullStatus)->MinWarmUpTime(kWarmUp);
BENCHMARK(FromCharsInt)->MinWarmUpTime(kWarmUp);
BENCHMARK(Strtol)->MinWarmUpTime(kWarmUp);
BENCHMARK(ParseReal)->MinWarmUpTime(kWarmUp);
BENCHMARK(FromCharsFloat)->MinWarmUpTime(kWarmUp);
BENCHMARK(Strtof)->MinWarmUpTime(kWarmUp);
// Arg supplies state.range(0) and also becomes part of the run's name, as in the /64 and /65536
// that main asks for.
BENCHMARK(Crc32Kx)->Arg(64)->Arg(64 * 1024)->MinWarmUpTime(kWarmUp);
BENCHMARK(Crc32Zlib)->Arg(64)->Arg(64 * 1024)->MinWarmUpTime(kWarmUp);

// The console report, keeping each run's time for the ratios.

}  // namespace

int main(int argc, char** argv) {
    return kx::bench::runWithRatios(argc, argv, [](const kx::bench::RatioReporter& reporter) {
        std::printf("\nRatios (ours / reference):\n");
        // Runs are looked up by name, ours first, so renaming a benchmark function means changing
        // these strings too. A ratio below 1 means ours took less time.
        reporter.printRatio("ParseS32", "FromCharsInt");
        reporter.printRatio("ParseS32", "Strtol");
        reporter.printRatio("ParseS32NullStatus", "FromCharsInt");
        reporter.printRatio("ParseS32NullStatus", "Strtol");
        reporter.printRatio("ParseReal", "FromCharsFloat");
        reporter.printRatio("ParseReal", "Strtof");
        reporter.printRatio("Crc32Kx/64", "Crc32Zlib/64");
        reporter.printRatio("Crc32Kx/65536", "Crc32Zlib/65536");
    });
}
