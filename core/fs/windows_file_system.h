// The file system over the operating system's files (registered as id 0): data files
// are read through it, and the Steam file system keeps its local saves through it.
#pragma once

#include <memory>
#include <string>

#include "core/fs/fs.h"

namespace kx::fs {

// Adds no data members of its own: whatever belongs to an open file or listing hangs from the File
// or Dir, so one instance serves any number of them.
class WindowsFileSystem : public FileSystem {
public:
    // Constructs and registers under id; null when the id is taken.
    static std::shared_ptr<FileSystem> create(s32 id);

    // Public because std::make_shared in create has to reach it; registering under the id is a
    // step of create.
    explicit WindowsFileSystem(s32 id) : FileSystem(id) {}
    ~WindowsFileSystem() override;

    bool supportsFeature1() override { return true; }
    bool supportsFeature3() override { return true; }
    bool open(std::shared_ptr<File>& file, const std::string& path, u32 mode) override;
    // False also when nothing was open.
    bool close(File* raw) override;
    u32 read(std::shared_ptr<File>& file, void* buffer, u32 size) override;
    u32 write(std::shared_ptr<File>& file, const void* buffer, u32 size) override;
    // SteamFileSystem calls this before it renames a freshly written save, so the content is
    // pushed out before the new name points to it.
    bool flush(std::shared_ptr<File>& file) override;
    bool seek(std::shared_ptr<File>& file, s32 offset, s32 origin) override;
    u32 getPosition(std::shared_ptr<File>& file) override;
    u32 getLength(std::shared_ptr<File>& file) override;
    u64 getCreationTime(std::shared_ptr<File>& file) override;
    u64 getAccessTime(std::shared_ptr<File>& file) override;
    u64 getWriteTime(std::shared_ptr<File>& file) override;
    bool openDir(std::shared_ptr<Dir>& dir, const std::string& path,
                 const std::string& filter) override;
    bool closeDir(Dir* raw) override;
    // Leaves out untouched when it returns false.
    bool readDir(std::shared_ptr<Dir>& dir, DirEntry& out) override;
    bool fileExists(const std::string& path) override;
    bool fileRemove(const std::string& path) override;
    bool fileCopy(const std::string& source, const std::string& destination,
                  bool failIfExists) override;
    bool fileMove(const std::string& source, const std::string& destination,
                  bool failIfExists) override;
    bool dirExists(const std::string& path) override;
    bool createDir(const std::string& path) override;
    bool removeDir(const std::string& path) override;
    std::string getWorkingDir() override;
    bool setWorkingDir(const std::string& path) override;
    std::string getApplicationDir() override;
    std::string getTempDir() override;
    std::string getAbsolutePath(const std::string& path) override;
    std::string getRelativePath(const std::string& path) override;
    // Both arguments are made absolute first, so either may be relative to the working directory.
    std::string getRelativePath(const std::string& path, const std::string& base) override;
    // SteamFileSystem's storeLocal splits paths at this character when it creates missing folders.
    char getDirSeparator() override { return '\\'; }
    std::string getApplicationPath() override;
};

}  // namespace kx::fs
