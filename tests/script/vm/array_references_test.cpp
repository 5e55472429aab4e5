#include "script/vm/array_references.h"

#include "core/string_store.h"
#include "script/vm/value_storage.h"
#include "tests/script/vm/type_builder.h"

#include <gtest/gtest.h>

namespace {

// An array of strings held by a variable, and a pointer value to point
// into it.
class ArrayReferences : public ::testing::Test {
protected:
    TypeBuilder types;
    TPSTypeRec* str = types.Base(BaseTypeAString);
    TPSTypeRec* ptr = types.Base(BaseTypePointer);
    TPSTypeRec_Array* strings = types.DynArray(str);
    uint8_t var[4] = {};   // the array variable
    uint8_t ref[12] = {};  // the reference

    ArrayReferences() {
        ResizeDynArray(var, strings, 2);
        StoreValue<StrHandle>(Element(1), StrCreate("kept"));
    }
    ~ArrayReferences() override {
        FinalizeValue(ref, ptr);
        FinalizeValue(var, strings);
    }
    DynArrHandle Array() const { return LoadValue<DynArrHandle>(var); }
    uint8_t* Element(uint32_t i) const { return DynArrData(Array()) + i * 4; }
    ArrayAnchor Anchor() const { return {Array(), str}; }
};

TEST_F(ArrayReferences, AReferenceKeepsItsElementThroughAResizeAndARelease) {
    const size_t liveStrings = StrLiveCount();
    const DynArrHandle first = Array();
    SetPointerReference(ref, {Element(1), str, false}, Anchor());
    EXPECT_EQ(AnchorOfPointer(ref).Block, first);
    EXPECT_EQ(ReadPointerValue(ref).TargetType, str);
    EXPECT_EQ(DynArrRefCount(first), 1);  // no count until one is needed

    // The resize finds the array shared and copies; the reference keeps
    // the first array.
    ResizeDynArray(var, strings, 100000);
    EXPECT_NE(Array(), first);
    EXPECT_EQ(DynArrRefCount(first), 1);
    EXPECT_EQ(StrView(LoadValue<StrHandle>(Element(1))), "kept");
    FinalizeValue(var, strings);
    PointerFields p = ReadPointerValue(ref);
    EXPECT_FALSE(p.Owner);
    EXPECT_EQ(StrView(LoadValue<StrHandle>(static_cast<uint8_t*>(p.Target))), "kept");

    // The reference goes last: the array and its strings with it.
    FinalizeValue(ref, ptr);
    EXPECT_FALSE(DynArrIsLive(first));
    EXPECT_EQ(StrLiveCount(), liveStrings - 1);
    EXPECT_EQ(HeldArrayReferenceCount(), 0u);
    EXPECT_FALSE(PointerHoldsAnchor(ref));
}

TEST_F(ArrayReferences, AReleaseLeavesTheArrayToEveryReferenceIntoIt) {
    const DynArrHandle first = Array();
    SetPointerReference(ref, {Element(0), str, false}, Anchor());
    // Elsewhere in the same array, and a copy of the reference.
    SetPointerReference(ref, {Element(1), str, false}, Anchor());
    uint8_t copy[12] = {};
    CopyPointerReference(copy, ref);
    EXPECT_EQ(HeldArrayReferenceCount(), 2u);

    FinalizeValue(var, strings);  // the variable's count goes, one for each reference comes
    EXPECT_EQ(DynArrRefCount(first), 2);
    // Re-targeted to a plain variable: its count goes.
    int32_t plain = 0;
    SetPointerReference(copy, {&plain, types.Base(BaseTypeS32), false}, {});
    EXPECT_FALSE(PointerHoldsAnchor(copy));
    EXPECT_EQ(DynArrRefCount(first), 1);
    EXPECT_EQ(StrView(LoadValue<StrHandle>(static_cast<uint8_t*>(ReadPointerValue(ref).Target))), "kept");
    // So does the host's re-targeting.
    SetPointerTarget(TPSVariantIFC{ref, ptr, false}, reinterpret_cast<uint8_t*>(&plain), types.Base(BaseTypeS32));
    EXPECT_FALSE(DynArrIsLive(first));
    EXPECT_EQ(HeldArrayReferenceCount(), 0u);
}

// A reference into an array inside another array's element keeps the
// inner array when the outer one goes.
TEST_F(ArrayReferences, AnInnerArrayOutlivesItsOuterArray) {
    TPSTypeRec_Array* rows = types.DynArray(strings);
    uint8_t grid[4] = {};
    ResizeDynArray(grid, rows, 1);
    uint8_t* row = DynArrData(LoadValue<DynArrHandle>(grid));
    ResizeDynArray(row, strings, 3);
    const DynArrHandle inner = LoadValue<DynArrHandle>(row);
    StoreValue<StrHandle>(DynArrData(inner) + 8, StrCreate("inner"));
    SetPointerReference(ref, {DynArrData(inner) + 8, str, false}, {inner, str});

    FinalizeValue(grid, rows);
    ASSERT_TRUE(DynArrIsLive(inner));
    EXPECT_EQ(StrView(LoadValue<StrHandle>(static_cast<uint8_t*>(ReadPointerValue(ref).Target))), "inner");
    FinalizeValue(ref, ptr);
    EXPECT_FALSE(DynArrIsLive(inner));
}

}  // namespace
