/*
 * Feeds small type sections and single type expressions to the script compiler, then checks the
 * type objects left in the model or the message reported. Two routes are used: section() runs a
 * whole type section through the main tokenizer, while ReadType reads one type expression from
 * whichever tokenizer it is given. Both add to the same model, so within one test later sections
 * can refer to types declared by earlier ones. Results are mostly fetched by name and compared by
 * pointer, because type identity is part of what is being checked.
 */
#include "script/compiler/type_declarations.h"

#include "compiler_fixture.h"

namespace {

// The compiler, model and message helpers come from CompilerFixture, and GoogleTest builds a new
// fixture for each test, so no declarations carry over between tests.
class TypeDeclarations : public ::testing::Test, public CompilerFixture {
protected:
    // Runs a type section of text; true when it succeeded.
    bool section(const std::string& text) {
        // Only the source text is replaced here. Types and messages from earlier calls stay, which
        // several tests rely on.
        source(text);
        return compiler.ProcessTypeSection();
    }
    // Searches the type list directly, so it returns the declared entry itself, for example the
    // link object of an alias, where LookupType returns the alias's target. The result is null
    // both when the name is missing and when the type is not a T.
    template <class T = TPSType>
    T* declared(const char* name) {
        TPSType* type = nullptr;
        const std::string key = AsciiUpperCase(name);
        // There is no early exit, so with duplicate names the last entry added wins.
        for (auto& t : model.TypeList)
            if (t->KeyName == key) type = t.get();
        return dynamic_cast<T*>(type);
    }
    // An anonymous type read from the main tokenizer.
    TPSType* anonymous(const std::string& text) {
        // The empty name is what makes the type anonymous: it ends up with an empty KeyName, so
        // declared() cannot find it by name.
        source(text);
        return compiler.ReadType("", parser());
    }
};

TEST_F(TypeDeclarations, EnumerationsDeclareTheirValuesAsConstants) {
    ASSERT_TRUE(section("type\n  TColor = (Red, Green, Blue);\nvar")) << lastMessage();
    // The section stops at the first token that cannot start another declaration and leaves it
    // current for the caller to handle.
    EXPECT_EQ(parser().TokenId, CSTII_var);
    auto* color = declared<TPSEnumType>("TColor");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->BaseKind, BaseTypeEnum);
    EXPECT_EQ(color->HighestValue, 2u);
    EXPECT_EQ(color->DisplayName, "TColor");
    const char* names[] = {"Red", "Green", "Blue"};
    for (uint32_t i = 0; i < 3; ++i) {
        TPSConstant* c = model.LookupConstant(names[i]);
        // An assertion rather than an expectation, because the lines below dereference c.
        ASSERT_TRUE(c) << names[i];
        EXPECT_EQ(c->DisplayName, names[i]);
        EXPECT_EQ(c->ConstValue->ValueType, color);
        EXPECT_EQ(c->ConstValue->U32, i);
        // Rows count from 1 and the enumeration stands after the first line break, hence row 2.
        EXPECT_EQ(c->SourceRow, 2u);
    }
    // Columns also count from 1: two spaces, then "TColor = (" fills columns 3 to 12, Red starts
    // at 13, Green at 18 and Blue at 25.
    EXPECT_EQ(model.LookupConstant("Blue")->SourceCol, 25u);
    EXPECT_EQ(TypeDataSize(color), 1u);
}

