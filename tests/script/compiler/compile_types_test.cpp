/*
 * Checks the type model: creating types by base code, sizing sets, finding types by name,
 * numbering types for the image, and deciding identity, compatibility and array bounds. Types are
 * compared as objects, so most tests keep the pointer a declaration returns and compare later
 * results with it. Aliases are links that have to be resolved before two types are compared. An
 * image number is given when a type is marked as used, not when it is declared, so the numbering
 * test depends on the order of marking.
 */
#include "script/compiler/compile_types.h"

#include "model_fixture.h"
#include "script/compiler/compile_classes.h"

namespace {

class CompileTypes : public ::testing::Test, public ModelFixture {
protected:
    // Builds the set type by hand and adds it to the model, because DeclareBaseType makes a plain
    // type for BaseTypeSet that has no place for an element type.
    TPSSetType* setOf(TPSType* element) {
        auto* t = model.AddType(std::make_unique<TPSSetType>());
        t->BaseKind = BaseTypeSet;
        t->ElementType = element;
        return t;
    }
    // HighestValue is the ordinal of the last element, counted from 0, so an enumeration with
    // highest value 2 has three elements. The cast relies on the factory creating a TPSEnumType
    // for this code.
    TPSEnumType* enumOf(const char* name, uint32_t highest) {
        auto* e = static_cast<TPSEnumType*>(model.DeclareBaseType(BaseTypeEnum, name));
        e->HighestValue = highest;
        return e;
    }
};

TEST_F(CompileTypes, FactoryPicksTheClassByCodeAndRegistersWithoutPosition) {
    // TypeAs yields null when the object is of another class, so a non-null result proves which
    // class the factory picked.
    EXPECT_NE(TypeAs<TPSRecordType>(model.DeclareBaseType(BaseTypeRecord, "R")), nullptr);
    EXPECT_NE(TypeAs<TPSStaticArrayType>(model.DeclareBaseType(BaseTypeStaticArray, "SA")), nullptr);
    EXPECT_NE(TypeAs<TPSProceduralType>(model.DeclareBaseType(BaseTypeProcPtr, "P")), nullptr);
    EXPECT_NE(TypeAs<TPSVariantType>(model.DeclareBaseType(BaseTypeNotificationVariant, "NV")), nullptr);
    // A registered set is a plain type: no element type, 0 bits, unusable.
    TPSType* set = model.DeclareBaseType(BaseTypeSet, "RegisteredSet");
    EXPECT_TRUE(IsPlainType(set));
    EXPECT_EQ(TypeAs<TPSSetType>(set), nullptr);
    EXPECT_EQ(SetBitCount(set), 0u);
    EXPECT_FALSE(IsUsableSetType(set));
    TPSType* t = model.DeclareBaseType(BaseTypeAString, "MyString");
    EXPECT_EQ(t->KeyName, "MYSTRING");
    EXPECT_EQ(t->DisplayName, "MyString");
    EXPECT_EQ(t->KeyHash, ComputeNameHash("MYSTRING"));
    EXPECT_EQ(t->SourcePos, NoSourcePos);
    EXPECT_EQ(t->SourceRow, 0u);
    EXPECT_EQ(t->ImageTypeNumber, NoImageTypeNumber);
    EXPECT_NE(t->AttributeList, nullptr);
}

TEST_F(CompileTypes, SetSizesFollowTheElementType) {
    // Byte and Char have 256 values each, one bit per value, which gives 256 / 8 = 32 bytes.
    EXPECT_EQ(SetBitCount(setOf(Byte)), 256u);
    EXPECT_EQ(SetByteSize(setOf(Char)), 32u);
    // The values 0 to 2 need 3 bits, rounded up to one whole byte.
    TPSSetType* three = setOf(enumOf("Three", 2));
    EXPECT_EQ(SetBitCount(three), 3u);
    EXPECT_EQ(SetByteSize(three), 1u);
    // LongInt cannot be the element type of a set, which shows as a bit count of 0.
    EXPECT_EQ(SetBitCount(setOf(LongInt)), 0u);
    // One value above the limit of 256. The bit count is still reported as it is, but the type is
    // unusable and its byte size is 0, so a caller cannot take the bit count alone as proof that
    // the set is valid.
    TPSSetType* big = setOf(enumOf("Big", 256));  // 257 values
    EXPECT_EQ(SetBitCount(big), 257u);
    EXPECT_FALSE(IsUsableSetType(big));
    EXPECT_EQ(SetByteSize(big), 0u);
    EXPECT_TRUE(IsUsableSetType(setOf(enumOf("Full", 255))));
    // Through an alias of the element type.
    EXPECT_EQ(SetBitCount(setOf(model.DeclareTypeAlias("MyByte", Byte))), 256u);
}

TEST_F(CompileTypes, LookupSearchesFromTheNewestAndFollowsAliases) {
    TPSType* first = model.DeclareBaseType(BaseTypeU8, "Thing");
    TPSType* second = model.DeclareBaseType(BaseTypeS32, "thing");
    // Both names have the key THING. The search starts at the newest declaration, so the later
    // type hides the earlier one without replacing it.
    EXPECT_EQ(model.LookupType("THING"), second);
    model.DeclareTypeAlias("Integer", LongInt);
    EXPECT_EQ(model.LookupType("integer"), LongInt);
    // LookupType has already followed the link, so Int2 points straight at LongInt. Int3 below
    // points at the alias object Int2, and ResolveTypeLink has to follow two links to reach
    // LongInt.
    TPSType* alias2 = model.DeclareTypeAlias("Int2", model.LookupType("Integer"));
    EXPECT_EQ(ResolveTypeLink(model.DeclareTypeAlias("Int3", alias2)), LongInt);
    EXPECT_NE(first, second);
    // Anonymous types are never found by name.
    model.AddType(std::make_unique<TPSType>());
    EXPECT_EQ(model.LookupType(""), nullptr);
    EXPECT_EQ(model.LookupType("Nothing"), nullptr);
}

TEST_F(CompileTypes, MarkTypeUsedNumbersComponentsFirstAndOnce) {
    auto* rec = static_cast<TPSRecordType*>(model.DeclareBaseType(BaseTypeRecord, "Rec"));
    rec->AddRecordField()->FieldType = model.DeclareTypeAlias("W", Word);
    auto* arr = static_cast<TPSArrayType*>(model.DeclareBaseType(BaseTypeDynamicArray, "Arr"));
    arr->ElementType = rec;
    // Marking goes down into the components before a type takes its own number: the array needs
    // the record, the record needs Word, so they get 2, 1 and 0. A type number thus refers back to
    // components that are already numbered.
    EXPECT_EQ(model.MarkTypeUsed(arr), arr);
    EXPECT_EQ(Word->ImageTypeNumber, 0u);
    EXPECT_EQ(rec->ImageTypeNumber, 1u);
    EXPECT_EQ(arr->ImageTypeNumber, 2u);
    EXPECT_EQ(rec->RecordFieldAt(0)->FieldType, Word);  // the link was resolved and stored back
    // The record is already marked, so the counter stays at 3 and its number does not change.
    model.MarkTypeUsed(rec);
    EXPECT_EQ(model.TypeNumberCount, 3u);
    EXPECT_FALSE(Byte->IsUsed);  // a registered type never used gets no number
    EXPECT_EQ(Byte->ImageTypeNumber, NoImageTypeNumber);
}

TEST_F(CompileTypes, FindBaseTypeTakesTheFirstPlainTypeOrMakesAnAnonymousOne) {
    // The lookup also marks the type it returns as used, so a search has the side effect of giving
    // the type a place in the image.
    EXPECT_EQ(model.FindBaseType(BaseTypeS32), LongInt);
    EXPECT_TRUE(LongInt->IsUsed);
    // The fixture has no PChar type, so one is made without a name or a hash. The second call
    // finds that same object again instead of adding another.
    TPSType* pchar = model.FindBaseType(BaseTypePChar);
    EXPECT_TRUE(pchar->KeyName.empty());
    EXPECT_EQ(pchar->KeyHash, 0u);
    EXPECT_EQ(model.FindBaseType(BaseTypePChar), pchar);
}

TEST_F(CompileTypes, IdentityIsTheObjectAndAliasesAreTheirTarget) {
    TPSType* alias = model.DeclareTypeAlias("Integer", LongInt);
    EXPECT_FALSE(TypesDiffer(alias, LongInt));
    // A missing type counts as not different.
    EXPECT_FALSE(TypesDiffer(LongInt, nullptr));
    TPSType* another = model.DeclareBaseType(BaseTypeS32, "OtherInt");
    EXPECT_TRUE(TypesDiffer(another, LongInt));  // same structure, different type
    TPSType* anonymous = model.AddType(std::make_unique<TPSType>());
    anonymous->BaseKind = BaseTypeS32;
    EXPECT_TRUE(TypesDiffer(anonymous, LongInt));
}

TEST_F(CompileTypes, CompatibilityOfNamedAndAnonymousTypes) {
    auto* proc1 = model.DeclareBaseType(BaseTypeProcPtr, "TProc1");
    auto* proc2 = model.DeclareBaseType(BaseTypeProcPtr, "TProc2");
    auto* rec1 = model.DeclareBaseType(BaseTypeRecord, "R1");
    // NewTypeOfBaseKind only creates the object, and adding it to the model gives it no name. This
    // makes the anonymous partner needed for the record and array cases.
    auto* rec2 = model.AddType(NewTypeOfBaseKind(BaseTypeRecord));  // anonymous
    auto* enumA = enumOf("EA", 2);
    auto* enumB = enumOf("EB", 3);
    auto* arrOfInt = static_cast<TPSArrayType*>(model.DeclareBaseType(BaseTypeDynamicArray, "AI"));
    arrOfInt->ElementType = LongInt;
    auto* arrOfStr = static_cast<TPSArrayType*>(model.AddType(NewTypeOfBaseKind(BaseTypeDynamicArray)));
    arrOfStr->ElementType = String;
    auto* statOfByte = static_cast<TPSArrayType*>(model.AddType(NewTypeOfBaseKind(BaseTypeStaticArray)));
    statOfByte->ElementType = Byte;
    TPSType* variant = model.DeclareBaseType(BaseTypeVariant, "Variant");
    TPSType* pointer = model.DeclareBaseType(BaseTypePointer, "Pointer");

    // allowEnum opens the conversion between integers and enumerations in both directions. The
    // table has LongInt <- enumA refused without it and accepted with it.
    struct Case { TPSType* dest; TPSType* source; bool allowEnum; bool expected; };
    // Each row reads dest <- source, and direction matters: Extended takes LongInt but not the
    // reverse, String takes Char but not the reverse. Arrays are judged by their element types, so
    // an array of LongInt takes a static array of Byte but not an array of String. Procedural
    // types with different names are refused, while records and enumerations are accepted here
    // across different type objects.
    const Case cases[] = {
        {proc1, proc1, false, true},      {proc1, proc2, false, false},  // identical headings do not matter
        {LongInt, Byte, false, true},     {Int64, Cardinal, false, true},
        {Extended, LongInt, false, true}, {LongInt, Extended, false, false},
        {Currency, Int64, false, true},   {String, Char, false, true},
        {Char, String, false, false},     {WideString, String, false, true},
        {String, WideChar, false, true},  {WideChar, Char, false, true},
        {rec1, rec2, false, true},        {enumA, enumB, false, true},
        {LongInt, enumA, false, false},   {LongInt, enumA, true, true},
        {enumA, Byte, true, true},        {arrOfInt, statOfByte, false, true},
        {arrOfInt, arrOfStr, false, false}, {variant, rec1, false, true},
        {Char, variant, false, true},     {pointer, String, false, true},
        {String, LongInt, false, false},  {Boolean, LongInt, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCompatibleType(c.dest, c.source, c.allowEnum), c.expected)
            << c.dest->DisplayName << " <- " << c.source->DisplayName << " allowEnum=" << c.allowEnum;
    }
    // A set accepts any set, whatever the element type.
    EXPECT_TRUE(IsCompatibleType(setOf(Byte), setOf(enumA), false));
}

TEST(StaticArrayBounds, BoundsFit32BitsAndTheSizeIsCapped) {
    // Starts at a value no accepted range produces, so the checks of count below prove that the
    // function wrote it.
    int32_t count = -1;
    // Both bounds are inclusive: 9 - 0 + 1 = 10 elements.
    EXPECT_TRUE(CheckStaticArrayBounds(0, 9, 4, count));
    EXPECT_EQ(count, 10);
    // A high bound one below the low bound is a valid empty array: 4 - 5 + 1 = 0.
    EXPECT_TRUE(CheckStaticArrayBounds(5, 4, 4, count));  // empty
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(CheckStaticArrayBounds(-10, 10, 1, count));
    EXPECT_EQ(count, 21);
    // The upper bound itself does not fit in 32 bits, although the parameter is wide enough to
    // receive it.
    EXPECT_FALSE(CheckStaticArrayBounds(0, int64_t(INT32_MAX) + 1, 1, count));
    EXPECT_FALSE(CheckStaticArrayBounds(INT32_MIN, INT32_MAX, 1, count));  // too many elements
    EXPECT_FALSE(CheckStaticArrayBounds(1, 0, 1, count) && count < 0);
    // Only ten elements, but 10 * 0x10000000 is 2684354560 bytes, more than a signed 32-bit size
    // can hold.
    EXPECT_FALSE(CheckStaticArrayBounds(0, 9, 0x10000000, count));  // too many bytes
    // 0 - 10 + 1 = -9, which is refused, unlike the count of 0 above.
    EXPECT_FALSE(CheckStaticArrayBounds(10, 0, 1, count));         // negative count
}

TEST_F(CompileTypes, VariantLateBindingHelpers) {
    auto* variant = static_cast<TPSVariantType*>(model.DeclareBaseType(BaseTypeVariant, "Variant"));
    // A plain variant type names no procedure and no self type for late binding, shown by -1 and
    // null.
    EXPECT_EQ(variant->DynamicInvokeProc(model), -1);
    EXPECT_EQ(variant->DynamicInvokeSelfType(model), nullptr);
    // The arguments travel as an array of variants. The helper creates that type on demand and
    // marks it exported and used, so the type also receives a place in the image.
    TPSType* param = variant->DynamicInvokeParamType(model);
    ASSERT_NE(TypeAs<TPSArrayType>(param), nullptr);
    EXPECT_EQ(TypeAs<TPSArrayType>(param)->ElementType, variant);
    EXPECT_TRUE(param->IsExported);
    EXPECT_TRUE(param->IsUsed);
    EXPECT_EQ(variant->DynamicInvokeParamType(model), param);  // declared once
    EXPECT_EQ(variant->DynamicInvokeResultType(model), variant);
}

}  // namespace
