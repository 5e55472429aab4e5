/*
 * Loads program images built in memory into a TPSExec and checks what the executer holds
 * afterwards. SmallImage is the common valid program, and Host registers the native routines it
 * imports; this has to happen before the load, because imports are bound while loading. The same
 * image is then cut short, corrupted and loaded again, and ExpectEmpty states what a refused load
 * must leave: no program at all, not even the one that was there before. The loaded code is never
 * run here, so the native routines are simple stubs.
 */
#include "script/vm/executer.h"

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/instruction_set.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// The lambda takes the place of a real routine. What matters to these tests is that the resulting
// ProcPtr is set, which shows that an import was bound.
TPSProcPtr Succeeds() {
    return [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return true; };
}

// Handles imports whose declaration starts with the prefix it is registered for, as in
// "class:TOBJECT|FREE". It has to fill in ProcPtr itself; returning true accepts the import,
// whatever class or member the declaration names.
bool AcceptClass(TPSExec*, TPSExternalProcRec* proc, void*) {
    proc->ProcPtr = Succeeds();
    return true;
}

// An executer with the host's routines the small image imports.
struct Host {
    // The two names match the native entries of SmallImage, and the prefix is given without its
    // colon. Leaving one out would make the load fail with erCannotImport.
    Host() {
        exec.RegisterNativeFunction("WRITELN", Succeeds());
        exec.RegisterNativeFunction("RANDOM", Succeeds());
        exec.RegisterPrefixImport(AcceptClass, "class", nullptr);
    }
    TPSExec exec;
};

// Empty, unloaded and without a trace of any program.
void ExpectEmpty(const TPSExec& exec) {
    // The error code is not looked at here, because a refusal by an attribute check records none;
    // callers test it themselves. EXPECT is used so that one failure does not hide the state of
    // the other tables.
    EXPECT_EQ(exec.Status(), isNotLoaded);
    EXPECT_EQ(exec.TypeCount(), 0u);
    EXPECT_EQ(exec.ProcCount(), 0u);
    EXPECT_EQ(exec.GlobalVarCount(), 0u);
    EXPECT_TRUE(exec.ExportedVars().empty());
}

// A small image holding every kind of entry.
ImageBuilder SmallImage() {
    ImageBuilder b;
    // Each Add call returns the number of its entry, counted from 0 in order of the calls. An
    // entry may refer to earlier types but not to itself or later ones, so the order matters, and
    // the tests below use these numbers directly.
    uint32_t u8 = b.AddType(BaseTypeU8);                    // 0
    uint32_t s32 = b.AddType(BaseTypeS32, "INTEGER");       // 1
    uint32_t str = b.AddType(BaseTypeAString);              // 2
    uint32_t wstr = b.AddType(BaseTypeWString);             // 3
    uint32_t set = b.AddSet(12);                            // 4
    uint32_t u16 = b.AddType(BaseTypeU16);                  // 5
    uint32_t pchar = b.AddType(BaseTypePChar);              // 6
    // Fields of 1, 4 and 2 bytes in this order show whether the layout is packed: with alignment
    // the second would start at 4 and not at 1.
    uint32_t rec = b.AddRecord({u8, s32, u16}, "TPOINT");   // 7
    b.AddDynArray(rec);                                     // 8
    b.AddStaticArray(rec, 3);                               // 9
    b.AddClass("TOBJECT", "TOBJECT");                       // 10
    b.AddInterface({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "IUNKNOWN");  // 11
    uint32_t pp = b.AddProcPtr("\1\0\1"s);                  // 12
    // One attribute with four kinds of value. The set of 12 bits takes two bytes, given here in
    // storage order.
    b.AddTypeAttribute(rec, {"MARK", {AttrU32(s32, 42), AttrBytes(str, "hello"), AttrBytes(set, "\x05\x0A"s),
                                      AttrBytes(pchar, "pc")}});
    // An attribute without values, so that a value count of zero is read as well.
    b.AddTypeAttribute(pp, {"EMPTY", {}});
    uint32_t main = b.AddScriptProc("!MAIN", "-1", std::string{char(OpReturn)});
    // The body is two nops (255) and a return (9). Its attribute holds a wide string, given as raw
    // two-byte characters, and a procedure pointer with the value 1, the number of this very
    // procedure.
    b.AddScriptProc("ADD", "1 @1 !1", "\xFF\xFF\x09"s, {{"INLINE", {AttrBytes(wstr, "a\0b\0"s), AttrU32(pp, 1)}}});
    // The three native entries take three ways of import: by the prefix of the declaration with no
    // name, by a name with a declaration, and by a name alone.
    b.AddNativeProc("", "class:TOBJECT|FREE");
    b.AddNativeProc("WRITELN", "\0\0"s);
    b.AddNativeProcByName("RANDOM");
    b.AddVar(s32, "COUNT");
    // This variable has no exported name, so the numbers of globals and of exported names part
    // here: TITLE is global 2 but exported entry 1.
    b.AddVar(rec);
    b.AddVar(str, "TITLE");
    b.SetMainProc(main);
    return b;
}

}  // namespace

