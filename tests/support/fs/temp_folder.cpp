/*
 * Gives a test its own folder on disk: the constructor makes it under a unique name, the file
 * methods take names below it, and the destructor deletes the tree.
 */
#include "tests/support/fs/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kx::testing {

TempFolder::TempFolder() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    std::string pattern = (base.empty() ? std::string("/tmp") : base) + "/kx-test-XXXXXX";
    // mkdtemp fills in the six X's in place, hence the writable buffer. If it fails, path_ stays
    // empty.
    if (char* made = ::mkdtemp(pattern.data())) {
        path_ = made;
    }
}

TempFolder::~TempFolder() {
    // An empty path means no folder was made. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

std::string TempFolder::winPath() const {
    std::string win = path_ + "/";
    // For example, /tmp/kx-test-a1b2c3 becomes \tmp\kx-test-a1b2c3\.
    std::replace(win.begin(), win.end(), '/', '\\');
    return win;
}

void TempFolder::writeFile(const std::string& name, const std::string& content) const {
    std::filesystem::path file = std::filesystem::path(path_) / name;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TempFolder::readFile(const std::string& name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& name) const {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path_) / name, error);
}

}  // namespace kx::testing
