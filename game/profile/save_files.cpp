#include "game/profile/save_files.h"

#include <utility>

#include "core/fs/fs.h"
#include "core/thread/thread.h"

namespace pollimo::profile {

namespace {

// Far above any save file; a larger one is not read into memory.
constexpr u32 maxSaveBytes = 16u * 1024 * 1024;

struct BackgroundWrite {
    kx::thread::ThreadPtr thread;
    std::function<void()> job;
};

BackgroundWrite& background() {
    static BackgroundWrite running;
    return running;
}

thread_local bool onSaveWorker = false;

u32 runBackgroundJob(void* parameter) {
    onSaveWorker = true;
    static_cast<BackgroundWrite*>(parameter)->job();
    return 0;
}

// The worker's own reads and writes go on; everyone else waits for it.
void waitUnlessWorker() {
    if (!onSaveWorker) {
        waitForBackgroundWrites();
    }
}

bool store(const std::string& path, const std::vector<u8>& bytes) {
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

}  // namespace

void writeInBackground(std::function<void()> job) {
    waitUnlessWorker();
    BackgroundWrite& running = background();
    running.job = std::move(job);
    running.thread =
        kx::thread::create(runBackgroundJob, &running, false, 0, port::win::kPriorityNormal);
    if (!running.thread) {
        // No thread to be had: the caller waits for the files as before.
        running.job();
        running.job = nullptr;
    }
}

void waitForBackgroundWrites() {
    BackgroundWrite& running = background();
    if (running.thread) {
        kx::thread::wait(running.thread);
        running.thread.reset();
        running.job = nullptr;
    }
}

SaveFileContent readSaveFile(const std::string& path) {
    waitUnlessWorker();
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
    waitUnlessWorker();
    return store(path, bytes);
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
