/*
 * Checks the image writer and reader against each other and against byte strings spelled out by
 * hand. Whole images come from ImageBuilder and go through DecodeImage, while single entries and
 * attribute blocks pass straight through ByteWriter and ByteReader. Faulty input is mostly listed
 * in tables that name the exact ImageFault expected, so changing the order of the reader's checks
 * can break a case even if the input is still refused. The last tests cover the declaration and
 * parameter mode texts, which need no image.
 */
#include "script/vm/image_format.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace std::string_literals;

namespace {

constexpr uint8_t OpReturn = EmptyProcBody;

// The attribute block of an entry without attributes: just a count of zero, four bytes.
std::string Attrs0() { return U32(0); }

// Decodes a lone type entry (build 22) after the given earlier types.
ImageFault ReadOneType(const std::string& bytes, std::vector<ImageTypeEntry>& types, size_t* end = nullptr,
                       uint32_t build = PSCurrentBuildNo) {
    ByteReader in(bytes);
    ImageFault f = ReadTypeEntry(in, build, types);
    // Callers that pass end can check that the reader consumed exactly the entry and no byte more.
    if (end) *end = in.Position();
    return f;
}

// Gives the reader a table where type 0 exists, so the entry read next becomes type 1. A reference
// to 0 is then valid, and a reference to 1 points at the entry itself.
std::vector<ImageTypeEntry> OneU8Type() {
    std::vector<ImageTypeEntry> t(1);
    t[0].BaseType = BaseTypeU8;
    return t;
}

// A small image holding every kind of entry: used for the round trip, the
// truncation and the corruption tests.
ImageBuilder SmallImage() {
    // Later tests use these numbers literally: INTEGER is type 1, TPOINT is type 5 and the
    // procedural type is type 10, with 11 types and 5 procedures in all. A new entry in the middle
    // shifts the ones after it, so those checks must change with it.
    ImageBuilder b;
    uint32_t u8 = b.AddType(BaseTypeU8);
    uint32_t s32 = b.AddType(BaseTypeS32, "INTEGER");
    uint32_t str = b.AddType(BaseTypeAString);
    uint32_t wstr = b.AddType(BaseTypeWString);
    uint32_t set = b.AddSet(12);
    uint32_t rec = b.AddRecord({u8, s32, str}, "TPOINT");
    b.AddDynArray(rec);
    b.AddStaticArray(s32, 10);
    b.AddClass("TOBJECT", "TOBJECT");
    b.AddInterface({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "IUNKNOWN");
    // The s suffix keeps the zero byte; a plain literal would end at it and leave a text of one
    // byte.
    uint32_t pp = b.AddProcPtr("\1\0\1"s);
    // The set has 12 bits, so its value takes two bytes. The three values cover a fixed size, a
    // length-prefixed string and a size that depends on the type.
    b.AddTypeAttribute(rec, {"MARK", {AttrU32(s32, 42), AttrBytes(str, "hello"), AttrBytes(set, "\x05\x0A"s)}});
    b.AddTypeAttribute(pp, {"EMPTY", {}});
    uint32_t main = b.AddScriptProc("!MAIN", "-1", std::string{char(OpReturn)});
    b.AddScriptProc("ADD", "6 @6 !6", "\1\2\3"s, {{"INLINE", {AttrBytes(wstr, "a\0b\0"s)}}});
    b.AddNativeProc("", "class:TOBJECT|FREE");
    b.AddNativeProc("WRITELN", "\0\0"s);
    b.AddNativeProcByName("RANDOM");
    b.AddVar(s32, "COUNT");
    b.AddVar(rec);
    b.SetMainProc(main);
    return b;
}

}  // namespace

// ---- header ---------------------------------------------------------------

TEST(ImageHeader, EmptyProgramIsTheBareHeader) {
    std::string image = ImageBuilder().Build();
    // Seven four-byte fields make 28 bytes: magic, build 22 (hex 16), the three counts, the main
    // procedure and the import size. 0xFFFFFFFF in the main procedure field stands for none.
    EXPECT_EQ(image, "QMBC\x16\0\0\0"s + U32(0) + U32(0) + U32(0) + U32(0xFFFFFFFF) + U32(0));
    DecodedImage d;
    ASSERT_TRUE(DecodeImage(image, d));
    EXPECT_EQ(d.Header.BuildNumber, 22u);
    EXPECT_EQ(d.Header.MainProcNumber, PSNoMainProc);
}

TEST(ImageHeader, RoundTripsEveryField) {
    // Each field gets a different value, so two fields swapped in the writer or the reader would
    // show up.
    TPSHeader h{PSValidHeader, 17, 1, 2, 3, 4, 0x55AA};
    std::string bytes;
    ByteWriter out(bytes);
    WriteImageHeader(out, h);
    ASSERT_EQ(bytes.size(), ImageHeaderSize);
    ByteReader in(bytes);
    TPSHeader r;
    ASSERT_EQ(ReadImageHeader(in, r), ImageFault::None);
    EXPECT_EQ(r.BuildNumber, 17u);
    EXPECT_EQ(r.TypeCount, 1u);
    EXPECT_EQ(r.ProcCount, 2u);
    EXPECT_EQ(r.VarCount, 3u);
    EXPECT_EQ(r.MainProcNumber, 4u);
    EXPECT_EQ(r.ImportSize, 0x55AAu);
}

TEST(ImageHeader, RefusesShortHeaderWrongMagicAndBuildOutsideRange) {
    struct Case { uint32_t magic; uint32_t build; bool ok; };
    // Builds 12 and 22 are the ends of the accepted range, and 11 and 23 lie just outside it. The
    // last case has a good build but a magic that begins with the byte 52 instead of 51, so a
    // single wrong byte must be enough for a refusal.
    const Case cases[] = {{PSValidHeader, 11, false}, {PSValidHeader, 12, true},  {PSValidHeader, 22, true},
                          {PSValidHeader, 23, false}, {0x43424D52, 22, false}};
    for (const auto& c : cases) {
        ImageBuilder b;
        b.SetMagic(c.magic);
        b.SetBuildNumber(c.build);
        DecodedImage d;
        EXPECT_EQ(DecodeImage(b.Build(), d).Fault, c.ok ? ImageFault::None : ImageFault::InvalidHeader)
            << c.magic << " " << c.build;
    }
    DecodedImage d;
    // 27 bytes is one short of the header, and this is reported as an invalid header, not as an
    // unexpected end.
    EXPECT_EQ(DecodeImage(ImageBuilder().Build().substr(0, 27), d).Fault, ImageFault::InvalidHeader);
}

TEST(ImageHeader, MainProcMustNameAProcedureOrBeNone) {
    ImageBuilder b;
    b.AddScriptProc("!MAIN", "-1", "\x09");
    DecodedImage d;
    b.SetMainProc(0);
    EXPECT_TRUE(DecodeImage(b.Build(), d));
    // There is one procedure, so 0 is the only valid number and 1 is the first one past the end.
    b.SetMainProc(1);
    EXPECT_EQ(DecodeImage(b.Build(), d).Fault, ImageFault::NoMainProc);
    b.SetMainProc(PSNoMainProc);
    EXPECT_TRUE(DecodeImage(b.Build(), d));
}

// ---- type entries -------------------------------------------------------------

// Each kind's bytes exactly as the format gives them, written and read back.
TEST(ImageTypeEntries, EachKindHasItsLayout) {
    auto entry = [](uint8_t code, auto fill) {
        ImageTypeEntry e;
        e.BaseType = code;
        fill(e);
        return e;
    };
    struct Case { const char* what; ImageTypeEntry entry; std::string bytes; };
    const std::string guid = "0123456789abcdef";
    // The first byte is the base type code, with 0x80 added when a name is exported: S32 is 06 and
    // becomes 86, a record is 0B and becomes 8B. The kind's own data follows, then the export name
    // with its length, then the attribute count. The exported record fixes that order, with its
    // name after the field list.
    const Case cases[] = {
        {"plain", entry(BaseTypeDouble, [](auto&) {}), "\x08"s + Attrs0()},
        {"exported S32", entry(BaseTypeS32, [](auto& e) { e.Exported = true; e.ExportName = "INT"; }),
         "\x86"s + U32(3) + "INT" + Attrs0()},
        {"record", entry(BaseTypeRecord, [](auto& e) { e.FieldTypes = {0, 0}; }),
         "\x0B"s + U32(2) + U32(0) + U32(0) + Attrs0()},
        {"dynamic array", entry(BaseTypeDynamicArray, [](auto& e) { e.ElementType = 0; }),
         "\x0C"s + U32(0) + Attrs0()},
        {"static array", entry(BaseTypeStaticArray, [](auto& e) { e.ElementCount = MaxStaticArrayCount; }),
         "\x16"s + U32(0) + U32(0x1FFFFFFF) + Attrs0()},
        {"set", entry(BaseTypeSet, [](auto& e) { e.SetBits = 256; }), "\x17"s + U32(256) + Attrs0()},
        {"class", entry(BaseTypeClass, [](auto& e) { e.Text = "TFORM"; }), "\x19"s + U32(5) + "TFORM" + Attrs0()},
        {"interface", entry(BaseTypeInterface, [&](auto& e) { std::copy(guid.begin(), guid.end(), e.Guid.begin()); }),
         "\x1A"s + guid + Attrs0()},
        {"procedural", entry(BaseTypeProcPtr, [](auto& e) { e.Text = "\1\0"s; }), "\x15"s + U32(2) + "\1\0"s + Attrs0()},
        {"exported record", entry(BaseTypeRecord, [](auto& e) { e.FieldTypes = {0}; e.Exported = true; e.ExportName = "R"; }),
         "\x8B"s + U32(1) + U32(0) + U32(1) + "R" + Attrs0()},
    };
    for (const auto& c : cases) {
        std::string bytes;
        ByteWriter out(bytes);
        ASSERT_TRUE(WriteTypeEntry(out, c.entry)) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
        // The reader needs type 0 for the element and field references in the cases, so the
        // decoded entry lands at index 1.
        auto types = OneU8Type();
        size_t end = 0;
        ASSERT_EQ(ReadOneType(bytes, types, &end), ImageFault::None) << c.what;
        EXPECT_EQ(end, bytes.size()) << c.what;
        ASSERT_EQ(types.size(), 2u);
        EXPECT_EQ(types[1], c.entry) << c.what;
    }
}

TEST(ImageTypeEntries, EveryCodeWithoutKindDataIsOneByte) {
    // Base type codes stop at 127, because the high bit of the byte is the export name flag.
    for (uint8_t code = 0; code < 128; ++code) {
        if (TypeKindDataOf(code) != TypeKindData::None) continue;
        ImageTypeEntry e;
        e.BaseType = code;
        std::string bytes;
        ByteWriter out(bytes);
        ASSERT_TRUE(WriteTypeEntry(out, e)) << ImageBaseTypeInfoOf(code).Name;
        // The entry is the code byte plus the four-byte attribute count, so five bytes.
        EXPECT_EQ(bytes, std::string(1, char(code)) + Attrs0());
        std::vector<ImageTypeEntry> types;
        ASSERT_EQ(ReadOneType(bytes, types), ImageFault::None);
        EXPECT_EQ(types.at(0).BaseType, code);
    }
}

TEST(ImageTypeEntries, CodesAnImageMayNotHoldAreRefused) {
    for (int code : {0, 15, 27, 100, 127}) {
        // The flag must not hide a bad code: 15 is refused both as 0F and as 8F. The reader must
        // leave the table empty and the writer must leave its output empty.
        for (uint8_t flag : {uint8_t(0), TypeFlagExportName}) {
            std::vector<ImageTypeEntry> types;
            EXPECT_EQ(ReadOneType(std::string(1, char(code | flag)) + Attrs0(), types), ImageFault::InvalidType) << code;
            EXPECT_TRUE(types.empty());
            ImageTypeEntry e;
            e.BaseType = uint8_t(code);
            std::string bytes;
            ByteWriter out(bytes);
            EXPECT_FALSE(WriteTypeEntry(out, e));
            EXPECT_TRUE(bytes.empty());
        }
    }
}

// Each fault gets the error the loader reports for it; type 0 (U8) exists.
TEST(ImageTypeEntries, BadKindDataGivesItsFault) {
    struct Case { const char* what; std::string bytes; ImageFault fault; };
    // The new entry would be type 1, so a reference to 1 is a reference to itself. The limits are
    // tried one step beyond: 257 set bits, 256 characters of text, 0x20000000 elements. An export
    // name length of 0x40000000 passes the length check and fails for lack of data, while
    // 0x40000001 is refused as an invalid type. The guid literal is split in two because a hex
    // escape would otherwise take in the digits after it.
    const Case cases[] = {
        {"record without fields", "\x0B"s + U32(0) + Attrs0(), ImageFault::UnexpectedEof},
        {"record field is itself", "\x0B"s + U32(1) + U32(1) + Attrs0(), ImageFault::OutOfRange},
        {"record field later", "\x0B"s + U32(2) + U32(0) + U32(5) + Attrs0(), ImageFault::OutOfRange},
        {"record count beyond data", "\x0B"s + U32(0xFFFFFFFF) + U32(0), ImageFault::UnexpectedEof},
        {"dynamic array of itself", "\x0C"s + U32(1) + Attrs0(), ImageFault::TypeMismatch},
        {"static array of itself", "\x16"s + U32(1) + U32(1) + Attrs0(), ImageFault::TypeMismatch},
        {"static array too long", "\x16"s + U32(0) + U32(0x20000000) + Attrs0(), ImageFault::UnexpectedEof},
        {"set of 257", "\x17"s + U32(257) + Attrs0(), ImageFault::TypeMismatch},
        {"class name of 256", "\x19"s + U32(256) + std::string(256, 'C') + Attrs0(), ImageFault::UnexpectedEof},
        {"procedural text of 256", "\x15"s + U32(256) + std::string(256, '\0') + Attrs0(), ImageFault::UnexpectedEof},
        {"short guid", "\x1A" "0123456789", ImageFault::UnexpectedEof},
        {"export name too long", "\x86"s + U32(0x40000001) + "X", ImageFault::InvalidType},
        {"export name beyond data", "\x86"s + U32(0x40000000) + "X", ImageFault::UnexpectedEof},
        {"attribute block missing", "\x06", ImageFault::OutOfRange},
    };
    for (const auto& c : cases) {
        auto types = OneU8Type();
        EXPECT_EQ(ReadOneType(c.bytes, types), c.fault) << c.what;
        // A failed read must not leave a half-filled entry behind; later entries would then be
        // numbered wrongly.
        EXPECT_EQ(types.size(), 1u) << c.what;
    }
}

TEST(ImageTypeEntries, WriterRefusesWhatCannotBeEncoded) {
    // The record is left without fields, which is what makes it impossible to encode.
    ImageTypeEntry rec;
    rec.BaseType = BaseTypeRecord;
    ImageTypeEntry set;
    set.BaseType = BaseTypeSet;
    set.SetBits = 257;
    ImageTypeEntry cls;
    cls.BaseType = BaseTypeClass;
    cls.Text = std::string(256, 'C');
    ImageTypeEntry arr;
    arr.BaseType = BaseTypeStaticArray;
    arr.ElementCount = 0x20000000;
    ImageTypeEntry withAttr;
    withAttr.BaseType = BaseTypeU8;
    withAttr.Attributes = {{"A", {}}};
    std::string bytes;
    ByteWriter out(bytes);
    for (const auto& e : {rec, set, cls, arr}) EXPECT_FALSE(WriteTypeEntry(out, e));
    EXPECT_FALSE(WriteTypeEntry(out, withAttr, 20));  // build 20 has no place for type attributes
    // All the refused entries shared one output, so this also proves that none of them wrote a
    // partial entry before failing.
    EXPECT_TRUE(bytes.empty());
}

// Build 20 type entries follow each other directly; build 21 and later read
// the four bytes after each entry as its attribute count.
TEST(ImageTypeEntries, AttributeBlockOnlyFromBuild21) {
    ImageBuilder b;
    b.AddType(BaseTypeS32);
    b.AddType(BaseTypeU8);
    b.SetBuildNumber(20);
    std::string image = b.Build();
    // Each type is a single byte here, so the image is 28 + 2 = 30 bytes.
    EXPECT_EQ(image.size(), ImageHeaderSize + 2);
    DecodedImage d;
    ASSERT_TRUE(DecodeImage(image, d));
    EXPECT_EQ(d.Types.size(), 2u);

    // The build number is the second header field, at offset 4. Changing it in place keeps the
    // type bytes as build 20 wrote them, so the reader takes the second type's byte as the start
    // of the first type's attribute count.
    PutUInt32LE(image.data() + 4, 21);
    EXPECT_EQ(DecodeImage(image, d).Fault, ImageFault::OutOfRange);  // "\1" + 3 missing bytes as a count
}

// ---- attribute blocks ------------------------------------------------------------

TEST(ImageAttributes, EveryValueEncodingRoundTrips) {
    ImageBuilder b;
    // Bytes is the value as held in memory and encoded is how it stands in the block. They differ
    // only for strings, which get a length in front: 6 for the text with a zero byte inside, and 2
    // for the wide string, which counts two-byte units and not its 4 bytes.
    struct V { uint8_t base; std::string bytes; std::string encoded; };
    const V values[] = {
        {BaseTypeU8, "\x7F", "\x7F"},
        {BaseTypeS8, "\x80", "\x80"},
        {BaseTypeAChar, "A", "A"},
        {BaseTypeU16, "\1\2"s, "\1\2"s},
        {BaseTypeWChar, "b\0"s, "b\0"s},
        {BaseTypeS32, U32(0xFFFFFFFE), U32(0xFFFFFFFE)},
        {BaseTypeSingle, "\0\0\x80\x3F"s, "\0\0\x80\x3F"s},
        {BaseTypeProcPtr, U32(3), U32(3)},
        {BaseTypeDouble, "12345678", "12345678"},
        {BaseTypeS64, "abcdefgh", "abcdefgh"},
        {BaseTypeCurrency, "ABCDEFGH", "ABCDEFGH"},
        {BaseTypeExtended, "0123456789", "0123456789"},
        {BaseTypeAString, "text\0x"s, U32(6) + "text\0x"s},
        {BaseTypePChar, "pchar", U32(5) + "pchar"},
        {BaseTypeWString, "w\0i\0"s, U32(2) + "w\0i\0"s},
        {BaseTypeSet, "\xFF\x01"s, "\xFF\x01"s},
    };
    ImageAttribute attr{"ALL", {}};
    // The block starts with the number of attributes, then the name with its length, then the
    // number of values. Each value adds its type number and its encoded bytes.
    std::string expected = U32(1) + U32(3) + "ALL" + U32(std::size(values));
    for (const auto& v : values) {
        // A set value has no length in the block, so its type must give the size: 9 bits take two
        // bytes.
        uint32_t t = v.base == BaseTypeSet ? b.AddSet(9) : b.AddType(v.base);
        // The base type is given here by hand, because this attribute goes straight to
        // WriteAttributeBlock and not through Build(), which would fill it in.
        attr.Values.push_back({t, v.base, v.bytes});
        expected += U32(t) + v.encoded;
    }
    std::string bytes;
    ByteWriter out(bytes);
    ASSERT_TRUE(WriteAttributeBlock(out, std::span(&attr, 1)));
    EXPECT_EQ(bytes, expected);

    DecodedImage d;  // the type table the reader needs
    ASSERT_TRUE(DecodeImage(b.Build(), d));
    ByteReader in(bytes);
    std::vector<ImageAttribute> read;
    ASSERT_EQ(ReadAttributeBlock(in, d.Types, read), ImageFault::None);
    // A wrong size for one value would shift the values after it or leave bytes over at the end.
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], attr);
}