TEST(Loader, LoadsEveryKindOfEntry) {
    Host h;
    TPSExec& exec = h.exec;
    ASSERT_TRUE(exec.LoadByteCode(SmallImage().Build())) << exec.LastError().Text();
    EXPECT_EQ(exec.Status(), isLoaded);
    EXPECT_EQ(exec.MainProcNo(), 0u);

    // Types: kinds, sizes, names, components.
    ASSERT_EQ(exec.TypeCount(), 13u);
    // The casts in this test rest on the type numbers fixed by SmallImage. Reordering its entries
    // without changing them here would cast a record to the wrong kind.
    auto* rec = static_cast<TPSTypeRec_Record*>(exec.GetTypeRecord(7));
    EXPECT_EQ(rec->BaseType, BaseTypeRecord);
    // Fields lie one after the other without padding: 0, 0 + 1 = 1 and 1 + 4 = 5, and the last
    // field of 2 bytes makes the size 7.
    EXPECT_EQ(rec->RealFieldOffsets, (std::vector<uint32_t>{0, 1, 5}));
    EXPECT_EQ(rec->RealSize, 7u);
    EXPECT_EQ(rec->FieldType(1), exec.GetTypeRecord(1));
    // Three records of 7 bytes.
    EXPECT_EQ(exec.GetTypeRecord(9)->RealSize, 21u);
    EXPECT_EQ(static_cast<TPSTypeRec_Array*>(exec.GetTypeRecord(8))->ArrayType, rec);
    EXPECT_EQ(static_cast<TPSTypeRec_Set*>(exec.GetTypeRecord(4))->ByteSize, 2u);
    EXPECT_EQ(static_cast<TPSTypeRec_Class*>(exec.GetTypeRecord(10))->CN, "TOBJECT");
    EXPECT_EQ(static_cast<TPSTypeRec_Interface*>(exec.GetTypeRecord(11))->Guid[15], 16);
    EXPECT_EQ(static_cast<TPSTypeRec_ProcPtr*>(exec.GetTypeRecord(12))->ParamInfo, "\1\0\1"s);
    // Names are found whatever their case. Type 0 has no name in the image, so asking for "U8"
    // finds nothing: the lookup does not fall back on the name of the base type.
    EXPECT_EQ(exec.FindTypeIndex("tpoint"), 7);
    EXPECT_EQ(exec.FindTypeIndex("Integer"), 1);
    EXPECT_EQ(exec.FindTypeIndex("U8"), -1);
    EXPECT_EQ(exec.FindTypeByBaseType(BaseTypePointer), nullptr);

    // Type attributes with their values.
    TPSRuntimeAttribute* mark = rec->Attributes().AttributeByName("mark");
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->AttributeValueCount(), 4u);
    EXPECT_EQ(mark->Values.ReadItemInt32(0), 42);
    EXPECT_EQ(mark->Values.ReadItemString(1).str(), "hello");
    // The stored bytes 05 0A are read as one 16-bit number with the low byte first, which gives
    // 0x0A05.
    EXPECT_EQ(LoadValue<uint16_t>(ItemData(mark->AttributeValueAt(2))), 0x0A05);
    EXPECT_STREQ(PCharData(LoadValue<PCharHandle>(ItemData(mark->AttributeValueAt(3)))), "pc");
    // The attribute counts although it carries no values.
    EXPECT_EQ(exec.GetTypeRecord(12)->Attributes().AttributeCount(), 1u);

    // Procedures: bodies, export data, bindings, attributes.
    ASSERT_EQ(exec.ProcCount(), 5u);
    auto* add = static_cast<TPSInternalProcRec*>(exec.GetProcRecord(1));
    EXPECT_FALSE(add->IsExternal());
    EXPECT_EQ(add->Code, "\xFF\xFF\x09"s);
    EXPECT_EQ(add->ExportName, "ADD");
    EXPECT_EQ(add->ExportDecl, "1 @1 !1");
    EXPECT_EQ(exec.FindProcIndex("add"), 1);
    EXPECT_EQ(exec.FindProcIndex("random"), 4);
    TPSRuntimeAttribute* inl = add->Attributes().AttributeByName("INLINE");
    ASSERT_NE(inl, nullptr);
    EXPECT_EQ(WStrToStd(LoadValue<WStrHandle>(ItemData(inl->AttributeValueAt(0)))), u"ab");
    // The image stores just a procedure number for such a value, so the Code half must come out as
    // zero and not keep stray memory.
    ProcPtrValue pv = LoadValue<ProcPtrValue>(ItemData(inl->AttributeValueAt(1)));
    EXPECT_EQ(pv.ProcNo, 1u);
    EXPECT_EQ(pv.Code, 0u);
    // Procedures 2 to 4 are the native ones. A set ProcPtr on each shows that all three ways of
    // import found their routine during the load.
    for (uint32_t p = 2; p < 5; ++p) {
        auto* ext = static_cast<TPSExternalProcRec*>(exec.GetProcRecord(p));
        ASSERT_TRUE(ext->IsExternal());
        EXPECT_TRUE(ext->ProcPtr) << p;
    }
    EXPECT_EQ(static_cast<TPSExternalProcRec*>(exec.GetProcRecord(3))->Decl, "\0\0"s);

    // Globals: initialised values, exported names mapped to their own globals.
    EXPECT_EQ(exec.GlobalVarCount(), 3u);
    // The unnamed global can be reached by number alone, so its type is checked to show that it
    // still takes its place between the two named ones.
    EXPECT_EQ(exec.GetGlobalVarItem(1)->FType, rec);
    EXPECT_EQ(exec.FindGlobalVarIndex("count"), 0);
    EXPECT_EQ(exec.FindGlobalVarIndex("TITLE"), 2);
    EXPECT_EQ(exec.GetGlobalVarByName("title"), exec.GetGlobalVarItem(2));
    EXPECT_EQ(exec.GetGlobalVarByName("nothing"), nullptr);
    // Entry 1 of the exported names is TITLE although its global is number 2. Using the position
    // in this list as a global number would return the record.
    EXPECT_EQ(exec.ExportedVars()[1].FNameHash, ComputeNameHash("TITLE"));
}

