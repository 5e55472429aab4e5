// The byte code inside a procedure body: opcodes, their fields and the
// operand encoding. The compiler's code emitter writes it with the encoders
// below, the executer reads it, and the disassembler prints it; all three
// follow the one opcode table QM_OPCODES, so they cannot drift apart.
//
// An instruction is one opcode byte followed by its fields in table order,
// without alignment or padding; multi-byte fields are little-endian.
// Positions are byte offsets from the start of the body. Jump offsets are
// signed and count from the position directly after the whole instruction
// (after the operand, for the conditional jumps that have one).
#pragma once

#include "script/vm/byte_cursor.h"
#include "script/vm/run_errors.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Fields -------------------------------------------------------------------

// What follows an opcode byte, field by field.
enum OpField : uint8_t {
    FldOperand,      // an operand (kind byte, u32, then kind-dependent data)
    FldCalcOp,       // byte: CalcOperator of OpCalculate
    FldCompareOp,    // byte: CompareOperator of OpCompare
    FldInvert,       // byte: OpSetFlag inverts the flag when not 0
    FldHandlerKind,  // byte: HandlerSubKind of OpPopExceptionHandler
    FldProcNumber,   // u32 procedure number
    FldTypeNumber,   // u32 type number
    FldJump,         // s32 offset from the end of the instruction
    FldHandlerPos,   // u32 offset from the end of the instruction, or NoHandlerPosition
};
// Longest field list of any instruction (OpCompare, OpPushExceptionHandler).
constexpr size_t MaxOpFields = 4;

constexpr size_t OpFieldSize(OpField f) {
    switch (f) {
        case FldCalcOp: case FldCompareOp: case FldInvert: case FldHandlerKind: return 1;
        case FldProcNumber: case FldTypeNumber: case FldJump: case FldHandlerPos: return 4;
        case FldOperand: return 0;  // variable
    }
    return 0;
}

// ---- The opcode table -----------------------------------------------------------

// What an instruction does to the flow of control.
enum OpFlow : uint8_t {
    FlowNext,     // goes on with the next instruction
    FlowJump,     // jumps (its FldJump field)
    FlowBranch,   // jumps or goes on (a conditional jump)
    FlowCall,     // calls, and goes on with the next instruction after the call
    FlowReturn,   // leaves the procedure
    FlowTry,      // goes on, and enters the blocks its FldHandlerPos fields name on errors and ends
    FlowEndTry,   // goes where the innermost try statement's state says
};

// What an instruction does to the run stack (above its operands' items).
enum OpStack : uint8_t {
    StackNone,
    StackPushOperand,  // pushes an item of the first operand's type
    StackPushPointer,  // pushes a pointer item
    StackPushType,     // pushes an item of the type its FldTypeNumber names
    StackPop1,         // pops one item
    StackPop2,         // pops two items
};

// How an instruction uses each of its operands, in order.
enum OpRole : uint8_t {
    RoleRead,        // reads the value (a pointer item stands for its target)
    RoleWrite,       // writes the value
    RoleUpdate,      // reads and writes the value in place
    RoleAddress,     // takes the value's address (a pointer item stands for its target)
    RolePointer,     // the pointer item itself, written
    RolePointerRead, // the pointer item itself (or any value), read
};

