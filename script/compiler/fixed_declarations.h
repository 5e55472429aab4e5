// Fixed declarations: the groups of declarations that are the same in every
// compile (the standard library, a script library's table, the program's
// script API). Every compile starts from a clean model and the host
// declares everything again, but a group need not be read from its texts
// again: the compiler keeps a snapshot of what the groups declared
// (declaration_snapshot.h) and fills the next compile's empty model from
// it. What a script sees, and every message it gets, is the same either
// way.
//
// A host declares a group with TPSPascalCompiler::DeclareFixed (compiler.h)
// where it would otherwise make the declarations itself. The compiler puts
// the group off until the model is next needed, so that a row of groups
// becomes one snapshot to read. A snapshot is used only where it is sure to
// hold what the group's own declarations would make: for a model that held
// nothing but the same groups, declared in the same order, before it.
// Anything else (a declaration or a lookup of the host's own between the
// groups, a group declared after the model was used) declares the groups
// from their texts as before.
//
// Snapshots come from two places: the ones the build made from the
// program's own groups (installed once, InstallReadyDeclarations), and the
// ones a process makes itself the first time it declares a row of groups
// from their texts; either serves every later compile of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TPSPascalCompiler;

// A value that differs between compiles (a level's number, a file name),
// given with the group that declares a constant of it
// (TPSPascalCompiler::DeclareValueConstant).
struct TPSFixedValue {
    enum Kind : uint8_t { Integer, Text };
    Kind ValueKind = Integer;
    int32_t IntegerValue = 0;
    std::string TextValue;

    static TPSFixedValue OfInteger(int32_t v) { return {Integer, v, {}}; }
    static TPSFixedValue OfText(std::string v) { return {Text, 0, std::move(v)}; }
};

struct TPSFixedDeclarations {
    // Tells the group from every other; it must change with anything the
    // group's declarations depend on (a switch that leaves some out gives
    // another name).
    std::string_view Name;
    // Makes the declarations through the compiler's registration interface,
    // the same ones on every call, its values aside. It does nothing else:
    // a group read from a snapshot does not run it.
    void (*Declare)(TPSPascalCompiler& compiler);
};

// A snapshot the build made: the names of the groups it holds, in order,
// and its bytes (fixed_declarations.cpp gives their layout).
struct TPSReadyDeclarations {
    std::string_view Groups;  // the names, each followed by a line end
    std::string_view Bytes;
};

// Makes the build's snapshots available to every compiler of the process.
// The entries must live as long as the process (the build puts them in
// static tables). Called once at start; a later call adds to them.
void InstallReadyDeclarations(std::span<const TPSReadyDeclarations> ready);

// The snapshots the process made itself, keyed like the build's: what the
// build writes into its tables, and what tests look at.
struct TPSMadeDeclarations {
    std::string Groups;
    std::string Bytes;
};
std::vector<TPSMadeDeclarations> MadeDeclarations();
