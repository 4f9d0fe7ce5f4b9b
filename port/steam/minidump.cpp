#include "port/steam/minidump.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "port/dbghelp/stack_text.h"
#include "port/steam/local_file.h"
#include "port/steam/service.h"
#include "port/steam/user_folder.h"

namespace port::steam {

namespace {

std::string& comment() {
    static std::string c;
    return c;
}

std::string& lastPath() {
    static std::string p;
    return p;
}

bool writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void setMiniDumpComment(const std::string& text) {
    comment() = text;
}

bool writeMiniDump(kx::u32 exceptionCode, const void* /*exceptionInfo*/, kx::u32 buildId) {
    std::string folder = service().running ? service().folder : service().lastFolder;
    if (folder.empty()) {
        folder = defaultDataFolder();
    }
    if (folder.empty() || !ensureFolder(folder)) {
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[96];
    std::snprintf(name, sizeof name, "crash-%u-%04d%02d%02d-%02d%02d%02d-P%ld.txt", buildId,
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<long>(::getpid()));
    const std::string path = folder + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    char head[128];
    std::snprintf(head, sizeof head, "build %u\nexception code 0x%08X\n", buildId, exceptionCode);
    bool ok = writeAll(fd, head) && writeAll(fd, comment()) &&
              writeAll(fd, comment().empty() || comment().back() == '\n' ? "" : "\n") &&
              writeAll(fd, "call stack:\n") && writeAll(fd, kx::port::dbghelp::describeStack(64));
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        lastPath() = path;
    }
    return ok;
}

std::string lastMiniDumpPath() {
    return lastPath();
}

}  // namespace port::steam
