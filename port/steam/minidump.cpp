#include "port/steam/minidump.h"

#include <fcntl.h>
#include <unistd.h>

#include <execinfo.h>

#include <cstdio>
#include <cstring>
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

namespace {

// Filled before any signal arrives; the handler only reads them.
char signalPath[4096];
char signalHead[64];

void writeRaw(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) {
            return;
        }
        text += n;
        left -= size_t(n);
    }
}

}  // namespace

bool prepareSignalMiniDump(kx::u32 buildId) {
    std::string folder = service().running ? service().folder : service().lastFolder;
    if (folder.empty()) {
        folder = defaultDataFolder();
    }
    if (folder.empty() || !ensureFolder(folder)) {
        return false;
    }
    const int n = std::snprintf(signalPath, sizeof signalPath, "%scrash-%u-P%ld.txt", folder.c_str(),
                                buildId, static_cast<long>(::getpid()));
    if (n <= 0 || size_t(n) >= sizeof signalPath) {
        signalPath[0] = '\0';
        return false;
    }
    std::snprintf(signalHead, sizeof signalHead, "build %u\n", buildId);
    // The first backtrace loads the unwinder, which must not happen in a handler.
    void* frames[4];
    ::backtrace(frames, 4);
    return true;
}

bool writeSignalMiniDump(int signalNumber, const char* text) {
    if (signalPath[0] == '\0') {
        return false;
    }
    const int fd = ::open(signalPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    char code[] = "exception code 0x00000000\n";
    const char* digits = "0123456789ABCDEF";
    const unsigned value = unsigned(signalNumber);
    for (int i = 0; i < 8; ++i) {
        code[17 + i] = digits[(value >> (28 - 4 * i)) & 0xF];
    }
    writeRaw(fd, signalHead);
    writeRaw(fd, code);
    if (text) {
        writeRaw(fd, text);
    }
    writeRaw(fd, "call stack:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::fsync(fd);
    ::close(fd);
    return true;
}

std::string signalMiniDumpPath() {
    return signalPath;
}

std::string lastMiniDumpPath() {
    return lastPath();
}

}  // namespace port::steam
