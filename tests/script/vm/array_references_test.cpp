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
    EXPECT_EQ(DynArrRefCount(first), 2);
    EXPECT_EQ(AnchorOfPointer(ref).Block, first);

    // The resize copies; the reference keeps the first array.
    ResizeDynArray(var, strings, 100000);
    EXPECT_NE(Array(), first);
    EXPECT_EQ(DynArrRefCount(first), 1);
    FinalizeValue(var, strings);
    PointerFields p = ReadPointerValue(ref);
    EXPECT_EQ(p.TargetType, str);
    EXPECT_FALSE(p.Owner);
    EXPECT_EQ(StrView(LoadValue<StrHandle>(static_cast<uint8_t*>(p.Target))), "kept");

    // The reference goes last: the array and its strings with it.
    FinalizeValue(ref, ptr);
    EXPECT_FALSE(DynArrIsLive(first));
    EXPECT_EQ(StrLiveCount(), liveStrings - 1);
    EXPECT_EQ(HeldArrayReferenceCount(), 0u);
    EXPECT_FALSE(PointerHoldsAnchor(ref));
}

TEST_F(ArrayReferences, RetargetingTakesTheNewArrayBeforeLettingTheOldOneGo) {
    const DynArrHandle first = Array();
    SetPointerReference(ref, {Element(0), str, false}, Anchor());
    // Elsewhere in the same array: still one reference.
    SetPointerReference(ref, {Element(1), str, false}, Anchor());
    EXPECT_EQ(DynArrRefCount(first), 2);
    EXPECT_EQ(HeldArrayReferenceCount(), 1u);

    // Into the array's copy while the reference is its only holder.
    uint8_t other[4] = {};
    CopyElements(other, var, 1, strings);
    FinalizeValue(var, strings);
    ResizeDynArray(other, strings, 3);  // shared with the reference: copied
    const DynArrHandle second = LoadValue<DynArrHandle>(other);
    SetPointerReference(ref, {DynArrData(second) + 4, str, false}, {second, str});
    EXPECT_FALSE(DynArrIsLive(first));
    EXPECT_EQ(DynArrRefCount(second), 2);
    EXPECT_EQ(StrView(LoadValue<StrHandle>(static_cast<uint8_t*>(ReadPointerValue(ref).Target))), "kept");

    // A copy of the reference holds the array as well; a plain variable
    // as the target holds none.
    uint8_t copy[12] = {};
    CopyPointerReference(copy, ref);
    EXPECT_EQ(DynArrRefCount(second), 3);
    int32_t plain = 0;
    SetPointerReference(copy, {&plain, types.Base(BaseTypeS32), false}, {});
    EXPECT_EQ(DynArrRefCount(second), 2);
    EXPECT_FALSE(PointerHoldsAnchor(copy));
    SetPointerTarget(TPSVariantIFC{ref, ptr, false}, reinterpret_cast<uint8_t*>(&plain), types.Base(BaseTypeS32));
    EXPECT_EQ(DynArrRefCount(second), 1);
    EXPECT_EQ(HeldArrayReferenceCount(), 0u);
    FinalizeValue(other, strings);
    EXPECT_FALSE(DynArrIsLive(second));
}

}  // namespace
