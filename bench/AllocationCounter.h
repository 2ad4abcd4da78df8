#pragma once

#include <cstdint>

namespace zv::bench {

// Every operator new in this binary counts here (the replacement lives in AllocationCounter.cpp and is
// linked into the benchmarks alone), so a benchmark can say how many heap allocations a frame made.
uint64_t AllocationCount();

}  // namespace zv::bench
