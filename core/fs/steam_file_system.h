// The file system of the save files (registered as id 1): whole files held in
// memory, loaded at open and stored at close, either in the store client's remote
// storage or under the application's folder through file system 0.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/fs/fs.h"

namespace port::steam {
class RemoteStorage;
}

namespace kx::fs {

class SteamFileSystem : public FileSystem {
public:
    // Waits between retries of remote storage; tests replace it.
    using SleepFunction = std::function<void(u32 milliseconds)>;

    // Constructs and registers under id; null when the id is taken. remoteStorage may
    // be null (local files) and must outlive the file system.
    static std::shared_ptr<FileSystem> create(s32 id, port::steam::RemoteStorage* remoteStorage,
                                              SleepFunction sleep = {});

    SteamFileSystem(s32 id, port::steam::RemoteStorage* remoteStorage, SleepFunction sleep = {});
    ~SteamFileSystem() override;

    bool supportsFeature1() override { return true; }
    bool open(std::shared_ptr<File>& file, const std::string& path, u32 mode) override;
    // False when the content could not be stored; the stored file then keeps its old content.
    bool close(File* raw) override;
    u32 read(std::shared_ptr<File>& file, void* buffer, u32 size) override;
    u32 write(std::shared_ptr<File>& file, const void* buffer, u32 size) override;
    bool discard(std::shared_ptr<File>& file) override;
    bool seek(std::shared_ptr<File>& file, s32 offset, s32 origin) override;
    u32 getPosition(std::shared_ptr<File>& file) override;
    u32 getLength(std::shared_ptr<File>& file) override;
    bool fileExists(const std::string& path) override;

    // Repetitions after a failed remote call, and the wait before repetition n (1-based).
    // A failure the storage knows to last (no permission, no space...) is not repeated.
    static constexpr u32 retryCount = 19;
    static constexpr u32 retryWait(u32 n) { return 250 * n; }
    // Files are held whole in memory: a larger one is not loaded (its open for
    // writing fails, a read-only open comes back empty).
    static constexpr u32 maxContentBytes = 16u * 1024 * 1024;

    // Where the files are kept, for messages to the player: the storage's folder, or
    // the application's folder for local files; empty when unknown.
    std::string getLocation() const;

private:
    std::string localPath(const std::string& name) const;
    bool withRetries(const std::function<bool()>& attempt);

    port::steam::RemoteStorage* remoteStorage_;
    SleepFunction sleep_;
};

}  // namespace kx::fs
