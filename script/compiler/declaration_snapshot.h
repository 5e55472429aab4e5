// A compile's declarations as bytes: every type, registered routine,
// constant, global variable, class and interface of a compile model,
// written once the host's fixed declarations stand (fixed_declarations.h)
// and read back into the empty model of a later compile, which then holds
// exactly what declaring them again would have made, without reading a
// single declaration text.
//
// The bytes are this program's own and only ever read by the build that
// wrote them (the build makes them from its own declarations, and a process
// keeps those it wrote itself); the reader still checks every count, index
// and class tag, and refuses bytes that do not fit without touching the
// model.
//
// Layout (little-endian): "QMDS", the format number, the counts of types,
// classes and interfaces with one class tag per type, then the types, the
// registered routines, the constants, the variables, the classes, the
// interfaces and the model's Boolean type and type number count. A
// reference to a type, class or interface is its list index plus 1 (0 for
// none); names are stored as written and upper-cased, with their hash.
#pragma once

#include <string>
#include <string_view>

class TPSCompileModel;

// The model's declarations as snapshot bytes. False (out unchanged) when the
// model holds what a snapshot does not carry: attributes, attribute types,
// host callbacks or host-described classes, a member that a script already
// used (it refers to the procedure list, which snapshots leave alone), or a
// reference to an object outside the model's lists.
bool WriteDeclarationSnapshot(const TPSCompileModel& model, std::string& out);

// Fills a model whose declaration lists are empty (its procedures are left
// as they are) from snapshot bytes. False, with the model untouched, when
// the bytes are malformed or the model's lists are not empty.
bool ReadDeclarationSnapshot(std::string_view bytes, TPSCompileModel& model);
