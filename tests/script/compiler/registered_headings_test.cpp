/*
 * Exercises the two parsers that turn a host's routine declaration text into a heading, and what
 * is built from the result. Each case fills the class name of a TPSParsedHeading, parses into it,
 * and compares the outcome, the name and a one-line rendering of the parameters with a table row.
 * The method form also takes open arrays, untyped const and constructors, all of which the plain
 * form refuses. Later tests check the registered routine made from a plain heading and the shared
 * array types that stand for open array parameters. The types a heading may name come from a small
 * model set up by the fixture.
 */
#include "script/compiler/registered_headings.h"

#include "model_fixture.h"

#include <string>

namespace {

class RegisteredHeadings : public ::testing::Test, public ModelFixture {
protected:
    // Headings resolve their type names against this model, so a name not declared here or by
    // ModelFixture makes the parse fail, as Unknown does in the tables. Integer is an alias of
    // LongInt, which is why the expected texts say LONGINT for it.
    RegisteredHeadings() {
        model.DeclareTypeAlias("Integer", LongInt);
        model.DeclareBaseType(BaseTypePointer, "___Pointer");
        model.DeclareBaseType(BaseTypeVariant, "Variant");
        model.DeclareBaseType(BaseTypePChar, "PChar");
        model.DeclareBaseType(BaseTypeRecord, "TMyRec");
        model.DeclareBaseType(BaseTypeEnum, "TColor");
        model.DeclareClass(nullptr, "TObject");
        model.DeclareClass(nullptr, "TStrings");
    }

