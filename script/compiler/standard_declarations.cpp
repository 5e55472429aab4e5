/*
 * Holds the tables of the script language's built-in declarations and the two TPSPascalCompiler
 * methods that turn them into entries of the compile model. DeclareStandardTypes makes the types,
 * gives them their image numbers and adds the variant array type and the compiler's internal
 * routines. DeclareStandardRoutines then declares the routines, slips the variant-type constants
 * and the exception enumeration in between them at fixed positions, and ends with the root
 * interfaces. The types have to come first, because the routine headings name them. Both methods
 * walk the tables by position, so the order of the rows is part of the result.
 */
#include "script/compiler/standard_declarations.h"

#include "script/compiler/compiler.h"

#include <algorithm>

namespace {
using F = TPSStandardTypeForm;
using K = TPSStandardRoutineKind;
// Filler for rows with an AddedParamCount of 0; the declaring loop stops before it reads these two
// entries.
constexpr std::array<TPSAddedParam, 2> None{};
}  // namespace

// Row order matters twice. An alias row names a type that an earlier row has declared, as Integer
// does with LONGINT, and the image numbers follow from the order: ___Pointer is numbered as soon
// as it is made and gets 0, then the backward walk gives !NotificationVariant 1, Variant 2 and so
// on up to Byte with 20. The 23 rows give 21 numbers because the two aliases take none of their
// own. A row added, removed or moved shifts these numbers.
const std::array<TPSStandardType, 23> StandardTypes = {{
    {"Byte", BaseTypeU8, F::BaseCode, ""},
    {"Boolean", BaseTypeEnum, F::Declared, "(False, True)"},
    {"LongBool", BaseTypeEnum, F::LongBool, ""},
    {"Char", BaseTypeAChar, F::BaseCode, ""},
    {"WideChar", BaseTypeWChar, F::BaseCode, ""},
    {"WideString", BaseTypeWString, F::BaseCode, ""},
    {"ShortInt", BaseTypeS8, F::BaseCode, ""},
    {"Word", BaseTypeU16, F::BaseCode, ""},
    {"SmallInt", BaseTypeS16, F::BaseCode, ""},
    {"LongInt", BaseTypeS32, F::BaseCode, ""},
    {"___Pointer", BaseTypePointer, F::Numbered, ""},
    {"LongWord", BaseTypeU32, F::BaseCode, ""},
    {"Integer", BaseTypeS32, F::Alias, "LONGINT"},
    {"Cardinal", BaseTypeU32, F::Alias, "LONGWORD"},
    {"string", BaseTypeAString, F::BaseCode, ""},
    {"Int64", BaseTypeS64, F::BaseCode, ""},
    {"Single", BaseTypeSingle, F::BaseCode, ""},
    {"Double", BaseTypeDouble, F::BaseCode, ""},
    {"Extended", BaseTypeExtended, F::BaseCode, ""},
    {"Currency", BaseTypeCurrency, F::BaseCode, ""},
    {"PChar", BaseTypePChar, F::BaseCode, ""},
    {"Variant", BaseTypeVariant, F::BaseCode, ""},
    {"!NotificationVariant", BaseTypeNotificationVariant, F::BaseCode, ""},
}};

// Two of the headings share the placeholder name _T. This works because each routine gets its
// internal name before the next heading is declared.
const std::array<TPSInternalRoutine, 3> InternalRoutines = {{
    {"!ASSIGNED", "function Assigned(I: Longint): Boolean;"},
    {"!NOTIFICATIONVARIANTSET", "procedure _T(Name: string; v: Variant);"},
    {"!NOTIFICATIONVARIANTGET", "function _T(Name: string): Variant;"},
}};