// name, opcode byte, disassembler mnemonic, flow, stack effect, operand
// roles (a string, one letter per operand: r read, w write, u update,
// a address, p pointer written, q pointer read), fields in order.
// One line per instruction:
//   OpAssign               dest := source, converting between the types
//   OpCalculate            dest := dest (operator) source
//   OpPush                 push a new run-stack item holding a copy of the operand
//   OpPushVar              push a pointer item referring to the operand
//   OpPop                  pop and finalise the top run-stack item
//   OpCall                 call a procedure by number
//   OpGoto                 jump
//   OpCondGoto             jump when the operand is true (offset before the operand)
//   OpCondNotGoto          jump when the operand is false
//   OpReturn               leave the current procedure
//   OpPushType             push a new initialised run-stack item of a type
//   OpCompare              result := left (comparison) right
//   OpCallVar              call the procedure a procedural value holds
//   OpSetPointer           make a pointer item refer to the target
//   OpBooleanNot           logical not in place
//   OpNegate               arithmetic negation in place
//   OpSetFlag              jump flag := operand is true, inverted when the byte is not 0
//   OpFlagGoto             jump when the jump flag is set
//   OpPushExceptionHandler start a try statement: finally, except, second finally, end
//   OpPopExceptionHandler  end of a section of a try statement
//   OpIntegerNot           bitwise not in place
//   OpSetPointerToCopy     make a pointer item own a fresh copy of the source
//   OpInc, OpDec           add or subtract 1 in place, wrapping
//   OpPopGoto, OpPop2Goto  pop one or two run-stack items, then jump
//   OpNop                  nothing
// Every other byte (10, 27..254) is an invalid opcode.
#define QM_OPCODES(X)                                                                                       \
    X(OpAssign, 0, "assign", FlowNext, StackNone, "wr", FldOperand, FldOperand)                             \
    X(OpCalculate, 1, "calc", FlowNext, StackNone, "ur", FldCalcOp, FldOperand, FldOperand)                 \
    X(OpPush, 2, "push", FlowNext, StackPushOperand, "r", FldOperand)                                       \
    X(OpPushVar, 3, "pushvar", FlowNext, StackPushPointer, "a", FldOperand)                                 \
    X(OpPop, 4, "pop", FlowNext, StackPop1, "")                                                             \
    X(OpCall, 5, "call", FlowCall, StackNone, "", FldProcNumber)                                            \
    X(OpGoto, 6, "goto", FlowJump, StackNone, "", FldJump)                                                  \
    X(OpCondGoto, 7, "condgoto", FlowBranch, StackNone, "r", FldJump, FldOperand)                           \
    X(OpCondNotGoto, 8, "condnotgoto", FlowBranch, StackNone, "r", FldJump, FldOperand)                     \
    X(OpReturn, 9, "ret", FlowReturn, StackNone, "")                                                        \
    X(OpPushType, 11, "pushtype", FlowNext, StackPushType, "", FldTypeNumber)                               \
    X(OpCompare, 12, "compare", FlowNext, StackNone, "wrr", FldCompareOp, FldOperand, FldOperand, FldOperand) \
    X(OpCallVar, 13, "callvar", FlowCall, StackNone, "r", FldOperand)                                       \
    X(OpSetPointer, 14, "setptr", FlowNext, StackNone, "pa", FldOperand, FldOperand)                        \
    X(OpBooleanNot, 15, "not", FlowNext, StackNone, "u", FldOperand)                                        \
    X(OpNegate, 16, "neg", FlowNext, StackNone, "u", FldOperand)                                            \
    X(OpSetFlag, 17, "setflag", FlowNext, StackNone, "r", FldOperand, FldInvert)                            \
    X(OpFlagGoto, 18, "flaggoto", FlowBranch, StackNone, "", FldJump)                                       \
    X(OpPushExceptionHandler, 19, "try", FlowTry, StackNone, "", FldHandlerPos, FldHandlerPos, FldHandlerPos, \
      FldHandlerPos)                                                                                        \
    X(OpPopExceptionHandler, 20, "endtry", FlowEndTry, StackNone, "", FldHandlerKind)                       \
    X(OpIntegerNot, 21, "inot", FlowNext, StackNone, "u", FldOperand)                                       \
    X(OpSetPointerToCopy, 22, "setptrcopy", FlowNext, StackNone, "pq", FldOperand, FldOperand)              \
    X(OpInc, 23, "inc", FlowNext, StackNone, "u", FldOperand)                                               \
    X(OpDec, 24, "dec", FlowNext, StackNone, "u", FldOperand)                                               \
    X(OpPopGoto, 25, "popgoto", FlowJump, StackPop1, "", FldJump)                                           \
    X(OpPop2Goto, 26, "pop2goto", FlowJump, StackPop2, "", FldJump)                                         \
    X(OpNop, 255, "nop", FlowNext, StackNone, "")

enum TPSOpcode : uint8_t {
#define QM_OPCODE_ENUM(name, code, mnemonic, flow, stack, roles, ...) name = code,
    QM_OPCODES(QM_OPCODE_ENUM)
#undef QM_OPCODE_ENUM
};

