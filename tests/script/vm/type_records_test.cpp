/*
 * Checks the sizes, field offsets, limits and clean-up rules of run-time type records. Most tests
 * make their types through a TypeBuilder, which runs ComputeSize on a type as it is made and
 * leaves the answer in lastAccepted; components are therefore made before the types that use them,
 * and the flag is read before another type overwrites it. The tests at the end store owned strings
 * and arrays at packed offsets, release the holder and compare the global live counts with those
 * taken at the start.
 */
#include "script/vm/type_records.h"

#include "core/ps_utils.h"
#include "core/string_store.h"
#include "script/vm/attributes.h"
#include "type_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

struct SizeCase {
    uint8_t code;
    uint32_t size;
};
// Sizes as scripts see them, whatever the host's pointer width: strings, classes and interfaces
// are 4-byte handles, and an Extended takes 10 bytes although long double usually has padding
// after them. Codes that expect 0 have no storage of their own.
constexpr SizeCase kBaseSizes[] = {
    {BaseTypeReturnAddress, 12}, {BaseTypeU8, 1},       {BaseTypeS8, 1},         {BaseTypeU16, 2},
    {BaseTypeS16, 2},            {BaseTypeU32, 4},      {BaseTypeS32, 4},        {BaseTypeSingle, 4},
    {BaseTypeDouble, 8},         {BaseTypeExtended, 10}, {BaseTypeAString, 4},   {BaseTypePointer, 12},
    {BaseTypePChar, 4},          {BaseTypeReserved, 0}, {BaseTypeVariant, 16},   {BaseTypeS64, 8},
    {BaseTypeAChar, 1},          {BaseTypeWString, 4},  {BaseTypeWChar, 2},      {BaseTypeProcPtr, 12},
    {BaseTypeCurrency, 8},       {BaseTypeClass, 4},    {BaseTypeInterface, 4},  {27, 0},
    {BaseTypeEnum, 0},
};

TEST(TypeRecords, BaseTypeDataSizes) {
    TypeBuilder t;
    for (const auto& c : kBaseSizes) {
        TPSTypeRec* rec = t.Base(c.code);
        EXPECT_EQ(rec->RealSize, c.size) << "base type " << int(c.code);
        EXPECT_EQ(rec->BaseType, c.code);
    }
    EXPECT_EQ(t.DynArray(t.Base(BaseTypeVariant))->RealSize, 4u);
}

// An Extended is its ten bytes, at any alignment, with nothing written
// around them: values of every class, NaN and infinity too, read back
// bit for bit.
TEST(TypeRecords, ExtendedsAreTheirTenBytes) {
    // Byte comparison is needed here: NaN is unequal to itself and -0.0 equals 0.0, so comparing
    // values would fail for one and miss a lost sign in the other. 1e4000 and 1e-4940 lie outside
    // double's range and would expose a detour through double.
    const long double values[] = {0.0L, -0.0L, 1.0L / 3, -12345.678L, 1e4000L, 1e-4940L,
                                  std::numeric_limits<long double>::infinity(),
                                  std::numeric_limits<long double>::quiet_NaN(),
                                  std::numeric_limits<long double>::denorm_min()};
    for (const long double v : values) {
        for (size_t at = 0; at < 4; ++at) {
            uint8_t bytes[16];
            std::memset(bytes, 0xA5, sizeof bytes);
            StoreExtended(bytes + at, v);
            uint8_t want[sizeof(long double)] = {};
            std::memcpy(want, &v, sizeof v);
            EXPECT_EQ(std::memcmp(bytes + at, want, ExtendedSize), 0) << v;
            for (size_t k = 0; k < sizeof bytes; ++k) {
                if (k < at || k >= at + ExtendedSize) {
                    EXPECT_EQ(bytes[k], 0xA5) << "byte " << k << " of " << v;
                }
            }
            const long double back = LoadExtended(bytes + at);
            uint8_t got[sizeof(long double)] = {};
            std::memcpy(got, &back, sizeof back);
            EXPECT_EQ(std::memcmp(got, want, ExtendedSize), 0) << v;
        }
    }
}

