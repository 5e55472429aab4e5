/*
 * Checks the opcode table, the encoder, the decoder and the disassembler against hand-written
 * bytes and texts. Make builds an instruction value, Encode turns it into bytes, and the tests
 * decode those bytes, compare the result with the value they began with and format it as text. The
 * decoder needs kTypes on the way back, because the length of an inline constant follows from its
 * type and is not stored with it. Refused input is tested from both sides: the encoder must write
 * nothing and the decoder must leave its position where it was.
 */
#include "script/vm/instruction_set.h"

#include "script/vm/base_type_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Takes ints so that byte values above 127 can be listed without casts. The step through uint8_t
// gives the same byte whether char is signed or not, and push_back keeps zeros that a C string
// would end at.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(char(uint8_t(b)));
    return s;
}

// Type numbers 0.. of a small program, as the decoder sees them.
const std::vector<CodeTypeInfo> kTypes = {
    {BaseTypeU8, 0},      // 0
    {BaseTypeS32, 0},     // 1
    {BaseTypeAString, 0}, // 2
    {BaseTypeWString, 0}, // 3
    {BaseTypeSet, 2},     // 4: a set of 9..16 bits
    {BaseTypeExtended, 0},// 5
    {BaseTypeRecord, 0},  // 6: no inline constant
    {BaseTypeVariant, 0}, // 7: no inline constant
    {BaseTypeProcPtr, 0}, // 8
    {BaseTypeS64, 0},     // 9
};

// A refused instruction is reported under its opcode name but does not stop the test, so the
// caller goes on with whatever was written.
std::string Encode(const Instruction& in) {
    std::string s;
    ByteWriter w(s);
    EXPECT_TRUE(EncodeInstruction(w, in)) << OpcodeInfoOf(in.Op).Name;
    return s;
}

// Words that are not given keep the value a new Instruction has. The loop has no bound of its own,
// so a caller must not pass more words than Words holds; the exception handler row uses four.
Instruction Make(TPSOpcode op, std::vector<uint32_t> words, std::vector<InstrOperand> operands = {}) {
    Instruction in;
    in.Op = op;
    for (size_t i = 0; i < words.size(); ++i) in.Words[i] = words[i];
    in.Operands = std::move(operands);
    return in;
}

}  // namespace

// The table carries the exact byte values; everything else is invalid.
TEST(InstructionSet, OpcodeBytesAndValidity) {
    // fixedSize counts the opcode byte and the inline fields but not the operands: a goto is 1 + 4
    // = 5, a compare 1 + 1 = 2, and the exception handler with its four offsets 1 + 4 * 4 = 17.
    struct Row { TPSOpcode op; int code; int fixedSize; int operands; };
    const Row rows[] = {
        {OpAssign, 0, 1, 2},      {OpCalculate, 1, 2, 2},   {OpPush, 2, 1, 1},      {OpPushVar, 3, 1, 1},
        {OpPop, 4, 1, 0},         {OpCall, 5, 5, 0},        {OpGoto, 6, 5, 0},      {OpCondGoto, 7, 5, 1},
        {OpCondNotGoto, 8, 5, 1}, {OpReturn, 9, 1, 0},      {OpPushType, 11, 5, 0}, {OpCompare, 12, 2, 3},
        {OpCallVar, 13, 1, 1},    {OpSetPointer, 14, 1, 2}, {OpBooleanNot, 15, 1, 1}, {OpNegate, 16, 1, 1},
        {OpSetFlag, 17, 2, 1},    {OpFlagGoto, 18, 5, 0},   {OpPushExceptionHandler, 19, 17, 0},
        {OpPopExceptionHandler, 20, 2, 0}, {OpIntegerNot, 21, 1, 1}, {OpSetPointerToCopy, 22, 1, 2},
        {OpInc, 23, 1, 1},        {OpDec, 24, 1, 1},        {OpPopGoto, 25, 5, 0},  {OpPop2Goto, 26, 5, 0},
        {OpNop, 255, 1, 0},
    };
    // Counting the valid bytes over the whole range closes the table: the rows have distinct codes
    // and each is checked as valid below, so an equal count means that no other byte is accepted.
    int valid = 0;
    for (int b = 0; b < 256; ++b) valid += IsValidOpcode(uint8_t(b));
    EXPECT_EQ(valid, int(std::size(rows)));
    for (const Row& r : rows) {
        SCOPED_TRACE(OpcodeInfoOf(r.op).Name);
        EXPECT_EQ(int(r.op), r.code);
        EXPECT_TRUE(IsValidOpcode(uint8_t(r.code)));
        EXPECT_EQ(OpcodeInfoOf(r.op).FixedSize, r.fixedSize);
        EXPECT_EQ(OpcodeInfoOf(r.op).OperandCount, r.operands);
    }
    // Samples of the gaps: the hole between 9 and 11, the first value after 26, one in the middle
    // and the last before 255.
    for (int b : {10, 27, 100, 254}) EXPECT_FALSE(IsValidOpcode(uint8_t(b)));
}

