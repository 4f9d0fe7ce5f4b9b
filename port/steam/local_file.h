// Whole-file reads and atomic writes for the local service's own files.
#pragma once

#include <string>

namespace port::steam {

// False when the file is missing, unreadable or larger than maxBytes.
bool readWholeFile(const std::string& path, size_t maxBytes, std::string& out);

// True when path is a regular file holding exactly content.
bool fileHolds(const std::string& path, const std::string& content);

// Writes a temporary file beside the target, flushes it to disk and renames
// it over the target, so a reader sees the old or the new content, never a
// part. False on any failure (the target is then unchanged), with errno
// telling what failed. A target that holds the content already is left untouched.
bool writeFileAtomically(const std::string& path, const std::string& content);

}  // namespace port::steam