TEST(ImageAttributes, FaultsInsideABlock) {
    ImageBuilder b;
    b.AddType(BaseTypeU32);                 // 0
    b.AddRecord({0});                       // 1: no attribute encoding
    b.AddType(BaseTypeWString);             // 2
    DecodedImage d;
    ASSERT_TRUE(DecodeImage(b.Build(), d));
    struct Case { const char* what; std::string bytes; ImageFault fault; };
    // Running out of data inside a block is reported as OutOfRange, unlike the UnexpectedEof of
    // the kind data. Type 3 is the first unknown number. The wide string claims 0x80000000 units,
    // whose byte size wraps to 0 in 32 bits, so a 32-bit check would let it through. The huge
    // counts must fail on the missing data.
    const Case cases[] = {
        {"count missing", "\1\0"s, ImageFault::OutOfRange},
        {"name beyond data", U32(1) + U32(50) + "AB", ImageFault::OutOfRange},
        {"field count missing", U32(1) + U32(1) + "A", ImageFault::OutOfRange},
        {"type number unknown", U32(1) + U32(1) + "A" + U32(1) + U32(3), ImageFault::OutOfRange},
        {"value short", U32(1) + U32(1) + "A" + U32(1) + U32(0) + "\1\2"s, ImageFault::OutOfRange},
        {"wide string beyond data", U32(1) + U32(1) + "A" + U32(1) + U32(2) + U32(0x80000000) + "ab", ImageFault::OutOfRange},
        {"value kind without encoding", U32(1) + U32(1) + "A" + U32(1) + U32(1) + U32(0), ImageFault::InvalidType},
        {"huge counts", U32(0xFFFFFFFF) + U32(1) + "A" + U32(0xFFFFFFFF), ImageFault::OutOfRange},
    };
    for (const auto& c : cases) {
        ByteReader in(c.bytes);
        std::vector<ImageAttribute> read;
        EXPECT_EQ(ReadAttributeBlock(in, d.Types, read), c.fault) << c.what;
    }
}

