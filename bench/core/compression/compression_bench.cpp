// LZ decoding against zlib's inflate and LZ4 on the same data, and the LZ
// encoder against deflate level 6, with short (0x10) and extended (0x11)
// tokens. The *Ratios benchmarks time all of them in one run: a decoding
// ratio above 1 means our LZ is faster.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/compression/compression.h"
#include "tests/core/compression/sample_data.h"

namespace {

using kx::u32;
using kx::u8;
using kx::compression::test::makeSample;
using kx::compression::test::Shape;

// Compresses generated samples once per shape and times decoders and encoders on them. corpus()
// keeps each sample with its LZ, raw deflate and LZ4 forms; the decoding benchmarks expand these
// into a buffer of the sample's size, while the encoding ones compress the sample again on every
// pass. Benchmarks of a single method report throughput, and the ratio benchmarks add up the time
// of each method over the same passes and divide the sums.
constexpr size_t kSampleSize = 1 << 20;

// One sample compressed by each method, kept for the decoders.
struct Corpus {
    std::vector<u8> data;
    // Aligned, as the decoder requires: [0] short tokens, [1] extended.
    std::vector<u32> lzWords[2];
    // Bytes really used in lzWords, which is not shrunk to fit.
    size_t lzSize[2] = {};
    std::vector<u8> deflated;
    std::vector<u8> lz4;
};

// Raw deflate (no zlib header or checksum) so that inflate is timed as a decoder alone.
std::vector<u8> deflateRaw(const std::vector<u8>& data, int level) {
    z_stream z{};
    // Window bits of -15 select raw data with a 32 KB window; inflateRaw has to pass a matching
    // value.
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst case, so a single deflate call with Z_FINISH can complete the
    // stream.
    std::vector<u8> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

bool inflateRaw(const std::vector<u8>& in, std::vector<u8>& out) {
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END means that the whole stream was decoded; an output buffer too small for it
    // gives another code.
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

u32 encodeLZ(const std::vector<u8>& data, void* out, size_t capacity, bool extended) {
    return kx::compression::encodeLZ(data.data(), static_cast<u32>(data.size()), out, capacity,
                                     extended);
}

// Fills the slot of a shape on first use; later calls return the same entry. Callers fetch it
// before their timed loop, so the build is not measured. The shape's value is the index and has to
// stay below 4. Nothing locks the filling, so it expects benchmarks that run on one thread.
const Corpus& corpus(Shape shape) {
    static Corpus corpora[4];
    Corpus& c = corpora[static_cast<int>(shape)];
    if (c.data.empty()) {
        c.data = makeSample(shape, kSampleSize);
        for (int e = 0; e < 2; ++e) {
            // A 1 MiB sample gets 262145 words, 4 bytes more than the capacity passed below, which
            // is the sample's own size. The extra word covers sizes that are not a multiple of 4.
            c.lzWords[e].resize(c.data.size() / 4 + 1);
            c.lzSize[e] = encodeLZ(c.data, c.lzWords[e].data(), c.data.size(), e == 1);
        }
        c.deflated = deflateRaw(c.data, 6);
        c.lz4.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(c.data.size()))));
        // The compressor runs first, as the argument of resize, with the worst-case size as its
        // capacity; the buffer is then cut to the bytes written.
        c.lz4.resize(static_cast<size_t>(LZ4_compress_default(
            reinterpret_cast<const char*>(c.data.data()), reinterpret_cast<char*>(c.lz4.data()),
            static_cast<int>(c.data.size()), static_cast<int>(c.lz4.size()))));
    }
    return c;
}

bool decodeOurs(const Corpus& c, int extended, std::vector<u8>& out) {
    return kx::compression::decompress(c.lzWords[extended].data(), c.lzSize[extended], out.data(),
                                       out.size());
}

// LZ4 returns the bytes written or a negative code, so comparing with the full size rejects both
// errors and short output.
bool decodeLZ4(const Corpus& c, std::vector<u8>& out) {
    return LZ4_decompress_safe(reinterpret_cast<const char*>(c.lz4.data()),
                               reinterpret_cast<char*>(out.data()), static_cast<int>(c.lz4.size()),
                               static_cast<int>(out.size())) == static_cast<int>(out.size());
}

template <class F>
double seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void setShapeLabel(benchmark::State& state, bool withTokens = false) {
    std::string label = kx::compression::test::shapeName(static_cast<Shape>(state.range(0)));
    // range(1) exists only for benchmarks registered with two arguments, so it is read only on
    // request.
    if (withTokens) {
        label += state.range(1) != 0 ? " extended" : " short";
    }
    state.SetLabel(label);
}

