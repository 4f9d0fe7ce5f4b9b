// A block of bytes in memory that either owns its bytes (allocated through
// kx::mem with a category) or wraps bytes owned elsewhere.
#pragma once

#include "core/code/types.h"
#include "core/code/uncopyable.h"

namespace kx::code {

// Not copyable: a copy of an owning buffer would free the same bytes twice.
// Whole-file reads hand buffers out through shared handles.
class Buffer : public Uncopyable {
public:
    // Allocates size bytes of the category; a size of 0 or less, or a failed
    // allocation, leaves the buffer empty (null data, size 0).
    Buffer(s32 size, s32 category, u32 extra = 0);
    // Wraps bytes that the buffer never frees.
    Buffer(void* data, s32 size);
    ~Buffer() override;

    void* getData() const { return data_; }
    unsigned char* getBytes() const { return static_cast<unsigned char*>(data_); }
    s32 getSize() const { return size_; }
    bool isOwned() const { return owned_; }
    bool isEmpty() const { return data_ == nullptr; }

private:
    void* data_ = nullptr;
    s32 size_ = 0;
    bool owned_ = false;
};

}  // namespace kx::code
