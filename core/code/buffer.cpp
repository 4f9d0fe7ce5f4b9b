/*
 * Allocates or wraps a byte block; the ownership flag, set by whichever constructor ran, decides
 * whether the destructor frees it.
 */
#include "core/code/buffer.h"

#include "core/mem/mem.h"

namespace kx::code {

Buffer::Buffer(s32 size, s32 category, u32 extra) : owned_(true) {
    if (size > 0) {
        data_ = mem::malloc(static_cast<u32>(size), category, 0, extra);
        if (data_) {
            size_ = size;
        }
    }
}

Buffer::Buffer(void* data, s32 size) : data_(data), size_(data ? size : 0), owned_(false) {}

Buffer::~Buffer() {
    if (owned_) {
        mem::free(data_, mem::kCategoryDefault);
    }
}

}  // namespace kx::code
