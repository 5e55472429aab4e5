/*
 * Tests the conversion of script values to variants and of variants back to script values, along
 * with the errors recorded and the reference counts left behind. Source values are built in
 * stand-alone items, passed through ValueToVariant, CopyValue or the item-level calls, then
 * compared by variant kind and text. The second direction is driven by a table whose rows go
 * through the fixture's assignTo, which turns either the result or the recorded error into one
 * string. Type records, the host and the live counts belong to the fixture. Handles a test creates
 * must be gone when its body ends, because the counts are compared after that.
 */
#include "script/vm/script_variants.h"

#include "core/exceptions.h"
#include "script/vm/value_storage.h"
#include "type_builder.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using value_test::FakeHost;
using value_test::LiveCounts;

// A stand-alone value released at the end of its scope.
struct Value {
    explicit Value(TPSTypeRec* type) : v(CreateHeapVariant(type)) {}
    ~Value() { DestroyHeapVariant(v); }
    // Copying is disabled because the destructor destroys v, so two copies would destroy the same
    // item twice.
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    uint8_t* data() const { return ItemData(v); }
    TPSTypeRec* type() const { return v->FType; }
    // Views the item's bytes as a Variant without checking the type, so it may be used only on an
    // item created with the variant type.
    Variant& variant() const { return VariantAt(data()); }
    PPSVariant v;
};

// Taking long double lets Single, Double and Extended share one format. Ten significant digits
// without trailing zeros give "1.5" for 1.5 and "2" for 2.0, which is the form the expected texts
// use.
std::string floatText(long double f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10Lg", f);
    return buf;
}

// A script value as text: numbers in decimal, Currency as its scaled count
// followed by "c", texts quoted.
std::string render(const uint8_t* d, const TPSTypeRec* t) {
    // Character kinds share a case with the unsigned integer of the same width, so 'A' appears as
    // 65 and not as a letter. Strings are quoted so that an empty one shows as '' in a failure
    // message.
    switch (t->BaseType) {
        case BaseTypeU8: case BaseTypeAChar: return std::to_string(LoadValue<uint8_t>(d));
        case BaseTypeS8: return std::to_string(LoadValue<int8_t>(d));
        case BaseTypeU16: case BaseTypeWChar: return std::to_string(LoadValue<uint16_t>(d));
        case BaseTypeS16: return std::to_string(LoadValue<int16_t>(d));
        case BaseTypeU32: return std::to_string(LoadValue<uint32_t>(d));
        case BaseTypeS32: return std::to_string(LoadValue<int32_t>(d));
        case BaseTypeS64: return std::to_string(LoadValue<int64_t>(d));
        case BaseTypeSingle: return floatText(LoadValue<float>(d));
        case BaseTypeDouble: return floatText(LoadValue<double>(d));
        case BaseTypeExtended: return floatText(LoadExtended(d));
        case BaseTypeCurrency: return std::to_string(LoadValue<int64_t>(d)) + "c";
        case BaseTypeAString: return "'" + StrToStd(LoadValue<StrHandle>(d)) + "'";
        case BaseTypeWString: return "'" + WideToLatin1(WStrView(LoadValue<WStrHandle>(d))) + "'";
        case BaseTypePChar: return "'" + std::string(PCharData(LoadValue<PCharHandle>(d))) + "'";
        // Kinds without a text form here give "?", so a row that expects a value of such a kind
        // needs a case of its own first.
        default: return "?";
    }
}

class ScriptVariants : public ::testing::Test {
protected:
    // Runs after the test body's locals are destroyed, so their strings and arrays are already
    // released. The PChar handles the host kept must go before the comparison, or they would count
    // as still live.
    void TearDown() override {
        for (PCharHandle h : host.kept) PCharRelease(h);
        host.kept.clear();
        counts.ExpectUnchanged();
    }

    // Copies the variant into a new value of the kind: its text, or "!"
    // and the recorded error's text.
    std::string assignTo(const Variant& v, TPSTypeRec* destType) {
        Value dest(destType);
        // Clears what earlier copies recorded, so that the report count and error text below
        // belong to this copy alone.
        host.Reset();
        // The address of the native Variant serves as the source's bytes, because a script value
        // of the variant type is a Variant stored in place.
        bool ok = CopyValue(&host, dest.data(), reinterpret_cast<const uint8_t*>(&v), destType, variantType);
        // Success must come with no report and failure with at least one. A mismatch yields a text
        // that no row expects, so the calling test fails.
        if (ok != (host.reports == 0)) return "result and recorded error disagree";
        return ok ? render(dest.data(), destType) : "!" + host.error.Text();
    }

