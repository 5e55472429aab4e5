#include "core/handle_tables.h"
#include "core/memory_budget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(GenerationalTable, StaleAndForgedHandlesAreRefused) {
    GenerationalTable<int, 8> table;
    uint32_t a = table.Allocate(1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(a), 1);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(a + 1), nullptr);        // a slot never handed out
    EXPECT_EQ(table.Find(a + (1u << 8)), nullptr);  // a generation not yet reached
    table.Free(a);
    EXPECT_EQ(table.Find(a), nullptr);
    table.Free(a);  // freeing a stale handle does nothing
    EXPECT_EQ(table.LiveCount(), 0u);

    // A freed slot is reused only after many others, and with a new generation.
    std::vector<uint32_t> handles;
    for (int i = 0; i < 200; ++i) handles.push_back(table.Allocate(i));
    for (uint32_t h : handles) EXPECT_NE(h, a);
    for (uint32_t h : handles) table.Free(h);
    EXPECT_EQ(table.Find(a), nullptr);
}

TEST(GenerationalTable, FullTableThrows) {
    GenerationalTable<int, 8> table;  // 255 usable slots
    for (int i = 0; i < 255; ++i) table.Allocate(i);
    EXPECT_THROW(table.Allocate(0), EOutOfMemory);
}

struct Finalised {
    static inline std::vector<uint32_t> calls;
    static void Record(uint8_t*, uint32_t length, const void*) { calls.push_back(length); }
};

