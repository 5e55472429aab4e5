// Assembles procedure bodies for tests through the instruction encoder,
// with jump and try-statement fields patched once their targets are known:
//
//   CodeBuilder c;
//   uint32_t top = c.Pos();
//   c.Emit(OpInc, {}, {VarOperand(0)});
//   uint32_t back = c.Emit(OpGoto, {0});
//   c.PatchJump(back, top);
#pragma once

#include "script/vm/byte_cursor.h"
#include "script/vm/instruction_set.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class CodeBuilder {
public:
    // Appends one instruction; returns its start position.
    uint32_t Emit(TPSOpcode op, std::initializer_list<uint32_t> words = {}, std::vector<InstrOperand> operands = {}) {
        Instruction in;
        in.Op = op;
        size_t i = 0;
        for (uint32_t w : words) in.Words[i++] = w;
        in.Operands = std::move(operands);
        uint32_t at = Pos();
        ByteWriter w(code_);
        if (!EncodeInstruction(w, in)) throw std::logic_error("instruction does not match its row");
        emitted_[at] = in;
        return at;
    }
    uint32_t Pos() const { return uint32_t(code_.size()); }
    // Points the jump field of the instruction at `at` to `target`.
    void PatchJump(uint32_t at, uint32_t target) {
        const Instruction& in = emitted_.at(at);
        uint32_t end = at + uint32_t(EncodedInstructionSize(in));
        patch(at + uint32_t(JumpFieldOffset(in)), target - end);
    }
    // Sets the four positions of the try instruction at `at` (absolute
    // positions, or NoHandlerPosition for a missing section).
    void PatchTry(uint32_t at, uint32_t finallyPos, uint32_t exceptPos, uint32_t finally2Pos, uint32_t endPos) {
        uint32_t base = at + 17;
        uint32_t words[4] = {finallyPos, exceptPos, finally2Pos, endPos};
        for (int i = 0; i < 4; ++i)
            patch(at + 1 + 4 * uint32_t(i), words[i] == NoHandlerPosition ? NoHandlerPosition : words[i] - base);
    }
    const std::string& Code() const { return code_; }

private:
    void patch(uint32_t offset, uint32_t value) {
        ByteWriter w(code_);
        w.PatchUInt32(offset, value);
    }
    std::string code_;
    std::map<uint32_t, Instruction> emitted_;
};
