/*
 * Checks settings, sound and wave banks field by field and accepts just the narrow layout that the
 * checks cover. A Reader carries a position and a lasting failure flag through each check, so a
 * run of fields can be read first and tested once with failed(). Settings and sound banks are
 * walked front to back, section by section, while wave banks are reached by seeking to their
 * segments. The caller's info is written after the last test has passed, so a refused bank leaves
 * it untouched.
 */
#include "port/xact3/bank_check.h"

#include <cstring>

namespace kx::port::xact3 {

namespace {

constexpr u32 kAbsent = 0xFFFFFFFF;

// Bounded little-endian reader: every read past the end sets failed().
class Reader {
public:
    Reader(const u8* data, size_t size) : data_(data), size_(size) {}

    size_t pos() const { return pos_; }
    bool failed() const { return failed_; }
    // Sets the flag and yields false, so that a method can fail and return in one statement.
    // Nothing clears the flag again.
    bool fail() { return !(failed_ = true); }
    bool seek(size_t at) {
        if (at > size_)
            return fail();
        pos_ = at;
        return true;
    }
    bool skip(u64 n) {
        // pos_ never exceeds size_, so the subtraction cannot wrap. Comparing n with the bytes
        // left, rather than adding it to pos_, also keeps a huge n from overflowing.
        if (failed_ || n > size_ - pos_)
            return fail();
        pos_ += static_cast<size_t>(n);
        return true;
    }
    u8 u8v() { return static_cast<u8>(get(1)); }
    u16 u16v() { return static_cast<u16>(get(2)); }
    u32 u32v() { return static_cast<u32>(get(4)); }
    // A NUL-terminated text that ends inside the data.
    bool cstr(std::string& out) {
        if (failed_)
            return false;
        const void* nul = std::memchr(data_ + pos_, 0, size_ - pos_);
        if (!nul)
            return fail();
        size_t n = static_cast<const u8*>(nul) - (data_ + pos_);
        out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n + 1;
        return true;
    }
    // A text in a fixed field of `width` bytes that holds its NUL.
    bool fixedStr(size_t width, std::string& out) {
        if (failed_ || width > size_ - pos_)
            return fail();
        const void* nul = std::memchr(data_ + pos_, 0, width);
        if (!nul)
            return fail();
        out.assign(reinterpret_cast<const char*>(data_ + pos_),
                   static_cast<const u8*>(nul) - (data_ + pos_));
        // Moves past the whole field, not just the text: a name of 5 characters in a 64-byte field
        // still advances 64.
        pos_ += width;
        return true;
    }

private:
    // Gives 0 after a failure and leaves the position alone, so loops and tests that follow a bad
    // read work on harmless zeros until failed() is looked at.
    u64 get(int n) {
        if (failed_ || static_cast<size_t>(n) > size_ - pos_) {
            failed_ = true;
            return 0;
        }
        u64 v = 0;
        // Builds the value from single bytes, whatever the host's byte order or alignment: 34 12
        // becomes 0x1234.
        for (int i = 0; i < n; ++i)
            v |= static_cast<u64>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    const u8* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// FAudio reads other content versions with other layouts; only the one
// whose layout the checks below verify may reach it.
bool supportedContent(u32 version) {
    return version == 46;
}

// The start of a settings or sound bank: its magic, a content version we read,
// its tool version, then past the checksum and the time one of two platforms.
bool bankStart(Reader& r, u32 magic, u16 toolVersion, u8 platformA, u8 platformB) {
    if (r.u32v() != magic)
        return false;
    if (!supportedContent(r.u16v()) || r.u16v() != toolVersion)
        return false;
    // The result needs no test: after a failed skip the platform reads as 0, which neither
    // caller's pair contains.
    r.skip(2 + 8);
    const u8 platform = r.u8v();
    return platform == platformA || platform == platformB;
}

// The engine reads sections one after the other: each must start where
// the previous ended. An empty section may also be marked absent.
bool sectionAt(const Reader& r, u32 offset, bool empty) {
    return offset == r.pos() || (empty && offset == kAbsent);
}

}  // namespace

bool checkGlobalSettings(const u8* data, size_t size, SettingsInfo& info) {
    Reader r(data, size);
    if (!bankStart(r, 0x46534758, 42, 3, 7))  // "XGSF"
        return false;
    const u16 categories = r.u16v();
    const u16 variables = r.u16v();
    const u16 categoryHash = r.u16v();
    const u16 variableHash = r.u16v();
    const u16 curves = r.u16v();
    const u16 presets = r.u16v();
    const u16 parameters = r.u16v();
    u32 off[11];
    for (u32& o : off)
        o = r.u32v();
    if (r.failed() || curves || presets || parameters || variables)
        return false;

    // The fields before this point take 77 bytes, 19 of them in bankStart, so with categories
    // present off[0] must be 77.
    if (!sectionAt(r, off[0], categories == 0))
        return false;
    // Each category takes 10 bytes, so two of them starting at 77 put the next section at 97. A
    // parent must be the index of a category in this bank or 0xFFFF.
    for (u16 i = 0; i < categories; ++i) {
        r.skip(6);
        const u16 parent = r.u16v();
        r.skip(2);
        if (r.failed() || (parent != 0xFFFF && parent >= categories))
            return false;
    }
    // Banks with variables were refused above, so this section is empty: its offset may be the
    // current position or absent, and nothing is skipped for it.
    if (!sectionAt(r, off[1], true) || !sectionAt(r, off[2], categoryHash == 0))
        return false;
    r.skip(2ull * categoryHash);
    if (!sectionAt(r, off[3], categories == 0))
        return false;
    r.skip(6ull * categories);
    if (!sectionAt(r, off[6], categories == 0))
        return false;
    std::string name;
    // The texts are thrown away; reading them proves that each one ends inside the data and moves
    // the reader to the next section. A missing NUL shows up in the failed() test at the end.
    for (u16 i = 0; i < categories; ++i)
        r.cstr(name);
    if (!sectionAt(r, off[4], variableHash == 0))
        return false;
    r.skip(2ull * variableHash);
    if (r.failed())
        return false;
    info.categoryCount = categories;
    return true;
}

bool checkSoundBank(const u8* data, size_t size, u16 categoryCount, SoundBankInfo& info) {
    constexpr u8 kComplexSound = 0x01;
    constexpr u8 kCueIsSound = 0x04;
    constexpr u32 kPlayWave = 1;

    Reader r(data, size);
    if (!bankStart(r, 0x4B424453, 43, 1, 3))  // "SDBK"
        return false;
    const u16 simpleCues = r.u16v();
    const u16 complexCues = r.u16v();
    r.skip(2);
    const u16 cueHash = r.u16v();
    const u8 waveBanks = r.u8v();
    const u16 sounds = r.u16v();
    r.skip(4);
    u32 off[10];
    for (u32& o : off)
        o = r.u32v();
    // Results gather in a local and are moved to info at the end, so a failure halfway leaves no
    // partial list with the caller.
    SoundBankInfo out;
    r.fixedStr(64, out.name);
    if (r.failed() || complexCues)
        return false;

    // Sections are tested in the order they lie in the data, which is not the order of the offset
    // table. The header ends at 138, so with wave banks present off[6] must be 138.
    if (!sectionAt(r, off[6], waveBanks == 0))
        return false;
    for (u8 i = 0; i < waveBanks; ++i) {
        std::string name;
        if (!r.fixedStr(64, name))
            return false;
        out.waveBankNames.push_back(name);
    }

    if (!sectionAt(r, off[9], sounds == 0))
        return false;
    // These two run in parallel, one element per sound: where it starts, and the waves it plays.
    // The cues below are resolved through them.
    std::vector<u32> soundAt;
    std::vector<std::vector<WaveRef>> soundWaves;
    for (u16 i = 0; i < sounds; ++i) {
        soundAt.push_back(static_cast<u32>(r.pos()));
        std::vector<WaveRef> waves;
        const u8 flags = r.u8v();
        const u16 category = r.u16v();
        r.skip(1 + 2 + 1 + 2);
        // Curves, effect presets and unknown flags are not accepted.
        if (r.failed() || (flags & ~kComplexSound) || category >= categoryCount)
            return false;
        // A simple sound names one wave directly and takes 12 bytes in all; a complex one lists
        // tracks whose events name the waves.
        if (!(flags & kComplexSound)) {
            const u16 wave = r.u16v();
            const u8 bank = r.u8v();
            if (r.failed() || bank >= waveBanks)
                return false;
            waves.push_back({bank, wave});
        } else {
            const u8 tracks = r.u8v();
            if (r.failed() || tracks == 0)
                return false;
            // All track headers come first, then the event lists in the same order. For a sound at
            // 202 with one track, the 9 common bytes, the track count and a 9-byte header make 221
            // the only accepted event offset.
            std::vector<u32> eventsAt;
            for (u8 t = 0; t < tracks; ++t) {
                r.skip(1);
                eventsAt.push_back(r.u32v());
                r.skip(4);
            }
            for (u8 t = 0; t < tracks; ++t) {
                if (r.failed() || eventsAt[t] != r.pos())
                    return false;
                const u8 events = r.u8v();
                for (u8 e = 0; e < events; ++e) {
                    const u32 type = r.u32v() & 0x1F;
                    r.skip(2);
                    const u8 separator = r.u8v();
                    r.skip(1);
                    const u16 wave = r.u16v();
                    const u8 bank = r.u8v();
                    r.skip(1 + 2 + 2);
                    if (r.failed() || type != kPlayWave || separator != 0xFF || bank >= waveBanks)
                        return false;
                    // The bank index is checked against this sound bank's list, but the wave
                    // number is passed on as read, because no wave bank is at hand here.
                    waves.push_back({bank, wave});
                }
            }
        }
        soundWaves.push_back(std::move(waves));
    }

    if (!sectionAt(r, off[0], simpleCues == 0))
        return false;
    for (u16 i = 0; i < simpleCues; ++i) {
        const u8 flags = r.u8v();
        const u32 code = r.u32v();
        if (r.failed() || !(flags & kCueIsSound))
            return false;
        // A cue refers to its sound by byte offset, which must match a recorded start exactly; one
        // pointing into the middle of a sound is refused. Several cues may share a sound, and each
        // gets its own copy of the wave list.
        size_t s = 0;
        while (s < soundAt.size() && soundAt[s] != code)
            ++s;
        if (s == soundAt.size())
            return false;
        out.cueWaves.push_back(soundWaves[s]);
    }
    if (!sectionAt(r, off[7], cueHash == 0))
        return false;
    r.skip(2ull * cueHash);
    if (!sectionAt(r, off[8], simpleCues == 0))
        return false;
    r.skip(6ull * simpleCues);
    if (!sectionAt(r, off[2], simpleCues == 0))
        return false;
    std::string name;
    for (u16 i = 0; i < simpleCues; ++i)
        r.cstr(name);
    if (r.failed())
        return false;
    info = std::move(out);
    return true;
}

bool checkWaveBank(const u8* data, size_t size, WaveBankInfo& info) {
    constexpr u32 kSyncDisabled = 0x00040000;
    constexpr u32 kEntrySize = 24;

    Reader r(data, size);
    if (r.u32v() != 0x444E4257)
        return false;  // "WBND"
    if (!supportedContent(r.u32v()))
        return false;
    const u32 headerVersion = r.u32v();
    if (headerVersion < 42 || headerVersion > 44)
        return false;
    u32 segOffset[5], segLength[5];
    for (int i = 0; i < 5; ++i) {
        segOffset[i] = r.u32v();
        segLength[i] = r.u32v();
        // Added in 64 bits, since two large u32 values could wrap to a small sum. Truncated
        // headers read as zeros and pass here, so failed() is tested after the loop.
        if (static_cast<u64>(segOffset[i]) + segLength[i] > size)
            return false;
    }
    if (r.failed() || segLength[0] < 96)
        return false;

    // Cannot fail, as the loop above kept each segment offset within the data.
    r.seek(segOffset[0]);
    const u32 flags = r.u32v();
    const u32 count = r.u32v();
    WaveBankInfo out;
    r.fixedStr(64, out.name);
    const u32 entrySize = r.u32v();
    // Streaming banks, compact entries, seek tables and entry names are not accepted.
    if (r.failed() || (flags & ~kSyncDisabled) || entrySize != kEntrySize)
        return false;
    // The product is 64-bit because 178956971 entries of 24 bytes would wrap to 8 in 32 bits and
    // seem to fit.
    if (static_cast<u64>(count) * kEntrySize > segLength[1])
        return false;

    r.seek(segOffset[1]);
    for (u32 i = 0; i < count; ++i) {
        const u32 duration = r.u32v() >> 4;
        const u32 format = r.u32v();
        const u32 offset = r.u32v();
        const u32 length = r.u32v();
        const u32 loopStart = r.u32v();
        const u32 loopLength = r.u32v();
        // One word packs the whole format: 0x82158888 gives tag 0, 2 channels, rate 44100, block
        // align 4 and 2 bytes per sample.
        const u32 tag = format & 3;
        const u32 channels = (format >> 2) & 7;
        const u32 rate = (format >> 5) & 0x3FFFF;
        const u32 blockAlign = (format >> 23) & 0xFF;
        const u32 bytesPerSample = (format >> 31) ? 2 : 1;
        if (r.failed() || tag != 0 || channels == 0 || rate < 1000 || rate > 200000)
            return false;
        if (blockAlign != channels * bytesPerSample)
            return false;
        // blockAlign is not zero here: it equals channels times bytes per sample, and zero
        // channels were refused above.
        if (length == 0 || length % blockAlign != 0)
            return false;
        // Wave offsets count from the start of segment 4, so they are held against its length and
        // not the file size.
        if (static_cast<u64>(offset) + length > segLength[4])
            return false;
        // Duration counts sample frames: 400 bytes with block align 4 allow at most 100. The loop
        // must then lie within the duration, not merely within the bytes.
        if (duration > length / blockAlign)
            return false;
        if (static_cast<u64>(loopStart) + loopLength > duration)
            return false;
    }
    out.entryCount = count;
    info = std::move(out);
    return true;
}

}  // namespace kx::port::xact3
