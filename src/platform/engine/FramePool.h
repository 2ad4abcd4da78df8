#pragma once

#include <cstddef>

namespace zv {

// Recycled memory for what sequences make and drop all through play (coroutine frames, their
// states): blocks are kept by size, rounded up, and handed out again, so starting a sequence
// in steady play allocates nothing. Large blocks go straight to the heap. Safe from any thread.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

// The pool as a standard allocator, for the small lists sequences keep.
template <typename T>
struct FrameAllocator {
    using value_type = T;
    FrameAllocator() = default;
    template <typename U>
    FrameAllocator(const FrameAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FramePool::Free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const FrameAllocator<U>&) const {
        return true;
    }
};

}  // namespace zv