TEST(Loader, EmptyProgramAndAcceptedBuilds) {
    TPSExec exec;
    ImageBuilder b;
    std::string empty = b.Build();
    // With no entries the image is the header alone. Its 28 bytes are the reason why raw procedure
    // entries further down use 28 as the first offset after the header.
    ASSERT_EQ(empty.size(), 28u);
    EXPECT_TRUE(exec.LoadByteCode(empty));
    EXPECT_EQ(exec.MainProcNo(), PSNoMainProc);
    // 12 and 22 are the ends of the accepted range; the malformed images include 11 and 23. The
    // builds 20 and 21 lie on either side of the change in type entries.
    for (uint32_t build : {12u, 20u, 21u, 22u}) {
        ImageBuilder v;
        v.SetBuildNumber(build);
        v.AddType(BaseTypeS32);
        EXPECT_TRUE(exec.LoadByteCode(v.Build())) << build;
    }
}

// Build 20 has no attribute block after a type entry; from 21 on the four
// bytes after each entry are its attribute count.
TEST(Loader, TypeAttributeBlocksDependOnTheBuild) {
    TPSExec exec;
    ImageBuilder b20;
    b20.SetBuildNumber(20);
    // The raw entries are single type bytes, with no attribute count added by the builder. Build
    // 20 reads them as two complete types.
    b20.AddRawType("\x06"s);
    b20.AddRawType("\x01"s);
    EXPECT_TRUE(exec.LoadByteCode(b20.Build()));
    EXPECT_EQ(exec.TypeCount(), 2u);

    // A copy with the same entries, so the build number is the one thing that differs. After the
    // first type byte the loader now wants a count of four bytes and finds a single one.
    ImageBuilder b21 = b20;
    b21.SetBuildNumber(21);
    EXPECT_FALSE(exec.LoadByteCode(b21.Build()));  // 0x01 is read as the first byte of a count
    EXPECT_EQ(exec.ExceptionCode(), ErOutOfRange);
    ExpectEmpty(exec);
}