TEST(ImageAttributes, WriterChecksValueSizes) {
    // Three bytes for a four-byte value, an odd byte count for a wide string, a kind with no
    // encoding, and a set of 33 bytes where 256 bits need only 32.
    const ImageAttribute bad[] = {
        {"A", {{0, BaseTypeU32, "abc"}}},
        {"A", {{0, BaseTypeWString, "abc"}}},
        {"A", {{0, BaseTypeRecord, ""}}},
        {"A", {{0, BaseTypeSet, std::string(33, '\0')}}},
    };
    for (const auto& a : bad) {
        std::string bytes;
        ByteWriter out(bytes);
        EXPECT_FALSE(WriteAttributeBlock(out, std::span(&a, 1))) << a.Values[0].Bytes;
        // The name and the counts come before the value in the block, so an empty output shows
        // that nothing was left behind when the value was refused.
        EXPECT_TRUE(bytes.empty());
    }
}

// ---- procedure and variable entries ---------------------------------------------

TEST(ImageProcEntries, EachKindRoundTrips) {
    ImageBuilder b = SmallImage();
    std::string image = b.Build();
    DecodedImage d;
    ASSERT_TRUE(DecodeImage(image, d));
    ASSERT_EQ(d.Procs.size(), 5u);

    EXPECT_EQ(d.Procs[0].Flags, ProcFlagExport);
    EXPECT_EQ(d.Procs[0].Name, "!MAIN");
    EXPECT_EQ(ProcBody(image, d.Procs[0]), "\x09");
    EXPECT_EQ(d.Procs[1].Flags, ProcFlagExport | ProcFlagAttributes);
    EXPECT_EQ(d.Procs[1].Declaration, "6 @6 !6");
    EXPECT_EQ(ProcBody(image, d.Procs[1]), "\1\2\3"s);
    ASSERT_EQ(d.Procs[1].Attributes.size(), 1u);
    EXPECT_EQ(d.Procs[1].Attributes[0].Values.at(0).Bytes, "a\0b\0"s);
    // Native bound by a class text: flags 3, empty short string, the text.
    EXPECT_EQ(d.Procs[2], ImageProcEntry::NativeWithDeclaration("", "class:TOBJECT|FREE"));
    EXPECT_EQ(d.Procs[3], ImageProcEntry::NativeWithDeclaration("WRITELN", "\0\0"s));
    EXPECT_EQ(d.Procs[4], ImageProcEntry::NativeByName("RANDOM"));
    EXPECT_EQ(d.Procs[4].Flags, ProcFlagExternal);

    ASSERT_EQ(d.Vars.size(), 2u);
    // Type 1 is INTEGER and type 5 is TPOINT in SmallImage. The second variable was added without
    // a name and so comes back as not exported.
    EXPECT_EQ(d.Vars[0], (ImageVarEntry{1, true, "COUNT"}));
    EXPECT_EQ(d.Vars[1], (ImageVarEntry{5, false, ""}));
    EXPECT_EQ(d.Header.MainProcNumber, 0u);
}

