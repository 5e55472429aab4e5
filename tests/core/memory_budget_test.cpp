#include "core/memory_budget.h"

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Sets a budget for one test and restores the one in force.
class BudgetScope {
public:
    explicit BudgetScope(size_t extra) : saved_(ScriptMemoryBudget()) { SetScriptMemoryBudget(ScriptMemoryUsed() + extra); }
    ~BudgetScope() { SetScriptMemoryBudget(saved_); }

private:
    size_t saved_;
};
}  // namespace

TEST(ScriptMemory, DefaultBudgetLeavesRoomAndHasBounds) {
    const size_t budget = DefaultScriptMemoryBudget();
    EXPECT_GE(budget, size_t(16) << 20);
    EXPECT_LE(budget, size_t(1) << 30);
}

TEST(ScriptMemory, ChargesBeyondTheBudgetThrowAndChargeNothing) {
    BudgetScope scope(1000);
    const size_t used = ScriptMemoryUsed();
    ChargeScriptMemory(600);
    EXPECT_THROW(ChargeScriptMemory(600), EOutOfMemory);
    EXPECT_EQ(ScriptMemoryUsed(), used + 600);
    {
        ScriptMemoryCharge failed(300);  // not kept: given back
    }
    EXPECT_EQ(ScriptMemoryUsed(), used + 600);
    CreditScriptMemory(600);
    EXPECT_EQ(ScriptMemoryUsed(), used);
    EXPECT_EQ(ScriptMemoryCost(1), 32u);
    EXPECT_EQ(ScriptMemoryCost(100), 112u);
}

// Every kind of script memory is charged while it lives and given back
// when it goes; a request beyond the budget throws and leaves the pools
// and tables as they were.
TEST(ScriptMemory, StringsAndArraysAreChargedWhileTheyLive) {
    const std::string text(100000, 'q');
    // The pools' first pages stay once made, and a freed slot keeps a
    // small buffer: start from slots that hold none.
    StrRelease(StrCreate(text));
    WStrRelease(WStrFromLatin1(text));
    const size_t used = ScriptMemoryUsed();
    StrHandle s = StrCreate(text);
    WStrHandle w = WStrFromLatin1(text);
    DynArrHandle a = DynArrCreate(25000, 4);
    EXPECT_GE(ScriptMemoryUsed(), used + 100000 + 200000 + 100000);
    StrRelease(s);
    WStrRelease(w);
    DynArrRelease(a);
    EXPECT_EQ(ScriptMemoryUsed(), used);

    BudgetScope scope(50000);
    const size_t strings = StrLiveCount(), wide = WStrLiveCount(), arrays = DynArrLiveCount();
    EXPECT_THROW(StrCreate(text), EOutOfMemory);
    EXPECT_THROW(WStrFromLatin1(text), EOutOfMemory);
    EXPECT_THROW(DynArrCreate(25000, 4), EOutOfMemory);
    DynArrHandle small = DynArrCreate(10, 4);
    EXPECT_THROW(DynArrResizeUnique(small, 25000), EOutOfMemory);
    EXPECT_EQ(DynArrLength(small), 10u);
    DynArrRelease(small);
    EXPECT_EQ(StrLiveCount(), strings);
    EXPECT_EQ(WStrLiveCount(), wide);
    EXPECT_EQ(DynArrLiveCount(), arrays);
    EXPECT_EQ(ScriptMemoryUsed(), used);
}
