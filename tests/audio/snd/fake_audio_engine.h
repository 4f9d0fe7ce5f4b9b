// A test double of the voice engine: voices keep what was submitted, and
// the test plays buffers out (with their callbacks) when it chooses.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "port/xaudio2/audio_engine.h"

namespace kx::test {

namespace xa = port::xaudio2;

struct FakeVoice;

// What the test sees of the engine; outlives the engine the system owns.
struct FakeAudio {
    std::vector<FakeVoice*> voices;  // alive ones, in creation order
    int voicesCreated = 0;
    bool refuseVoices = false;
};

struct FakeVoice final : xa::SourceVoice {
    struct Submitted {
        xa::AudioBuffer buffer;
        std::vector<u8> bytes;  // the data as it was when submitted
    };

    FakeVoice(FakeAudio& a, const xa::WaveFormat& f, float ratio, xa::VoiceCallback* cb)
        : audio(a), format(f), maxRatio(ratio), callback(cb) {
        audio.voices.push_back(this);
    }
    ~FakeVoice() override {
        audio.voices.erase(std::find(audio.voices.begin(), audio.voices.end(), this));
    }

    bool start() override {
        ++starts;
        if (failStart)
            return false;
        running = true;
        return true;
    }
    bool stop() override {
        ++stops;
        if (failStop)
            return false;
        running = false;
        return true;
    }
    bool submitSourceBuffer(const xa::AudioBuffer& b) override {
        if (failSubmit)
            return false;
        queue.push_back({b, std::vector<u8>(b.audioData, b.audioData + b.audioBytes)});
        ++submits;
        return true;
    }
    bool flushSourceBuffers() override {
        ++flushes;
        while (!queue.empty())
            finishBuffer();
        return true;
    }
    bool discontinuity() override {
        ++discontinuities;
        return true;
    }
    xa::VoiceState getState() override { return {nullptr, static_cast<u32>(queue.size()), 0}; }
    float getVolume() override { return volume; }
    bool setVolume(float v) override {
        volume = v;
        return true;
    }
    float getFrequencyRatio() override { return ratio; }
    bool setFrequencyRatio(float r) override {
        ratio = r;
        return true;
    }

    // Plays the oldest queued buffer to its end, as the engine's thread would.
    void finishBuffer() {
        Submitted s = queue.front();
        queue.pop_front();
        played.push_back(s);
        if (callback) {
            callback->onBufferEnd(s.buffer.context);
            if (s.buffer.flags & xa::kEndOfStream)
                callback->onStreamEnd();
        }
    }

    FakeAudio& audio;
    xa::WaveFormat format;
    float maxRatio;
    xa::VoiceCallback* callback;
    std::deque<Submitted> queue;
    std::vector<Submitted> played;
    bool running = false;
    bool failStart = false, failStop = false, failSubmit = false;
    int starts = 0, stops = 0, flushes = 0, submits = 0, discontinuities = 0;
    float volume = 1.0f, ratio = 1.0f;
};

class FakeAudioEngine final : public xa::AudioEngine {
public:
    explicit FakeAudioEngine(FakeAudio& audio) : audio_(audio) {}
    std::unique_ptr<xa::SourceVoice> createSourceVoice(const xa::WaveFormat& format, float ratio,
                                                       xa::VoiceCallback* callback) override {
        if (audio_.refuseVoices)
            return nullptr;
        ++audio_.voicesCreated;
        return std::make_unique<FakeVoice>(audio_, format, ratio, callback);
    }

private:
    FakeAudio& audio_;
};

}  // namespace kx::test
