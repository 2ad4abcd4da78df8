/*
 * Replaces the global new and delete operators with versions over malloc and free that count each
 * request. While tracing is on, each request also claims a slot in a fixed table and stores its
 * call stack there. A caller reads the count before and after a piece of work, may rewind the
 * table to a mark to drop stacks it does not want, and at the end has the rest grouped and
 * printed. The counters are atomic, as any thread may allocate.
 */
#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

namespace {
std::atomic<uint64_t> allocations{0};

constexpr int kDepth = 10;
// 262,144 stacks; at 88 bytes each on a 64-bit system the table takes about 23 MB, so it is
// allocated only when tracing is first turned on.
constexpr size_t kMaxStacks = 1 << 18;
struct Stack {
    void* frames[kDepth];
    int depth;
};
Stack* stacks = nullptr;
std::atomic<size_t> stackCount{0};
std::atomic<bool> tracing{false};
// Stops recursion: if taking a backtrace allocates through new, the nested call is counted but
// records no stack. It is kept per thread so that one thread's recording does not silence
// another's.
thread_local bool inTrace = false;

void Note() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    // Each thread gets its own slot. The counter runs on past the end of the table, where stacks
    // are dropped instead of overwriting earlier ones.
    const size_t i = stackCount.fetch_add(1);
    if (i < kMaxStacks) stacks[i].depth = backtrace(stacks[i].frames, kDepth);
    inTrace = false;
}

void* Allocate(std::size_t size) {
    Note();
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

uint64_t zv::bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void zv::bench::TraceAllocations(bool on) {
    // The environment is read once, at the first call; without the variable, tracing stays off for
    // the whole run.
    static const bool wanted = std::getenv("ZV_ALLOC_TRACE") != nullptr;
    if (!wanted) return;
    if (on) {
        // calloc keeps the table itself out of the count. It must be in place before tracing is
        // set, since Note writes to it without a null check.
        if (!stacks) stacks = static_cast<Stack*>(std::calloc(kMaxStacks, sizeof(Stack)));
        tracing = true;
        return;
    }
    tracing = false;
}

size_t zv::bench::TraceMark() { return stackCount.load(); }

void zv::bench::TraceRewind(size_t mark) {
    // Only ever moves back: with 52 stacks and a mark of 40, the next one overwrites slot 40.
    // Stacks that other threads added since the mark go too.
    if (mark < stackCount.load()) stackCount = mark;
}

void zv::bench::ReportAllocationTrace() {
    if (!stacks) return;
    // Fixed before the containers below allocate, and capped because the counter can exceed the
    // table.
    const size_t n = std::min(stackCount.load(), kMaxStacks);
    std::map<std::vector<void*>, size_t> counts;
    // The whole stack is the key, so two calls from different places in one function are listed
    // apart.
    for (size_t i = 0; i < n; ++i) ++counts[std::vector<void*>(stacks[i].frames, stacks[i].frames + stacks[i].depth)];
    std::vector<std::pair<size_t, std::vector<void*>>> top;
    for (auto& [k, c] : counts) top.push_back({c, k});
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "allocations traced: %zu\n", n);
    for (size_t i = 0; i < top.size() && i < 400; ++i) {
        std::fprintf(stderr, "== %zu allocations:", top[i].first);
        // Offsets into their file, for addr2line on a position-independent binary.
        for (void* f : top[i].second) {
            Dl_info info{};
            if (dladdr(f, &info) && info.dli_fbase)
                std::fprintf(stderr, " %s+%#lx", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(f) - static_cast<char*>(info.dli_fbase)));
            else
                std::fprintf(stderr, " ?+%p", f);
        }
        std::fprintf(stderr, "\n");
    }
    // Empties the table but keeps its memory for another trace.
    stackCount = 0;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms report failure as null, so they cannot go through Allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free releases memory from both malloc and aligned_alloc, so every form can ignore size and
// alignment. Frees are not counted: the total is of requests made, not of blocks still held.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
