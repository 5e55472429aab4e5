/*
 * Checks the script value stack: what a push initialises, how typed reads and writes convert, what
 * a pop releases, and what happens at the capacity limit. Indexes count from the bottom when they
 * are zero or more and from the top when negative, so -1 is the item pushed last. Tests keep the
 * TPSStack as a local of the test body; it is gone when the fixture's TearDown compares the live
 * counts, so items left on it have to be released by its destructor, while the types in the
 * fixture's builder still exist.
 */
#include "script/vm/value_stack.h"

#include "core/exceptions.h"
#include "script/vm/variant.h"
#include "type_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Gives the empty text when nothing is thrown, so comparing with an expected message also catches
// a missing exception. Exceptions not derived from Exception pass through.
std::string thrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

class ValueStack : public ::testing::Test {
protected:
    void SetUp() override {
        strings = StrLiveCount();
        arrays = DynArrLiveCount();
        interfaces = IntfLiveCount();
        wides = WStrLiveCount();
    }
    void TearDown() override {
        EXPECT_EQ(StrLiveCount(), strings);
        EXPECT_EQ(DynArrLiveCount(), arrays);
        EXPECT_EQ(IntfLiveCount(), interfaces);
        EXPECT_EQ(WStrLiveCount(), wides);
    }
    size_t strings = 0, wides = 0, arrays = 0, interfaces = 0;
    TypeBuilder t;
};

TEST_F(ValueStack, PushesInitialisedItemsOfEveryBaseType) {
    TPSStack s;
    for (uint8_t code = 0; code <= MaxImageBaseType; ++code) {
        TPSTypeRec* type = t.Base(code);
        PPSVariant item = s.PushValue(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->FType, type);
        // Zeroed data is what makes a fresh item valid to pop: a zero handle is nil and owns
        // nothing.
        for (uint32_t i = 0; i < type->RealSize; ++i) EXPECT_EQ(ItemData(item)[i], 0) << int(code);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(item) % StackItemAlignment, 0u);
    }
    EXPECT_EQ(s.Count(), 27u);
    while (s.Count()) s.PopValue();
    EXPECT_EQ(s.Length(), 0u);
}

TEST_F(ValueStack, NumbersReadAndWriteThroughEveryNumericKind) {
    struct Case { uint8_t code; int32_t written; uint32_t asUInt32; int64_t asInt64; long double asFloat; };
    // A write cuts the number to the item's width and a read widens it by the item's own sign: -1
    // in a U8 is stored as 0xFF and reads as 255, in an S8 it reads back as -1, which is
    // 0xFFFFFFFF unsigned. NAN marks kinds whose float read is refused.
    const Case cases[] = {
        {BaseTypeU8, -1, 255, 255, 255},
        {BaseTypeS8, -1, 0xFFFFFFFF, -1, -1},
        {BaseTypeAChar, 65, 65, 65, NAN},
        {BaseTypeU16, -1, 65535, 65535, 65535},
        {BaseTypeS16, -2, 0xFFFFFFFE, -2, -2},
        {BaseTypeWChar, 0x141, 0x141, 0x141, NAN},
        {BaseTypeU32, -1, 0xFFFFFFFF, 0xFFFFFFFF, 4294967295.0L},
        {BaseTypeS32, -5, 0xFFFFFFFB, -5, -5},
        {BaseTypeS64, -5, 0xFFFFFFFB, -5, -5},
    };
    TPSStack s;
    for (const auto& c : cases) {
        s.PushValue(t.Base(c.code));
        s.WriteItemInt32(-1, c.written);
        EXPECT_EQ(s.ReadItemUInt32(-1), c.asUInt32) << int(c.code);
        EXPECT_EQ(s.ReadItemInt64(-1), c.asInt64) << int(c.code);
        if (std::isnan(c.asFloat))
            EXPECT_EQ(thrownText([&] { s.ReadItemFloat(-1); }), "Type Mismatch");
        else
            EXPECT_EQ(s.ReadItemFloat(-1), c.asFloat) << int(c.code);
        s.PopValue();
    }
}