TEST(DynArrTable, CountsReferencesAndFinalisesOnce) {
    size_t live = DynArrLiveCount();
    EXPECT_EQ(DynArrCreate(0, 4), 0u);
    DynArrHandle h = DynArrCreate(3, 4);
    EXPECT_EQ(DynArrLength(h), 3u);
    EXPECT_EQ(DynArrElementSize(h), 4u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(DynArrData(h)[i], 0);
    EXPECT_TRUE(DynArrAddRef(h));
    EXPECT_EQ(DynArrRefCount(h), 2);
    Finalised::calls.clear();
    DynArrRelease(h, Finalised::Record);
    EXPECT_TRUE(Finalised::calls.empty());
    DynArrRelease(h, Finalised::Record);
    EXPECT_EQ(Finalised::calls, std::vector<uint32_t>{3});
    EXPECT_FALSE(DynArrIsLive(h));
    // Every use of the stale handle is refused.
    EXPECT_FALSE(DynArrAddRef(h));
    EXPECT_EQ(DynArrLength(h), 0u);
    EXPECT_EQ(DynArrData(h), nullptr);
    DynArrRelease(h, Finalised::Record);
    EXPECT_EQ(Finalised::calls.size(), 1u);
    EXPECT_EQ(DynArrLiveCount(), live);
}

TEST(DynArrTable, ResizeKeepsLeadingElementsOfUniqueArraysOnly) {
    DynArrHandle h = DynArrCreate(2, 4);
    std::memcpy(DynArrData(h), "abcdefgh", 8);
    ASSERT_TRUE(DynArrResizeUnique(h, 4));
    EXPECT_EQ(std::memcmp(DynArrData(h), "abcdefgh\0\0\0\0\0\0\0\0", 16), 0);
    ASSERT_TRUE(DynArrResizeUnique(h, 1));
    EXPECT_EQ(DynArrLength(h), 1u);
    EXPECT_FALSE(DynArrResizeUnique(h, 0));
    DynArrAddRef(h);
    EXPECT_FALSE(DynArrResizeUnique(h, 5));  // shared
    EXPECT_EQ(DynArrLength(h), 1u);
    DynArrRelease(h);
    DynArrRelease(h);
    EXPECT_THROW(DynArrCreate(0x10000000, 2), EOutOfMemory);
}

// Grown one element at a time, an array keeps room ahead: its storage
// moves only now and then, elements grown into again read as empty, the
// memory it holds is given back whole, and a budget too small for the
// room ahead still gets the exact length.
TEST(DynArrTable, GrowthByOneKeepsRoomAhead) {
    const size_t usedBefore = ScriptMemoryUsed();
    DynArrHandle h = DynArrCreate(1, 4);
    int moves = 0;
    uint8_t* data = DynArrData(h);
    for (uint32_t n = 2; n <= 1000; ++n) {
        ASSERT_TRUE(DynArrResizeUnique(h, n));
        if (DynArrData(h) != data) ++moves;
        data = DynArrData(h);
        std::memset(data + (n - 1) * 4, 0xAB, 4);
    }
    EXPECT_LT(moves, 25);
    ASSERT_TRUE(DynArrResizeUnique(h, 990));
    ASSERT_TRUE(DynArrResizeUnique(h, 1000));
    for (uint32_t i = 990; i < 1000; ++i) EXPECT_EQ(DynArrData(h)[i * 4], 0) << i;
    EXPECT_EQ(DynArrData(h)[989 * 4], 0xAB);
    ASSERT_TRUE(DynArrResizeUnique(h, 3));  // far smaller: the room goes
    EXPECT_EQ(DynArrData(h)[2 * 4], 0xAB);
    DynArrRelease(h);
    EXPECT_EQ(ScriptMemoryUsed(), usedBefore);

    const size_t saved = ScriptMemoryBudget();
    h = DynArrCreate(1000, 1);
    // Room for the new storage beside the old while it moves, but not for
    // half as much again.
    SetScriptMemoryBudget(ScriptMemoryUsed() + 1300);
    EXPECT_TRUE(DynArrResizeUnique(h, 1100));
    EXPECT_EQ(DynArrLength(h), 1100u);
    EXPECT_THROW(DynArrResizeUnique(h, 1400), EOutOfMemory);
    EXPECT_EQ(DynArrLength(h), 1100u);
    SetScriptMemoryBudget(saved);
    DynArrRelease(h);
    EXPECT_EQ(ScriptMemoryUsed(), usedBefore);
}

TEST(DynArrTable, PermanentArraysAreNeverFreed) {
    DynArrHandle h = DynArrCreate(1, 1);
    ASSERT_TRUE(DynArrMakePermanent(h));
    DynArrRelease(h);
    DynArrRelease(h);
    EXPECT_TRUE(DynArrIsLive(h));
    EXPECT_LT(DynArrRefCount(h), 0);
}

TEST(PCharTable, HoldsAnUnchangingSnapshotOfTheString) {
    size_t strings = StrLiveCount(), pchars = PCharLiveCount();
    StrHandle s = StrCreate("text");
    PCharHandle p = PCharFromString(s);
    EXPECT_EQ(PCharFromString(s), p);  // one entry per string
    EXPECT_STREQ(PCharData(p), "text");
    // The string's owner writes: the pool copies, the PChar text stays.
    StrMakeUnique(&s)[0] = 'n';
    EXPECT_STREQ(PCharData(p), "text");
    StrRelease(s);
    EXPECT_STREQ(PCharData(p), "text");
    PCharRelease(p);
    EXPECT_TRUE(PCharIsLive(p));
    PCharRelease(p);
    EXPECT_FALSE(PCharIsLive(p));
    EXPECT_EQ(PCharData(p), nullptr);
    EXPECT_EQ(StrLiveCount(), strings);
    EXPECT_EQ(PCharLiveCount(), pchars);

    EXPECT_EQ(PCharFromString(0), PCharEmptyText());
    EXPECT_STREQ(PCharData(PCharEmptyText()), "");
    PCharRelease(PCharEmptyText());
    EXPECT_TRUE(PCharIsLive(PCharEmptyText()));
    EXPECT_EQ(PCharData(0), nullptr);

    static const char native[] = "native";
    PCharHandle n = PCharFromNative(native);
    EXPECT_EQ(PCharData(n), native);
    PCharRelease(n);
    EXPECT_EQ(PCharFromNative(nullptr), 0u);
}

TEST(ObjTable, FreedObjectsGiveStaleHandles) {
    int a = 0, b = 0;
    int tag = 0;
    ObjHandle ha = ObjRegister(&a, &tag);
    EXPECT_EQ(ObjRegister(&a, &tag), ha);  // one handle per object
    EXPECT_EQ(ObjResolve(ha), &a);
    EXPECT_EQ(ObjClassTag(ha), &tag);
    EXPECT_EQ(ObjHandleOf(&a), ha);
    ObjHandle hb = ObjRegister(&b, nullptr);
    EXPECT_NE(ha, hb);

    ObjUnregister(ha);
    EXPECT_FALSE(ObjIsLive(ha));
    EXPECT_EQ(ObjResolve(ha), nullptr);
    EXPECT_EQ(ObjClassTag(ha), nullptr);
    EXPECT_EQ(ObjHandleOf(&a), 0u);
    // The same address registered again (a new object there) is a new
    // handle; the old one stays refused.
    ObjHandle again = ObjRegister(&a, &tag);
    EXPECT_NE(again, ha);
    EXPECT_EQ(ObjResolve(ha), nullptr);
    EXPECT_EQ(ObjResolve(again), &a);
    ObjUnregister(again);
    ObjUnregister(hb);
    ObjUnregister(hb);
    EXPECT_EQ(ObjRegister(nullptr, nullptr), 0u);
    EXPECT_EQ(ObjResolve(0), nullptr);
}

TEST(IntfTable, LastReleaseLetsTheNativeSideGoOnce) {
    static int released;
    released = 0;
    int object = 0;
    IntfHandle h = IntfCreate(&object, [](void* o) {
        ++released;
        EXPECT_NE(o, nullptr);
    });
    EXPECT_EQ(IntfObject(h), &object);
    EXPECT_TRUE(IntfAddRef(h));
    EXPECT_EQ(IntfRefCount(h), 2);
    IntfRelease(h);
    EXPECT_EQ(released, 0);
    IntfRelease(h);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(IntfIsLive(h));
    EXPECT_FALSE(IntfAddRef(h));
    IntfRelease(h);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(IntfCreate(nullptr, nullptr), 0u);
}

}  // namespace
