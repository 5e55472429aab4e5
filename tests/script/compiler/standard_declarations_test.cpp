/*
 * Checks what the compiler knows before it reads a script: types, constants, routines and root
 * interfaces. The fixture declares them in its constructor, so a test body can begin with lookups
 * by name or index and compare the entries it gets back. Type numbers and routine positions are
 * pinned to exact values, so an entry added, dropped or moved among the standard ones makes the
 * later ones disagree.
 */
#include "script/compiler/standard_declarations.h"

#include "script/compiler/compiler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// GoogleTest builds a new fixture object for each test, so a test may declare further types or run
// declare() again without touching the others.
class StandardDeclarations : public ::testing::Test {
protected:
    StandardDeclarations() { declare(); }
    // Types come before routines because routine headers refer to them: the result type of
    // GETARRAYLENGTH is the LongInt entry itself. It is separate from the constructor so that a
    // test can begin a second compile on the same compiler object.
    void declare() {
        compiler.CreateDeclarationLists();
        compiler.DeclareStandardTypes();
        compiler.DeclareStandardRoutines();
    }
    // Follows the Model pointer at each call, so no test holds a reference to the model across a
    // repeated declare().
    TPSCompileModel& model() { return *compiler.Model; }
    TPSPascalCompiler compiler;
};

// A name may be an alias, so two rows can share one number and kind, as LongWord and Cardinal
// share 10.
struct NumberCase {
    const char* name;
    uint32_t number;
    BaseTypeCode kind;
};
// The numbers every image gives the standard types.
constexpr NumberCase kTypeNumbers[] = {
    {"___Pointer", 0, BaseTypePointer},   {"!NotificationVariant", 1, BaseTypeNotificationVariant},
    {"Variant", 2, BaseTypeVariant},      {"PChar", 3, BaseTypePChar},
    {"Currency", 4, BaseTypeCurrency},    {"Extended", 5, BaseTypeExtended},
    {"Double", 6, BaseTypeDouble},        {"Single", 7, BaseTypeSingle},
    {"Int64", 8, BaseTypeS64},            {"string", 9, BaseTypeAString},
    {"LongWord", 10, BaseTypeU32},        {"Cardinal", 10, BaseTypeU32},
    {"LongInt", 11, BaseTypeS32},         {"Integer", 11, BaseTypeS32},
    {"SmallInt", 12, BaseTypeS16},        {"Word", 13, BaseTypeU16},
    {"ShortInt", 14, BaseTypeS8},         {"WideString", 15, BaseTypeWString},
    {"WideChar", 16, BaseTypeWChar},      {"Char", 17, BaseTypeAChar},
    {"LongBool", 18, BaseTypeEnum},       {"Boolean", 19, BaseTypeEnum},
    {"Byte", 20, BaseTypeU8},
};

TEST_F(StandardDeclarations, StandardTypesCarryFixedImageNumbers) {
    // The second round looks at the result of a repeated declare(). If that call added to the
    // earlier declarations, the numbers or the count would differ from the first round's.
    for (int compile = 0; compile < 2; ++compile) {
        SCOPED_TRACE(compile);
        for (const auto& c : kTypeNumbers) {
            SCOPED_TRACE(c.name);
            TPSType* type = compiler.LookupType(c.name);
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->ImageTypeNumber, c.number);
            EXPECT_EQ(type->BaseKind, c.kind);
        }
        // The table has 23 names but 21 numbers, 0 to 20, since Cardinal and Integer are second
        // names for numbers 10 and 11.
        EXPECT_EQ(model().TypeNumberCount, 21u);
        // Every compile starts again from the standard library alone.
        declare();
    }
}

