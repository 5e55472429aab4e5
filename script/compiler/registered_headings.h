// Routine headings given as text: the host, the standard library and the
// class model describe native routines by a Pascal heading such as
// "function inttostr(i: Longint): string;". This reader turns one into a
// name and a parameter declaration. It reads the heading's own tokens
// (scanned ahead, and kept by the compiler from one compile to the next),
// so it never moves the position of the script being compiled and a scan
// error in a heading never becomes a compiler message: the scan error ends
// the tokens and the heading fails at the next token it needs.
//
// Two forms:
//   - the method form, for native routines, class methods and interface
//     methods: constructor headings (for class methods), const, var and out
//     parameters, open arrays ("array of Integer", "array of const") and
//     untyped const parameters ("x: const");
//   - the plain form, for the standard routines: function and procedure
//     headings whose parameter types are plain type names.
// Text after the result type (the closing ";", calling-convention words) is
// ignored by both.
#pragma once

#include "script/compiler/compile_classes.h"
#include "script/compiler/compile_procs.h"
#include "script/compiler/tokenizer.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class TPSCompileModel;

// The image stores a native routine's name as a short string (one count
// byte), so no longer name can be registered.
constexpr size_t MaxNativeRoutineNameLength = 255;

// An open-array parameter gets a dynamic-array type of its own, made once
// per compile under a reserved name that begins with "!OPENARRAYOF" (the
// virtual machine recognises open arrays by that prefix) and found again by
// that name. The element type chooses the entry by its base kind; the
// array's element type is the type named in the last column, as the
// declaration "array of <name>" would give it.
struct TPSOpenArrayTypeName {
    BaseTypeCode ElementKind;
    std::string_view TypeName;
    std::string_view ElementTypeName;
};
// Every element kind that an open array may have; "array of const" and an
// array of records are handled beside the table (see OpenArrayTypeFor).
extern const std::array<TPSOpenArrayTypeName, 18> OpenArrayTypeNames;

constexpr std::string_view OpenArrayOfConstName = "!OPENARRAYOFCONST";
constexpr std::string_view OpenArrayOfConstElement = "___Pointer";
constexpr std::string_view OpenArrayOfRecordPrefix = "!OPENARRAYOFRECORD_";

// The open-array type for an element type. element nil stands for "array of
// const". elementUpperName is the element type's name as written in the
// heading, upper-cased (it names the type of an array of records). Nil for
// an element kind that open arrays do not support.
TPSType* OpenArrayTypeFor(TPSCompileModel& model, TPSType* element, std::string_view elementUpperName);

// Reads a heading in the method form. heading.ClassName is the input (see
// TPSParsedHeading); Name and Header are filled in, and Header must be
// empty on entry. False at the first token that does not fit; then Name
// and the parameters read so far stay as they are and the caller discards
// them. Never raises and adds no message. The compiler installs it, reading
// the texts it keeps scanned, as the model's HeadingParser.
bool ParseRegisteredHeading(TPSCompileModel& model, const TPSScannedText& text, TPSParsedHeading& heading);
bool ParseRegisteredHeading(TPSCompileModel& model, std::string_view text, TPSParsedHeading& heading);

// Reads a heading in the plain form; parameters carry no source position.
// False as above; heading.Name holds the name when it was read (empty when
// the first word or the name itself was wrong).
bool ParsePlainHeading(TPSCompileModel& model, const TPSScannedText& text, TPSParsedHeading& heading);
bool ParsePlainHeading(TPSCompileModel& model, std::string_view text, TPSParsedHeading& heading);

// The bytes by which the virtual machine learns which parameters are passed
// by reference: 1 when the header has a result, else 0; then one byte per
// parameter in order, 1 for var and out, 0 for a value parameter.
std::string BuildParamModeText(const TPSParametersDecl& decl);

// A registered routine for a parsed heading: the name as written and
// upper-cased with its hash, exported, a copy of the header and its
// parameter-mode bytes as import text.
std::unique_ptr<TPSRegProc> NewRegProcFromHeading(const TPSParsedHeading& heading);
