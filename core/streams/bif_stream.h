// Binary input stream over a file of the file layer.
#pragma once

#include <memory>
#include <string>

#include "core/fs/fs.h"
#include "core/streams/bi_stream.h"

namespace kx::streams {

class BIFStream : public BIStream {
public:
    // A null file gives a stream that refuses everything.
    explicit BIFStream(std::shared_ptr<fs::File> file);
    // Opens the path for reading on the given file system.
    BIFStream(const std::string& path, s32 fileSystemId);

    u32 readRaw(void* buffer, u32 size) override;

    const std::shared_ptr<fs::File>& getFile() const { return file_; }

private:
    std::shared_ptr<fs::File> file_;
};

}  // namespace kx::streams