    LiveCounts counts;
    TypeBuilder types;
    FakeHost host;
    // Initialised from types, so it must stay declared below it: members are constructed in the
    // order of their declaration.
    TPSTypeRec* variantType = types.Base(BaseTypeVariant);
};

// ---- script values to variants --------------------------------------------------------

TEST_F(ScriptVariants, EveryConvertibleKindBecomesItsVariantKind) {
    // BOOLEAN and TFLAG share the base type U8, as TDATETIME shares Double with a plain float. The
    // export name alone decides between varBoolean and varByte, and between varDate and varDouble.
    TPSTypeRec* boolean = types.Base(BaseTypeU8);
    boolean->SetExportName("BOOLEAN");
    TPSTypeRec* flag = types.Base(BaseTypeU8);
    flag->SetExportName("TFLAG");  // a Boolean under another name is a Byte
    TPSTypeRec* dateTime = types.Base(BaseTypeDouble);
    dateTime->SetExportName("TDATETIME");
    PCharHandle pchar = PCharFromNative("pc");

    struct Case {
        TPSTypeRec* type;
        uint64_t bits;  // the value's bytes (little-endian), for the numeric kinds
        const char* text;  // for the string kinds
        uint16_t varType;
        const char* asText;
    };
    // Numeric rows give raw bits: 0xFB in a signed byte is -5, and floats are bit-cast to the
    // width of their type. The date 2.5 counts days from 1899-12-30, which gives noon on
    // 1900-01-01. The wide character 0x263A has no single-byte form, so its text is "?".
    const Case cases[] = {
        {types.Base(BaseTypeU8), 200, nullptr, varByte, "200"},
        {boolean, 1, nullptr, varBoolean, "True"},
        {boolean, 0, nullptr, varBoolean, "False"},
        {boolean, 7, nullptr, varBoolean, "True"},
        {flag, 1, nullptr, varByte, "1"},
        {types.Base(BaseTypeS8), 0xFB, nullptr, varShortInt, "-5"},
        {types.Base(BaseTypeU16), 0xFFFF, nullptr, varWord, "65535"},
        {types.Base(BaseTypeS16), 0xFFFE, nullptr, varSmallInt, "-2"},
        {types.Base(BaseTypeU32), 0xFFFFFFFF, nullptr, varLongWord, "4294967295"},
        {types.Base(BaseTypeS32), 0xFFFFFFF9, nullptr, varInteger, "-7"},
        {types.Base(BaseTypeS64), uint64_t(1) << 40, nullptr, varInt64, "1099511627776"},
        {types.Base(BaseTypeSingle), std::bit_cast<uint32_t>(1.5f), nullptr, varDouble, "1.5"},
        {types.Base(BaseTypeDouble), std::bit_cast<uint64_t>(0.25), nullptr, varDouble, "0.25"},
        {dateTime, std::bit_cast<uint64_t>(2.5), nullptr, varDate, "1900-01-01 12:00:00"},
        {types.Base(BaseTypeAChar), 'x', nullptr, varString, "x"},
        {types.Base(BaseTypeWChar), 0x263A, nullptr, varOleStr, "?"},
        {types.Base(BaseTypeAString), 0, "abc", varString, "abc"},
        {types.Base(BaseTypeAString), 0, "", varString, ""},
        {types.Base(BaseTypeWString), 0, "wide", varOleStr, "wide"},
        {types.Base(BaseTypePChar), pchar, nullptr, varString, "pc"},
        {types.Base(BaseTypePChar), 0, nullptr, varString, ""},
    };
    for (const auto& c : cases) {
        Value src(c.type);
        // Copies as many low bytes as the type occupies, which relies on little-endian order and
        // on a size of at most eight bytes. For the string rows this writes a zero handle, which
        // the next two lines replace.
        std::memcpy(src.data(), &c.bits, c.type->RealSize);
        if (c.text && c.type->BaseType == BaseTypeAString) StoreValue(src.data(), StrCreate(c.text));
        if (c.text && c.type->BaseType == BaseTypeWString) StoreValue(src.data(), WStrFromLatin1(c.text));
        // Starts from an unrelated value, so a conversion that reports success without writing
        // anything fails the text check.
        Variant v = Variant::FromInteger(1234);
        ASSERT_TRUE(ValueToVariant(src.data(), c.type, v)) << c.asText;
        EXPECT_EQ(v.VarType(), c.varType) << c.asText;
        EXPECT_EQ(v.ToString(), std::string_view(c.asText)) << c.asText;
    }
    // Released after the loop, since the table holds the handle as plain bits and adds no
    // reference of its own.
    PCharRelease(pchar);

    // Extended is handled outside the table, whose rows carry no more than 64 bits, and is written
    // through StoreExtended.
    Value ext(types.Base(BaseTypeExtended));
    StoreExtended(ext.data(), 2.25L);
    Variant v;
    ASSERT_TRUE(ValueToVariant(ext.data(), ext.type(), v));
    EXPECT_EQ(v.VarType(), varDouble);
    EXPECT_EQ(v.ToDouble(), 2.25);

    // An Extended beyond the Double range raises; the destination stays.
    StoreExtended(ext.data(), 1e4000L);
    // 1e4000 needs a long double wider than Double, whose range ends near 1.8e308. The check after
    // it shows that the exception comes before anything is stored, as v still holds 2.25.
    EXPECT_THROW(ValueToVariant(ext.data(), ext.type(), v), EVariantOverflowError);
    EXPECT_EQ(v.ToDouble(), 2.25);
}

