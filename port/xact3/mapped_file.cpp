/*
 * Maps a regular, non-empty file read-only and unmaps it when the object goes.
 */
#include "port/xact3/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "port/win/file.h"

namespace kx::port::xact3 {

std::unique_ptr<MappedFile> MappedFile::open(const std::string& path) {
    const std::string native = ::port::win::toOsPath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // A zero-length mapping is an error in mmap, so empty files are turned away here along with
    // directories and devices.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (view == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const u8*>(view), size));
}

// Needs no null check, because open() builds the object only after mmap succeeded.
MappedFile::~MappedFile() {
    munmap(const_cast<u8*>(data_), size_);
}

}  // namespace kx::port::xact3
