// A file system over files held in memory, registered under an id for the test's lifetime.
// Tests change, cut or remove files between operations to see how readers cope.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fs/fs.h"

namespace kx::test {

class MemoryFileSystem : public fs::FileSystem {
public:
    explicit MemoryFileSystem(s32 id = 0);
    ~MemoryFileSystem() override;

    bool registered() const { return isRegistered(); }
    void put(const std::string& path, std::vector<u8> bytes) { files_[path] = std::move(bytes); }
    void put(const std::string& path, const std::string& text) {
        files_[path] = std::vector<u8>(text.begin(), text.end());
    }
    std::vector<u8>* find(const std::string& path);
    void remove(const std::string& path) { files_.erase(path); }
    u32 opens() const { return opens_; }

    bool open(std::shared_ptr<fs::File>& file, const std::string& path, u32 mode) override;
    bool close(fs::File* raw) override;
    u32 read(std::shared_ptr<fs::File>& file, void* buffer, u32 size) override;
    u32 write(std::shared_ptr<fs::File>& file, const void* buffer, u32 size) override;
    bool seek(std::shared_ptr<fs::File>& file, s32 offset, s32 origin) override;
    u32 getPosition(std::shared_ptr<fs::File>& file) override;
    u32 getLength(std::shared_ptr<fs::File>& file) override;
    bool fileExists(const std::string& path) override;

private:
    struct Handle {
        std::string path;
        u32 position = 0;
    };

    std::map<std::string, std::vector<u8>> files_;
    u32 opens_ = 0;
};

}  // namespace kx::test
