// A file system for fault tests: it forwards every call to another file system and
// fails the calls it is told to (the n-th open, read, write, flush, close, move or
// remove, or every one from the n-th on). Registrable under any id.
#pragma once

#include <array>
#include <memory>
#include <set>

#include "core/fs/fs.h"

namespace kx::testing {

class FailingFileSystem : public fs::FileSystem {
public:
    enum class Op { open, read, write, flush, close, move, remove, count };

    // Constructs around inner (which stays unregistered) and registers under id; null
    // when the id is taken.
    static std::shared_ptr<FailingFileSystem> create(s32 id, std::unique_ptr<fs::FileSystem> inner);

    FailingFileSystem(s32 id, std::unique_ptr<fs::FileSystem> inner);
    ~FailingFileSystem() override;

    // Counting starts at 1 with the next call after reset() or construction.
    void failNth(Op op, u32 n);
    void failFrom(Op op, u32 n);
    // A failing read or write still moves up to this many bytes before it stops (a
    // short transfer rather than none); 0 by default.
    void setPartialBytes(u32 bytes) { partialBytes_ = bytes; }
    // Clears the planned failures, the counts and the partial transfers.
    void reset();
    u32 calls(Op op) const { return slots_[index(op)].calls; }
    u32 failures(Op op) const { return slots_[index(op)].failures; }

    fs::FileSystem& inner() { return *inner_; }

    bool open(std::shared_ptr<fs::File>& file, const std::string& path, u32 mode) override;
    // A failed close still releases the handle's record: only the result is false.
    bool close(fs::File* raw) override;
    u32 read(std::shared_ptr<fs::File>& file, void* buffer, u32 size) override;
    u32 write(std::shared_ptr<fs::File>& file, const void* buffer, u32 size) override;
    bool flush(std::shared_ptr<fs::File>& file) override;
    bool discard(std::shared_ptr<fs::File>& file) override;
    bool seek(std::shared_ptr<fs::File>& file, s32 offset, s32 origin) override;
    u32 getPosition(std::shared_ptr<fs::File>& file) override;
    u32 getLength(std::shared_ptr<fs::File>& file) override;
    u64 getCreationTime(std::shared_ptr<fs::File>& file) override;
    u64 getAccessTime(std::shared_ptr<fs::File>& file) override;
    u64 getWriteTime(std::shared_ptr<fs::File>& file) override;
    bool openDir(std::shared_ptr<fs::Dir>& dir, const std::string& path,
                 const std::string& filter) override;
    bool closeDir(fs::Dir* raw) override;
    bool readDir(std::shared_ptr<fs::Dir>& dir, fs::DirEntry& out) override;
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
    std::string getRelativePath(const std::string& path, const std::string& base) override;
    char getDirSeparator() override;
    std::string getApplicationPath() override;

private:
    struct Slot {
        u32 calls = 0;
        u32 failures = 0;
        u32 failFrom = 0;  // 0: none
        std::set<u32> failAt;
    };

    static size_t index(Op op) { return static_cast<size_t>(op); }
    // Counts a call; true when it is to fail.
    bool shouldFail(Op op);

    std::unique_ptr<fs::FileSystem> inner_;
    std::array<Slot, static_cast<size_t>(Op::count)> slots_;
    u32 partialBytes_ = 0;
};

}  // namespace kx::testing
