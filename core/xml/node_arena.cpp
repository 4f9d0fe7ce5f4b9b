#include "core/xml/node_arena.h"

#include <cstdint>
#include <new>

namespace kx::xml {

NodeArena::~NodeArena() {
    while (last_) {
        Block* previous = last_->previous;
        ::operator delete(last_, last_->size);
        last_ = previous;
    }
}

void* NodeArena::tryAllocate(size_t size, size_t alignment) {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 ||
        alignment > alignof(std::max_align_t)) {
        return nullptr;
    }
    auto aligned = [&](char* p) {
        const uintptr_t v = reinterpret_cast<uintptr_t>(p);
        return reinterpret_cast<char*>((v + alignment - 1) & ~(uintptr_t{alignment} - 1));
    };
    char* p = next_ ? aligned(next_) : nullptr;
    if (p == nullptr || p > end_ || size > static_cast<size_t>(end_ - p)) {
        // A new block; a request larger than the usual block gets one of its own size.
        constexpr size_t header =
            (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (size > SIZE_MAX / 2 - header) {
            return nullptr;
        }
        size_t blockSize = nextBlock_;
        if (blockSize < size + header) {
            blockSize = size + header;
        }
        void* memory = ::operator new(blockSize, std::nothrow);
        if (memory == nullptr) {
            return nullptr;
        }
        Block* block = static_cast<Block*>(memory);
        block->previous = last_;
        block->size = blockSize;
        last_ = block;
        reserved_ += blockSize;
        if (nextBlock_ < kLargestBlock) {
            nextBlock_ *= 2;
        }
        next_ = static_cast<char*>(memory) + header;
        end_ = static_cast<char*>(memory) + blockSize;
        p = aligned(next_);
    }
    next_ = p + size;
    return p;
}

void* NodeArena::do_allocate(size_t size, size_t alignment) {
    void* p = tryAllocate(size, alignment);
    // Out of memory: the library's own failure, as any standard allocation reports it.
    return p ? p : std::pmr::null_memory_resource()->allocate(size, alignment);
}

}  // namespace kx::xml