TEST_F(StandardDeclarations, TypeDetails) {
    // The comparison is by address: an alias, in any case, leads to the same type object and not
    // to an equal copy.
    EXPECT_EQ(compiler.LookupType("integer"), compiler.LookupType("LONGINT"));
    EXPECT_EQ(compiler.LookupType("Integer")->DisplayName, "LongInt");

    TPSType* boolean = compiler.LookupType("boolean");
    EXPECT_EQ(model().BooleanType, boolean);
    EXPECT_TRUE(boolean->IsExported);
    EXPECT_EQ(TypeAs<TPSEnumType>(boolean)->HighestValue, 1u);
    EXPECT_EQ(compiler.LookupConstant("True")->ConstValue->U32, 1u);
    EXPECT_EQ(compiler.LookupConstant("FALSE")->ConstValue->ValueType, boolean);
    EXPECT_EQ(TypeAs<TPSEnumType>(compiler.LookupType("LongBool"))->HighestValue, 2147483647u);

    auto* variantArray = TypeAs<TPSArrayType>(compiler.LookupType("TVariantArray"));
    ASSERT_NE(variantArray, nullptr);
    EXPECT_EQ(variantArray->BaseKind, BaseTypeDynamicArray);
    EXPECT_EQ(variantArray->ElementType, compiler.LookupType("Variant"));
    // An array type declared by the library takes no fixed number, which is why it is absent from
    // the count of 21.
    EXPECT_EQ(variantArray->ImageTypeNumber, NoImageTypeNumber);

    // A host type of a standard name hides the standard one.
    TPSType* hostByte = compiler.DeclareBaseType("Byte", BaseTypeU8);
    EXPECT_EQ(compiler.LookupType("BYTE"), hostByte);
}

// The registered routines in order: the internal ones first, then every
// standard routine.
const char* const kRoutineOrder[] = {
    "!ASSIGNED", "!NOTIFICATIONVARIANTSET", "!NOTIFICATIONVARIANTGET",
    "INTTOSTR", "STRTOINT", "STRTOINTDEF", "COPY", "POS", "DELETE", "INSERT", "GETARRAYLENGTH",
    "SETARRAYLENGTH", "STRGET", "STRGET2", "STRSET", "ANSIUPPERCASE", "ANSILOWERCASE", "UPPERCASE",
    "LOWERCASE", "TRIM", "LENGTH", "SETLENGTH", "SIN", "COS", "SQRT", "ROUND", "TRUNC", "INT", "PI", "ABS",
    "STRTOFLOAT", "FLOATTOSTR", "PADL", "PADR", "PADZ", "REPLICATE", "STRINGOFCHAR", "UNASSIGNED",
    "VARISEMPTY", "NULL", "VARISNULL", "VARTYPE", "RAISELASTEXCEPTION", "RAISEEXCEPTION", "EXCEPTIONTYPE",
    "EXCEPTIONPARAM", "EXCEPTIONPROC", "EXCEPTIONPOS", "EXCEPTIONTOSTRING", "STRTOINT64", "INT64TOSTR", "SIZEOF",
};

TEST_F(StandardDeclarations, RoutinesInTheirOrder) {
    // The count is settled before the loop, so no index asks for a routine past the end and a
    // surplus routine is noticed too.
    ASSERT_EQ(compiler.RegisteredProcCount(), std::size(kRoutineOrder));
    for (uint32_t i = 0; i < std::size(kRoutineOrder); ++i) {
        TPSRegProc* proc = compiler.RegisteredProcAt(i);
        EXPECT_EQ(proc->KeyName, kRoutineOrder[i]) << "routine " << i;
        EXPECT_EQ(proc->KeyHash, ComputeNameHash(proc->KeyName));
        EXPECT_TRUE(proc->IsExported);
    }
    // The exclamation mark belongs to the key alone: "!ASSIGNED" is shown as "Assigned". Index 3
    // is the first routine after the three internal ones.
    EXPECT_EQ(compiler.RegisteredProcAt(0)->DisplayName, "Assigned");
    EXPECT_EQ(compiler.RegisteredProcAt(3)->DisplayName, "inttostr");
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after one character.
    EXPECT_EQ(compiler.RegisteredProcAt(3)->ImportText, std::string("\1\0", 2));
    EXPECT_EQ(compiler.ProcedureCount(), 0u) << "no routine is in the image until a script calls it";
}

