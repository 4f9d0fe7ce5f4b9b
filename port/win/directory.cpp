/*
 * Reads and changes the process's working directory and finds the running executable through
 * Linux's /proc, with failure shown by the return value.
 */
#include "port/win/directory.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace port::win {

bool getCurrentDirectory(std::string& out) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::current_path(ec);
    if (ec) {
        return false;
    }
    out = p.string();
    return true;
}

bool setCurrentDirectory(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return ::chdir(native.c_str()) == 0;
}

std::string getModulePath() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string getModuleDir() {
    std::string path = getModulePath();
    size_t slash = path.rfind('/');
    // The cut keeps the slash, so "/opt/game/run" gives "/opt/game/"; an empty path has no slash
    // and stays empty.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace port::win
