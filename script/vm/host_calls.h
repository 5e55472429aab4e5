// Calling one script procedure at a time from the host or from native
// code. (The lookups by name of procedures, types and exported variables
// are the executer's own: FindProcIndex, FindTypeIndex, FindGlobalVarIndex,
// GetGlobalVarByName.)
//
// InvokeProc takes a list of values in push order: the last parameter
// first, the first parameter after all others, and for a function the
// result value last. Each entry reaches the procedure as a pointer item,
// so every parameter is passed by reference and the result is written into
// the last entry; an entry that is itself a pointer value passes its
// target instead. The executer's status, current procedure, position and
// stack base are the same after the call as before it, so native code may
// call back into a script that is running.
#pragma once

#include "core/ps_list.h"
#include "script/vm/executer.h"
#include "script/vm/variant.h"

#include <cstdint>
#include <string_view>
#include <vector>

// How deep calls from native code into scripts may nest; each level costs
// the program's own stack a few kilobytes (more in the sanitizer build).
constexpr uint32_t MaxNestedInvokes = 256;

// True when a byte-code procedure ended with no error recorded, or a native
// procedure's handler returned true. False, running nothing, for an
// executer without a program, a nil entry in the list, a program without a
// pointer type (erInvalidType recorded) or a procedure number out of range
// (erOutOfProcRange recorded). A native handler's failure or exception is
// recorded as a native call's would be.
// Calls nested more than MaxNestedInvokes deep (native code calling a
// script that calls native code that calls a script ...), or made with
// less than 256 KB of the thread's stack left, record erOutOfStackRange
// instead.
bool InvokeProc(TPSExec& exec, const std::vector<PPSVariant>& params, uint32_t procNo);
// The same with the engine's list type (nil allowed: no parameters).
bool InvokeProc(TPSExec& exec, const TPSList* params, uint32_t procNo);

// Calls an exported byte-code procedure with variant arguments matched to
// the parameters of its declaration text; the function's result as a
// variant, Null for a procedure. Raises Exception "Unknown procedure",
// "Not enough parameters", "Too many parameters" or "Invalid parameter",
// EConvertError "Invalid type cast" for a native procedure, and any
// run-time error of the call as RaiseRecordedError raises it. Var
// parameters get copies: the callee's writes do not come back.
Variant CallProcWithVariants(TPSExec& exec, uint32_t procNo, const std::vector<Variant>& params);
// By name (FindProcIndex); "Unknown procedure" when no procedure has it.
Variant CallProcByName(TPSExec& exec, std::string_view name, const std::vector<Variant>& params);
