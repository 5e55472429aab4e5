// Small pieces of code emission that the expression and statement
// compilers share: variable numbers, writing one instruction through the
// instruction set's encoder, forward jumps and their patching.
// The emission operations that need the compile's declarations (operands,
// temporaries, assignments, calls, operators) are methods of
// TPSPascalCompiler, defined in code_emission.cpp.
#pragma once

#include "script/compiler/compile_procs.h"
#include "script/compiler/compile_values.h"
#include "script/vm/instruction_set.h"

#include <cstdint>
#include <string>
#include <vector>

class TPSCompileModel;
class TPSPascalCompiler;

// The number a variable value is written with: a global n is n, a local or
// temporary n is LocalVarNumber(n), parameter slot n is ParamSlotNumber(n)
// (slot 0 is a function's result). NoVariableNumber for other values.
constexpr uint32_t NoVariableNumber = 0xFFFFFFFF;
uint32_t VariableNumber(const TPSValue* value);

// The current length of the routine's code: the position of the next
// instruction.
uint32_t CodePosition(const TPSBlockInfo& block);
// Appends one instruction; a row mismatch is a fault of the emitter.
void EmitInstruction(TPSBlockInfo& block, const Instruction& instruction);
Instruction MakeInstruction(TPSOpcode op, std::vector<uint32_t> words = {}, std::vector<InstrOperand> operands = {});

// A forward jump is written with this offset and patched when its target
// is reached; a finished compile never leaves one behind.
constexpr uint32_t JumpPlaceholder = 0x12345678;
// Where a jump's offset word sits and where its instruction ends (the
// offset counts from there).
struct TPSJumpFixup {
    uint32_t Field = 0;
    uint32_t End = 0;
};
// OpGoto, OpFlagGoto, OpPop2Goto (no operand) or OpCondGoto, OpCondNotGoto
// (with the operand) with the placeholder offset.
TPSJumpFixup EmitJump(TPSBlockInfo& block, TPSOpcode op, const InstrOperand* operand = nullptr);
// A backward (or already known) jump.
void EmitJumpTo(TPSBlockInfo& block, TPSOpcode op, uint32_t target, const InstrOperand* operand = nullptr);
void PatchJump(std::string& code, const TPSJumpFixup& jump, uint32_t target);
// For a jump whose offset word ends its instruction (OpGoto and friends):
// the entry is the position after the offset.
void PatchJumpEntry(std::string& code, uint32_t entry, uint32_t target);

// A copy of the variable access, with its steps or without; the index of a
// computed step must itself be a variable (nil otherwise). A temporary is
// copied as a plain local: the copy does not free it.
std::unique_ptr<TPSValueVar> CopyVariable(const TPSValueVar& var, bool withSteps);

// Whether one of the access path's steps is an element of a dynamic array
// (storage that moves when the array is resized).
bool ThroughDynamicArray(TPSPascalCompiler& c, TPSBlockInfo& block, const TPSValueVar& var);

// What the disassembler needs of every numbered type of the compile, by
// image number: enumerations as the unsigned type the image gives them,
// sets with their byte count.
std::vector<CodeTypeInfo> ImageTypeInfos(const TPSCompileModel& model);