TEST_F(ScriptVariants, KindsThatDoNotConvertLeaveTheDestination) {
    TPSTypeRec* s32 = types.Base(BaseTypeS32);
    TPSTypeRec* ptr = types.Base(BaseTypePointer);
    TPSTypeRec* refused[] = {
        types.Record({s32}),         types.Set(8),                      types.Base(BaseTypeCurrency),
        types.Base(BaseTypeClass),   types.Base(BaseTypeInterface),     types.Base(BaseTypeProcPtr),
        types.Base(BaseTypeReturnAddress),
    };
    for (TPSTypeRec* t : refused) {
        Value src(t);
        // The string differs from anything the refused kinds could produce, so finding it again
        // shows that the refusal did not touch the destination.
        Variant v = Variant::FromString("kept");
        EXPECT_FALSE(ValueToVariant(src.data(), t, v)) << int(t->BaseType);
        EXPECT_EQ(v.ToString(), "kept");
    }
    // An array whose elements do not convert refuses as a whole; while it
    // is empty there is nothing to refuse.
    auto* records = types.DynArray(types.Record({s32}));
    Value arr(records);
    Variant v = Variant::FromInteger(5);
    // With no elements no element conversion is tried, so the unsupported record type does not
    // matter yet.
    ASSERT_TRUE(ValueToVariant(arr.data(), records, v));
    EXPECT_EQ(v.ArrayLength(), 0u);
    ResizeDynArray(arr.data(), records, 2);
    v = Variant::FromInteger(5);
    // The same type refuses once it has two elements. v must still be the Integer afterwards, so a
    // partly filled array may not reach the destination.
    EXPECT_FALSE(ValueToVariant(arr.data(), records, v));
    EXPECT_EQ(v.VarType(), varInteger);

    // Pointers: followed once; without a target Null, to a pointer refused.
    Value target(s32), p(ptr), pp(ptr), unassigned(ptr);
    StoreValue<int32_t>(target.data(), 77);
    // p leads to an Integer, while pp leads to p. One step from pp therefore arrives at another
    // pointer, which is refused instead of being followed again. The item named unassigned is
    // never written and has no target.
    WritePointerValue(p.data(), {target.data(), s32, false});
    WritePointerValue(pp.data(), {p.data(), ptr, false});
    ASSERT_TRUE(ValueToVariant(p.data(), ptr, v));
    EXPECT_EQ(v.VarType(), varInteger);
    EXPECT_EQ(v.ToInt32(), 77);
    EXPECT_FALSE(ValueToVariant(pp.data(), ptr, v));
    ASSERT_TRUE(ValueToVariant(unassigned.data(), ptr, v));
    EXPECT_TRUE(v.IsNull());
    v = Variant::FromInteger(1);
    // A missing type gives Null even though the address is valid, and it counts as success.
    ASSERT_TRUE(ValueToVariant(target.data(), nullptr, v));
    EXPECT_TRUE(v.IsNull());
}