TEST_F(ValueStack, FloatsAndCurrency) {
    TPSStack s;
    for (uint8_t code : {BaseTypeSingle, BaseTypeDouble, BaseTypeExtended}) {
        s.PushValue(t.Base(code));
        s.WriteItemFloat(-1, 1.5L);
        EXPECT_EQ(s.ReadItemFloat(-1), 1.5L);
        // Currency counts ten-thousandths, so 1.5 is 15000 and 25000 is 2.5.
        EXPECT_EQ(s.ReadItemCurrency(-1), 15000);
        s.WriteItemUInt32(-1, 0xFFFFFFFFu);  // converted as unsigned
        // A Single has 24 mantissa bits, so 4294967295 rounds up to 2^32; Double and Extended hold
        // it exactly.
        EXPECT_EQ(s.ReadItemFloat(-1), code == BaseTypeSingle ? 4294967296.0L : 4294967295.0L);
        s.WriteItemCurrency(-1, 25000);
        EXPECT_EQ(s.ReadItemFloat(-1), 2.5L);
        EXPECT_EQ(thrownText([&] { s.ReadItemInt32(-1); }), "Type Mismatch");
    }
    // Extended keeps all 64 mantissa bits in its 10 bytes.
    s.WriteItemFloat(-1, 1.0L / 3.0L);
    EXPECT_EQ(s.ReadItemFloat(-1), 1.0L / 3.0L);

    s.PushValue(t.Base(BaseTypeCurrency));
    s.WriteItemFloat(-1, 1.23456L);
    // 1.23456 scales to 12345.6 and is rounded, not cut, to 12346.
    EXPECT_EQ(s.ReadItemCurrency(-1), 12346);
    EXPECT_EQ(s.ReadItemFloat(-1), 1.2346L);
    s.WriteItemInt32(-1, -3);
    EXPECT_EQ(s.ReadItemCurrency(-1), -30000);
    // The scaled value is far beyond 64 bits; the throw must come before the store, as the next
    // check expects the old amount.
    EXPECT_THROW(s.WriteItemFloat(-1, 1e300L), EMathError);
    EXPECT_EQ(s.ReadItemCurrency(-1), -30000);
}

TEST_F(ValueStack, StringsAreCountedAndReleasedOnce) {
    TPSStack s;
    HString text("rocks");
    s.PushValue(t.Base(BaseTypeAString));
    s.WriteItemString(-1, text.handle());
    EXPECT_EQ(StrRefCount(text.handle()), 2u);
    EXPECT_EQ(s.ReadItemString(-1), "rocks");
    s.WriteItemString(-1, text.handle());  // same handle again
    // Writing the handle already held adds one reference and releases one, so the count is
    // unchanged.
    EXPECT_EQ(StrRefCount(text.handle()), 2u);
    s.PopValue();
    EXPECT_EQ(StrRefCount(text.handle()), 1u);

    // Characters read as one-character strings.
    s.PushValue(t.Base(BaseTypeU8));
    s.WriteItemUInt32(-1, 65);
    EXPECT_EQ(s.ReadItemString(-1), "A");
    s.PushValue(t.Base(BaseTypeWChar));
    s.WriteItemUInt32(-1, 0x0141);
    // Narrowing keeps the low byte of 0x0141, which is 0x41, the code of A.
    EXPECT_EQ(s.ReadItemString(-1), "A");
    // A string does not go into a number, and the number stays.
    EXPECT_EQ(thrownText([&] { s.WriteItemString(-1, text.handle()); }), "Type Mismatch");
    EXPECT_EQ(s.ReadItemUInt32(-1), 0x0141u);
}

TEST_F(ValueStack, PCharItemsReadTheirText) {
    TPSStack s;
    // The test owns this reference and gives it back at the end; the item only borrows the handle.
    // The temporary HString ends with this statement, so p cannot depend on it.
    PCharHandle p = PCharFromString(HString("pchar").handle());
    s.PushValue(t.Base(BaseTypePChar));
    EXPECT_EQ(s.ReadItemString(-1), "");  // nil
    StoreValue<PCharHandle>(ItemData(s.ItemAtIndex(-1)), p);
    EXPECT_EQ(s.ReadItemString(-1), "pchar");
    s.PopValue();  // PChar values are not counted
    EXPECT_TRUE(PCharIsLive(p));
    PCharRelease(p);
}

TEST_F(ValueStack, WideStringsConvertAndAreReleasedOnce) {
    TPSStack s;
    WStrHandle w = WStrFromLatin1("wide");
    s.PushValue(t.Base(BaseTypeWString));
    s.WriteItemWideString(-1, w);
    EXPECT_EQ(WStrRefCount(w), 2u);
    // A wide read hands the caller a reference of its own, which makes three with w and the item
    // and must be released by the caller.
    WStrHandle read = s.ReadItemWideString(-1);
    EXPECT_EQ(read, w);
    EXPECT_EQ(WStrRefCount(w), 3u);
    WStrRelease(read);
    s.WriteItemString(-1, HString("x").handle());  // converted, the old one released
    EXPECT_EQ(WStrRefCount(w), 1u);
    EXPECT_EQ(s.ReadItemString(-1), "x");
    s.PopValue();

    s.PushValue(t.Base(BaseTypeAString));
    // Writing to an AString converts the text, so the item keeps no reference to w, and w can be
    // released before the pop.
    s.WriteItemWideString(-1, w);
    EXPECT_EQ(s.ReadItemString(-1), "wide");
    WStrRelease(w);
    s.PopValue();

    s.PushValue(t.Base(BaseTypeWChar));
    s.WriteItemUInt32(-1, 0x263A);
    WStrHandle one = s.ReadItemWideString(-1);
    EXPECT_EQ(WStrView(one), u"\u263A");
    WStrRelease(one);
    s.PopValue();
}

