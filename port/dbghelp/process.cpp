/*
 * Answers questions about the running process from the system itself: the dynamic loader for the
 * loaded images, /proc/self for the executable and the tracer, and the C library for the rest.
 * listModules hands its vector through dl_iterate_phdr to addModule, which appends one entry per
 * readable image and asks executablePath for the one that comes without a name. No state is kept
 * between calls, so each answer is read afresh.
 */
#include "port/dbghelp/process.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kx::port::dbghelp {

namespace {

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns 0 on every path, also for a skipped image, because any other value would end
// dl_iterate_phdr early.
int addModule(dl_phdr_info* info, std::size_t, void* data) {
    auto& modules = *static_cast<std::vector<ModuleInfo>*>(data);
    ModuleInfo module;
    // The executable is listed first and without a name.
    module.path = (info->dlpi_name && info->dlpi_name[0]) ? info->dlpi_name
                  : modules.empty()                       ? executablePath()
                                                          : std::string();
    // The vDSO and other images without a file cannot be read for symbols.
    if (module.path.empty() || access(module.path.c_str(), R_OK) != 0) {
        return 0;
    }
    module.name = baseName(module.path);
    module.base = info->dlpi_addr;
    // Starts at the highest address so that the first loadable segment lowers it. Segments at 0x0
    // (0x1000 bytes) and 0x2000 (0x500 bytes) give low 0, high 0x2500 and size 0x2500; without a
    // loadable segment high stays 0 and the size becomes 0.
    ElfW(Addr) low = ~ElfW(Addr)(0);
    ElfW(Addr) high = 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) {
            continue;
        }
        if (ph.p_vaddr < low) {
            low = ph.p_vaddr;
        }
        if (ph.p_vaddr + ph.p_memsz > high) {
            high = ph.p_vaddr + ph.p_memsz;
        }
    }
    module.size = high > low ? high - low : 0;
    modules.push_back(std::move(module));
    return 0;
}

}  // namespace

std::vector<ModuleInfo> listModules() {
    std::vector<ModuleInfo> modules;
    dl_iterate_phdr(addModule, &modules);
    return modules;
}

std::string executablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) {
            return {};
        }
        // readlink cuts a long path without an error and adds no terminator, so a full buffer may
        // hold a shortened path. It is doubled, 256 to 512 and so on, until a byte is left over.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string currentDirectory() {
    // With a null buffer and size 0, glibc allocates the result to fit, and the caller has to free
    // it.
    char* dir = getcwd(nullptr, 0);
    if (!dir) {
        return {};
    }
    std::string result(dir);
    std::free(dir);
    return result;
}

bool environmentVariable(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (!v) {
        return false;
    }
    value = v;
    return true;
}

bool debuggerPresent() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return false;
    }
    bool traced = false;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            // 10 is the length of "TracerPid:"; strtol skips the white space after it, and a
            // tracer id of 0 means that nobody traces the process.
            traced = std::strtol(line + 10, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

}  // namespace kx::port::dbghelp
