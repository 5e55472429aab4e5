/*
 * Checks the growth, compaction, bounds and search order of the pointer list, then the basic
 * operations of the string list. Capacity depends on how many changes came before, so the first
 * test counts its additions exactly. Out-of-range indexes are expected to leave both lists
 * unchanged.
 */
#include "core/ps_list.h"

#include <gtest/gtest.h>

namespace {
// Makes a distinct pointer value from a number; the tests only compare these and never dereference
// them.
void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }
}  // namespace

TEST(TPSList, GrowsBy32AndCompactsAfter512Changes) {
    TPSList l;
    EXPECT_EQ(l.SlotCapacity, 16u);
    for (uintptr_t i = 1; i <= 16; ++i) l.AddItem(P(i));
    EXPECT_EQ(l.SlotCapacity, 16u);
    EXPECT_EQ(l.AddItem(P(17)), 16u);
    EXPECT_EQ(l.SlotCapacity, 48u);
    // 17 changes so far; the 513th compacts to max(64, count rounded to 32).
    for (int i = 17; i < 512; ++i) l.AddItem(P(1));
    // 17 additions and then 495 more make 512 changes, with no compaction yet. The deletion below
    // is the 513th: it leaves 511 items, which round up to 512 slots, and the change count starts
    // again from zero.
    EXPECT_EQ(l.ChangeCount, 512u);
    uint32_t capBefore = l.SlotCapacity;
    l.DeleteLastItem();
    EXPECT_EQ(l.ChangeCount, 0u);
    EXPECT_EQ(l.ItemCount, 511u);
    EXPECT_EQ(l.SlotCapacity, 512u);
    EXPECT_LE(l.SlotCapacity, capBefore);
    EXPECT_EQ(l.ItemAt(16), P(17));
}

TEST(TPSList, ClearLeaves64Slots) {
    TPSList l;
    for (uintptr_t i = 0; i < 1000; ++i) l.AddItem(P(i + 1));
    l.ClearItems();
    EXPECT_EQ(l.ItemCount, 0u);
    // No items are left, so the minimum of 64 applies rather than the initial 16.
    EXPECT_EQ(l.SlotCapacity, 64u);
}

TEST(TPSList, OutOfRangeIsHarmless) {
    TPSList l;
    l.AddItem(P(1));
    l.AddItem(P(2));
    EXPECT_EQ(l.ItemAt(2), nullptr);
    EXPECT_EQ(l.ItemAt(0xFFFFFFFFu), nullptr);
    // Index 2 is one past the end: storing there must not append.
    l.StoreItemAt(2, P(9));
    l.DeleteItem(2);
    EXPECT_EQ(l.ItemCount, 2u);
    l.DeleteItem(1);  // the last valid index
    EXPECT_EQ(l.ItemCount, 1u);
    EXPECT_EQ(l.ItemAt(0), P(1));
    TPSList empty;
    empty.DeleteLastItem();
    empty.DeleteItem(0);
    EXPECT_EQ(empty.ItemCount, 0u);
}

TEST(TPSList, SearchOrder) {
    TPSList l;
    l.AddItem(P(5));
    l.AddItem(P(7));
    l.AddItem(P(5));
    EXPECT_EQ(l.IndexOfItem(P(5)), 2);  // the higher index
    EXPECT_EQ(l.IndexOfItem(P(8)), -1);
    // Searching starts at the high end and removal at the low end, so 5, 7, 5 becomes 7, 5;
    // removing the higher one would have left 5, 7.
    l.RemoveItem(P(5));  // the lower one goes
    ASSERT_EQ(l.ItemCount, 2u);
    EXPECT_EQ(l.ItemAt(0), P(7));
    EXPECT_EQ(l.ItemAt(1), P(5));
    l.RemoveItem(P(99));
    EXPECT_EQ(l.ItemCount, 2u);
}

TEST(TPSList, AddItemsAppendsInOrder) {
    TPSList l;
    void* items[40];
    for (uintptr_t i = 0; i < 40; ++i) items[i] = P(i + 1);
    l.AddItems(items, 40);
    EXPECT_EQ(l.ItemCount, 40u);
    // The growth is the number of added items rounded up to 32, on top of the slots already there:
    // 40 gives 64, although 48 slots in all would have held them.
    EXPECT_EQ(l.SlotCapacity, 16u + 64u);
    EXPECT_EQ(l.ItemAt(39), P(40));
}

TEST(TPSStringList, StoresAndDeletes) {
    TPSStringList s;
    s.AddString("one");
    s.AddString("two");
    s.AddString("three");
    EXPECT_EQ(s.StringCount(), 3u);
    EXPECT_EQ(s.StringAt(1), "two");
    EXPECT_EQ(s.StringAt(3), "");
    s.StoreStringAt(1, "TWO");
    s.StoreStringAt(7, "ignored");
    s.DeleteString(0);
    s.DeleteString(5);
    EXPECT_EQ(s.StringCount(), 2u);
    EXPECT_EQ(s.StringAt(0), "TWO");
    s.ClearStrings();
    EXPECT_EQ(s.StringCount(), 0u);
}
