/*
 * Wraps FACT's engine, banks and cues in C++ objects that callers own, while each parent keeps
 * plain pointers to its children. CueEngine must be initialized before it makes banks; it checks
 * the bytes, hands them to FACT and records the new bank, and a SoundBank likewise records the
 * cues it prepares. A destroyed child leaves its parent's list; when FACT frees children along
 * with a parent, detach() nulls their pointers, so leftover objects no longer reach FACT. Playing
 * and preparing first pass checkWaves(), which finds wave banks by name in the engine.
 */
#include "port/xact3/cue_engine.h"

#include <FACT.h>

#include <algorithm>

namespace kx::port::xact3 {

namespace {

// FACT answers with its own small codes: 0, FAudio's codes, or negative
// numbers from its parsers.
Result fromFact(u32 code) {
    // FAudio's own codes are matched by name first. Of the rest, 0xFFFFFFFF reads as -1 and
    // becomes kErrInvalidData, while -16 and below, or a positive code, becomes kErrFail.
    switch (code) {
        case 0: return kOk;
        case FAUDIO_E_OUT_OF_MEMORY: return kErrOutOfMemory;
        case FAUDIO_E_INVALID_ARG: return kErrInvalidArg;
        case FAUDIO_E_INVALID_CALL: return kErrInvalidUsage;
        default:
            return static_cast<s32>(code) < 0 && static_cast<s32>(code) > -16 ? kErrInvalidData
                                                                              : kErrFail;
    }
}

// Drops the pointer without deleting the object, and changes nothing when the item is not listed.
template <class T>
void forget(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// --- Cue

Cue::~Cue() {
    // Both pointers are null after detach(), so a cue that outlives its bank neither destroys the
    // FACT cue twice nor reaches for the bank's list.
    if (cue_)
        FACTCue_Destroy(cue_);
    if (bank_)
        forget(bank_->cues_, this);
}

Result Cue::play() {
    return cue_ ? fromFact(FACTCue_Play(cue_)) : kErrInvalidUsage;
}

Result Cue::stop(u32 flags) {
    return cue_ ? fromFact(FACTCue_Stop(cue_, flags)) : kErrInvalidUsage;
}

u32 Cue::getState() const {
    uint32_t state = 0;
    if (cue_)
        FACTCue_GetState(cue_, &state);
    return state;
}

// --- SoundBank

SoundBank::~SoundBank() {
    destroy();
}

// Makes no FACT call: it is for a bank that FACT has freed or is about to free. The cues go first
// because they point at this bank; afterwards destroy() returns kOk at once.
void SoundBank::detach() {
    for (Cue* cue : cues_)
        cue->detach();
    cues_.clear();
    engine_ = nullptr;
    bank_ = nullptr;
}

u16 SoundBank::getCueIndex(const std::string& name) const {
    return bank_ ? FACTSoundBank_GetCueIndex(bank_, name.c_str()) : kIndexInvalid;
}

// A live bank_ implies a live engine_, as detach() clears both together. The wave banks are looked
// up on each call, so they may be loaded after the sound bank, and destroying one makes its cues
// fail here with kErrNoWaveBank.
Result SoundBank::checkWaves(u16 cueIndex) const {
    if (!bank_)
        return kErrInvalidUsage;
    if (cueIndex >= info_.cueWaves.size())
        return kErrInvalidCueIndex;
    for (const WaveRef& ref : info_.cueWaves[cueIndex]) {
        const WaveBank* wb = engine_->findWaveBank(info_.waveBankNames[ref.waveBank]);
        if (!wb)
            return kErrNoWaveBank;
        // Indices start at 0: with 4 entries, wave 3 passes and wave 4 is refused.
        if (ref.wave >= wb->getEntryCount())
            return kErrInvalidWaveIndex;
    }
    return kOk;
}

Result SoundBank::play(u16 cueIndex) {
    if (Result r = checkWaves(cueIndex); r != kOk)
        return r;
    // The null last argument asks for no cue handle, so this sound can be stopped only through the
    // bank or a category; prepare() is the way to get a handle.
    return fromFact(FACTSoundBank_Play(bank_, cueIndex, 0, 0, nullptr));
}

Result SoundBank::stop(u16 cueIndex, u32 flags) {
    if (!bank_)
        return kErrInvalidUsage;
    if (cueIndex >= info_.cueWaves.size())
        return kErrInvalidCueIndex;
    return fromFact(FACTSoundBank_Stop(bank_, cueIndex, flags));
}

Result SoundBank::prepare(u16 cueIndex, std::unique_ptr<Cue>& cue) {
    if (Result r = checkWaves(cueIndex); r != kOk)
        return r;
    FACTCue* raw = nullptr;
    if (Result r = fromFact(FACTSoundBank_Prepare(bank_, cueIndex, 0, 0, &raw)); r != kOk)
        return r;
    // Whatever cue the caller's pointer held is destroyed here and leaves its own bank's list. The
    // caller owns the new one; cues_ only borrows it, so that detach() can reach it.
    cue.reset(new Cue(this, raw));
    cues_.push_back(cue.get());
    return kOk;
}

bool SoundBank::isInUse() const {
    uint32_t state = 0;
    if (bank_)
        FACTSoundBank_GetState(bank_, &state);
    return (state & kStateInUse) != 0;
}

// When FACT refuses, the bank stays attached and listed, so the call can be repeated. After a
// success a second call does nothing, which lets the destructor call it again.
Result SoundBank::destroy() {
    if (!bank_)
        return kOk;
    const Result r = fromFact(FACTSoundBank_Destroy(bank_));
    if (r != kOk)
        return r;
    // Copied first because detach() nulls engine_, which is still needed to leave the engine's
    // list.
    CueEngine* engine = engine_;
    detach();  // FACT destroyed the bank's cues with it
    forget(engine->soundBanks_, this);
    return kOk;
}

// --- WaveBank

WaveBank::~WaveBank() {
    destroy();
}

Result WaveBank::destroy() {
    if (!bank_)
        return kOk;
    const Result r = fromFact(FACTWaveBank_Destroy(bank_));
    if (r != kOk)
        return r;
    CueEngine* engine = engine_;
    detach();
    forget(engine->waveBanks_, this);
    return kOk;
}

// --- CueEngine

std::unique_ptr<CueEngine> CueEngine::create() {
    // The engine made here is not started: until initialize() succeeds, the bank and category
    // calls are refused.
    FACTAudioEngine* engine = nullptr;
    if (FACTCreateEngine(0, &engine) != 0 || !engine)
        return nullptr;
    return std::unique_ptr<CueEngine>(new CueEngine(engine));
}

CueEngine::~CueEngine() {
    // Shutting down frees every bank. Done here, not left to the release:
    // the release holds the engine's lock while it waits for the engine's
    // thread, which needs that lock to finish.
    if (initialized_)
        shutDown();
    for (SoundBank* b : soundBanks_)
        b->detach();
    for (WaveBank* b : waveBanks_)
        b->detach();
    // A failed start leaves FACT holding its freed output engine, which its
    // release would stop again: such an engine is left unreleased.
    if (!startFailed_)
        FACTAudioEngine_Release(engine_);
    // The settings stay ours (no managed data): FACT would free them with
    // its own allocator, or not at all after a shutdown.
}

// Data refused by the check leaves the engine untouched, so another attempt is allowed. A failure
// inside FACT sets startFailed_, which bars any further attempt.
Result CueEngine::initialize(u32 lookAheadMs, std::vector<u8> settings) {
    if (initialized_)
        return kErrAlreadyInitialized;
    if (startFailed_)
        return kErrInvalidUsage;
    SettingsInfo info{kDefaultCategoryCount};
    if (!settings.empty() && !checkGlobalSettings(settings.data(), settings.size(), info))
        return kErrInvalidData;
    // Moved into the member before its address is taken, since FACT is given a pointer to these
    // bytes and not to the argument.
    settings_ = std::move(settings);
    FACTRuntimeParameters params{};
    params.lookAheadTime = lookAheadMs;
    params.pGlobalSettingsBuffer = settings_.empty() ? nullptr : settings_.data();
    params.globalSettingsBufferSize = static_cast<uint32_t>(settings_.size());
    const Result r = fromFact(FACTAudioEngine_Initialize(engine_, &params));
    if (r != kOk) {
        startFailed_ = true;
        return r;
    }
    initialized_ = true;
    categoryCount_ = info.categoryCount;
    return kOk;
}

Result CueEngine::shutDown() {
    // An engine that never started has nothing to stop; its release frees
    // whatever a failed start left.
    if (!initialized_)
        return kOk;
    // The bank objects belong to the callers and may live on, so they are cut loose before FACT
    // frees what they point to. Their later play and stop calls return kErrInvalidUsage.
    for (SoundBank* b : soundBanks_)
        b->detach();
    for (WaveBank* b : waveBanks_)
        b->detach();
    soundBanks_.clear();
    waveBanks_.clear();
    initialized_ = false;
    return fromFact(FACTAudioEngine_ShutDown(engine_));
}

Result CueEngine::doWork() {
    return initialized_ ? fromFact(FACTAudioEngine_DoWork(engine_)) : kErrNotInitialized;
}

Result CueEngine::createSoundBank(const u8* data, size_t size, std::unique_ptr<SoundBank>& bank) {
    if (!initialized_)
        return kErrNotInitialized;
    SoundBankInfo info;
    // FACT takes a 32-bit size, so the limit comes before the cast: 0x10000000A bytes would
    // otherwise be passed on as 10.
    if (!data || size > 0xFFFFFFFFu || !checkSoundBank(data, size, categoryCount_, info))
        return kErrInvalidData;
    FACTSoundBank* raw = nullptr;
    const Result r = fromFact(
        FACTAudioEngine_CreateSoundBank(engine_, data, static_cast<uint32_t>(size), 0, 0, &raw));
    if (r != kOk)
        return r;
    // The info moves into the bank because checkWaves() needs the cue and wave bank names long
    // after loading.
    bank.reset(new SoundBank(this, raw, std::move(info)));
    soundBanks_.push_back(bank.get());
    return kOk;
}

Result CueEngine::createInMemoryWaveBank(const u8* data, size_t size,
                                         std::unique_ptr<WaveBank>& bank) {
    if (!initialized_)
        return kErrNotInitialized;
    WaveBankInfo info;
    if (!data || size > 0xFFFFFFFFu || !checkWaveBank(data, size, info))
        return kErrInvalidData;
    // Cues find their waves by bank name: two banks of one name would be ambiguous.
    if (findWaveBank(info.name))
        return kErrInvalidUsage;
    FACTWaveBank* raw = nullptr;
    const Result r = fromFact(FACTAudioEngine_CreateInMemoryWaveBank(
        engine_, const_cast<u8*>(data), static_cast<uint32_t>(size), 0, 0, &raw));
    if (r != kOk)
        return r;
    bank.reset(new WaveBank(this, raw, std::move(info)));
    waveBanks_.push_back(bank.get());
    return kOk;
}

const WaveBank* CueEngine::findWaveBank(const std::string& name) const {
    for (const WaveBank* b : waveBanks_)
        if (b->getName() == name)
            return b;
    return nullptr;
}

u16 CueEngine::getCategory(const std::string& name) const {
    // The invalid value 0xFFFF can be passed on without harm to stop(), pause() or setVolume(): a
    // u16 count is at most 65535, so validCategory() refuses it.
    return initialized_ ? FACTAudioEngine_GetCategory(engine_, name.c_str()) : kCategoryInvalid;
}

// FACT does not check category indices itself.
Result CueEngine::stop(u16 category, u32 flags) {
    // With the 3 default categories, 0 to 2 pass and 3 is refused; before initialize() every index
    // is.
    if (!validCategory(category))
        return kErrInvalidCategory;
    return fromFact(FACTAudioEngine_Stop(engine_, category, flags));
}

Result CueEngine::pause(u16 category, bool paused) {
    if (!validCategory(category))
        return kErrInvalidCategory;
    return fromFact(FACTAudioEngine_Pause(engine_, category, paused ? 1 : 0));
}

Result CueEngine::setVolume(u16 category, float volume) {
    if (!validCategory(category))
        return kErrInvalidCategory;
    return fromFact(FACTAudioEngine_SetVolume(engine_, category, volume));
}

}  // namespace kx::port::xact3
