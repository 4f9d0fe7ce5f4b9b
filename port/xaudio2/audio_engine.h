// The voice engine the sound system plays through: an engine with its
// mastering voice, source voices, queued buffers and voice callbacks.
// An interface, so that tests can drive the sound system with a double.
#pragma once

#include <memory>

#include "core/code/types.h"

namespace kx::port::xaudio2 {

constexpr u16 kFormatPcm = 1;
constexpr u16 kFormatExtensible = 0xFFFE;
constexpr u32 kEndOfStream = 0x40;
constexpr u32 kLoopInfinite = 255;
constexpr s32 kMaxChannels = 64;
constexpr s32 kMinSampleRate = 1000;
constexpr s32 kMaxSampleRate = 200000;
constexpr float kMaxVolume = 16777216.0f;
constexpr float kDefaultMaxFrequencyRatio = 2.0f;

// PCM wave format. The valid bits and channel mask count only for
// kFormatExtensible, whose sub-format is always integer PCM.
struct WaveFormat {
    u16 formatTag = kFormatPcm;
    u16 channels = 0;
    u32 samplesPerSec = 0;
    u32 avgBytesPerSec = 0;
    u16 blockAlign = 0;
    u16 bitsPerSample = 0;
    u16 validBitsPerSample = 0;
    u32 channelMask = 0;
};

// One block of sample data queued on a voice. The data must stay valid
// until the voice reports the buffer's end.
struct AudioBuffer {
    u32 flags = 0;
    u32 audioBytes = 0;
    const u8* audioData = nullptr;
    u32 playBegin = 0;
    u32 playLength = 0;
    u32 loopBegin = 0;
    u32 loopLength = 0;
    u32 loopCount = 0;
    void* context = nullptr;
};

struct VoiceState {
    void* currentBufferContext = nullptr;
    u32 buffersQueued = 0;
    u64 samplesPlayed = 0;
};

// Called on the engine's own thread.
class VoiceCallback {
public:
    virtual ~VoiceCallback() = default;
    virtual void onBufferEnd(void* /*context*/) {}
    virtual void onStreamEnd() {}
};

class SourceVoice {
public:
    virtual ~SourceVoice() = default;  // destroys the voice; no callback runs after
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool submitSourceBuffer(const AudioBuffer& buffer) = 0;
    virtual bool flushSourceBuffers() = 0;
    virtual bool discontinuity() = 0;
    virtual VoiceState getState() = 0;
    virtual float getVolume() = 0;
    virtual bool setVolume(float volume) = 0;
    virtual float getFrequencyRatio() = 0;
    virtual bool setFrequencyRatio(float ratio) = 0;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;  // every source voice must be gone first
    // Null when the engine refuses the format or the voice.
    virtual std::unique_ptr<SourceVoice> createSourceVoice(const WaveFormat& format,
                                                           float maxFrequencyRatio,
                                                           VoiceCallback* callback) = 0;
};

// The engine over FAudio with a mastering voice on the default device;
// null when there is no audio device.
std::unique_ptr<AudioEngine> createAudioEngine();

}  // namespace kx::port::xaudio2