TEST_F(ScriptVariants, ArraysBecomeVariantArraysFromZero) {
    TPSTypeRec* s32 = types.Base(BaseTypeS32);
    TPSTypeRec* str = types.Base(BaseTypeAString);
    auto* ints = types.DynArray(s32);
    Value a(ints);
    ResizeDynArray(a.data(), ints, 3);
    // Elements are written straight into the array's storage, four bytes apart, giving 0, 10 and
    // 20.
    for (int i = 0; i < 3; ++i) StoreValue<int32_t>(DynArrData(LoadValue<DynArrHandle>(a.data())) + 4 * i, 10 * i);
    Variant v;
    ASSERT_TRUE(ValueToVariant(a.data(), ints, v));
    EXPECT_EQ(v.VarType(), varArray | varVariant);
    EXPECT_EQ(v.ArrayLowBound(), 0);
    EXPECT_EQ(v.ArrayHighBound(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v.ArrayItem(i).VarType(), varInteger);
        EXPECT_EQ(v.ArrayItem(i).ToInt32(), 10 * i);
    }

    // An array that was never resized still becomes an array and not Null. Its bounds are 0 to -1,
    // so a loop from low to high runs zero times.
    Value empty(ints);
    ASSERT_TRUE(ValueToVariant(empty.data(), ints, v));
    EXPECT_EQ(v.ArrayLowBound(), 0);
    EXPECT_EQ(v.ArrayHighBound(), -1);
    EXPECT_EQ(v.ArrayLength(), 0u);

    // Static arrays of strings, nested in a static array: variant arrays of
    // variant arrays whose strings are shared, not copied.
    auto* pair = types.StaticArray(str, 2);
    // The grid is four string handles of four bytes in a row: [0][0] at offset 0, [0][1] at 4,
    // [1][0] at 8 and [1][1] at 12.
    auto* grid = types.StaticArray(pair, 2);
    Value g(grid);
    StrHandle hello = StrCreate("hello");
    StoreValue(g.data() + 4, hello);  // [0][1]
    // StoreValue writes the bare handle. The reference from StrCreate belongs to the first slot,
    // so the second slot needs one of its own.
    StrAddRef(hello);
    StoreValue(g.data() + 8, hello);  // [1][0]
    ASSERT_TRUE(ValueToVariant(g.data(), grid, v));
    EXPECT_EQ(v.ArrayLength(), 2u);
    EXPECT_EQ(v.ArrayItem(0).ArrayItem(1).StringHandle(), hello);
    EXPECT_EQ(v.ArrayItem(1).ArrayItem(0).StringHandle(), hello);
    // A slot that never got a string still converts to a string variant, not to Empty or Null.
    EXPECT_EQ(v.ArrayItem(0).ArrayItem(0).VarType(), varString);
    // Two references come from the grid and two from the variant arrays. Clearing v must drop
    // exactly its two, nested arrays included.
    EXPECT_EQ(StrRefCount(hello), 4u);
    v.Clear();
    EXPECT_EQ(StrRefCount(hello), 2u);

    // The direct form: a count of elements at an address.
    int32_t raw[2] = {4, 5};
    ASSERT_TRUE(ArrayToVariantArray(v, reinterpret_cast<uint8_t*>(raw), s32, 2));
    EXPECT_EQ(v.ArrayItem(1).ToInt32(), 5);
    // Without an element type the call refuses even for a count of zero, unlike an empty array of
    // a known type.
    EXPECT_FALSE(ArrayToVariantArray(v, nullptr, nullptr, 0));
}

// ---- variants to script values --------------------------------------------------------

using MakeVariant = Variant (*)();

// Each row holds a function and not a finished variant, so strings and arrays are created inside
// the test and released within the same loop turn. The plus sign before each lambda turns it into
// a plain function pointer.
struct IntoCase {
    MakeVariant make;
    uint8_t dest;
    const char* expected;  // the value's text, or "!" and the error text
};