// One malformed image per loader error.
TEST(Loader, RefusesMalformedImages) {
    // The image is a function, so each one is built in its own turn of the loop. An empty text
    // means that the message is not compared; the code is tested for each case.
    struct Case { const char* what; std::function<std::string()> image; TPSError error; std::string text = {}; };
    // The zero attribute count that ends a raw type entry. With it in place, the bytes before it
    // are what the loader objects to and not a missing count.
    const std::string noAttrs = U32(0);
    // In a raw type entry bit 0x80 of the first byte announces a name: 0x86 is type 6 followed by
    // a name length and the name. A count of 0x20000000 is one too many, while 0x1FFFFFFF passes
    // the count check and fails by size with another error, since four bytes each come to
    // 0x7FFFFFFC. In a raw procedure the flag byte is followed by offset and length, 4 + 4 bytes,
    // so one entry takes 9 and an offset of 28 + 9 is the image end itself.
    const Case cases[] = {
        {"27 bytes", [] { return ImageBuilder().Build().substr(0, 27); }, erInvalidHeader},
        {"wrong magic", [] { ImageBuilder b; b.SetMagic(0x43424D52); return b.Build(); }, erInvalidHeader},
        {"build 11", [] { ImageBuilder b; b.SetBuildNumber(11); return b.Build(); }, erInvalidHeader},
        {"build 23", [] { ImageBuilder b; b.SetBuildNumber(23); return b.Build(); }, erInvalidHeader},
        {"type code 0", [&] { ImageBuilder b; b.AddRawType("\x00"s + noAttrs); return b.Build(); }, erInvalidType},
        {"type code 15", [&] { ImageBuilder b; b.AddRawType("\x0F"s + noAttrs); return b.Build(); }, erInvalidType},
        {"type code 27", [&] { ImageBuilder b; b.AddRawType("\x1B"s + noAttrs); return b.Build(); }, erInvalidType},
        {"exported code 0", [&] { ImageBuilder b; b.AddRawType("\x80"s); return b.Build(); }, erInvalidType},
        {"type name too long",
         [] { ImageBuilder b; b.AddRawType("\x86"s + U32(0x40000001)); return b.Build(); }, erInvalidType},
        {"type name cut", [] { ImageBuilder b; b.AddRawType("\x86"s + U32(5) + "AB"); return b.Build(); },
         erUnexpectedEof},
        {"class name of 256",
         [&] { ImageBuilder b; b.AddRawType("\x19"s + U32(256) + std::string(256, 'C') + noAttrs); return b.Build(); },
         erUnexpectedEof},
        {"procedural text of 256",
         [&] { ImageBuilder b; b.AddRawType("\x15"s + U32(256) + std::string(256, '\0') + noAttrs); return b.Build(); },
         erUnexpectedEof},
        {"interface GUID cut", [] { ImageBuilder b; b.AddRawType("\x1A\x01\x02"s); return b.Build(); },
         erUnexpectedEof},
        {"set of 257 bits", [] { ImageBuilder b; b.AddRawType("\x17"s + U32(257)); return b.Build(); },
         ErTypeMismatch},
        {"static array count 0x20000000",
         [&] { ImageBuilder b; b.AddType(BaseTypeU8); b.AddRawType("\x16"s + U32(0) + U32(0x20000000) + noAttrs); return b.Build(); },
         erUnexpectedEof},
        {"static array of itself",
         [&] { ImageBuilder b; b.AddRawType("\x16"s + U32(0) + U32(1) + noAttrs); return b.Build(); }, ErTypeMismatch},
        {"dynamic array of itself",
         [&] { ImageBuilder b; b.AddType(BaseTypeU8); b.AddRawType("\x0C"s + U32(1) + noAttrs); return b.Build(); },
         ErTypeMismatch},
        {"record without fields", [&] { ImageBuilder b; b.AddRawType("\x0B"s + U32(0) + noAttrs); return b.Build(); },
         erUnexpectedEof},
        {"record of itself",
         [&] { ImageBuilder b; b.AddType(BaseTypeU8); b.AddRawType("\x0B"s + U32(1) + U32(1) + noAttrs); return b.Build(); },
         ErOutOfRange},
        {"type bigger than memory allows",
         [] { ImageBuilder b; uint32_t t = b.AddType(BaseTypeS32); b.AddStaticArray(t, 0x1FFFFFFF); return b.Build(); },
         erInvalidType},
        {"attribute count cut", [] { ImageBuilder b; b.AddRawType("\x06\x00\x00"s); return b.Build(); }, ErOutOfRange},
        {"attribute name longer than the image",
         [] { ImageBuilder b; b.AddRawType("\x06"s + U32(1) + U32(99) + "X"); return b.Build(); }, ErOutOfRange},
        {"attribute value of a later type",
         [] { ImageBuilder b; b.AddRawType("\x06"s + U32(1) + U32(1) + "A" + U32(1) + U32(1) + "\x05"); return b.Build(); },
         ErOutOfRange},
        {"attribute value of a record type",
         [] {
             // The record is a known, earlier type, so the refusal is about its kind: a record has
             // no inline constant form, and the value's length could not be told from the type.
             // The raw entry holds one attribute, named A, with one value.
             ImageBuilder b;
             uint32_t u8 = b.AddType(BaseTypeU8);
             uint32_t rec = b.AddRecord({u8});
             b.AddRawType("\x06"s + U32(1) + U32(1) + "A" + U32(1) + U32(rec) + "\x05");
             return b.Build();
         },
         erInvalidType},
        {"attribute string cut",
         [] {
             // The string announces 10 characters while three follow, so reading by the announced
             // length would run past the image.
             ImageBuilder b;
             uint32_t str = b.AddType(BaseTypeAString);
             b.AddRawType("\x06"s + U32(1) + U32(1) + "A" + U32(1) + U32(str) + U32(10) + "abc");
             return b.Build();
         },
         ErOutOfRange},
        {"procedure flags missing", [] { ImageBuilder b; b.OverrideCounts({}, 1, {}); return b.Build(); },
         erUnexpectedEof},
        {"body at the image end",
         [] { ImageBuilder b; b.AddRawProc("\x00"s + U32(28 + 9) + U32(1)); return b.Build(); }, erUnexpectedEof},
        {"body past the image end",
         [] { ImageBuilder b; b.AddRawProc("\x00"s + U32(28) + U32(10)); return b.Build(); }, erUnexpectedEof},
        {"body of length 0", [] { ImageBuilder b; b.AddRawProc("\x00"s + U32(28) + U32(0)); return b.Build(); },
         erUnexpectedEof},
        {"negative body offset",
         [] { ImageBuilder b; b.AddRawProc("\x00"s + U32(0x80000000) + U32(1)); return b.Build(); }, erUnexpectedEof},
        {"procedure name length above the limit",
         [] { ImageBuilder b; b.AddRawProc("\x02"s + U32(28) + U32(1) + U32(0x40000001)); return b.Build(); },
         erUnexpectedEof},
        {"native name cut", [] { ImageBuilder b; b.AddRawProc("\x01\x05" "AB"s); return b.Build(); }, erUnexpectedEof},
        {"native declaration longer than the image",
         [] { ImageBuilder b; b.AddRawProc("\x03\x01X"s + U32(50) + "ab"); return b.Build(); }, erUnexpectedEof},
        {"unknown native routine", [] { ImageBuilder b; b.AddNativeProcByName("STRGET2"); return b.Build(); },
         erCannotImport, "Cannot Import STRGET2"},
        {"unknown special import",
         [] { ImageBuilder b; b.AddNativeProc("", "nope:.IFOO|BAR\nsecond line"); return b.Build(); },
         erCannotImport, "Cannot Import nope:.IFOO|BAR"},
        {"procedure attribute cut",
         [] { ImageBuilder b; b.AddRawProc("\x04"s + U32(28) + U32(1) + U32(1)); return b.Build(); }, ErOutOfRange},
        {"variable entry cut", [] { ImageBuilder b; b.AddType(BaseTypeU8); b.AddRawVar(U32(0)); return b.Build(); },
         erUnexpectedEof},
        {"variable of an unknown type", [] { ImageBuilder b; b.AddType(BaseTypeU8); b.AddVar(1); return b.Build(); },
         erInvalidType},
        {"variable name cut",
         [] { ImageBuilder b; b.AddType(BaseTypeU8); b.AddRawVar(U32(0) + "\x01"s + U32(4) + "AB"); return b.Build(); },
         erUnexpectedEof},
        {"globals too big",
         [] {
             // The element count of 0x02800000 is far below the limit of 0x1FFFFFFF, so what the
             // loader refuses here is the size in bytes.
             ImageBuilder b;
             uint32_t s32 = b.AddType(BaseTypeS32);
             uint32_t big = b.AddStaticArray(s32, 40u << 20);  // 160 MiB
             b.AddVar(big);
             return b.Build();
         },
         erInvalidType},
        {"main procedure out of range", [] { ImageBuilder b; b.SetMainProc(0); return b.Build(); }, erNoMainProc},
    };
    // One executer goes through all the cases, so a refusal that left something behind would also
    // disturb those after it.
    Host h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a program loaded first, ExpectEmpty would pass even if a refused load left the
        // previous tables alone.
        ASSERT_TRUE(h.exec.LoadByteCode(SmallImage().Build()));  // a program is in place before
        EXPECT_FALSE(h.exec.LoadByteCode(c.image()));
        EXPECT_EQ(h.exec.ExceptionCode(), c.error) << h.exec.LastError().Text();
        // The two import cases fix the message as well. A declaration with a line break is shown
        // up to the break, so "second line" must not appear.
        if (!c.text.empty()) {
            EXPECT_EQ(h.exec.LastError().Text(), c.text);
        }
        ExpectEmpty(h.exec);
    }
}