TEST(InstructionSet, ComparisonBytesFollowTheirOwnOrder) {
    // The compiler's ordinals: >= 11, <= 12, > 13, < 14, = 15, <> 16, is 17, in 18.
    const std::pair<uint8_t, CompareOperator> map[] = {
        {11, CompareGreaterEqual}, {12, CompareLessEqual}, {13, CompareGreater}, {14, CompareLess},
        {15, CompareEqual},        {16, CompareNotEqual},  {17, CompareIs},      {18, CompareIn},
    };
    // The mapping needs a lookup and not a subtraction. Taking 11 from 15 (equal) would give 4,
    // which is CompareNotEqual, and 17 would give 6 where CompareIs is 7.
    for (auto [bin, cmp] : map) {
        CompareOperator out;
        ASSERT_TRUE(CompareOperatorForBinOperator(bin, out));
        EXPECT_EQ(out, cmp);
    }
    // These numbers are stored in the compare instruction's byte, so changing the enum would
    // change the meaning of existing bytecode.
    EXPECT_EQ(int(CompareEqual), 5);
    EXPECT_EQ(int(CompareNotEqual), 4);
    EXPECT_EQ(int(CompareIs), 7);
    // 10 and 19 are the neighbours just outside the range 11..18, so both ends of it are tested.
    CompareOperator out;
    EXPECT_FALSE(CompareOperatorForBinOperator(10, out));  // otAs is an OpCalculate operator
    EXPECT_FALSE(CompareOperatorForBinOperator(19, out));
    EXPECT_EQ(int(CalcAs), 10);
}