TEST_F(TypeDeclarations, EveryFormWithItsShapeAndSize) {
    // Declarations may use names from earlier lines of the same section, as TSetE does with TE.
    // The line order matters to the test: TAlias is on row 16, which is checked at the end.
    ASSERT_TRUE(section("type\n"
                        "  N = Byte;\n"
                        "  TE = (e0, e1, e2);\n"
                        "  TSetE = set of TE;\n"
                        "  TSetC = set of Char;\n"
                        "  TSetB = set of Byte;\n"
                        "  TStat = array[1..10] of Integer;\n"
                        "  TEmpty = array[5..4] of Byte;\n"
                        "  TNeg = array[-2..2] of Extended;\n"
                        "  TDyn = array of string;\n"
                        "  TRec = record a, b: Integer; c: Byte; end;\n"
                        "  TNest = record inner: record x: Word; end; m: array[0..1] of array of Byte; end;\n"
                        "  TProc = procedure(a: Integer; var b: string; out c: Byte; const d, e: Char);\n"
                        "  TFunc = function(x: TE): Boolean;\n"
                        "  TNone = procedure;\n"
                        "  TAlias = Integer;\n"))
        << lastMessage();

    auto* setE = declared<TPSSetType>("TSetE");
    ASSERT_TRUE(setE);
    EXPECT_EQ(setE->ElementType, declared("TE"));
    struct Size { const char* name; BaseTypeCode kind; uint64_t size; };
    // Sets take one bit per possible value, rounded up to bytes: 3 values need 1 byte, 256 need
    // 32. Arrays multiply length by element size, so TNeg is 5 * 10 = 50. Records are packed
    // without padding: TRec is 4 + 4 + 1 = 9, and TNest is 2 for the inner Word plus 2 * 4 for two
    // dynamic array references, making 10.
    const Size sizes[] = {
        {"TSetE", BaseTypeSet, 1},          {"TSetC", BaseTypeSet, 32},       {"TSetB", BaseTypeSet, 32},
        {"TStat", BaseTypeStaticArray, 40}, {"TEmpty", BaseTypeStaticArray, 0}, {"TNeg", BaseTypeStaticArray, 50},
        {"TDyn", BaseTypeDynamicArray, 4},  {"TRec", BaseTypeRecord, 9},      {"TNest", BaseTypeRecord, 10},
        {"TProc", BaseTypeProcPtr, 12},     {"TNone", BaseTypeProcPtr, 12},   {"TAlias", BaseTypeTypeLink, 4},
    };
    for (const auto& s : sizes) {
        TPSType* type = declared(s.name);
        ASSERT_TRUE(type) << s.name;
        EXPECT_EQ(type->BaseKind, s.kind) << s.name;
        EXPECT_EQ(TypeDataSize(type), s.size) << s.name;
    }

    auto* stat = declared<TPSStaticArrayType>("TStat");
    EXPECT_EQ(stat->LowBound, 1);
    EXPECT_EQ(stat->ArrayLength, 10);
    EXPECT_EQ(stat->ElementType, LongInt);  // the alias resolved
    // The length is high - low + 1, so 5..4 gives 0 and is accepted. A wider reversal such as 5..3
    // is an error, covered in the error table.
    EXPECT_EQ(declared<TPSStaticArrayType>("TEmpty")->ArrayLength, 0);
    EXPECT_EQ(declared<TPSStaticArrayType>("TNeg")->LowBound, -2);
    EXPECT_EQ(declared<TPSArrayType>("TDyn")->ElementType, String);

    auto* rec = declared<TPSRecordType>("TRec");
    ASSERT_EQ(rec->RecordFieldCount(), 3u);
    // "a, b: Integer" declares two separate fields, kept in source order, that share one type
    // object.
    const char* fieldNames[] = {"a", "b", "c"};
    TPSType* fieldTypes[] = {LongInt, LongInt, Byte};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rec->RecordFieldAt(i)->DisplayName, fieldNames[i]);
        EXPECT_EQ(rec->RecordFieldAt(i)->FieldType, fieldTypes[i]);
    }

    auto* proc = declared<TPSProceduralType>("TProc");
    const TPSParametersDecl& header = *proc->ProcHeader;
    EXPECT_EQ(header.ResultType, nullptr);
    ASSERT_EQ(header.ParamCount(), 5u);
    // A const parameter gets the same mode as one without a modifier, and a modifier applies to
    // each name in its group, so "const d, e" yields two pmIn entries.
    const TPSParameterMode modes[] = {pmIn, pmInOut, pmOut, pmIn, pmIn};
    TPSType* paramTypes[] = {LongInt, String, Byte, Char, Char};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(header.ParamAt(i)->ParamMode, modes[i]) << i;
        EXPECT_EQ(header.ParamAt(i)->ParamType, paramTypes[i]) << i;
    }
    EXPECT_EQ(header.ParamAt(4)->DisplayName, "e");
    EXPECT_EQ(declared<TPSProceduralType>("TFunc")->ProcHeader->ResultType, Boolean);
    EXPECT_EQ(declared<TPSProceduralType>("TNone")->ProcHeader->ParamCount(), 0u);

    auto* alias = declared<TPSTypeLink>("TAlias");
    EXPECT_EQ(alias->KeyName, "TALIAS");
    EXPECT_EQ(alias->LinkedType, LongInt);
    // The alias has its own entry in the list, but a lookup by name follows the link and ignores
    // case.
    EXPECT_EQ(compiler.LookupType("talias"), LongInt);
    EXPECT_EQ(alias->SourceRow, 16u);
}

