// Bounded little- and big-endian reads from an open file of the file layer.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "core/fs/fs.h"

namespace kx::audio::codec {

class FileReader {
public:
    explicit FileReader(std::shared_ptr<fs::File> file) : file_(std::move(file)) {}

    bool isOpen() const { return file_ != nullptr; }
    const std::shared_ptr<fs::File>& file() const { return file_; }

    // False on a short read.
    bool read(void* data, u32 size) { return file_ && size == file_->read(data, size); }
    bool readU16(u16& value);
    bool readU32(u32& value);
    bool readS16(s16& value);
    bool readTag(char (&tag)[4]) { return read(tag, 4); }
    // Moves on by size bytes; false when that passes the end of the file.
    bool skip(u32 size);
    bool seekTo(u32 position);
    u32 position() { return file_ ? file_->getPosition() : 0; }
    u32 length() { return file_ ? file_->getLength() : 0; }
    // Bytes between the position and the end of the file.
    u32 remaining();

private:
    std::shared_ptr<fs::File> file_;
};

inline bool tagIs(const char (&tag)[4], const char* expected) {
    return tag[0] == expected[0] && tag[1] == expected[1] && tag[2] == expected[2] &&
           tag[3] == expected[3];
}

}  // namespace kx::audio::codec
