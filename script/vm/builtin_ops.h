// The built-in routines the fast tier runs as ops of their own instead of
// calls through the native frame: string, array and math routines that
// scripts call in their inner loops. Each is bound by name like every
// built-in (builtin_routines.cpp); a routine the host registers under the
// same name replaces it, and then the call is an ordinary native call.
#pragma once

#include "script/vm/fast_code.h"

#include <cstdint>

class TPSExec;
class TPSExternalProcRec;
class TPSTypeRec;

// A built-in routine that has an op: its number, its parameters (value
// parameters by base type, var parameters by the base type they refer to)
// and its result's base type.
struct BuiltinRoutine {
    uint16_t Id = 0;
    uint8_t Params = 0;
    bool HasResult = false;
    uint8_t ResultKind = 0;
    uint8_t ParamKinds[MaxBuiltinParams] = {};  // value parameters: their base type
    uint8_t VarKinds[MaxBuiltinParams] = {};    // var parameters: the base type they refer to (0: a value parameter)
    // An op only for an array parameter whose elements' release runs none
    // of the host's code (plain data, strings, arrays and records of them):
    // resizing one then calls out to nothing.
    bool QuietRelease = false;
    // A handler of its own that runs the routine with the result as its
    // operand A and the first two parameters as B and C (FhStep: none, the
    // general built-in op runs it).
    uint16_t Handler = FhStep;
};

// The op of the routine an external procedure is bound to; nullptr when
// it is bound to anything but one of these built-ins.
const BuiltinRoutine* FindBuiltin(const TPSExternalProcRec& proc);

// Runs built-in `id`: at[0] the result's bytes, at[1..] the parameters'
// (a var parameter's target). False when it cannot (a failure the byte
// interpreter reports when it runs the call); nothing has changed then.
// A result of plain data (no string) is written whole.
bool RunBuiltinOp(TPSExec& exec, uint16_t id, uint8_t* const* at);
