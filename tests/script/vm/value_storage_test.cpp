/*
 * Checks copying, converting, resizing and releasing of stored script values. A test usually wraps
 * its values in Value objects, fills them through StoreValue at known offsets and calls the
 * fixture's copy, which runs CopyValue against a FakeHost and turns the result and the recorded
 * error into one text. StoreValue does not count references, so a handle stored that way brings
 * its own. After the test body the Values are gone, and TearDown gives back the texts the host
 * kept and expects the live counts unchanged.
 */
#include "script/vm/value_storage.h"

#include "core/exceptions.h"
#include "core/memory_budget.h"
#include "script/vm/variant.h"
#include "type_builder.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using value_test::FakeHost;
using value_test::LiveCounts;

// A stand-alone value released at the end of its scope.
struct Value {
    explicit Value(TPSTypeRec* type) : v(CreateHeapVariant(type)) {}
    ~Value() { DestroyHeapVariant(v); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    uint8_t* data() const { return ItemData(v); }
    TPSTypeRec* type() const { return v->FType; }
    PPSVariant v;
};

// Answers with a marker when f returns normally, so a missing throw fails the comparison and can
// be recognised in the failure text.
std::string thrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

class ValueStorage : public ::testing::Test {
protected:
    void TearDown() override {
        // Kept texts are still live PChar blocks; releasing them first keeps them out of the
        // comparison.
        for (PCharHandle h : host.kept) PCharRelease(h);
        host.kept.clear();
        counts.ExpectUnchanged();
    }

    // Copies and reports what happened: "ok", or the recorded error's text.
    std::string copy(const Value& dest, const Value& src) {
        // Clears the outcome of the previous copy. It must leave query and kept alone: tests set
        // query before calling and count kept across several copies.
        host.Reset();
        bool ok = CopyValue(&host, dest.data(), src.data(), dest.type(), src.type());
        // A failure without a report and a report without a failure are both wrong; naming the
        // disagreement keeps it from matching an expected text.
        if (ok != (host.reports == 0)) return "result and recorded error disagree";
        return ok ? "ok" : host.error.Text();
    }

