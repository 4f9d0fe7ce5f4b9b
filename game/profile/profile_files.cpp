/*
 * Converts a profile to and from two layouts: the main data, which opens with a magic and version,
 * and the extra data, which has no header but may end in an identity block with its own. Main data
 * has no counts, so its array lengths come from ProfileData and are part of the format; the bonus
 * records carry counts. The decoders lean on the reader staying failed after a short read.
 * decodeSav leaves range checks to correctMain, while decodeExtra runs correctExtra itself.
 */
#include "game/profile/profile_files.h"

#include <algorithm>
#include <cstring>

#include "game/profile/byte_reader.h"
#include "game/profile/byte_writer.h"

namespace pollimo::profile {

namespace {

constexpr u8 savMagic[4] = {'S', 'A', 'V', 0};
constexpr u32 savVersion = 3;
constexpr u8 identityMagic[4] = {'P', 'F', 'S', 0};
constexpr u32 identityVersion = 1;
constexpr u8 completedBit = 1;
constexpr u8 skippedBit = 2;

size_t at(s32 w) {
    return static_cast<size_t>(w - 1);
}

// Magic and version; newer for a version above ours.
DecodeStatus readHeader(ByteReader& in, const u8 (&magic)[4], u32 version) {
    // Both a version cut short and one below ours are damaged; only a complete, higher version
    // counts as newer.
    std::vector<u8> head;
    if (!in.bytes(4, head) || std::memcmp(head.data(), magic, 4) != 0) {
        return DecodeStatus::damaged;
    }
    const u32 read = in.u32LE();
    if (!in.ok()) {
        return DecodeStatus::damaged;
    }
    if (read > version) {
        return DecodeStatus::newer;
    }
    return read == version ? DecodeStatus::ok : DecodeStatus::damaged;
}

void writeText(ByteWriter& out, const std::wstring& text) {
    const std::wstring cut = cutIdentityText(text);
    // The length is in bytes, two for each unit: three units are stored as 6. readText halves it
    // again.
    out.u16LE(static_cast<u16>(cut.size() * 2));
    for (wchar_t unit : cut) {
        out.u16LE(static_cast<u16>(unit));
    }
}

bool readText(ByteReader& in, std::wstring& text) {
    const u16 length = in.u16LE();
    // Checked before the loop, so a bad length never drives the reads. Length 0 passes and gives
    // an empty text.
    if (!in.ok() || length > maxIdentityTextBytes || length % 2 != 0) {
        return false;
    }
    text.clear();
    for (u16 i = 0; i < length / 2; ++i) {
        text.push_back(static_cast<wchar_t>(in.u16LE()));
    }
    return in.ok();
}

}  // namespace

std::wstring cutIdentityText(const std::wstring& text) {
    size_t units = std::min(text.size(), maxIdentityTextBytes / 2);
    // Only a text that is really shortened can be split inside a surrogate pair. If the last kept
    // unit is a leading half, such as 0xD83D, it is dropped too, leaving one unit less than the
    // limit.
    if (units < text.size() && units > 0) {
        const u32 last = static_cast<u32>(text[units - 1]);
        if (last >= 0xD800 && last <= 0xDBFF) {
            --units;
        }
    }
    return text.substr(0, units);
}

// With the present level counts the image is 527 bytes, of which the 77 main levels take 77
// skipped flags, 77 completed flags and 308 bytes of attempts. Changing a count shifts all that
// follows.
std::vector<u8> encodeSav(const ProfileData& data) {
    ByteWriter out;
    out.raw(savMagic, sizeof(savMagic));
    out.u32LE(savVersion);
    out.s32LE(data.wildcards);
    out.raw(data.cutsceneShown.data(), worldCount);
    for (const auto& flags : data.skipped) {
        out.raw(flags.data(), flags.size());
    }
    for (const auto& flags : data.completed) {
        out.raw(flags.data(), flags.size());
    }
    for (const auto& counts : data.attempts) {
        for (s32 a : counts) {
            out.s32LE(a);
        }
    }
    for (s32 last : data.lastLevel) {
        out.s32LE(last);
    }
    out.s32LE(data.currentWorld);
    out.s32LE(data.currentLevel);
    const u8 bytes[] = {data.musicOn,       data.sfxOn,    data.fullCompletionShown,
                        data.gameCompleted, data.reserved, static_cast<u8>(data.menuNotice),
                        data.fullscreen,    data.rumble,   static_cast<u8>(data.visualQuality)};
    out.raw(bytes, sizeof(bytes));
    for (s32 c : data.counters) {
        out.s32LE(c);
    }
    return out.bytes();
}

// Writes straight into data. When the file is cut short, the fields past the cut become 0 and the
// result is damaged, so data is usable only after ok.
DecodeStatus decodeSav(const std::vector<u8>& bytes, ProfileData& data) {
    ByteReader in(bytes);
    const DecodeStatus header = readHeader(in, savMagic, savVersion);
    if (header != DecodeStatus::ok) {
        return header;
    }
    data.wildcards = in.s32LE();
    for (u8& shown : data.cutsceneShown) {
        shown = in.u8Value();
    }
    for (auto& flags : data.skipped) {
        for (u8& f : flags) {
            f = in.u8Value();
        }
    }
    for (auto& flags : data.completed) {
        for (u8& f : flags) {
            f = in.u8Value();
        }
    }
    for (auto& counts : data.attempts) {
        for (s32& a : counts) {
            a = in.s32LE();
        }
    }
    for (s32& last : data.lastLevel) {
        last = in.s32LE();
    }
    data.currentWorld = in.s32LE();
    data.currentLevel = in.s32LE();
    data.musicOn = in.u8Value();
    data.sfxOn = in.u8Value();
    data.fullCompletionShown = in.u8Value();
    data.gameCompleted = in.u8Value();
    data.reserved = in.u8Value();
    data.menuNotice = in.u8Value();
    // Nonzero bytes become 1 here, since correctMain does not touch this switch or the next.
    data.fullscreen = in.u8Value() != 0 ? 1 : 0;
    data.rumble = in.u8Value() != 0 ? 1 : 0;
    data.visualQuality = in.u8Value();
    for (s32& c : data.counters) {
        c = in.s32LE();
    }
    return in.ok() ? DecodeStatus::ok : DecodeStatus::damaged;
}

std::vector<u8> encodeExtra(const ProfileData& data, bool withIdentity) {
    ByteWriter out;
    out.s32LE(data.musicVolume);
    out.s32LE(data.sfxVolume);
    out.u8Value(static_cast<u8>(data.currentKind));
    out.raw(data.bonusAnnounced.data(), worldCount);
    out.u8Value(static_cast<u8>(data.currentBonusWorld));
    for (s32 level : data.bonusLevel) {
        out.u16LE(static_cast<u16>(level));
    }
    u8 records = 0;
    for (s32 w = 1; w <= worldCount; ++w) {
        records += ProfileData::bonusCount(w) > 0 ? 1 : 0;
    }
    // Must match the number of records the loop below writes, as the identity block follows them
    // directly; worlds without bonus levels are left out of both, giving 3 records now.
    out.u8Value(records);
    for (s32 w = 1; w <= worldCount; ++w) {
        const s32 count = ProfileData::bonusCount(w);
        if (count == 0) {
            continue;
        }
        out.u8Value(static_cast<u8>(w));
        out.u16LE(static_cast<u16>(count));
        for (size_t n = 0; n < static_cast<size_t>(count); ++n) {
            // A level that was skipped has both bits and is stored as 3; one that was won has 1.
            const u8 flags = (data.bonusCompleted[at(w)][n] ? completedBit : 0) |
                             (data.bonusSkipped[at(w)][n] ? skippedBit : 0);
            out.u8Value(flags);
            out.u16LE(static_cast<u16>(data.bonusAttempts[at(w)][n]));
        }
    }
    if (withIdentity) {
        out.raw(identityMagic, sizeof(identityMagic));
        out.u32LE(identityVersion);
        writeText(out, data.identity.name);
        writeText(out, data.identity.secondText);
        out.u8Value(data.identity.firstFlag ? 1 : 0);
        out.u8Value(data.identity.displayModeAdopted ? 1 : 0);
    }
    return out.bytes();
}

ExtraDecode decodeExtra(const std::vector<u8>& bytes, ProfileData& data, bool withIdentity) {
    ExtraDecode result;
    ByteReader in(bytes);
    const s32 music = in.s32LE();
    const s32 sfx = in.s32LE();
    // Values are taken over only after a good read, so a file cut short keeps what came before the
    // cut and leaves the later fields as the caller had them.
    if (in.ok()) {
        data.musicVolume = music;
        data.sfxVolume = sfx;
    }
    const u8 kind = in.u8Value();
    if (in.ok()) {
        data.currentKind = kind;
    }
    for (u8& announced : data.bonusAnnounced) {
        const u8 v = in.u8Value();
        if (in.ok()) {
            announced = v != 0 ? 1 : 0;
        }
    }
    const u8 bonusWorld = in.u8Value();
    if (in.ok()) {
        data.currentBonusWorld = bonusWorld;
    }
    for (s32& level : data.bonusLevel) {
        const u16 v = in.u16LE();
        if (in.ok()) {
            level = v;
        }
    }
    // A failed read gives 0 records, so the loop below does not start.
    const u8 records = std::min<u8>(in.u8Value(), worldCount);
    std::array<bool, worldCount> seen{};
    for (u8 r = 0; r < records && in.ok(); ++r) {
        const s32 w = in.u8Value();
        const u16 count = in.u16LE();
        if (!in.ok()) {
            break;
        }
        // A record of a world that does not exist, or one seen before, is passed over
        // whole so that the records after it are read in step.
        const bool take = w >= 1 && w <= worldCount && !seen[at(w)];
        if (take) {
            seen[at(w)] = true;
        }
        for (u16 n = 0; n < count && in.ok(); ++n) {
            const u8 flags = in.u8Value();
            const u16 tries = in.u16LE();
            // The entry's three bytes are already read, so dropping it keeps the reader in step.
            // This covers counts larger than ours: for world 1 with a count of 5, entries 4 and 5
            // are read and ignored. Testing take first keeps a bad world away from the array
            // index.
            if (!in.ok() || !take || n >= ProfileData::bonusCount(w)) {
                continue;
            }
            data.bonusCompleted[at(w)][n] = (flags & completedBit) ? 1 : 0;
            data.bonusSkipped[at(w)][n] = (flags & skippedBit) ? 1 : 0;
            data.bonusAttempts[at(w)][n] = tries;
        }
    }
    // Runs before the failure check, so even partly read data ends up in range; a stored volume of
    // 40 becomes 50.
    data.correctExtra();
    if (!in.ok()) {
        result.fields = DecodeStatus::damaged;
        return result;
    }
    if (!withIdentity) {
        return result;
    }
    // A missing or newer identity is reported apart from the fields above, which stay as read.
    result.identity = readHeader(in, identityMagic, identityVersion);
    if (result.identity != DecodeStatus::ok) {
        return result;
    }
    // Filled apart from data, so an identity that fails halfway leaves the profile's own
    // unchanged.
    ProfileIdentity identity;
    const bool texts = readText(in, identity.name) && readText(in, identity.secondText);
    const u8 first = in.u8Value();
    const u8 second = in.u8Value();
    if (!texts || !in.ok()) {
        result.identity = DecodeStatus::damaged;
        return result;
    }
    identity.firstFlag = first != 0;
    identity.displayModeAdopted = second != 0;
    data.identity = identity;
    return result;
}

}  // namespace pollimo::profile
