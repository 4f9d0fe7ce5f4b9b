// One stream update of the XAudio2 back end over an engine double that plays
// buffers out at once: the idle update, and the update that refills one
// second of 44.1 kHz stereo. "allocs/update" counts heap allocations, which
// must stay 0 after the stream is set up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "audio/snd/snd.h"
#include "audio/snd/xaudio2_sound_system.h"

namespace {

// Counts heap allocations by replacing the global operator new, and runs stream updates against an
// engine whose voice completes a buffer only when told to. finishOne() reports the end of a buffer
// through the voice callback, on the calling thread, so the next update can refill it. The idle
// and refill runs share runUpdates() and differ only in that call. The starting count is read once
// the stream is playing, which leaves set-up out of the result.
std::atomic<long> gAllocations{0};

}  // namespace

namespace {

// malloc(0) may return null, which would look like a failure, so an empty request becomes one
// byte.
void* counted(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
// The storage comes from malloc, so the delete forms have to be replaced as well and use free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using kx::s32;
using kx::u32;
namespace xa = kx::port::xaudio2;
namespace snd = kx::snd;

constexpr s32 kId = 3;
constexpr s32 kRate = 44100;

// Holds at most two queued buffers without allocating; the bench ends them.
class QuickVoice final : public xa::SourceVoice {
public:
    explicit QuickVoice(xa::VoiceCallback* callback) : callback_(callback) {}
    bool start() override { return true; }
    bool stop() override { return true; }
    bool submitSourceBuffer(const xa::AudioBuffer& b) override {
        if (queued_ == 2)
            return false;
        // A ring of two slots: with head_ 1 and queued_ 1 the new context goes to slot 0. Only the
        // context is kept, as no sample is played.
        contexts_[(head_ + queued_++) % 2] = b.context;
        return true;
    }
    bool flushSourceBuffers() override {
        while (queued_)
            finishOne();
        return true;
    }
    bool discontinuity() override { return true; }
    xa::VoiceState getState() override { return {nullptr, queued_, 0}; }
    float getVolume() override { return 1.0f; }
    bool setVolume(float) override { return true; }
    float getFrequencyRatio() override { return 1.0f; }
    bool setFrequencyRatio(float) override { return true; }

    // Needs a queued buffer, since queued_ is unsigned and would wrap below zero. The queue is
    // updated before the callback, so a submit made from inside it would find the slot free.
    void finishOne() {
        void* context = contexts_[head_];
        head_ = (head_ + 1) % 2;
        --queued_;
        callback_->onBufferEnd(context);
    }

private:
    xa::VoiceCallback* callback_;
    void* contexts_[2] = {};
    u32 head_ = 0, queued_ = 0;
};

class QuickEngine final : public xa::AudioEngine {
public:
    std::unique_ptr<xa::SourceVoice> createSourceVoice(const xa::WaveFormat&, float,
                                                       xa::VoiceCallback* callback) override {
        auto voice = std::make_unique<QuickVoice>(callback);
        last = voice.get();
        return voice;
    }
    // Not owned: it dangles once the holder of the returned voice destroys it.
    QuickVoice* last = nullptr;
};

// Delivers every frame asked for without writing it: the bench measures the
// back end, not a decoder.
struct EndlessSource : snd::StreamSource {
    s32 fill(s32 frames, s32, void**) override { return frames; }
    s32 fillInterleaved(s32 frames, s32, void*) override { return frames; }
    s32 getBitsPerSample() const override { return 16; }
    // One second per buffer: 44100 frames of 16-bit stereo, 176400 bytes.
    s32 getFramesPerBuffer() const override { return kRate; }
    s32 getSampleRate() const override { return kRate; }
    s32 getChannels() const override { return 2; }
};

void runUpdates(benchmark::State& state, bool refill) {
    auto engine = std::make_unique<QuickEngine>();
    // Taken before the move, which leaves engine null.
    QuickEngine* e = engine.get();
    auto system = snd::XAudio2SoundSystem::create(kId, std::move(engine));
    EndlessSource source;
    // Declared last, so this handle is released before the source and the system go away.
    snd::StreamPtr stream = snd::createStream(&source, kId);
    if (!system || !stream || !stream->play()) {
        state.SkipWithError("no stream");
        return;
    }
    const long before = gAllocations.load();
    for (auto _ : state) {
        // Relies on a buffer being queued at every pass: play() has to leave one, and each update
        // has to submit another.
        if (refill)
            e->last->finishOne();
        benchmark::DoNotOptimize(stream->update());
    }
    state.counters["allocs/update"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_StreamUpdateIdle(benchmark::State& state) {
    runUpdates(state, false);
}
void BM_StreamUpdateRefill(benchmark::State& state) {
    runUpdates(state, true);
}

BENCHMARK(BM_StreamUpdateIdle);
BENCHMARK(BM_StreamUpdateRefill);

}  // namespace