TEST_F(ValueStack, InterfacesVariantsAndDynamicArraysAreReleasedOnce) {
    // A lambda without captures can reach a static local; it is reset because its value survives a
    // repeated run of the test.
    static int interfaceReleases;
    interfaceReleases = 0;
    int native = 0;
    TPSStack s;
    IntfHandle intf = IntfCreate(&native, [](void*) { ++interfaceReleases; });
    StoreValue(ItemData(s.PushValue(t.Base(BaseTypeInterface))), intf);
    HString held("held by a variant");
    VariantAt(ItemData(s.PushValue(t.Base(BaseTypeVariant)))) = Variant::FromString(held);
    EXPECT_EQ(StrRefCount(held.handle()), 2u);

    TPSTypeRec* str = t.Base(BaseTypeAString);
    auto* strings = t.DynArray(str);
    DynArrHandle arr = DynArrCreate(2, 4);
    StoreValue<StrHandle>(DynArrData(arr) + 4, StrCreate("element"));
    // StoreValue does not count, so the second item's reference is added by hand. Without it the
    // first pop would free the block the other item still uses.
    DynArrAddRef(arr);  // also held by a second item
    StoreValue(ItemData(s.PushValue(strings)), arr);
    StoreValue(ItemData(s.PushValue(strings)), arr);

    s.PopValue();
    EXPECT_EQ(DynArrRefCount(arr), 1);
    s.PopValue();
    EXPECT_FALSE(DynArrIsLive(arr));
    s.PopValue();
    EXPECT_EQ(StrRefCount(held.handle()), 1u);
    s.PopValue();
    EXPECT_EQ(interfaceReleases, 1);
    EXPECT_FALSE(IntfIsLive(intf));
}

TEST_F(ValueStack, ClearItemsFinalisesRecordsAndTheStackIsUsableAgain) {
    TPSTypeRec* str = t.Base(BaseTypeAString);
    // Offsets: S32 at 0, string at 4, three strings at 8, 12 and 16, array handle at 20. Each of
    // the three rounds stores three strings, hence the 9 below.
    auto* rec = t.Record({t.Base(BaseTypeS32), str, t.StaticArray(str, 3), t.DynArray(str)});
    TPSStack s;
    for (int n = 0; n < 3; ++n) {
        uint8_t* data = ItemData(s.PushValue(rec));
        StoreValue<StrHandle>(data + 4, StrCreate("name"));
        StoreValue<StrHandle>(data + 12, StrCreate("middle"));
        DynArrHandle arr = DynArrCreate(1, 4);
        StoreValue<StrHandle>(DynArrData(arr), StrCreate("in array"));
        StoreValue<DynArrHandle>(data + 20, arr);
    }
    EXPECT_EQ(StrLiveCount(), strings + 9);
    s.ClearItems();
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(StrLiveCount(), strings);
    ASSERT_NE(s.PushValue(rec), nullptr);
    EXPECT_EQ(thrownText([&] { s.WriteItemInt32(0, 1); }), "Type Mismatch");
}

TEST_F(ValueStack, TypedAccessFollowsPointerItems) {
    TPSStack s;
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    TPSTypeRec* ptr = t.Base(BaseTypePointer);
    PPSVariant target = s.PushValue(i32);
    // The pointer keeps the raw address of the item below; this works because items do not move
    // while they are on the stack. The write at -1 therefore shows up at index 0.
    WritePointerValue(ItemData(s.PushValue(ptr)), {ItemData(target), i32, false});
    s.WriteItemInt32(-1, 42);
    EXPECT_EQ(s.ReadItemInt32(0), 42);
    EXPECT_EQ(s.ReadItemInt32(-1), 42);
    s.PushValue(ptr);  // nil target
    EXPECT_EQ(thrownText([&] { s.ReadItemInt32(-1); }), "Type Mismatch");
    EXPECT_EQ(thrownText([&] { s.WriteItemInt32(-1, 1); }), "Type Mismatch");
    s.PopValue();
    s.PopValue();  // a pointer that does not own its target leaves it alone
    EXPECT_EQ(s.ReadItemInt32(0), 42);
}