TEST(Loader, BoundaryValuesThatLoad) {
    TPSExec exec;
    ImageBuilder sets;
    // 256 bits are the most a set may have and take 256 / 8 = 32 bytes; 257 is refused above.
    sets.AddSet(256);
    // A set of no bits takes no bytes, so the array over it keeps a size of zero and the count
    // limit can be tested without meeting the size limit.
    uint32_t none = sets.AddSet(0);
    sets.AddStaticArray(none, 0x1FFFFFFF);  // the largest count (of an empty element)
    ASSERT_TRUE(exec.LoadByteCode(sets.Build())) << exec.LastError().Text();
    EXPECT_EQ(exec.GetTypeRecord(0)->RealSize, 32u);

    // A body that ends exactly at the image end.
    ImageBuilder b;
    b.AddScriptProc("P", "-1", "\x09"s);
    std::string image = b.Build();
    // Offset plus length equal to the image size is still valid. A check that refused equality
    // would lose the last body of such an image.
    ASSERT_TRUE(exec.LoadByteCode(image));
    EXPECT_EQ(static_cast<TPSInternalProcRec*>(exec.GetProcRecord(0))->Code, "\x09"s);
}

namespace {
// A global, since the check is a plain function with no data of its own here. It has to be set
// back before each load whose calls are to be counted.
int gChecked = 0;
bool CheckMark(TPSExec*, const std::string& name, TPSRuntimeAttribute* attr) {
    // Counted before the decision, so a refused attribute is seen too.
    ++gChecked;
    return name == "MARK" && attr->AttributeValueCount() == 1;
}
}  // namespace

