// Remote storage of the store client as the Steam file system uses it: whole files
// stored by name. The local service keeps them in a folder.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"

namespace port::steam {

using kx::s32;

class RemoteStorage {
public:
    virtual ~RemoteStorage() = default;

    // True when the whole content was stored.
    virtual bool fileWrite(const std::string& name, const void* data, s32 size) = 0;
    // The stored size; 0 for a missing file; -1 when a stored file cannot be sized or
    // is larger than the 32-bit size holds.
    virtual s32 getFileSize(const std::string& name) = 0;
    // The number of bytes read; equal to size on success.
    virtual s32 fileRead(const std::string& name, void* data, s32 size) = 0;
    virtual bool fileExists(const std::string& name) = 0;
};

// Remote storage in a folder of the file system. Names may use '/' or '\' for
// subfolders; names that could leave the folder (absolute, empty, "." or ".."
// components) are refused. Every write is atomic: a temporary file is written,
// synced and renamed over the old one, so a failed write leaves the old content.
class FolderRemoteStorage : public RemoteStorage {
public:
    explicit FolderRemoteStorage(std::string folder);

    // Storage in the "remote" folder of the user's data folder; null when there is none.
    static std::unique_ptr<FolderRemoteStorage> createInUserFolder();

    const std::string& getFolder() const { return folder_; }

    bool fileWrite(const std::string& name, const void* data, s32 size) override;
    s32 getFileSize(const std::string& name) override;
    s32 fileRead(const std::string& name, void* data, s32 size) override;
    bool fileExists(const std::string& name) override;

private:
    // The file's OS path, or empty when the name is refused.
    std::string pathOf(const std::string& name) const;

    std::string folder_;
};

}  // namespace port::steam
