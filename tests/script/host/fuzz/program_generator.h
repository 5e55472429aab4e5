// Writes well-typed script programs that always end: the seed source of the
// tier differential target, and one of its input forms. A program mixes
// the integer widths, Int64 and Double arithmetic, strings and the string
// routines, static and dynamic arrays, records, sets of an enumeration,
// for, while, repeat and case statements, procedures and functions with
// var parameters (variables, elements and fields), short helpers of a few
// assignments, nested routines and bounded recursion, try statements
// around raised errors, divisions by zero and indexes out of range, and
// (with streams) memory, file and string-list streams on relative names.
//
// It ends because every loop counts a variable of its own that nothing
// else assigns up or down to a bound of at most a few passes, every
// recursion counts a depth parameter down to 0, and a routine calls only
// routines written before it, within a budget of executed statements that
// the generator keeps as it writes (loop passes times the callee's cost).
//
// The same choices give the same program on every platform: the choices
// come from a seed number (splitmix64), or from bytes given, read in order
// and followed by the seed's numbers once they run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ProgramChoices {
    uint64_t seed = 0;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    bool streams = true;  // the stream classes and string lists' files
};

std::string GenerateProgram(const ProgramChoices& choices);
inline std::string GenerateProgram(uint64_t seed) { return GenerateProgram(ProgramChoices{seed}); }