// A row's position counts, since the variant types are declared after row 34 and the exception
// type after row 39. VarType in row 39 needs TVarType, and RaiseException in row 41 needs
// TIFException. A row inserted above them means that VariantTypesAfterRoutine and
// ExceptionTypeAfterRoutine must move too.
const std::array<TPSStandardRoutine, 49> StandardRoutines = {{
    /*  1 */ {"function inttostr(i: Longint): string;", K::BuiltIn, 0, None},
    /*  2 */ {"function strtoint(s: string): Longint;", K::BuiltIn, 0, None},
    /*  3 */ {"function strtointdef(s: string; def: Longint): Longint;", K::BuiltIn, 0, None},
    /*  4 */ {"function copy(s: string; ifrom, icount: Longint): string;", K::BuiltIn, 0, None},
    /*  5 */ {"function pos(substr, s: string): Longint;", K::BuiltIn, 0, None},
    /*  6 */ {"procedure delete(var s: string; ifrom, icount: Longint);", K::BuiltIn, 0, None},
    /*  7 */ {"procedure insert(s: string; var s2: string; ipos: Longint);", K::BuiltIn, 0, None},
    /*  8 */ {"function getarraylength: integer;", K::BuiltIn, 1,
              {{{"arr", pmInOut, false, BaseTypeReturnAddress}, {}}}},
    /*  9 */ {"procedure setarraylength;", K::BuiltIn, 2,
              {{{"arr", pmInOut, false, BaseTypeReturnAddress}, {"count", pmIn, true, BaseTypeS32}}}},
    /* 10 */ {"Function StrGet(var S : String; I : Integer) : Char;", K::BuiltIn, 0, None},
    /* 11 */ {"Function StrGet2(S : String; I : Integer) : Char;", K::BuiltIn, 0, None},
    /* 12 */ {"procedure StrSet(c : Char; I : Integer; var s : String);", K::BuiltIn, 0, None},
    /* 13 */ {"Function AnsiUppercase(s : string) : string;", K::BuiltIn, 0, None},
    /* 14 */ {"Function AnsiLowercase(s : string) : string;", K::BuiltIn, 0, None},
    /* 15 */ {"Function Uppercase(s : string) : string;", K::BuiltIn, 0, None},
    /* 16 */ {"Function Lowercase(s : string) : string;", K::BuiltIn, 0, None},
    /* 17 */ {"Function Trim(s : string) : string;", K::BuiltIn, 0, None},
    /* 18 */ {"Function Length(s : String) : Longint;", K::BuiltIn, 0, None},
    /* 19 */ {"procedure SetLength(var S: String; L: Longint);", K::BuiltIn, 0, None},
    /* 20 */ {"Function Sin(e : Extended) : Extended;", K::BuiltIn, 0, None},
    /* 21 */ {"Function Cos(e : Extended) : Extended;", K::BuiltIn, 0, None},
    /* 22 */ {"Function Sqrt(e : Extended) : Extended;", K::BuiltIn, 0, None},
    /* 23 */ {"Function Round(e : Extended) : Longint;", K::BuiltIn, 0, None},
    /* 24 */ {"Function Trunc(e : Extended) : Longint;", K::BuiltIn, 0, None},
    /* 25 */ {"Function Int(e : Extended) : Extended;", K::BuiltIn, 0, None},
    /* 26 */ {"Function Pi : Extended;", K::BuiltIn, 0, None},
    /* 27 */ {"Function Abs(e : Extended) : Extended;", K::BuiltIn, 0, None},
    /* 28 */ {"function StrToFloat(s: string): Extended;", K::BuiltIn, 0, None},
    /* 29 */ {"Function FloatToStr(e : Extended) : String;", K::BuiltIn, 0, None},
    /* 30 */ {"Function Padl(s : string;I : longInt) : string;", K::BuiltIn, 0, None},
    /* 31 */ {"Function Padr(s : string;I : longInt) : string;", K::BuiltIn, 0, None},
    /* 32 */ {"Function Padz(s : string;I : longInt) : string;", K::BuiltIn, 0, None},
    /* 33 */ {"Function Replicate(c : char;I : longInt) : string;", K::BuiltIn, 0, None},
    /* 34 */ {"Function StringOfChar(c : char;I : longInt) : string;", K::BuiltIn, 0, None},
    /* 35 */ {"function Unassigned: Variant;", K::Native, 0, None},
    /* 36 */ {"function VarIsEmpty(const V: Variant): Boolean;", K::Native, 0, None},
    /* 37 */ {"function Null: Variant;", K::Native, 0, None},
    /* 38 */ {"function VarIsNull(const V: Variant): Boolean;", K::Native, 0, None},
    /* 39 */ {"function VarType(const V: Variant): TVarType;", K::Native, 0, None},
    /* 40 */ {"procedure RaiseLastException;", K::BuiltIn, 0, None},
    /* 41 */ {"procedure RaiseException(Ex: TIFException; Param: string);", K::BuiltIn, 0, None},
    /* 42 */ {"function ExceptionType: TIFException;", K::BuiltIn, 0, None},
    /* 43 */ {"function ExceptionParam: string;", K::BuiltIn, 0, None},
    /* 44 */ {"function ExceptionProc: Cardinal;", K::BuiltIn, 0, None},
    /* 45 */ {"function ExceptionPos: Cardinal;", K::BuiltIn, 0, None},
    /* 46 */ {"function ExceptionToString(er: TIFException; Param: string): string;", K::BuiltIn, 0, None},
    /* 47 */ {"function StrToInt64(s: string): int64;", K::BuiltIn, 0, None},
    /* 48 */ {"function Int64ToStr(i: Int64): string;", K::BuiltIn, 0, None},
    /* 49 */ {"function SizeOf: Longint;", K::BuiltIn, 1, {{{"Data", pmIn, false, BaseTypeReturnAddress}, {}}}},
}};

