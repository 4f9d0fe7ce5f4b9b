// Shared by the decoder and player tests: a scratch folder on a registered
// file system, test signals, and whole-file decodes into any sample type.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/codec/decoder.h"
#include "core/fs/windows_file_system.h"
#include "tools/audio/sample_writer.h"

namespace kx::test {

namespace codec = kx::audio::codec;
namespace writer = kx::tools::audio;

inline constexpr s32 kFs = 0;

// A file system 0 over the real files and a folder that goes with the test.
class AudioFiles {
public:
    AudioFiles() {
        if (!fs::getFileSystem(kFs))
            system_ = fs::WindowsFileSystem::create(kFs);
        std::string tmpl = (std::filesystem::temp_directory_path() / "kx_audio_XXXXXX").string();
        dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~AudioFiles() {
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }
    AudioFiles(const AudioFiles&) = delete;
    AudioFiles& operator=(const AudioFiles&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string write(const std::string& name, const writer::Bytes& bytes) const {
        EXPECT_TRUE(writer::saveFile(path(name), bytes)) << name;
        return path(name);
    }
    std::string writeText(const std::string& name, const std::string& text) const {
        return write(name, writer::Bytes(text.begin(), text.end()));
    }

private:
    std::shared_ptr<fs::FileSystem> system_;
    std::string dir_;
};

// Interleaved test signal: a different tone and level per channel, with a
// touch of full scale so that clamping and rounding show.
inline std::vector<s16> tone(s32 channels, s32 frames, s32 rate = 22050) {
    std::vector<s16> out(static_cast<size_t>(channels) * frames);
    for (s32 f = 0; f < frames; ++f) {
        for (s32 c = 0; c < channels; ++c) {
            double t = static_cast<double>(f) / rate;
            double v = std::sin(2 * M_PI * (220.0 * (c + 1)) * t) * (0.6 - 0.2 * c) +
                       0.25 * std::sin(2 * M_PI * 1375.0 * t + c);
            if (f % 997 == 0)
                v = c ? -1.0 : 1.0;
            out[static_cast<size_t>(f) * channels + c] =
                static_cast<s16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        }
    }
    return out;
}

inline std::vector<float> toFloat(const std::vector<s16>& samples) {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = samples[i] / 32768.0f;
    return out;
}

inline size_t sampleWidth(codec::SampleType type) {
    switch (type) {
        case codec::SampleType::S16: return 2;
        case codec::SampleType::Float: return 4;
        default: return 1;
    }
}

// Decodes to the end in calls of `chunk` frames, interleaved or per
// channel, and answers the interleaved bytes of `targetChannels` channels.
// Every byte starts out as 0xA5, so a sample left unwritten shows.
inline std::vector<u8> decodeAll(codec::Decoder& decoder, codec::SampleType type,
                                 s32 targetChannels, s32 chunk, bool perChannel,
                                 s32 maxFrames = 1 << 22) {
    size_t width = sampleWidth(type);
    std::vector<u8> out;
    std::vector<std::vector<u8>> planes(static_cast<size_t>(targetChannels));
    std::vector<void*> pointers(static_cast<size_t>(targetChannels));
    std::vector<u8> block;
    s32 total = 0;
    while (total < maxFrames) {
        s32 got;
        if (perChannel) {
            for (s32 c = 0; c < targetChannels; ++c) {
                planes[c].assign(chunk * width, 0xA5);
                pointers[c] = planes[c].data();
            }
            got = decoder.decode(type, pointers.data(), targetChannels, chunk, 0);
            for (s32 f = 0; f < got; ++f)
                for (s32 c = 0; c < targetChannels; ++c)
                    out.insert(out.end(), planes[c].begin() + f * width,
                               planes[c].begin() + (f + 1) * width);
        } else {
            block.assign(static_cast<size_t>(chunk) * targetChannels * width, 0xA5);
            got = decoder.decodeInterleaved(type, block.data(), targetChannels, chunk, 0);
            out.insert(out.end(), block.begin(), block.begin() + got * targetChannels * width);
        }
        total += got;
        if (got < chunk)
            break;
    }
    return out;
}

template <class T>
std::vector<T> asSamples(const std::vector<u8>& bytes) {
    std::vector<T> out(bytes.size() / sizeof(T));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

}  // namespace kx::test