struct OpcodeInfo {
    const char* Name = nullptr;      // "OpAssign"; nullptr for an invalid opcode byte
    const char* Mnemonic = nullptr;  // "assign"
    uint8_t FieldCount = 0;
    std::array<OpField, MaxOpFields> Fields{};
    uint8_t OperandCount = 0;
    // Bytes of the fixed fields; each operand adds its own length.
    uint8_t FixedSize = 0;
    OpFlow Flow = FlowNext;
    OpStack Stack = StackNone;
    std::array<OpRole, MaxOpFields> Roles{};  // of the operands, in order
    uint8_t RoleCount = 0;
    constexpr bool Valid() const { return Name != nullptr; }
    // Whether the instruction can jump (its FldJump field names where).
    constexpr bool Jumps() const { return Flow == FlowJump || Flow == FlowBranch; }
    // Whether the next instruction can follow it directly.
    constexpr bool FallsThrough() const { return Flow != FlowJump && Flow != FlowReturn && Flow != FlowEndTry; }
    // Items it pops, and whether it pushes one.
    constexpr uint32_t Pops() const { return Stack == StackPop1 ? 1 : Stack == StackPop2 ? 2 : 0; }
    constexpr bool Pushes() const {
        return Stack == StackPushOperand || Stack == StackPushPointer || Stack == StackPushType;
    }
};