TEST(Loader, AttributeTypesCheckAttributesAndMayRefuseTheImage) {
    TPSExec exec;
    // The registration stays with the executer and holds for both loads below.
    exec.AddAttributeType(CheckMark, "MARK");
    ImageBuilder good;
    uint32_t u8 = good.AddType(BaseTypeU8);
    good.AddTypeAttribute(u8, {"MARK", {AttrU8(u8, 1)}});
    gChecked = 0;
    EXPECT_TRUE(exec.LoadByteCode(good.Build()));
    // One attribute in the image, one call.
    EXPECT_EQ(gChecked, 1);

    ImageBuilder bad;
    u8 = bad.AddType(BaseTypeU8);
    // The same name with no values, so CheckMark returns false and the whole image is refused, not
    // just the attribute.
    bad.AddTypeAttribute(u8, {"MARK", {}});
    // Sets the recorded code to a known value before the load. The check after it then shows that
    // the refusal did not write one, and a code left by earlier work cannot disturb it.
    RaiseRuntimeError(&exec, ErNoError);
    EXPECT_FALSE(exec.LoadByteCode(bad.Build()));
    EXPECT_EQ(exec.ExceptionCode(), ErNoError);  // a refusal records nothing
    ExpectEmpty(exec);
}

// Every prefix of a valid image is refused cleanly and leaves nothing
// behind, whatever entry the cut falls into.
TEST(Loader, TruncationAtEveryByte) {
    Host h;
    // Taken before the first load, as the level to return to. Types, attributes and globals own
    // string handles, and a load that breaks off halfway has to release those it made.
    const size_t strings = StrLiveCount(), wide = WStrLiveCount();
    const std::string image = SmallImage().Build();
    // Starts with the empty image and stops one byte short of the whole one, so each length in
    // between must fail.
    for (size_t n = 0; n < image.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(h.exec.LoadByteCode(image.substr(0, n)));
        TPSError e = h.exec.ExceptionCode();
        // Which of the three comes up depends on where the cut falls: below 28 bytes the header is
        // incomplete, later it is an entry or an attribute. Another code would mean that cut data
        // was taken for a real value.
        EXPECT_TRUE(e == erInvalidHeader || e == erUnexpectedEof || e == ErOutOfRange) << ErrorCodeName(e);
        ExpectEmpty(h.exec);
    }
    // Compared before the last load, because a loaded program holds live strings again, such as
    // the attribute value "hello".
    EXPECT_EQ(StrLiveCount(), strings);
    EXPECT_EQ(WStrLiveCount(), wide);
    // A failed load does not spoil the next one.
    EXPECT_TRUE(h.exec.LoadByteCode(image));
}

