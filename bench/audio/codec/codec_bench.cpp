// Decoding speed against the reference libraries on the same files: Ogg
// Vorbis to 16-bit and float against libvorbisfile's ov_read and
// ov_read_float, IMA ADPCM WAV against libsndfile; and the worst one-second
// music refill at playlist seams. A ratio above 1 means ours is faster.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/player/kxim_player.h"
#include "core/fs/windows_file_system.h"
#include "tests/audio/codec/recording_sound_system.h"
#include "tools/audio/sample_writer.h"

namespace {

using kx::s16;
using kx::s32;
namespace codec = kx::audio::codec;
namespace writer = kx::tools::audio;

// Synthesises stereo music, encodes it into a scratch folder, and times complete decodes of one
// file by our decoder and by a reference library. The scratch files are built on the first call of
// files() and shared by the benchmarks, which fetch them before their timed loops. Each side is
// timed by seconds(), and the sums become a ratio after the frame totals have been compared. The
// last benchmark instead pulls one-second fills from a looping playlist and keeps the slowest.
constexpr s32 kFs = 0;
constexpr s32 kSoundSystem = 5;
constexpr s32 kRate = 44100;
// Frames per decode call. The buffers hold kChunk * 2 floats, 32768 bytes: enough for stereo float
// and twice what stereo 16-bit needs.
constexpr s32 kChunk = 4096;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Gives channel c a tone of 220 * (c + 1) Hz, so left and right differ, plus a swelling 1760 Hz
// tone and a little noise. The amplitudes sum to at most 0.4 + 0.2 + 0.025 = 0.625, about 20479
// after scaling, so the cast to s16 cannot overflow.
std::vector<s16> music(s32 channels, s32 frames) {
    std::vector<s16> out(static_cast<size_t>(channels) * frames);
    for (s32 f = 0; f < frames; ++f) {
        double t = static_cast<double>(f) / kRate;
        for (s32 c = 0; c < channels; ++c) {
            double v = 0.4 * std::sin(2 * M_PI * 220.0 * (c + 1) * t) +
                       0.2 * std::sin(2 * M_PI * 1760.0 * t) * std::sin(2 * M_PI * 3.0 * t) +
                       0.05 * (std::rand() / static_cast<double>(RAND_MAX) - 0.5);
            out[static_cast<size_t>(f) * channels + c] = static_cast<s16>(v * 32767);
        }
    }
    return out;
}

std::vector<float> toFloat(const std::vector<s16>& s) {
    std::vector<float> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = s[i] / 32768.0f;
    return out;
}

// The files, written once into a scratch folder on file system 0.
struct Files {
    std::shared_ptr<kx::fs::FileSystem> system = kx::fs::WindowsFileSystem::create(kFs);
    std::string dir;
    std::string ogg, ima;

    Files() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "kx_codec_bench_XXXXXX").string();
        dir = mkdtemp(tmpl.data()) ? tmpl : std::string("/tmp");
        auto samples = music(2, kRate * 10);
        ogg = save("music.ogg", writer::writeOggVorbis(2, kRate, toFloat(samples)));
        writer::ImaWavOptions o;
        // In the usual IMA WAV layout a 2048-byte stereo block has 8 header bytes and holds 2040 +
        // 1 = 2041 frames, so 441000 frames fill 216 blocks and leave 144 for a last, padded one.
        o.blockAlign = 2048;
        ima = save("music.wav", writer::writeImaWav(2, kRate, samples, o).file);
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string save(const std::string& name, const writer::Bytes& bytes) const {
        std::string path = dir + "/" + name;
        writer::saveFile(path, bytes);
        return path;
    }
};

const Files& files() {
    static Files f;
    return f;
}

template <class F>
double seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The float buffer serves as raw storage for either sample type. Zero or a negative count ends the
// loop, so a decode that fails midway shows up as a short total.
long decodeOurs(codec::Decoder& d, codec::SampleType type, std::vector<float>& buffer) {
    long total = 0;
    s32 got;
    while ((got = d.decodeInterleaved(type, buffer.data(), 2, kChunk, 0)) > 0)
        total += got;
    return total;
}

// libvorbisfile to interleaved 16-bit or, for float, its planar offers
// interleaved into one buffer as ours delivers them.
long decodeVorbisfile(const std::string& path, bool toFloatSamples, std::vector<float>& buffer) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return 0;
    long total = 0;
    int section;
    for (;;) {
        long n;
        if (toFloatSamples) {
            float** pcm;
            // pcm is pointed at the library's own per-channel arrays, and n may be fewer than
            // kChunk frames.
            n = ov_read_float(&vf, &pcm, kChunk, &section);
            for (long f = 0; f < n; ++f) {
                buffer[2 * f] = pcm[0][f];
                buffer[2 * f + 1] = pcm[1][f];
            }
        } else {
            // ov_read counts bytes, so the result is divided by 4 to give stereo 16-bit frames.
            // The constants ask for little-endian, two-byte, signed samples. A negative error code
            // stays zero or below after the division and still ends the loop.
            n = ov_read(&vf, reinterpret_cast<char*>(buffer.data()), kChunk * 4, 0, 2, 1,
                        &section) /
                4;
        }
        if (n <= 0)
            break;
        total += n;
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&vf);
    return total;
}

