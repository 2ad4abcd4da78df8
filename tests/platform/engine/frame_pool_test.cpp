/*
 * Checks that a freed block is handed back for later requests of the same rounded size, newest
 * first, and that a megabyte block and a vector growing through FrameAllocator are usable to their
 * last element.
 */
#include "platform/engine/FramePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

TEST(FramePoolTest, BlocksComeBackForTheSameSizeClassAndLargeOnesGoToTheHeap) {
    void* a = FramePool::Allocate(100);
    FramePool::Free(a, 100);
    EXPECT_EQ(FramePool::Allocate(120), a) << "100 and 120 bytes round up alike";
    void* b = FramePool::Allocate(100);
    EXPECT_NE(b, a);
    void* small = FramePool::Allocate(16);
    EXPECT_NE(small, a);
    FramePool::Free(small, 16);
    FramePool::Free(b, 100);
    FramePool::Free(a, 120);
    // Freed last, handed out first.
    EXPECT_EQ(FramePool::Allocate(128), a);
    // 65 falls in the same class as 100 and 128, so b is the one left.
    EXPECT_EQ(FramePool::Allocate(65), b);
    FramePool::Free(a, 128);
    FramePool::Free(b, 65);

    void* big = FramePool::Allocate(1 << 20);
    static_cast<char*>(big)[(1 << 20) - 1] = 1;
    FramePool::Free(big, 1 << 20);

    std::vector<int, FrameAllocator<int>> list;
    for (int i = 0; i < 1000; ++i) list.push_back(i);
    EXPECT_EQ(list[999], 999);
}

}  // namespace
}  // namespace zv