TEST(InstructionSet, OperandEncodings) {
    // An operand is a kind byte (0 variable, 1 constant, 2 fixed index, 3 index held in a
    // variable) and a 32-bit number, low byte first: 0x60000001 becomes 01 00 00 60. For a
    // constant that number is its type, and the raw value follows. Strings put a count in front of
    // their characters; sets and numbers do not.
    struct Case { InstrOperand operand; std::string bytes; };
    const Case cases[] = {
        {VarOperand(0x60000001), Bytes({0, 0x01, 0, 0, 0x60})},
        {IndexOperand(3, 2), Bytes({2, 3, 0, 0, 0, 2, 0, 0, 0})},
        {VarIndexOperand(3, 0x5FFFFFFF), Bytes({3, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x5F})},
        {ConstOperand(1, ConstDataU32(uint32_t(-2))), Bytes({1, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})},
        {ConstOperand(0, ConstDataFixed(200, 1)), Bytes({1, 0, 0, 0, 0, 200})},
        {ConstOperand(2, ConstDataString("ab")), Bytes({1, 2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'})},
        // A wide string of 3 characters takes 4 + 6 bytes after the type number.
        {ConstOperand(3, ConstDataWideString(u"xyz")),
         Bytes({1, 3, 0, 0, 0, 3, 0, 0, 0, 'x', 0, 'y', 0, 'z', 0})},
        {ConstOperand(4, "\x01\x80"s), Bytes({1, 4, 0, 0, 0, 0x01, 0x80})},
        {ConstOperand(8, ConstDataU32(7)), Bytes({1, 8, 0, 0, 0, 7, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        std::string s;
        ByteWriter w(s);
        ASSERT_TRUE(EncodeOperand(w, c.operand));
        EXPECT_EQ(s, c.bytes);
        // The size function has to agree with the bytes really written, since it computes the
        // length without a writer.
        EXPECT_EQ(EncodedOperandSize(c.operand), s.size());
        ByteReader r(s);
        InstrOperand back;
        // Decoding goes by kTypes alone: type 4 is a two-byte set, so exactly two bytes are taken
        // after the number. AtEnd then shows that nothing was left over.
        EXPECT_EQ(DecodeOperandBytes(r, kTypes, back), ErNoError);
        EXPECT_EQ(back, c.operand);
        EXPECT_TRUE(r.AtEnd());
    }
}

// Every opcode: encode, decode back to the same value, disassemble.
TEST(InstructionSet, RoundTripOfEveryOpcode) {
    // The number of a variable also tells its space: plain 1 prints as G1, while the helpers place
    // locals and parameters in ranges of their own, printed as L0 and P0.
    const InstrOperand l0 = VarOperand(LocalVarNumber(0)), g1 = VarOperand(1), p0 = VarOperand(ParamSlotNumber(0));
    // The quote inside the string makes the listing double it, as in Pascal source.
    const InstrOperand k = ConstOperand(1, ConstDataU32(42)), s = ConstOperand(2, ConstDataString("it's"));
    // The text includes jump targets, which count from the end of the instruction. For condgoto +4
    // the length is 1 + 4 + 5 = 10, so the target is 14, or 000E. The longer index operand of
    // condnotgoto gives 1 + 4 + 9 = 14, and so +0 reaches 000E too.
    struct Case { Instruction in; std::string text; };
    const Case cases[] = {
        {Make(OpAssign, {}, {l0, s}), "assign L0, 'it''s':T2"},
        {Make(OpCalculate, {CalcSub}, {g1, k}), "calc sub G1, 42:T1"},
        {Make(OpPush, {}, {k}), "push 42:T1"},
        {Make(OpPushVar, {}, {IndexOperand(1, 3)}), "pushvar G1[3]"},
        {Make(OpPop, {}), "pop"},
        {Make(OpCall, {7}), "call proc 7"},
        {Make(OpGoto, {uint32_t(-5)}), "goto -5 -> 0000"},
        {Make(OpCondGoto, {4}, {p0}), "condgoto +4 -> 000E, P0"},
        {Make(OpCondNotGoto, {0}, {VarIndexOperand(LocalVarNumber(1), LocalVarNumber(2))}),
         "condnotgoto +0 -> 000E, L1[L2]"},
        {Make(OpReturn, {}), "ret"},
        {Make(OpPushType, {9}), "pushtype T9"},
        {Make(OpCompare, {CompareNotEqual}, {l0, g1, k}), "compare <> L0, G1, 42:T1"},
        {Make(OpCallVar, {}, {VarOperand(StackBaseVarNumber)}), "callvar RA"},
        {Make(OpSetPointer, {}, {l0, g1}), "setptr L0, G1"},
        {Make(OpBooleanNot, {}, {l0}), "not L0"},
        {Make(OpNegate, {}, {ConstOperand(9, ConstDataFixed(uint64_t(-3), 8))}), "neg -3:T9"},
        {Make(OpSetFlag, {1}, {l0}), "setflag L0, invert"},
        {Make(OpFlagGoto, {2}), "flaggoto +2 -> 0007"},
        {Make(OpPushExceptionHandler, {NoHandlerPosition, 0, NoHandlerPosition, 3}), "try -, 0011, -, 0014"},
        {Make(OpPopExceptionHandler, {EndExceptBlock}), "endtry except"},
        {Make(OpIntegerNot, {}, {g1}), "inot G1"},
        {Make(OpSetPointerToCopy, {}, {l0, ConstOperand(5, ConstDataFloat(1.5L, BaseTypeExtended))}),
         "setptrcopy L0, 1.5:T5"},
        {Make(OpInc, {}, {g1}), "inc G1"},
        {Make(OpDec, {}, {ConstOperand(0, "\xFF"s)}), "dec 255:T0"},
        {Make(OpPopGoto, {1}), "popgoto +1 -> 0006"},
        {Make(OpPop2Goto, {uint32_t(-1)}), "pop2goto -1 -> 0004"},
        {Make(OpNop, {}), "nop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string bytes = Encode(c.in);
        EXPECT_EQ(bytes.size(), EncodedInstructionSize(c.in));
        size_t pos = 0;
        Instruction back;
        ASSERT_EQ(DecodeInstruction(bytes, pos, kTypes, back), ErNoError);
        EXPECT_EQ(pos, bytes.size());
        EXPECT_EQ(back, c.in);
        // The position passed is the one after the instruction, which the decoder has just stored
        // in pos. Passing the start would shift each printed target by the instruction's length.
        EXPECT_EQ(FormatInstruction(back, uint32_t(pos), kTypes), c.text);
    }
}

TEST(InstructionSet, JumpFieldOffsetPointsAtTheOffsetWord) {
    // The offset word follows the opcode byte, hence 1. An instruction without a jump gives 0,
    // which cannot be confused with a real field because byte 0 is the opcode.
    EXPECT_EQ(JumpFieldOffset(Make(OpGoto, {0})), 1u);
    EXPECT_EQ(JumpFieldOffset(Make(OpCondGoto, {0}, {VarOperand(1)})), 1u);  // the offset comes first
    EXPECT_EQ(JumpFieldOffset(Make(OpAssign, {}, {VarOperand(1), VarOperand(2)})), 0u);
    // Target of a conditional jump counts from after the operand.
    Instruction in = Make(OpCondGoto, {uint32_t(-10)}, {VarOperand(1)});
    std::string bytes = Encode(in);
    // The instruction is 1 + 4 + 5 = 10 bytes long, so an offset of -10 leads back to its own
    // start. Counting from the end of the offset word would give -5 instead.
    EXPECT_EQ(JumpTarget(uint32_t(bytes.size()), in.Words[0]), 0u);
}

TEST(InstructionSet, EncoderRefusesInstructionsThatDoNotMatchTheirRow) {
    // One writer serves all the refused calls, so the final check also catches an opcode byte
    // written before a later field was rejected.
    std::string s;
    ByteWriter w(s);
    EXPECT_FALSE(EncodeInstruction(w, Make(OpAssign, {}, {VarOperand(1)})));       // one operand short
    EXPECT_FALSE(EncodeInstruction(w, Make(OpCalculate, {256}, {VarOperand(1), VarOperand(2)})));  // byte field
    EXPECT_FALSE(EncodeInstruction(w, Make(TPSOpcode(10), {})));                    // no such opcode
    // The kind is overwritten after construction, because the operand helpers build just the four
    // kinds from 0 to 3.
    InstrOperand bad = VarOperand(1);
    bad.Kind = TPSOperandKind(4);
    EXPECT_FALSE(EncodeInstruction(w, Make(OpPush, {}, {bad})));
    EXPECT_TRUE(s.empty());
}

// The decoder's errors are the codes the executer records for such bytes.
TEST(InstructionSet, DecodeErrors) {
    // Most rows start with 2, a push, since its single operand follows the opcode at once: then
    // come the kind, the number and the value. Type 10 is the first number past the end of kTypes.
    // The setflag row shows a different field order from the jumps: its operand comes first and
    // the invert byte last, so the six bytes given hold a whole operand and lack the final byte.
    struct Case { const char* what; std::string bytes; TPSError error; };
    const Case cases[] = {
        {"empty body", "", ErOutOfRange},
        {"opcode 10", Bytes({10}), erInvalidOpcode},
        {"opcode 254", Bytes({254}), erInvalidOpcode},
        {"goto without offset", Bytes({6, 1, 0, 0}), ErOutOfRange},
        {"operand kind 4", Bytes({2, 4, 0, 0, 0, 0}), erInvalidOpcodeParameter},
        {"operand cut in its number", Bytes({2, 0, 1, 0}), ErOutOfRange},
        {"index operand without index", Bytes({2, 2, 1, 0, 0, 0, 1, 0}), ErOutOfRange},
        {"constant of an unknown type", Bytes({2, 1, 10, 0, 0, 0}), erInvalidType},
        {"record constant", Bytes({2, 1, 6, 0, 0, 0}), erInvalidType},
        {"variant constant", Bytes({2, 1, 7, 0, 0, 0}), erInvalidType},
        {"S32 constant cut", Bytes({2, 1, 1, 0, 0, 0, 1, 2, 3}), ErOutOfRange},
        {"string longer than the body", Bytes({2, 1, 2, 0, 0, 0, 5, 0, 0, 0, 'a'}), ErOutOfRange},
        {"wide string count overflow", Bytes({2, 1, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}), ErOutOfRange},
        {"set cut", Bytes({2, 1, 4, 0, 0, 0, 1}), ErOutOfRange},
        {"compare without its last operand", Bytes({12, 5, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0}), ErOutOfRange},
        {"try with three words", Bytes({19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ErOutOfRange},
        {"setflag without invert byte", Bytes({17, 0, 1, 0, 0, 0}), ErOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t pos = 0;
        Instruction in;
        EXPECT_EQ(DecodeInstruction(c.bytes, pos, kTypes, in), c.error);
        // A failed decode leaves the position at the start of the instruction, even if several
        // fields were read before the error. A caller can therefore report where the bad
        // instruction begins.
        EXPECT_EQ(pos, 0u);
    }
}

TEST(InstructionSet, DisassemblesABodyAndStopsAtBadBytes) {
    std::string body;
    ByteWriter w(body);
    // The addresses follow from the lengths: 5 for pushtype, 1 + 5 + 9 = 15 for assign, 6 for dec,
    // 7 for setflag and 5 for flaggoto. The jump ends at 0026, which is 38, and 38 - 23 = 15 gives
    // 000F. That lies inside the assign at 0005: a listing computes targets without requiring an
    // instruction to start there.
    EncodeInstruction(w, Make(OpPushType, {1}));
    EncodeInstruction(w, Make(OpAssign, {}, {VarOperand(LocalVarNumber(0)), ConstOperand(1, ConstDataU32(5))}));
    EncodeInstruction(w, Make(OpDec, {}, {VarOperand(LocalVarNumber(0))}));
    EncodeInstruction(w, Make(OpSetFlag, {0}, {VarOperand(LocalVarNumber(0))}));
    EncodeInstruction(w, Make(OpFlagGoto, {uint32_t(-23)}));
    EncodeInstruction(w, Make(OpReturn, {}));
    EXPECT_EQ(Disassemble(body, kTypes),
              "0000  pushtype T1\n"
              "0005  assign L0, 5:T1\n"
              "0014  dec L0\n"
              "001A  setflag L0\n"
              "0021  flaggoto -23 -> 000F\n"
              "0026  ret\n");
    // The body was 39 bytes long, so the bad byte sits at 0027. The listing keeps the lines before
    // it and ends with one line naming the error.
    body.push_back(char(10));
    EXPECT_EQ(Disassemble(body, kTypes).substr(Disassemble(body, kTypes).rfind("0027")), "0027  ?? Invalid Opcode\n");
}

TEST(InstructionSet, ConstantTexts) {
    struct Case { InstrOperand o; std::string text; };
    // A character that cannot stand between quotes closes them and is written as # with its
    // decimal code: line feed is #10 and 0x20AC is #8364. An empty string still prints its two
    // quotes. Set bytes appear as hex in storage order, and a procedure pointer as the number of
    // its procedure.
    const Case cases[] = {
        {ConstOperand(1, ConstDataU32(uint32_t(-7))), "-7:T1"},
        {ConstOperand(2, ConstDataString("a\nb")), "'a'#10'b':T2"},
        {ConstOperand(2, ConstDataString("")), "'':T2"},
        {ConstOperand(3, ConstDataWideString(u"\u20AC!")), "#8364'!':T3"},
        {ConstOperand(4, "\x05\xA0"s), "[05A0]:T4"},
        {ConstOperand(8, ConstDataU32(3)), "proc 3:T8"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatOperand(c.o, kTypes), c.text);
}
