/*
 * Keeps freed blocks on one linked list per size class, all under one mutex, and serves requests
 * from there before asking the heap. Pooled blocks are not returned to the heap.
 */
#include "platform/engine/FramePool.h"

#include <mutex>
#include <new>

namespace zv {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kBuckets = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    FreeBlock* free[kBuckets] = {};
};

// Never destroyed: frames may be freed during static destruction, and the blocks stay reachable.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

// Rounds up to whole granules: sizes 1 to 64 give bucket 0, 65 gives 1 and 4096 gives 63. Zero
// would wrap around, so callers handle it first.
std::size_t BucketOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t b = BucketOf(size);
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        if (FreeBlock* block = pool.free[b]) {
            pool.free[b] = block->next;
            return block;
        }
    }
    return ::operator new((b + 1) * kGranule);
}

// The size must be the one passed to Allocate, since it alone picks the list.
void FramePool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t b = BucketOf(size);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = pool.free[b];
    pool.free[b] = f;
}

}  // namespace zv