TEST_F(TypeDeclarations, BoundsAreConstantExpressions) {
    // With Count = 200 the bounds are 200 - 210 = -10 and 200 * 2 = 400, so the length is 400 + 10
    // + 1 = 411. In 8-bit arithmetic they would have become 246 and 144.
    model.DeclareConstantOfType("Count", Byte)->ConstValue->U8 = 200;
    ASSERT_TRUE(section("type T = array[Count - 210 .. Count * 2] of Byte;")) << lastMessage();
    auto* t = declared<TPSStaticArrayType>("T");
    EXPECT_EQ(t->LowBound, -10);  // Byte arithmetic is LongInt: no 8-bit wrap
    EXPECT_EQ(t->ArrayLength, 411);
    // Int64 bounds are fine when they fit 32 bits; the count is capped.
    ASSERT_TRUE(section("type Big = array[5000000000 - 5000000000 .. $1FFFFFFE] of Byte;")) << lastMessage();
    // The low bound is 0, so the count is $1FFFFFFE + 1 = $1FFFFFFF, the largest accepted here.
    // Raising the high bound by one, as below, is rejected.
    EXPECT_EQ(declared<TPSStaticArrayType>("Big")->ArrayLength, 0x1FFFFFFF);
    EXPECT_FALSE(section("type Bigger = array[0 .. $1FFFFFFF] of Byte;"));
    EXPECT_EQ(lastMessage(), "[Error] (1:35): Type mismatch");
}

TEST_F(TypeDeclarations, IdentityAndCompatibility) {
    // Anonymous dynamic arrays of a used element type share one object;
    // before the element type is used each use is its own type.
    TPSType* a1 = anonymous("array of Integer");
    TPSType* a2 = anonymous("array of Integer");
    EXPECT_NE(a1, a2);
    // Integer is an alias of LongInt, so the mark is set on the target type and covers both
    // spellings in the next two reads.
    model.MarkTypeUsed(LongInt);
    TPSType* a3 = anonymous("array of Integer");
    TPSType* a4 = anonymous("array of LongInt");
    EXPECT_EQ(a3, a4);
    EXPECT_EQ(a3, a1);  // the first anonymous array of that element
    // A named array is never borrowed by an anonymous one.
    ASSERT_TRUE(section("type TNamed = array of Word;")) << lastMessage();
    model.MarkTypeUsed(Word);
    TPSType* anonWords = anonymous("array of Word");
    EXPECT_NE(anonWords, declared("TNamed"));
    EXPECT_TRUE(anonWords->KeyName.empty());
    // Static arrays are always new.
    EXPECT_NE(anonymous("array[0..1] of Integer"), anonymous("array[0..1] of Integer"));

    ASSERT_TRUE(section("type R1 = record a: Byte; end; R2 = record a: Byte; end;\n"
                        "P1 = procedure(a: Byte); P2 = procedure(a: Byte); S1 = set of Char; A1 = Byte;"))
        << lastMessage();
    struct Case { const char* dest; const char* source; bool differ; bool compatible; };
    // TypesDiffer and IsCompatibleType answer separate questions, and the R1/R2 row shows that two
    // types can differ and still be compatible. TNamed comes from the section run earlier in this
    // test.
    const Case cases[] = {
        {"R1", "R2", true, true},   // any record takes any record
        {"P1", "P2", true, false},  // identical headings are still two types
        {"P1", "P1", false, true},
        {"A1", "Byte", false, true},  // an alias is its target
        {"S1", "TNamed", true, false},
    };
    for (const auto& c : cases) {
        TPSType* dest = compiler.LookupType(c.dest);
        TPSType* src = compiler.LookupType(c.source);
        ASSERT_TRUE(dest && src) << c.dest << " " << c.source;
        EXPECT_EQ(TypesDiffer(dest, src), c.differ) << c.dest << " <- " << c.source;
        EXPECT_EQ(IsCompatibleType(dest, src, false), c.compatible) << c.dest << " <- " << c.source;
    }
    // A dynamic array accepts a static array as source: only the element types are compared, and
    // LongInt takes Byte.
    EXPECT_TRUE(IsCompatibleType(a3, anonymous("array[0..1] of Byte"), false));  // element types compatible
    EXPECT_FALSE(IsCompatibleType(a3, anonymous("array of string"), false));
}

