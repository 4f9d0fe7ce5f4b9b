// A sound back end, registered under an integer id; everything else talks
// to it through the free functions of snd.h.
#pragma once

#include <vector>

#include "audio/snd/handles.h"
#include "core/code/types.h"

namespace kx::snd {

// A back end derives from this and overrides the virtual operations. They take references because
// the free functions have already turned away null handles. The operations with a body are
// optional, and most of those bodies just report failure or zero.
class SoundSystem {
public:
    // Does not register: until registerSoundSystem succeeds, the free functions cannot find the
    // system.
    explicit SoundSystem(s32 id) : id_(id) {}
    virtual ~SoundSystem();  // unregisters when registered
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    s32 getId() const { return id_; }
    bool isRegistered() const { return registered_; }

    virtual bool capabilityFlag1() { return true; }
    virtual bool capabilityFlag2() { return false; }
    virtual float capabilityValue3() { return 1.0f; }
    virtual bool capabilityFlag4() { return false; }
    virtual bool capabilityFlag5() { return false; }

    // Attaches the back end's data to the voice. On false the new handle is discarded and the
    // caller of the free createVoice gets an empty one.
    virtual bool createVoice(Voice& voice, s32 argument) = 0;
    // Has to cope with a voice whose data is already gone, since the handle's deleter calls it
    // again after an explicit destroy.
    virtual bool destroyVoice(Voice& voice) = 0;
    virtual bool playVoice(Voice& voice, bool loop) = 0;
    virtual bool stopVoice(Voice& voice) = 0;
    virtual bool pauseVoice(Voice&) { return false; }
    virtual bool resumeVoice(Voice&) { return false; }
    virtual bool isVoicePlaying(Voice& voice) = 0;
    virtual bool isVoicePaused(Voice&) { return false; }
    virtual BufferPtr getVoiceBuffer(Voice& voice) = 0;
    virtual bool setVoiceBuffer(Voice& voice, const BufferPtr& buffer) = 0;
    virtual s32 getVoiceProperty1(Voice&) { return 0; }
    virtual bool setVoiceProperty1(Voice&, s32) { return false; }
    virtual s32 getVoiceFrequency(Voice&) { return 0; }
    virtual bool setVoiceFrequency(Voice&, s32) { return false; }
    // A back end that leaves this at 0 reports -120 semitones through the default conversion
    // below.
    virtual float getVoicePitch(Voice&) { return 0.0f; }
    virtual bool setVoicePitch(Voice&, float) { return false; }
    // The semitone and decibel methods have working defaults built on the linear ones, so
    // overriding the linear pair is enough.
    virtual float getVoicePitchSemitones(Voice& voice);
    virtual bool setVoicePitchSemitones(Voice& voice, float semitones);
    virtual float getVoiceVolume(Voice&) { return 0.0f; }
    virtual bool setVoiceVolume(Voice&, float) { return false; }
    virtual float getVoiceVolumeDb(Voice& voice);
    virtual bool setVoiceVolumeDb(Voice& voice, float db);
    virtual float getVoiceProperty2(Voice&) { return 0.0f; }
    virtual bool setVoiceProperty2(Voice&, float) { return false; }
    virtual s32 getVoiceProperty3(Voice&) { return 0; }
    virtual bool setVoiceProperty3(Voice&, s32) { return false; }
    virtual s32 getVoiceProperty4(Voice&) { return 0; }
    virtual bool setVoiceProperty4(Voice&, s32) { return false; }

    virtual bool createBuffer(Buffer& buffer) = 0;
    virtual bool destroyBuffer(Buffer& buffer) = 0;
    // With takeOver the buffer keeps `data` (allocated with new u8[]) once
    // it accepts it; otherwise it copies the frames.
    virtual bool setBufferData(Buffer& buffer, void* data, s32 frames, s32 channels, s32 bits,
                               s32 sampleRate, bool takeOver) = 0;
    virtual s32 getBufferLength(Buffer& buffer) = 0;
    virtual s32 getBufferChannels(Buffer& buffer) = 0;
    virtual s32 getBufferBitsPerSample(Buffer& buffer) = 0;
    virtual s32 getBufferSampleRate(Buffer& buffer) = 0;

    // A back end without streams can leave this group alone: createStream then refuses, and no
    // stream handle is handed out.
    virtual bool createStream(Stream&) { return false; }
    virtual bool destroyStream(Stream&) { return false; }
    virtual bool playStream(Stream&) { return false; }
    virtual bool stopStream(Stream&) { return false; }
    virtual bool pauseStream(Stream&) { return false; }
    virtual bool resumeStream(Stream&) { return false; }
    virtual bool updateStream(Stream&) { return false; }
    virtual bool isStreamPlaying(Stream&) { return false; }
    virtual bool isStreamPaused(Stream&) { return false; }
    virtual float getStreamVolume(Stream&) { return 0.0f; }
    virtual bool setStreamVolume(Stream&, float) { return false; }
    // Unlike the voice version this does not convert the linear volume, so a back end with streams
    // has to override the decibel pair as well.
    virtual float getStreamVolumeDb(Stream&) { return 0.0f; }
    virtual bool setStreamVolumeDb(Stream&, float) { return false; }

    void setGlobalLevel(float) {}

protected:
    // Destroys the data of every handle still alive, so that none outlives
    // the back end it belongs to. A back end calls it first in its destructor.
    void destroyAllHandles();

private:
    // Needs access to set registered_.
    friend bool registerSoundSystem(SoundSystem* system, s32 id);
    friend struct HandleTracker;

    // Fixed for life: handles copy it, and the destructor uses it to find the registry entry.
    s32 id_;
    bool registered_ = false;
    // Plain pointers that keep no handle alive. A handle's deleter takes its entry out, so a
    // listed pointer refers to a living handle.
    std::vector<Voice*> voices_;
    std::vector<Buffer*> buffers_;
    std::vector<Stream*> streams_;
};

}  // namespace kx::snd
