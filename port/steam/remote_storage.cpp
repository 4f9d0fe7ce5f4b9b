#include "port/steam/remote_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <vector>

#include "port/steam/local_file.h"
#include "port/steam/user_folder.h"

namespace port::steam {

namespace {

std::string parentOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// Creates the folder and its parents; 0 or the errno that stopped it.
int makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error.value();
    }
    return std::filesystem::is_directory(folder, error) ? 0 : ENOTDIR;
}

}  // namespace

bool errnoMayPass(int error) {
    switch (error) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
        case EINTR:
        case EBUSY:
        case ETXTBSY:
        case EMFILE:
        case ENFILE:
        case ENOMEM:
        case ENOBUFS:
        case ETIMEDOUT:
        case ENOLCK:
        case ESTALE: return true;
        default: return false;
    }
}

FolderRemoteStorage::FolderRemoteStorage(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') {
        folder_.pop_back();
    }
}

std::unique_ptr<FolderRemoteStorage> FolderRemoteStorage::createInUserFolder() {
    std::string user = getUserDataFolder();
    if (user.empty()) {
        return nullptr;
    }
    return std::make_unique<FolderRemoteStorage>(user + "/remote");
}

std::string FolderRemoteStorage::pathOf(const std::string& name) const {
    if (name.empty() || folder_.empty() || name[0] == '/' || name[0] == '\\') {
        return {};
    }
    std::string path = folder_;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t sep = name.find_first_of("/\\", pos);
        std::string part = name.substr(pos, sep == std::string::npos ? sep : sep - pos);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos) {
            return {};
        }
        path += '/';
        path += part;
        if (sep == std::string::npos) {
            break;
        }
        pos = sep + 1;
    }
    return path;
}

bool FolderRemoteStorage::fileWrite(const std::string& name, const void* data, s32 size) {
    std::string path = pathOf(name);
    if (path.empty() || size < 0 || (size > 0 && !data)) {
        lastError_ = EINVAL;
        return false;
    }
    lastError_ = makeFolder(parentOf(path));
    if (lastError_ != 0) {
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    if (!writeFileAtomically(path, std::string(bytes, bytes + size))) {
        lastError_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

s32 FolderRemoteStorage::getFileSize(const std::string& name) {
    std::string path = pathOf(name);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return 0;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > std::numeric_limits<s32>::max()) {
        return -1;
    }
    return static_cast<s32>(st.st_size);
}

s32 FolderRemoteStorage::fileRead(const std::string& name, void* data, s32 size) {
    std::string path = pathOf(name);
    if (path.empty() || size < 0 || (size > 0 && !data)) {
        lastError_ = EINVAL;
        return 0;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = errno;
        return 0;
    }
    auto* out = static_cast<char*>(data);
    s32 done = 0;
    lastError_ = 0;
    while (done < size) {
        ssize_t n = ::read(fd, out + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            lastError_ = errno;
            break;
        }
        if (n == 0) {
            // The file is shorter than its size said: it changed under the reader,
            // and reading again gives the same.
            lastError_ = EIO;
            break;
        }
        done += static_cast<s32>(n);
    }
    ::close(fd);
    return done;
}

void FolderRemoteStorage::removeLeftovers() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(folder_, error), end;
    std::vector<fs::path> leftovers;
    for (; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() == ".tmp" && it->is_regular_file(error)) {
            leftovers.push_back(path);
        }
    }
    for (const fs::path& path : leftovers) {
        fs::remove(path, error);
    }
}

bool FolderRemoteStorage::fileExists(const std::string& name) {
    // Anything in the file's place counts: a folder there is a file that cannot be
    // read, never a missing one that defaults may be written over.
    std::string path = pathOf(name);
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace port::steam