namespace instruction_set_detail {
constexpr OpRole RoleOfLetter(char c) {
    switch (c) {
        case 'w': return RoleWrite;
        case 'u': return RoleUpdate;
        case 'a': return RoleAddress;
        case 'p': return RolePointer;
        case 'q': return RolePointerRead;
        default: return RoleRead;
    }
}
template <class... F>
constexpr OpcodeInfo MakeOpcodeInfo(const char* name, const char* mnemonic, OpFlow flow, OpStack stack,
                                    const char* roles, F... fields) {
    OpcodeInfo info;
    info.Name = name;
    info.Mnemonic = mnemonic;
    info.Flow = flow;
    info.Stack = stack;
    for (size_t i = 0; roles[i] != 0 && i < MaxOpFields; ++i) {
        info.Roles[i] = RoleOfLetter(roles[i]);
        info.RoleCount = uint8_t(i + 1);
    }
    const OpField list[] = {FldOperand, fields...};  // leading dummy keeps the array non-empty
    info.FieldCount = uint8_t(sizeof...(fields));
    info.FixedSize = 1;
    for (size_t i = 0; i < sizeof...(fields); ++i) {
        info.Fields[i] = list[i + 1];
        if (list[i + 1] == FldOperand) ++info.OperandCount;
        info.FixedSize = uint8_t(info.FixedSize + OpFieldSize(list[i + 1]));
    }
    return info;
}
constexpr std::array<OpcodeInfo, 256> BuildOpcodeTable() {
    std::array<OpcodeInfo, 256> table{};
#define QM_OPCODE_ROW(name, code, mnemonic, flow, stack, roles, ...) \
    table[code] = MakeOpcodeInfo(#name, mnemonic, flow, stack, roles __VA_OPT__(, ) __VA_ARGS__);
    QM_OPCODES(QM_OPCODE_ROW)
#undef QM_OPCODE_ROW
    return table;
}
}  // namespace instruction_set_detail

// Indexed by the opcode byte; invalid bytes have an empty row.
inline constexpr std::array<OpcodeInfo, 256> OpcodeTable = instruction_set_detail::BuildOpcodeTable();
constexpr const OpcodeInfo& OpcodeInfoOf(uint8_t opcode) { return OpcodeTable[opcode]; }
constexpr bool IsValidOpcode(uint8_t opcode) { return OpcodeTable[opcode].Valid(); }

static_assert(OpcodeInfoOf(OpCompare).FixedSize == 2 && OpcodeInfoOf(OpCompare).OperandCount == 3);
static_assert(OpcodeInfoOf(OpPushExceptionHandler).FixedSize == 17);
static_assert(!IsValidOpcode(10) && !IsValidOpcode(27) && !IsValidOpcode(254));
// Each row names a role for every operand.
constexpr bool RolesMatchOperands() {
    for (const OpcodeInfo& info : OpcodeTable)
        if (info.Valid() && info.RoleCount != info.OperandCount) return false;
    return true;
}
static_assert(RolesMatchOperands());

// ---- Byte fields ------------------------------------------------------------------

// Operator byte of OpCalculate: the ordinal of the compiler's
// TPSBinOperatorType, otAdd (0) to otAs (10).
enum CalcOperator : uint8_t {
    CalcAdd = 0, CalcSub, CalcMul, CalcDiv, CalcMod, CalcShl, CalcShr, CalcAnd, CalcOr, CalcXor, CalcAs,
};
constexpr uint8_t CalcOperatorCount = 11;

// Comparison byte of OpCompare. The order is not the compiler's operator
// order: greater-or-equal comes first.
enum CompareOperator : uint8_t {
    CompareGreaterEqual = 0,
    CompareLessEqual = 1,
    CompareGreater = 2,
    CompareLess = 3,
    CompareNotEqual = 4,
    CompareEqual = 5,
    CompareIn = 6,
    CompareIs = 7,
};
constexpr uint8_t CompareOperatorCount = 8;

// The comparison byte for an ordinal of the compiler's TPSBinOperatorType
// (otGreaterEqual 11 .. otIn 18); false for an ordinal that is no
// comparison. The compiler's operator order is >=, <=, >, <, =, <>, is, in.
constexpr bool CompareOperatorForBinOperator(uint8_t binOperator, CompareOperator& out) {
    constexpr CompareOperator map[] = {CompareGreaterEqual, CompareLessEqual, CompareGreater, CompareLess,
                                       CompareEqual, CompareNotEqual, CompareIs, CompareIn};
    if (binOperator < 11 || binOperator > 18) return false;
    out = map[binOperator - 11];
    return true;
}

// Sub-kind byte of OpPopExceptionHandler; any other value does nothing.
enum HandlerSubKind : uint8_t {
    EndTryBlock = 0,
    EndFinallyBlock = 1,        // a finally block directly after the try statements
    EndExceptBlock = 2,
    EndSecondFinallyBlock = 3,  // a finally block after an except block
};

// A section of a try statement that does not exist.
constexpr uint32_t NoHandlerPosition = 0xFFFFFFFF;

// ---- Operands -----------------------------------------------------------------------

enum TPSOperandKind : uint8_t {
    OperandVariable = 0,       // u32 variable number
    OperandConstant = 1,       // u32 type number, then the constant's data
    OperandConstantIndex = 2,  // u32 variable number, u32 element or field number
    OperandVariableIndex = 3,  // u32 variable number, u32 variable number of the index
};

// Variable numbers: below 0x40000000 a global (its index among the
// globals); from there on a run-stack item at stack base + (number -
// 0x60000000), modulo 2^32. The frame's return address sits at the stack
// base, the n-th local (and compiler temporary) at 0x60000001 + n above it,
// the n-th parameter slot at 0x5FFFFFFF - n below it (slot 0 is a
// function's result).
constexpr uint32_t FirstStackVarNumber = 0x40000000;
constexpr uint32_t StackBaseVarNumber = 0x60000000;
constexpr bool IsGlobalVarNumber(uint32_t n) { return n < FirstStackVarNumber; }
constexpr uint32_t LocalVarNumber(uint32_t n) { return StackBaseVarNumber + 1 + n; }
constexpr uint32_t ParamSlotNumber(uint32_t n) { return StackBaseVarNumber - 1 - n; }
// Offset of a stack variable from the stack base (modulo 2^32).
constexpr uint32_t StackVarOffset(uint32_t n) { return n - StackBaseVarNumber; }

// An operand as written. For a constant, Data holds the bytes that follow
// the type number exactly as encoded: the little-endian bytes of a number,
// the u32 count and bytes of a string, the u32 character count and 2 bytes
// per character of a wide string, the bytes of a set, the u32 procedure
// number of a procedural value.
struct InstrOperand {
    TPSOperandKind Kind = OperandVariable;
    uint32_t Number = 0;  // variable number, or the constant's type number
    uint32_t Index = 0;   // kind 2: the element or field number; kind 3: the index variable's number
    std::string Data;     // kind 1
    bool operator==(const InstrOperand&) const = default;
};

InstrOperand VarOperand(uint32_t varNo);
InstrOperand IndexOperand(uint32_t varNo, uint32_t index);
InstrOperand VarIndexOperand(uint32_t varNo, uint32_t indexVarNo);
InstrOperand ConstOperand(uint32_t typeNo, std::string data);

// Inline constant data, by the constant type's base type. The encodings
// are those of attribute values in the image:
//   U8 S8 AChar 1 | U16 S16 WChar 2 | U32 S32 Single 4 | Double S64
//   Currency 8 | Extended 10 | AString PChar: u32 count, bytes | WString:
//   u32 characters, 2 bytes each | ProcPtr: u32 procedure number | Set:
//   exactly the set's byte count | anything else: not allowed.
std::string ConstDataU32(uint32_t value);           // also S32 (as its pattern) and ProcPtr
std::string ConstDataFixed(uint64_t value, size_t bytes);  // the low `bytes` bytes, little-endian
std::string ConstDataFloat(long double value, uint8_t baseType);  // Single, Double or Extended
std::string ConstDataString(std::string_view text);              // AString, PChar
std::string ConstDataWideString(std::u16string_view text);       // WString

// ---- Instructions ----------------------------------------------------------------------

// An instruction as a value: the numeric fields (bytes, u32 and s32 as
// their 32-bit pattern) in table order in Words, the operands in table
// order in Operands.
struct Instruction {
    TPSOpcode Op = OpNop;
    std::array<uint32_t, MaxOpFields> Words{};
    std::vector<InstrOperand> Operands;
    bool operator==(const Instruction&) const = default;
};

// What a decoder needs to know of a type number to find the end of a
// constant: its base type and, for a set, its byte count.
struct CodeTypeInfo {
    uint8_t BaseType = 0;
    uint32_t SetBytes = 0;
};

// ---- Encoding (the compiler's emitter) -----------------------------------------------

// Writes nothing and returns false when the instruction does not match its
// table row (wrong operand count, a byte field above 255, an operand kind
// above 3) - a fault of the caller.
bool EncodeInstruction(ByteWriter& out, const Instruction& instr);
bool EncodeOperand(ByteWriter& out, const InstrOperand& operand);
size_t EncodedOperandSize(const InstrOperand& operand);
size_t EncodedInstructionSize(const Instruction& instr);
// Offset, from the instruction's first byte, of its jump word (the one
// FldJump field); 0 when it has none. An emitter writes the instruction
// with offset 0 and patches the word once the target is known.
size_t JumpFieldOffset(const Instruction& instr);

// ---- Decoding ---------------------------------------------------------------------------

// Reads one instruction at pos and moves pos past it. The error tells why
// the bytes are no instruction, with the code the executer records for it:
//   ErOutOfRange              the body ends inside the instruction;
//   erInvalidOpcode           an opcode byte outside the table;
//   erInvalidOpcodeParameter  an operand kind byte above 3;
//   erInvalidType             a constant whose type number is unknown or
//                             whose base type has no inline encoding.
// On an error pos is left at the instruction's start.
TPSError DecodeInstruction(std::string_view body, size_t& pos, std::span<const CodeTypeInfo> types,
                           Instruction& out);
TPSError DecodeOperandBytes(ByteReader& in, std::span<const CodeTypeInfo> types, InstrOperand& out);

// Absolute position of a jump field's target: the end of the instruction
// plus the offset, in 32-bit arithmetic.
constexpr uint32_t JumpTarget(uint32_t instructionEnd, uint32_t offsetWord) { return instructionEnd + offsetWord; }

// ---- Disassembly ------------------------------------------------------------------------

// Text of one instruction, e.g. "calc add L0, 1:T6" or "goto -5 -> 0003";
// variables print as G<n> (global), L<n> (local), P<n> (parameter slot)
// and RA (the frame's return address), constants as value:T<type>.
// instructionEnd is the position after the instruction, for jump targets.
std::string FormatInstruction(const Instruction& instr, uint32_t instructionEnd,
                              std::span<const CodeTypeInfo> types);
std::string FormatOperand(const InstrOperand& operand, std::span<const CodeTypeInfo> types);
// The whole body, one line per instruction: four hexadecimal digits of the
// position, two blanks, the instruction's text. Bytes that do not decode
// end the listing with a line "<position>  ?? <error text>".
std::string Disassemble(std::string_view body, std::span<const CodeTypeInfo> types);

const char* CalcOperatorName(uint8_t op);     // "add" .. "as"; "?" outside
const char* CompareOperatorName(uint8_t op);  // ">=" .. "is"; "?" outside
const char* HandlerSubKindName(uint8_t kind); // "try" "finally" "except" "finally2"; "?" outside
