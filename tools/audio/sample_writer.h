// Writers of the sample file formats the decoders read. Samples come in as
// interleaved signed 16-bit frames (float for Ogg Vorbis).
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::audio {

using Bytes = std::vector<u8>;

// A chunk as it goes into a chunked file: 4-byte id and body.
struct Chunk {
    std::string id;
    Bytes body;
};

struct WiiveOptions {
    u32 blockFrames = 1024;
    u32 extraFormatBytes = 0;   // excess after the 24 bytes of "fmt "
    std::vector<Chunk> before;  // chunks between the magic and "fmt "
    std::vector<Chunk> after;   // chunks after "data"
};

// 8-bit samples are the 16-bit ones converted to unsigned 8-bit.
Bytes writeWiive(s32 channels, s32 sampleRate, s32 bits, const std::vector<s16>& samples,
                 const WiiveOptions& options = {});

struct WavOptions {
    std::vector<Chunk> before;  // chunks between "fmt " and "data"
    std::vector<Chunk> after;   // chunks after "data"
};

// PCM WAV of 8 (unsigned) or 16-bit samples.
Bytes writePcmWav(s32 channels, s32 sampleRate, s32 bits, const std::vector<s16>& samples,
                  const WavOptions& options = {});

// An encoded IMA ADPCM file with the samples its decoder reconstructs.
struct Encoded {
    Bytes file;
    std::vector<s16> decoded;  // interleaved, what a correct decoder yields
};

struct ImaWavOptions {
    u16 blockAlign = 256;  // per channel: 256 bytes gives 505 frames a block
    bool withFact = true;
    WavOptions chunks;
};

// IMA ADPCM WAV (format tag 17); blockAlign is per file, for all channels.
Encoded writeImaWav(s32 channels, s32 sampleRate, const std::vector<s16>& samples,
                    const ImaWavOptions& options = {});

// KXAdpcm: header, per-channel start states and the continuous code stream.
Encoded writeKXAdpcm(s32 channels, s32 sampleRate, const std::vector<s16>& samples);

// Ogg Vorbis through libvorbisenc at a VBR quality of -0.1..1.
Bytes writeOggVorbis(s32 channels, s32 sampleRate, const std::vector<float>& samples,
                     float quality = 0.4f);

bool saveFile(const std::string& path, const Bytes& bytes);

}  // namespace kx::tools::audio
