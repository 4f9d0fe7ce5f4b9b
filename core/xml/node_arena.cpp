#include "core/xml/node_arena.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kx::xml {

namespace {

// Block memory from the system; the largest blocks aligned to their size.
void* allocateBlock(size_t size) {
    if (size != NodeArena::kLargestBlock) {
        return ::operator new(size, std::nothrow);
    }
    void* memory = ::operator new (size, std::align_val_t{NodeArena::kLargestBlock}, std::nothrow);
#if defined(MADV_HUGEPAGE)
    if (memory != nullptr) {
        madvise(memory, size, MADV_HUGEPAGE);  // only advice: without huge pages all still works
    }
#endif
    return memory;
}

// Unsized deletes: clang offers the sized ones only with -fsized-deallocation.
void freeBlock(void* memory, size_t size) {
    if (size != NodeArena::kLargestBlock) {
        ::operator delete(memory);
    } else {
        ::operator delete (memory, std::align_val_t{NodeArena::kLargestBlock});
    }
}

// Blocks of the usual sizes that arenas of this thread gave back, kept for the next document:
// a level load reads file after file, and memory handed back to the system comes back one
// page fault at a time.
class BlockCache {
public:
    ~BlockCache() { trim(0); }

    size_t kept() const { return kept_; }

    void* take(size_t size) {
        const int i = slot(size);
        if (i < 0 || lists_[i] == nullptr) {
            return nullptr;
        }
        Entry* entry = lists_[i];
        lists_[i] = entry->next;
        kept_ -= size;
        return entry;
    }

    // False when the block is not of a usual size or keeping it would pass the limit.
    bool keep(void* memory, size_t size, size_t limit) {
        const int i = slot(size);
        if (i < 0 || kept_ + size > limit) {
            return false;
        }
        lists_[i] = new (memory) Entry{lists_[i], size};
        kept_ += size;
        return true;
    }

    // Gives blocks back to the system, the largest first, until at most limit bytes stay.
    void trim(size_t limit) {
        for (int i = kSizes - 1; i >= 0 && kept_ > limit; --i) {
            while (lists_[i] && kept_ > limit) {
                Entry* entry = lists_[i];
                lists_[i] = entry->next;
                kept_ -= entry->size;
                freeBlock(entry, entry->size);
            }
        }
    }

private:
    struct Entry {
        Entry* next;
        size_t size;
    };

    // The sizes of the doubling sequence, each with a list of its own.
    static int slot(size_t size) {
        int i = 0;
        for (size_t s = NodeArena::kFirstBlock; s <= NodeArena::kLargestBlock; s *= 2, ++i) {
            if (s == size) {
                return i;
            }
        }
        return -1;
    }

    static constexpr int kSizes = 8;
    static_assert(NodeArena::kFirstBlock << (kSizes - 1) == NodeArena::kLargestBlock);

    Entry* lists_[kSizes] = {};
    size_t kept_ = 0;
};

BlockCache& blockCache() {
    thread_local BlockCache cache;
    return cache;
}

std::atomic<size_t> liveCount{0};

}  // namespace

NodeArena::NodeArena() {
    liveCount.fetch_add(1, std::memory_order_relaxed);
}

NodeArena::~NodeArena() {
    liveCount.fetch_sub(1, std::memory_order_relaxed);
    while (cleanups_) {
        Cleanup* next = cleanups_->next;
        cleanups_->destroy(cleanups_->object);
        cleanups_ = next;
    }
    BlockCache& cache = blockCache();
    const size_t limit = std::min(std::max(kKeptBytes, reserved_), kMostKeptBytes);
    // Room for this arena's blocks first: they are the ones a document like it will want.
    cache.trim(reserved_ < limit ? limit - reserved_ : 0);
    while (last_) {
        Block* previous = last_->previous;
        const size_t size = last_->size;
        if (!cache.keep(last_, size, limit)) {
            freeBlock(last_, size);
        }
        last_ = previous;
    }
}

void* NodeArena::allocateInNewBlock(size_t size, size_t alignment) {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 ||
        alignment > alignof(std::max_align_t)) {
        return nullptr;
    }
    // A request larger than the usual block gets one of its own size.
    constexpr size_t header =
        (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (size > SIZE_MAX / 2 - header) {
        return nullptr;
    }
    size_t blockSize = nextBlock_;
    if (blockSize < size + header) {
        blockSize = size + header;
    }
    void* memory = blockCache().take(blockSize);
    if (memory == nullptr) {
        memory = allocateBlock(blockSize);
    }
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
    // The block's start is aligned to the largest alignment, and so is the header's end.
    char* p = static_cast<char*>(memory) + header;
    next_ = p + size;
    end_ = static_cast<char*>(memory) + blockSize;
    return p;
}

bool NodeArena::tryAddCleanup(void (*destroy)(void*), void* object) {
    void* memory = tryAllocate(sizeof(Cleanup), alignof(Cleanup));
    if (memory == nullptr) {
        return false;
    }
    cleanups_ = new (memory) Cleanup{destroy, object, cleanups_};
    return true;
}

size_t NodeArena::keptBytes() {
    return blockCache().kept();
}

size_t NodeArena::liveArenas() {
    return liveCount.load(std::memory_order_relaxed);
}

}  // namespace kx::xml