    // "mode NAME:TYPE" per parameter, "; "-separated, then " -> RESULT";
    // mode is in, var or out, TYPE is "?" for an untyped parameter.
    static std::string describe(const TPSParametersDecl& decl) {
        // Value and const parameters both come out as "in". A routine without parameters but with
        // a result gives a text that starts with a space, such as " -> BOOLEAN", and the tables
        // rely on that.
        std::string text;
        for (const auto& p : decl.ParamList) {
            if (!text.empty()) text += "; ";
            text += p->ParamMode == pmIn ? "in " : p->ParamMode == pmInOut ? "var " : "out ";
            text += p->KeyName + ":" + (p->ParamType ? p->ParamType->KeyName : "?");
        }
        if (decl.ResultType) text += " -> " + decl.ResultType->KeyName;
        return text;
    }
};

// One row of either table. The name is compared for refused headings too, so it must hold whatever
// the parser had stored before it gave up.
struct HeadingCase {
    const char* className;
    const char* heading;
    bool ok;
    const char* name;
    const char* params;  // describe() of the header when ok
};

// A heading that fails after its name still leaves the name behind: "function F;" is refused for
// want of a result type, yet F is stored. The constructor row without a class name leaves the name
// empty, while the one with TSTRINGS succeeds and gets that class as its result.
const HeadingCase kMethodHeadings[] = {
    {"", "function inttostr(i: Longint): string;", true, "inttostr", "in I:LONGINT -> STRING"},
    {"", "procedure P(var a, b: Integer; const c: string);", true, "P", "var A:LONGINT; var B:LONGINT; in C:STRING"},
    {"", "procedure P(out x: Byte; var y: Word);", true, "P", "out X:BYTE; var Y:WORD"},
    {"", "procedure P(const v: const);", true, "P", "in V:?"},
    {"", "procedure P(a: array of Integer);", true, "P", "in A:!OPENARRAYOFS32"},
    {"", "procedure P(var a: array of Word);", true, "P", "var A:!OPENARRAYOFU16"},
    {"", "procedure P(a: array of const);", true, "P", "in A:!OPENARRAYOFCONST"},
    {"", "procedure P(a: array of TMyRec);", true, "P", "in A:!OPENARRAYOFRECORD_TMYREC"},
    {"", "procedure P(a: array of Boolean);", false, "P", ""},  // enumeration
    {"", "procedure P(a: array of Currency);", false, "P", ""},
    {"", "procedure P(a: array of TStrings);", true, "P", "in A:!OPENARRAYOFTOBJECT"},
    {"", "procedure P(a: array of Variant; b: array of PChar; c: array of Char);", true, "P",
     "in A:!OPENARRAYOFVARIANT; in B:!OPENARRAYOFPCHAR; in C:!OPENARRAYOFCHAR"},
    {"", "procedure P(a: array Integer);", false, "P", ""},
    {"", "procedure P;", true, "P", ""},
    {"", "procedure P", true, "P", ""},
    {"", "procedure P();", true, "P", ""},
    {"", "function F: Boolean; stdcall; anything", true, "F", " -> BOOLEAN"},
    {"", "function F;", false, "F", ""},
    {"", "function F: Unknown;", false, "F", ""},
    {"", "procedure P(a: Unknown);", false, "P", ""},
    {"", "procedure P(a, : Byte);", false, "P", ""},
    {"", "procedure P(a: Byte", false, "P", ""},
    {"", "procedure P(a: Byte, b: Byte);", false, "P", ""},
    {"", "procedure P(a Byte);", false, "P", ""},
    {"", "procedure P(a: Byte; \x01);", false, "P", ""},  // scan error ends the tokens
    {"", "constructor Create;", false, "", ""},
    {"TSTRINGS", "constructor Create(Owner: TObject);", true, "Create", "in OWNER:TOBJECT -> TSTRINGS"},
    {"", "begin", false, "", ""},
    {"", "procedure 12;", false, "", ""},
};

TEST_F(RegisteredHeadings, MethodFormParsesEveryModeAndOpenArray) {
    for (const auto& c : kMethodHeadings) {
        SCOPED_TRACE(c.heading);
        TPSParsedHeading h;
        // The class name is an input and has to be set before the call, because it decides whether
        // a constructor is accepted and what it returns.
        h.ClassName = c.className;
        EXPECT_EQ(ParseRegisteredHeading(model, c.heading, h), c.ok);
        EXPECT_EQ(h.Name, c.name);
        if (c.ok) {
            EXPECT_EQ(describe(h.Header), c.params);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(h.IsConstructor, std::string(c.heading).rfind("constructor", 0) == 0);
        }
    }
    EXPECT_TRUE(messages.GetMessageCount() == 0) << "a heading never adds a compiler message";
}

// Positions are offsets from zero, while rows and columns count from one. The line break is at
// offset 20, so the second row starts at 21 and the "a" at offset 27 is in column 27 - 21 + 1 = 7.
// The name b takes over these values although it stands further right.
TEST_F(RegisteredHeadings, ParameterGroupSharesThePositionOfItsFirstName) {
    TPSParsedHeading h;
    ASSERT_TRUE(ParseRegisteredHeading(model, "procedure P(x: Byte;\n  var a, b: Integer);", h));
    const TPSParameterDecl* a = h.Header.ParamAt(1);
    const TPSParameterDecl* b = h.Header.ParamAt(2);
    EXPECT_EQ(a->SourcePos, 27u);
    EXPECT_EQ(a->SourceRow, 2u);
    EXPECT_EQ(a->SourceCol, 7u);
    EXPECT_EQ(b->SourcePos, a->SourcePos);
    EXPECT_EQ(b->SourceRow, a->SourceRow);
    EXPECT_EQ(b->SourceCol, a->SourceCol);
    EXPECT_EQ(a->DisplayName, "a");
}

TEST_F(RegisteredHeadings, OpenArrayTypesAreMadeOncePerElementKind) {
    TPSParsedHeading first, second, third;
    ASSERT_TRUE(ParseRegisteredHeading(model, "procedure P(a: array of Integer);", first));
    // Taken after the first heading has made its array type, so any growth from here on comes from
    // the second heading. LongInt and Integer are one type, so both of its parameters must reuse
    // the existing array.
    const size_t types = model.TypeList.size();
    ASSERT_TRUE(ParseRegisteredHeading(model, "procedure Q(a: array of LongInt; b: array of Integer);", second));
    EXPECT_EQ(model.TypeList.size(), types);
    auto* array = TypeAs<TPSArrayType>(first.Header.ParamAt(0)->ParamType);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->BaseKind, BaseTypeDynamicArray);
    EXPECT_EQ(array->ElementType, LongInt);
    EXPECT_TRUE(array->IsExported);
    EXPECT_EQ(second.Header.ParamAt(0)->ParamType, array);
    EXPECT_EQ(second.Header.ParamAt(1)->ParamType, array);

    ASSERT_TRUE(ParseRegisteredHeading(model, "procedure R(a: array of Word; b: array of const);", third));
    EXPECT_EQ(TypeAs<TPSArrayType>(third.Header.ParamAt(0)->ParamType)->ElementType, Word);
    // The elements of an array of const are of the pointer type that the fixture declares as
    // ___Pointer.
    EXPECT_EQ(TypeAs<TPSArrayType>(third.Header.ParamAt(1)->ParamType)->ElementType, model.LookupType("___POINTER"));
    // No heading in this test asks for an array of TMyRec, so no array type may go by that name.
    EXPECT_EQ(TypeAs<TPSArrayType>(model.LookupType("!OPENARRAYOFRECORD_TMYREC")), nullptr);
}

