#pragma once

#include <cstddef>
#include <cstdint>

namespace zv::bench {

// Every operator new in this binary counts here (the replacement lives in AllocationCounter.cpp and is
// linked into the benchmarks alone), so a benchmark can say how many heap allocations a frame made.
uint64_t AllocationCount();

// With ZV_ALLOC_TRACE set, the call stacks of allocations made while tracing is on are kept, and
// the report prints the most frequent (as addresses, for addr2line).
void TraceAllocations(bool on);
void ReportAllocationTrace();
// Stacks kept so far, and dropping those after a mark: to keep only the frames of steady play.
size_t TraceMark();
void TraceRewind(size_t mark);

}  // namespace zv::bench