TEST(TypeRecords, CreateTypeRecPicksTheKindClass) {
    EXPECT_NE(dynamic_cast<TPSTypeRec_Record*>(CreateTypeRec(nullptr, BaseTypeRecord).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPSTypeRec_StaticArray*>(CreateTypeRec(nullptr, BaseTypeStaticArray).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPSTypeRec_Array*>(CreateTypeRec(nullptr, BaseTypeDynamicArray).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPSTypeRec_Set*>(CreateTypeRec(nullptr, BaseTypeSet).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPSTypeRec_ProcPtr*>(CreateTypeRec(nullptr, BaseTypeProcPtr).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPSTypeRec_Class*>(CreateTypeRec(nullptr, BaseTypeClass).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPSTypeRec_Interface*>(CreateTypeRec(nullptr, BaseTypeInterface).get()), nullptr);
    // typeid is compared because a dynamic_cast to the base class succeeds for each derived kind
    // and could not show that a plain number gets the base class itself.
    EXPECT_EQ(typeid(*CreateTypeRec(nullptr, BaseTypeS32)), typeid(TPSTypeRec));
}

TEST(TypeRecords, RecordFieldsArePackedWithoutAlignment) {
    TypeBuilder t;
    // Fields follow each other without gaps: U8 at 0, S32 at 1, U16 at 1 + 4 = 5, total 7. Code
    // that reads a field must therefore not assume that it is aligned.
    auto* r = t.Record({t.Base(BaseTypeU8), t.Base(BaseTypeS32), t.Base(BaseTypeU16)});
    ASSERT_EQ(r->FieldCount(), 3u);
    EXPECT_EQ(r->FieldOffset(0), 0u);
    EXPECT_EQ(r->FieldOffset(1), 1u);
    EXPECT_EQ(r->FieldOffset(2), 5u);
    EXPECT_EQ(r->RealSize, 7u);
    EXPECT_EQ(t.StaticArray(r, 3)->RealSize, 21u);

    // Strings, extended and nested records keep their script-visible sizes.
    TPSTypeRec* str = t.Base(BaseTypeAString);
    auto* inner = t.Record({str, t.Base(BaseTypeExtended), str});
    EXPECT_EQ(inner->FieldOffset(2), 14u);
    // Offsets run 0, 1, 1 + 18 = 19, 19 + 12 = 31, and the 16-byte variant ends at 47. The depth
    // is one more than the deepest field's: plain types 0, inner 1, outer 2.
    auto* outer = t.Record({t.Base(BaseTypeU8), inner, t.Base(BaseTypeProcPtr), t.Base(BaseTypeVariant)});
    EXPECT_EQ(outer->FieldOffset(1), 1u);
    EXPECT_EQ(outer->FieldOffset(2), 19u);
    EXPECT_EQ(outer->FieldOffset(3), 31u);
    EXPECT_EQ(outer->RealSize, 47u);
    EXPECT_EQ(outer->NestingDepth, 2u);
}

// One bit per possible element, rounded up to whole bytes: 9 bits give (9 + 7) / 8 = 2. The upper
// limit is 256 bits, so 257 is refused.
TEST(TypeRecords, SetByteCounts) {
    struct Case { uint32_t bits, bytes; };
    const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {255, 32}, {256, 32}};
    TypeBuilder t;
    for (const auto& c : cases) {
        auto* s = t.Set(c.bits);
        EXPECT_TRUE(t.lastAccepted);
        EXPECT_EQ(s->ByteSize, c.bytes) << c.bits;
        EXPECT_EQ(s->RealSize, c.bytes) << c.bits;
    }
    t.Set(257);
    EXPECT_FALSE(t.lastAccepted);
}

// The level record as scripts declare it, built from the level's field list.
TEST(TypeRecords, LevelShapedRecordIs33819Bytes) {
    TypeBuilder t;
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    TPSTypeRec* b = t.Base(BaseTypeU8);
    TPSTypeRec* w = t.Base(BaseTypeU16);
    TPSTypeRec* str = t.Base(BaseTypeAString);
    TPSTypeRec* pc = t.Base(BaseTypePChar);
    auto* fileInfo = t.Record({i32, i32, b, pc, pc});
    auto* date = t.Record({i32, i32, i32});
    auto* envelope = t.Record({i32, i32, str});
    auto* content = t.Record({t.StaticArray(t.StaticArray(i32, 3), 3)});
    auto* contents = t.StaticArray(content, 8);
    auto* four = t.StaticArray(i32, 4);
    auto* fourBool = t.StaticArray(b, 4);
    auto* sixteen = t.StaticArray(i32, 16);
    // The offsets checked below add up as follows: fileInfo 17, three S32 to 29, date to 41, three
    // bytes to 44 for fieldx, four S32 to 60 for name, two strings to 68 for envelope. The field
    // table starts at 1048 and takes 128 * 128 * 2 = 32768 bytes; three more bytes end the record
    // at 33819.
    auto* level = t.Record({
        fileInfo, i32, i32, i32, date, b, b, b, i32 /*fieldx*/, i32, i32, i32, str /*name*/, str,
        t.StaticArray(envelope, 4), sixteen, contents, i32, i32, i32, four, four,
        i32, i32, i32, i32, i32, i32, i32, i32, i32, four, fourBool, four, fourBool, four, fourBool,
        i32, i32, b, b, i32, i32, i32, i32, i32, i32, i32, contents, i32, i32, sixteen, i32, i32, four,
        fourBool, b, b, b, b, b, b, b, b, b, b, i32, t.StaticArray(t.StaticArray(w, 128), 128) /*field*/,
        b, b, b});
    ASSERT_TRUE(t.lastAccepted);
    EXPECT_EQ(fileInfo->RealSize, 17u);
    EXPECT_EQ(envelope->RealSize, 12u);
    EXPECT_EQ(content->RealSize, 36u);
    EXPECT_EQ(level->FieldOffset(8), 44u);    // fieldx
    EXPECT_EQ(level->FieldOffset(12), 60u);   // name
    EXPECT_EQ(level->FieldOffset(14), 68u);   // envelope
    EXPECT_EQ(level->FieldOffset(67), 1048u); // field
    EXPECT_EQ(level->RealSize, 33819u);
}

TEST(TypeRecords, OversizedOrTooDeepTypesAreRefused) {
    TypeBuilder t;
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    t.StaticArray(i32, 64u << 20);  // exactly 256 MiB
    EXPECT_TRUE(t.lastAccepted);
    t.StaticArray(i32, (64u << 20) + 1);
    EXPECT_FALSE(t.lastAccepted);
    // A product that would wrap in 32 bits.
    TPSTypeRec* big = t.StaticArray(t.Base(BaseTypeVariant), 1u << 20);
    ASSERT_TRUE(t.lastAccepted);
    // 2^24 bytes times 2^12 is 2^36, which would come out as 0 in 32-bit arithmetic and pass the
    // cap.
    t.StaticArray(big, 1u << 12);
    EXPECT_FALSE(t.lastAccepted);
    t.StaticArray(i32, MaxStaticArrayCount + 1);
    EXPECT_FALSE(t.lastAccepted);
    // Records whose fields add up beyond the cap.
    TPSTypeRec* half = t.StaticArray(t.Base(BaseTypeU8), 128u << 20);
    t.Record({half, half});
    EXPECT_TRUE(t.lastAccepted);
    t.Record({half, half, i32});
    EXPECT_FALSE(t.lastAccepted);

    TPSTypeRec* nested = i32;
    // Odd depths add a record and even depths a dynamic array, so both kinds must count as a
    // level. The loop ends with a type at exactly MaxTypeNesting, which one more array then
    // exceeds.
    for (uint32_t depth = 1; depth <= MaxTypeNesting; ++depth) {
        nested = (depth % 2) ? static_cast<TPSTypeRec*>(t.Record({nested})) : t.DynArray(nested);
        ASSERT_TRUE(t.lastAccepted) << depth;
        EXPECT_EQ(nested->NestingDepth, depth);
    }
    t.StaticArray(nested, 1);
    EXPECT_FALSE(t.lastAccepted);
    t.Record({i32, nullptr});
    EXPECT_FALSE(t.lastAccepted);
    t.DynArray(nullptr);
    EXPECT_FALSE(t.lastAccepted);
}

TEST(TypeRecords, ExportNameCarriesItsHash) {
    TPSTypeRec rec(nullptr, BaseTypeS32);
    rec.SetExportName("LEVELINFO");
    EXPECT_EQ(rec.ExportName, "LEVELINFO");
    EXPECT_EQ(rec.ExportNameHash, ComputeNameHash("LEVELINFO"));
}

TEST(TypeRecords, PointerValueNamesItsTargetTypeByToken) {
    TypeBuilder t;
    TPSTypeRec* i32 = t.Base(BaseTypeS32);
    uint8_t value[12] = {};
    int32_t target = 7;
    WritePointerValue(value, {&target, i32, true});
    PointerFields p = ReadPointerValue(value);
    EXPECT_EQ(p.Target, &target);
    EXPECT_EQ(p.TargetType, i32);
    EXPECT_TRUE(p.Owner);

    TPSTypeRec* gone = t.Base(BaseTypeU8);
    WritePointerValue(value, {&target, gone, false});
    // gone was made last, so FreeLast frees just that record. The raw pointer dangles from here
    // on, and only the token inside value still stands for it.
    t.FreeLast();
    p = ReadPointerValue(value);
    EXPECT_EQ(p.TargetType, nullptr);  // a freed type record is never reached
    EXPECT_FALSE(p.Owner);
}

TEST(TypeRecords, FreeingARecordFreesItsAttributes) {
    size_t before = StrLiveCount();
    TypeBuilder t;
    TPSTypeRec* str = t.Base(BaseTypeAString);
    {
        TPSTypeRec rec(nullptr, BaseTypeS32);
        TPSRuntimeAttribute* a = rec.Attributes().NewAttribute();
        a->SetAttribType("VERSION");
        // The reference StrCreate returns passes to the attribute value, so nothing here releases
        // it; the end of rec's scope must. str belongs to the builder and outlives rec.
        StoreValue<StrHandle>(ItemData(a->NewAttributeValue(str)), StrCreate("1.0"));
        EXPECT_EQ(StrLiveCount(), before + 1);
    }
    EXPECT_EQ(StrLiveCount(), before);
}

TEST(TypeRecords, FinalizeReleasesNestedContentsOnce) {
    size_t strings = StrLiveCount(), arrays = DynArrLiveCount();
    TypeBuilder t;
    TPSTypeRec* str = t.Base(BaseTypeAString);
    auto* strArr = t.DynArray(str);
    // Packed offsets: U8 at 0, string at 1, two strings at 5 and 9, array handle at 13, end at 17.
    // The writes below use these numbers directly.
    auto* rec = t.Record({t.Base(BaseTypeU8), str, t.StaticArray(str, 2), strArr});
    ASSERT_EQ(rec->RealSize, 17u);
    uint8_t* data = CreateHeapData(rec);
    StoreValue<StrHandle>(data + 1, StrCreate("a"));
    StoreValue<StrHandle>(data + 9, StrCreate("b"));
    DynArrHandle arr = DynArrCreate(3, 4);
    StoreValue<StrHandle>(DynArrData(arr) + 4, StrCreate("c"));
    StoreValue<DynArrHandle>(data + 13, arr);
    EXPECT_EQ(StrLiveCount(), strings + 3);

    // A pointer owning a copy of the record releases it with itself.
    TPSTypeRec* ptr = t.Base(BaseTypePointer);
    uint8_t pointer[12] = {};
    WritePointerValue(pointer, {data, rec, true});
    FinalizeValue(pointer, ptr);
    EXPECT_EQ(StrLiveCount(), strings);
    EXPECT_EQ(DynArrLiveCount(), arrays);
    PointerFields p = ReadPointerValue(pointer);
    EXPECT_EQ(p.Target, nullptr);
    // Finalizing clears the target but keeps its type; the nil target makes the second call
    // harmless.
    EXPECT_EQ(p.TargetType, rec);
    FinalizeValue(pointer, ptr);  // nothing left to release
}

}  // namespace
