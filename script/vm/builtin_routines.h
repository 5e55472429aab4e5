// The engine's own implementations of the compiler's standard routines:
// string, math, conversion, exception and array routines, the pair that
// reads and writes notification variables, and the variant routines.
// RegisterBuiltins (declared in executer.h) registers them as named
// routines of an executer, under the upper-case names the compiler gives
// their imports, every time the executer is created and every time its
// named routines are reset.
#pragma once

#include "script/vm/executer.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

// One registered built-in: its name, its number (kept as the routine's
// first binding word, the code word, for hosts and debuggers) and the
// parameter-mode text the compiler declares it with.
struct TPSBuiltinRoutine {
    std::string_view Name;
    int32_t Number;                // -1 for the variant routines of the native layer
    std::string_view ParamModes;   // result flag, then one byte per parameter (1 = var)
    TPSCallingConvention Convention;
};

// Every built-in in registration order.
std::span<const TPSBuiltinRoutine> BuiltinRoutines();

// The string routines' rules, shared with the fast tier's ops: Pos (0
// when sub is empty or absent, else the 1-based place), Copy (a start
// before the string begins at its first character; an empty piece for a
// start past its end or a count below 1), Delete on the string variable
// at var (nothing for a start outside the string or a count below 1; may
// throw EOutOfMemory, the variable unchanged).
int32_t TextPos(std::string_view sub, std::string_view s);
std::string_view TextCopy(std::string_view s, int32_t from, int32_t count);
void DeleteText(uint8_t* var, int32_t from, int32_t count);
// Insert: `source` into the string variable at `var` before character
// `at` (clamped to the string); EOutOfMemory beyond the longest string.
void InsertText(uint8_t* var, std::string_view source, int32_t at);
// Whether a float routine's result is its failure: NaN out of a number.
inline bool FloatRoutineFails(long double argument, long double result) {
    return result != result && argument == argument;
}

// The low 32 bits of a float already rounded to an integer (Round, Trunc);
// false outside the 64-bit range or for NaN, which cannot be converted.
bool IntegralToLow32(long double integral, int32_t& low);

// Whether the binding is the built-in of that name itself, not a host's
// routine of the same name: a callable of the built-in's own type (and,
// for a plain function, the same function).
bool IsBuiltinBinding(std::string_view name, const TPSProcPtr& binding);

// Longest string a built-in builds from a script's count (PadL, Replicate,
// SetLength, Insert): far beyond what a level script needs and low enough
// that a mistaken count is an out-of-memory error, not an attempt to take
// gigabytes. The string pool itself allows more.
constexpr uint32_t MaxBuiltinStringLength = 256u << 20;

// The error text of a code, codes outside 0..255 included ("Unknown error
// (n)" for every code the engine does not have).
std::string ExceptionCodeText(int32_t code, std::string_view param);


// Case mapping of 8-bit text as Latin-1, the program's 8-bit character set:
// besides 'a'..'z' the accented letters 0xE0..0xFE (not 0xF7) map to
// 0xC0..0xDE (not 0xD7) and back; 0xDF, 0xFF and 0xB5 have no 8-bit
// counterpart and stay.
std::string Latin1UpperCase(std::string_view text);
std::string Latin1LowerCase(std::string_view text);
