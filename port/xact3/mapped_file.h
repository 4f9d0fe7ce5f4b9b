// A whole file mapped read-only into memory (the wave banks).
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"

namespace kx::port::xact3 {

class MappedFile {
public:
    // Null when the file cannot be opened or mapped. Paths in the engine's
    // form, resolved like the data files.
    static std::unique_ptr<MappedFile> open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const u8* data() const { return data_; }
    size_t size() const { return size_; }

private:
    MappedFile(const u8* data, size_t size) : data_(data), size_(size) {}
    const u8* data_;
    size_t size_;
};

}  // namespace kx::port::xact3
