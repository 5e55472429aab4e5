/*
 * Fills a compile model by hand or from short type sections, writes it as a byte code image and
 * checks the result. Most tests go through write(), which decodes the image again, and compare the
 * decoded entries with the model; a few also read raw bytes at fixed offsets. Types get their
 * image numbers when they are marked as used, so tests mark them before writing and use the
 * numbers to find the entries afterwards. The refusal tests call the writer directly, because they
 * expect it to fail and leave no output.
 */
#include "script/compiler/image_writer.h"

#include "compile_helpers.h"
#include "script/compiler/compiler_support.h"
#include "script/vm/byte_cursor.h"
#include "script/vm/debug_info.h"
#include "script/vm/image_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has no bounds check: offset + 4 must not exceed the size of the string.
uint32_t u32At(const std::string& bytes, size_t offset) { return GetUInt32LE(bytes.data() + offset); }

// The model of a compile with the standard library, no main block; the
// tests add what they need and write the image.
class ImageWriter : public ::testing::Test {
protected:
    // The order matters: the lists must exist before anything is declared in them, and the
    // routines name types in their headers.
    ImageWriter() {
        compiler.CreateDeclarationLists();
        compiler.DeclareStandardTypes();
        compiler.DeclareStandardRoutines();
    }
    TPSCompileModel& model() { return *compiler.Model; }
    // The code is taken as raw bytes. Leaving it empty is allowed, and the writer then gives the
    // routine a body of a single return. The returned pointer lets a test add parameters, a result
    // type or attributes before it writes.
    TPSInternalProcedure* scriptProc(const char* name, std::string code = {}) {
        TPSInternalProcedure* proc = compiler.NewScriptProcedure(name, AsciiUpperCase(name));
        proc->Code = std::move(code);
        return proc;
    }
    // Checks with EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns
    // a value. After a failed write or decode the test therefore goes on with whatever was
    // decoded, so tests that index into the entries check the counts first.
    DecodedImage write() {
        compiler.Output.clear();
        EXPECT_TRUE(compiler.WriteByteCodeImage()) << MessageText(compiler);
        DecodedImage image;
        const ImageDecodeResult r = DecodeImage(compiler.Output, image);
        EXPECT_TRUE(r) << ImageFaultName(r.Fault) << " at " << r.Position;
        return image;
    }
    TPSPascalCompiler compiler;
};

// Reads the header fields from the raw bytes, four bytes apart, so a mistake shared by the writer
// and the decoder would still show. Without a !MAIN procedure the field at offset 20 has all bits
// set.
TEST_F(ImageWriter, ScriptWithoutMainBlock) {
    const DecodedImage image = write();
    EXPECT_EQ(u32At(compiler.Output, 0), PSValidHeader);
    EXPECT_EQ(u32At(compiler.Output, 4), 22u);
    EXPECT_EQ(u32At(compiler.Output, 8), 21u);  // the standard types
    EXPECT_EQ(u32At(compiler.Output, 12), 0u);
    EXPECT_EQ(u32At(compiler.Output, 16), 0u);
    EXPECT_EQ(u32At(compiler.Output, 20), 0xFFFFFFFFu);
    EXPECT_EQ(u32At(compiler.Output, 24), 0u);
    EXPECT_EQ(FindMainProcIndex(model()), PSNoMainProc);
}

