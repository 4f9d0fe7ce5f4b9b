#include "game/profile/save_files.h"

#include "core/fs/fs.h"

namespace pollimo::profile {

namespace {

// Far above any save file; a larger one is not read into memory.
constexpr u32 maxSaveBytes = 16u * 1024 * 1024;

}  // namespace

SaveFileContent readSaveFile(const std::string& path) {
    SaveFileContent content;
    if (!kx::fs::fileExists(path, saveFileSystem)) {
        return content;
    }
    content.status = ReadStatus::unreadable;
    std::shared_ptr<kx::fs::File> file = kx::fs::open(path, kx::fs::openmode::read, saveFileSystem);
    if (!file) {
        return content;
    }
    const u32 length = file->getLength();
    if (length > maxSaveBytes) {
        return content;
    }
    if (length == 0) {
        // A read-only open also comes back empty when the storage could not read the
        // file. An open for reading and writing fails in that case instead, so it tells
        // an empty file from a failed read; its content is dropped, never stored back.
        kx::fs::release(file);
        std::shared_ptr<kx::fs::File> probe =
            kx::fs::open(path, kx::fs::openmode::readWrite, saveFileSystem);
        if (!probe || probe->getLength() != 0) {
            return content;
        }
        kx::fs::discard(probe);
        kx::fs::release(probe);
        content.status = ReadStatus::ok;
        return content;
    }
    content.bytes.resize(length);
    if (file->read(content.bytes.data(), length) != length) {
        content.bytes.clear();
        return content;
    }
    content.status = ReadStatus::ok;
    return content;
}

bool writeSaveFile(const std::string& path, const std::vector<u8>& bytes) {
    std::shared_ptr<kx::fs::File> file =
        kx::fs::open(path, kx::fs::openmode::write, saveFileSystem);
    if (!file) {
        return false;
    }
    const u32 length = static_cast<u32>(bytes.size());
    if (length > 0 && file->write(bytes.data(), length) != length) {
        kx::fs::discard(file);
        kx::fs::release(file);
        return false;
    }
    return kx::fs::release(file);
}

std::string keptAsidePath(const std::string& path) {
    return path + ".damaged";
}

std::string backupPath(const std::string& path) {
    return path + ".bak";
}

bool keepAside(const std::string& path, const std::vector<u8>& bytes) {
    return bytes.empty() || writeSaveFile(keptAsidePath(path), bytes);
}

}  // namespace pollimo::profile