// Random corruption never crashes and never leaves a half-loaded program.
TEST(Loader, CorruptedImagesNeverHalfLoad) {
    Host h;
    const std::string image = SmallImage().Build();
    // A fixed seed repeats the same images in each run, so a failing round can be found again.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 3000; ++i) {
        std::string bad = image;
        // One to four bytes are overwritten. A new byte may equal the old one or fall into data
        // such as a name, so some of the damaged images are still valid.
        int flips = 1 + int(rng() % 4);
        for (int f = 0; f < flips; ++f) bad[rng() % bad.size()] = char(rng());
        // Both results are allowed; what is tested is that there is nothing between them. A load
        // that succeeds is complete, and one that fails leaves the executer empty.
        if (h.exec.LoadByteCode(bad)) {
            EXPECT_EQ(h.exec.Status(), isLoaded);
        } else {
            ExpectEmpty(h.exec);
            // No attribute check is registered on this executer, so the refusal that records
            // nothing cannot occur and each failure must have a code.
            EXPECT_NE(h.exec.ExceptionCode(), ErNoError);
        }
    }
}

TEST(Loader, ReloadingReplacesTheProgram) {
    Host h;
    ASSERT_TRUE(h.exec.LoadByteCode(SmallImage().Build()));
    // The second image shares no names with the first and has no procedures. Whatever is still
    // found under the old names would be a remainder of the first program.
    ImageBuilder b;
    b.AddType(BaseTypeDouble, "REAL");
    ASSERT_TRUE(h.exec.LoadByteCode(b.Build()));
    EXPECT_EQ(h.exec.TypeCount(), 1u);
    EXPECT_EQ(h.exec.ProcCount(), 0u);
    EXPECT_EQ(h.exec.FindTypeIndex("TPOINT"), -1);
    EXPECT_EQ(h.exec.FindTypeIndex("REAL"), 0);
}