TEST_F(ValueStack, VariantItemsConvertOnTypedAccess) {
    TPSStack s;
    TPSTypeRec* var = t.Base(BaseTypeVariant);
    TPSTypeRec* ptr = t.Base(BaseTypePointer);
    PPSVariant item = s.PushValue(var);
    WritePointerValue(ItemData(s.PushValue(ptr)), {ItemData(item), var, false});
    // A reference into the item's storage, so it shows each later write without being fetched
    // again.
    const Variant& v = VariantAt(ItemData(item));
    HString text("text");
    HWideString wide(u"wide");

    // Writes (through the pointer item too) give a variant of the writer's kind.
    struct WriteCase { std::function<void(int32_t)> write; uint16_t varType; const char* asText; };
    const WriteCase writes[] = {
        {[&](int32_t i) { s.WriteItemUInt32(i, 4000000000u); }, varLongWord, "4000000000"},
        {[&](int32_t i) { s.WriteItemInt32(i, -5); }, varInteger, "-5"},
        {[&](int32_t i) { s.WriteItemInt64(i, int64_t(1) << 40); }, varInt64, "1099511627776"},
        {[&](int32_t i) { s.WriteItemFloat(i, 1.5L); }, varDouble, "1.5"},
        {[&](int32_t i) { s.WriteItemCurrency(i, 25000); }, varCurrency, "2.5"},
        {[&](int32_t i) { s.WriteItemString(i, text.handle()); }, varString, "text"},
        {[&](int32_t i) { s.WriteItemWideString(i, wide.handle()); }, varOleStr, "wide"},
    };
    for (int32_t index : {0, 1})
        for (const auto& w : writes) {
            w.write(index);
            EXPECT_EQ(v.VarType(), w.varType) << w.asText;
            EXPECT_EQ(v.ToString(), w.asText);
        }
    // The wide string was written last and replaced text, so only wide has a second holder.
    EXPECT_EQ(StrRefCount(text.handle()), 1u) << "released by the next write";
    EXPECT_EQ(WStrRefCount(wide.handle()), 2u) << "held by the variant";
    // A variant stores the float as a Double, which cannot hold 1e4000.
    EXPECT_THROW(s.WriteItemFloat(0, 1e4000L), EVariantOverflowError);
    EXPECT_EQ(v.ToString(), "wide") << "unchanged after a refused write";
    EXPECT_EQ(thrownText([&] { s.WriteItemObject(0, 0); }), "Type Mismatch");

    // Reads convert; an unsigned read takes a one-character string as its code.
    VariantAt(ItemData(item)) = Variant::FromString("7");
    EXPECT_EQ(s.ReadItemInt32(1), 7);
    EXPECT_EQ(s.ReadItemInt64(0), 7);
    EXPECT_EQ(s.ReadItemFloat(0), 7.0L);
    EXPECT_EQ(s.ReadItemCurrency(0), 70000);
    // The one-character text gives its code, 55, where the signed read above gave 7. Longer text,
    // such as the two digits below, has no single code and is refused.
    EXPECT_EQ(s.ReadItemUInt32(1), uint32_t('7'));
    EXPECT_EQ(s.ReadItemString(0), "7");
    WStrHandle w = s.ReadItemWideString(0);
    EXPECT_EQ(WStrView(w), u"7");
    WStrRelease(w);
    VariantAt(ItemData(item)) = Variant::FromWideString(u"\u0141");
    EXPECT_EQ(s.ReadItemUInt32(0), 0x141u);
    VariantAt(ItemData(item)) = Variant::FromString("12");
    EXPECT_EQ(thrownText([&] { s.ReadItemUInt32(0); }), "Type Mismatch");
    EXPECT_EQ(s.ReadItemInt32(0), 12);
    VariantAt(ItemData(item)) = Variant::FromDouble(2.5);
    EXPECT_EQ(s.ReadItemUInt32(0), 2u);
    EXPECT_EQ(thrownText([&] { s.ReadItemObject(0); }), "Type Mismatch");

    // Null reads as nothing but an empty wide string.
    VariantAt(ItemData(item)) = Variant::Null();
    // Handle 0 is the empty wide string, so there is no reference to release.
    EXPECT_EQ(s.ReadItemWideString(0), 0u);
    EXPECT_THROW(s.ReadItemString(0), EVariantTypeCastError);
    EXPECT_THROW(s.ReadItemInt32(0), EVariantTypeCastError);
    EXPECT_THROW(s.ReadItemFloat(0), EVariantTypeCastError);
}