// Currency is scaled by 10000: 7 becomes 70000c, and 1.23456 becomes 12345.6, rounded to 12346c.
// The destination decides how a string is read: "5" gives 5 in an S32 but 53, its character code,
// in a U8. Failures come in separate forms: "Math error" for a float out of range, "Type Mismatch"
// alone for a kind that takes no variant, and the "Exception:" prefix where the conversion itself
// refuses.
const IntoCase kIntoCases[] = {
    // Integers keep their low bits; floats round half to even.
    {+[] { return Variant::FromInteger(42); }, BaseTypeAString, "'42'"},
    {+[] { return Variant::FromInteger(42); }, BaseTypeWString, "'42'"},
    {+[] { return Variant::FromInteger(-1); }, BaseTypeU32, "4294967295"},
    {+[] { return Variant::FromInteger(-1); }, BaseTypeU8, "255"},
    {+[] { return Variant::FromLongWord(4294967295u); }, BaseTypeS32, "-1"},
    {+[] { return Variant::FromInt64(0x100000005); }, BaseTypeS32, "5"},
    {+[] { return Variant::FromInt64(-3); }, BaseTypeS64, "-3"},
    {+[] { return Variant::FromDouble(2.5); }, BaseTypeS32, "2"},
    {+[] { return Variant::FromDouble(3.5); }, BaseTypeS16, "4"},
    {+[] { return Variant::FromDouble(1e10); }, BaseTypeS32, "!Math error"},
    {+[] { return Variant::FromSingle(1.5f); }, BaseTypeExtended, "1.5"},
    {+[] { return Variant::FromDouble(1e300); }, BaseTypeSingle, "!Math error"},
    {+[] { return Variant::FromBoolean(true); }, BaseTypeS32, "-1"},
    {+[] { return Variant::FromBoolean(true); }, BaseTypeAString, "'True'"},
    {+[] { return Variant::FromCurrency(15000); }, BaseTypeDouble, "1.5"},
    {+[] { return Variant::FromInteger(7); }, BaseTypeCurrency, "70000c"},
    {+[] { return Variant::FromDouble(1.23456); }, BaseTypeCurrency, "12346c"},
    {+[] { return Variant::FromDate(2.0); }, BaseTypeDouble, "2"},
    {+[] { return Variant::FromDate(2.0); }, BaseTypeAString, "'1900-01-01'"},
    // Strings: numbers read as numbers into the wide integer kinds and
    // floats; the narrow integer and character kinds take the code of a
    // one-character string and refuse longer ones.
    {+[] { return Variant::FromString("5"); }, BaseTypeS32, "5"},
    {+[] { return Variant::FromString("5"); }, BaseTypeS64, "5"},
    {+[] { return Variant::FromString("$10"); }, BaseTypeU32, "16"},
    {+[] { return Variant::FromString("5"); }, BaseTypeU8, "53"},
    {+[] { return Variant::FromString("A"); }, BaseTypeAChar, "65"},
    {+[] { return Variant::FromWideString(u"\u0141"); }, BaseTypeWChar, "321"},
    {+[] { return Variant::FromString("AB"); }, BaseTypeU8, "!Exception: Type Mismatch"},
    {+[] { return Variant::FromString(""); }, BaseTypeU16, "!Exception: Type Mismatch"},
    {+[] { return Variant::FromString("1.5"); }, BaseTypeDouble, "1.5"},
    {+[] { return Variant::FromString("1.5"); }, BaseTypeCurrency, "15000c"},
    {+[] { return Variant::FromString("abc"); }, BaseTypeDouble,
     "!Exception: Could not convert variant of type (String) into type (Double)"},
    {+[] { return Variant::FromString("abc"); }, BaseTypeS32,
     "!Exception: Could not convert variant of type (String) into type (Integer)"},
    {+[] { return Variant::FromWideString(u"h\u00E9"); }, BaseTypeAString, "'h\xE9'"},
    {+[] { return Variant::FromString("h\xE9"); }, BaseTypeWString, "'h\xE9'"},
    {+[] { return Variant::FromString("txt"); }, BaseTypePChar, "'txt'"},
    // Null converts to nothing but an empty wide string.
    {+[] { return Variant::Null(); }, BaseTypeS32,
     "!Exception: Could not convert variant of type (Null) into type (Integer)"},
    {+[] { return Variant::Null(); }, BaseTypeU8,
     "!Exception: Could not convert variant of type (Null) into type (LongWord)"},
    {+[] { return Variant::Null(); }, BaseTypeDouble,
     "!Exception: Could not convert variant of type (Null) into type (Double)"},
    {+[] { return Variant::Null(); }, BaseTypeAString,
     "!Exception: Could not convert variant of type (Null) into type (String)"},
    {+[] { return Variant::Null(); }, BaseTypeWString, "''"},
    // Empty is 0 and the empty text.
    {+[] { return Variant(); }, BaseTypeS32, "0"},
    {+[] { return Variant(); }, BaseTypeAString, "''"},
    {+[] { return Variant(); }, BaseTypePChar, "''"},
    // Arrays convert to nothing; kinds without a variant source refuse.
    {+[] { return Variant::CreateArray(0, 1); }, BaseTypeS32,
     "!Exception: Could not convert variant of type (Array of Variant) into type (Integer)"},
    {+[] { return Variant::FromInteger(1); }, BaseTypeProcPtr, "!Type Mismatch"},
    {+[] { return Variant::FromInteger(1); }, BaseTypeClass, "!Type Mismatch"},
    {+[] { return Variant::FromInteger(1); }, BaseTypeInterface, "!Type Mismatch"},
    {+[] { return Variant::FromInteger(1); }, BaseTypePointer, "!Type Mismatch"},
};

