/*
 * Wraps another file system and makes chosen calls fail, so that the code under test meets an I/O
 * error at a known point. Each operation that has an Op asks shouldFail, which counts the call in
 * that Op's slot and compares the count with the plan made by failNth and failFrom. A planned
 * failure gives false, or a short count for read and write. Calls without an Op, such as seek,
 * fileCopy and the directory and path queries, go straight to the inner file system uncounted.
 */
#include "tests/support/fs/failing_file_system.h"

#include <algorithm>

namespace kx::testing {

std::shared_ptr<FailingFileSystem> FailingFileSystem::create(
    s32 id, std::unique_ptr<fs::FileSystem> inner) {
    auto fs = std::make_shared<FailingFileSystem>(id, std::move(inner));
    // Registration gets a raw pointer and no share in the ownership, so the caller must keep the
    // returned pointer for as long as the id is in use.
    if (!fs::registerFileSystem(fs.get(), id)) {
        return nullptr;
    }
    return fs;
}

FailingFileSystem::FailingFileSystem(s32 id, std::unique_ptr<fs::FileSystem> inner)
    : FileSystem(id), inner_(std::move(inner)) {}

FailingFileSystem::~FailingFileSystem() {
    // Handles are closed here and not left to the base destructor: by then inner_ is gone and a
    // call to close() no longer reaches this class's override.
    closeOpenHandles();
}

// The numbers collect in a set, so failNth(Op::write, 2) followed by failNth(Op::write, 4) fails
// both the second and the fourth write. A number the count has already passed has no effect.
void FailingFileSystem::failNth(Op op, u32 n) {
    slots_[index(op)].failAt.insert(n);
}

// There is one threshold per operation: a later call replaces it, and 0 switches it off. Numbers
// planned with failNth still apply beside it.
void FailingFileSystem::failFrom(Op op, u32 n) {
    slots_[index(op)].failFrom = n;
}

void FailingFileSystem::reset() {
    slots_ = {};
    partialBytes_ = 0;
}

bool FailingFileSystem::shouldFail(Op op) {
    Slot& slot = slots_[index(op)];
    // Counted before the comparison, so the first call is number 1, and failed calls count as
    // well. After failFrom(op, 3), calls 1 and 2 pass, and 3 and later fail until reset().
    u32 n = ++slot.calls;
    bool fail = slot.failAt.count(n) > 0 || (slot.failFrom != 0 && n >= slot.failFrom);
    if (fail) {
        ++slot.failures;
    }
    return fail;
}

bool FailingFileSystem::open(std::shared_ptr<fs::File>& file, const std::string& path, u32 mode) {
    // A planned failure stops before the inner call, so no file is created or truncated and the
    // caller's pointer stays as it was.
    return !shouldFail(Op::open) && inner_->open(file, path, mode);
}

bool FailingFileSystem::close(fs::File* raw) {
    bool fail = shouldFail(Op::close);
    // Runs whatever the plan says; short-circuiting as in open() would leave the handle open in
    // the inner file system.
    bool closed = inner_->close(raw);
    return closed && !fail;
}

u32 FailingFileSystem::read(std::shared_ptr<fs::File>& file, void* buffer, u32 size) {
    if (shouldFail(Op::read)) {
        // With partialBytes_ at 10, a failing read of 64 bytes returns at most 10. A failing read
        // of 4 can still return all 4, so the caller sees no error although the failure is
        // counted.
        return partialBytes_ > 0 ? inner_->read(file, buffer, std::min(size, partialBytes_)) : 0;
    }
    return inner_->read(file, buffer, size);
}

u32 FailingFileSystem::write(std::shared_ptr<fs::File>& file, const void* buffer, u32 size) {
    if (shouldFail(Op::write)) {
        // The bytes within the limit really reach the file, so a failed write can leave a cut-off
        // record behind for the reader to cope with.
        return partialBytes_ > 0 ? inner_->write(file, buffer, std::min(size, partialBytes_)) : 0;
    }
    return inner_->write(file, buffer, size);
}

bool FailingFileSystem::flush(std::shared_ptr<fs::File>& file) {
    return !shouldFail(Op::flush) && inner_->flush(file);
}

bool FailingFileSystem::discard(std::shared_ptr<fs::File>& file) {
    return inner_->discard(file);
}

bool FailingFileSystem::seek(std::shared_ptr<fs::File>& file, s32 offset, s32 origin) {
    return inner_->seek(file, offset, origin);
}
u32 FailingFileSystem::getPosition(std::shared_ptr<fs::File>& file) {
    return inner_->getPosition(file);
}
u32 FailingFileSystem::getLength(std::shared_ptr<fs::File>& file) {
    return inner_->getLength(file);
}
u64 FailingFileSystem::getCreationTime(std::shared_ptr<fs::File>& file) {
    return inner_->getCreationTime(file);
}
u64 FailingFileSystem::getAccessTime(std::shared_ptr<fs::File>& file) {
    return inner_->getAccessTime(file);
}
u64 FailingFileSystem::getWriteTime(std::shared_ptr<fs::File>& file) {
    return inner_->getWriteTime(file);
}
bool FailingFileSystem::openDir(std::shared_ptr<fs::Dir>& dir, const std::string& path,
                                const std::string& filter) {
    return inner_->openDir(dir, path, filter);
}
bool FailingFileSystem::closeDir(fs::Dir* raw) {
    return inner_->closeDir(raw);
}
bool FailingFileSystem::readDir(std::shared_ptr<fs::Dir>& dir, fs::DirEntry& out) {
    return inner_->readDir(dir, out);
}
bool FailingFileSystem::fileExists(const std::string& path) {
    return inner_->fileExists(path);
}
bool FailingFileSystem::fileRemove(const std::string& path) {
    return !shouldFail(Op::remove) && inner_->fileRemove(path);
}
bool FailingFileSystem::fileCopy(const std::string& source, const std::string& destination,
                                 bool failIfExists) {
    return inner_->fileCopy(source, destination, failIfExists);
}
bool FailingFileSystem::fileMove(const std::string& source, const std::string& destination,
                                 bool failIfExists) {
    // A planned failure leaves source and destination untouched.
    return !shouldFail(Op::move) && inner_->fileMove(source, destination, failIfExists);
}
bool FailingFileSystem::dirExists(const std::string& path) {
    return inner_->dirExists(path);
}
bool FailingFileSystem::createDir(const std::string& path) {
    return inner_->createDir(path);
}
bool FailingFileSystem::removeDir(const std::string& path) {
    return inner_->removeDir(path);
}
std::string FailingFileSystem::getWorkingDir() {
    return inner_->getWorkingDir();
}
bool FailingFileSystem::setWorkingDir(const std::string& path) {
    return inner_->setWorkingDir(path);
}
std::string FailingFileSystem::getApplicationDir() {
    return inner_->getApplicationDir();
}
std::string FailingFileSystem::getTempDir() {
    return inner_->getTempDir();
}
std::string FailingFileSystem::getAbsolutePath(const std::string& path) {
    return inner_->getAbsolutePath(path);
}
std::string FailingFileSystem::getRelativePath(const std::string& path) {
    return inner_->getRelativePath(path);
}
std::string FailingFileSystem::getRelativePath(const std::string& path, const std::string& base) {
    return inner_->getRelativePath(path, base);
}
char FailingFileSystem::getDirSeparator() {
    return inner_->getDirSeparator();
}
std::string FailingFileSystem::getApplicationPath() {
    return inner_->getApplicationPath();
}

}  // namespace kx::testing
