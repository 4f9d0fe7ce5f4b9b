/*
 * Keeps the table of registered sound systems and passes each handle-based call on to the system
 * that the handle's id names. A create function looks the system up, lets it attach its data to a
 * new handle, and lists the handle with that system. The last reference then runs a custom
 * deleter, which takes the handle off the list and has the system free the data. If the system
 * goes first, it strips its listed handles instead, so that their later release only deletes the
 * handle object. The map and the lists have no locking of their own, so calls must stay on one
 * thread.
 */
#include "audio/snd/snd.h"

#include "audio/snd/levels.h"

#include <algorithm>
#include <map>

namespace kx::snd {

namespace {

// Main thread only, like every sound call. Never destroyed: streams held
// by other statics are stopped during exit.
std::map<s32, SoundSystem*>& registry() {
    static auto* systems = new std::map<s32, SoundSystem*>;
    return *systems;
}

// The lookup is repeated on each call and no pointer is kept, so a system that has been
// unregistered is simply not found.
SoundSystem* findSystem(s32 id) {
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

// R is taken from `neutral`, not from what `op` returns. Pass 0.0f and not 0 for a float getter:
// with 0, R would be int and a volume of 0.75 would come back as 0.
template <class H, class R, class Op>
R forward(const std::shared_ptr<H>& handle, R neutral, Op op) {
    if (!handle)
        return neutral;
    SoundSystem* system = findSystem(handle->getSystemId());
    return system ? op(*system, *handle) : neutral;
}

// The same lookup for calls that name a system directly and have no handle to check.
template <class R, class Op>
R forwardId(s32 id, R neutral, Op op) {
    SoundSystem* system = findSystem(id);
    return system ? op(*system) : neutral;
}

}  // namespace

// Which handles of a system are alive, so that a system can free their data
// when it goes first, and a handle never reaches a later system of its id.
struct HandleTracker {
    // Overloads picked by the pointer's type alone. The pointer is not read, so this also works
    // for a handle that has already been deleted.
    static std::vector<Voice*>& list(SoundSystem& s, Voice*) { return s.voices_; }
    static std::vector<Buffer*>& list(SoundSystem& s, Buffer*) { return s.buffers_; }
    static std::vector<Stream*>& list(SoundSystem& s, Stream*) { return s.streams_; }

