// Reading a whole file into a content buffer (internal to the file layer).
#pragma once

#include <memory>

#include "core/code/types.h"
#include "core/fs/fs.h"

namespace kx::fs {

// Reads length bytes from the file's current position into a new buffer of memory
// category 4. Null when length is 0, does not fit a buffer, or the read comes back short.
std::shared_ptr<code::Buffer> readContent(File& file, u32 length);

}  // namespace kx::fs
