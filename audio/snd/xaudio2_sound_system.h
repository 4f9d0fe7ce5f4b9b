// The sound back end over the voice engine: each voice and each stream
// gets a source voice of its own. Streams are double-buffered and refilled
// on the main thread; the engine's thread only marks buffers as played.
#pragma once

#include <atomic>
#include <memory>

#include "audio/snd/sound_system.h"
#include "port/xaudio2/audio_engine.h"

namespace kx::snd {

class XAudio2SoundSystem : public SoundSystem {
public:
    // Registered under `id`; empty when there is no audio device or the id is taken.
    static std::shared_ptr<XAudio2SoundSystem> create(s32 id);
    // The same over a given engine (a test double, say).
    static std::shared_ptr<XAudio2SoundSystem> create(
        s32 id, std::unique_ptr<port::xaudio2::AudioEngine> engine);
    ~XAudio2SoundSystem() override;

    // Builds the wave format of a voice or stream; false outside the limits.
    static bool buildWaveFormat(s32 channels, s32 sampleRate, s32 bitsPerSample,
                                port::xaudio2::WaveFormat& format);

    bool capabilityFlag4() override { return true; }
    bool capabilityFlag5() override { return true; }

    bool createVoice(Voice& voice, s32 argument) override;
    bool destroyVoice(Voice& voice) override;
    bool playVoice(Voice& voice, bool loop) override;
    bool stopVoice(Voice& voice) override;
    bool pauseVoice(Voice& voice) override;
    bool resumeVoice(Voice& voice) override;
    bool isVoicePlaying(Voice& voice) override;
    bool isVoicePaused(Voice& voice) override;
    BufferPtr getVoiceBuffer(Voice& voice) override;
    bool setVoiceBuffer(Voice& voice, const BufferPtr& buffer) override;
    s32 getVoiceFrequency(Voice& voice) override;
    bool setVoiceFrequency(Voice& voice, s32 hz) override;
    float getVoicePitch(Voice& voice) override;
    bool setVoicePitch(Voice& voice, float ratio) override;
    float getVoiceVolume(Voice& voice) override;
    bool setVoiceVolume(Voice& voice, float volume) override;

    bool createBuffer(Buffer& buffer) override;
    bool destroyBuffer(Buffer& buffer) override;
    bool setBufferData(Buffer& buffer, void* data, s32 frames, s32 channels, s32 bits,
                       s32 sampleRate, bool takeOver) override;
    s32 getBufferLength(Buffer& buffer) override;
    s32 getBufferChannels(Buffer& buffer) override;
    s32 getBufferBitsPerSample(Buffer& buffer) override;
    s32 getBufferSampleRate(Buffer& buffer) override;

    bool createStream(Stream& stream) override;
    bool destroyStream(Stream& stream) override;
    bool playStream(Stream& stream) override;
    bool stopStream(Stream& stream) override;
    bool pauseStream(Stream& stream) override;
    bool resumeStream(Stream& stream) override;
    bool updateStream(Stream& stream) override;
    bool isStreamPlaying(Stream& stream) override;
    bool isStreamPaused(Stream& stream) override;
    float getStreamVolume(Stream& stream) override;
    bool setStreamVolume(Stream& stream, float volume) override;
    float getStreamVolumeDb(Stream& stream) override;
    bool setStreamVolumeDb(Stream& stream, float db) override;

    struct BufferData;

    // Platform data of a Voice.
    struct VoiceData : PlatformData, port::xaudio2::VoiceCallback {
        ~VoiceData() override;
        void onStreamEnd() override { playing.store(false, std::memory_order_release); }

        std::unique_ptr<port::xaudio2::SourceVoice> sourceVoice;  // null while no buffer is set
        BufferPtr buffer;
        bool paused = false;
        std::atomic<bool> playing{false};  // cleared on the engine's thread
    };

    static constexpr s32 kRecordCount = 2;

    // Platform data of a Stream.
    struct StreamData : PlatformData, port::xaudio2::VoiceCallback {
        struct Record {
            port::xaudio2::AudioBuffer buffer;
            std::unique_ptr<u8[]> data;
            std::atomic<bool> free{true};  // set on the engine's thread
        };

        ~StreamData() override;
        void onBufferEnd(void* context) override {
            static_cast<Record*>(context)->free.store(true, std::memory_order_release);
        }
        void onStreamEnd() override { started.store(false, std::memory_order_release); }

        std::unique_ptr<port::xaudio2::SourceVoice> sourceVoice;
        StreamSource* source = nullptr;
        Record records[kRecordCount];
        s32 framesPerBuffer = 0;
        s32 channels = 0;
        u32 bufferBytes = 0;
        bool paused = false;
        bool playing = false;
        std::atomic<bool> started{false};  // cleared on the engine's thread
        bool endSubmitted = false;
    };

private:
    XAudio2SoundSystem(s32 id, std::unique_ptr<port::xaudio2::AudioEngine> engine);
    bool update(StreamData& data);
    bool refill(StreamData& data);

    std::unique_ptr<port::xaudio2::AudioEngine> engine_;
};

}  // namespace kx::snd