void BM_DecodeLZ(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    // Allocated once, outside the loop, to keep the allocation out of the timing.
    std::vector<u8> out(c.data.size());
    const int extended = static_cast<int>(state.range(1));
    for (auto _ : state) {
        if (!decodeOurs(c, extended, out)) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Counts decompressed bytes, so that decoders with different compressed sizes can be compared
    // by rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
    setShapeLabel(state, true);
}

void BM_Inflate(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    std::vector<u8> out(c.data.size());
    for (auto _ : state) {
        // Each pass also sets up and tears down the inflate state.
        if (!inflateRaw(c.deflated, out)) {
            state.SkipWithError("inflate failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
    setShapeLabel(state);
}

void BM_DecodeLZ4(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    std::vector<u8> out(c.data.size());
    for (auto _ : state) {
        if (!decodeLZ4(c, out)) {
            state.SkipWithError("LZ4 failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
    setShapeLabel(state);
}

// All three decoders in one run: speed ratios and compressed sizes.
void BM_DecodeRatios(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    std::vector<u8> out(c.data.size());
    double ours[2] = {}, inflateTime = 0, lz4Time = 0;
    bool ok = true;
    for (auto _ : state) {
        // ok never turns true again, so one failure in any pass is reported after the loop.
        ours[0] += seconds([&] { ok &= decodeOurs(c, 0, out); });
        ours[1] += seconds([&] { ok &= decodeOurs(c, 1, out); });
        inflateTime += seconds([&] { ok &= inflateRaw(c.deflated, out); });
        lz4Time += seconds([&] { ok &= decodeLZ4(c, out); });
    }
    if (!ok) {
        state.SkipWithError("a decoder failed");
    }
    const double n = static_cast<double>(c.data.size());
    // 6 ms for inflate against 2 ms for ours gives 3.
    state.counters["lz10_vs_inflate"] = inflateTime / ours[0];
    state.counters["lz11_vs_inflate"] = inflateTime / ours[1];
    state.counters["lz10_vs_lz4"] = lz4Time / ours[0];
    state.counters["lz11_vs_lz4"] = lz4Time / ours[1];
    // Fractions of the sample size: 262144 bytes from a 1 MiB sample give 0.25.
    state.counters["size_lz10"] = static_cast<double>(c.lzSize[0]) / n;
    state.counters["size_lz11"] = static_cast<double>(c.lzSize[1]) / n;
    state.counters["size_deflate6"] = static_cast<double>(c.deflated.size()) / n;
    state.counters["size_lz4"] = static_cast<double>(c.lz4.size()) / n;
    setShapeLabel(state);
}

void BM_EncodeLZ(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    // The capacity equals the input size, so the encoder has no room for output larger than the
    // sample.
    std::vector<u8> out(c.data.size());
    const bool extended = state.range(1) != 0;
    u32 size = 0;
    for (auto _ : state) {
        size = encodeLZ(c.data, out.data(), out.size(), extended);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.data.size()));
    state.counters["size"] = static_cast<double>(size) / static_cast<double>(c.data.size());
    setShapeLabel(state, true);
}

void BM_Deflate6(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        // deflateRaw allocates its output and the deflate state on every call, and that time is
        // included.
        size = deflateRaw(c.data, 6).size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.data.size()));
    state.counters["size"] = static_cast<double>(size) / static_cast<double>(c.data.size());
    setShapeLabel(state);
}

// The encoder against deflate 6 in one run: time ratio (above 1: ours is
// slower) and compressed size ratio (above 1: ours is larger).
void BM_EncodeRatios(benchmark::State& state) {
    const Corpus& c = corpus(static_cast<Shape>(state.range(0)));
    std::vector<u8> out(c.data.size());
    const bool extended = state.range(1) != 0;
    double ours = 0, deflateTime = 0;
    u32 oursSize = 0;
    size_t deflateSize = 0;
    for (auto _ : state) {
        // Each pass overwrites the size; the input does not change, so the last value is the one
        // reported.
        ours += seconds([&] { oursSize = encodeLZ(c.data, out.data(), out.size(), extended); });
        deflateTime += seconds([&] { deflateSize = deflateRaw(c.data, 6).size(); });
    }
    state.counters["time_lz_vs_deflate6"] = ours / deflateTime;
    state.counters["size_lz_vs_deflate6"] =
        static_cast<double>(oursSize) / static_cast<double>(deflateSize);
    setShapeLabel(state, true);
}

// Passes the shape as an integer, which the benchmarks cast back from range(0).
void shapes(benchmark::internal::Benchmark* b) {
    for (const Shape s : {Shape::kText, Shape::kRepetitive, Shape::kTiles}) {
        b->Arg(static_cast<int>(s));
    }
}

// The second argument selects short (0) or extended (1) tokens, and BM_DecodeLZ also uses it as
// the index into lzWords and lzSize. Three shapes give six runs.
void shapesAndTokens(benchmark::internal::Benchmark* b) {
    for (const Shape s : {Shape::kText, Shape::kRepetitive, Shape::kTiles}) {
        b->Args({static_cast<int>(s), 0});
        b->Args({static_cast<int>(s), 1});
    }
}

BENCHMARK(BM_DecodeLZ)->Apply(shapesAndTokens);
BENCHMARK(BM_Inflate)->Apply(shapes);
BENCHMARK(BM_DecodeLZ4)->Apply(shapes);
// Takes only a shape, as one run already covers both kinds of token.
BENCHMARK(BM_DecodeRatios)->Apply(shapes);
BENCHMARK(BM_EncodeLZ)->Apply(shapesAndTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflate6)->Apply(shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeRatios)->Apply(shapesAndTokens)->Unit(benchmark::kMillisecond);

}  // namespace
