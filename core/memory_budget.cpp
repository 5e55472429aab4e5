/*
 * Settles the budget and takes the charges that the inline test in the header turns away. While
 * the budget is 0 that test fails for every nonzero charge, so the first one lands here, fixes the
 * default and is tested again.
 */
#include "core/memory_budget.h"

#include "core/exceptions.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

constinit ScriptMemoryAccount TheScriptMemoryAccount;

namespace {
constexpr size_t MiB = size_t(1) << 20;
constexpr size_t MaxDefaultBudget = 1024 * MiB;
constexpr size_t MinDefaultBudget = 16 * MiB;
}  // namespace

size_t DefaultScriptMemoryBudget() {
    size_t budget = MaxDefaultBudget;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) budget = std::min(budget, size_t(pages) / 4 * size_t(pageSize));
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        budget = std::min<size_t>(budget, limit.rlim_cur / 4);
    return std::max(budget, MinDefaultBudget);
}

void ChargeScriptMemorySlow(size_t bytes) {
    ScriptMemoryAccount& a = TheScriptMemoryAccount;
    if (a.budget == 0) a.budget = DefaultScriptMemoryBudget();
    // Subtracting from the budget, once bytes is known to fit, avoids the wrap that used + bytes
    // could have: with budget 100 and used 90, 10 passes and 11 throws.
    if (bytes > a.budget || a.used > a.budget - bytes) throw EOutOfMemory();
    a.used += bytes;
}

size_t ScriptMemoryUsed() { return TheScriptMemoryAccount.used; }

size_t ScriptMemoryBudget() {
    ScriptMemoryAccount& a = TheScriptMemoryAccount;
    if (a.budget == 0) a.budget = DefaultScriptMemoryBudget();
    return a.budget;
}

void SetScriptMemoryBudget(size_t bytes) { TheScriptMemoryAccount.budget = bytes ? bytes : DefaultScriptMemoryBudget(); }
