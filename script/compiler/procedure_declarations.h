// Declarations of a script other than types: procedures and functions
// (forward, external and export forms, bodies with their var and label
// sections), var sections, const sections and label sections, with their
// name rules and the debug records that name a routine's slots. The parsers
// are methods of TPSPascalCompiler (compiler.h), defined in
// procedure_declarations.cpp; this header holds what goes with them.
//
// Name rules: names compare by their upper-case form, and RESULT is refused
// everywhere. A routine name may not be a type, routine, global variable or
// constant; a parameter not its routine's name or another parameter of the
// heading; a variable not a routine, a constant, or another variable of its
// scope (a local may repeat a global name, a global a type name); a
// constant not a routine, global variable or constant; a label not its
// routine's name, a routine, global variable, constant, parameter, local or
// another label. Routines do not nest: a body has only var and label
// sections before its begin.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name every function body may use for its result.
constexpr std::string_view ResultKeyName = "RESULT";
constexpr std::string_view ResultDisplayName = "Result";

// A label entry of a routine's LabelList: 4 bytes code position
// (little-endian, UnplacedLabelPosition until the statement compiler places
// the label), 4 bytes KeyHash of the name, then the upper-case name.
constexpr uint32_t UnplacedLabelPosition = 0xFFFFFFFFu;
constexpr size_t LabelEntryNameOffset = 8;
std::string MakeLabelEntry(std::string_view upperName);
uint32_t LabelEntryPosition(std::string_view entry);
uint32_t LabelEntryHash(std::string_view entry);
std::string_view LabelEntryName(std::string_view entry);
