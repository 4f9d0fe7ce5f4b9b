// Memory for the elements of one built tree and their attribute lists, handed out in large
// blocks and given back all at once when the tree's root goes. Blocks of the usual sizes go to
// a small per-thread store that the next arena takes from first.
#pragma once

#include <cstddef>
#include <memory_resource>

#include "core/code/types.h"

namespace kx::xml {

class NodeArena : public std::pmr::memory_resource {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena() override;

    // Null when no memory is left.
    void* tryAllocate(size_t size, size_t alignment);

    // Bytes taken from the system so far, for the tests of the block sizes.
    size_t reservedBytes() const { return reserved_; }

    // The first block's size; later ones double, up to the largest. Blocks of the largest size
    // are aligned to it and, where the system offers it, backed by one huge page each: a big
    // document then costs a page fault per block rather than one per 4 KiB.
    static constexpr size_t kFirstBlock = 16 * 1024;
    static constexpr size_t kLargestBlock = 2 * 1024 * 1024;

private:
    struct Block {
        Block* previous;
        size_t size;
    };

    void* do_allocate(size_t size, size_t alignment) override;
    // Freed memory is reused only when the arena goes.
    void do_deallocate(void*, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    Block* last_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    size_t nextBlock_ = kFirstBlock;
    size_t reserved_ = 0;
};

}  // namespace kx::xml