TEST_F(StandardDeclarations, RoutinesThatTakeAnyArrayOrValue) {
    struct ParamCase { const char* routine; uint32_t index; const char* name; TPSParameterMode mode; const char* type; };
    // A null type stands for a parameter declared without one, which lets the routine take an
    // array or value of differing types. Indexes count from 0, so COUNT is the second parameter of
    // SETARRAYLENGTH.
    const ParamCase cases[] = {
        {"GETARRAYLENGTH", 0, "ARR", pmInOut, nullptr},
        {"SETARRAYLENGTH", 0, "ARR", pmInOut, nullptr},
        {"SETARRAYLENGTH", 1, "COUNT", pmIn, "LONGINT"},
        {"SIZEOF", 0, "DATA", pmIn, nullptr},
        {"VARTYPE", 0, "V", pmIn, "VARIANT"},
        {"DELETE", 0, "S", pmInOut, "STRING"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " " + c.name);
        TPSParametersDecl* header = compiler.GetNativeProcHeader(c.routine);
        ASSERT_NE(header, nullptr);
        TPSParameterDecl* param = header->ParamAt(c.index);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->KeyName, c.name);
        EXPECT_EQ(param->ParamMode, c.mode);
        // Both sides turn a missing type into "-", so an untyped parameter is compared as text and
        // its null pointer is not followed.
        EXPECT_EQ(param->ParamType ? param->ParamType->KeyName : std::string("-"), c.type ? c.type : "-");
    }
    EXPECT_EQ(compiler.GetNativeProcHeader("GETARRAYLENGTH")->ResultType, compiler.LookupType("LongInt"));
    EXPECT_EQ(compiler.GetNativeProcHeader("VARTYPE")->ResultType, compiler.LookupType("Word"));
}

TEST_F(StandardDeclarations, VariantConstantsAndExceptionKinds) {
    struct ConstCase { const char* name; uint32_t value; };
    // The array and reference bits lie outside varTypeMask, so they can be combined with a type
    // code and masked off again: 0x2000 | 13 is 0x200D, and 0x200D & 0xFFF gives 13.
    const ConstCase consts[] = {{"varEmpty", 0}, {"varUnknown", 13}, {"varShortInt", 16}, {"varString", 256},
                                {"varTypeMask", 0xFFF}, {"varArray", 0x2000}, {"varByRef", 0x4000}};
    TPSType* word = compiler.LookupType("Word");
    EXPECT_EQ(compiler.LookupType("TVarType"), word);
    for (const auto& c : consts) {
        SCOPED_TRACE(c.name);
        TPSConstant* constant = compiler.LookupConstant(c.name);
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(constant->ConstValue->ValueType, word);
        // A Word constant is read through its 16-bit member, while the enumeration constants below
        // are read through the 32-bit one.
        EXPECT_EQ(constant->ConstValue->U16, c.value);
    }

    auto* kinds = TypeAs<TPSEnumType>(compiler.LookupType("TIFException"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->HighestValue, 24u);
    // Samples from both ends and the middle are enough to catch a shift: a kind inserted before
    // erCustomError would move it from 24 to 25.
    const ConstCase errors[] = {{"ErNoError", 0}, {"erCannotImport", 1}, {"ErDivideByZero", 15},
                                {"erCouldNotCallProc", 17}, {"erInterfaceNotSupported", 23}, {"erCustomError", 24}};
    for (const auto& c : errors) {
        SCOPED_TRACE(c.name);
        TPSConstant* constant = compiler.LookupConstant(c.name);
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(constant->ConstValue->ValueType, kinds);
        EXPECT_EQ(constant->ConstValue->U32, c.value);
    }
}

TEST_F(StandardDeclarations, RootInterfaces) {
    const TPSGuid guid = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    for (const char* name : {"IUnknown", "IInterface"}) {
        SCOPED_TRACE(name);
        TPSInterface* root = compiler.LookupInterface(name);
        EXPECT_EQ(root->InterfaceGuid, guid);
        EXPECT_EQ(root->ParentInterface, nullptr);
        EXPECT_EQ(root->MethodCount(), 3u);
    }
    // Unlike Integer and LongInt, these two names stand for separate objects, although their id,
    // missing parent and method count agree.
    EXPECT_NE(compiler.LookupInterface("IUnknown"), compiler.LookupInterface("IInterface"));
}

}  // namespace
