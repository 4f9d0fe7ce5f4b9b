// AudioEngine over FAudio.
#include <FAudio.h>

#include <cstring>

#include "port/xaudio2/audio_engine.h"

namespace kx::port::xaudio2 {

namespace {

// KSDATAFORMAT_SUBTYPE_PCM
constexpr FAudioGUID kPcmSubFormat = {
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// FAudio hands our callback table back; the owner sits right behind it.
struct CallbackBridge {
    // Must stay the first member: bridgeOf() turns the table's address straight into the bridge's
    // address, which holds only at offset 0.
    FAudioVoiceCallback table;
    // May be null; open() then registers no table, so the forwarding functions never run without a
    // target.
    VoiceCallback* target;
};

CallbackBridge* bridgeOf(FAudioVoiceCallback* cb) {
    return reinterpret_cast<CallbackBridge*>(cb);
}

void FAUDIOCALL onBufferEnd(FAudioVoiceCallback* cb, void* context) {
    bridgeOf(cb)->target->onBufferEnd(context);
}
void FAUDIOCALL onStreamEnd(FAudioVoiceCallback* cb) {
    bridgeOf(cb)->target->onStreamEnd();
}
// VoiceCallback has no counterpart for these five events, so they end here.
void FAUDIOCALL onBufferStart(FAudioVoiceCallback*, void*) {}
void FAUDIOCALL onLoopEnd(FAudioVoiceCallback*, void*) {}
void FAUDIOCALL onVoiceError(FAudioVoiceCallback*, void*, uint32_t) {}
void FAUDIOCALL onPassEnd(FAudioVoiceCallback*) {}
void FAUDIOCALL onPassStart(FAudioVoiceCallback*, uint32_t) {}

// Built in two steps: the constructor fills the callback table, then open() makes the voice.
// FAudio keeps the table's address, so the object must not move while the voice exists; it is
// therefore created on the heap.
class FAudioSourceVoiceImpl final : public SourceVoice {
public:
    explicit FAudioSourceVoiceImpl(VoiceCallback* callback) {
        // Filled by position, in the order FAudio declares its members: buffer end comes before
        // buffer start, and pass end before pass start.
        bridge_.table = {onBufferEnd,  onBufferStart, onLoopEnd,  onStreamEnd,
                         onVoiceError, onPassEnd,     onPassStart};
        bridge_.target = callback;
    }
    // The voice is destroyed in the body, before bridge_ goes, so a callback still running until
    // then finds its table and target.
    ~FAudioSourceVoiceImpl() override {
        if (voice_)
            FAudioVoice_DestroyVoice(voice_);
    }
    bool open(FAudio* audio, const WaveFormat& f, float maxRatio) {
        FAudioWaveFormatExtensible fmt;
        std::memset(&fmt, 0, sizeof fmt);
        fmt.Format.wFormatTag = f.formatTag;
        fmt.Format.nChannels = f.channels;
        fmt.Format.nSamplesPerSec = f.samplesPerSec;
        fmt.Format.nAvgBytesPerSec = f.avgBytesPerSec;
        fmt.Format.nBlockAlign = f.blockAlign;
        fmt.Format.wBitsPerSample = f.bitsPerSample;
        // The extension after the base format takes 22 bytes: 2 for the valid bits, 4 for the
        // channel mask and 16 for the sub-format GUID. Plain PCM declares none, so the fields
        // filled below are ignored for it.
        fmt.Format.cbSize = f.formatTag == kFormatExtensible ? 22 : 0;
        fmt.Samples.wValidBitsPerSample = f.validBitsPerSample;
        fmt.dwChannelMask = f.channelMask;
        fmt.SubFormat = kPcmSubFormat;
        if (FAudio_CreateSourceVoice(audio, &voice_, &fmt.Format, 0, maxRatio,
                                     bridge_.target ? &bridge_.table : nullptr, nullptr,
                                     nullptr) != 0) {
            // Leaves nothing for the destructor to destroy after a failed creation.
            voice_ = nullptr;
            return false;
        }
        return true;
    }

    bool start() override { return FAudioSourceVoice_Start(voice_, 0, 0) == 0; }
    bool stop() override { return FAudioSourceVoice_Stop(voice_, 0, 0) == 0; }
    bool submitSourceBuffer(const AudioBuffer& b) override {
        // Starts uninitialised, so every member has to be assigned before the submit.
        FAudioBuffer fb;
        fb.Flags = b.flags;
        fb.AudioBytes = b.audioBytes;
        fb.pAudioData = b.audioData;
        fb.PlayBegin = b.playBegin;
        fb.PlayLength = b.playLength;
        fb.LoopBegin = b.loopBegin;
        fb.LoopLength = b.loopLength;
        fb.LoopCount = b.loopCount;
        // Comes back unchanged in onBufferEnd() and, while the buffer is current, in getState(),
        // which is how a caller tells its buffers apart.
        fb.pContext = b.context;
        return FAudioSourceVoice_SubmitSourceBuffer(voice_, &fb, nullptr) == 0;
    }
    bool flushSourceBuffers() override { return FAudioSourceVoice_FlushSourceBuffers(voice_) == 0; }
    bool discontinuity() override { return FAudioSourceVoice_Discontinuity(voice_) == 0; }
    VoiceState getState() override {
        FAudioVoiceState s;
        // Flags of 0 ask for the full state, including the played sample count.
        FAudioSourceVoice_GetState(voice_, &s, 0);
        return {s.pCurrentBufferContext, s.BuffersQueued, s.SamplesPlayed};
    }
    float getVolume() override {
        float v = 0.0f;
        FAudioVoice_GetVolume(voice_, &v);
        return v;
    }
    // The final 0 applies the change at once instead of deferring it to a later commit.
    bool setVolume(float v) override { return FAudioVoice_SetVolume(voice_, v, 0) == 0; }
    float getFrequencyRatio() override {
        float r = 0.0f;
        FAudioSourceVoice_GetFrequencyRatio(voice_, &r);
        return r;
    }
    bool setFrequencyRatio(float r) override {
        return FAudioSourceVoice_SetFrequencyRatio(voice_, r, 0) == 0;
    }

private:
    CallbackBridge bridge_;
    FAudioSourceVoice* voice_ = nullptr;
};

class FAudioEngineImpl final : public AudioEngine {
public:
    // The mastering voice belongs to the FAudio object, so it goes first. Either pointer may be
    // null after an open() that failed part way.
    ~FAudioEngineImpl() override {
        if (master_)
            FAudioVoice_DestroyVoice(master_);
        if (audio_)
            FAudio_Release(audio_);
    }
    bool open() {
        if (FAudioCreate(&audio_, 0, FAUDIO_DEFAULT_PROCESSOR) != 0) {
            audio_ = nullptr;
            return false;
        }
        // A failure here leaves audio_ set on purpose: the destructor releases it when
        // createAudioEngine() drops the object.
        if (FAudio_CreateMasteringVoice(audio_, &master_, FAUDIO_DEFAULT_CHANNELS,
                                        FAUDIO_DEFAULT_SAMPLERATE, 0, 0, nullptr) != 0) {
            master_ = nullptr;
            return false;
        }
        return true;
    }
    std::unique_ptr<SourceVoice> createSourceVoice(const WaveFormat& format, float maxRatio,
                                                   VoiceCallback* callback) override {
        auto voice = std::make_unique<FAudioSourceVoiceImpl>(callback);
        // On failure the half-built voice is freed on return, and its destructor skips the null
        // voice_.
        if (!voice->open(audio_, format, maxRatio))
            return nullptr;
        return voice;
    }

private:
    FAudio* audio_ = nullptr;
    FAudioMasteringVoice* master_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioEngine> createAudioEngine() {
    auto engine = std::make_unique<FAudioEngineImpl>();
    if (!engine->open())
        return nullptr;
    return engine;
}

}  // namespace kx::port::xaudio2
