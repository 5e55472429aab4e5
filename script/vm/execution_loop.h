// The interpreter of the virtual machine: TPSExec::RunScript runs the
// current procedure's byte code instruction by instruction until the
// executer's status leaves isRunning.
//
// Frames: a caller pushes the parameter slots (for a function the result
// slot last); the call pushes a return-address item (calling procedure,
// return position, caller's stack base) and makes its index the stack
// base, so parameters lie below it and locals above it. The main
// procedure's frame has no return address (stack base 0xFFFFFFFF).
//
// Errors: every failing instruction records one TPSError at the current
// procedure and position; the recording unwinds to the innermost try
// statement's next block, or pauses the run when none takes it. No C++
// exception leaves RunScript: native routines' exceptions become recorded
// errors at the call.
//
// Status around a run:
//   isLoaded   starts the main procedure; a normal end returns to isLoaded
//              with the run stack emptied;
//   isPaused   resumes where the program stopped; the outermost return
//              goes back to isPaused;
//   isNotLoaded, isRunning   RunScript returns false at once.
// An error that no try statement takes ends the run in isPaused with the
// stacks as they were; StopExecution then empties them.
#pragma once

#include "script/vm/executer.h"

#include <cstdint>

// The result of decoding one operand: where the value's bytes are, its
// run-time type, and whether it is an inline constant on the temporary
// stack that the instruction must release.
struct TPSResultData {
    uint8_t* Data = nullptr;
    TPSTypeRec* Type = nullptr;
    bool TempVar = false;
};

// Deepest procedure nesting the loop runs is bounded only by the run
// stack: each call takes a return-address item (20 bytes with its head,
// 24 with padding) plus its parameters and locals.

// The fast tier (fast_code.h) runs whatever it can of every run; the
// environment variable QM_BYTE_INTERPRETER=1, read when the first run
// starts, leaves every executer of the process to the byte interpreter
// alone; an executer's own switch (TPSExec::FastTier) does the same for
// its runs. Tests set the process's switch directly.
bool ByteInterpreterOnly();
void SetByteInterpreterOnly(bool on);
// Instruction counts for the benchmarks: with QM_TIER_STATS=1 in the
// environment (read when the first run starts) the byte interpreter counts
// every instruction it carries out, in every executer of the process, and
// the process writes the count to standard error when it exits, as the line
//   tier-stats: byte-interpreter instructions N
// The fast tier counts nothing: the count over a run forced onto the byte
// interpreter (QM_BYTE_INTERPRETER=1) is the run's whole instruction count.
// Tests switch the count on directly and read it.
bool TierStatsOn();
void SetTierStats(bool on);
uint64_t ByteInterpreterSteps();
// Tests: the fast tier dispatches through a switch statement instead of
// computed gotos (the form every compiler builds).
void SetSwitchDispatch(bool on);