TEST_F(TypeDeclarations, TypeLookupFindsTheNewestDeclaration) {
    // Registering the same name twice adds a second type instead of replacing the first, whereas a
    // script that redeclares a type name gets a duplicate identifier error.
    TPSType* first = base(BaseTypeU8, "THost");
    TPSType* second = base(BaseTypeU16, "THost");
    EXPECT_NE(first, second);
    EXPECT_EQ(anonymous("THost"), second);
    ASSERT_TRUE(section("type TMine = THost;")) << lastMessage();
    EXPECT_EQ(compiler.LookupType("TMine"), second);
    source("set of THost");
    // The failure shows which THost was picked: the older 8-bit one would have made a valid set.
    EXPECT_EQ(compiler.ReadType("", parser()), nullptr);  // a Word set
}

// The text is a std::string because two of the cases are built at run time.
struct ErrorCase { std::string text; std::string message; };

TEST_F(TypeDeclarations, EachErrorWithItsMessageAndPlace) {
    std::string bigEnum = "type T = (";
    // Produces v0 to v256, that is 257 values, one more than a set can hold.
    for (int i = 0; i < 257; ++i) bigEnum += (i ? ", v" : "v") + std::to_string(i);
    bigEnum += "); S = set of T;";
    std::string deep = "type T = ";
    // The 70 levels must exceed MaxTypeDeclarationNesting, otherwise the limit would not be
    // reached. Raising that constant means raising this count too.
    for (int i = 0; i < 70; ++i) deep += "record a: ";
    deep += "Byte;";
    // Set of a 257-value enumeration: at the element type's name; nesting:
    // at the record one level too deep.
    const std::string bigEnumAt = "[Error] (1:" + std::to_string(bigEnum.rfind("T;") + 1) + "): Type mismatch";
    // "type T = " is 9 characters and each "record a: " is 10, so the record with n others around
    // it starts at column 9 + 10 * n + 1.
    const std::string deepAt = "[Error] (1:" + std::to_string(9 + MaxTypeDeclarationNesting * 10 + 1) +
                               "): Type declaration nested too deeply";

    // Places are (row:column) of the token that was current when the error was raised, often the
    // one after the culprit. In "type T = Missing;" the name has already been consumed, so the
    // place is the semicolon at 17. Likewise 5..3 is judged once both bounds are read, at the
    // bracket in column 20, but a bound of the wrong type is caught at the ".." in column 19.
    const ErrorCase cases[] = {
        {"type T = ;", "[Error] (1:10): Identifier expected"},
        {"type T Byte;", "[Error] (1:8): is ('=') expected"},
        {"type Integer = Byte;", "[Error] (1:6): Duplicate identifier 'Integer'"},
        {"type 5 = Byte;", "[Error] (1:6): Identifier expected"},
        {"type T = Byte", "[Error] (1:14): Semicolon (';') expected"},
        {"type T = Missing;", "[Error] (1:17): Unknown type 'Missing'"},
        // Sets.
        {"type T = set of Integer;", "[Error] (1:17): Type mismatch"},
        {"type T = set of LongBool;", "[Error] (1:17): Type mismatch"},
        {"type T = set of Missing;", "[Error] (1:17): Unknown identifier ''"},
        {"type T = set Byte;", "[Error] (1:14): 'OF' expected"},
        {"type T = set of 5;", "[Error] (1:17): Identifier expected"},
        {bigEnum, bigEnumAt},
        // Enumerations.
        {"type T = ();", "[Error] (1:11): Identifier expected"},
        {"type T = (A B);", "[Error] (1:13): Close round expected"},
        {"type T = (A, Byte);", "[Error] (1:14): Duplicate identifier 'Byte'"},
        // Static and dynamic arrays.
        {"type T = array[5..3] of Byte;", "[Error] (1:20): Type mismatch"},
        {"type T = array['a'..'z'] of Byte;", "[Error] (1:19): Type mismatch"},
        {"type T = array[1.5..2] of Byte;", "[Error] (1:19): Type mismatch"},
        {"type T = array[1..] of Byte;", "[Error] (1:19): Syntax error"},
        {"type T = array[1 10] of Byte;", "[Error] (1:18): period ('.') expected"},
        {"type T = array[1..10 of Byte;", "[Error] (1:22): Close block(']') expected"},
        {"type T = array[0..2147483648] of Byte;", "[Error] (1:29): Type mismatch"},
        {"type T = array[-2147483649..0] of Byte;", "[Error] (1:30): Type mismatch"},
        {"type T = array[0..100000000] of Extended;", "[Error] (1:41): Type mismatch"},
        {"type T = array[1..2] Byte;", "[Error] (1:22): 'OF' expected"},
        {"type T = array Byte;", "[Error] (1:16): 'OF' expected"},
        {"type T = array of Missing;", "[Error] (1:26): Unknown identifier ''"},
        // Records.
        {"type T = record end;", "[Error] (1:17): Identifier expected"},
        {"type T = record a: Byte; A: Word; end;", "[Error] (1:26): Duplicate identifier 'A'"},
        {"type T = record a, a: Byte; end;", "[Error] (1:20): Duplicate identifier 'a'"},
        {"type T = record a: Byte end;", "[Error] (1:25): Semicolon (';') expected"},
        {"type T = record a Byte; end;", "[Error] (1:19): colon (':') expected"},
        {"type T = record a: Missing; end;", "[Error] (1:27): Unknown type 'Missing'"},
        // Procedural types.
        {"type T = procedure(a Integer);", "[Error] (1:22): colon (':') expected"},
        {"type T = procedure(a: Missing);", "[Error] (1:23): Unknown identifier 'Missing'"},
        {"type T = procedure(a: Byte b: Byte);", "[Error] (1:28): Semicolon (';') expected"},
        {"type T = procedure(var);", "[Error] (1:23): Identifier expected"},
        {"type T = function(a: Byte);", "[Error] (1:27): colon (':') expected"},
        {"type T = function: ;", "[Error] (1:20): Identifier expected"},
        {"type T = function: Missing;", "[Error] (1:20): Unknown identifier 'Missing'"},
        // Attributes and nesting.
        {"type [Foo(1)] T = Byte;", "[Error] (1:7): Unknown identifier ''"},
        {deep, deepAt},
    };
    for (const auto& c : cases) {
        CompilerFixture fresh;  // a failed declaration may leave its type behind
        fresh.source(c.text);
        EXPECT_FALSE(fresh.compiler.ProcessTypeSection()) << c.text;
        // Only the last message is compared, so a case that reports two errors shows the second
        // one here.
        EXPECT_EQ(fresh.lastMessage(), c.message) << c.text;
    }
}

