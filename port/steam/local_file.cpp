#include "port/steam/local_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace port::steam {

bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::string data;
    char buf[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ok = false;
            break;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (ok) {
        out = std::move(data);
    }
    return ok;
}

bool fileHolds(const std::string& path, const std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<size_t>(st.st_size) == content.size();
    char buf[4096];
    size_t done = 0;
    while (same && done < content.size()) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, content.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        same = n > 0 && std::memcmp(buf, content.data() + done, static_cast<size_t>(n)) == 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    ::close(fd);
    return same;
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    // Most saves store what is there already; the old file, written through here, is on
    // the disk already, so only a change costs the syncs.
    if (fileHolds(path, content)) {
        return true;
    }
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        const std::string dir = std::filesystem::path(path).parent_path().string();
        const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
    }
    if (ok) {
        error = errno;
    }
    ::unlink(temp.c_str());
    // The caller tells lasting failures from passing ones by errno.
    errno = error;
    return false;
}

}  // namespace port::steam