TEST_F(ScriptVariants, VariantsIntoEveryKindOfValue) {
    for (const auto& c : kIntoCases) {
        // Kept in a local so that it outlives both the copy and the message, which names its kind
        // if the row fails.
        Variant v = c.make();
        EXPECT_EQ(assignTo(v, types.Base(c.dest)), c.expected)
            << "variant of type " << VarTypeAsText(v.VarType()) << " into base type " << int(c.dest);
    }
}

TEST_F(ScriptVariants, VariantToItemWritesThroughPointers) {
    // Item pointers taken here are used again after further pushes, so pushing must not move the
    // items already on the stack.
    TPSStack stack;
    TPSTypeRec* str = types.Base(BaseTypeAString);
    TPSTypeRec* s32 = types.Base(BaseTypeS32);
    PPSVariant text = stack.PushValue(str);
    ASSERT_TRUE(VariantToItem(&host, variantType, text, Variant::FromInteger(42)));
    EXPECT_EQ(stack.ReadItemString(0), HString("42"));

    PPSVariant target = stack.PushValue(s32);
    PPSVariant ptr = stack.PushValue(types.Base(BaseTypePointer));
    WritePointerValue(ItemData(ptr), {ItemData(target), s32, false});
    // The pointer's target type steers the conversion: the string is parsed as an Integer and
    // lands in target, which is item 1, while ptr itself keeps pointing there.
    ASSERT_TRUE(VariantToItem(&host, variantType, ptr, Variant::FromString("12")));
    EXPECT_EQ(stack.ReadItemInt32(1), 12);

    Variant back;
    // Reading follows the pointer as writing does, so the result has the target's kind.
    ASSERT_TRUE(ItemToVariant(ptr, back));
    EXPECT_EQ(back.VarType(), varInteger);
    EXPECT_EQ(back.ToInt32(), 12);
    EXPECT_FALSE(ItemToVariant(nullptr, back));

    // A missing item and a missing variant type each end in a plain false. The reset below
    // separates whatever they recorded from the record case.
    EXPECT_FALSE(VariantToItem(&host, variantType, nullptr, back));
    EXPECT_FALSE(VariantToItem(&host, nullptr, text, back));
    host.Reset();
    PPSVariant rec = stack.PushValue(types.Record({s32}));
    EXPECT_FALSE(VariantToItem(&host, variantType, rec, back));
    EXPECT_EQ(host.error.Text(), "Type Mismatch");

    // The item's own variant, and an element of it, copied onto the item.
    PPSVariant var = stack.PushValue(variantType);
    // Both bounds are inclusive, so 0 to 0 makes one element.
    Variant arr = Variant::CreateArray(0, 0);
    arr.ArrayItem(0) = Variant::FromString("inner");
    VariantAt(ItemData(var)) = arr;
    // The source lies inside the array that the destination holds. Releasing the old content
    // before taking hold of the source would destroy the string being copied.
    ASSERT_TRUE(VariantToItem(&host, variantType, var, VariantAt(ItemData(var)).ArrayItem(0)));
    EXPECT_EQ(VariantAt(ItemData(var)).ToString(), "inner");
    ASSERT_TRUE(VariantToItem(&host, variantType, var, VariantAt(ItemData(var))));
    EXPECT_EQ(VariantAt(ItemData(var)).ToString(), "inner");
}