    // Must run once per handle, after the system has accepted it; a second call would list it
    // twice, while forget removes one entry.
    template <class H>
    static void adopt(SoundSystem& s, H* h) {
        list(s, h).push_back(h);
        h->owner_ = &s;
    }
    // False means that the handle is not listed. The handle is touched only after it was found, so
    // callers may pass a pointer from an older copy of the list.
    template <class H>
    static bool forget(SoundSystem& s, H* h) {
        auto& l = list(s, h);
        auto it = std::find(l.begin(), l.end(), h);
        if (it == l.end())
            return false;
        l.erase(it);
        h->owner_ = nullptr;
        return true;
    }
    static SoundSystem* owner(const Handle& h) { return h.owner_; }
    // The returned pointer is dropped at once, which destroys the data without a call to the
    // system. That matters in ~SoundSystem, where the derived back end is already gone.
    static void orphan(Handle& h) {
        h.takePlatformData();
        h.owner_ = nullptr;
    }
};

namespace {

// These overloads let the templates below pick the matching virtual method from the handle's type.
bool destroyIn(SoundSystem& s, Voice& h) {
    return s.destroyVoice(h);
}
bool destroyIn(SoundSystem& s, Buffer& h) {
    return s.destroyBuffer(h);
}
bool destroyIn(SoundSystem& s, Stream& h) {
    return s.destroyStream(h);
}
// Only voices take the creation argument; the other two overloads ignore it.
bool createIn(SoundSystem& s, Voice& h, s32 argument) {
    return s.createVoice(h, argument);
}
bool createIn(SoundSystem& s, Buffer& h, s32) {
    return s.createBuffer(h);
}
bool createIn(SoundSystem& s, Stream& h, s32) {
    return s.createStream(h);
}

// The deleter of every handle: the system frees its data, then the handle goes.
// A system that was unregistered meanwhile is not reached.
template <class H>
void releaseHandle(H* h) {
    // There is no owner when creation failed before adopt, or when the system went first and
    // cleared it. Then only the delete below remains to be done.
    if (SoundSystem* owner = HandleTracker::owner(*h)) {
        // Off the list before the data is destroyed, so the system no longer lists a handle that
        // is being torn down.
        HandleTracker::forget(*owner, h);
        if (findSystem(h->getSystemId()) == owner)
            destroyIn(*owner, *h);
    }
    // Data that is still attached, for instance because the system was unregistered, is destroyed
    // here by the handle's own unique_ptr.
    delete h;
}

// Returns an empty pointer when the system refuses. The handle gets the id from system.getId(),
// and later calls find the system by that id.
template <class H, class... Args>
std::shared_ptr<H> makeHandle(SoundSystem& system, s32 argument, Args... args) {
    // The deleter is in place before the system is asked. On refusal the handle has no owner yet,
    // so releaseHandle deletes it without calling destroyIn.
    std::shared_ptr<H> handle(new H(system.getId(), args...), releaseHandle<H>);
    if (!createIn(system, *handle, argument))
        return nullptr;
    // Listed only after success, so the lists hold just handles that the system has accepted.
    HandleTracker::adopt(system, handle.get());
    return handle;
}

}  // namespace

// --- SoundSystem

SoundSystem::~SoundSystem() {
    // Data the back end left behind goes with the handles' own destructors.
    for (Voice* h : voices_)
        HandleTracker::orphan(*h);
    for (Stream* h : streams_)
        HandleTracker::orphan(*h);
    for (Buffer* h : buffers_)
        HandleTracker::orphan(*h);
    // The lookup guards the entry of another system: if this one was unregistered and its id given
    // to a new system, erasing by id alone would remove the new one.
    if (registered_ && findSystem(id_) == this)
        registry().erase(id_);
}

// Each handle is forgotten before it is destroyed, which clears its owner, so its deleter will not
// call the system again. A handle that vanished during the loop is still in the copy, but forget
// answers false and it is skipped.
void SoundSystem::destroyAllHandles() {
    // Voices first: they hold buffers. Copies, since a destroy may release
    // the last reference of another handle.
    for (Voice* h : std::vector<Voice*>(voices_))
        if (HandleTracker::forget(*this, h))
            destroyVoice(*h);
    for (Stream* h : std::vector<Stream*>(streams_))
        if (HandleTracker::forget(*this, h))
            destroyStream(*h);
    // This copy is made after the voices are done, so buffers released along with them are no
    // longer in it.
    for (Buffer* h : std::vector<Buffer*>(buffers_))
        if (HandleTracker::forget(*this, h))
            destroyBuffer(*h);
}

// Built on the virtual ratio getter, so a back end that supplies the ratio gets semitones too.
// Ratio 2 gives 12; a ratio of 0, as from a voice that has none, gives the floor of -120.
float SoundSystem::getVoicePitchSemitones(Voice& voice) {
    return ratioToSemitones(getVoicePitch(voice));
}

// 12 semitones become ratio 2 and -12 become 0.5; whether the ratio is accepted is up to
// setVoicePitch.
bool SoundSystem::setVoicePitchSemitones(Voice& voice, float semitones) {
    return setVoicePitch(voice, semitonesToRatio(semitones));
}

// Gain 0.1 reads as -20 dB, and gain 0 as the floor of -100 dB.
float SoundSystem::getVoiceVolumeDb(Voice& voice) {
    return linearToDb(getVoiceVolume(voice));
}

// -20 dB is passed on as gain 0.1 and 0 dB as gain 1. The floor is not turned back into silence:
// -100 dB gives 1e-5.
bool SoundSystem::setVoiceVolumeDb(Voice& voice, float db) {
    return setVoiceVolume(voice, dbToLinear(db));
}

// --- Stream

bool Stream::play() {
    // The free functions want a shared pointer, and the lock also keeps the stream alive during
    // the call. Where no shared pointer owns the stream, or its release has begun, the lock is
    // empty and the answer is false. The methods below work the same way.
    return playStream(weak_from_this().lock());
}
bool Stream::stop() {
    return stopStream(weak_from_this().lock());
}
bool Stream::pause() {
    return pauseStream(weak_from_this().lock());
}
bool Stream::resume() {
    return resumeStream(weak_from_this().lock());
}
bool Stream::update() {
    return updateStream(weak_from_this().lock());
}
bool Stream::isPlaying() {
    return isStreamPlaying(weak_from_this().lock());
}
bool Stream::setVolume(float volume) {
    return setStreamVolume(weak_from_this().lock(), volume);
}

// --- Registry

bool registerSoundSystem(SoundSystem* system, s32 id) {
    // A taken id is refused and not replaced, so the system already there keeps its entry.
    if (!system || registry().count(id))
        return false;
    registry()[id] = system;
    system->registered_ = true;
    return true;
}

// Only the entry goes; the system is neither deleted nor told. An unknown id is ignored.
void unregisterSoundSystem(s32 id) {
    registry().erase(id);
}

bool hasSoundSystem(s32 id) {
    return findSystem(id) != nullptr;
}

VoicePtr createVoice(s32 argument, s32 systemId) {
    SoundSystem* system = findSystem(systemId);
    return system ? makeHandle<Voice>(*system, argument) : nullptr;
}

BufferPtr createBuffer(s32 systemId) {
    SoundSystem* system = findSystem(systemId);
    return system ? makeHandle<Buffer>(*system, 0) : nullptr;
}

// A null source is turned away before a handle is made. The handle keeps the plain pointer, so the
// source has to outlive the stream.
StreamPtr createStream(StreamSource* source, s32 systemId) {
    SoundSystem* system = findSystem(systemId);
    return system && source ? makeHandle<Stream>(*system, 0, source) : nullptr;
}

// A level outside 0 to 1 is dropped, not clamped: 1.2 has no effect. NaN fails both comparisons
// and is dropped too.
void setGlobalLevel(s32 systemId, float level) {
    SoundSystem* system = findSystem(systemId);
    if (system && level >= 0.0f && level <= 1.0f)
        system->setGlobalLevel(level);
}

// An unknown id answers false, although a registered system that does not override this answers
// true.
bool capabilityFlag1(s32 id) {
    return forwardId(id, false, [](SoundSystem& s) { return s.capabilityFlag1(); });
}
bool capabilityFlag2(s32 id) {
    return forwardId(id, false, [](SoundSystem& s) { return s.capabilityFlag2(); });
}
// 0 for an unknown id, against a default of 1 for a registered system.
float capabilityValue3(s32 id) {
    return forwardId(id, 0.0f, [](SoundSystem& s) { return s.capabilityValue3(); });
}
bool capabilityFlag4(s32 id) {
    return forwardId(id, false, [](SoundSystem& s) { return s.capabilityFlag4(); });
}
bool capabilityFlag5(s32 id) {
    return forwardId(id, false, [](SoundSystem& s) { return s.capabilityFlag5(); });
}

// --- Voices

bool destroyVoice(const VoicePtr& v) {
    return forward(v, false, [](SoundSystem& s, Voice& h) { return s.destroyVoice(h); });
}
bool playVoice(const VoicePtr& v, bool loop) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.playVoice(h, loop); });
}
bool stopVoice(const VoicePtr& v) {
    return forward(v, false, [](SoundSystem& s, Voice& h) { return s.stopVoice(h); });
}
bool pauseVoice(const VoicePtr& v) {
    return forward(v, false, [](SoundSystem& s, Voice& h) { return s.pauseVoice(h); });
}
bool resumeVoice(const VoicePtr& v) {
    return forward(v, false, [](SoundSystem& s, Voice& h) { return s.resumeVoice(h); });
}
bool isVoicePlaying(const VoicePtr& v) {
    return forward(v, false, [](SoundSystem& s, Voice& h) { return s.isVoicePlaying(h); });
}
bool isVoicePaused(const VoicePtr& v) {
    return forward(v, false, [](SoundSystem& s, Voice& h) { return s.isVoicePaused(h); });
}
// The neutral value is spelled BufferPtr() so that R becomes that type; a bare nullptr would make
// R the null pointer's own type.
BufferPtr getVoiceBuffer(const VoicePtr& v) {
    return forward(v, BufferPtr(), [](SoundSystem& s, Voice& h) { return s.getVoiceBuffer(h); });
}
// Capturing by reference is fine here and below, because `forward` runs the lambda before it
// returns and does not store it.
bool setVoiceBuffer(const VoicePtr& v, const BufferPtr& b) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceBuffer(h, b); });
}
s32 getVoiceProperty1(const VoicePtr& v) {
    return forward(v, 0, [](SoundSystem& s, Voice& h) { return s.getVoiceProperty1(h); });
}
bool setVoiceProperty1(const VoicePtr& v, s32 x) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceProperty1(h, x); });
}
s32 getVoiceFrequency(const VoicePtr& v) {
    return forward(v, 0, [](SoundSystem& s, Voice& h) { return s.getVoiceFrequency(h); });
}
bool setVoiceFrequency(const VoicePtr& v, s32 hz) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceFrequency(h, hz); });
}
float getVoicePitch(const VoicePtr& v) {
    return forward(v, 0.0f, [](SoundSystem& s, Voice& h) { return s.getVoicePitch(h); });
}
bool setVoicePitch(const VoicePtr& v, float r) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoicePitch(h, r); });
}
// A null handle reads 0 semitones, which is also the reading for ratio 1, so the value alone does
// not show that a voice exists.
float getVoicePitchSemitones(const VoicePtr& v) {
    return forward(v, 0.0f, [](SoundSystem& s, Voice& h) { return s.getVoicePitchSemitones(h); });
}
bool setVoicePitchSemitones(const VoicePtr& v, float st) {
    return forward(v, false,
                   [&](SoundSystem& s, Voice& h) { return s.setVoicePitchSemitones(h, st); });
}
float getVoiceVolume(const VoicePtr& v) {
    return forward(v, 0.0f, [](SoundSystem& s, Voice& h) { return s.getVoiceVolume(h); });
}
bool setVoiceVolume(const VoicePtr& v, float x) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceVolume(h, x); });
}
// As with semitones, the neutral 0 is a real reading too: it is what gain 1 gives.
float getVoiceVolumeDb(const VoicePtr& v) {
    return forward(v, 0.0f, [](SoundSystem& s, Voice& h) { return s.getVoiceVolumeDb(h); });
}
bool setVoiceVolumeDb(const VoicePtr& v, float db) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceVolumeDb(h, db); });
}
float getVoiceProperty2(const VoicePtr& v) {
    return forward(v, 0.0f, [](SoundSystem& s, Voice& h) { return s.getVoiceProperty2(h); });
}
bool setVoiceProperty2(const VoicePtr& v, float x) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceProperty2(h, x); });
}
s32 getVoiceProperty3(const VoicePtr& v) {
    return forward(v, 0, [](SoundSystem& s, Voice& h) { return s.getVoiceProperty3(h); });
}
bool setVoiceProperty3(const VoicePtr& v, s32 x) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceProperty3(h, x); });
}
s32 getVoiceProperty4(const VoicePtr& v) {
    return forward(v, 0, [](SoundSystem& s, Voice& h) { return s.getVoiceProperty4(h); });
}
bool setVoiceProperty4(const VoicePtr& v, s32 x) {
    return forward(v, false, [&](SoundSystem& s, Voice& h) { return s.setVoiceProperty4(h, x); });
}

