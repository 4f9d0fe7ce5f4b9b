// A sound system that plays streams into memory: each update pulls one
// buffer of interleaved signed 16-bit frames from the stream's source and
// keeps it, so that tests can see exactly what a player delivered.
#pragma once

#include <memory>
#include <vector>

#include "audio/snd/snd.h"

namespace kx::test {

// Only streams work here; the voice and buffer calls refuse. Each stream carries a Played record
// as its platform data, and the stream calls find their state through it. Nothing runs by itself:
// sound moves only when updateStream is called, so a test decides exactly how many buffers are
// pulled.
class RecordingSoundSystem : public snd::SoundSystem {
public:
    struct Played : snd::PlatformData {
        // Constructor and destructor keep a count of living records, shared by all instances of
        // the sound system, so a test can tell whether streams were really released.
        Played() { ++alive(); }
        ~Played() override { --alive(); }
        static int& alive() {
            static int count = 0;
            return count;
        }
        bool playing = false;
        bool paused = false;
        bool ended = false;  // the source answered short
        float volume = 1.0f;
        // Stays at -1 until playStream runs, which tells "never started" from "started silent".
        float volumeAtPlay = -1.0f;  // what the stream started with
        int updates = 0;
        std::vector<s16> pcm;  // every frame pulled, interleaved
    };

    // The outcome of registering is kept, since a constructor cannot return it.
    explicit RecordingSoundSystem(s32 id) : SoundSystem(id) {
        registered = snd::registerSoundSystem(this, id);
    }
    // Has to happen here: once this destructor is done, virtual calls such as destroyStream no
    // longer reach the overrides of this class.
    ~RecordingSoundSystem() override { destroyAllHandles(); }

    bool createVoice(snd::Voice&, s32) override { return false; }
    bool destroyVoice(snd::Voice&) override { return false; }
    bool playVoice(snd::Voice&, bool) override { return false; }
    bool stopVoice(snd::Voice&) override { return false; }
    bool isVoicePlaying(snd::Voice&) override { return false; }
    snd::BufferPtr getVoiceBuffer(snd::Voice&) override { return nullptr; }
    bool setVoiceBuffer(snd::Voice&, const snd::BufferPtr&) override { return false; }
    bool createBuffer(snd::Buffer&) override { return false; }
    bool destroyBuffer(snd::Buffer&) override { return false; }
    bool setBufferData(snd::Buffer&, void*, s32, s32, s32, s32, bool) override { return false; }
    s32 getBufferLength(snd::Buffer&) override { return 0; }
    s32 getBufferChannels(snd::Buffer&) override { return 0; }
    s32 getBufferBitsPerSample(snd::Buffer&) override { return 0; }
    s32 getBufferSampleRate(snd::Buffer&) override { return 0; }

    // What no back end can play: no channels, no rate, no buffer.
    bool createStream(snd::Stream& stream) override {
        snd::StreamSource* s = stream.getSource();
        // The 16-bit demand matters to updateStream, which hands the source a buffer of s16.
        if (s->getChannels() < 1 || s->getSampleRate() <= 0 || s->getFramesPerBuffer() <= 0 ||
            s->getBitsPerSample() != 16) {
            return false;
        }
        auto played = std::make_unique<Played>();
        // The raw pointer is taken before the move, which leaves `played` empty.
        last = played.get();
        stream.setPlatformData(std::move(played));
        ++streamsCreated;
        return true;
    }
    bool destroyStream(snd::Stream& stream) override {
        // Cleared before the record is taken from the stream, so `last` does not dangle. An older
        // stream going away leaves it alone.
        if (stream.getPlatformData() == last)
            last = nullptr;
        ++streamsDestroyed;
        return stream.takePlatformData() != nullptr;
    }
    bool playStream(snd::Stream& s) override {
        // Captures the volume set before the start, so later changes such as a fade do not hide
        // it.
        of(s).volumeAtPlay = of(s).volume;
        return of(s).playing = true;
    }
    bool stopStream(snd::Stream& s) override {
        ++stops;
        of(s).playing = false;
        return true;
    }
    bool pauseStream(snd::Stream& s) override { return of(s).paused = true; }
    bool resumeStream(snd::Stream& s) override {
        of(s).paused = false;
        return true;
    }
    bool updateStream(snd::Stream& s) override {
        Played& p = of(s);
        ++p.updates;
        // The call is counted above even if nothing is pulled. `ended` is not reset by stopping or
        // playing, so a source that has once answered short is not asked again.
        if (!p.playing || p.paused || p.ended)
            return true;
        snd::StreamSource* source = s.getSource();
        s32 channels = source->getChannels();
        s32 frames = source->getFramesPerBuffer();
        // Filled with a nonzero pattern: samples a source counts as delivered but never writes
        // show up in `pcm` as 0x5A5A, not as silence.
        std::vector<s16> buffer(static_cast<size_t>(frames) * channels, 0x5A5A);
        s32 got = source->fillInterleaved(frames, channels, buffer.data());
        // Keeps only the frames answered. If 400 stereo frames are asked for and 150 come, 300
        // samples are appended and the stream counts as ended.
        p.pcm.insert(p.pcm.end(), buffer.begin(),
                     buffer.begin() + static_cast<size_t>(got) * channels);
        if (got < frames)
            p.ended = true;
        return true;
    }
    // A paused stream still counts as playing; one whose source has run out does not, although
    // `playing` stays set.
    bool isStreamPlaying(snd::Stream& s) override { return of(s).playing && !of(s).ended; }
    bool isStreamPaused(snd::Stream& s) override { return of(s).paused; }
    float getStreamVolume(snd::Stream& s) override { return of(s).volume; }
    bool setStreamVolume(snd::Stream& s, float volume) override {
        of(s).volume = volume;
        return true;
    }

    bool registered = false;
    Played* last = nullptr;  // the newest stream's record, while it lives
    int streamsCreated = 0;
    int streamsDestroyed = 0;
    int stops = 0;

private:
    // The cast is unchecked and relies on createStream having given the stream its record.
    static Played& of(snd::Stream& s) { return *static_cast<Played*>(s.getPlatformData()); }
};

}  // namespace kx::test
