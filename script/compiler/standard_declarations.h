// The script language's own library, declared at the start of every
// compile before the host registers anything: the standard types, the
// compiler's internal routines, the standard routines whose bodies live in
// the virtual machine (bound there by their upper-cased names), the
// variant-type constants, the exception-kind enumeration and the two root
// interfaces. The lists below are the whole library; the declaration code
// walks them in order.
//
// The standard types always get the same image type numbers, 0 to 20, so
// every image starts with them: the numbering pass after the 23rd type
// walks the type list from its end, and ___Pointer was numbered before it.
#pragma once

#include "script/compiler/compile_procs.h"
#include "script/compiler/compile_types.h"
#include "script/compiler/fixed_declarations.h"

#include <array>
#include <cstdint>
#include <string_view>

class TPSPascalCompiler;

// The whole library as one fixed group: the standard types, then the
// standard routines (TPSPascalCompiler::DeclareStandardTypes and
// DeclareStandardRoutines).
extern const TPSFixedDeclarations StandardDeclarations;

// How a standard type is made.
enum class TPSStandardTypeForm : uint8_t {
    BaseCode,     // a type of the base code
    Declared,     // DeclareType(name, Text)
    Alias,        // an alias of the type named by Text
    LongBool,     // an enumeration without value names up to 2147483647
    Numbered,     // a type of the base code, numbered at once
};

struct TPSStandardType {
    std::string_view Name;
    BaseTypeCode Code;
    TPSStandardTypeForm Form;
    std::string_view Text;
};
// In declaration order.
extern const std::array<TPSStandardType, 23> StandardTypes;

// Declared after the numbering pass, so numbered only when a script uses it.
constexpr std::string_view VariantArrayTypeName = "TVariantArray";
constexpr std::string_view VariantArrayElementName = "VARIANT";

// LongBool holds any 32-bit truth value.
constexpr uint32_t LongBoolHighestValue = 2147483647;

// Routines that the compiler calls for its own pseudo-routines: declared
// from the heading, then renamed to the internal name (which no script can
// write, since it begins with "!").
struct TPSInternalRoutine {
    std::string_view InternalName;
    std::string_view Heading;
};
extern const std::array<TPSInternalRoutine, 3> InternalRoutines;

// A parameter added to a heading after it was read: a parameter that
// accepts any array or any value cannot be written as a heading.
struct TPSAddedParam {
    std::string_view Name;
    TPSParameterMode Mode;
    bool Typed;         // false: untyped
    BaseTypeCode Code;  // the type when Typed: the first plain type of this code
};

enum class TPSStandardRoutineKind : uint8_t {
    BuiltIn,  // body in the virtual machine, declared from the plain heading form
    Native,   // a run-time library routine, declared as the host declares functions
};

struct TPSStandardRoutine {
    std::string_view Heading;
    TPSStandardRoutineKind Kind;
    uint8_t AddedParamCount;
    std::array<TPSAddedParam, 2> AddedParams;
};
// In declaration order (numbered from 1 in the comments of the table).
extern const std::array<TPSStandardRoutine, 49> StandardRoutines;

// Where the other standard declarations go between the routines: after the
// routine with that 1-based number.
constexpr size_t VariantTypesAfterRoutine = 34;
constexpr size_t ExceptionTypeAfterRoutine = 39;

// TVarType and its constants (of type Word). 14 and 15 are not declared.
constexpr std::string_view VarTypeTypeName = "TVarType";
constexpr std::string_view VarTypeTypeText = "Word";
constexpr std::string_view VariantConstantTypeName = "Word";
struct TPSStandardConstant {
    std::string_view Name;
    uint16_t Value;
};
extern const std::array<TPSStandardConstant, 23> VariantTypeConstants;

// The exception kinds, in the order of the virtual machine's error codes,
// so that a value of this type is the error code.
constexpr std::string_view ExceptionTypeName = "TIFException";
extern const std::string_view ExceptionTypeText;

// The root interfaces, each with three unnamed method slots that every
// descendant inherits.
extern const std::array<std::string_view, 2> RootInterfaceNames;
extern const std::array<uint8_t, 16> RootInterfaceGuid;
constexpr uint32_t RootInterfaceMethodSlots = 3;