// --- Buffers

bool destroyBuffer(const BufferPtr& b) {
    return forward(b, false, [](SoundSystem& s, Buffer& h) { return s.destroyBuffer(h); });
}
// With a null handle or an unknown system nothing takes `data`, so after false the caller still
// owns it, even with takeOver.
bool setBufferData(const BufferPtr& b, void* data, s32 frames, s32 channels, s32 bits, s32 rate,
                   bool takeOver) {
    return forward(b, false, [&](SoundSystem& s, Buffer& h) {
        return s.setBufferData(h, data, frames, channels, bits, rate, takeOver);
    });
}
s32 getBufferLength(const BufferPtr& b) {
    return forward(b, 0, [](SoundSystem& s, Buffer& h) { return s.getBufferLength(h); });
}
s32 getBufferChannels(const BufferPtr& b) {
    return forward(b, 0, [](SoundSystem& s, Buffer& h) { return s.getBufferChannels(h); });
}
s32 getBufferBitsPerSample(const BufferPtr& b) {
    return forward(b, 0, [](SoundSystem& s, Buffer& h) { return s.getBufferBitsPerSample(h); });
}
s32 getBufferSampleRate(const BufferPtr& b) {
    return forward(b, 0, [](SoundSystem& s, Buffer& h) { return s.getBufferSampleRate(h); });
}

