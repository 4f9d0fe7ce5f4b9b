// Converts a sample file that the decoders read (".wav", ".wiive",
// ".kxadpcm", ".ogg") into a Wiive, KXAdpcm or WAV file, chosen by the
// output's extension:
//   sample_build [options] <input> <output>
//   --bits 8|16         Wiive sample width (16)
//   --block-frames N    Wiive frames per channel in a block (1024)
//   --ima               WAV output as IMA ADPCM instead of 16-bit PCM
//   --block-align N     IMA ADPCM block size in bytes (256 per channel)
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "audio/codec/kxadpcm_decoder.h"
#include "audio/codec/ogg/ogg_decoder.h"
#include "audio/codec/wav_decoder.h"
#include "audio/codec/wiive_decoder.h"
#include "core/fs/windows_file_system.h"
#include "tools/audio/sample_writer.h"

namespace {

using kx::s16;
using kx::s32;
namespace codec = kx::audio::codec;
namespace writer = kx::tools::audio;

constexpr s32 kFs = 0;

// A dot counts only after the last slash: "takes.v2/hit" has no extension, "takes.v2/hit.wav"
// gives "wav". Case is kept, so "WAV" matches none of the comparisons below.
std::string extensionOf(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return path.substr(dot + 1);
}

// Goes by the name alone and gives null for an unknown extension; main tests for that before it
// uses the decoder.
std::unique_ptr<codec::Decoder> openDecoder(const std::string& path) {
    std::string ext = extensionOf(path);
    if (ext == "wav")
        return std::make_unique<codec::WavDecoder>(path, kFs);
    if (ext == "wiive")
        return std::make_unique<codec::WiiveDecoder>(path, kFs);
    if (ext == "kxadpcm")
        return std::make_unique<codec::KXAdpcmDecoder>(path, kFs);
    if (ext == "ogg")
        return std::make_unique<codec::ogg::OggDecoder>(path, kFs);
    return nullptr;
}

// Accepts the text only when strtol consumes all of it, so "12x" fails. Empty text parses as 0,
// which the callers' lower limits of 1 and 8 reject, and a number too large for long is clamped
// and then fails against high. out is written only on success.
bool readNumber(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

int usage() {
    std::cerr << "usage: sample_build [--bits 8|16] [--block-frames N] [--ima] [--block-align N]"
                 " <input> <output .wiive|.kxadpcm|.wav>\n";
    return 2;
}

}  // namespace

// Decodes the whole input into memory, encodes it in one go and then saves it. Exit code 2 means a
// bad command line, 1 a file or setting that cannot be used. An option without its value fails the
// hasValue test and ends in the branch for unknown options.
int main(int argc, char** argv) {
    long bits = 16, blockFrames = 1024, blockAlign = 0;
    bool ima = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--ima") {
            ima = true;
        } else if (arg == "--bits" && hasValue) {
            if (!readNumber(argv[++i], 8, 16, bits) || (bits != 8 && bits != 16))
                return usage();
        } else if (arg == "--block-frames" && hasValue) {
            if (!readNumber(argv[++i], 1, 1 << 20, blockFrames))
                return usage();
        } else if (arg == "--block-align" && hasValue) {
            if (!readNumber(argv[++i], 8, 65535, blockAlign))
                return usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2)
        return usage();
    const std::string& input = paths[0];
    const std::string& output = paths[1];

    // Declared before the decoder, so it is destroyed after it.
    auto system = kx::fs::WindowsFileSystem::create(kFs);
    std::unique_ptr<codec::Decoder> decoder = openDecoder(input);
    // The channel count sizes the buffer below and divides the sample count in the writers, so it
    // must be positive from here on.
    if (!decoder || decoder->getChannels() <= 0) {
        std::cerr << input << ": not a sample file that can be read\n";
        return 1;
    }
    const s32 channels = decoder->getChannels();
    const s32 rate = decoder->getSampleRate();
    std::vector<s16> samples;
    std::vector<s16> chunk(static_cast<size_t>(4096) * channels);
    s32 got;
    // The result counts frames, not samples, and may be below 4096; only that part of chunk is
    // appended. For 1000 stereo frames that is 2000 samples.
    while ((got = decoder->decodeInterleaved(codec::SampleType::S16, chunk.data(), channels, 4096,
                                             0)) > 0) {
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<size_t>(got) * channels);
    }

    std::string ext = extensionOf(output);
    writer::Bytes bytes;
    if (ext == "wiive") {
        writer::WiiveOptions o;
        o.blockFrames = static_cast<kx::u32>(blockFrames);
        bytes = writer::writeWiive(channels, rate, static_cast<s32>(bits), samples, o);
    } else if (ext == "kxadpcm") {
        bytes = writer::writeKXAdpcm(channels, rate, samples).file;
    } else if (ext == "wav" && ima) {
        writer::ImaWavOptions o;
        // 0 means --block-align was not given, and stereo then gets 512 bytes. A given 8 passes
        // the option's own range but is refused here for stereo, which needs 16.
        long align = blockAlign ? blockAlign : 256L * channels;
        // Each channel needs its 4-byte header and at least one group of codes.
        if (align > 65535 || align < 8L * channels) {
            std::cerr << "--block-align " << align << " does not fit " << channels << " channels\n";
            return 1;
        }
        o.blockAlign = static_cast<kx::u16>(align);
        bytes = writer::writeImaWav(channels, rate, samples, o).file;
    } else if (ext == "wav") {
        // The width is fixed at 16 here; --bits acts on Wiive output only.
        bytes = writer::writePcmWav(channels, rate, 16, samples);
    } else {
        std::cerr << output << ": the output must end in .wiive, .kxadpcm or .wav\n";
        return 1;
    }
    if (!writer::saveFile(output, bytes)) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