// varArray and varByRef are flag bits that are combined with a plain type code, and varTypeMask
// strips them again: an array of variants has the type 0x2000 + 12 = 0x200C, and 0x200C and 0xFFF
// gives 12, varVariant.
const std::array<TPSStandardConstant, 23> VariantTypeConstants = {{
    {"varEmpty", 0},      {"varNull", 1},       {"varSmallInt", 2},  {"varInteger", 3},   {"varSingle", 4},
    {"varDouble", 5},     {"varCurrency", 6},   {"varDate", 7},      {"varOleStr", 8},    {"varDispatch", 9},
    {"varError", 10},     {"varBoolean", 11},   {"varVariant", 12},  {"varUnknown", 13},  {"varShortInt", 16},
    {"varByte", 17},      {"varWord", 18},      {"varLongWord", 19}, {"varInt64", 20},    {"varString", 256},
    {"varTypeMask", 0xFFF}, {"varArray", 0x2000}, {"varByRef", 0x4000},
}};

// 25 values. Value 23 is spelled erInterfaceNotSupported for scripts, while
// the virtual machine's own code is eInterfaceNotSupported.
const std::string_view ExceptionTypeText =
    "(ErNoError, erCannotImport, erInvalidType, ErInternalError, erInvalidHeader, erInvalidOpcode, "
    "erInvalidOpcodeParameter, erNoMainProc, erOutOfGlobalVarsRange, erOutOfProcRange, ErOutOfRange, "
    "erOutOfStackRange, ErTypeMismatch, erUnexpectedEof, erVersionError, ErDivideByZero, ErMathError,"
    "erCouldNotCallProc, erOutofRecordRange, erOutOfMemory, erException, erNullPointerException, "
    "erNullVariantError, erInterfaceNotSupported, erCustomError)";

// Both names are declared as separate roots with the same GUID; neither descends from the other.
const std::array<std::string_view, 2> RootInterfaceNames = {"IUnknown", "IInterface"};

// {00000000-0000-0000-C000-000000000046} in memory order: the first three
// groups little-endian, the last eight bytes as written.
const std::array<uint8_t, 16> RootInterfaceGuid = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

// The group's callback runs the two steps in this order because headings such as inttostr's look
// up Longint and string by name.
const TPSFixedDeclarations StandardDeclarations = {"standard", [](TPSPascalCompiler& compiler) {
                                                        compiler.DeclareStandardTypes();
                                                        compiler.DeclareStandardRoutines();
                                                    }};

// ------------------------------------------------------------ declaring

