/*
 * Serves localised texts from a table file that is scanned once, in the constructor, to map each
 * key to a file offset. A lookup hashes the text id, tries the cache, then finds the offset in the
 * index and reopens the file to read the text of the current language. Cached texts belong to that
 * one language, so changing it empties the cache. Living tables enter themselves in a shared
 * registry, through which setLanguageAll reaches them; neither the tables nor the registry take a
 * lock here.
 */
#include "core/loc/loc_str_table.h"

#include <algorithm>
#include <memory>

#include "core/fs/fs.h"
#include "core/system/system_info.h"
#include "core/system/timer.h"

namespace kx::loc {

namespace {

// A table file opened through file system 0. Every read and skip is checked against the
// file's length, so a count that runs past the end fails instead of reading beyond it.
class TableFile {
public:
    // A failed open leaves length_ at 0, so the reads that follow fail and the table ends up
    // without entries.
    explicit TableFile(const std::string& path) : file_(fs::open(path, fs::openmode::read, 0)) {
        if (file_) {
            length_ = fs::getLength(file_);
        }
    }

    bool isOpen() const { return file_ != nullptr; }
    u32 position() const { return position_; }

    bool readU16(u16& out) {
        u8 bytes[2];
        if (!readBytes(bytes, 2)) {
            return false;
        }
        // Low byte first: 0x34 0x12 becomes 0x1234, whatever the byte order of the machine.
        out = static_cast<u16>(bytes[0] | (bytes[1] << 8));
        return true;
    }

    bool readU32(u32& out) {
        u8 bytes[4];
        if (!readBytes(bytes, 4)) {
            return false;
        }
        // Each byte is widened before the shift; a plain u8 would become a signed int, and a top
        // byte of 0x80 or more would reach its sign bit.
        out = static_cast<u32>(bytes[0]) | static_cast<u32>(bytes[1]) << 8 |
              static_cast<u32>(bytes[2]) << 16 | static_cast<u32>(bytes[3]) << 24;
        return true;
    }

    bool skip(u32 bytes) {
        // Compares with what is left rather than adding to position_, since the sum could wrap and
        // pass.
        if (bytes > remaining() ||
            !fs::seek(file_, static_cast<s32>(bytes), fs::seekorigin::current)) {
            return false;
        }
        position_ += bytes;
        return true;
    }

    bool seekTo(u32 target) {
        if (!file_ || target > length_ ||
            !fs::seek(file_, static_cast<s32>(target), fs::seekorigin::begin)) {
            return false;
        }
        position_ = target;
        return true;
    }

    // The text is the units up to the first zero unit, or all of them without one.
    bool readText(u16 count, std::wstring& text) {
        // All units are read before the search for the zero, so the position ends behind the block
        // even if the text stops earlier.
        std::vector<u8> bytes(size_t{count} * 2);
        if (!readBytes(bytes.data(), static_cast<u32>(bytes.size()))) {
            return false;
        }
        text.clear();
        for (size_t i = 0; i < bytes.size(); i += 2) {
            const u16 unit = static_cast<u16>(bytes[i] | (bytes[i + 1] << 8));
            if (unit == 0) {
                break;
            }
            text.push_back(static_cast<wchar_t>(unit));
        }
        return true;
    }

private:
    u32 remaining() const { return position_ < length_ ? length_ - position_ : 0; }

    bool readBytes(u8* out, u32 size) {
        if (!file_ || size > remaining()) {
            return false;
        }
        if (size == 0) {
            return true;
        }
        const u32 got = fs::read(file_, out, size);
        // The min keeps position_ from passing length_. A short read still moves it, yet counts as
        // a failure.
        position_ += std::min(got, size);
        return got == size;
    }

