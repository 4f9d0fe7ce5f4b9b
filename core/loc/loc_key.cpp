#include "core/loc/loc_key.h"

namespace kx::loc {

u32 hashKey(const std::string& id) {
    u32 a = 0;
    u32 b = 63689;
    for (char c : id) {
        // Bytes count as signed, as the tables were written with them.
        a = a * b + static_cast<u32>(static_cast<s32>(static_cast<s8>(c)));
        b *= 378551;
    }
    return a & 0x7FFFFFFF;
}

s32 makeLanguageCode(const std::string& code) {
    const s32 first = code.size() > 0 ? static_cast<u8>(code[0]) : 0;
    const s32 second = code.size() > 1 ? static_cast<u8>(code[1]) : 0;
    return second * 256 + first;
}

}  // namespace kx::loc
