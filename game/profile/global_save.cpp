/*
 * Turns the global state into a small versioned image and back, and moves that image to and from
 * disk. Loading decodes into a temporary object and takes over its values only on success, so a
 * failed load leaves the defaults set at its start. Content that does not decode is then tested
 * for a newer version, which sets a flag that save checks before it writes.
 */
#include "game/profile/global_save.h"

#include <cstring>

#include "game/profile/byte_reader.h"
#include "game/profile/byte_writer.h"
#include "game/profile/save_notices.h"

namespace pollimo::profile {

namespace {

constexpr u8 magic[4] = {'G', 'S', 'S', 0};
constexpr u32 currentVersion = 2;
constexpr s32 noSlot = 5;

// Slot 4 is neither a slot nor the marker for none, so it fails here and encode writes 5 in its
// place.
bool isSlotValue(s32 slot) {
    return (slot >= 0 && slot <= 3) || slot == noSlot;
}

}  // namespace

void GlobalSave::reset() {
    profileSlot = noSlot;
    reportedBuild = 0;
    groupMember = false;
}

// The image is 14 bytes: 4 magic, 4 version, 1 slot, 4 build, 1 member.
std::vector<u8> GlobalSave::encode(const GlobalSave& save) {
    ByteWriter out;
    out.raw(magic, sizeof(magic));
    out.u32LE(currentVersion);
    out.u8Value(static_cast<u8>(isSlotValue(save.profileSlot) ? save.profileSlot : noSlot));
    out.u32LE(save.reportedBuild);
    out.u8Value(save.groupMember ? 1 : 0);
    return out.bytes();
}

bool GlobalSave::decode(const std::vector<u8>& bytes, GlobalSave& out) {
    out.reset();
    ByteReader in(bytes);
    std::vector<u8> head;
    if (!in.bytes(sizeof(magic), head) || std::memcmp(head.data(), magic, sizeof(magic)) != 0) {
        return false;
    }
    const u32 version = in.u32LE();
    if (!in.ok() || version < 1 || version > currentVersion) {
        return false;
    }
    const s32 slot = in.u8Value();
    const u32 build = in.u32LE();
    // Version 1 images end after the build, at 13 bytes; reading a member byte there would fail
    // the reader and reject them.
    const u8 member = version >= 2 ? in.u8Value() : 0;
    // One check covers the three reads above, because a failed reader stays failed.
    if (!in.ok()) {
        return false;
    }
    // A slot byte that names no slot means no profile rather than an index out of range.
    out.profileSlot = isSlotValue(slot) ? slot : noSlot;
    out.reportedBuild = build;
    out.groupMember = member != 0;
    return true;
}

bool GlobalSave::isNewer(const std::vector<u8>& bytes) {
    ByteReader in(bytes);
    std::vector<u8> head;
    if (!in.bytes(sizeof(magic), head) || std::memcmp(head.data(), magic, sizeof(magic)) != 0) {
        return false;
    }
    const u32 version = in.u32LE();
    return in.ok() && version > currentVersion;
}

GlobalSave::LoadResult GlobalSave::loadFile(const std::string& filePath) {
    reset();
    path = filePath;
    keepFile_ = false;
    SaveFileContent content = readSaveFile(filePath);
    switch (content.status) {
        case ReadStatus::missing: return LoadResult::missing;
        case ReadStatus::unreadable: return LoadResult::unreadable;
        case ReadStatus::ok: break;
    }
    GlobalSave read;
    if (decode(content.bytes, read)) {
        profileSlot = read.profileSlot;
        reportedBuild = read.reportedBuild;
        groupMember = read.groupMember;
        return LoadResult::loaded;
    }
    // Must follow decode, which gives the same false for a newer version as for damage.
    if (isNewer(content.bytes)) {
        keepFile_ = true;
        postSaveNotice(SaveNotice::newerVersion);
        return LoadResult::newer;
    }
    return keepAside(filePath, content.bytes) ? LoadResult::damaged : LoadResult::unreadable;
}

bool GlobalSave::load(const std::string& filePath) {
    return loadFile(filePath) == LoadResult::loaded;
}

bool GlobalSave::save(const std::string& filePath) {
    if (keepFile_ && filePath == path) {
        postSaveNotice(SaveNotice::newerVersion);
        return false;
    }
    path = filePath;
    if (!writeSaveFile(filePath, encode(*this))) {
        postSaveNotice(SaveNotice::saveFailed);
        return false;
    }
    return true;
}

}  // namespace pollimo::profile
