// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
#pragma once

#include <string>

namespace kx::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The OS path, without a trailing '/'.
    const std::string& path() const { return path_; }
    // The same path in the Windows file system's own form, ending with '\'.
    std::string winPath() const;

    // Writes a file below the folder (parents created); the relative name uses '/'.
    void writeFile(const std::string& name, const std::string& content) const;
    // The content of a file below the folder; empty when it cannot be read.
    std::string readFile(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace kx::testing
