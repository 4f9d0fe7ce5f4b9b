/*
 * Implements the sound system on XAudio2 through the port::xaudio2 wrappers. A voice plays one
 * shared sample buffer: assigning the buffer creates an engine source voice in that buffer's
 * format, and playing submits the whole buffer at once. A stream owns a fixed set of records,
 * which update fills from the stream's source and queues as the engine gives them back. Each
 * handle carries its own data object, and destroying that object ends its source voice. The
 * `playing`, `started` and `free` flags are read and written with acquire and release order,
 * except for the stream's own `playing`, which is used plainly.
 */
#include "audio/snd/xaudio2_sound_system.h"

#include <cstring>
#include <new>

#include "audio/snd/levels.h"
#include "audio/snd/snd.h"
#include "audio/snd/stream_source.h"

namespace kx::snd {

namespace xa = port::xaudio2;

struct XAudio2SoundSystem::BufferData : PlatformData {
    BufferData() { reset(); }
    // Leaves an empty buffer: no samples, length 0 and format fields at zero. The end-of-stream
    // flag is set from the start because a sample is submitted as one complete buffer with nothing
    // to follow.
    void reset() {
        desc = {};
        desc.flags = xa::kEndOfStream;
        format = {};
        data.reset();
    }
    xa::AudioBuffer desc;
    xa::WaveFormat format;
    std::unique_ptr<u8[]> data;
};

namespace {

using VoiceData = XAudio2SoundSystem::VoiceData;
using StreamData = XAudio2SoundSystem::StreamData;
using BufferData = XAudio2SoundSystem::BufferData;

// The cast is unchecked and relies on createVoice having attached a VoiceData. A handle without
// data gives null, which the callers test for; the two helpers below work alike.
VoiceData* voiceData(Voice& v) {
    return static_cast<VoiceData*>(v.getPlatformData());
}
StreamData* streamData(Stream& s) {
    return static_cast<StreamData*>(s.getPlatformData());
}
BufferData* bufferData(Buffer& b) {
    return static_cast<BufferData*>(b.getPlatformData());
}
BufferData* bufferData(const BufferPtr& b) {
    return b ? bufferData(*b) : nullptr;
}

// The engine's largest buffer.
constexpr u64 kMaxBufferBytes = 0x80000000ull;

// The usual speaker layouts up to 7.1; wider formats map by position.
u32 channelMask(s32 channels) {
    // Indexed by channel count, with as many bits set as there are channels: 6 gives 0x3F, which
    // has six. Nine channels or more give 0.
    static const u32 masks[] = {0, 0x4, 0x3, 0x7, 0x33, 0x37, 0x3F, 0x13F, 0x63F};
    return channels < 9 ? masks[channels] : 0;
}

// Depends on the channel count as well: 24 bits are refused for 2 channels but accepted for 6.
bool bitsAccepted(s32 channels, s32 bits) {
    if (bits == 8 || bits == 16)
        return true;
    // The engine decodes nothing else; wider samples only in extensible formats.
    return channels > 2 && (bits == 24 || bits == 32);
}

// Pauses or resumes a playing source voice; asking for the state it is in succeeds.
bool setPaused(xa::SourceVoice& voice, bool& paused, bool pause) {
    // Without this test a second pause would stop the voice again, and a resume of a running voice
    // would start it again.
    if (paused == pause)
        return true;
    // The flag changes only after the engine agreed, so a refused call leaves it matching what the
    // voice really does.
    if (!(pause ? voice.stop() : voice.start()))
        return false;
    paused = pause;
    return true;
}

}  // namespace

// Ends the source voice before the other members go, among them the reference to the buffer whose
// samples it may be reading.
VoiceData::~VoiceData() {
    sourceVoice.reset();
}

// The records' memory and flags must still exist while the source voice can use them, so the voice
// goes first.
StreamData::~StreamData() {
    sourceVoice.reset();
}  // no callback after this

XAudio2SoundSystem::XAudio2SoundSystem(s32 id, std::unique_ptr<xa::AudioEngine> engine)
    : SoundSystem(id), engine_(std::move(engine)) {}

XAudio2SoundSystem::~XAudio2SoundSystem() {
    // Source voices come from the engine, so they have to go before it. It must also happen in
    // this destructor: in the base destructor the overrides of destroyVoice and its siblings could
    // no longer be reached.
    destroyAllHandles();
    engine_.reset();
}

std::shared_ptr<XAudio2SoundSystem> XAudio2SoundSystem::create(s32 id) {
    return create(id, xa::createAudioEngine());
}

// Takes ownership of the engine, and a null one gives an empty result. The registry holds only a
// plain pointer, so the system is unregistered when the last shared pointer returned from here
// goes.
std::shared_ptr<XAudio2SoundSystem> XAudio2SoundSystem::create(
    s32 id, std::unique_ptr<xa::AudioEngine> engine) {
    if (!engine)
        return nullptr;
    std::shared_ptr<XAudio2SoundSystem> system(new XAudio2SoundSystem(id, std::move(engine)));
    // On a taken id the new system is destroyed again on return. It was never marked as
    // registered, so the system that holds the id keeps its entry.
    if (!registerSoundSystem(system.get(), id))
        return nullptr;
    return system;
}

// Answers false without touching `f` when a value is out of range. For 2 channels of 16 bits at
// 48000 Hz, a frame is 16 / 8 * 2 = 4 bytes and a second is 192000 bytes.
bool XAudio2SoundSystem::buildWaveFormat(s32 channels, s32 rate, s32 bits, xa::WaveFormat& f) {
    if (channels < 1 || channels > xa::kMaxChannels)
        return false;
    if (rate < xa::kMinSampleRate || rate > xa::kMaxSampleRate)
        return false;
    if (!bitsAccepted(channels, bits))
        return false;
    f = {};
    f.formatTag = channels <= 2 ? xa::kFormatPcm : xa::kFormatExtensible;
    f.channels = static_cast<u16>(channels);
    f.samplesPerSec = static_cast<u32>(rate);
    // The division is exact because only 8, 16, 24 and 32 bits get this far; 6 channels of 24 bits
    // make 18 bytes.
    f.blockAlign = static_cast<u16>(bits / 8 * channels);
    f.avgBytesPerSec = f.blockAlign * f.samplesPerSec;
    f.bitsPerSample = static_cast<u16>(bits);
    // For one or two channels these two fields keep the zero from the clearing above.
    if (f.formatTag == xa::kFormatExtensible) {
        f.validBitsPerSample = static_cast<u16>(bits);
        f.channelMask = channelMask(channels);
    }
    return true;
}

// --- Voices

bool XAudio2SoundSystem::createVoice(Voice& voice, s32) {
    // A second creation would replace the data and end whatever the voice is playing, so it is
    // refused.
    if (voice.getPlatformData())
        return false;
    voice.setPlatformData(std::make_unique<VoiceData>());
    return true;
}

bool XAudio2SoundSystem::destroyVoice(Voice& voice) {
    // True only while there was data to free, so a repeated destroy answers false and does
    // nothing.
    return voice.takePlatformData() != nullptr;  // the data's destructor stops the source voice
}

bool XAudio2SoundSystem::playVoice(Voice& voice, bool loop) {
    VoiceData* d = voiceData(voice);
    BufferData* b = d ? bufferData(d->buffer) : nullptr;
    // Fails on a voice with no buffer or source voice, and on one that is already playing: it has
    // to be stopped first to start over.
    if (!b || !d->sourceVoice || d->playing.load(std::memory_order_acquire))
        return false;
    // A copy, because the loop settings belong to this one play while the buffer may be shared
    // with other voices.
    xa::AudioBuffer desc = b->desc;
    if (loop) {
        // The loop covers the whole sample: a buffer of 1000 frames repeats all 1000.
        desc.loopLength = desc.playLength;
        desc.loopCount = xa::kLoopInfinite;
    } else {
        desc.loopCount = 0;
    }
    if (!d->sourceVoice->submitSourceBuffer(desc))
        return false;
    if (!d->sourceVoice->start()) {
        // Takes the submitted buffer back out of the queue; otherwise the next play would queue
        // the sample a second time.
        d->sourceVoice->flushSourceBuffers();
        return false;
    }
    d->playing.store(true, std::memory_order_release);
    return true;
}

bool XAudio2SoundSystem::stopVoice(Voice& voice) {
    VoiceData* d = voiceData(voice);
    // Only missing data is a failure. Stopping a voice that is not playing succeeds and does
    // nothing.
    if (!d)
        return false;
    if (d->playing.load(std::memory_order_acquire)) {
        // Stop comes before flush, because XAudio2 does not flush the buffer that a running voice
        // is currently playing.
        d->sourceVoice->stop();
        d->sourceVoice->flushSourceBuffers();
        // A flushed voice never reports its end: it would stay "playing" for ever.
        d->playing.store(false, std::memory_order_release);
        d->paused = false;
    }
    return true;
}

bool XAudio2SoundSystem::pauseVoice(Voice& voice) {
    VoiceData* d = voiceData(voice);
    // Pausing needs a voice that is playing. The submitted buffer stays queued, which lets
    // resumeVoice go on from the same place.
    if (!d || !d->playing.load(std::memory_order_acquire))
        return false;
    return setPaused(*d->sourceVoice, d->paused, true);
}

bool XAudio2SoundSystem::resumeVoice(Voice& voice) {
    VoiceData* d = voiceData(voice);
    if (!d || !d->playing.load(std::memory_order_acquire))
        return false;
    return setPaused(*d->sourceVoice, d->paused, false);
}

// A paused voice still counts as playing, since pausing leaves this flag set.
bool XAudio2SoundSystem::isVoicePlaying(Voice& voice) {
    VoiceData* d = voiceData(voice);
    return d && d->playing.load(std::memory_order_acquire);
}

bool XAudio2SoundSystem::isVoicePaused(Voice& voice) {
    VoiceData* d = voiceData(voice);
    return d && d->paused;
}

BufferPtr XAudio2SoundSystem::getVoiceBuffer(Voice& voice) {
    VoiceData* d = voiceData(voice);
    return d ? d->buffer : nullptr;
}

bool XAudio2SoundSystem::setVoiceBuffer(Voice& voice, const BufferPtr& buffer) {
    VoiceData* d = voiceData(voice);
    // Refused while playing, paused included; call stopVoice first.
    if (!d || d->playing.load(std::memory_order_acquire))
        return false;
    // The source voice goes before the buffer reference, which may be the last one keeping the
    // samples in memory.
    d->sourceVoice.reset();
    d->buffer.reset();
    d->paused = false;
    // A null buffer is the way to detach: the voice ends up empty and the call succeeds.
    if (!buffer)
        return true;
    BufferData* b = bufferData(buffer);
    // A buffer without samples is refused, but the former one is already detached by now, so the
    // voice is left empty.
    if (!b || !b->data)
        return false;
    // A source voice is tied to one format, so each assignment makes a new one. Volume and
    // frequency ratio live in the source voice, so values set before do not carry over.
    d->sourceVoice = engine_->createSourceVoice(b->format, xa::kDefaultMaxFrequencyRatio, d);
    if (!d->sourceVoice)
        return false;
    // This reference keeps the buffer handle alive for as long as the voice uses it.
    d->buffer = buffer;
    return true;
}

s32 XAudio2SoundSystem::getVoiceFrequency(Voice& voice) {
    VoiceData* d = voiceData(voice);
    BufferData* b = d ? bufferData(d->buffer) : nullptr;
    if (!b || !d->sourceVoice)
        return 0;
    // Ratio 0.5 on a 44100 Hz buffer gives 22050; any fraction is cut off.
    return static_cast<s32>(d->sourceVoice->getFrequencyRatio() * b->format.samplesPerSec);
}

bool XAudio2SoundSystem::setVoiceFrequency(Voice& voice, s32 hz) {
    VoiceData* d = voiceData(voice);
    BufferData* b = d ? bufferData(d->buffer) : nullptr;
    // The rate is zero when the buffer was emptied after it had been assigned, and the division
    // below needs a real one. 22050 Hz on a 44100 Hz buffer sets ratio 0.5.
    if (!b || !d->sourceVoice || b->format.samplesPerSec == 0)
        return false;
    return d->sourceVoice->setFrequencyRatio(static_cast<float>(hz) / b->format.samplesPerSec);
}

float XAudio2SoundSystem::getVoicePitch(Voice& voice) {
    VoiceData* d = voiceData(voice);
    return d && d->sourceVoice ? d->sourceVoice->getFrequencyRatio() : 0.0f;
}

bool XAudio2SoundSystem::setVoicePitch(Voice& voice, float ratio) {
    VoiceData* d = voiceData(voice);
    return d && d->sourceVoice && d->sourceVoice->setFrequencyRatio(ratio);
}

float XAudio2SoundSystem::getVoiceVolume(Voice& voice) {
    VoiceData* d = voiceData(voice);
    return d && d->sourceVoice ? d->sourceVoice->getVolume() : 0.0f;
}

bool XAudio2SoundSystem::setVoiceVolume(Voice& voice, float volume) {
    VoiceData* d = voiceData(voice);
    // There is no place to store a volume without a source voice, so this fails until a buffer has
    // been assigned.
    return d && d->sourceVoice && d->sourceVoice->setVolume(volume);
}

// --- Buffers

bool XAudio2SoundSystem::createBuffer(Buffer& buffer) {
    if (buffer.getPlatformData())
        return false;
    buffer.setPlatformData(std::make_unique<BufferData>());
    return true;
}

bool XAudio2SoundSystem::destroyBuffer(Buffer& buffer) {
    return buffer.takePlatformData() != nullptr;
}

bool XAudio2SoundSystem::setBufferData(Buffer& buffer, void* data, s32 frames, s32 channels,
                                       s32 bits, s32 rate, bool takeOver) {
    BufferData* b = bufferData(buffer);
    if (!b)
        return false;
    // The old samples go first, so a refused call leaves the buffer empty instead of with its
    // former contents.
    b->reset();
    // Narrower than buildWaveFormat, which would also take more channels and wider samples.
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return false;
    if (!data || frames <= 0 || !buildWaveFormat(channels, rate, bits, b->format)) {
        b->reset();
        return false;
    }
    // Computed in 64 bits: 1073741824 frames of 4 bytes make 4294967296, which would wrap to 0 in
    // 32 bits and pass the size test.
    const u64 bytes = static_cast<u64>(frames) * b->format.blockAlign;
    if (bytes > kMaxBufferBytes) {
        // The format was already filled in, so it is cleared again to keep the getters at 0.
        b->reset();
        return false;
    }
    // Ownership passes only here, after the checks, so on false the caller still has `data`.
    if (takeOver) {
        b->data.reset(static_cast<u8*>(data));
    } else {
        b->data.reset(new u8[bytes]);
        std::memcpy(b->data.get(), data, bytes);
    }
    b->desc.audioBytes = static_cast<u32>(bytes);
    b->desc.audioData = b->data.get();
    b->desc.playLength = static_cast<u32>(frames);
    return true;
}

s32 XAudio2SoundSystem::getBufferLength(Buffer& buffer) {
    BufferData* b = bufferData(buffer);
    // Counted in frames, not bytes, and 0 for a buffer that holds nothing.
    return b ? static_cast<s32>(b->desc.playLength) : 0;
}

s32 XAudio2SoundSystem::getBufferChannels(Buffer& buffer) {
    BufferData* b = bufferData(buffer);
    return b ? b->format.channels : 0;
}

s32 XAudio2SoundSystem::getBufferBitsPerSample(Buffer& buffer) {
    BufferData* b = bufferData(buffer);
    return b ? b->format.bitsPerSample : 0;
}

s32 XAudio2SoundSystem::getBufferSampleRate(Buffer& buffer) {
    BufferData* b = bufferData(buffer);
    return b ? static_cast<s32>(b->format.samplesPerSec) : 0;
}

// --- Streams

bool XAudio2SoundSystem::createStream(Stream& stream) {
    StreamSource* source = stream.getSource();
    if (stream.getPlatformData() || !source)
        return false;
    // Held locally until everything has worked, so an early return frees the source voice and any
    // records made so far.
    auto d = std::make_unique<StreamData>();
    xa::WaveFormat format;
    const s32 frames = source->getFramesPerBuffer();
    if (!buildWaveFormat(source->getChannels(), source->getSampleRate(), source->getBitsPerSample(),
                         format) ||
        frames <= 0)
        return false;
    const u64 bytes = static_cast<u64>(frames) * format.blockAlign;
    if (bytes > kMaxBufferBytes)
        return false;
    d->sourceVoice = engine_->createSourceVoice(format, xa::kDefaultMaxFrequencyRatio, d.get());
    if (!d->sourceVoice)
        return false;
    for (StreamData::Record& r : d->records) {
        // The nothrow form turns a lack of memory into a null pointer, and so into a false answer
        // instead of an exception.
        r.data.reset(new (std::nothrow) u8[bytes]());
        if (!r.data)
            return false;
        r.buffer.audioBytes = static_cast<u32>(bytes);
        r.buffer.audioData = r.data.get();
        // Points at the record inside the StreamData object. That object stays where it is when
        // the unique_ptr is moved below, so the address remains valid.
        r.buffer.context = &r;
    }
    d->source = source;
    d->framesPerBuffer = frames;
    d->channels = format.channels;
    d->bufferBytes = static_cast<u32>(bytes);
    stream.setPlatformData(std::move(d));
    return true;
}

bool XAudio2SoundSystem::destroyStream(Stream& stream) {
    return stream.takePlatformData() != nullptr;
}

bool XAudio2SoundSystem::playStream(Stream& stream) {
    StreamData* d = streamData(stream);
    if (!d || d->playing || !d->sourceVoice)
        return false;
    // Set before the call, because update starts the source voice only for a stream marked as
    // playing.
    d->playing = true;
    return update(*d);
}

bool XAudio2SoundSystem::stopStream(Stream& stream) {
    StreamData* d = streamData(stream);
    if (!d || !d->playing)
        return false;
    // A paused voice is already stopped, so the engine is asked only for a running one. If it
    // refuses, the stream still counts as playing.
    if (!d->paused && !d->sourceVoice->stop())
        return false;
    d->playing = false;
    d->sourceVoice->flushSourceBuffers();
    return true;
}

bool XAudio2SoundSystem::pauseStream(Stream& stream) {
    StreamData* d = streamData(stream);
    if (!d || !d->playing)
        return false;
    return setPaused(*d->sourceVoice, d->paused, true);
}

bool XAudio2SoundSystem::resumeStream(Stream& stream) {
    StreamData* d = streamData(stream);
    if (!d || !d->playing)
        return false;
    return setPaused(*d->sourceVoice, d->paused, false);
}

bool XAudio2SoundSystem::updateStream(Stream& stream) {
    StreamData* d = streamData(stream);
    // Records are topped up by playStream and by this call, so it has to come again before the
    // queued ones run out.
    return d && d->playing && update(*d);
}

bool XAudio2SoundSystem::isStreamPlaying(Stream& stream) {
    StreamData* d = streamData(stream);
    return d && d->playing;
}

bool XAudio2SoundSystem::isStreamPaused(Stream& stream) {
    StreamData* d = streamData(stream);
    return d && d->playing && d->paused;
}

float XAudio2SoundSystem::getStreamVolume(Stream& stream) {
    StreamData* d = streamData(stream);
    return d && d->sourceVoice ? d->sourceVoice->getVolume() : 0.0f;
}

bool XAudio2SoundSystem::setStreamVolume(Stream& stream, float volume) {
    StreamData* d = streamData(stream);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Negative gains within the range are let through.
    if (!d || !d->sourceVoice || !(volume >= -xa::kMaxVolume && volume <= xa::kMaxVolume))
        return false;
    return d->sourceVoice->setVolume(volume);
}

float XAudio2SoundSystem::getStreamVolumeDb(Stream& stream) {
    // Without a source voice the gain reads 0 and the result is -100 dB; a negative gain gives
    // -100 as well.
    return linearToDb(getStreamVolume(stream));
}

bool XAudio2SoundSystem::setStreamVolumeDb(Stream& stream, float db) {
    return setStreamVolume(stream, dbToLinear(db));
}

bool XAudio2SoundSystem::update(StreamData& d) {
    if (!d.sourceVoice)
        return false;
    // At most one refill per record: a record whose end the engine has not
    // reported yet waits for the next update.
    xa::VoiceState state = d.sourceVoice->getState();
    // With three records and one still queued, two are refilled. The counter is needed because
    // refill also succeeds when no record is free; without it the loop could spin until the engine
    // frees one.
    for (s32 i = 0; i < kRecordCount && !d.endSubmitted && state.buffersQueued < kRecordCount;
         ++i) {
        if (!refill(d))
            return false;
        // Read again because a refill has usually added a buffer to the queue.
        state = d.sourceVoice->getState();
    }
    // Starts only after the records are queued, so playback begins with as much sound ready as
    // possible. `started` keeps later updates from starting the voice again, which would undo a
    // pause.
    if (d.playing && !d.started.load(std::memory_order_acquire)) {
        if (!d.sourceVoice->start())
            return false;
        d.started.store(true, std::memory_order_release);
    }
    return true;
}

bool XAudio2SoundSystem::refill(StreamData& d) {
    StreamData::Record* rec = nullptr;
    for (StreamData::Record& r : d.records) {
        if (r.free.load(std::memory_order_acquire)) {
            rec = &r;
            break;
        }
    }
    // Not a failure: the records are all in use, and a later update will try again.
    if (!rec)
        return true;
    // Whatever the source leaves unwritten plays as silence, not stale data.
    std::memset(rec->data.get(), 0, d.bufferBytes);
    s32 frames = d.source->fillInterleaved(d.framesPerBuffer, d.channels, rec->data.get());
    // The source's answer is forced into 0 to framesPerBuffer, so the play length cannot run past
    // the record's memory.
    if (frames < 0)
        frames = 0;
    if (frames > d.framesPerBuffer)
        frames = d.framesPerBuffer;
    rec->buffer.playLength = static_cast<u32>(frames);
    // Nothing is submitted here, because XAudio2 takes a play length of 0 to mean the whole
    // buffer. The end is marked behind what is already queued, and the record stays free.
    if (frames == 0) {
        d.endSubmitted = true;
        return d.sourceVoice->discontinuity();
    }
    // A short fill is the last one: 300 frames out of 1024 are queued with length 300 and the end
    // flag, and update then asks for no more.
    if (frames < d.framesPerBuffer) {
        rec->buffer.flags = xa::kEndOfStream;
        d.endSubmitted = true;
    } else {
        rec->buffer.flags = 0;
    }
    // Taken before the submit: the engine may end the buffer at once.
    rec->free.store(false, std::memory_order_release);
    if (!d.sourceVoice->submitSourceBuffer(rec->buffer)) {
        // The engine did not take the buffer and will not report its end, so the record has to be
        // given back here or it would stay taken.
        rec->free.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

}  // namespace kx::snd