// The position in the image is the type number, so the rows can index the entries directly. Kinds
// may change on the way: Boolean is an enumeration in the compiler but is written as an unsigned
// byte, the smallest width that holds 0 and 1.
TEST_F(ImageWriter, StandardTypesInTheirImageForm) {
    const DecodedImage image = write();
    // Must stop the test on a mismatch, since the rows below index up to entry 20.
    ASSERT_EQ(image.Types.size(), 21u);
    struct Expected { uint32_t number; uint8_t code; const char* exportName; };
    const Expected expected[] = {
        {0, BaseTypePointer, ""},  {1, BaseTypeU32, ""},  // the notification variant
        {9, BaseTypeAString, ""},  {11, BaseTypeS32, ""},
        {18, BaseTypeU32, ""},  // LongBool holds any 32-bit truth value
        {19, BaseTypeU8, "BOOLEAN"}, {20, BaseTypeU8, ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(image.Types[e.number].BaseType, e.code);
        EXPECT_EQ(image.Types[e.number].ExportName, e.exportName);
        EXPECT_TRUE(image.Types[e.number].Attributes.empty());
    }
}

// The values stand on both sides of each limit: 255 is the last to fit one byte and 65535 the last
// to fit two. The width in the image and EnumValueByteSize must agree, or constants in the code
// would have another size than the variables they are written to.
TEST_F(ImageWriter, EnumerationWidthFollowsItsHighestValue) {
    struct Case { uint32_t highest; uint8_t code; };
    const Case cases[] = {{1, BaseTypeU8}, {255, BaseTypeU8}, {256, BaseTypeU16},
                          {65535, BaseTypeU16}, {65536, BaseTypeU32}};
    std::vector<uint32_t> numbers;
    for (const auto& c : cases) {
        auto* e = static_cast<TPSEnumType*>(model().DeclareBaseType(BaseTypeEnum, ""));
        e->HighestValue = c.highest;
        // Marking returns the type with its image number set; the number is kept to find the entry
        // after all five types are written together.
        numbers.push_back(model().MarkTypeUsed(e)->ImageTypeNumber);
        // The code generator writes the constants of the type at this width.
        EXPECT_EQ(EnumValueByteSize(c.highest), c.code == BaseTypeU8 ? 1u : c.code == BaseTypeU16 ? 2u : 4u);
    }
    const DecodedImage image = write();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(image.Types[numbers[i]].BaseType, cases[i].code) << i;
}

// Covers the data that each kind carries besides its base type: fields, element type and count,
// set size and the parameter text of a procedural type.
TEST_F(ImageWriter, DeclaredTypesWithTheirKindData) {
    compiler.Parser.SetSourceText(
        "type R = record a: Byte; b: string; end;"
        " A3 = array[1..3] of R; D = array of Word; S = set of Char;"
        " E = (e0, e1, e2); SE = set of E; F = function(var x: Byte; y: Char): Integer;");
    ASSERT_TRUE(compiler.ProcessTypeSection()) << MessageText(compiler);
    // R and E are not in this list although their entries are checked below: marking A3 and SE
    // must also give numbers to the types they are built from.
    for (const char* name : {"A3", "D", "S", "SE", "F"}) model().MarkTypeUsed(compiler.LookupType(name));
    auto number = [&](const char* name) { return compiler.LookupType(name)->ImageTypeNumber; };
    // Set before the write, which is when the flag decides that the entry carries a name.
    compiler.LookupType("D")->IsExported = true;

    const DecodedImage image = write();
    ASSERT_EQ(image.Types.size(), model().TypeNumberCount);
    const ImageTypeEntry& record = image.Types[number("R")];
    EXPECT_EQ(record.BaseType, BaseTypeRecord);
    EXPECT_EQ(record.FieldTypes, (std::vector<uint32_t>{20, 9}));
    const ImageTypeEntry& statics = image.Types[number("A3")];
    EXPECT_EQ(statics.BaseType, BaseTypeStaticArray);
    EXPECT_EQ(statics.ElementType, number("R"));
    // The bounds 1..3 give 3 - 1 + 1 = 3 elements; the entry holds the count.
    EXPECT_EQ(statics.ElementCount, 3u);
    const ImageTypeEntry& dynamic = image.Types[number("D")];
    EXPECT_EQ(dynamic.BaseType, BaseTypeDynamicArray);
    EXPECT_EQ(dynamic.ElementType, 13u);  // Word
    EXPECT_EQ(dynamic.ExportName, "D");
    EXPECT_EQ(image.Types[number("S")].SetBits, 256u);
    // One bit for each value up to the highest: e2 is 2, so 3 bits, while a set of Char takes 256.
    EXPECT_EQ(image.Types[number("SE")].SetBits, 3u);
    EXPECT_EQ(image.Types[number("E")].BaseType, BaseTypeU8);
    const ImageTypeEntry& proc = image.Types[number("F")];
    EXPECT_EQ(proc.BaseType, BaseTypeProcPtr);
    // The first byte is 1 because there is a result, then each parameter adds one byte: 1 for the
    // var parameter x, 0 for the value parameter y. The explicit length keeps the zero byte, which
    // would otherwise end the string.
    EXPECT_EQ(proc.Text, std::string("\x01\x01\x00", 3));
}

// Lays out two procedures and three variables by hand so that each offset can be worked out and
// compared with the raw output.
TEST_F(ImageWriter, ProceduresVariablesAndBodiesAtTheirOffsets) {
    // Added first, so its index is 0, the main procedure number expected below.
    TPSInternalProcedure* main = scriptProc("!MAIN", "");
    TPSInternalProcedure* work = scriptProc("Work", std::string("\x0b\x14\0\0\0\x09", 6));
    work->ParamHeader->ResultType = compiler.LookupType("Byte");
    TPSParameterDecl* p = work->ParamHeader->AddParam();
    p->ParamType = compiler.LookupType("LongInt");
    p = work->ParamHeader->AddParam();
    p->ParamType = compiler.LookupType("string");
    p->ParamMode = pmInOut;
    TPSVar* plain = compiler.DeclareVariable("Plain", compiler.LookupType("Word"));
    // A declared variable gets an export name by itself, as Shown does; clearing it gives the
    // entry without the flag and the name.
    plain->ExportedName.clear();
    compiler.DeclareVariable("Shown", compiler.LookupType("Char"));
    compiler.DeclarePointerVariableOfType("Bound", compiler.LookupType("Double"));

    const DecodedImage image = write();
    const std::string& out = compiler.Output;
    EXPECT_EQ(image.Header.MainProcNumber, 0u);
    ASSERT_EQ(image.Procs.size(), 2u);
    EXPECT_EQ(image.Procs[0].Name, "!MAIN");
    EXPECT_EQ(image.Procs[0].Declaration, "-1");
    EXPECT_EQ(image.Procs[1].Name, "WORK");
    // The result type comes first, 20 for Byte, then each parameter: "@11" is the LongInt passed
    // by value and "!9" the string passed as pmInOut. A routine without a result has -1 in the
    // first place, as !MAIN does.
    EXPECT_EQ(image.Procs[1].Declaration, "20 @11 !9");
    EXPECT_EQ(image.Procs[0].Flags, ProcFlagExport);

    ASSERT_EQ(image.Vars.size(), 3u);
    EXPECT_EQ(image.Vars[0], (ImageVarEntry{13, false, ""}));
    EXPECT_EQ(image.Vars[1], (ImageVarEntry{17, true, "SHOWN"}));
    EXPECT_EQ(image.Vars[2], (ImageVarEntry{0, true, "BOUND"}));  // stored with the pointer type

    // The variable section ends with 5 + 5 + 4 + 5 + 5 + 4 + 5 bytes, then
    // the bodies follow back to back: an empty routine is one OpReturn.
    const size_t bodies = out.size() - 1 - 6;
    // The last variable entry takes 4 + 1 + 4 + 5 = 14 bytes: type number 0, the export flag, the
    // name length 5 and the name. It must end exactly where the first body starts.
    EXPECT_EQ(out.substr(bodies - 14, 14), std::string("\0\0\0\0\x01\x05\0\0\0BOUND", 14));
    EXPECT_EQ(image.Procs[0].CodeOffset, bodies);
    EXPECT_EQ(image.Procs[0].CodeLength, 1u);
    EXPECT_EQ(image.Procs[1].CodeOffset, bodies + 1);
    EXPECT_EQ(image.Procs[1].CodeLength, 6u);
    EXPECT_EQ(ProcBody(out, image.Procs[0]), "\x09");
    // Code that is already there is written unchanged, with no return added to it.
    EXPECT_EQ(ProcBody(out, image.Procs[1]), work->Code);
    // The entry fields were patched in place: the offsets the writer kept.
    EXPECT_EQ(u32At(out, main->HeaderOffset + 1), bodies);
    // In the entry one flag byte comes first, then the 32-bit body offset at 1 and the body length
    // at 5.
    EXPECT_EQ(u32At(out, work->HeaderOffset + 5), 6u);

    TDebugInfo info;
    ASSERT_EQ(ParseDebugInfo(compiler.DebugOutput, 2, info), DebugParseResult::Complete);
    // Debug names keep the spelling of the source, unlike the upper-case names in the image, and
    // the main procedure's name is left blank.
    EXPECT_EQ(info.ProcNames, (std::vector<std::string>{"", "Work"}));
    EXPECT_EQ(info.GlobalNames, (std::vector<std::string>{"Plain", "Shown", "Bound"}));
}

// A native routine is written with a declaration when it has import text and by name alone when it
// has none. The display name goes to the debug information only.
TEST_F(ImageWriter, NativeRoutinesByNameAndByDeclaration) {
    compiler.DeclareFunction("function Twice(x: Integer; var y: string): Integer;");
    const int32_t twice = compiler.FindProc("TWICE");
    TPSRegProc* anonymous = nullptr;
    const int32_t cast = model().AddAnonymousExternalProcedure(anonymous);
    anonymous->ImportText = "class:+";
    anonymous->DisplayName = "cast";
    auto byName = std::make_unique<TPSRegProc>();
    byName->SetRegProcName("PLAIN");
    byName->DisplayName = "Plain";
    TPSExternalProcedure* plain = nullptr;
    const int32_t plainNo = model().AddExternalProcedure(plain);
    // Ownership of the routine moves to the model, which hands back the pointer that the external
    // procedure needs.
    plain->RegProc = model().AddRegProc(std::move(byName));

    const DecodedImage image = write();
    // The same form as for a procedural type: a result, then x by value and y by reference, giving
    // 1, 0, 1.
    EXPECT_EQ(image.Procs[twice], ImageProcEntry::NativeWithDeclaration("TWICE", std::string("\x01\x00\x01", 3)));
    EXPECT_EQ(image.Procs[cast], ImageProcEntry::NativeWithDeclaration("", "class:+"));
    EXPECT_EQ(image.Procs[plainNo], ImageProcEntry::NativeByName("PLAIN"));
    TDebugInfo info;
    ParseDebugInfo(compiler.DebugOutput, 3, info);
    EXPECT_EQ(info.ProcNames, (std::vector<std::string>{"Twice", "cast", "Plain"}));
}

// A refusal by the callback is silent, while a model that cannot be written gives an error. In
// both cases no partial image may remain.
TEST_F(ImageWriter, RefusedOutputsWriteNothing) {
    scriptProc("!MAIN");
    compiler.OnBeforeOutput = [](TPSPascalCompiler&) { return false; };
    EXPECT_FALSE(compiler.WriteByteCodeImage());
    EXPECT_TRUE(compiler.Output.empty());
    EXPECT_TRUE(compiler.DebugOutput.empty());
    EXPECT_EQ(compiler.GetMessageCount(), 0u);

    // A native name the image cannot hold.
    compiler.OnBeforeOutput = nullptr;
    auto reg = std::make_unique<TPSRegProc>();
    // One character more than the 255 allowed.
    reg->SetRegProcName(std::string(256, 'N'));
    TPSExternalProcedure* ext = nullptr;
    model().AddExternalProcedure(ext);
    ext->RegProc = model().AddRegProc(std::move(reg));
    EXPECT_FALSE(compiler.WriteByteCodeImage());
    EXPECT_TRUE(compiler.Output.empty());
    EXPECT_NE(FirstError(compiler).find("): Native routine name longer than 255 characters: NNN"), std::string::npos);
}

// The type section itself accepts the 255 parameters; the limit of 254 applies only when the type
// is written. The type must therefore be marked as used, or the writer would have no reason to
// look at it.
TEST_F(ImageWriter, ProceduralTypeWithTooManyParametersIsRefused) {
    std::string text = "type F = procedure(";
    for (int i = 0; i < 255; ++i) text += (i ? "; p" : "p") + std::to_string(i) + ": Byte";
    compiler.Parser.SetSourceText(text + ");");
    ASSERT_TRUE(compiler.ProcessTypeSection()) << MessageText(compiler);
    model().MarkTypeUsed(compiler.LookupType("F"));
    EXPECT_FALSE(compiler.WriteByteCodeImage());
    EXPECT_NE(FirstError(compiler).find("A procedural type may have at most 254 parameters"), std::string::npos);
    EXPECT_TRUE(compiler.Output.empty());
}

TEST_F(ImageWriter, AttributesOfTypesAndProcedures) {
    TPSAttributeType* marker = compiler.AddAttributeType();
    marker->SetAttributeTypeName("Marker");
    TPSAttributeTypeField* field = marker->AddAttributeField();
    field->SetAttributeFieldName("Level");
    field->FieldType = compiler.LookupType("Integer");
    field = marker->AddAttributeField();
    field->SetAttributeFieldName("Note");
    field->FieldType = compiler.LookupType("string");
    compiler.Parser.SetSourceText("type [Marker(7, 'x' + 'y')] T = record a: Byte; end;");
    ASSERT_TRUE(compiler.ProcessTypeSection()) << MessageText(compiler);
    TPSType* t = model().MarkTypeUsed(compiler.LookupType("T"));
    ASSERT_EQ(t->AttributeList->AttributeCount(), 1u);
    TPSInternalProcedure* proc = scriptProc("!MAIN");
    // The value is duplicated so that the type and the procedure each own their copy. Only the
    // first of the two values is attached, so only Values[0] can be checked for the procedure.
    proc->AttributeList->AddAttribute(marker)->AddAttributeValue(
        DuplicateConstValue(*t->AttributeList->AttributeAt(0)->AttributeValueAt(0)));

    const DecodedImage image = write();
    ASSERT_EQ(image.Types[t->ImageTypeNumber].Attributes.size(), 1u);
    const ImageAttribute& a = image.Types[t->ImageTypeNumber].Attributes[0];
    EXPECT_EQ(a.TypeName, "MARKER");
    ASSERT_EQ(a.Values.size(), 2u);
    // The Integer 7 is stored as four bytes, lowest first; the string is stored as its characters,
    // with the constant sum 'x' + 'y' already joined.
    EXPECT_EQ(a.Values[0].Bytes, std::string("\x07\0\0\0", 4));
    EXPECT_EQ(a.Values[1].Bytes, "xy");
    EXPECT_EQ(image.Procs[0].Flags, ProcFlagExport | ProcFlagAttributes);
    ASSERT_EQ(image.Procs[0].Attributes.size(), 1u);
    EXPECT_EQ(image.Procs[0].Attributes[0].Values[0].Bytes, std::string("\x07\0\0\0", 4));
}

}  // namespace
