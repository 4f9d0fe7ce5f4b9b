/*
 * Feeds the binary reader from a shared file object; both constructors end in the one that checks
 * for null.
 */
#include "core/streams/bif_stream.h"

namespace kx::streams {

BIFStream::BIFStream(std::shared_ptr<fs::File> file) : file_(std::move(file)) {
    if (!file_) {
        setState(stateRefused);
    }
}

BIFStream::BIFStream(const std::string& path, s32 fileSystemId)
    : BIFStream(fs::open(path, fs::openmode::read, fileSystemId)) {}

u32 BIFStream::readRaw(void* buffer, u32 size) {
    // Without a file, 0 bytes arrive even after the state was reset.
    return file_ ? file_->read(buffer, size) : 0;
}

}  // namespace kx::streams