// Bodies follow the variable section back to back; an empty body is OpReturn.
TEST(ImageProcEntries, BodiesArePlacedAfterTheVariables) {
    ImageBuilder b;
    b.AddType(BaseTypeS32);
    // The native procedure between the two script ones has no body, so B's body must follow A's
    // directly although their numbers are 0 and 2.
    b.AddScriptProc("A", "-1", "\1\2"s);
    b.AddNativeProcByName("N");
    b.AddScriptProc("B", "-1", "");
    b.AddVar(0);
    std::string image = b.Build();
    DecodedImage d;
    ASSERT_TRUE(DecodeImage(image, d));
    // The bodies take 2 + 1 bytes, the empty one being written as a single OpReturn, and nothing
    // follows them.
    const size_t varSectionEnd = image.size() - 3;
    EXPECT_EQ(d.Procs[0].CodeOffset, varSectionEnd);
    EXPECT_EQ(d.Procs[0].CodeLength, 2u);
    EXPECT_EQ(d.Procs[2].CodeOffset, varSectionEnd + 2);
    EXPECT_EQ(d.Procs[2].CodeLength, 1u);
    EXPECT_EQ(ProcBody(image, d.Procs[2]), std::string(1, char(OpReturn)));
}

TEST(ImageProcEntries, BodyMustLieInsideTheImage) {
    // Image: header + one raw script procedure entry + trailing body bytes.
    auto image = [](uint32_t offset, uint32_t length) {
        ImageBuilder b;
        // A script entry is the flags byte 02, the code offset, the code length, the name with its
        // length and the declaration with its length.
        b.AddRawProc("\x02"s + U32(offset) + U32(length) + U32(1) + "P" + U32(2) + "-1");
        b.AppendTrailer("\x09\x09");
        return b.Build();
    };
    // Offset and length have a fixed width, so the image has the same size whatever they hold, and
    // a trial build with zeros can measure it. It is 50 bytes, with the two body bytes at 48.
    const size_t size = image(0, 0).size();
    struct Case { uint32_t offset, length; bool ok; };
    // With a size of 50, the first case is 48 + 2 = 50 and just fits, and the second is 49 + 2 =
    // 51. In the last one 48 + 0xFFFFFFFF wraps to 47, which would look valid if the sum were
    // checked in 32 bits.
    const Case cases[] = {
        {uint32_t(size - 2), 2, true},        // ends exactly at the end
        {uint32_t(size - 1), 2, false},
        {uint32_t(size), 1, false},           // offset equals the image length
        {uint32_t(size - 2), 0, false},       // no code
        {0x80000000u, 1, false},              // negative as a signed offset
        {uint32_t(size - 2), 0xFFFFFFFF, false},  // offset + length wraps in 32 bits
    };
    for (const auto& c : cases) {
        DecodedImage d;
        EXPECT_EQ(DecodeImage(image(c.offset, c.length), d).Fault,
                  c.ok ? ImageFault::None : ImageFault::UnexpectedEof)
            << c.offset << " " << c.length;
    }
}