// ---- reference counts --------------------------------------------------------------------

TEST_F(ScriptVariants, CopiesOfValuesHoldingVariantsCountTheirStrings) {
    TPSTypeRec* s32 = types.Base(BaseTypeS32);
    auto* rec = types.Record({s32, variantType});
    auto* vars = types.DynArray(variantType);
    // In rec the Integer takes the first four bytes and the variant follows directly, which is why
    // the field is reached at offset 4.
    Value a(rec), b(rec), arr(vars), wide(types.Base(BaseTypeWString));
    HString text("shared text");
    HWideString wtext(u"wide text");
    VariantAt(a.data() + 4) = Variant::FromString(text);
    // One reference is held by text and one by the variant field. Each later count adds or removes
    // holders from this start.
    EXPECT_EQ(StrRefCount(text.handle()), 2u);

    ASSERT_TRUE(CopyValue(&host, b.data(), a.data(), rec, rec));
    EXPECT_EQ(StrRefCount(text.handle()), 3u);
    // A self-copy must leave the count at 3. Releasing the destination first could free what is
    // about to be read, and a missing release would raise the count.
    ASSERT_TRUE(CopyValue(&host, b.data(), b.data(), rec, rec));  // onto itself
    EXPECT_EQ(StrRefCount(text.handle()), 3u);

    // A record with a variant field does not convert to a variant.
    Value whole(variantType);
    EXPECT_FALSE(CopyValue(&host, whole.data(), a.data(), variantType, rec));
    EXPECT_EQ(StrRefCount(text.handle()), 3u);

    // Array of variants -> variant array (the strings shared) -> back.
    ResizeDynArray(arr.data(), vars, 2);
    uint8_t* items = DynArrData(LoadValue<DynArrHandle>(arr.data()));
    VariantAt(items) = Variant::FromString(text);
    // A variant takes 16 bytes, so the second element begins at offset 16.
    VariantAt(items + 16) = Variant::FromWideString(wtext);
    ASSERT_TRUE(CopyValue(&host, whole.data(), arr.data(), variantType, vars));
    // The five holders are text, the records a and b, the array element and its copy in whole. The
    // wide string has three: wtext, the element and the copy.
    EXPECT_EQ(StrRefCount(text.handle()), 5u);
    EXPECT_EQ(WStrRefCount(wtext.handle()), 3u);
    ASSERT_TRUE(CopyValue(&host, whole.data(), whole.data(), variantType, variantType));
    EXPECT_EQ(StrRefCount(text.handle()), 5u);
    // Shrinking to zero finalises both elements, so each string loses one reference while the
    // copies in whole stay valid.
    ResizeDynArray(arr.data(), vars, 0);
    EXPECT_EQ(StrRefCount(text.handle()), 4u);
    EXPECT_EQ(WStrRefCount(wtext.handle()), 2u);

    // A variant array into a dynamic array is not a conversion of ours.
    EXPECT_FALSE(CopyValue(&host, arr.data(), whole.data(), vars, variantType));
    EXPECT_EQ(host.error.Text(), "Type Mismatch");

    // Wide string through a variant and back: one reference each.
    Value wv(variantType);
    StoreValue(wide.data(), WStrFromLatin1("w"));
    ASSERT_TRUE(CopyValue(&host, wv.data(), wide.data(), variantType, wide.type()));
    // The destination already holds this very string. It gives up its old reference and takes a
    // new one, so the count stays at 2: one for wide and one for wv.
    ASSERT_TRUE(CopyValue(&host, wide.data(), wv.data(), wide.type(), variantType));
    EXPECT_EQ(WStrRefCount(LoadValue<WStrHandle>(wide.data())), 2u);
}