TEST_F(TypeDeclarations, AFailingElementTypeIsFollowedByUnknownIdentifier) {
    EXPECT_FALSE(section("type T = array of Missing;"));
    // The first message names the unknown type and the second, with an empty name, comes after it.
    // The error table sees only that second one.
    ASSERT_EQ(messageCount(), 2u);
    EXPECT_EQ(compiler.GetMessageItem(0)->FormatShortMessage(), "Unknown type 'Missing'");
    EXPECT_EQ(compiler.GetMessageItem(1)->FormatShortMessage(), "Unknown identifier ''");
}

TEST_F(TypeDeclarations, NamesOfVariablesAndProceduresAreTakenConstantsAreNot) {
    auto var = std::make_unique<TPSVar>();
    // The name has to be set before the move, since the model then owns the variable and var is
    // empty.
    var->SetVarName("V");
    model.AddVar(std::move(var));
    TPSInternalProcedure* proc = nullptr;
    // The procedure is handed back through the reference argument, which is why proc can be used
    // on the next line.
    model.AddInternalProcedure(proc);
    proc->SetProcName("P");
    EXPECT_FALSE(section("type V = Byte;"));
    EXPECT_EQ(lastMessage(), "[Error] (1:6): Duplicate identifier 'V'");
    // The clash with P ignores case, while the message keeps the spelling used in the script.
    EXPECT_FALSE(section("type p = Byte;"));
    EXPECT_EQ(lastMessage(), "[Error] (1:6): Duplicate identifier 'p'");
    // Result is refused although nothing in this test registers it.
    EXPECT_FALSE(section("type Result = Byte;"));
    EXPECT_EQ(lastMessage(), "[Error] (1:6): Duplicate identifier 'Result'");
    EXPECT_TRUE(section("type True = Byte;")) << lastMessage();
    // Enumeration values only clash with types.
    EXPECT_TRUE(section("type E = (V, P);")) << lastMessage();
}

