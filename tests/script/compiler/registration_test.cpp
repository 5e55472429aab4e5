/*
 * Checks the calls by which a host declares routines, types, constants, variables, classes and
 * interfaces to the compiler. The fixture brings the compiler into the state it has during a
 * compile, with declaration lists and the standard library in place; once those lists are freed,
 * the registration calls raise and the plain lookups answer null. A refused declaration mostly
 * raises an exception carrying a fixed text, though some calls report it by returning false, and
 * neither way adds a compiler message. Only RunOnUses, which calls the host's callback for a unit,
 * turns a failure into a message. A last test covers the byte images of raw values.
 */
#include "script/compiler/registration.h"

#include "script/compiler/registered_headings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A compiler inside a compile, with the standard library declared, as the
// host finds it in its OnUses callback.
class Registration : public ::testing::Test {
protected:
    // The order matters: the lists must exist first, as DeclareStandardTypes raises without them,
    // and the types come before the routines whose headings name them. Each test gets a new
    // fixture and so starts from this same state.
    Registration() {
        compiler.CreateDeclarationLists();
        compiler.DeclareStandardTypes();
        compiler.DeclareStandardRoutines();
    }
    // Only the compiler's own exception is turned into text; another kind passes through and fails
    // the test. The fallback text matches none of the expected ones, so a call that wrongly
    // succeeds shows up as a mismatch.
    std::string raisedText(const std::function<void()>& call) {
        try {
            call();
        } catch (const EPSCompilerException& e) {
            return e.what();
        }
        return "(nothing raised)";
    }
    std::string lastMessage() const {
        const uint32_t n = compiler.GetMessageCount();
        return n ? compiler.GetMessageItem(n - 1)->FormatShortMessage() : "";
    }
    TPSPascalCompiler compiler;
};

using Call = std::function<void(TPSPascalCompiler&)>;

TEST_F(Registration, EveryRegistrationOutsideACompileRaisesOnUsesOnly) {
    // Looked up while the lists still exist, since LookupType answers null once they are freed.
    TPSType* someType = compiler.LookupType("Byte");
    // From here on the compiler is in the state it has outside a compile.
    compiler.FreeDeclarationLists();
    // Several of these calls would be refused for another reason inside a compile, such as the
    // unknown attribute type or the native class without its description. They must still give the
    // OnUses text, so the test for the lists has to come before the arguments are looked at.
    const Call calls[] = {
        [](TPSPascalCompiler& c) { c.DeclareFunction("procedure P;"); },
        [](TPSPascalCompiler& c) { c.DeclareFunctionFromHeader("procedure P;"); },
        [](TPSPascalCompiler& c) { c.DeclareBaseType("T", BaseTypeU8); },
        [](TPSPascalCompiler& c) { c.LookupOrDeclareType("T", "Byte"); },
        [](TPSPascalCompiler& c) { c.DeclareType("T", "Byte"); },
        [=](TPSPascalCompiler& c) { c.DeclareTypeAlias("T", someType); },
        [](TPSPascalCompiler& c) { c.DeclareTypeAliasByName("T", "Byte"); },
        [](TPSPascalCompiler& c) { c.DeclareConstant("C", "Byte"); },
        [=](TPSPascalCompiler& c) { c.DeclareConstantOfType("C", someType); },
        [=](TPSPascalCompiler& c) { c.DeclareVariable("V", someType); },
        [](TPSPascalCompiler& c) { c.DeclareVariableByTypeName("V", "Byte"); },
        [=](TPSPascalCompiler& c) { c.DeclareUsedVariableOfType("V", someType); },
        [](TPSPascalCompiler& c) { c.DeclareUsedVariable("V", "Byte"); },
        [=](TPSPascalCompiler& c) { c.DeclarePointerVariableOfType("V", someType); },
        [](TPSPascalCompiler& c) { c.DeclarePointerVariableByTypeName("V", "Byte"); },
        [](TPSPascalCompiler& c) { c.DeclareExportedUsedVariable("V", "Byte"); },
        [](TPSPascalCompiler& c) { c.DeclareClass(nullptr, "TFoo"); },
        [](TPSPascalCompiler& c) { c.DeclareNativeClass(nullptr, nullptr); },
        [](TPSPascalCompiler& c) { c.DeclareInterface(nullptr, TPSGuid{}, "IFoo"); },
        [](TPSPascalCompiler& c) { c.LookupInterface("IUnknown"); },
        [](TPSPascalCompiler& c) { TPSExternalProcedure* p; c.AddExternalProcedure(p); },
        [](TPSPascalCompiler& c) { TPSInternalProcedure* p; c.AddInternalProcedure(p); },
        [](TPSPascalCompiler& c) { c.AddAttributeType(); },
        [](TPSPascalCompiler& c) { c.LookupAttributeType("A"); },
        [](TPSPascalCompiler& c) { c.RegisteredTypeCount(); },
        [](TPSPascalCompiler& c) { c.ProcedureAt(0); },
        [](TPSPascalCompiler& c) { c.RegisteredProcAt(0); },
        [](TPSPascalCompiler& c) { c.DeclareStandardTypes(); },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        // All calls expect the same text, so the index is what tells a failing one apart.
        SCOPED_TRACE(i);
        EXPECT_EQ(raisedText([&] { calls[i](compiler); }),
                  "This function can only be called from within the OnUses event");
    }
    // The lookups answer nil instead.
    EXPECT_EQ(compiler.LookupType("Byte"), nullptr);
    EXPECT_EQ(compiler.LookupConstant("varEmpty"), nullptr);
    EXPECT_EQ(compiler.LookupClass("TObject"), nullptr);
}

