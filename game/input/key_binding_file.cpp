/*
 * Turns an action map into the bytes of a bindings file and back. Both directions walk the same
 * record order, so a change to one side needs the same change in the other. Encoding collects the
 * records in a buffer of their own, because the count that goes in front of them is known only at
 * the end.
 */
#include "game/input/key_binding_file.h"

#include <algorithm>

#include "game/profile/byte_reader.h"
#include "game/profile/byte_writer.h"

namespace pollimo::input {

std::vector<u8> encodeKeyBindings(const kx::input::ActionMap& bindings) {
    profile::ByteWriter records;
    u8 count = 0;
    for (const auto& [name, keys] : bindings) {
        // Skipped actions are not counted, so the count still matches the records; an action
        // without keys is absent after a round trip.
        if (keys.empty() || count == 255 || name.size() > 0xFFFF) {
            continue;
        }
        const size_t keyCount = std::min<size_t>(keys.size(), 255);
        const size_t size = 2 + name.size() + 1 + keyCount;
        // The leading 1 is the count byte. A record that does not fit is passed over, but a later,
        // shorter one may still go in.
        if (1 + records.size() + size > maxKeyBindingFileBytes) {
            continue;
        }
        records.u16BE(static_cast<u16>(name.size()));
        records.raw(name.data(), name.size());
        records.u8Value(static_cast<u8>(keyCount));
        records.raw(keys.data(), keyCount);
        ++count;
    }
    std::vector<u8> out;
    out.reserve(1 + records.size());
    out.push_back(count);
    out.insert(out.end(), records.bytes().begin(), records.bytes().end());
    return out;
}

bool decodeKeyBindings(const std::vector<u8>& bytes, kx::input::ActionMap& out) {
    out.clear();
    profile::ByteReader in(bytes);
    const u8 count = in.u8Value();
    for (u8 i = 0; i < count && in.ok(); ++i) {
        std::vector<u8> name;
        std::vector<u8> keys;
        const u16 length = in.u16BE();
        if (!in.bytes(length, name)) {
            break;
        }
        const u8 keyCount = in.u8Value();
        if (!in.bytes(keyCount, keys)) {
            break;
        }
        out[std::string(name.begin(), name.end())] = keys;
    }
    return in.ok();
}

}  // namespace pollimo::input
