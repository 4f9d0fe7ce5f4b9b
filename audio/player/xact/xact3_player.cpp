/*
 * Wraps the cue engine behind names: banks are kept by file name, and cues and categories are
 * looked up by name on each call. initialize() must succeed before a bank can be loaded, and
 * engine_ is set only from then until shutdown() succeeds. Each map entry holds a bank together
 * with the bytes it was created from, so those bytes stay in place until the bank is destroyed.
 * Results of the engine are reduced to true or false, and the error table turns codes into text
 * separately.
 */
#include "audio/player/xact/xact3_player.h"

#include <vector>

#include "core/code/buffer.h"
#include "core/fs/fs.h"
#include "port/xact3/cue_engine.h"
#include "port/xact3/mapped_file.h"

namespace kx::audio::player {

namespace xact3 = port::xact3;

namespace {

constexpr u32 kLookAheadMs = 250;
constexpr s32 kDataFileSystem = 0;

struct ErrorText {
    u32 code;
    const char* name;
    const char* description;
};

// Searched by code from the front, so the order of the rows does not matter to the lookup. The
// texts are literals, so pointers to them stay valid for the whole run.
const ErrorText kErrors[] = {
    {0x80004001, "XACTENGINE_E_NOTIMPL", "The called function or method has not been implemented."},
    {0x80004005, "XACTENGINE_E_FAIL", "A failure of an unspecified type has occured."},
    {0x8007000E, "XACTENGINE_E_OUTOFMEMORY", "The system has run out of memory."},
    {0x80070057, "XACTENGINE_E_INVALIDARG",
     "One or more arguments to a function or method are invalid."},
    {0x8AC70001, "XACTENGINE_E_ALREADYINITIALIZED", "The engine has already been initialized."},
    {0x8AC70002, "XACTENGINE_E_NOTINITIALIZED", "The engine has not yet been initialized."},
    {0x8AC70003, "XACTENGINE_E_EXPIRED", "The engine is a pre-release version and has expired."},
    {0x8AC70004, "XACTENGINE_E_NONOTIFICATIONCALLBACK",
     "No notification callback has been registered with the engine."},
    {0x8AC70005, "XACTENGINE_E_NOTIFICATIONREGISTERED",
     "A notification callback has already been registered."},
    {0x8AC70006, "XACTENGINE_E_INVALIDUSAGE",
     "The method or function called cannot be used in the manner requested."},
    {0x8AC70007, "XACTENGINE_E_INVALIDDATA", "The data used by the method or function is invalid."},
    {0x8AC70008, "XACTENGINE_E_INSTANCELIMITFAILTOPLAY",
     "A sound or cue has reached an instance limit and cannot be played."},
    {0x8AC70009, "XACTENGINE_E_NOGLOBALSETTINGS", "Global settings have not been loaded."},
    {0x8AC7000A, "XACTENGINE_E_INVALIDVARIABLEINDEX", "The specified variable index is invalid."},
    {0x8AC7000B, "XACTENGINE_E_INVALIDCATEGORY", "The specified category is invalid."},
    {0x8AC7000C, "XACTENGINE_E_INVALIDCUEINDEX", "The specified cue index is invalid."},
    {0x8AC7000D, "XACTENGINE_E_INVALIDWAVEINDEX", "The specified wave index is invalid."},
    {0x8AC7000E, "XACTENGINE_E_INVALIDTRACKINDEX", "The specified track index is invalid."},
    {0x8AC7000F, "XACTENGINE_E_INVALIDSOUNDOFFSETORINDEX",
     "The specified sound offset or index is invalid."},
    {0x8AC70010, "XACTENGINE_E_READFILE", "An error has occured while attempting to read a file."},
    {0x8AC70011, "XACTENGINE_E_UNKNOWNEVENT", "The event specified could not be found."},
    {0x8AC70012, "XACTENGINE_E_INCALLBACK",
     "An invalid method or function was called during a callback function."},
    {0x8AC70013, "XACTENGINE_E_NOWAVEBANK", "No wavebank exists for the requested operation."},
    {0x8AC70014, "XACTENGINE_E_SELECTVARIATION", "A variation could not be selected."},
    {0x8AC70101, "XACTENGINE_E_AUDITION_WRITEFILE",
     "An error has occured while writing a file during auditioning."},
    {0x8AC70102, "XACTENGINE_E_AUDITION_NOSOUNDBANK", "A required sound bank is missing."},
    {0x8AC70103, "XACTENGINE_E_AUDITION_INVALIDRPCINDEX", "A required wave bank is missing."},
    {0x8AC70104, "XACTENGINE_E_AUDITION_MISSINGDATA",
     "A required set of data is missing for the requested audition command."},
    {0x8AC70105, "XACTENGINE_E_AUDITION_UNKNOWNCOMMAND",
     "The audition command requested is not known."},
};

const ErrorText* findError(u32 code) {
    for (const ErrorText& e : kErrors)
        if (e.code == code)
            return &e;
    return nullptr;
}

// The whole file through the file layer; null when missing or empty.
std::shared_ptr<code::Buffer> readWhole(const std::string& file) {
    if (file.empty() || !fs::fileExists(file, kDataFileSystem))
        return nullptr;
    auto content = fs::getFileContent(file, kDataFileSystem);
    // The size is signed and callers use it as a length or cast it to size_t, so zero and negative
    // sizes are turned away here.
    if (!content || content->isEmpty() || content->getSize() <= 0)
        return nullptr;
    return content;
}

// Stops at the first bank that refuses to be destroyed. The banks before it are gone by then,
// while that one and the rest stay in the map, so a later call can carry on from there.
template <class Map>
bool unloadAll(Map& banks) {
    for (auto it = banks.begin(); it != banks.end();) {
        if (it->second.bank->destroy() != xact3::kOk)
            return false;
        // The entry goes only after its bank is destroyed, since erasing it also frees the bank's
        // data. erase() returns the next entry, which keeps the loop valid.
        it = banks.erase(it);
    }
    return true;
}

// False for a file that is not loaded as well as for a bank that refuses; in the second case the
// entry and its data are kept.
template <class Map>
bool unloadOne(Map& banks, const std::string& file) {
    auto it = banks.find(file);
    if (it == banks.end() || it->second.bank->destroy() != xact3::kOk)
        return false;
    banks.erase(it);
    return true;
}

}  // namespace

Xact3Player::Xact3Player() = default;

Xact3Player::~Xact3Player() {
    shutdown();
}

// Works on a local engine and stores it only when everything has succeeded, so the other methods
// need to test engine_ alone. A second call fails until shutdown() has released the first engine.
bool Xact3Player::initialize(const std::string& globalSettingsFile) {
    if (engine_)
        return false;
    auto engine = xact3::CueEngine::create();
    if (!engine)
        return false;
    std::vector<u8> settings;
    if (!globalSettingsFile.empty()) {
        auto content = readWhole(globalSettingsFile);
        if (!content)
            return false;  // the engine is released unused
        // Copies the bytes, so the engine gets settings of its own and the file's buffer can go at
        // the end of the block.
        settings.assign(content->getBytes(), content->getBytes() + content->getSize());
    }
    if (engine->initialize(kLookAheadMs, std::move(settings)) != xact3::kOk) {
        engine->shutDown();
        return false;
    }
    engine_ = std::move(engine);
    return true;
}

// A file already loaded gives false and leaves the loaded bank untouched.
bool Xact3Player::loadSoundBank(const std::string& file) {
    if (!engine_ || soundBanks_.count(file))
        return false;
    SoundBankEntry entry;
    entry.data = readWhole(file);
    if (!entry.data)
        return false;
    if (engine_->createSoundBank(entry.data->getBytes(), static_cast<size_t>(entry.data->getSize()),
                                 entry.bank) != xact3::kOk)
        return false;
    // Moving the entry hands over the pointer to the buffer, not the bytes, so the address given
    // to the engine stays valid.
    soundBanks_.emplace(file, std::move(entry));
    return true;
}

bool Xact3Player::unloadSoundBank(const std::string& file) {
    return unloadOne(soundBanks_, file);
}

bool Xact3Player::unloadAllSoundBanks() {
    return unloadAll(soundBanks_);
}

// The bank is created from memory in both modes; memoryMapped only decides whether the bytes come
// from a mapping or from a buffer read whole. The entry keeps whichever was used, and the other
// member stays null.
bool Xact3Player::loadWaveBank(const std::string& file, bool memoryMapped) {
    if (!engine_ || file.empty() || waveBanks_.count(file))
        return false;
    if (!fs::fileExists(file, kDataFileSystem))
        return false;
    WaveBankEntry entry;
    const u8* data = nullptr;
    size_t size = 0;
    if (memoryMapped) {
        entry.mapping = xact3::MappedFile::open(file);
        if (!entry.mapping)
            return false;
        data = entry.mapping->data();
        size = entry.mapping->size();
    } else {
        entry.data = readWhole(file);
        if (!entry.data)
            return false;
        data = entry.data->getBytes();
        size = static_cast<size_t>(entry.data->getSize());
    }
    if (engine_->createInMemoryWaveBank(data, size, entry.bank) != xact3::kOk)
        return false;
    waveBanks_.emplace(file, std::move(entry));
    return true;
}

bool Xact3Player::unloadWaveBank(const std::string& file) {
    return unloadOne(waveBanks_, file);
}

// Needs no engine check: banks are added only while there is an engine, and shutdown() empties the
// maps before dropping it.
bool Xact3Player::unloadAllWaveBanks() {
    return unloadAll(waveBanks_);
}

// Succeeds at once when there is no engine, so the destructor may call it after an explicit
// shutdown.
bool Xact3Player::shutdown() {
    if (!engine_)
        return true;
    // The results are ignored on purpose: a bank that refuses here is left to the engine's own
    // shutdown below.
    unloadAllSoundBanks();
    unloadAllWaveBanks();
    // On failure the engine and the remaining entries are kept, so the data of banks still in use
    // is not freed and the call can be repeated.
    if (engine_->shutDown() != xact3::kOk)
        return false;
    // The engine freed whatever bank was left; their data can go now.
    soundBanks_.clear();
    waveBanks_.clear();
    engine_.reset();
    return true;
}

void Xact3Player::update() {
    if (engine_)
        engine_->doWork();
}

// The map is sorted by file name, so when banks "a" and "b" both know a cue, "a" wins whichever
// was loaded first. The index belongs to the returned bank only and means nothing when the result
// is null.
xact3::SoundBank* Xact3Player::findCue(const std::string& name, u16& index) {
    for (auto& [file, entry] : soundBanks_) {
        index = entry.bank->getCueIndex(name);
        if (index != xact3::kIndexInvalid)
            return entry.bank.get();
    }
    return nullptr;
}

bool Xact3Player::playCue(const std::string& name) {
    u16 index = 0;
    xact3::SoundBank* bank = findCue(name, index);
    if (!bank)
        return false;
    const xact3::Result r = bank->play(index);
    // A cue at its instance limit counts as played.
    return r == xact3::kOk || r == xact3::kErrInstanceLimitFailToPlay;
}

// Looks the name up afresh in the same order as playCue(), so both reach the same bank as long as
// the set of loaded banks has not changed.
bool Xact3Player::stopCue(const std::string& name) {
    u16 index = 0;
    xact3::SoundBank* bank = findCue(name, index);
    return bank && bank->stop(index, 0) == xact3::kOk;
}

u16 Xact3Player::findCategory(const std::string& name) const {
    return engine_ ? engine_->getCategory(name) : xact3::kCategoryInvalid;
}

bool Xact3Player::hasCategory(const std::string& name) {
    return findCategory(name) != xact3::kCategoryInvalid;
}

bool Xact3Player::stopCategory(const std::string& name) {
    const u16 c = findCategory(name);
    // A valid index also proves that engine_ is set, because findCategory() gives the invalid one
    // without an engine. The test must therefore come before the call; the methods below rely on
    // the same order.
    return c != xact3::kCategoryInvalid && engine_->stop(c, 0) == xact3::kOk;
}

bool Xact3Player::pauseCategory(const std::string& name) {
    const u16 c = findCategory(name);
    return c != xact3::kCategoryInvalid && engine_->pause(c, true) == xact3::kOk;
}

// Uses the engine's pause call with false, the counterpart of pauseCategory().
bool Xact3Player::resumeCategory(const std::string& name) {
    const u16 c = findCategory(name);
    return c != xact3::kCategoryInvalid && engine_->pause(c, false) == xact3::kOk;
}

// The volume goes to the engine unchanged, with no range check here.
bool Xact3Player::setCategoryVolume(const std::string& name, float volume) {
    const u16 c = findCategory(name);
    return c != xact3::kCategoryInvalid && engine_->setVolume(c, volume) == xact3::kOk;
}

// Never null: 0x8AC70010 gives "XACTENGINE_E_READFILE", while a code outside the table, such as 0,
// gives "[unknown]".
const char* Xact3Player::errorName(u32 code) {
    const ErrorText* e = findError(code);
    return e ? e->name : "[unknown]";
}

const char* Xact3Player::errorDescription(u32 code) {
    const ErrorText* e = findError(code);
    return e ? e->description : "[unknown]";
}

}  // namespace kx::audio::player