// A private tokenizer is one passed to ReadType in place of the compiler's own. Most syntax and
// lookup errors then only give a null result, as with "(A B)", which does report a message in a
// type section. A null message in the table stands for such a silent failure.
TEST_F(TypeDeclarations, APrivateTokenizerFailsQuietlyExceptForTheAlwaysReportedChecks) {
    TPSPascalParser text;
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"record a: Missing; end", nullptr},
        {"(A B)", nullptr},
        {"Missing", nullptr},
        {"procedure(a: Missing)", nullptr},
        {"set of Integer", "Type mismatch"},
        {"set Byte", "'OF' expected"},
        {"array[3..1] of Byte", "Type mismatch"},
        {"array[1..2 of Byte", "Close block(']') expected"},
    };
    for (const auto& c : cases) {
        // The count before the call is also the index of the first message the call adds.
        const uint32_t before = messageCount();
        text.SetSourceText(c.text);
        EXPECT_EQ(compiler.ReadType("T", text), nullptr) << c.text;
        if (!c.message) {
            EXPECT_EQ(messageCount(), before) << c.text;
        } else {
            ASSERT_EQ(messageCount(), before + 1) << c.text;
            EXPECT_EQ(compiler.GetMessageItem(before)->FormatShortMessage(), c.message) << c.text;
        }
    }
    // The same tokenizer is reused after the failures, because SetSourceText starts it afresh. The
    // text needs no closing semicolon, as ReadType stops right after the type and leaves the end
    // of the text current.
    text.SetSourceText("record x, y: Integer; end");
    auto* rec = TypeAs<TPSRecordType>(compiler.ReadType("TPoint", text));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->DisplayName, "TPoint");
    EXPECT_EQ(rec->RecordFieldCount(), 2u);
    EXPECT_EQ(text.TokenId, CSTI_EOF);
}

TEST_F(TypeDeclarations, AttributesGoToTheTypeAndTheirCallbackRuns) {
    TPSAttributeType* tag = model.AddAttributeType();
    tag->SetAttributeTypeName("Tag");
    // Declares the attribute's single argument, so that Tag(42) in the script stores 42 as its
    // value 0.
    TPSAttributeTypeField* f = tag->AddAttributeField();
    f->SetAttributeFieldName("Value");
    f->FieldType = LongInt;
    std::vector<std::pair<TPSType*, int32_t>> applied;
    // The callback captures a local vector by reference, so it must not run after this test body
    // has ended.
    tag->ApplyToType = [&](TPSCompileModel&, TPSAttribute& attribute, TPSType& type) {
        applied.emplace_back(&type, attribute.AttributeValueAt(0)->S32);
        return false;  // the result is ignored
    };
    ASSERT_TRUE(section("type [Tag(42)] T = Byte; [Tag(1)] U = Word; X = Char;")) << lastMessage();
    TPSType* t = declared("T");
    ASSERT_EQ(applied.size(), 2u);
    // The callback receives T's own entry, not Byte, so an attribute on an alias does not touch
    // the aliased type.
    EXPECT_EQ(applied[0], std::make_pair(t, 42));
    EXPECT_EQ(applied[1], std::make_pair(declared("U"), 1));
    ASSERT_EQ(t->AttributeList->AttributeCount(), 1u);
    EXPECT_EQ(t->AttributeList->AttributeAt(0)->AttributeType, tag);
    // An attribute belongs only to the declaration right after it. X still has an attribute list,
    // just an empty one.
    EXPECT_EQ(declared("X")->AttributeList->AttributeCount(), 0u);
}

}  // namespace

namespace {

// The upper edge of the set rule: 256 values have a highest value of 255 and need 256 bits, or 32
// bytes. One more value fails with a type mismatch in the error table.
TEST_F(TypeDeclarations, SetsTakeEnumerationsOfUpTo256Values) {
    std::string text = "type T = (";
    for (int i = 0; i < 256; ++i) text += (i ? ", v" : "v") + std::to_string(i);
    text += "); S = set of T;";
    ASSERT_TRUE(section(text)) << lastMessage();
    EXPECT_EQ(declared<TPSEnumType>("T")->HighestValue, 255u);
    EXPECT_EQ(TypeDataSize(declared("S")), 32u);
    EXPECT_TRUE(IsUsableSetType(declared("S")));
}

}  // namespace