TEST(ImageProcEntries, NamesAndDeclarationsAreChecked) {
    struct Case { const char* what; std::string entry; ImageFault fault; };
    // Native names have a one-byte length, while declarations and script names have a four-byte
    // one. The script case points at offset 28 with length 1, which lies inside the image, so the
    // name length is its only fault. The last entry sets the attribute flag 04 and then ends, and
    // a missing attribute count gives OutOfRange as it does for types.
    const Case cases[] = {
        {"native name beyond data", "\x01\x05" "AB", ImageFault::UnexpectedEof},
        {"native declaration beyond data", "\x03\x01" "A"s + U32(10) + "xyz", ImageFault::UnexpectedEof},
        {"script name too long", "\x02"s + U32(28) + U32(1) + U32(0x40000001), ImageFault::UnexpectedEof},
        {"attribute flag without block", "\x05\x01" "A", ImageFault::OutOfRange},
    };
    for (const auto& c : cases) {
        ImageBuilder b;
        b.AddRawProc(c.entry);
        DecodedImage d;
        EXPECT_EQ(DecodeImage(b.Build(), d).Fault, c.fault) << c.what;
    }
}

TEST(ImageVarEntries, TypeNumberAndNameAreChecked) {
    struct Case { const char* what; std::string entry; ImageFault fault; };
    // An entry is the type number, a byte that says whether a name follows, and then the name with
    // its length. Only type 0 exists. The name in the last case would start at offset 42, and 42 +
    // 0xFFFFFFF0 wraps to 26 in 32 bits, so the length must be compared with the bytes that
    // remain.
    const Case cases[] = {
        {"plain", U32(0) + "\0"s, ImageFault::None},
        {"exported", U32(0) + "\1"s + U32(1) + "V", ImageFault::None},
        {"unknown type", U32(1) + "\0"s, ImageFault::InvalidType},
        {"short entry", U32(0), ImageFault::UnexpectedEof},
        {"name beyond data", U32(0) + "\1"s + U32(0xFFFFFFF0) + "V", ImageFault::UnexpectedEof},
    };
    for (const auto& c : cases) {
        ImageBuilder b;
        b.AddType(BaseTypeS32);
        b.AddRawVar(c.entry);
        DecodedImage d;
        EXPECT_EQ(DecodeImage(b.Build(), d).Fault, c.fault) << c.what;
    }
}

