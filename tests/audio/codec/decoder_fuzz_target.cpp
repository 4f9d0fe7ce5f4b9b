// Fuzz entry point for the sample decoders: the first byte picks the decoder, the rest is
// its file; whatever opens is decoded to its end (in pieces, in every sample type),
// rewound, and decoded again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/codec/kxadpcm_decoder.h"
#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/codec/wiive_decoder.h"
#include "tests/support/fuzz/fuzz_support.h"
#include "tools/audio/sample_writer.h"

namespace {

using kx::audio::codec::Decoder;
using kx::audio::codec::SampleType;

// Bounds a pass when a small file yields endless sound. The total is checked before each piece, so
// it can end slightly above 262144: after 262 full pieces of 1000 frames, a 263rd still runs.
constexpr kx::s32 kMaxFrames = 1 << 18;

std::unique_ptr<Decoder> open(kx::u8 which, const std::string& path) {
    // The modulo gives every byte value a decoder: 6 picks case 2, WavDecoder.
    switch (which % 4) {
        case 0: return std::make_unique<kx::audio::codec::ogg::OggDecoder>(path, 0);
        case 1: return std::make_unique<kx::audio::codec::KXAdpcmDecoder>(path, 0);
        case 2: return std::make_unique<kx::audio::codec::WavDecoder>(path, 0);
        default: return std::make_unique<kx::audio::codec::WiiveDecoder>(path, 0);
    }
}

// Puts the selector byte in front of the file, the layout LLVMFuzzerTestOneInput takes apart;
// which has to agree with the cases in open.
void seed(const char* name, kx::u8 which, const std::vector<kx::u8>& file) {
    std::vector<kx::u8> bytes{which};
    bytes.insert(bytes.end(), file.begin(), file.end());
    kx::fuzz::addSeed(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace audio = kx::tools::audio;
    std::vector<kx::s16> samples(600);
    std::vector<float> floats(600);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Stays within -10000 to 9999, so the cast loses nothing: i = 21 gives 20517 % 20000 -
        // 10000 = -9483.
        samples[i] = kx::s16((i * 977) % 20000 - 10000);
        floats[i] = float(samples[i]) / 32768.0f;
    }
    seed("tone.ogg", 0, audio::writeOggVorbis(2, 22050, floats));
    seed("tone.kxadpcm", 1, audio::writeKXAdpcm(2, 22050, samples).file);
    seed("tone.wav", 2, audio::writePcmWav(2, 22050, 16, samples));
    seed("tone_ima.wav", 2, audio::writeImaWav(1, 22050, samples).file);
    seed("tone.wiive", 3, audio::writeWiive(1, 22050, 8, samples));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The selector is read from data[0], so one byte is the least that can be used; a single byte
    // means an empty file.
    if (size == 0) {
        return 0;
    }
    // Declared before decoder so that it is destroyed after it, as the decoder reads its file from
    // file system 0.
    kx::test::MemoryFileSystem files(0);
    files.put("sample", std::vector<kx::u8>(data + 1, data + size));
    std::unique_ptr<Decoder> decoder = open(data[0], "sample");
    if (decoder->getChannels() == 0) {
        return 0;
    }
    (void)decoder->getSampleRate();
    (void)decoder->getLength();
    // Three target channels are more than the one or two in the seeds, so decoders also have to
    // deal with channels their file lacks.
    constexpr kx::s32 kChannels = 3, kPiece = 1000;
    std::vector<float> interleaved(size_t(kChannels) * kPiece);
    std::vector<kx::s16> planes(size_t(kChannels) * kPiece);
    // One buffer cut into three runs of kPiece samples, one per channel.
    void* channels[kChannels] = {planes.data(), planes.data() + kPiece, planes.data() + 2 * kPiece};
    const SampleType types[] = {SampleType::S8, SampleType::U8, SampleType::S16, SampleType::Float};
    for (int pass = 0; pass < 2; ++pass) {
        kx::s32 total = 0;
        for (size_t piece = 0; total < kMaxFrames; ++piece) {
            const SampleType type = types[piece % 4];
            const kx::s32 got =
                type == SampleType::Float
                    ? decoder->decodeInterleaved(type, interleaved.data(), kChannels, kPiece, 0)
                    : decoder->decode(SampleType::S16, channels, kChannels, kPiece, 0);
            if (got <= 0) {
                break;
            }
            total += got;
        }
        // A failed rewind ends the run, since a second pass would not start from the beginning.
        if (!decoder->rewind()) {
            break;
        }
    }
    return 0;
}