TEST_F(Registration, EachRefusedRegistrationRaisesItsText) {
    // One character over the limit; the limit itself is accepted, as
    // FunctionsCarryNamesHeaderAndModeBytes shows.
    const std::string longName(MaxNativeRoutineNameLength + 1, 'a');
    struct FailCase { Call call; std::string text; };
    // DeclareFunction quotes the whole declaration text in its exception, while
    // DeclareFunctionFromHeader quotes only the name it parsed. For "var x: Byte;" no name was
    // read, so that text ends with a blank. In the last row the declaration itself succeeds and it
    // is the string value that the Word constant refuses.
    const FailCase cases[] = {
        {[](TPSPascalCompiler& c) { c.DeclareFunction("procedure P(a: Nope);"); },
         "Unable to register function procedure P(a: Nope);"},
        {[](TPSPascalCompiler& c) { c.DeclareFunction("constructor Create;"); },
         "Unable to register function constructor Create;"},
        {[&](TPSPascalCompiler& c) { c.DeclareFunction("procedure " + longName + ";"); },
         "Unable to register function procedure " + longName + ";"},
        {[&](TPSPascalCompiler& c) { c.DeclareFunctionFromHeader("procedure " + longName + ";"); },
         "Unable to register function " + longName},
        {[](TPSPascalCompiler& c) { c.DeclareFunctionFromHeader("procedure P(a: array of Byte);"); },
         "Unable to register function P"},
        {[](TPSPascalCompiler& c) { c.DeclareFunctionFromHeader("var x: Byte;"); }, "Unable to register function "},
        {[](TPSPascalCompiler& c) { c.DeclareType("TFoo", "array of Nope"); }, "Unable to register type TFoo"},
        {[](TPSPascalCompiler& c) { c.DeclareTypeAlias("TFoo", nullptr); }, "Invalid Type"},
        {[](TPSPascalCompiler& c) { c.DeclareTypeAliasByName("TFoo", "Nope"); }, "Invalid Type"},
        {[](TPSPascalCompiler& c) { c.DeclareConstant("MyConst", "Nope"); }, "Unable to register constant MyConst"},
        {[](TPSPascalCompiler& c) { c.DeclareConstantOfType("MyConst", nullptr); },
         "Unable to register constant MyConst"},
        {[](TPSPascalCompiler& c) { c.DeclareVariable("MyVar", nullptr); }, "Invalid type for variable MyVar"},
        {[](TPSPascalCompiler& c) { c.DeclareUsedVariable("MyVar", "Nope"); }, "Invalid type for variable MyVar"},
        {[](TPSPascalCompiler& c) { c.DeclarePointerVariableByTypeName("MyVar", "Nope"); },
         "Invalid type for variable MyVar"},
        {[](TPSPascalCompiler& c) { c.LookupInterface("IFoo"); }, "Unknown interface: IFoo"},
        {[](TPSPascalCompiler& c) { c.DeclareConstant("W", "Word")->SetStringValue("x"); },
         "Constant Value Type Mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Counted anew for each case: a refusal must leave no half-registered routine or variable
        // behind.
        const uint32_t procs = compiler.RegisteredProcCount();
        const uint32_t vars = compiler.VariableCount();
        EXPECT_EQ(raisedText([&] { c.call(compiler); }), c.text);
        EXPECT_EQ(compiler.RegisteredProcCount(), procs);
        EXPECT_EQ(compiler.VariableCount(), vars);
    }
    EXPECT_EQ(compiler.GetMessageCount(), 0u) << "registration never adds messages";
}

TEST_F(Registration, FunctionsCarryNamesHeaderAndModeBytes) {
    TPSRegProc* proc = compiler.DeclareFunction("procedure MyDelete(var s: string; ifrom, icount: Longint);");
    // A new routine goes to the end of the list, so the last index must give the object just
    // returned.
    EXPECT_EQ(compiler.RegisteredProcAt(compiler.RegisteredProcCount() - 1), proc);
    EXPECT_EQ(proc->DisplayName, "MyDelete");
    EXPECT_EQ(proc->KeyName, "MYDELETE");
    EXPECT_TRUE(proc->IsExported);
    // The leading 0 says there is no result, the 1 marks the var parameter s, and the two zeros
    // stand for ifrom and icount, which share one type but get a byte each.
    EXPECT_EQ(proc->ImportText, std::string("\0\1\0\0", 4));
    EXPECT_EQ(proc->ParamHeader->ParamCount(), 3u);

    // Open arrays and untyped const are the host's form only.
    TPSRegProc* open = compiler.DeclareFunction("function Sum(const a: array of Integer; const x: const): Int64; stdcall;");
    EXPECT_EQ(open->ParamHeader->ParamAt(0)->ParamType, compiler.LookupType("!OPENARRAYOFS32"));
    // An untyped const parameter has a null type, so code that walks a header has to allow for
    // that.
    EXPECT_EQ(open->ParamHeader->ParamAt(1)->ParamType, nullptr);
    // Here the leading 1 marks a function. Const parameters count as 0, the open array included.
    EXPECT_EQ(open->ImportText, std::string("\1\0\0", 3));

    // The longest name still accepted, which pins the limit from the other side.
    const std::string name255(MaxNativeRoutineNameLength, 'n');
    EXPECT_EQ(compiler.DeclareFunction("procedure " + name255 + ";")->DisplayName, name255);
}

TEST_F(Registration, TypesAliasesAndLookups) {
    TPSType* longInt = compiler.LookupType("LONGINT");
    // An alias makes no new type: the new name leads to the very same object, and both the aliased
    // name and later lookups ignore case.
    compiler.DeclareTypeAliasByName("MyInt", "integer");
    EXPECT_EQ(compiler.LookupType("myint"), longInt);

    // Declaring a name twice is allowed. It makes a second type, and lookups by name find the
    // later one from then on, while the first object keeps its own identity.
    TPSType* first = compiler.DeclareType("TPair", "(pA, pB)");
    TPSType* second = compiler.DeclareType("TPair", "(pC, pD, pE)");
    EXPECT_NE(first, second);
    EXPECT_EQ(compiler.LookupType("TPAIR"), second);
    // A type declared by the host has no place in the script, so its position holds the marker
    // value and its row is zero.
    EXPECT_EQ(second->SourcePos, NoSourcePos);
    EXPECT_EQ(second->SourceRow, 0u);

    // LookupOrDeclareType returns an existing type unchanged and exports a new one.
    EXPECT_EQ(compiler.LookupOrDeclareType("TPair", "(x)"), second);
    TPSType* bytes = compiler.LookupOrDeclareType("TBytes", "array of Byte");
    EXPECT_TRUE(bytes->IsExported);
    // DeclareType leaves a type unexported; of the two calls, only LookupOrDeclareType sets the
    // flag.
    EXPECT_FALSE(second->IsExported);

    // Declaration texts may use the constants and types declared before them.
    compiler.DeclareConstant("MAX_ITEMS", "Integer")->SetIntegerValue(4);
    // MAX_ITEMS is 4 when the text is read, so the bounds 1..4 give a length of 4. TPair resolves
    // to the second declaration, as the element check below confirms.
    auto* items = TypeAs<TPSStaticArrayType>(compiler.DeclareType("TItems", "array[1..MAX_ITEMS] of TPair"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->ArrayLength, 4);
    EXPECT_EQ(items->ElementType, second);
    auto* rec = TypeAs<TPSRecordType>(compiler.DeclareType("TRec", "record a: Byte; b: TItems; end;"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->RecordFieldCount(), 2u);
    // A text the tokenizer cannot scan fails the declaration, not the script.
    EXPECT_EQ(raisedText([&] { compiler.DeclareType("TBad", "record a: Byte; b: 'open"); }),
              "Unable to register type TBad");
    // The unclosed string literal is reported by the exception alone. Were the flag or a message
    // left behind, the script being compiled would appear to have the error.
    EXPECT_FALSE(compiler.ParserErrorSeen);
    EXPECT_EQ(compiler.GetMessageCount(), 0u);

    // Asking for the record kind has to make an object of the record class, as code that casts by
    // kind relies on it.
    TPSType* raw = compiler.DeclareBaseType("TRecordish", BaseTypeRecord);
    EXPECT_NE(TypeAs<TPSRecordType>(raw), nullptr);
    EXPECT_EQ(raw->DisplayName, "TRecordish");
    EXPECT_EQ(raw->KeyName, "TRECORDISH");
}

TEST_F(Registration, ConstantsTakeTheirTypesValues) {
    TPSConstant* w = compiler.DeclareConstant("cWord", "Word");
    // The value is cut to the width of the type: the low 16 bits of -1 are all ones, which reads
    // as 65535 unsigned.
    w->SetIntegerValue(-1);
    EXPECT_EQ(w->ConstValue->U16, 65535);
    EXPECT_EQ(w->DisplayName, "cWord");
    EXPECT_EQ(compiler.LookupConstant("CWORD"), w);

    TPSConstant* money = compiler.DeclareConstant("cMoney", "Currency");
    money->SetIntegerValue(3);
    // Currency is kept as a 64-bit integer in units of one ten-thousandth, so 3 becomes 3 * 10000
    // = 30000.
    EXPECT_EQ(money->ConstValue->S64, 30000);

    TPSConstant* ch = compiler.DeclareConstantOfType("cChar", compiler.LookupType("Char"));
    // A Char constant accepts an empty string and takes the character with code 0, rather than
    // raising a type mismatch.
    ch->SetStringValue("");
    EXPECT_EQ(ch->ConstValue->U8, 0);

    // A constant of an alias holds a value of the aliased type.
    EXPECT_EQ(compiler.DeclareConstant("cInt", "Integer")->ConstValue->ValueType, compiler.LookupType("LongInt"));
}

TEST_F(Registration, VariablesAreNumberedExportedAndFlagged) {
    TPSType* bytes = compiler.DeclareType("TBytes", "array of Byte");
    // Makes sure the flag checked next is set by declaring the variable and not by declaring the
    // type.
    ASSERT_FALSE(bytes->IsUsed);
    TPSVar* plain = compiler.DeclareVariable("Data", bytes);
    EXPECT_TRUE(bytes->IsUsed);
    // A type in use needs a number in the compiled image, so the variable's declaration gives it
    // one along with the flag.
    EXPECT_NE(bytes->ImageTypeNumber, NoImageTypeNumber);
    EXPECT_EQ(plain->ExportedName, "DATA");
    EXPECT_EQ(plain->DisplayName, "Data");
    // The variable itself stays unused even though its type is now marked used; the calls with
    // Used or Pointer in their names set this flag as well.
    EXPECT_FALSE(plain->IsUsed);
    EXPECT_FALSE(plain->StoredAsPointer);

    TPSVar* used = compiler.DeclareUsedVariable("Count", "Integer");
    EXPECT_EQ(used->VarType, compiler.LookupType("LongInt"));
    EXPECT_TRUE(used->IsUsed);
    EXPECT_FALSE(used->StoredAsPointer);

    TPSVar* bound = compiler.DeclarePointerVariableByTypeName("Level", "string");
    EXPECT_TRUE(bound->IsUsed);
    // This flag is what separates a pointer variable from a used one; the declared type is still
    // plain string.
    EXPECT_TRUE(bound->StoredAsPointer);
    EXPECT_EQ(compiler.VariableAt(compiler.VariableCount() - 1), bound);
    // An index one past the end answers null instead of raising.
    EXPECT_EQ(compiler.VariableAt(compiler.VariableCount()), nullptr);

    // This call returns only success or failure, so the new variable has to be fetched as the last
    // one in the list.
    ASSERT_TRUE(compiler.DeclareExportedUsedVariable("Score", "Word"));
    TPSVar* exported = compiler.VariableAt(compiler.VariableCount() - 1);
    EXPECT_EQ(exported->DisplayName, "Score");
    EXPECT_EQ(exported->ExportedName, "SCORE");
    EXPECT_EQ(exported->VarType, compiler.LookupType("Word"));
    EXPECT_TRUE(exported->IsUsed);
    EXPECT_FALSE(exported->StoredAsPointer);
    // An unknown type is a refusal, not the registration's exception.
    const uint32_t count = compiler.VariableCount();
    EXPECT_FALSE(compiler.DeclareExportedUsedVariable("Other", "Nope"));
    EXPECT_EQ(compiler.VariableCount(), count);
}

TEST_F(Registration, ClassesAreDeclaredOnceAndKeepTheirLastParent) {
    TPSCompileTimeClass* parent = compiler.DeclareClass(nullptr, "TParent");
    TPSCompileTimeClass* cls = compiler.DeclareClass(nullptr, "TFoo");
    // Class names ignore case, and declaring one again returns the existing object, so pointers a
    // host already holds stay good.
    EXPECT_EQ(compiler.DeclareClass(nullptr, "tfoo"), cls);
    EXPECT_EQ(compiler.DeclareClass(parent, "TFoo"), cls);
    EXPECT_EQ(cls->ParentClass, parent);
    // A null parent on a repeated declaration means no change. It does not detach the class from
    // the parent it was given before.
    EXPECT_EQ(compiler.DeclareClass(nullptr, "TFoo")->ParentClass, parent);
    EXPECT_EQ(compiler.LookupClass("TFOO"), cls);
    EXPECT_TRUE(cls->ClassTypeRef->IsExported);

    // Class methods are read with the class's name: a constructor returns the class.
    ASSERT_TRUE(cls->DeclareMethod("constructor Create(Owner: TParent);"));
    ASSERT_TRUE(cls->DeclareMethod("procedure Fill(const Items: array of string; var Count: Integer);"));
    EXPECT_FALSE(cls->DeclareMethod("procedure Bad(x: Nope);"));
    // The refused method has added nothing, so the constructor is item 0 and Fill is item 1.
    ASSERT_EQ(cls->ClassItemCount(), 2u);
    EXPECT_NE(dynamic_cast<TPSNativeClassItemConstructor*>(cls->ClassItemAt(0)), nullptr);
    EXPECT_EQ(cls->ClassItemAt(0)->ItemHeader->ResultType, cls->ClassTypeRef);
    // Method headings may use open arrays, and the parameter gets the shared array type that is
    // looked up by this name.
    EXPECT_EQ(cls->ClassItemAt(1)->ItemHeader->ParamAt(0)->ParamType, compiler.LookupType("!OPENARRAYOFSTRING"));

    const TPSNativeClassInfo native{"TNative", {}};
    TPSCompileTimeClass* nativeClass = compiler.DeclareNativeClass(parent, &native);
    // The class keeps the address of the description it was declared from, so identity is compared
    // here and not content.
    EXPECT_EQ(nativeClass->NativeClass, &native);
    EXPECT_EQ(nativeClass->ParentClass, parent);
    // Follows the same rule as DeclareClass: the existing object comes back, and the null parent
    // leaves the earlier one in place.
    EXPECT_EQ(compiler.DeclareNativeClass(nullptr, &native), nativeClass);
    EXPECT_EQ(nativeClass->ParentClass, parent);
    EXPECT_EQ(compiler.LookupType("TNative"), nativeClass->ClassTypeRef);
}

TEST_F(Registration, InterfacesCompleteForwardDeclarations) {
    TPSInterface* unknown = compiler.LookupInterface("IUnknown");
    TPSGuid guid{};
    // One nonzero byte is enough to tell this identifier from the all-zero one used in the forward
    // declaration.
    guid[0] = 7;
    TPSInterface* first = compiler.DeclareInterface(nullptr, TPSGuid{}, "IFoo");
    // The second declaration fills in the first object instead of making another, so types and
    // methods that already refer to the forward declaration see the parent and identifier too.
    TPSInterface* again = compiler.DeclareInterface(unknown, guid, "IFOO");
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->ParentInterface, unknown);
    EXPECT_EQ(again->InterfaceGuid, guid);
    EXPECT_EQ(compiler.LookupInterface("ifoo"), first);
    EXPECT_TRUE(first->DeclareInterfaceMethod("function Get(i: Integer): string;", cdStdCall));
    // An interface has no constructors, so the heading is refused by the return value, without an
    // exception.
    EXPECT_FALSE(first->DeclareInterfaceMethod("constructor Create;", cdStdCall));
}

TEST_F(Registration, BooleanPredicates) {
    EXPECT_TRUE(compiler.IsBooleanType(compiler.LookupType("Boolean")));
    EXPECT_TRUE(compiler.IsBooleanType(compiler.LookupType("LongBool")));
    EXPECT_FALSE(compiler.IsBooleanType(compiler.LookupType("Byte")));
    // Null is a valid argument and simply counts as not boolean, so the result of a failed lookup
    // can be passed straight in.
    EXPECT_FALSE(compiler.IsBooleanType(nullptr));
    EXPECT_TRUE(compiler.IsBooleanOrIntegerType(compiler.LookupType("Byte")));
    EXPECT_TRUE(compiler.IsBooleanOrIntegerType(compiler.LookupType("Int64")));
    // Currency does not count as an integer type, although its value is held in a 64-bit integer.
    EXPECT_FALSE(compiler.IsBooleanOrIntegerType(compiler.LookupType("Currency")));
}

TEST_F(Registration, UsesCallbackOutcomes) {
    // One way a callback can end, with the result RunOnUses must give and the single message it
    // must leave.
    struct UsesCase {
        const char* what;
        std::function<bool(TPSPascalCompiler&)> callback;
        bool result;
        std::string message;  // "" for none
    };
    // The callbacks that only throw spell out their bool result, because the compiler would
    // otherwise deduce void and the lambda would not fit the function type. A thrown value that is
    // no known exception still fails the unit, but with an empty message text.
    const UsesCase cases[] = {
        {"provided", [](TPSPascalCompiler&) { return true; }, true, ""},
        {"not provided", [](TPSPascalCompiler&) { return false; }, false, "Unknown identifier 'MYUNIT'"},
        {"our exception", [](TPSPascalCompiler&) -> bool { throw Exception("host failed"); }, false, "host failed"},
        {"standard exception", [](TPSPascalCompiler&) -> bool { throw std::runtime_error("std failure"); }, false,
         "std failure"},
        {"unknown kind", [](TPSPascalCompiler&) -> bool { throw 42; }, false, ""},
        {"bad registration",
         [](TPSPascalCompiler& c) {
             // The parameter has no name, so this raises and the return below is not reached. The
             // expected message says "function" twice because the fixed text ends with that word
             // and the quoted declaration begins with it.
             c.DeclareFunction("function Broken(: Integer;");
             return true;
         },
         false, "Unable to register function function Broken(: Integer;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages from the case before would otherwise be counted again, and the checks below
        // expect none or exactly one.
        compiler.ClearCompilerOutput();
        // Wraps the row's callback so that the unit name handed to the host is checked in every
        // case. The row is captured by reference, which holds because the callback is replaced at
        // each turn and cleared after the loop.
        compiler.OnUses = [&](TPSPascalCompiler& sender, const std::string& name) {
            EXPECT_EQ(name, "MYUNIT");
            return c.callback(sender);
        };
        EXPECT_EQ(compiler.RunOnUses("MYUNIT"), c.result);
        if (c.result) {
            EXPECT_EQ(compiler.GetMessageCount(), 0u);
        } else {
            ASSERT_EQ(compiler.GetMessageCount(), 1u);
            auto* error = dynamic_cast<TPSPascalCompilerError*>(compiler.GetMessageItem(0));
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->FormatShortMessage(), c.message);
            // Only a callback that returns false means an unknown unit. Whatever was thrown is
            // reported as a custom error instead, so the two can be told apart by kind.
            EXPECT_EQ(error->Kind, std::string(c.what) == "not provided" ? ecUnknownIdentifier : ecCustomError);
        }
    }
    // Without a callback there is nobody to refuse a unit, so any name is accepted.
    compiler.OnUses = nullptr;
    EXPECT_TRUE(compiler.RunOnUses("ANY"));
}

// The lowest byte comes first: -2 in 16 bits is FFFE and is written FE FF, and 1.0 as a 32-bit
// float is 3F800000. The extended form takes ten bytes, eight for the mantissa, whose top bit is
// an explicit leading one, then two for sign and exponent, 3FFF for 1.0.
TEST(RawBytes, LittleEndianValues) {
    EXPECT_EQ(RawBytesOf<int16_t>(-2), std::string("\xFE\xFF", 2));
    EXPECT_EQ(RawBytesOf<uint32_t>(0x01020304u), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(RawBytesOf<float>(1.0f), std::string("\x00\x00\x80\x3F", 4));
    EXPECT_EQ(ExtendedBytesOf(1.0L), std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10));
}

}  // namespace
