// Memory for the elements of one built tree, their attribute lists and strings, handed out in
// large blocks and given back all at once when the tree's root goes. Blocks of the usual sizes
// go to a per-thread store that the next arena takes from first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/code/types.h"

namespace kx::xml {

class NodeArena {
public:
    NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena();

    // Null when no memory is left. Inline while the current block has room: the builder
    // asks for memory once per element.
    void* tryAllocate(size_t size, size_t alignment) {
        const bool usual = alignment != 0 && (alignment & (alignment - 1)) == 0 &&
                           alignment <= alignof(std::max_align_t);
        if (usual && next_ != nullptr) {
            const uintptr_t at =
                (reinterpret_cast<uintptr_t>(next_) + alignment - 1) & ~(uintptr_t{alignment} - 1);
            char* p = reinterpret_cast<char*>(at);
            if (p <= end_ && size <= static_cast<size_t>(end_ - p)) {
                next_ = p + size;
                return p;
            }
        }
        return allocateInNewBlock(size, alignment);
    }

    // Runs destroy(object) when the arena goes, before its blocks are given back, for the
    // objects in it that hold memory of their own. Last added, first run. False when no
    // memory is left for the record.
    bool tryAddCleanup(void (*destroy)(void*), void* object);

    // Set once a node from outside the arena (made by hand, or the root of another tree)
    // hangs in the tree: taking the tree down then has to visit the nodes to find those.
    void noteOutsideNodes() { outsideNodes_ = true; }
    bool hasOutsideNodes() const { return outsideNodes_; }

    // Bytes taken from the system so far, for the tests of the block sizes.
    size_t reservedBytes() const { return reserved_; }
    // Bytes of blocks this thread keeps for the next arenas, for the tests of the store.
    static size_t keptBytes();
    // Arenas not yet destroyed, for the tests that trees give theirs back.
    static size_t liveArenas();

    // The first block's size; later ones double, up to the largest. Blocks of the largest size
    // are aligned to it and, where the system offers it, backed by one huge page each: a big
    // document then costs a page fault per block rather than one per 4 KiB.
    static constexpr size_t kFirstBlock = 16 * 1024;
    static constexpr size_t kLargestBlock = 2 * 1024 * 1024;
    // The store keeps the blocks of the arena that went last, or this much when that arena
    // was smaller: a big document read again and again does not fault its pages in afresh
    // each time, and after a small one no more than this stays.
    static constexpr size_t kKeptBytes = 8 * 1024 * 1024;
    // However large the last arena was, no more than this stays.
    static constexpr size_t kMostKeptBytes = 32 * 1024 * 1024;

private:
    struct Block {
        Block* previous;
        size_t size;
    };
    struct Cleanup {
        void (*destroy)(void*);
        void* object;
        Cleanup* next;
    };

    void* allocateInNewBlock(size_t size, size_t alignment);

    Block* last_ = nullptr;
    Cleanup* cleanups_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    size_t nextBlock_ = kFirstBlock;
    size_t reserved_ = 0;
    bool outsideNodes_ = false;
};

}  // namespace kx::xml
