// The script memory account: what a running script can make grow without
// bound is charged here (the buffers of both string pools, dynamic arrays,
// variant arrays, heap values behind pointers), and the account has a
// budget. A charge that would pass the budget throws EOutOfMemory before
// anything is allocated; the virtual machine records it as the run-time
// error "Out Of Memory", which a script's try/except takes like any other.
// So a runaway script (a recursion that passes ever longer strings, a list
// that never stops growing) ends with a clean error long before the
// process runs out of memory.
//
// The account is process-wide and counts what is live, not what a run
// has ever allocated: the strings of the level records count too (a few
// kilobytes), and memory a finished run released is free again. Charges
// are what an allocation takes from the heap (ScriptMemoryCost), so many
// small strings count at their real price.
//
// The default budget is a quarter of the physical memory, at most 1 GiB,
// and at most a quarter of the address-space limit (ulimit -v) when one is
// set, but never below 16 MiB. It is fixed at the first charge.
//
// Single-threaded, like the rest of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ScriptMemoryAccount {
    size_t used = 0;
    size_t budget = 0;  // 0 until the first charge fixes the default
};
extern constinit ScriptMemoryAccount TheScriptMemoryAccount;

// The charge path beyond the fast test: fixes the default budget when
// there is none yet, and throws EOutOfMemory when bytes do not fit.
void ChargeScriptMemorySlow(size_t bytes);

// Takes bytes from the budget; throws EOutOfMemory (nothing charged) when
// they do not fit.
inline void ChargeScriptMemory(size_t bytes) {
    ScriptMemoryAccount& a = TheScriptMemoryAccount;
    if (bytes <= a.budget && a.used <= a.budget - bytes)
        a.used += bytes;
    else
        ChargeScriptMemorySlow(bytes);
}

// Gives back bytes charged earlier.
inline void CreditScriptMemory(size_t bytes) {
    ScriptMemoryAccount& a = TheScriptMemoryAccount;
    a.used = bytes < a.used ? a.used - bytes : 0;
}

// What an allocation of bytes takes from the heap: the allocator's header
// and rounding included.
inline constexpr size_t ScriptMemoryCost(size_t bytes) {
    const size_t withHeader = (bytes + 8 + 15) & ~size_t(15);
    return withHeader < 32 ? 32 : withHeader;
}

// A charge that is given back when the scope ends, unless Keep() says the
// allocation it paid for succeeded.
class ScriptMemoryCharge {
public:
    explicit ScriptMemoryCharge(size_t bytes) : bytes_(bytes) { ChargeScriptMemory(bytes); }
    ~ScriptMemoryCharge() {
        if (bytes_) CreditScriptMemory(bytes_);
    }
    ScriptMemoryCharge(const ScriptMemoryCharge&) = delete;
    ScriptMemoryCharge& operator=(const ScriptMemoryCharge&) = delete;
    void Keep() { bytes_ = 0; }

private:
    size_t bytes_;
};

// An allocator that charges what it holds to the budget, for the
// containers behind script objects (the class library's lists, bit sets,
// memory streams and parser texts): they run out of budget like strings
// and arrays do, and EOutOfMemory leaves the container as it was.
template <class T>
struct ScriptMemoryAllocator {
    using value_type = T;
    ScriptMemoryAllocator() = default;
    template <class U>
    ScriptMemoryAllocator(const ScriptMemoryAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n > SIZE_MAX / 2 / sizeof(T)) throw std::bad_array_new_length();
        ScriptMemoryCharge charge(ScriptMemoryCost(n * sizeof(T)));
        T* p = std::allocator<T>().allocate(n);
        charge.Keep();
        return p;
    }
    void deallocate(T* p, size_t n) noexcept {
        std::allocator<T>().deallocate(p, n);
        CreditScriptMemory(ScriptMemoryCost(n * sizeof(T)));
    }
    template <class U>
    friend bool operator==(const ScriptMemoryAllocator&, const ScriptMemoryAllocator<U>&) {
        return true;
    }
};
// Bytes and vectors charged to the budget.
using ScriptBytes = std::basic_string<char, std::char_traits<char>, ScriptMemoryAllocator<char>>;
template <class T>
using ScriptVector = std::vector<T, ScriptMemoryAllocator<T>>;

size_t ScriptMemoryUsed();
// The budget in force (the default once fixed).
size_t ScriptMemoryBudget();
// Replaces the budget (tests; 0 restores the default).
void SetScriptMemoryBudget(size_t bytes);
// The default for this machine and this process's limits.
size_t DefaultScriptMemoryBudget();
