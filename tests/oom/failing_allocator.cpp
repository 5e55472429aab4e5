/*
 * Replaces the global operator new and delete so that a test can count allocations and have a
 * chosen one fail. The operator new forms lead to Allocate, which keeps the shared count, the
 * countdown and the failure flag; the throwing forms add a std::bad_alloc when it returns null.
 * The operator delete forms hand the pointer to std::free.
 */
#include "tests/oom/failing_allocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
uint64_t allocations = 0;
uint64_t countdown = 0;  // 0: disarmed
bool failed = false;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    ++allocations;
    // The test for zero comes first because decrementing a disarmed counter would wrap round to a
    // huge value. After FailNthAllocation(3) two calls pass, the third brings the counter to 0 and
    // fails, and the counter then stays disarmed, so later calls go through.
    if (countdown != 0 && --countdown == 0) {
        failed = true;
        return nullptr;
    }
    // A successful operator new may not return null even for zero bytes, but malloc(0) may.
    if (size == 0) size = 1;
    if (alignment > alignof(std::max_align_t)) {
        // aligned_alloc wants a size that is a multiple of the alignment, so 40 bytes at alignment
        // 32 become 71 / 32 * 32 = 64.
        size = (size + alignment - 1) / alignment * alignment;
        return std::aligned_alloc(alignment, size);
    }
    return std::malloc(size);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    void* p = Allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void FailNthAllocation(uint64_t n) {
    // Arming again replaces a countdown still under way, and the total count is left alone.
    countdown = n;
    failed = false;
}
uint64_t AllocationCount() { return allocations; }
bool AllocationFailed() { return failed; }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, std::size_t(a));
}

// Memory from malloc and from aligned_alloc is released by the same free, so the size and
// alignment arguments can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
