// The compile driver: TPSPascalCompiler::CompileSource (compiler.h) reads
// the outline of a program or unit and hands each part to its parser:
//
//   [program Name; | unit Name; interface ... implementation]
//   [uses A, B;]
//   { label ... | var ... | const ... | type ... | procedure ... | function ... }
//   begin ... end.          (or "end." alone for a unit or with icAllowNoBegin)
//
// Every compile starts from nothing: the standard types and routines are
// declared, then the host registers its own in OnUses("SYSTEM"), then each
// unit of the uses clause is offered to OnUses. After the main block the
// driver reports unsatisfied forward declarations, asks the host's export
// check, hints at unused global variables and writes the image. Nothing
// after the main block's "end." is read.
#pragma once

#include "script/compiler/compile_procs.h"

#include <string>
#include <string_view>

// The main routine of every script.
constexpr std::string_view MainProcDisplayName = "Main Proc";
constexpr std::string_view MainProcKeyName = "!MAIN";
// The implicit unit of every compile, in which the host registers its API.
constexpr std::string_view SystemUnitName = "SYSTEM";

enum TCompilerState : uint8_t {
    csStart,
    csProgram,
    csUnit,
    csUses,
    csInterface,
    csInterfaceUses,
    csImplementation,
};

// The declaration text the host's export check is shown: the result type's
// upper-case name or "0", then per parameter " @" (value) or " !" (var,
// out) and the parameter type's upper-case name: "BOOLEAN @BYTE !STRING".
std::string BuildExportDeclText(const TPSParametersDecl& header);