long decodeSndfile(const std::string& path, std::vector<float>& buffer) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return 0;
    long total = 0;
    sf_count_t n;
    // sf_readf_short counts frames, not single samples, so n needs no division by the channel
    // count.
    while ((n = sf_readf_short(f, reinterpret_cast<short*>(buffer.data()), kChunk)) > 0)
        total += n;
    sf_close(f);
    return total;
}

void BM_OggRatios(benchmark::State& state) {
    const bool floats = state.range(0) != 0;
    const std::string& path = files().ogg;
    std::vector<float> buffer(kChunk * 2);
    double ours = 0, ref = 0;
    long oursFrames = 0, refFrames = 0;
    for (auto _ : state) {
        // The decoder is built inside the timed part because the reference side opens its file
        // there too.
        ours += seconds([&] {
            codec::ogg::OggDecoder d(path, kFs);
            oursFrames =
                decodeOurs(d, floats ? codec::SampleType::Float : codec::SampleType::S16, buffer);
        });
        ref += seconds([&] { refFrames = decodeVorbisfile(path, floats, buffer); });
    }
    // The zero check catches the case where both sides fail and so agree on the length.
    if (oursFrames == 0 || oursFrames != refFrames)
        state.SkipWithError("the decoders disagree on the length");
    // 30 ms for the reference against 20 ms for ours gives 1.5.
    state.counters[floats ? "float_vs_ov_read_float" : "s16_vs_ov_read"] = ref / ours;
    state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OggRatios)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImaWavRatio(benchmark::State& state) {
    const std::string& path = files().ima;
    std::vector<float> buffer(kChunk * 2);
    double ours = 0, ref = 0;
    long oursFrames = 0, refFrames = 0;
    for (auto _ : state) {
        ours += seconds([&] {
            codec::WavDecoder d(path, kFs);
            oursFrames = decodeOurs(d, codec::SampleType::S16, buffer);
        });
        ref += seconds([&] { refFrames = decodeSndfile(path, buffer); });
    }
    // libsndfile plays the padding of the last block; the stated length ends ours.
    if (oursFrames == 0 || refFrames < oursFrames)
        state.SkipWithError("the decoders disagree on the length");
    state.counters["vs_libsndfile"] = ref / ours;
    state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ImaWavRatio)->Unit(benchmark::kMillisecond);

// A playlist of short files of every format, so that each one-second
// refill crosses at least one seam and rewinds a decoder; the worst refill
// against a 60 Hz frame.
void BM_WorstRefillAtSeams(benchmark::State& state) {
    const Files& f = files();
    kx::test::RecordingSoundSystem system(kSoundSystem);
    // 30870 frames, or 0.7 s, is shorter than one fill. If each file plays exactly that long, the
    // first fill stops 13230 frames into the second file, and the third fill starts with 4410
    // frames left and crosses two seams.
    const s32 sampleFrames = kRate * 7 / 10;
    f.save("a.ogg", writer::writeOggVorbis(2, kRate, toFloat(music(2, sampleFrames))));
    f.save("b.kxadpcm", writer::writeKXAdpcm(2, kRate, music(2, sampleFrames)).file);
    f.save("c.wav", writer::writeImaWav(2, kRate, music(2, sampleFrames)).file);
    f.save("d.wiive", writer::writeWiive(2, kRate, 16, music(2, sampleFrames)));
    f.save("e.wav", writer::writePcmWav(2, kRate, 16, music(2, sampleFrames)));
    // The goto makes the list endless, so a fill that returns fewer than kRate frames is an error.
    std::string text =
        "root=" + f.dir + "/;\nloop:\na.ogg\nb.kxadpcm\nc.wav\nd.wiive\ne.wav\ngoto loop\n";
    std::string list = f.save("music.kxim", writer::Bytes(text.begin(), text.end()));
    kx::audio::player::KXIMPlayer player(kFs, kSoundSystem);
    if (!player.load(list, true)) {
        state.SkipWithError("the playlist did not load");
        return;
    }
    std::vector<s16> buffer(static_cast<size_t>(kRate) * 2);
    double worst = 0, total = 0;
    long fills = 0;
    for (auto _ : state) {
        double t = seconds([&] {
            if (player.fillInterleaved(kRate, 2, buffer.data()) != kRate)
                state.SkipWithError("the loop ended");
        });
        worst = std::max(worst, t);
        total += t;
        ++fills;
    }
    state.counters["worst_ms"] = 1000 * worst;
    // 1 means that the refill took a whole 60 Hz frame; 5 ms gives 0.3.
    state.counters["worst_of_frame"] = worst / kFrameSeconds;
    state.counters["mean_of_frame"] = total / static_cast<double>(fills) / kFrameSeconds;
}
// A fixed count keeps the maximum comparable between runs, as a maximum tends to grow with more
// samples. Sixty fills are a minute of audio, about 17 laps of the 3.5 s list.
BENCHMARK(BM_WorstRefillAtSeams)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