// Keywords are matched without regard to case, and blanks may stand before the colon. A
// constructor is refused here even when a class name is given.
const HeadingCase kPlainHeadings[] = {
    {"", "function inttostr(i: Longint): string;", true, "inttostr", "in I:LONGINT -> STRING"},
    {"", "procedure delete(var s: string; ifrom, icount: Longint);", true, "delete",
     "var S:STRING; in IFROM:LONGINT; in ICOUNT:LONGINT"},
    {"", "procedure P(out a: Byte; const b: Word);", true, "P", "out A:BYTE; in B:WORD"},
    {"", "Function Pi : Extended;", true, "Pi", " -> EXTENDED"},
    {"", "procedure P(a: array of Integer);", false, "P", ""},
    {"", "procedure P(a: const);", false, "P", ""},
    {"STRING", "constructor Create;", false, "", ""},
    {"", "var x: Byte;", false, "", ""},
    {"", "function : Byte;", false, "", ""},
};

TEST_F(RegisteredHeadings, PlainFormAcceptsOnlyTypeNames) {
    for (const auto& c : kPlainHeadings) {
        SCOPED_TRACE(c.heading);
        TPSParsedHeading h;
        h.ClassName = c.className;
        EXPECT_EQ(ParsePlainHeading(model, c.heading, h), c.ok);
        EXPECT_EQ(h.Name, c.name);
        if (c.ok) {
            EXPECT_EQ(describe(h.Header), c.params);
            // The plain form records no positions, so even later parameters stay at zero, unlike
            // those of the method form.
            for (const auto& p : h.Header.ParamList) EXPECT_EQ(p->SourcePos, 0u);
        }
    }
}

TEST_F(RegisteredHeadings, RegProcCarriesNamesHeaderAndModeBytes) {
    // The first byte is 1 for a function and 0 for a procedure. One byte per parameter follows, 1
    // for var and out, 0 for value and const. So "var a, b: Integer; const c: string" in a
    // procedure gives 0, 1, 1, 0. The lengths are spelled out because a string built from the
    // literal alone would end at its first zero byte.
    struct ModeCase { const char* heading; std::string bytes; };
    const ModeCase cases[] = {
        {"function inttostr(i: Longint): string;", std::string("\x01\x00", 2)},
        {"procedure delete(var s: string; ifrom, icount: Longint);", std::string("\x00\x01\x00\x00", 4)},
        {"procedure P(var a, b: Integer; const c: string);", std::string("\x00\x01\x01\x00", 4)},
        {"procedure P(out a: Byte);", std::string("\x00\x01", 2)},
        {"procedure P;", std::string("\x00", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        TPSParsedHeading h;
        ASSERT_TRUE(ParsePlainHeading(model, c.heading, h));
        auto proc = NewRegProcFromHeading(h);
        EXPECT_EQ(proc->ImportText, c.bytes);
        EXPECT_EQ(proc->KeyName, AsciiUpperCase(h.Name));
        // The hash is taken over the upper-case key, not the name as written, so spellings that
        // differ only in case hash alike.
        EXPECT_EQ(proc->KeyHash, ComputeNameHash(proc->KeyName));
        EXPECT_EQ(proc->DisplayName, h.Name);
        EXPECT_TRUE(proc->IsExported);
        EXPECT_TRUE(proc->ParamHeader->SameParamHeader(&h.Header));
    }
}

TEST_F(RegisteredHeadings, OpenArrayTableCoversEveryNamedElementKind) {
    // Every entry's element type name must name a type of the entry's kind
    // (or, for the class entry, a class), or the array's element would
    // differ from what its name promises.
    model.DeclareBaseType(BaseTypeNotificationVariant, "!NotificationVariant");
    for (const auto& entry : OpenArrayTypeNames) {
        SCOPED_TRACE(std::string(entry.TypeName));
        TPSType* element = model.LookupType(entry.ElementTypeName);
        ASSERT_NE(element, nullptr);
        // The element type named by a notification variant entry reports the plain variant kind,
        // so that one kind is mapped before the comparison.
        const BaseTypeCode expected = entry.ElementKind == BaseTypeNotificationVariant ? BaseTypeVariant : entry.ElementKind;
        EXPECT_EQ(element->BaseKind, expected);
        // Goes the opposite way through the table: from the element type back to the array, whose
        // name must be the one the entry started from.
        TPSType* array = OpenArrayTypeFor(model, element, element->KeyName);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->KeyName, entry.TypeName);
    }
}

}  // namespace
