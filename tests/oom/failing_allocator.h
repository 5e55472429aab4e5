// A replacement of the global operator new for the out-of-memory tests:
// it counts allocations and can make one chosen allocation fail with
// std::bad_alloc, the way a large request fails when memory runs short
// while the smaller ones around it still succeed.
//
// Linked only into this folder's test program: every allocation of the
// program, the libraries' included, goes through it.
#pragma once

#include <cstdint>

// The n-th allocation from now fails (1: the next one); 0 disarms.
void FailNthAllocation(uint64_t n);
// Allocations made since the program started.
uint64_t AllocationCount();
// Whether the armed failure has happened since FailNthAllocation (a
// std::bad_alloc thrown, or a null pointer given to a nothrow request).
bool AllocationFailed();

// Runs an operation once without a failure to count its allocations, then
// again with each chosen allocation failing in turn: about `runs` of them,
// spread over the whole count. operation(arm) prepares what it needs, calls
// arm() where the part under test begins and runs that part; check(failed)
// runs after every operation and learns whether the failure happened.
template <class Operation, class Check>
void SweepAllocationFailures(Operation&& operation, Check&& check, uint64_t runs = 1000) {
    uint64_t start = 0;
    operation([&start] { start = AllocationCount(); });
    const uint64_t total = AllocationCount() - start;
    check(false);
    const uint64_t stride = total / runs + 1;
    for (uint64_t n = 1; n <= total; n += stride) {
        operation([n] { FailNthAllocation(n); });
        bool failed = AllocationFailed();
        FailNthAllocation(0);
        check(failed);
    }
}