TEST_F(ValueStack, IndexesAndRanges) {
    TPSStack s;
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    for (int i = 0; i < 3; ++i) {
        s.PushValue(i32);
        s.WriteItemInt32(-1, i * 10);
    }
    EXPECT_EQ(s.ReadItemInt32(-1), 20);
    EXPECT_EQ(s.ReadItemInt32(-3), 0);
    EXPECT_EQ(s.ReadItemInt32(1), 10);
    // ValueAt takes an absolute index, so -1 becomes 4294967295 and is simply out of range. Both
    // lookups answer with null, while the typed accessors below throw.
    EXPECT_EQ(s.ValueAt(uint32_t(-1)), nullptr);
    EXPECT_EQ(s.ValueAt(3), nullptr);
    EXPECT_EQ(s.ItemAtIndex(-4), nullptr);
    EXPECT_EQ(thrownText([&] { s.ReadItemInt32(3); }), "Out Of Stack Range");
    EXPECT_EQ(thrownText([&] { s.WriteItemInt32(-4, 1); }), "Out Of Stack Range");
    TPSStack empty;
    empty.PopValue();  // nothing to pop: nothing happens
    EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(ValueStack, ItemsNeverMove) {
    TPSStack s;
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    auto* big = t.StaticArray(t.Base(BaseTypeU8), 5000);
    PPSVariant first = s.PushValue(i32);
    uint8_t* firstData = ItemData(first);
    // A thousand 5000-byte items, about 5 MB, alternate with small ones; growth that relocated the
    // storage would break the pointers callers hold.
    for (int i = 0; i < 2000; ++i) ASSERT_NE(s.PushValue(i % 2 ? i32 : big), nullptr);
    EXPECT_EQ(s.ValueAt(0), first);
    EXPECT_EQ(ItemData(s.ValueAt(0)), firstData);
    while (s.Count() > 1) s.PopValue();
    EXPECT_EQ(s.ValueAt(0), first);
}

TEST_F(ValueStack, OverflowIsRefusedNotACrash) {
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    TPSTypeRec* str = t.Base(BaseTypeAString);
    TPSStack s(4096);
    uint32_t pushed = 0;
    while (s.PushValue(pushed % 2 ? str : i32)) ++pushed;
    // An item with 4 data bytes takes 16 with its header and padding, so 4096 bytes hold 256
    // items.
    EXPECT_EQ(pushed, 4096u / 16);
    EXPECT_EQ(s.Count(), pushed);
    EXPECT_FALSE(s.HasRoomFor(i32));
    EXPECT_EQ(s.PushBlock(8), nullptr);
    EXPECT_EQ(s.PushValue(t.StaticArray(i32, 2000)), nullptr);
    s.PopValue();
    EXPECT_TRUE(s.HasRoomFor(i32));
    EXPECT_NE(s.PushValue(i32), nullptr);
    EXPECT_EQ(s.PushValue(nullptr), nullptr);
}

TEST_F(ValueStack, DeepCallChainsFitTheDefaultCapacity) {
    // A frame as the executer builds it: two parameters, the return address
    // and three locals, one of them a string.
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    TPSTypeRec* str = t.Base(BaseTypeAString);
    TPSTypeRec* ret = t.Base(BaseTypeReturnAddress);
    TPSStack s;
    uint32_t frames = 0;
    for (;; ++frames) {
        // The first failed push ends the loop, possibly leaving part of a frame behind; ClearItems
        // removes that too.
        if (!s.PushValue(i32) || !s.PushValue(str) || !s.PushValue(ret) || !s.PushValue(i32) ||
            !s.PushValue(i32) || !s.PushValue(str))
            break;
        // The temporary releases its own reference, leaving the item as the only holder.
        s.WriteItemString(-1, HString("local").handle());
    }
    EXPECT_GT(frames, 50000u);
    s.ClearItems();
}

TEST_F(ValueStack, PushBlockAreasArePoppedWithoutFinalisation) {
    TPSStack s;
    void* area = s.PushBlock(20);
    ASSERT_NE(area, nullptr);
    // A block is an item without a type; the null FType is how a pop can tell that there is
    // nothing to finalise.
    EXPECT_EQ(static_cast<PPSVariant>(area)->FType, nullptr);
    s.PushValue(t.Base(BaseTypeAString));
    s.PopValue();
    s.PopValue();
    EXPECT_EQ(s.Length(), 0u);
}

}  // namespace
