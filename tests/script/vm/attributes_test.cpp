/*
 * Checks how attributes hold typed values and how their list finds, removes and frees them. A list
 * creates an attribute with itself as owner, the attribute adds value slots by type, and the tests
 * fill a slot through the Values stack or through ItemData of the returned variant. A string
 * handle stored in a slot belongs to the attribute, so the tests that use strings take
 * StrLiveCount first and compare it once values are removed or the list is gone.
 */
#include "script/vm/attributes.h"

#include "core/exceptions.h"
#include "core/ps_utils.h"
#include "type_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeAttributes, ValuesAreTypedItemsRemovedOnlyFromTheEnd) {
    size_t strings = StrLiveCount();
    TypeBuilder t;
    TPSRuntimeAttributes list(nullptr);
    TPSRuntimeAttribute* a = list.NewAttribute();
    EXPECT_EQ(a->Owner, &list);
    a->NewAttributeValue(t.Base(BaseTypeS32));
    a->Values.WriteItemInt32(0, 12);
    PPSVariant s = a->NewAttributeValue(t.Base(BaseTypeAString));
    StoreValue<StrHandle>(ItemData(s), StrCreate("field"));
    ASSERT_EQ(a->AttributeValueCount(), 2u);
    EXPECT_EQ(a->Values.ReadItemInt32(0), 12);
    // The index equal to the count is already out of range and answers null instead of throwing.
    EXPECT_EQ(a->AttributeValueAt(2), nullptr);

    try {
        // With two values the last index is 1, so index 0 must be refused and both values must
        // stay.
        a->RemoveLastValue(0);
        FAIL() << "removed a value that is not the last";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can only remove last item from stack");
    }
    EXPECT_EQ(a->AttributeValueCount(), 2u);
    a->RemoveLastValue(1);
    EXPECT_EQ(a->AttributeValueCount(), 1u);
    EXPECT_EQ(StrLiveCount(), strings);
    // A negative index counts from the end, so with one value left -1 means item 0, the 12 written
    // above.
    EXPECT_EQ(a->Values.ReadItemInt32(-1), 12);
}

// Fitting shrinks the block to the values, which keep their contents in
// their new place; a value added later grows the block again, and every
// string is released once at the end.
TEST(RuntimeAttributes, FittingKeepsTheValuesAndLetsMoreBeAdded) {
    size_t strings = StrLiveCount();
    TypeBuilder t;
    {
        TPSRuntimeAttributes list(nullptr);
        TPSRuntimeAttribute* a = list.NewAttribute();
        a->FitAttributeValues();  // no values yet
        EXPECT_EQ(a->Values.Capacity(), 0u);
        a->NewAttributeValue(t.Base(BaseTypeS32));
        a->Values.WriteItemInt32(0, -7);
        StoreValue<StrHandle>(ItemData(a->NewAttributeValue(t.Base(BaseTypeAString))), StrCreate("kept"));
        a->FitAttributeValues();
        EXPECT_EQ(a->Values.Capacity(), a->Values.Length());
        EXPECT_EQ(a->Values.ReadItemInt32(0), -7);
        EXPECT_EQ(a->Values.ReadItemString(1).view(), "kept");

        ASSERT_NE(a->NewAttributeValue(t.Base(BaseTypeS64)), nullptr);
        EXPECT_EQ(a->Values.Capacity(), AttributeValueCapacity);
        // This number needs more than 32 bits, so a slot or write of the wrong width would show
        // when it is read back.
        a->Values.WriteItemInt64(2, int64_t{1} << 40);
        EXPECT_EQ(a->Values.ReadItemInt32(0), -7);
        EXPECT_EQ(a->Values.ReadItemString(1).view(), "kept");
        EXPECT_EQ(a->Values.ReadItemInt64(2), int64_t{1} << 40);
        // Removal is mixed with another fit, so the string at index 1 is released from a block
        // that has been moved.
        a->RemoveLastValue(2);
        a->FitAttributeValues();
        a->RemoveLastValue(1);
        EXPECT_EQ(a->AttributeValueCount(), 1u);
    }
    EXPECT_EQ(StrLiveCount(), strings);
}

TEST(RuntimeAttributes, LookupByNameIgnoresCaseAndFindsTheFirst) {
    TPSRuntimeAttributes list(nullptr);
    TPSRuntimeAttribute* first = list.NewAttribute();
    first->SetAttribType("VERSION");
    TPSRuntimeAttribute* second = list.NewAttribute();
    second->SetAttribType("VERSION");
    list.NewAttribute()->SetAttribType("AUTHOR");
    EXPECT_EQ(list.AttributeByName("version"), first);
    EXPECT_EQ(list.AttributeByName("Author"), list.AttributeAt(2));
    EXPECT_EQ(list.AttributeByName("missing"), nullptr);
    EXPECT_EQ(first->AttribTypeHash, ComputeNameHash("VERSION"));

    // The removed attribute was the first match, so the same name must now find the later
    // duplicate.
    list.RemoveAttribute(0);
    EXPECT_EQ(list.AttributeCount(), 2u);
    EXPECT_EQ(list.AttributeByName("VERSION"), second);
    // An index past the end is ignored and leaves the list as it was.
    list.RemoveAttribute(7);
    EXPECT_EQ(list.AttributeCount(), 2u);
    EXPECT_EQ(list.AttributeAt(2), nullptr);
}

TEST(RuntimeAttributes, FreeingTheListReleasesEveryValue) {
    size_t strings = StrLiveCount();
    TypeBuilder t;
    TPSTypeRec* str = t.Base(BaseTypeAString);
    {
        TPSRuntimeAttributes list(nullptr);
        // The string slot is not the last one in its attribute, so freeing has to reach past the
        // set value that follows it.
        for (int i = 0; i < 3; ++i) {
            TPSRuntimeAttribute* a = list.NewAttribute();
            StoreValue<StrHandle>(ItemData(a->NewAttributeValue(str)), StrCreate("value"));
            a->NewAttributeValue(t.Set(12));
        }
        EXPECT_EQ(StrLiveCount(), strings + 3);
    }
    EXPECT_EQ(StrLiveCount(), strings);
}

}  // namespace
