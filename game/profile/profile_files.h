// The byte layouts of a profile's progress file (".sav") and extra file ("_extra.sav").
#pragma once

#include <vector>

#include "game/common/types.h"
#include "game/profile/profile_data.h"

namespace pollimo::profile {

enum class DecodeStatus {
    ok,
    damaged,  // cut short, wrong magic or an unknown version
    newer,    // a version after ours: another build's file, never to be overwritten unseen
};

inline constexpr size_t savFileSize = 527;
// Identity texts are stored as at most this many bytes of UTF-16LE.
inline constexpr size_t maxIdentityTextBytes = 128;

std::vector<u8> encodeSav(const ProfileData& data);
// Fills the progress fields in file order; on anything but ok the caller resets them.
DecodeStatus decodeSav(const std::vector<u8>& bytes, ProfileData& data);

// The extra fields, then the identity block when withIdentity.
std::vector<u8> encodeExtra(const ProfileData& data, bool withIdentity);

struct ExtraDecode {
    DecodeStatus fields = DecodeStatus::ok;
    // Only looked at when the fields were read whole and an identity was asked for.
    DecodeStatus identity = DecodeStatus::ok;
};
// Reads over the extra defaults already in data. Fields read before a cut stay; the
// identity is read only after complete fields.
ExtraDecode decodeExtra(const std::vector<u8>& bytes, ProfileData& data, bool withIdentity);

// The stored form of an identity text: at most 64 UTF-16 units, never ending inside a
// surrogate pair.
std::wstring cutIdentityText(const std::wstring& text);

}  // namespace pollimo::profile