    std::shared_ptr<fs::File> file_;
    u32 length_ = 0;
    u32 position_ = 0;
};

// Null while no table lives.
std::vector<LocStrTable*>* registry = nullptr;

// Brings a code into the signed 16-bit form that languages_ holds, so both sides compare equal
// even when the top bit is set. For "en" it is 110 * 256 + 101 = 28261.
s16 packLanguage(const std::string& code) {
    return static_cast<s16>(static_cast<u16>(makeLanguageCode(code)));
}

}  // namespace

// The index has to be read first, because hasLanguage searches the list it fills. If the table has
// neither the wanted language nor "en", setLanguage changes nothing.
LocStrTable::LocStrTable(const std::string& fileName, const std::string& defaultLanguage,
                         u16 cacheCapacity, bool keepIds)
    : fileName_(fileName), cacheCapacity_(cacheCapacity), keepIds_(keepIds) {
    readIndex();
    registerTable(this);
    setLanguage(hasLanguage(defaultLanguage) ? defaultLanguage : "en");
}

LocStrTable::~LocStrTable() {
    unregisterTable(this);
}

void LocStrTable::readIndex() {
    TableFile file(fileName_);
    u16 languageCount = 0;
    if (!file.readU16(languageCount)) {
        return;
    }
    // Read as signed: a count of 32768 or more turns negative, and the loop takes in no language.
    const s16 declared = static_cast<s16>(languageCount);
    for (s16 i = 0; i < declared; ++i) {
        u16 code = 0;
        if (!file.readU16(code)) {
            languages_.clear();  // a list cut short names no language reliably
            return;
        }
        languages_.push_back(static_cast<s16>(code));
    }
    u16 entryCount = 0;
    if (!file.readU16(entryCount)) {
        return;
    }
    for (u32 entry = 0; entry < entryCount; ++entry) {
        u32 key = 0;
        if (!file.readU32(key)) {
            return;
        }
        // The offset just behind the key, where the first language's block begins. With two
        // languages the header takes 2 + 4 + 2 bytes, so the first key is at 8 and its offset is
        // 12.
        const u32 position = file.position();
        for (size_t language = 0; language < languages_.size(); ++language) {
            u16 units = 0;
            // An entry whose blocks run past the end is dropped with everything after it:
            // no later entry can be located.
            if (!file.readU16(units) || !file.skip(u32{units} * 2)) {
                return;
            }
        }
        // The first of several entries with the same key wins, while ids_ records every one of
        // them, so getStringByIndex counts in file order.
        index_.try_emplace(key, position);
        if (keepIds_) {
            ids_.push_back(key);
        }
    }
}

bool LocStrTable::readText(u32 position, std::wstring& text) const {
    TableFile file(fileName_);
    if (!file.isOpen() || !file.seekTo(position)) {
        return false;
    }
    // Blocks vary in length and have no offsets of their own, so those of the languages before the
    // current one are skipped one by one.
    for (size_t language = 0; language < languages_.size(); ++language) {
        u16 units = 0;
        if (!file.readU16(units)) {
            return false;
        }
        if (language == currentLanguage_) {
            return file.readText(units, text);
        }
        if (!file.skip(u32{units} * 2)) {
            return false;
        }
    }
    return false;
}

std::wstring LocStrTable::getString(const std::string& id) {
    bool found = false;
    return lookup(hashKey(id), found);
}

// found separates a real text from the "ERR" marker. Failures are not cached, so a missing key is
// looked up anew on each call.
std::wstring LocStrTable::lookup(u32 key, bool& found) {
    if (auto hit = cache_.find(key); hit != cache_.end()) {
        // A hit keeps the stamp of the load: the cache forgets by age, not by use.
        found = true;
        return hit->second.text;
    }
    found = false;
    auto entry = index_.find(key);
    std::wstring text;
    if (entry == index_.end() || !readText(entry->second, text)) {
        return getMissingString();
    }
    // Tested before the insert, so the cache settles at one text above cacheCapacity_: with a
    // capacity of 2, the fourth text is the first to push one out.
    if (cache_.size() > cacheCapacity_) {
        evictOldest();
    }
    cache_[key] = CachedText{currentStamp(), text};
    found = true;
    return text;
}

void LocStrTable::evictOldest() {
    // Keys ascend through the map, so among equal stamps the smallest key goes.
    auto oldest = cache_.begin();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->second.stamp < oldest->second.stamp) {
            oldest = it;
        }
    }
    if (oldest != cache_.end()) {
        cache_.erase(oldest);
    }
}

// Without a timer all stamps are 0, and eviction goes by the smallest key alone.
u64 LocStrTable::currentStamp() const {
    system::Timer* timer = system::Timer::getInstance();
    return timer ? static_cast<u64>(timer->getMilliSeconds()) : 0;
}

std::wstring LocStrTable::getMissingString() {
    return L"ERR";
}

s32 LocStrTable::findLanguage(const std::string& code) const {
    const s32 packed = packLanguage(code);
    auto it = std::find(languages_.begin(), languages_.end(), packed);
    return it == languages_.end() ? -1 : static_cast<s32>(it - languages_.begin());
}

bool LocStrTable::hasLanguage(const std::string& code) const {
    return findLanguage(code) >= 0;
}

void LocStrTable::setLanguage(const std::string& code) {
    const s32 position = findLanguage(code);
    if (position < 0) {
        return;
    }
    // Cache keys carry no language, so texts kept across the change would come back in the old
    // one. An unknown code has returned above and costs no cached text.
    cache_.clear();
    currentLanguage_ = static_cast<u16>(position);
}

std::string LocStrTable::getLanguage() const {
    if (currentLanguage_ >= languages_.size()) {
        return {};
    }
    // Taken as unsigned so that the shift leaves just the second character: 28261 gives 'e' from
    // the low byte and 'n' from the high one. A zero byte is left out, so a one-letter code comes
    // back as one letter.
    const u32 code = static_cast<u16>(languages_[currentLanguage_]);
    std::string text;
    for (char c : {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)}) {
        if (c != '\0') {
            text.push_back(c);
        }
    }
    return text;
}

std::wstring LocStrTable::getStringByIndex(s32 index) {
    if (!keepIds_ || index < 0 || static_cast<size_t>(index) >= ids_.size()) {
        return getMissingString();
    }
    bool found = false;
    return lookup(ids_[static_cast<size_t>(index)], found);
}

void registerTable(LocStrTable* table) {
    if (!registry) {
        registry = new std::vector<LocStrTable*>();
        registry->reserve(16);
    }
    registry->push_back(table);
}

void unregisterTable(LocStrTable* table) {
    if (!registry) {
        return;
    }
    auto it = std::find(registry->begin(), registry->end(), table);
    if (it != registry->end()) {
        registry->erase(it);
    }
    // The last table to go frees the list, and the next registerTable builds a new one.
    if (registry->empty()) {
        delete registry;
        registry = nullptr;
    }
}

void setLanguageAll(const std::string& code) {
    if (!registry) {
        return;
    }
    // Tables that lack the language keep their current one, so they may differ afterwards.
    for (LocStrTable* table : *registry) {
        table->setLanguage(code);
    }
}

// Returns the code that was asked for, which is "en" even if the table lacks it; getLanguage tells
// what is really in use.
std::string selectSystemLanguage(LocStrTable& table) {
    std::string code = system::getSystemLanguage();
    if (!table.hasLanguage(code)) {
        code = "en";
    }
    table.setLanguage(code);
    return code;
}

}  // namespace kx::loc