// --- Streams

bool destroyStream(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.destroyStream(h); });
}
bool playStream(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.playStream(h); });
}
bool stopStream(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.stopStream(h); });
}
bool pauseStream(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.pauseStream(h); });
}
bool resumeStream(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.resumeStream(h); });
}
bool updateStream(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.updateStream(h); });
}
bool isStreamPlaying(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.isStreamPlaying(h); });
}
bool isStreamPaused(const StreamPtr& t) {
    return forward(t, false, [](SoundSystem& s, Stream& h) { return s.isStreamPaused(h); });
}
float getStreamVolume(const StreamPtr& t) {
    return forward(t, 0.0f, [](SoundSystem& s, Stream& h) { return s.getStreamVolume(h); });
}
bool setStreamVolume(const StreamPtr& t, float v) {
    return forward(t, false, [&](SoundSystem& s, Stream& h) { return s.setStreamVolume(h, v); });
}
// The neutral 0 equals the reading for gain 1; a null stream does not read as silent.
float getStreamVolumeDb(const StreamPtr& t) {
    return forward(t, 0.0f, [](SoundSystem& s, Stream& h) { return s.getStreamVolumeDb(h); });
}
bool setStreamVolumeDb(const StreamPtr& t, float db) {
    return forward(t, false, [&](SoundSystem& s, Stream& h) { return s.setStreamVolumeDb(h, db); });
}

}  // namespace kx::snd
