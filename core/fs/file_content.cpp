#include "core/fs/file_content.h"

#include <limits>

#include "core/code/buffer.h"

namespace kx::fs {

namespace {
constexpr s32 contentCategory = 4;
}

std::shared_ptr<code::Buffer> readContent(File& file, u32 length) {
    if (length == 0 || length > static_cast<u32>(std::numeric_limits<s32>::max())) {
        return nullptr;
    }
    auto content = std::make_shared<code::Buffer>(static_cast<s32>(length), contentCategory, 0);
    if (content->isEmpty()) {
        return nullptr;
    }
    // A short read would hand out a buffer with unread bytes in it.
    if (file.read(content->getData(), length) != length) {
        return nullptr;
    }
    return content;
}

}  // namespace kx::fs