    LiveCounts counts;
    TypeBuilder types;
    FakeHost host;
};

// ---- every pair of base types ------------------------------------------------------

// Columns and rows of the matrix below.
constexpr const char* kKindNames[] = {"U8",   "S8",  "U16", "S16",  "U32",  "S32", "Sgl", "Dbl", "Ext",
                                      "Cur",  "S64", "ACh", "WCh",  "AStr", "WStr", "PCh", "Proc", "Set",
                                      "Cls",  "Intf", "Rec", "SArr", "DArr", "Ptr", "RetA", "Var"};
constexpr size_t kKinds = std::size(kKindNames);

// Destination rows, source columns (in kKindNames order):
//   O copied; M refused ("Type Mismatch"); X a typed read refused
//   ("Exception: Type Mismatch"); I interface not supported.
// The Ptr source points at an S32, the SArr source is array[0..2] of S32 and
// the DArr type array of S32; Rec, SArr, DArr and Set copy only between
// values of the very same type record. The Var source is Empty, which reads
// as 0 or as the empty text; the Var row is what converts to a variant
// (Currency, records, sets, references and pointers do not).
//                          U8 U16 U32 Sgl Ext S64 WCh WSt Pro Cls Rec DAr RetA
//                            S8 S16 S32 Dbl Cur ACh ASt PCh Set Int SAr Ptr Var
constexpr const char* kMatrix[kKinds] = {
    /* U8   */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* S8   */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* U16  */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* S16  */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* U32  */ "OOOOOOMMMMOOOMMMMMMMMMMOMO",
    /* S32  */ "OOOOOOMMMMOOOMMMMMMMMMMOMO",
    /* Sgl  */ "OOOOOOOOOOOMMMMMMMMMMMMOMO",
    /* Dbl  */ "OOOOOOOOOOOMMMMMMMMMMMMOMO",
    /* Ext  */ "OOOOOOOOOOOMMMMMMMMMMMMOMO",
    /* Cur  */ "OOOOOOOOOOOXXXXXXXXXXXXOXO",
    /* S64  */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* ACh  */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* WCh  */ "OOOOOOXXXXOOOXXXXXXXXXXOXO",
    /* AStr */ "OXXXXXXXXXXOOOOOXXXXXXXXXO",
    /* WStr */ "OXOXXXXXXXXOOOOOXXXXXXXXXO",
    /* PCh  */ "OXXXXXXXXXXOOOOOXXXXXXXXXO",
    /* Proc */ "MMMMOMMMMMMMMMMMOMMMMMMMMM",
    /* Set  */ "MMMMMMMMMMMMMMMMMOMMMMMMMM",
    /* Cls  */ "MMMMMMMMMMMMMMMMMMOMMMMMMM",
    /* Intf */ "MMMMMMMMMMMMMMMMMMIOMMMMMM",
    /* Rec  */ "MMMMMMMMMMMMMMMMMMMMOMMMMM",
    /* SArr */ "MMMMMMMMMMMMMMMMMMMMMOMMMM",
    /* DArr */ "MMMMMMMMMMMMMMMMMMMMMOOMMM",
    /* Ptr  */ "MMMMMMMMMMMMMMMMMMMMMMMMMM",
    /* RetA */ "MMMMMMMMMMMMMMMMMMMMMMMMMM",
    /* Var  */ "OOOOOOOOOMOOOOOOMMMMMOOMMO",
};

TEST_F(ValueStorage, CopyBetweenEveryPairOfBaseTypes) {
    TPSTypeRec* s32 = types.Base(BaseTypeS32);
    TPSTypeRec* kinds[kKinds] = {
        types.Base(BaseTypeU8),       types.Base(BaseTypeS8),        types.Base(BaseTypeU16),
        types.Base(BaseTypeS16),      types.Base(BaseTypeU32),       s32,
        types.Base(BaseTypeSingle),   types.Base(BaseTypeDouble),    types.Base(BaseTypeExtended),
        types.Base(BaseTypeCurrency), types.Base(BaseTypeS64),       types.Base(BaseTypeAChar),
        types.Base(BaseTypeWChar),    types.Base(BaseTypeAString),   types.Base(BaseTypeWString),
        types.Base(BaseTypePChar),    types.Base(BaseTypeProcPtr),   types.Set(16),
        types.Base(BaseTypeClass),    types.Base(BaseTypeInterface), types.Record({s32, types.Base(BaseTypeAString)}),
        types.StaticArray(s32, 3),    types.DynArray(s32),           types.Base(BaseTypePointer),
        types.Base(BaseTypeReturnAddress), types.Base(BaseTypeVariant),
    };
    // What the Ptr sources point at. It is declared before them and outlives them, and Owner is
    // false, so destroying a source does not free it.
    Value target(s32);
    StoreValue<int32_t>(target.data(), 7);

    for (size_t d = 0; d < kKinds; ++d) {
        // A row with a letter too few or too many would shift or overrun the columns, so stop
        // here.
        ASSERT_EQ(std::strlen(kMatrix[d]), kKinds);
        for (size_t s = 0; s < kKinds; ++s) {
            // Fresh zeroed values for each of the 26 * 26 = 676 pairs, so no result depends on an
            // earlier copy. Zero also means nil, which is why Intf := Cls is the one cell marked
            // I: there is no object to ask.
            Value src(kinds[s]);
            if (std::string(kKindNames[s]) == "Ptr")
                WritePointerValue(src.data(), PointerFields{target.data(), s32, false});
            Value dest(kinds[d]);
            std::string got = copy(dest, src);
            std::string where = std::string(kKindNames[d]) + " := " + kKindNames[s];
            switch (kMatrix[d][s]) {
                case 'O': EXPECT_EQ(got, "ok") << where; break;
                case 'M': EXPECT_EQ(got, "Type Mismatch") << where; break;
                case 'X': EXPECT_EQ(got, "Exception: Type Mismatch") << where; break;
                case 'I': EXPECT_EQ(got, "Interface not supported") << where; break;
                default: FAIL() << where;
            }
        }
    }
}

// ---- conversions with values ------------------------------------------------------

struct NumCase {
    uint8_t src;
    // Raw bit pattern, of which only the type's RealSize low bytes are used; floats go in through
    // bitsOf.
    uint64_t srcBits;
    uint8_t dest;
    uint64_t expectedBits;
};

uint64_t bitsOf(double d) { return std::bit_cast<uint64_t>(d); }
// Goes through uint32_t so that the upper half is zero, as in the 64-bit buffer the result is read
// into.
uint64_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(ValueStorage, NumericConversions) {
    // Widening follows the source's sign: S8 0xFF is -1 and fills an S64 with ones, while U32
    // 0xFFFFFFFF leaves the upper half zero. Narrowing keeps the low bytes, as 0x100000005 becomes
    // 5. Currency is scaled by 10000 and rounded: 1.23456 gives 12345.6, stored as 12346, and
    // -0.00004 gives -0.4, stored as 0. Infinity passes into a Single, and 3.4e38 still fits below
    // its limit of about 3.4028e38.
    const NumCase cases[] = {
        {BaseTypeS8, 0xFF, BaseTypeU32, 0xFFFFFFFF},
        {BaseTypeS8, 0xFF, BaseTypeS64, 0xFFFFFFFFFFFFFFFF},
        {BaseTypeU8, 0xFF, BaseTypeS32, 0xFF},
        {BaseTypeS16, 0xFFFE, BaseTypeS8, 0xFE},
        {BaseTypeU32, 0x12345678, BaseTypeU16, 0x5678},
        {BaseTypeS32, 0xFFFFFFFF, BaseTypeU8, 0xFF},
        {BaseTypeS64, 0x100000005, BaseTypeS32, 5},
        {BaseTypeU32, 0xFFFFFFFF, BaseTypeS64, 0xFFFFFFFF},
        {BaseTypeS32, 0xFFFFFFFF, BaseTypeS64, 0xFFFFFFFFFFFFFFFF},
        {BaseTypeAChar, 'A', BaseTypeU32, 65},
        {BaseTypeWChar, 0x0141, BaseTypeU8, 0x41},
        {BaseTypeU32, 0xFFFFFFFF, BaseTypeDouble, bitsOf(4294967295.0)},
        {BaseTypeS32, 0xFFFFFFFF, BaseTypeDouble, bitsOf(-1.0)},
        {BaseTypeU32, 0xFFFFFFFF, BaseTypeSingle, bitsOf(4294967296.0f)},
        {BaseTypeCurrency, 15000, BaseTypeDouble, bitsOf(1.5)},
        {BaseTypeDouble, bitsOf(1.23456), BaseTypeCurrency, 12346},
        {BaseTypeDouble, bitsOf(-0.00004), BaseTypeCurrency, 0},
        {BaseTypeS64, 5, BaseTypeCurrency, 50000},
        {BaseTypeU8, 7, BaseTypeCurrency, 70000},
        {BaseTypeSingle, bitsOf(2.5f), BaseTypeDouble, bitsOf(2.5)},
        {BaseTypeDouble, bitsOf(std::numeric_limits<double>::infinity()), BaseTypeSingle,
         bitsOf(std::numeric_limits<float>::infinity())},
        {BaseTypeDouble, bitsOf(3.4e38), BaseTypeSingle, bitsOf(3.4e38f)},
    };
    for (const auto& c : cases) {
        Value src(types.Base(c.src)), dest(types.Base(c.dest));
        // Copying the first RealSize bytes picks the low ones only on a little-endian host. An
        // Extended's 10 bytes would not fit either 64-bit buffer, so that type is tested
        // separately below.
        std::memcpy(src.data(), &c.srcBits, src.type()->RealSize);
        ASSERT_EQ(copy(dest, src), "ok") << int(c.src) << " -> " << int(c.dest);
        uint64_t got = 0;
        std::memcpy(&got, dest.data(), dest.type()->RealSize);
        EXPECT_EQ(got, c.expectedBits) << int(c.src) << " -> " << int(c.dest);
    }

    Value ext(types.Base(BaseTypeExtended)), s32(types.Base(BaseTypeS32));
    StoreValue<int32_t>(s32.data(), -5);
    ASSERT_EQ(copy(ext, s32), "ok");
    EXPECT_EQ(LoadExtended(ext.data()), -5.0L);
}

struct FloatErrorCase {
    uint8_t src;
    long double value;
    uint8_t dest;
};

TEST_F(ValueStorage, FloatsOutOfTheDestinationsRangeAreMathErrors) {
    // Single ends near 3.4e38 and Double near 1.8e308. Currency is a 64-bit count of
    // ten-thousandths, so it ends near 9.2e14; NaN has no such count at all.
    const FloatErrorCase cases[] = {
        {BaseTypeExtended, 1e300L, BaseTypeSingle},
        {BaseTypeDouble, -1e39L, BaseTypeSingle},
        {BaseTypeExtended, 1e4000L, BaseTypeDouble},
        {BaseTypeDouble, 1e30L, BaseTypeCurrency},
        {BaseTypeDouble, std::numeric_limits<double>::quiet_NaN(), BaseTypeCurrency},
    };
    for (const auto& c : cases) {
        Value src(types.Base(c.src)), dest(types.Base(c.dest));
        if (c.src == BaseTypeExtended)
            StoreExtended(src.data(), c.value);
        else
            StoreValue<double>(src.data(), static_cast<double>(c.value));
        // A marker pattern shows whether the destination was touched before the range check
        // failed.
        std::memset(dest.data(), 0x11, dest.type()->RealSize);
        EXPECT_EQ(copy(dest, src), "Math error") << double(c.value);
        EXPECT_EQ(host.error.Code, ErMathError);
        EXPECT_EQ(dest.data()[0], 0x11) << "destination changed";
    }
}

// The value stack's typed float write narrows the same checked way.
TEST_F(ValueStorage, TypedFloatWritesDetectOverflow) {
    Value single(types.Base(BaseTypeSingle)), dbl(types.Base(BaseTypeDouble));
    bool ok = true;
    EXPECT_EQ(thrownText([&] { WriteFloatValue(single.data(), single.type(), ok, 1e300L); }),
              "Floating point overflow");
    EXPECT_EQ(thrownText([&] { WriteFloatValue(dbl.data(), dbl.type(), ok, -1e4000L); }),
              "Floating point overflow");
    WriteFloatValue(dbl.data(), dbl.type(), ok, 1e300L);
    // An infinite input is stored as it is; only a finite number that leaves the range is an
    // overflow.
    WriteFloatValue(single.data(), single.type(), ok, std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(ok);
    EXPECT_EQ(LoadValue<double>(dbl.data()), 1e300);
    EXPECT_TRUE(std::isinf(LoadValue<float>(single.data())));
}

TEST_F(ValueStorage, StringAndCharacterConversions) {
    TPSTypeRec* astr = types.Base(BaseTypeAString);
    TPSTypeRec* wstr = types.Base(BaseTypeWString);
    Value a(astr), w(wstr), u8(types.Base(BaseTypeU8)), wch(types.Base(BaseTypeWChar)),
        ach(types.Base(BaseTypeAChar));

    StoreValue<uint8_t>(u8.data(), 65);
    ASSERT_EQ(copy(a, u8), "ok");
    EXPECT_EQ(StrView(LoadValue<StrHandle>(a.data())), "A");

    StoreValue<uint16_t>(wch.data(), 0x0141);
    ASSERT_EQ(copy(a, wch), "ok");
    EXPECT_EQ(StrView(LoadValue<StrHandle>(a.data())), "A");

    StoreValue<uint8_t>(ach.data(), 'z');
    ASSERT_EQ(copy(w, ach), "ok");
    EXPECT_EQ(WStrToStd(LoadValue<WStrHandle>(w.data())), u"z");

    Value text(astr);
    // 0xE9 stands for U+00E9 in Latin-1, so the text has to survive the way to wide and back.
    StoreValue<StrHandle>(text.data(), StrCreate("h\xE9llo"));
    ASSERT_EQ(copy(w, text), "ok");
    EXPECT_EQ(WStrToStd(LoadValue<WStrHandle>(w.data())), u"h\u00E9llo");
    ASSERT_EQ(copy(a, w), "ok");
    EXPECT_EQ(StrView(LoadValue<StrHandle>(a.data())), "h\xE9llo");
    // Releasing the old value before taking the new reference would free the string being copied.
    ASSERT_EQ(copy(a, a), "ok");  // onto itself
    EXPECT_EQ(StrView(LoadValue<StrHandle>(a.data())), "h\xE9llo");
    ASSERT_EQ(copy(w, w), "ok");
    EXPECT_EQ(WStrRefCount(LoadValue<WStrHandle>(w.data())), 1u);
}

TEST_F(ValueStorage, PCharKeepsItsTextAliveWithTheHost) {
    TPSTypeRec* astr = types.Base(BaseTypeAString);
    Value s(astr), p(types.Base(BaseTypePChar)), back(astr);
    StoreValue<StrHandle>(s.data(), StrCreate("abc"));
    ASSERT_EQ(copy(p, s), "ok");
    ASSERT_EQ(host.kept.size(), 1u);
    // Finalizing also leaves s nil, which the last copy below uses as its empty string.
    FinalizeValue(s.data(), astr);  // the source goes; the text stays
    EXPECT_STREQ(PCharData(LoadValue<PCharHandle>(p.data())), "abc");
    ASSERT_EQ(copy(back, p), "ok");
    EXPECT_EQ(StrView(LoadValue<StrHandle>(back.data())), "abc");

    ASSERT_EQ(copy(p, s), "ok");  // empty string: the static empty text
    EXPECT_EQ(LoadValue<PCharHandle>(p.data()), PCharEmptyText());
    EXPECT_STREQ(PCharData(LoadValue<PCharHandle>(p.data())), "");
    // The static text needs no keeping, so the host's list does not grow.
    EXPECT_EQ(host.kept.size(), 1u);
}

TEST_F(ValueStorage, ProcPtrFromANumberSetsOnlyTheProcedure) {
    Value proc(types.Base(BaseTypeProcPtr)), other(types.Base(BaseTypeProcPtr)), num(types.Base(BaseTypeU32));
    // Distinct values in the three words show which of them the number replaces: ProcNo becomes 9,
    // Self and Code stay.
    StoreValue(proc.data(), ProcPtrValue{1, 2, 3});
    StoreValue<uint32_t>(num.data(), 9);
    ASSERT_EQ(copy(proc, num), "ok");
    ProcPtrValue v = LoadValue<ProcPtrValue>(proc.data());
    EXPECT_EQ(v.ProcNo, 9u);
    EXPECT_EQ(v.Self, 2u);
    EXPECT_EQ(v.Code, 3u);
    ASSERT_EQ(copy(other, proc), "ok");
    EXPECT_EQ(std::memcmp(other.data(), proc.data(), 12), 0);
}

// ---- records, arrays and reference counts ------------------------------------------

class ValueStorageCounts : public ValueStorage {
protected:
    void SetUp() override {
        ValueStorage::SetUp();
        s32 = types.Base(BaseTypeS32);
        str = types.Base(BaseTypeAString);
        strArray = types.DynArray(str);
        // Packed offsets used below: string at 0, array handle at 4, S32 at 8.
        rec = types.Record({str, strArray, s32});
    }
    // A unique array of the texts.
    DynArrHandle makeArray(std::initializer_list<const char*> texts) {
        // The new block has one reference, which the caller hands over by storing the handle in a
        // value.
        DynArrHandle h = DynArrCreate(uint32_t(texts.size()), 4);
        uint32_t i = 0;
        // Elements are 4-byte handles, and each takes over the reference StrCreate made.
        for (const char* t : texts) StoreValue<StrHandle>(DynArrData(h) + 4 * i++, StrCreate(t));
        return h;
    }
    std::string element(DynArrHandle h, uint32_t i) { return StrToStd(LoadValue<StrHandle>(DynArrData(h) + 4 * i)); }
    // Borrowed: no reference is added, so the result is good only while the array holds the
    // string.
    StrHandle elementHandle(DynArrHandle h, uint32_t i) { return LoadValue<StrHandle>(DynArrData(h) + 4 * i); }

    TPSTypeRec *s32 = nullptr, *str = nullptr;
    TPSTypeRec_Array* strArray = nullptr;
    TPSTypeRec_Record* rec = nullptr;
};

TEST_F(ValueStorageCounts, RecordCopyCountsItsStringAndArray) {
    Value a(rec), b(rec);
    StrHandle hello = StrCreate("hello");
    DynArrHandle arr = makeArray({"x", "y"});
    StoreValue<StrHandle>(a.data(), hello);
    StoreValue<DynArrHandle>(a.data() + 4, arr);
    StoreValue<int32_t>(a.data() + 8, 42);
    StoreValue<StrHandle>(b.data(), StrCreate("old"));
    DynArrHandle oldArr = makeArray({"old element"});
    StoreValue<DynArrHandle>(b.data() + 4, oldArr);
    // Counts hello, x, y, old and the old element; the copy should release the last two.
    const size_t stringsBefore = StrLiveCount();

    ASSERT_EQ(copy(b, a), "ok");
    EXPECT_EQ(StrRefCount(hello), 2u);
    // The array handle is shared, so its block gains a reference while the strings inside keep
    // theirs.
    EXPECT_EQ(DynArrRefCount(arr), 2);
    EXPECT_EQ(StrRefCount(elementHandle(arr, 0)), 1u) << "elements of a shared array are not copied";
    EXPECT_FALSE(DynArrIsLive(oldArr));
    EXPECT_EQ(StrLiveCount(), stringsBefore - 2) << "old string and old element released";
    EXPECT_EQ(LoadValue<int32_t>(b.data() + 8), 42);

    ASSERT_EQ(copy(b, b), "ok");  // onto itself
    EXPECT_EQ(StrRefCount(hello), 2u);
    EXPECT_EQ(DynArrRefCount(arr), 2);

    // Same layout, other record type: refused.
    Value c(types.Record({str, strArray, s32}));
    EXPECT_EQ(copy(c, a), "Type Mismatch");
}

TEST_F(ValueStorageCounts, RecordOfStringsCopiesCountEachString) {
    // Strings are the only fields that own something, one inside a record
    // field: the copy moves the bytes at once, each string counted.
    TPSTypeRec_Record* inner = types.Record({s32, str});
    TPSTypeRec_Record* outer = types.Record({str, s32, inner});
    // Layout: string at 0, S32 at 4, inner at 8 with its S32 at 8 and its string at 12.
    Value a(outer), b(outer);
    const StrHandle x = StrCreate("x"), y = StrCreate("y");
    StoreValue<StrHandle>(a.data(), x);
    StoreValue<int32_t>(a.data() + 4, 7);
    StoreValue<int32_t>(a.data() + 8, 9);
    StoreValue<StrHandle>(a.data() + 12, y);
    StoreValue<StrHandle>(b.data(), StrCreate("old"));
    StoreValue<StrHandle>(b.data() + 12, StrCreate("older"));
    const size_t stringsBefore = StrLiveCount();

    ASSERT_EQ(copy(b, a), "ok");
    EXPECT_EQ(StrRefCount(x), 2u);
    EXPECT_EQ(StrRefCount(y), 2u);
    EXPECT_EQ(StrLiveCount(), stringsBefore - 2) << "the old strings released";
    EXPECT_EQ(LoadValue<int32_t>(b.data() + 4), 7);
    EXPECT_EQ(LoadValue<int32_t>(b.data() + 8), 9);
    EXPECT_EQ(LoadValue<StrHandle>(b.data() + 12), y);

    ASSERT_EQ(copy(b, b), "ok");  // onto itself
    EXPECT_EQ(StrRefCount(x), 2u);
    EXPECT_EQ(StrRefCount(y), 2u);
}

TEST_F(ValueStorageCounts, DynamicArrayCopiesShareTheBlock) {
    // A second type record with the same element type; for dynamic arrays the element type
    // decides, unlike records, which must have the very same type.
    TPSTypeRec_Array* sameElements = types.DynArray(str);
    Value a(strArray), b(sameElements), ints(types.DynArray(s32));
    DynArrHandle arr = makeArray({"p", "q", "r"});
    StoreValue<DynArrHandle>(a.data(), arr);
    ASSERT_EQ(copy(b, a), "ok");  // another type record with the same element type
    EXPECT_EQ(LoadValue<DynArrHandle>(b.data()), arr);
    EXPECT_EQ(DynArrRefCount(arr), 2);
    ASSERT_EQ(copy(a, a), "ok");
    EXPECT_EQ(DynArrRefCount(arr), 2);
    EXPECT_EQ(copy(ints, a), "Type Mismatch");
    EXPECT_EQ(DynArrayLength(a.data(), strArray), 3u);
}

TEST_F(ValueStorageCounts, ResizingASharedArrayLeavesTheOtherHolderAlone) {
    Value a(strArray), b(strArray);
    DynArrHandle arr = makeArray({"p", "q", "r"});
    StoreValue<DynArrHandle>(a.data(), arr);
    ASSERT_EQ(copy(b, a), "ok");

    // b shares its block, so the resize builds a new one: p, q and r are carried over with a
    // reference each, elements 3 and 4 start as nil, and b's reference to the old block is
    // dropped, which leaves a as its only holder.
    ResizeDynArray(b.data(), strArray, 5);
    DynArrHandle grown = LoadValue<DynArrHandle>(b.data());
    EXPECT_NE(grown, arr);
    EXPECT_EQ(DynArrLength(arr), 3u);
    EXPECT_EQ(DynArrRefCount(arr), 1);
    EXPECT_EQ(DynArrLength(grown), 5u);
    EXPECT_EQ(element(grown, 2), "r");
    EXPECT_EQ(elementHandle(grown, 3), 0u);
    EXPECT_EQ(elementHandle(grown, 4), 0u);
    EXPECT_EQ(StrRefCount(elementHandle(arr, 0)), 2u) << "both arrays hold the kept strings";

    ResizeDynArray(a.data(), strArray, 2);  // unique now: in place
    EXPECT_EQ(LoadValue<DynArrHandle>(a.data()), arr);
    EXPECT_EQ(DynArrLength(arr), 2u);
    // Shrinking to two drops arr's reference to r, leaving the one in grown.
    EXPECT_EQ(StrRefCount(elementHandle(grown, 2)), 1u) << "the dropped element was released";
}

TEST_F(ValueStorageCounts, ResizingAUniqueArrayToZeroReleasesItsStrings) {
    Value a(strArray);
    const size_t stringsBefore = StrLiveCount();
    StoreValue<DynArrHandle>(a.data(), makeArray({"one", "two", "three"}));
    EXPECT_EQ(StrLiveCount(), stringsBefore + 3);
    ResizeDynArray(a.data(), strArray, 0);
    // An empty array is stored as the nil handle, not as a block of length 0.
    EXPECT_EQ(LoadValue<DynArrHandle>(a.data()), 0u);
    EXPECT_EQ(StrLiveCount(), stringsBefore);

    ResizeDynArray(a.data(), strArray, 4);  // from nil
    EXPECT_EQ(DynArrayLength(a.data(), strArray), 4u);
    ResizeDynArray(a.data(), strArray, 0);
    ResizeDynArray(a.data(), strArray, 0);
    EXPECT_EQ(LoadValue<DynArrHandle>(a.data()), 0u);
}

TEST_F(ValueStorageCounts, BadLengthsAndTypes) {
    // Elements of big take 4096 bytes, so 0x7FFFFFFF of them would need about 8 TiB: the count
    // fits in 32 bits but the byte size does not.
    Value a(strArray), big(types.DynArray(types.StaticArray(s32, 1024)));
    StoreValue<DynArrHandle>(a.data(), makeArray({"keep"}));
    const std::string oom = EOutOfMemory().Message();
    EXPECT_EQ(thrownText([&] { ResizeDynArray(a.data(), strArray, -1); }), oom);
    EXPECT_EQ(thrownText([&] { ResizeDynArray(a.data(), strArray, int64_t(1) << 40); }), oom);
    EXPECT_EQ(thrownText([&] { ResizeDynArray(big.data(), big.type(), 0x7FFFFFFF); }), oom);
    EXPECT_EQ(DynArrayLength(a.data(), strArray), 1u) << "unchanged after a refused resize";
    // The type is checked too: str is not an array type, so its data must not be read as an array
    // handle.
    EXPECT_EQ(thrownText([&] { ResizeDynArray(a.data(), str, 3); }), "Invalid array");
    EXPECT_EQ(thrownText([&] { (void)DynArrayLength(a.data(), str); }), "Invalid array");

    // Recorded as the engine's out-of-memory error where a caller catches it.
    FakeHost sink;
    try {
        ResizeDynArray(a.data(), strArray, -5);
    } catch (...) {
        RecordNativeException(&sink, std::current_exception());
    }
    EXPECT_EQ(sink.error.Text(), "Out Of Memory");
}

TEST_F(ValueStorageCounts, StaticArrayIntoDynamicArray) {
    TPSTypeRec_StaticArray* fixed = types.StaticArray(str, 2);
    Value s(fixed), d(strArray), wrongElements(types.DynArray(s32));
    StrHandle one = StrCreate("one");
    StoreValue<StrHandle>(s.data(), one);
    StoreValue<DynArrHandle>(d.data(), makeArray({"old"}));
    // The copy builds a new block of two and releases the one that held old. Strings are counted,
    // not duplicated: one then has s and the array as holders, and t later becomes the third.
    ASSERT_EQ(copy(d, s), "ok");
    DynArrHandle h = LoadValue<DynArrHandle>(d.data());
    EXPECT_EQ(DynArrLength(h), 2u);
    EXPECT_EQ(elementHandle(h, 0), one);
    EXPECT_EQ(StrRefCount(one), 2u);
    EXPECT_EQ(copy(wrongElements, s), "Type Mismatch");

    Value t(fixed);
    ASSERT_EQ(copy(t, s), "ok");
    EXPECT_EQ(StrRefCount(one), 3u);
}

TEST_F(ValueStorageCounts, OwnedPointerTargetsAreCopiedDeeply) {
    TPSTypeRec* ptr = types.Base(BaseTypePointer);
    Value a(ptr), b(ptr);
    uint8_t* target = CreateHeapData(str);
    StoreValue<StrHandle>(target, StrCreate("deep"));
    // The pointer owns target from here, so a releases it at the end of its scope.
    WritePointerValue(a.data(), PointerFields{target, str, true});

    // Unlike dynamic arrays, an owned target is not shared: b gets its own 4-byte target, or both
    // pointers would free the same memory. The string inside is counted as usual, hence 2.
    ASSERT_TRUE(CopyElements(b.data(), a.data(), 1, ptr));
    PointerFields pb = ReadPointerValue(b.data());
    EXPECT_TRUE(pb.Owner);
    EXPECT_NE(pb.Target, target);
    EXPECT_EQ(LoadValue<StrHandle>(static_cast<uint8_t*>(pb.Target)), LoadValue<StrHandle>(target));
    EXPECT_EQ(StrRefCount(LoadValue<StrHandle>(target)), 2u);

    // Freeing the old target before reading it would lose the source, as both are the same here.
    ASSERT_TRUE(CopyElements(a.data(), a.data(), 1, ptr));  // onto itself: no use after free
    EXPECT_EQ(StrView(LoadValue<StrHandle>(static_cast<uint8_t*>(ReadPointerValue(a.data()).Target))), "deep");

    // A pointer is never a CopyValue destination.
    EXPECT_EQ(copy(b, a), "Type Mismatch");
    // Elements that cannot be copied.
    Value ret(types.Base(BaseTypeReturnAddress));
    // Both calls must answer false rather than record an error, as CopyElements gets no host.
    EXPECT_FALSE(CopyElements(ret.data(), ret.data(), 1, ret.type()));
    EXPECT_FALSE(CopyElements(ret.data(), ret.data(), 1, nullptr));
}

// ---- interfaces, classes and exceptions -----------------------------------------------

struct CountedInterface {
    // Not reset between runs, so a test compares with a value taken beforehand.
    static inline int released = 0;
    static void Release(void*) { ++released; }
};

TEST_F(ValueStorage, InterfacesFromClassesAndInterfaces) {
    auto* intfType = static_cast<TPSTypeRec_Interface*>(types.Base(BaseTypeInterface));
    // Marks this type so that the query below can tell that the destination's Guid reached the
    // host.
    intfType->Guid[0] = 0x42;
    Value cls(types.Base(BaseTypeClass)), i1(intfType), i2(intfType);
    EXPECT_EQ(copy(i1, cls), "Interface not supported");  // nil object

    int object = 0, native = 0;
    ObjHandle obj = ObjRegister(&object, nullptr);
    StoreValue<ObjHandle>(cls.data(), obj);
    EXPECT_EQ(copy(i1, cls), "Interface not supported");  // the host refuses
    // Stands for the object's answer: the handle comes with one reference, which the copy passes
    // on to the destination.
    host.query = [&](ObjHandle o, const std::array<uint8_t, 16>& guid) -> IntfHandle {
        return o == obj && guid[0] == 0x42 ? IntfCreate(&native, CountedInterface::Release) : 0;
    };
    ASSERT_EQ(copy(i1, cls), "ok");
    IntfHandle h = LoadValue<IntfHandle>(i1.data());
    ASSERT_EQ(copy(i2, i1), "ok");
    EXPECT_EQ(IntfRefCount(h), 2);
    ASSERT_EQ(copy(i2, i2), "ok");
    EXPECT_EQ(IntfRefCount(h), 2);
    // The query makes a second interface for i1, and h is left with i2 as its only holder.
    ASSERT_EQ(copy(i1, cls), "ok");  // a new reference; the old one released
    EXPECT_EQ(IntfRefCount(h), 1);

    Value cls2(types.Base(BaseTypeClass));
    ASSERT_EQ(copy(cls2, cls), "ok");
    EXPECT_EQ(LoadValue<ObjHandle>(cls2.data()), obj);
    ObjUnregister(obj);

    int releasedBefore = CountedInterface::released;
    FinalizeValue(i1.data(), intfType);
    FinalizeValue(i2.data(), intfType);
    // i1 and i2 hold different interfaces by now, so finalizing each calls Release once.
    EXPECT_EQ(CountedInterface::released, releasedBefore + 2);
}

TEST_F(ValueStorage, ExceptionsInsideTheCopyAreRecorded) {
    auto* intfType = types.Base(BaseTypeInterface);
    Value cls(types.Base(BaseTypeClass)), intf(intfType);
    int object = 0;
    ObjHandle obj = ObjRegister(&object, nullptr);
    StoreValue<ObjHandle>(cls.data(), obj);

    host.query = [](ObjHandle, const std::array<uint8_t, 16>&) -> IntfHandle {
        // This exception names its own procedure and position, 5 and 77, and these are recorded
        // instead of the host's current position. No exception object is kept for it.
        throw EPSException("Out Of Range", nullptr, 5, 77);
    };
    EXPECT_EQ(copy(intf, cls), "Out Of Range");
    EXPECT_EQ(host.error.Code, erCustomError);
    EXPECT_EQ(host.error.ProcNo, 5u);
    EXPECT_EQ(host.error.Position, 77u);
    EXPECT_FALSE(host.error.ExceptionObject);

    // A native exception knows no script position, so the record takes the host's and keeps the
    // exception object.
    host.query = [](ObjHandle, const std::array<uint8_t, 16>&) -> IntfHandle { throw EDivByZero("Division by zero"); };
    EXPECT_EQ(copy(intf, cls), "divide by Zero");
    EXPECT_EQ(host.error.Position, FakeHost::CurrentPos);
    EXPECT_TRUE(host.error.ExceptionObject);
    ObjUnregister(obj);

    // Without a host nothing is recorded, the result still says it failed.
    Value a(types.Base(BaseTypeAString));
    EXPECT_FALSE(CopyValue(nullptr, a.data(), cls.data(), a.type(), cls.type()));
    EXPECT_FALSE(CopyValue(nullptr, a.data(), nullptr, a.type(), cls.type()));
}

TEST_F(ValueStorage, EmptyVariantsCopy) {
    TPSTypeRec* var = types.Base(BaseTypeVariant);
    Value a(var), b(var);
    EXPECT_EQ(copy(b, a), "ok");
    EXPECT_EQ(copy(a, a), "ok");
}

// ---- heap values and pointer targets ------------------------------------------------

TEST_F(ValueStorage, HeapVariantsAndTheirList) {
    TPSTypeRec* str = types.Base(BaseTypeAString);
    // No type gives no value, and destroying null is allowed, so a failed creation needs no
    // special case.
    EXPECT_EQ(CreateHeapVariant(nullptr), nullptr);
    DestroyHeapVariant(nullptr);
    // The test does not delete the list: FreeHeapVariantList takes over the list and the variants
    // in it.
    auto* list = new TPSList;
    for (const char* t : {"a", "b", "c"}) {
        PPSVariant v = CreateHeapVariant(str);
        EXPECT_EQ(v->FType, str);
        EXPECT_EQ(LoadValue<StrHandle>(ItemData(v)), 0u);
        StoreValue<StrHandle>(ItemData(v), StrCreate(t));
        list->AddItem(v);
    }
    FreeHeapVariantList(list);  // strings released: checked in TearDown
    FreeHeapVariantList(nullptr);

    TPSVariantIFC ifc = NewTPSVariantIFC(nullptr, true);
    EXPECT_EQ(ifc.Dta, nullptr);
}

TEST_F(ValueStorage, SetPointerTargetReleasesAnOwnedTarget) {
    TPSTypeRec* str = types.Base(BaseTypeAString);
    TPSTypeRec* ptr = types.Base(BaseTypePointer);
    Value p(ptr), other(str), notAPointer(str);
    uint8_t* owned = CreateHeapData(str);
    StoreValue<StrHandle>(owned, StrCreate("owned"));
    WritePointerValue(p.data(), PointerFields{owned, str, true});

    // A view of p's own data, so a change made through ifc is seen by ReadPointerValue on p.
    TPSVariantIFC ifc = NewTPSVariantIFC(p.v, false);
    // Without this special case the owned target would be freed and then pointed at again.
    SetPointerTarget(ifc, owned, str);  // its own target: unchanged
    EXPECT_TRUE(ReadPointerValue(p.data()).Owner);
    SetPointerTarget(ifc, other.data(), str);  // the owned target is freed (ASan sees a leak otherwise)
    PointerFields f = ReadPointerValue(p.data());
    EXPECT_EQ(f.Target, other.data());
    EXPECT_EQ(f.TargetType, str);
    EXPECT_FALSE(f.Owner);

    // A destination that is not a pointer is left as it was, without an error.
    SetPointerTarget(NewTPSVariantIFC(notAPointer.v, false), other.data(), str);
    EXPECT_EQ(LoadValue<StrHandle>(notAPointer.data()), 0u);
    EXPECT_EQ(thrownText([&] { SetPointerTarget(p.v, nullptr, str); }), "Invalid variable");
    // The cast picks the PPSVariant overload; a bare nullptr would not say which one is meant.
    EXPECT_EQ(thrownText([&] { SetPointerTarget(static_cast<PPSVariant>(nullptr), other.data(), str); }),
              "Invalid variable");
    // p still refers to other when the scope ends, and other is destroyed first. That works only
    // because a target that is not owned is not touched.
    SetPointerTarget(p.v, other.data(), str);
}

}  // namespace

namespace {

// Heap values behind owning pointers and variant arrays are script memory:
// charged while they live, and refused (EOutOfMemory, nothing charged)
// beyond the budget.
TEST_F(ValueStorage, HeapValuesAndVariantArraysAreScriptMemory) {
    TPSTypeRec* big = types.StaticArray(types.Base(BaseTypeS32), 1 << 20);  // 4 MiB
    const size_t used = ScriptMemoryUsed();
    uint8_t* data = CreateHeapData(big);
    // At least, because an allocation may be charged with some overhead.
    EXPECT_GE(ScriptMemoryUsed(), used + (4u << 20));
    DestroyHeapData(data, big);
    {
        // Bounds are inclusive, so this has 100000 elements.
        Variant array = Variant::CreateArray(0, 99999);
        EXPECT_GE(ScriptMemoryUsed(), used + 100000 * sizeof(Variant));
        // Copying a variant array duplicates its elements instead of sharing them, so the charge
        // doubles.
        Variant copy = array;
        EXPECT_GE(ScriptMemoryUsed(), used + 2 * 100000 * sizeof(Variant));
    }
    EXPECT_EQ(ScriptMemoryUsed(), used);

    const size_t budget = ScriptMemoryBudget();
    // Leaves 1 MiB free, less than the 4 MiB value or the 100000 variants need. Refused requests
    // must not stay charged, as the check afterwards shows.
    SetScriptMemoryBudget(used + (1u << 20));
    EXPECT_THROW(CreateHeapData(big), EOutOfMemory);
    EXPECT_THROW(Variant::CreateArray(0, 99999), EOutOfMemory);
    EXPECT_EQ(ScriptMemoryUsed(), used);
    // The budget applies beyond this test; without this, later tests would run out of script
    // memory. The checks above are EXPECT ones, which do not leave the test early.
    SetScriptMemoryBudget(budget);
}

}  // namespace
