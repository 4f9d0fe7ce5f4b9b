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
    // True when something stands under the name, even when it cannot be read.
    virtual bool fileExists(const std::string& name) = 0;

    // After a failed call: true when waiting cannot mend the failure (no permission,
    // no space, a folder where the file should be...), so that no one retries it.
    // Storage that cannot tell says false.
    virtual bool lastFailureLasts() const { return false; }
    // Where the files are kept, for messages to the player; empty when unknown.
    virtual std::string location() const { return {}; }
};

// True for an errno that may pass by waiting (a busy or interrupted call, a
// descriptor or memory shortage); false for every failure that stays.
bool errnoMayPass(int error);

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
    bool lastFailureLasts() const override { return !errnoMayPass(lastError_); }
    std::string location() const override { return folder_; }
    // The errno of the last failed call; 0 after a success.
    int lastError() const { return lastError_; }

    // Removes the temporary files that interrupted writes left behind; they are
    // never a file's only copy, since a write renames its temporary over the file.
    void removeLeftovers();

private:
    // The file's OS path, or empty when the name is refused.
    std::string pathOf(const std::string& name) const;

    std::string folder_;
    int lastError_ = 0;
};

// Storage for when no user folder is known: nothing is stored and every write
// fails at once, with no retries.
class NoRemoteStorage : public RemoteStorage {
public:
    bool fileWrite(const std::string&, const void*, s32) override { return false; }
    s32 getFileSize(const std::string&) override { return 0; }
    s32 fileRead(const std::string&, void*, s32) override { return 0; }
    bool fileExists(const std::string&) override { return false; }
    bool lastFailureLasts() const override { return true; }
};

}  // namespace port::steam