void TPSPascalCompiler::DeclareStandardTypes() {
    TPSCompileModel& model = CompileModel();
    for (const auto& entry : StandardTypes) {
        switch (entry.Form) {
        case TPSStandardTypeForm::BaseCode: DeclareBaseType(entry.Name, entry.Code); break;
        // Marking the type here, ahead of the numbering pass below, is what gives it the lowest
        // number.
        case TPSStandardTypeForm::Numbered: model.MarkTypeUsed(DeclareBaseType(entry.Name, entry.Code)); break;
        case TPSStandardTypeForm::Declared: {
            // Boolean: the result of every comparison and the condition of
            // every statement; its name goes into the image.
            TPSType* type = ResolveTypeLink(DeclareType(entry.Name, entry.Text));
            type->IsExported = true;
            // The statement compiler takes this pointer as the type of its condition temporaries,
            // so it has to be set before a script body is compiled.
            model.BooleanType = type;
            break;
        }
        case TPSStandardTypeForm::LongBool:
            // The cast relies on DeclareBaseType making a TPSEnumType for BaseTypeEnum. No value
            // names are declared, so the upper bound has to be set by hand.
            static_cast<TPSEnumType*>(DeclareBaseType(entry.Name, BaseTypeEnum))->HighestValue = LongBoolHighestValue;
            break;
        case TPSStandardTypeForm::Alias: DeclareTypeAliasByName(entry.Name, entry.Text); break;
        }
    }
    // Numbered from the newest type back, so that the standard types carry
    // the same numbers in every image.
    for (size_t i = model.TypeList.size(); i-- > 0;) model.MarkTypeUsed(model.TypeList[i].get());

    // This type is made after the numbering pass on purpose: inside it, the array would take a
    // number and shift those of the standard types. Its element type is found by name, so the
    // Variant row must have been declared by now.
    auto* variantArray = static_cast<TPSArrayType*>(DeclareBaseType(VariantArrayTypeName, BaseTypeDynamicArray));
    variantArray->ElementType = LookupType(VariantArrayElementName);

    for (const auto& routine : InternalRoutines) DeclareFunctionFromHeader(routine.Heading)->SetRegProcName(routine.InternalName);
}

void TPSPascalCompiler::DeclareStandardRoutines() {
    TPSCompileModel& model = CompileModel();
    for (size_t i = 0; i < StandardRoutines.size(); ++i) {
        const TPSStandardRoutine& routine = StandardRoutines[i];
        // The kind selects the declaring call only; either way the result is a TPSRegProc whose
        // parameter list can still be extended below.
        TPSRegProc* proc = routine.Kind == TPSStandardRoutineKind::Native ? DeclareFunction(routine.Heading)
                                                                            : DeclareFunctionFromHeader(routine.Heading);
        // Added parameters go behind those read from the heading, in table order. For
        // setarraylength, whose heading has none, the list becomes arr, then count.
        for (uint8_t p = 0; p < routine.AddedParamCount; ++p) {
            const TPSAddedParam& added = routine.AddedParams[p];
            TPSParameterDecl* param = proc->ParamHeader->AddParam();
            param->SetParamDisplayName(added.Name);
            param->ParamMode = added.Mode;
            // A null type marks the parameter as untyped, and the Code in such a row is not read.
            // For count, Typed is true and the lookup finds the plain 32-bit signed type.
            param->ParamType = added.Typed ? model.FindBaseType(added.Code, false) : nullptr;
        }
        // The table index counts from 0 while the two position constants count from 1, so row
        // index 33 is routine 34.
        const size_t number = i + 1;
        if (number == VariantTypesAfterRoutine) {
            DeclareType(VarTypeTypeName, VarTypeTypeText);
            for (const auto& constant : VariantTypeConstants) {
                // The constants are declared with the type Word, which is also what TVarType
                // stands for, so a script can compare them with a VarType result.
                DeclareConstant(constant.Name, VariantConstantTypeName)->SetUnsignedValue(constant.Value);
            }
        } else if (number == ExceptionTypeAfterRoutine) {
            DeclareType(ExceptionTypeName, ExceptionTypeText);
        }
    }
    TPSGuid guid;
    // The bytes are copied as they stand, so the table must already be in memory order.
    std::copy(RootInterfaceGuid.begin(), RootInterfaceGuid.end(), guid.begin());
    for (std::string_view name : RootInterfaceNames) {
        // A null parent makes the interface a root.
        TPSInterface* root = DeclareInterface(nullptr, guid, name);
        const TPSParametersDecl noParams;
        // The slots only hold places: COM's IUnknown has three methods, so a method that a
        // descendant declares itself comes after these three.
        for (uint32_t slot = 0; slot < RootInterfaceMethodSlots; ++slot) root->DeclareInterfaceMethodHeader("", noParams, cdRegister);
    }
}