// ---- whole images ---------------------------------------------------------------

TEST(ImageDecode, WriterAndReaderAgreeOnASmallImage) {
    std::string image = SmallImage().Build();
    DecodedImage d;
    ASSERT_TRUE(DecodeImage(image, d));
    EXPECT_EQ(d.Types.size(), 11u);
    EXPECT_EQ(d.Types[5].ExportName, "TPOINT");
    EXPECT_EQ(d.Types[5].FieldTypes, (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(d.Types[5].Attributes.size(), 1u);
    EXPECT_EQ(d.Types[5].Attributes[0].Values[2].Bytes, "\x05\x0A"s);
    EXPECT_EQ(d.Types[10].Attributes[0].TypeName, "EMPTY");

    // Writing the decoded entries again gives the same bytes.
    std::string again;
    ByteWriter out(again);
    // The decoded header and procedure entries already hold the final counts, code offsets and
    // lengths, so nothing has to be patched here.
    WriteImageHeader(out, d.Header);
    for (const auto& t : d.Types) ASSERT_TRUE(WriteTypeEntry(out, t));
    for (const auto& p : d.Procs) ASSERT_TRUE(WriteProcEntry(out, p));
    for (const auto& v : d.Vars) ASSERT_TRUE(WriteVarEntry(out, v));
    // The bodies are not encoded again but copied from the image, starting where the rewritten
    // entries end. The comparison below therefore tests the header and the entries.
    out.WriteBytes(std::string_view(image).substr(again.size()));
    EXPECT_EQ(again, image);
}

// Every proper prefix is refused with the fault of the section it ends in.
TEST(ImageDecode, TruncationAtEveryByteFailsCleanly) {
    // SmallImage has no trailer, so its last byte belongs to a body and cutting it off must fail
    // too. With a trailer, some prefixes would still be valid images.
    const std::string image = SmallImage().Build();
    for (size_t n = 0; n < image.size(); ++n) {
        DecodedImage d;
        ImageDecodeResult r = DecodeImage(std::string_view(image).substr(0, n), d);
        ASSERT_FALSE(r) << "prefix " << n;
        if (n < ImageHeaderSize)
            EXPECT_EQ(r.Fault, ImageFault::InvalidHeader) << n;
        else
            EXPECT_TRUE(r.Fault == ImageFault::UnexpectedEof || r.Fault == ImageFault::OutOfRange)
                << n << ": " << ImageFaultName(r.Fault);
        // The reported position must never lie beyond the bytes that were given.
        EXPECT_LE(r.Position, n);
    }
}

TEST(ImageDecode, ForgedCountsDoNotAllocate) {
    ImageBuilder b;
    // The image is only the 28-byte header, so the first entry is already missing. A reader that
    // reserved room by the count would ask for over four billion entries before noticing.
    b.OverrideCounts(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    DecodedImage d;
    EXPECT_EQ(DecodeImage(b.Build(), d).Fault, ImageFault::UnexpectedEof);
    // With no types and procedures claimed, the reader gets as far as the variable section and its
    // count is tested as well.
    b.OverrideCounts(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(DecodeImage(b.Build(), d).Fault, ImageFault::UnexpectedEof);
}

// Random corruption of a valid image never crashes or reads out of bounds
// (the sanitizer build checks the latter).
TEST(ImageDecode, CorruptedImagesNeverCrash) {
    const std::string image = SmallImage().Build();
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string bad = image;
        int flips = 1 + int(rng() % 4);
        // Replaces one to four bytes at random places. The header is spared, as damage to the
        // magic would end the decoding before it reached the entries.
        for (int f = 0; f < flips; ++f) bad[ImageHeaderSize + rng() % (bad.size() - ImageHeaderSize)] = char(rng());
        DecodedImage d;
        // A refusal is a good outcome, and so is an image that still decodes. In that case each
        // script body must still be readable at its full stated length.
        if (!DecodeImage(bad, d)) continue;
        for (const auto& p : d.Procs) {
            if (!p.IsExternal()) {
                EXPECT_EQ(ProcBody(bad, p).size(), p.CodeLength);
            }
        }
    }
}

// ---- declaration texts -----------------------------------------------------------

TEST(ProcDeclarationText, FormatsAndParses) {
    struct Case { const char* text; ProcDeclaration decl; };
    // The text is a leading number, then one item per parameter with a single space before it. The
    // mark @ stands for false and ! for true, followed by the type number, so "-1 @6 !10" gives
    // -1, {false, 6} and {true, 10}. Type numbers go up to 4294967295.
    const Case cases[] = {
        {"-1", {-1, {}}},
        {"3", {3, {}}},
        {"-1 @6 !10", {-1, {{false, 6}, {true, 10}}}},
        {"0 !0 !4294967295", {0, {{true, 0}, {true, 4294967295u}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatProcDeclarationText(c.decl), c.text);
        ProcDeclaration d;
        ASSERT_TRUE(ParseProcDeclarationText(c.text, d)) << c.text;
        EXPECT_EQ(d, c.decl) << c.text;
    }
    // -1 is the only negative number allowed. One more than the 32-bit maximum must be refused and
    // not wrap to 0, and a missing, doubled or trailing space is an error.
    for (const char* bad : {"", "-", "-2", "-12", "1 ", "1 @", "1 #3", "1 @x", "1  @3", "4294967296", "1 @4294967296",
                            " @6", "-1@6", "+1"}) {
        ProcDeclaration d;
        EXPECT_FALSE(ParseProcDeclarationText(bad, d)) << bad;
    }
}

TEST(ParamModeText, OneByteForTheResultThenOnePerParameter) {
    const bool params[] = {false, true, true};
    // True becomes 1 and false 0: the result gives the first byte 1, and the three parameters give
    // 0, 1, 1.
    EXPECT_EQ(BuildParamModeText(true, params), "\1\0\1\1"s);
    EXPECT_EQ(BuildParamModeText(false, {}), "\0"s);
    // The result byte is required even without parameters, so one zero byte is valid and an empty
    // text is not. Bytes other than 0 and 1, such as the 2 below, are refused.
    EXPECT_TRUE(IsValidParamModeText("\0"s));
    EXPECT_FALSE(IsValidParamModeText(""));
    EXPECT_FALSE(IsValidParamModeText("\1\2"s));
}
