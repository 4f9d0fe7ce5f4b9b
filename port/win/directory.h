// Working directory and the program's own path.
#pragma once

#include <string>

namespace port::win {

// The current directory without a trailing separator; false when it cannot be read.
bool getCurrentDirectory(std::string& out);

// Changes the current directory; '\' in the path counts as a separator.
bool setCurrentDirectory(const std::string& path);

// Full path of the running executable; empty when it cannot be read.
std::string getModulePath();

// Folder of the running executable, ending with '/'; empty when unknown.
std::string getModuleDir();

}  // namespace port::win
