#include "core/fs/file_content.h"

namespace kx::fs {

// Filled in once the tagged buffer is available.
std::shared_ptr<code::Buffer> readContent(File&, u32) { return nullptr; }

}  // namespace kx::fs