// A program loaded again with the same type entries takes over the type
// records the one before left (the same records: their tokens stay), and
// still starts with fresh globals. Other types, types with attributes and
// types that gained attributes in between are made anew, and a load that
// fails after the types leaves nothing half loaded.
TEST(Loader, TheSameTypesAreTakenOverFromTheProgramBefore) {
    // The flag adds a fifth type at the end, so types 0 to 3 are the same entries in both images
    // and just the list as a whole differs.
    auto plain = [](bool extraType) {
        ImageBuilder b;
        uint32_t u8 = b.AddType(BaseTypeU8);
        uint32_t s32 = b.AddType(BaseTypeS32, "INTEGER");
        uint32_t rec = b.AddRecord({u8, s32}, "TPOINT");
        b.AddStaticArray(rec, 4);
        if (extraType) b.AddType(BaseTypeDouble, "REAL");
        uint32_t main = b.AddScriptProc("!MAIN", "-1", std::string{char(OpReturn)});
        // The import of EXTRA decides whether a load succeeds. Removing its registration makes the
        // same image fail after its types have been handled.
        b.AddNativeProcByName("EXTRA");
        b.AddVar(s32, "COUNT");
        b.SetMainProc(main);
        return b.Build();
    };
    // Equal lists mean that the same records are in use, in the same order. Comparing tokens needs
    // no pointers kept from a program that is already gone.
    auto tokens = [](const TPSExec& exec) {
        std::vector<uint32_t> t;
        for (uint32_t i = 0; i < exec.TypeCount(); ++i) t.push_back(exec.GetTypeRecord(i)->Token());
        return t;
    };
    Host h;
    h.exec.RegisterNativeFunction("EXTRA", Succeeds());
    ASSERT_TRUE(h.exec.LoadByteCode(plain(false)));
    const std::vector<uint32_t> first = tokens(h.exec);
    ASSERT_EQ(first.size(), 4u);
    // A value other than zero in the first program, to show that the next load does not take over
    // variables together with the types.
    StoreValue<int32_t>(ItemData(h.exec.GetGlobalVarByName("COUNT")), 7);

    ASSERT_TRUE(h.exec.LoadByteCode(plain(false)));
    EXPECT_EQ(tokens(h.exec), first);
    EXPECT_EQ(LoadValue<int32_t>(ItemData(h.exec.GetGlobalVarByName("COUNT"))), 0);
    EXPECT_EQ(h.exec.FindTypeIndex("TPOINT"), 2);
    // The record is 1 + 4 = 5 bytes, and four of them make 20. The size and the element pointer
    // are checked again because records taken over must still fit together in the new table.
    EXPECT_EQ(h.exec.GetTypeRecord(3)->RealSize, 20u);
    EXPECT_EQ(static_cast<TPSTypeRec_Array*>(h.exec.GetTypeRecord(3))->ArrayType, h.exec.GetTypeRecord(2));

    // A load that fails after the types is refused whole; the types it
    // took over are there for the next.
    h.exec.ResetRegisteredProcs();
    EXPECT_FALSE(h.exec.LoadByteCode(plain(false)));
    EXPECT_EQ(h.exec.ExceptionCode(), erCannotImport);
    ExpectEmpty(h.exec);
    h.exec.RegisterNativeFunction("EXTRA", Succeeds());
    ASSERT_TRUE(h.exec.LoadByteCode(plain(false)));
    // The tokens are the first ones again, so the failed load in between kept the type records
    // although the executer showed none.
    EXPECT_EQ(tokens(h.exec), first);

    // Other types in between: all made anew, and again after them.
    ASSERT_TRUE(h.exec.LoadByteCode(plain(true)));
    EXPECT_EQ(h.exec.TypeCount(), 5u);
    // Type 0 is described alike in both images and still gets a new record: types are taken over
    // as a complete list or not at all.
    EXPECT_NE(tokens(h.exec)[0], first[0]);
    ASSERT_TRUE(h.exec.LoadByteCode(plain(false)));
    const std::vector<uint32_t> again = tokens(h.exec);
    // The records of the first program are not brought back either. Just the types of the program
    // directly before count, and those had five entries.
    EXPECT_NE(again[0], first[0]);

    // An attribute a host gave a type goes with its record.
    h.exec.GetTypeRecord(1)->Attributes().NewAttribute();
    ASSERT_TRUE(h.exec.LoadByteCode(plain(false)));
    EXPECT_NE(tokens(h.exec)[1], again[1]);
    EXPECT_EQ(h.exec.GetTypeRecord(1)->Attributes().AttributeCount(), 0u);

    // Types with attributes from the image are made for every load.
    Host other;
    const std::string withAttributes = SmallImage().Build();
    ASSERT_TRUE(other.exec.LoadByteCode(withAttributes));
    const std::vector<uint32_t> small = tokens(other.exec);
    ASSERT_TRUE(other.exec.LoadByteCode(withAttributes));
    EXPECT_NE(tokens(other.exec)[0], small[0]);
    // One attribute and not two: the second load did not add its own to a record left by the
    // first.
    EXPECT_EQ(other.exec.GetTypeRecord(7)->Attributes().AttributeCount(), 1u);
}

// Loaded bodies can be listed with the program's own types.
TEST(Loader, DisassemblesALoadedProcedure) {
    TPSExec exec;
    ImageBuilder b;
    uint32_t s32 = b.AddType(BaseTypeS32);
    uint32_t set = b.AddSet(16);
    std::string code;
    ByteWriter w(code);
    Instruction assign;
    assign.Op = OpAssign;
    // Opcode, variable and constant take 1 + 5 + 9 = 15 bytes, so the push is listed at 000F.
    assign.Operands = {VarOperand(0), ConstOperand(s32, ConstDataU32(uint32_t(-1)))};
    EncodeInstruction(w, assign);
    Instruction push;
    push.Op = OpPush;
    // A set of 16 bits has two bytes, which makes the push 1 + 5 + 2 = 8 bytes long and puts the
    // return at 0017.
    push.Operands = {ConstOperand(set, "\x01\x80"s)};
    EncodeInstruction(w, push);
    // A return has no fields, so its opcode byte is the whole instruction.
    w.WriteByte(OpReturn);
    b.AddScriptProc("P", "-1", code);
    b.AddNativeProcByName("X");
    b.AddVar(s32);
    // Has to come before the load, which would otherwise refuse the image for the import of X.
    exec.RegisterNamedProc("X", Succeeds());
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    // The constants are read with the types of the loaded image: type 0 prints as a signed number,
    // -1, and type 1 as set bytes in storage order.
    EXPECT_EQ(exec.DisassembleProc(0), "0000  assign G0, -1:T0\n000F  push [0180]:T1\n0017  ret\n");
    // Procedure 1 is native and has no body to list, and 2 is past the last procedure. Both give
    // an empty text, so a caller cannot tell the two apart by the result.
    EXPECT_EQ(exec.DisassembleProc(1), "");
    EXPECT_EQ(exec.DisassembleProc(2), "");
}