// ---- dispatch interfaces ------------------------------------------------------------------

TEST_F(ScriptVariants, DispatchInterfacesTravelInVariants) {
    // Static, so the release function can reach it without a capture. It is set to zero separately
    // because a static keeps its value when the test is repeated in one process.
    static int released;
    released = 0;
    auto* dispatch = static_cast<TPSTypeRec_Interface*>(types.Base(BaseTypeInterface));
    dispatch->SetExportName("IDISPATCH");
    TPSTypeRec* other = types.Base(BaseTypeInterface);
    Value intf(dispatch), intf2(dispatch), plain(other), var(variantType);
    int native = 0;
    IntfHandle h = IntfCreate(&native, [](void*) { ++released; });
    // Hands the creation reference to intf without adding one, so the test must not release h
    // itself.
    StoreValue(intf.data(), h);

    ASSERT_TRUE(CopyValue(&host, var.data(), intf.data(), variantType, dispatch));
    EXPECT_EQ(var.variant().VarType(), varDispatch);
    EXPECT_EQ(var.variant().DispatchHandle(), h);
    // Held by intf and var. Copying into intf2 makes it 3, and the scoped copy below makes it 4
    // until its block ends.
    EXPECT_EQ(IntfRefCount(h), 2);
    ASSERT_TRUE(CopyValue(&host, intf2.data(), var.data(), dispatch, variantType));
    EXPECT_EQ(IntfRefCount(h), 3);
    {
        Variant copy = var.variant();
        EXPECT_EQ(IntfRefCount(h), 4);
        EXPECT_EQ(VarTypeAsText(copy.VarType()), "Dispatch");
        // Neither a numeric conversion nor arithmetic accepts an interface. Both raise, and the
        // count after the block shows that they leak no reference.
        EXPECT_THROW(copy.ToInt32(), EVariantTypeCastError);
        EXPECT_THROW(VariantBinaryOp(copy, VarOp::Add, Variant::FromInteger(1)), EVariantTypeCastError);
    }
    EXPECT_EQ(IntfRefCount(h), 3);

    // Only interfaces exported as IDISPATCH take part.
    host.Reset();
    // plain holds no interface, so the refusal rests on the type's export name and not on the
    // value.
    EXPECT_FALSE(CopyValue(&host, var.data(), plain.data(), variantType, other));
    EXPECT_EQ(host.error.Text(), "Type Mismatch");
    EXPECT_FALSE(CopyValue(&host, plain.data(), var.data(), other, variantType));

    // Empty gives nil; other kinds do not convert.
    Value empty(variantType);
    // Storing nil must release what intf2 held, which brings the count from 3 back to 2.
    ASSERT_TRUE(CopyValue(&host, intf2.data(), empty.data(), dispatch, variantType));
    EXPECT_EQ(LoadValue<IntfHandle>(intf2.data()), 0u);
    EXPECT_EQ(IntfRefCount(h), 2);
    Variant number = Variant::FromInteger(3);
    EXPECT_FALSE(CopyValue(&host, intf2.data(), reinterpret_cast<const uint8_t*>(&number), dispatch, variantType));
    EXPECT_EQ(host.error.Text(), "Exception: Could not convert variant of type (Integer) into type (Dispatch)");

    // Clearing var and then finalising intf removes the last two references, so the native release
    // runs exactly once.
    var.variant().Clear();
    FinalizeValue(intf.data(), dispatch);
    EXPECT_EQ(released, 1);

    // A native release that raises does not escape finalising a variant.
    IntfHandle raising = IntfCreate(&native, [](void*) { throw Exception("release failed"); });
    VariantAt(var.data()) = Variant::FromDispatch(raising);
    // Drops the creation reference, leaving the variant as the last holder. Finalising it is
    // therefore what runs the raising release.
    IntfRelease(raising);
    EXPECT_NO_THROW(FinalizeValue(var.data(), variantType));
    // Even though the release raised, the variant must end up Empty and the handle dead, so that
    // destroying var later does not release it again.
    EXPECT_TRUE(var.variant().IsEmpty());
    EXPECT_FALSE(IntfIsLive(raising));
}

}  // namespace
