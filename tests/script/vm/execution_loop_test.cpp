/*
 * Runs small hand-assembled programs through RunScript and checks the globals, status, stack and
 * recorded error they leave. Code is emitted one instruction at a time; forward jumps and try
 * statements get zeros first and are patched once their targets are known. The finished bodies go
 * into an image, which is loaded and run. Calls use procedure numbers, handed out in the order
 * procedures are added, native ones included, so that order must match the numbers written into
 * the code. Globals are the usual witness: a block sets or bumps one, and its final value shows
 * whether or how often the block ran.
 */
#include "script/vm/execution_loop.h"

#include "core/exceptions.h"
#include "script/vm/instruction_set.h"
#include "tests/script/vm/code_builder.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Stores the bit pattern of v, so a negative constant keeps its value when read back as S32: -1
// travels as 4294967295.
InstrOperand S32Const(uint32_t type, int32_t v) { return ConstOperand(type, ConstDataU32(uint32_t(v))); }

// A program under construction: a few types, S32 globals G0..G3 and an
// executer to run it on.
class LoopTest : public ::testing::Test {
protected:
    // Must stay the first member: the type numbers below are initialised by calls on it, in
    // declaration order.
    ImageBuilder b;
    uint32_t tU8 = b.AddType(BaseTypeU8);
    uint32_t tS32 = b.AddType(BaseTypeS32);
    uint32_t tPtr = b.AddType(BaseTypePointer);
    uint32_t tStr = b.AddType(BaseTypeAString);
    TPSExec exec;

    LoopTest() {
        // These take global numbers 0 to 3, so a global added by a test starts at 4.
        for (int i = 0; i < 4; ++i) b.AddVar(tS32);
    }
    InstrOperand C(int32_t v) const { return S32Const(tS32, v); }
    // Returns the number of the new procedure. It is 0 when nothing was added before; after a
    // Native call or an earlier AddScriptProc it is higher.
    uint32_t Main(const CodeBuilder& c) { return b.AddScriptProc("!MAIN", "-1", c.Code()); }
    // Builds the image from what b holds now, so procedures, types and globals must be added
    // before. The ASSERT leaves just this function, not the test that called it.
    void Load(uint32_t mainProc) {
        b.SetMainProc(mainProc);
        ASSERT_TRUE(exec.LoadByteCode(b.Build())) << int(exec.ExceptionCode());
    }
    // Reads from the fixture's own exec; tests that run a separate executer need their own reader.
    int32_t G(uint32_t i) { return LoadValue<int32_t>(ItemData(exec.GetGlobalVarItem(i))); }
    // A native routine the program imports by name.
    uint32_t Native(const std::string& name, TPSProcPtr handler) {
        // Registers before the image is loaded, since the import is bound by name during the load.
        // The returned number is what OpCall takes.
        exec.RegisterNativeFunction(name, std::move(handler));
        return b.AddNativeProcByName(name);
    }
};

TEST_F(LoopTest, LoopsJumpsAndEndsLoadedWithEmptyStack) {
    // G1 := 0; for G0 := 1 to 100 do G1 := G1 + G0  (with a flag jump)
    CodeBuilder c;
    c.Emit(OpAssign, {}, {VarOperand(0), C(1)});
    c.Emit(OpPushType, {tU8});  // L0: the loop condition
    uint32_t top = c.Pos();
    // L0 becomes 1 while G0 <= 100. The jump behind it leaves the loop once L0 is 0, which happens
    // when G0 has reached 101.
    c.Emit(OpCompare, {CompareLessEqual}, {VarOperand(LocalVarNumber(0)), VarOperand(0), C(100)});
    uint32_t exit = c.Emit(OpCondNotGoto, {0}, {VarOperand(LocalVarNumber(0))});
    c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), VarOperand(0)});
    c.Emit(OpInc, {}, {VarOperand(0)});
    c.Emit(OpSetFlag, {1}, {VarOperand(LocalVarNumber(0))});  // flag := not (cond) = false
    // The flag is false on each pass that gets here, so this jump is not taken. Were it taken, the
    // loop would end after the first pass with G1 = 1 and not 5050.
    uint32_t never = c.Emit(OpFlagGoto, {0});
    uint32_t back = c.Emit(OpGoto, {0});
    uint32_t done = c.Pos();
    c.Emit(OpReturn);
    c.PatchJump(exit, done);
    c.PatchJump(never, done);
    c.PatchJump(back, top);
    Load(Main(c));

    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(G(1), 5050);
    EXPECT_EQ(exec.Status(), isLoaded);
    // L0 is not popped by the script; the return of the main procedure clears it away.
    EXPECT_EQ(exec.RunStack().Count(), 0u);
    // A second run starts the main procedure again on the globals as left.
    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(G(1), 5050 + 5050);
}

TEST_F(LoopTest, ByteInterpreterCountsItsInstructionsOnlyWhenAsked) {
    // for G0 := 1 to 100 do G1 := G1 + G0 (G1 starts at 0): 2 instructions
    // before the loop, 5 per pass, 3 for the last test and the return.
    CodeBuilder c;
    c.Emit(OpAssign, {}, {VarOperand(0), C(1)});
    c.Emit(OpPushType, {tU8});
    uint32_t top = c.Pos();
    c.Emit(OpCompare, {CompareLessEqual}, {VarOperand(LocalVarNumber(0)), VarOperand(0), C(100)});
    uint32_t exit = c.Emit(OpCondNotGoto, {0}, {VarOperand(LocalVarNumber(0))});
    c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), VarOperand(0)});
    c.Emit(OpInc, {}, {VarOperand(0)});
    uint32_t back = c.Emit(OpGoto, {0});
    c.PatchJump(exit, c.Pos());
    c.Emit(OpReturn);
    c.PatchJump(back, top);
    const uint32_t main = Main(c);
    // Assign and push type; then compare, conditional jump, calculate, inc and goto on each of 100
    // passes; then compare, conditional jump and return: 505 in all.
    const uint64_t all = 2 + 5 * 100 + 3;

    struct Case {
        bool counting, bytesOnly;
    };
    for (Case k : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string("counting ") + (k.counting ? "on" : "off") +
                     (k.bytesOnly ? ", byte interpreter" : ", fast tier"));
        // Loading again gives fresh globals. Without it G1 would go on from the 5050 of the case
        // before.
        Load(main);
        SetTierStats(k.counting);
        SetByteInterpreterOnly(k.bytesOnly);
        EXPECT_TRUE(exec.RunScript());
        // The switches are free functions and not part of exec, so they are put back before the
        // checks and do not carry over into other tests.
        SetByteInterpreterOnly(false);
        // Read while counting is still switched on; the checks below then use this copy.
        const uint64_t counted = ByteInterpreterSteps();
        SetTierStats(false);
        EXPECT_EQ(G(1), 5050);
        if (!k.counting)
            EXPECT_EQ(counted, 0u);
        else if (k.bytesOnly)
            EXPECT_EQ(counted, all);
        else
            EXPECT_LT(counted, all);  // the fast tier runs the loop uncounted
    }
}

struct EndCase {
    const char* name;
    std::string code;
    TPSError error;
    // The place expected in ExceptionPos: the offset the reading had reached in the body, not the
    // start of the failing instruction.
    uint32_t position;
};

TEST_F(LoopTest, BadBodiesEndPausedWithTheErrorAndItsPlace) {
    // Raw bytes, because these bodies are malformed. Strings with zero bytes need an explicit
    // length, or they would end at the first zero. Positions count what was read: the truncated
    // jump has 2 of its 4 target bytes, the refused read does not move, and the position stays 1
    // behind the opcode. The access to global 9 is read in full, 1 opcode byte and 5 operand
    // bytes, before 9 is found too high, so its position is 6.
    const std::vector<EndCase> cases = {
        {"runs off the end", std::string(1, char(OpNop)), ErOutOfRange, 1},
        {"invalid opcode", std::string(1, char(27)), erInvalidOpcode, 1},
        {"truncated jump", std::string("\x06\x01\x00", 3), ErOutOfRange, 1},
        {"operand kind 4", std::string("\x17\x04\x00\x00\x00\x00", 6), erInvalidOpcodeParameter, 6},
        {"global out of range", std::string("\x17\x00\x09\x00\x00\x00", 6), erOutOfGlobalVarsRange, 6},
        {"pop on empty stack", std::string(1, char(OpPop)), erOutOfStackRange, 1},
        {"call beyond the procedures", std::string("\x05\x63\x00\x00\x00", 5), erOutOfProcRange, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so that each image holds one main procedure on top of the shared
        // types and globals.
        ImageBuilder one = b;
        uint32_t main = one.AddScriptProc("!MAIN", "-1", c.code);
        one.SetMainProc(main);
        TPSExec e;
        ASSERT_TRUE(e.LoadByteCode(one.Build()));
        EXPECT_FALSE(e.RunScript());
        EXPECT_EQ(e.ExceptionCode(), c.error);
        EXPECT_EQ(e.ExceptionProcNo(), main);
        EXPECT_EQ(e.ExceptionPos(), c.position);
        EXPECT_EQ(e.Status(), isPaused);
        // The error left the executer paused with its stack in place; the stop brings it back to
        // loaded and empties the stack.
        e.StopExecution();
        EXPECT_EQ(e.Status(), isLoaded);
        EXPECT_EQ(e.RunStack().Count(), 0u);
    }
}

TEST_F(LoopTest, CallsPassParametersResultsAndVarParameters) {
    // function Add(a, b: Integer): Integer; stack: b, a, result, return address
    CodeBuilder add;
    // Parameter slots count down from the return address: 0 is the result, 1 is a, 2 is b. With a
    // = 12 and b = 30 the result becomes 12 here and 42 with the next instruction.
    add.Emit(OpAssign, {}, {VarOperand(ParamSlotNumber(0)), VarOperand(ParamSlotNumber(1))});
    add.Emit(OpCalculate, {CalcAdd}, {VarOperand(ParamSlotNumber(0)), VarOperand(ParamSlotNumber(2))});
    add.Emit(OpReturn);
    uint32_t addNo = b.AddScriptProc("ADD", "-1", add.Code());
    // procedure Bump(var x: Integer)
    CodeBuilder bump;
    // A procedure without a result has its last parameter in slot 0. The caller pushed a
    // reference, so the increment changes the caller's variable.
    bump.Emit(OpInc, {}, {VarOperand(ParamSlotNumber(0))});
    bump.Emit(OpReturn);
    uint32_t bumpNo = b.AddScriptProc("BUMP", "-1", bump.Code());

    CodeBuilder m;
    m.Emit(OpPush, {}, {C(30)});
    m.Emit(OpPush, {}, {C(12)});
    // The caller makes room for the result, on top of the parameters.
    m.Emit(OpPushType, {tS32});
    m.Emit(OpCall, {addNo});
    // Seen from main, the pushed values are locals 0 to 2: 30, 12 and the result. It has to be
    // fetched before the three pops remove them.
    m.Emit(OpAssign, {}, {VarOperand(0), VarOperand(LocalVarNumber(2))});
    m.Emit(OpPop);
    m.Emit(OpPop);
    m.Emit(OpPop);
    m.Emit(OpAssign, {}, {VarOperand(1), C(41)});
    // Pushes a reference to G1, not its value; with OpPush the callee would raise a copy and G1
    // would stay 41.
    m.Emit(OpPushVar, {}, {VarOperand(1)});
    m.Emit(OpCall, {bumpNo});
    m.Emit(OpPop);
    m.Emit(OpReturn);
    Load(Main(m));

    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(G(0), 42);
    EXPECT_EQ(G(1), 42);
    EXPECT_EQ(exec.RunStack().Count(), 0u);
}

TEST_F(LoopTest, RecursionFiveThousandDeep) {
    // procedure Rec(n: Integer); begin if n > 0 then Rec(n - 1); Inc(G0); end;
    CodeBuilder r;
    // L0 of this call, for the comparison. It lies above the return address and goes away with the
    // frame when the procedure returns.
    r.Emit(OpPushType, {tU8});
    r.Emit(OpCompare, {CompareGreater}, {VarOperand(LocalVarNumber(0)), VarOperand(ParamSlotNumber(0)), C(0)});
    uint32_t skip = r.Emit(OpCondNotGoto, {0}, {VarOperand(LocalVarNumber(0))});
    // Pushes a copy of n as L1, and the subtraction then turns that copy into the argument n - 1.
    // The caller's own n is not changed.
    r.Emit(OpPush, {}, {VarOperand(ParamSlotNumber(0))});
    r.Emit(OpCalculate, {CalcSub}, {VarOperand(LocalVarNumber(1)), C(1)});
    r.Emit(OpCall, {1});  // Rec is procedure 1 (main is 0)
    r.Emit(OpPop);
    r.PatchJump(skip, r.Pos());
    // Reached by each level, including the one with n = 0 that skips the call. Levels 5000 down to
    // 0 make 5001 increments.
    r.Emit(OpInc, {}, {VarOperand(0)});
    r.Emit(OpReturn);

    CodeBuilder m;
    m.Emit(OpPush, {}, {C(5000)});
    m.Emit(OpCall, {1});
    m.Emit(OpPop);
    m.Emit(OpReturn);
    uint32_t main = Main(m);
    // The code above calls procedure 1 by a fixed number, so main has to be added first; the
    // assertion catches a change of order.
    ASSERT_EQ(b.AddScriptProc("REC", "-1", r.Code()), 1u);
    Load(main);

    EXPECT_TRUE(exec.RunScript()) << exec.LastError().Text();
    EXPECT_EQ(G(0), 5001);
}

TEST_F(LoopTest, RunawayRecursionIsOutOfStackRangeNotACrash) {
    CodeBuilder r;
    // Calls itself with no condition, so each level leaves a return address behind and the stack
    // grows until its limit.
    r.Emit(OpCall, {1});
    r.Emit(OpReturn);
    CodeBuilder m;
    m.Emit(OpCall, {1});
    m.Emit(OpReturn);
    uint32_t main = Main(m);
    b.AddScriptProc("FOREVER", "-1", r.Code());
    Load(main);

    EXPECT_FALSE(exec.RunScript());
    EXPECT_EQ(exec.ExceptionCode(), erOutOfStackRange);
    EXPECT_EQ(exec.ExceptionProcNo(), 1u);
    EXPECT_EQ(exec.Status(), isPaused);
    EXPECT_GT(exec.RunStack().Count(), 10000u);  // the stacks stay as they were
    exec.StopExecution();
    EXPECT_EQ(exec.Status(), isLoaded);
    EXPECT_EQ(exec.RunStack().Count(), 0u);
}

TEST_F(LoopTest, ExceptBlockTakesAnErrorWithTheStackTrimmed) {
    uint32_t seen = 0;
    // Added before main and therefore procedure 0. It notes the stack count as a native routine
    // called from the except block sees it.
    uint32_t probe = Native("PROBE", [&](TPSExec& e, TPSExternalProcRec&, TPSStack&, TPSStack& stack) {
        seen = stack.Count();
        (void)e;
        return true;
    });
    // try  push; push; G0 := G0 div 0  except  PROBE; G1 := 1  end; G2 := 2
    CodeBuilder c;
    // Pushed before the try statement, so this value must survive the error. The two pushed inside
    // are dropped: the count goes from 3 back to 1, which is what PROBE records.
    c.Emit(OpPushType, {tS32});
    uint32_t tryAt = c.Emit(OpPushExceptionHandler, {0, 0, 0, 0});
    c.Emit(OpPushType, {tS32});
    c.Emit(OpPushType, {tS32});
    c.Emit(OpCalculate, {CalcDiv}, {VarOperand(0), C(0)});
    // Reached only when the body ends without an error; here the division leaves the block before
    // it.
    c.Emit(OpPopExceptionHandler, {EndTryBlock});
    uint32_t exceptPos = c.Pos();
    c.Emit(OpCall, {probe});
    c.Emit(OpAssign, {}, {VarOperand(1), C(1)});
    c.Emit(OpPopExceptionHandler, {EndExceptBlock});
    uint32_t end = c.Pos();
    c.Emit(OpAssign, {}, {VarOperand(2), C(2)});
    c.Emit(OpReturn);
    // The positions after the statement's own are finally, except, second finally and end, with
    // NoHandlerPosition for a block that is not there.
    c.PatchTry(tryAt, NoHandlerPosition, exceptPos, NoHandlerPosition, end);
    Load(Main(c));

    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(G(1), 1);
    EXPECT_EQ(G(2), 2);
    // An error taken by an except block is cleared when the block ends, so the run counts as
    // successful.
    EXPECT_EQ(exec.ExceptionCode(), ErNoError);
    EXPECT_EQ(exec.Status(), isLoaded);
}

TEST_F(LoopTest, FinallyRunsThenTheErrorOfACalleeTravelsOn) {
    CodeBuilder bad;
    bad.Emit(OpNop);
    // Fails in the callee, which has no handler of its own, so the error has to go up to the try
    // statement in main.
    bad.Emit(OpCalculate, {CalcMod}, {VarOperand(0), C(0)});
    bad.Emit(OpReturn);
    CodeBuilder c;
    uint32_t tryAt = c.Emit(OpPushExceptionHandler, {0, 0, 0, 0});
    c.Emit(OpCall, {1});
    c.Emit(OpPopExceptionHandler, {EndTryBlock});
    uint32_t fin = c.Pos();
    c.Emit(OpAssign, {}, {VarOperand(1), C(7)});
    // Ends the block and raises the waiting error again, since a finally block does not handle it.
    // Without an error, control would go on at the end position.
    c.Emit(OpPopExceptionHandler, {EndFinallyBlock});
    uint32_t end = c.Pos();
    c.Emit(OpAssign, {}, {VarOperand(2), C(9)});
    c.Emit(OpReturn);
    c.PatchTry(tryAt, fin, NoHandlerPosition, NoHandlerPosition, end);
    uint32_t main = Main(c);
    ASSERT_EQ(b.AddScriptProc("BAD", "-1", bad.Code()), 1u);
    std::vector<TPSError> told;
    exec.OnException = [&](TPSExec&, TPSError code, const std::string&, const std::exception_ptr&, uint32_t,
                           uint32_t) { told.push_back(code); };
    Load(main);

    EXPECT_FALSE(exec.RunScript());
    EXPECT_EQ(G(1), 7);  // the finally block ran
    EXPECT_EQ(G(2), 0);  // the code after the try statement did not
    EXPECT_EQ(exec.ExceptionCode(), ErDivideByZero);
    // The place of the first raise is kept: procedure 1, where the modulo failed, not main, where
    // the error was raised again.
    EXPECT_EQ(exec.ExceptionProcNo(), 1u);
    // The calculate instruction is 1 byte opcode, 1 byte operation, 5 bytes for the variable and 9
    // for the constant. Together with the nop the position is 17.
    EXPECT_EQ(exec.ExceptionPos(), 1u + 1 + 1 + 5 + 9);  // nop, then the whole calculate instruction
    EXPECT_EQ(exec.Status(), isPaused);
    EXPECT_EQ(told, std::vector<TPSError>{ErDivideByZero});  // the re-raise does not tell again
}

TEST_F(LoopTest, ReturnInsideTryRunsFinallyFirstEvenWhenItCallsATryStatement) {
    // procedure Inner; try Inc(G3) finally Inc(G3) end;
    CodeBuilder inner;
    uint32_t iTry = inner.Emit(OpPushExceptionHandler, {0, 0, 0, 0});
    // G3 goes to 1 in the body and to 2 in the finally block, so a final 2 shows that both parts
    // ran once.
    inner.Emit(OpInc, {}, {VarOperand(3)});
    inner.Emit(OpPopExceptionHandler, {EndTryBlock});
    uint32_t iFin = inner.Pos();
    inner.Emit(OpInc, {}, {VarOperand(3)});
    inner.Emit(OpPopExceptionHandler, {EndFinallyBlock});
    uint32_t iEnd = inner.Pos();
    inner.Emit(OpReturn);
    inner.PatchTry(iTry, iFin, NoHandlerPosition, NoHandlerPosition, iEnd);
    // procedure Outer; try G0 := 1; Exit; G0 := 2 finally Inner; Inc(G1) end; G0 := 3;
    CodeBuilder outer;
    uint32_t oTry = outer.Emit(OpPushExceptionHandler, {0, 0, 0, 0});
    outer.Emit(OpAssign, {}, {VarOperand(0), C(1)});
    // A return inside the try body is held back: the finally block runs first and the return is
    // completed at its end. Neither the assignment of 2 nor that of 3 is reached, so G0 stays 1.
    outer.Emit(OpReturn);
    outer.Emit(OpAssign, {}, {VarOperand(0), C(2)});
    outer.Emit(OpPopExceptionHandler, {EndTryBlock});
    uint32_t oFin = outer.Pos();
    // Enters and leaves a whole try statement while Outer's return is still waiting. The end of
    // Inner's finally block must finish Inner's statement alone, or G1 would miss its increment.
    outer.Emit(OpCall, {2});
    outer.Emit(OpInc, {}, {VarOperand(1)});
    outer.Emit(OpPopExceptionHandler, {EndFinallyBlock});
    uint32_t oEnd = outer.Pos();
    outer.Emit(OpAssign, {}, {VarOperand(0), C(3)});
    outer.Emit(OpReturn);
    outer.PatchTry(oTry, oFin, NoHandlerPosition, NoHandlerPosition, oEnd);

    CodeBuilder m;
    m.Emit(OpCall, {1});
    // Shows that the delayed return of Outer came back to its caller.
    m.Emit(OpAssign, {}, {VarOperand(2), C(5)});
    m.Emit(OpReturn);
    uint32_t main = Main(m);
    // Outer and Inner are called by the fixed numbers 1 and 2, so they must be added in this order
    // after main.
    ASSERT_EQ(b.AddScriptProc("OUTER", "-1", outer.Code()), 1u);
    ASSERT_EQ(b.AddScriptProc("INNER", "-1", inner.Code()), 2u);
    Load(main);

    EXPECT_TRUE(exec.RunScript()) << exec.LastError().Text();
    EXPECT_EQ(G(0), 1);
    EXPECT_EQ(G(1), 1);
    EXPECT_EQ(G(2), 5);
    EXPECT_EQ(G(3), 2);
    EXPECT_TRUE(exec.ExceptionHandlers().empty());
}

// try <body> except G1 += 1; <exceptTail> finally G2 += 1 end; G3 := 1
struct TryExceptFinally {
    CodeBuilder c;
    // Emits the whole body including the return. The operand one must be the S32 constant 1; it is
    // passed in because this struct has no access to the fixture's types.
    void Build(const std::function<void(CodeBuilder&)>& body, const std::function<void(CodeBuilder&)>& exceptTail,
               InstrOperand one) {
        uint32_t at = c.Emit(OpPushExceptionHandler, {0, 0, 0, 0});
        body(c);
        c.Emit(OpPopExceptionHandler, {EndTryBlock});
        uint32_t exc = c.Pos();
        // Counts the entry into the except block before the tail runs, so a tail that fails is
        // still counted once.
        c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), one});
        exceptTail(c);
        c.Emit(OpPopExceptionHandler, {EndExceptBlock});
        uint32_t fin2 = c.Pos();
        // Reached from the try body without an error, from the except block when it ends, and on
        // the way out when the except block fails.
        c.Emit(OpCalculate, {CalcAdd}, {VarOperand(2), one});
        c.Emit(OpPopExceptionHandler, {EndSecondFinallyBlock});
        uint32_t end = c.Pos();
        // Runs if no error is waiting after the finally block, so G3 tells a completed statement
        // from one that was left by an error.
        c.Emit(OpAssign, {}, {VarOperand(3), one});
        c.Emit(OpReturn);
        c.PatchTry(at, NoHandlerPosition, exc, fin2, end);
    }
};

TEST_F(LoopTest, TryExceptFinallyRunsEachBlockOnceAndRaisesFromExcept) {
    struct Case {
        const char* name;
        bool failInBody, failInExcept;
        bool result;
        int32_t excepts, finallies, after;
    };
    // The last three numbers are the expected G1, G2 and G3. G2 is 1 in each case: the finally
    // block runs exactly once, whether or not the body or the except block fails.
    const Case cases[] = {
        {"no error", false, false, true, 0, 1, 1},
        {"error handled", true, false, true, 1, 1, 1},
        {"error raised again in except", true, true, false, 1, 1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ImageBuilder one = b;
        auto fault = [this](CodeBuilder& c) { c.Emit(OpCalculate, {CalcDiv}, {VarOperand(0), C(0)}); };
        auto nothing = [](CodeBuilder& c) { c.Emit(OpNop); };
        TryExceptFinally t;
        // The two lambdas have different types, so one arm is turned into a std::function to give
        // the conditional a common type.
        t.Build(k.failInBody ? std::function<void(CodeBuilder&)>(fault) : nothing,
                k.failInExcept ? std::function<void(CodeBuilder&)>(fault) : nothing, C(1));
        one.SetMainProc(one.AddScriptProc("!MAIN", "-1", t.c.Code()));
        TPSExec e;
        ASSERT_TRUE(e.LoadByteCode(one.Build()));
        EXPECT_EQ(e.RunScript(), k.result);
        auto g = [&](uint32_t i) { return LoadValue<int32_t>(ItemData(e.GetGlobalVarItem(i))); };
        EXPECT_EQ(g(1), k.excepts);
        EXPECT_EQ(g(2), k.finallies);
        EXPECT_EQ(g(3), k.after);
        EXPECT_EQ(e.ExceptionCode(), k.result ? ErNoError : ErDivideByZero);
    }
}

TEST_F(LoopTest, StopFromTheLineHookLetsThatInstructionRun) {
    CodeBuilder c;
    uint32_t top = c.Emit(OpInc, {}, {VarOperand(0)});
    uint32_t back = c.Emit(OpGoto, {0});
    c.PatchJump(back, top);
    Load(Main(c));
    int calls = 0;
    // The hook captures nothing; it reaches the counter through Id, which must hold this int
    // pointer as long as the hook may be called.
    exec.Id = &calls;
    exec.OnRunLine = [](TPSExec& e) {
        if (++*static_cast<int*>(e.Id) == 9) e.StopExecution();  // the 9th instruction (an inc) still runs
    };
    // A stop is not an error, so the run still gives true. Calls 1, 3, 5, 7 and 9 come before an
    // inc and the even ones before the goto, which makes G0 = 5.
    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(calls, 9);
    EXPECT_EQ(G(0), 5);
    EXPECT_EQ(exec.Status(), isLoaded);
    EXPECT_EQ(exec.RunStack().Count(), 0u);
}

TEST_F(LoopTest, PauseKeepsThePlaceAndALaterRunResumes) {
    CodeBuilder c;
    c.Emit(OpPushType, {tS32});
    for (int i = 0; i < 4; ++i) c.Emit(OpInc, {}, {VarOperand(0)});
    c.Emit(OpReturn);
    Load(Main(c));
    int calls = 0;
    exec.Id = &calls;
    exec.OnRunLine = [](TPSExec& e) {
        // The third call comes before the second inc, and that instruction still runs before the
        // pause takes effect: G0 is 2, not 1.
        if (++*static_cast<int*>(e.Id) == 3) e.PauseExecution();
    };
    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(exec.Status(), isPaused);
    EXPECT_EQ(G(0), 2);
    // The pushed value is still there: unlike a stop, a pause leaves the stack as it is.
    EXPECT_EQ(exec.RunStack().Count(), 1u);
    // Goes on with the two increments that are left. Starting over would add four to the 2 and
    // give 6.
    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(G(0), 4);
    // The main procedure's return gives back the status the resuming call
    // found.
    EXPECT_EQ(exec.Status(), isPaused);
}

TEST_F(LoopTest, NativeFailuresBecomeRecordedErrors) {
    struct Case {
        const char* name;
        std::function<bool()> body;
        TPSError code;
        std::string param;
    };
    // One row for each way a native routine can fail. The text is kept for a general and an engine
    // exception; the two arithmetic ones are told by their code alone, and a thrown int has no
    // message to keep.
    const std::vector<Case> cases = {
        {"false result", [] { return false; }, erCouldNotCallProc, ""},
        {"integer division", []() -> bool { throw EDivByZero("x"); }, ErDivideByZero, ""},
        {"float fault", []() -> bool { throw EMathError("x"); }, ErMathError, ""},
        {"other exception", []() -> bool { throw Exception("boom"); }, erException, "boom"},
        {"foreign object", []() -> bool { throw 42; }, erException, ""},
        {"engine exception", []() -> bool { throw EPSException("custom", nullptr, 5, 6); }, erCustomError, "custom"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TPSExec e;
        e.RegisterNativeFunction("N", [&](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return k.body(); });
        ImageBuilder one = b;
        uint32_t n = one.AddNativeProcByName("N");
        CodeBuilder c;
        c.Emit(OpCall, {n});
        c.Emit(OpReturn);
        one.SetMainProc(one.AddScriptProc("!MAIN", "-1", c.Code()));
        ASSERT_TRUE(e.LoadByteCode(one.Build()));
        EXPECT_FALSE(e.RunScript());
        EXPECT_EQ(e.ExceptionCode(), k.code);
        EXPECT_EQ(e.ExceptionString(), k.param);
        EXPECT_EQ(e.Status(), isPaused);
        // The engine exception carries its own procedure number and position, and these win over
        // the place of the call. Procedure 5 does not exist in this image, so the 5 can come from
        // nowhere else.
        if (k.code == erCustomError) {
            EXPECT_EQ(e.ExceptionProcNo(), 5u);
            EXPECT_EQ(e.ExceptionPos(), 6u);
        }
    }
}

TEST_F(LoopTest, NativeFailureInsideAnExceptBlockIsStillAnError) {
    uint32_t n = Native("N", [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return false; });
    TryExceptFinally t;
    // The body fails first, which leads into the except block, and there the call of N fails as
    // well. The recorded error is then the later one, erCouldNotCallProc, not the division.
    t.Build([this](CodeBuilder& c) { c.Emit(OpCalculate, {CalcDiv}, {VarOperand(0), C(0)}); },
            [n](CodeBuilder& c) { c.Emit(OpCall, {n}); }, C(1));
    Load(Main(t.c));
    EXPECT_FALSE(exec.RunScript());
    EXPECT_EQ(exec.ExceptionCode(), erCouldNotCallProc);
    EXPECT_EQ(G(3), 0);
}

TEST_F(LoopTest, RunScriptRefusesToReenterARunningExecuter) {
    // Starts as true, so the false checked below must come from the refused call.
    bool inner = true;
    uint32_t n = Native("REENTER", [&](TPSExec& e, TPSExternalProcRec&, TPSStack&, TPSStack&) {
        inner = e.RunScript();
        return true;
    });
    CodeBuilder c;
    c.Emit(OpCall, {n});
    c.Emit(OpReturn);
    Load(Main(c));
    // The refused inner call must not disturb the outer run, which ends normally.
    EXPECT_TRUE(exec.RunScript());
    EXPECT_FALSE(inner);
    EXPECT_EQ(exec.Status(), isLoaded);
}

TEST_F(LoopTest, ProceduralValuesCallScriptProcedures) {
    uint32_t tProc = b.AddProcPtr("-1");
    b.AddVar(tProc);  // G4
    CodeBuilder p;
    p.Emit(OpInc, {}, {VarOperand(0)});
    p.Emit(OpReturn);
    CodeBuilder m;
    // A procedural value holds a procedure number; 1 is P, added right after main.
    m.Emit(OpAssign, {}, {VarOperand(4), ConstOperand(tProc, ConstDataU32(1))});
    m.Emit(OpCallVar, {}, {VarOperand(4)});
    m.Emit(OpCallVar, {}, {VarOperand(4)});
    // The number 0 stands for an unassigned value, although it is also main's number here: the
    // call fails instead of starting main again. G0 = 2 comes from the two calls before.
    m.Emit(OpAssign, {}, {VarOperand(4), ConstOperand(tProc, ConstDataU32(0))});
    m.Emit(OpCallVar, {}, {VarOperand(4)});
    m.Emit(OpReturn);
    uint32_t main = Main(m);
    ASSERT_EQ(b.AddScriptProc("P", "-1", p.Code()), 1u);
    Load(main);
    EXPECT_FALSE(exec.RunScript());
    EXPECT_EQ(G(0), 2);
    EXPECT_EQ(exec.ExceptionCode(), erNullPointerException);  // an unassigned procedural value
}

TEST_F(LoopTest, IndexedOperandsReachFieldsAndElements) {
    uint32_t tRec = b.AddRecord({tU8, tS32});
    uint32_t tArr = b.AddStaticArray(tS32, 3);
    b.AddVar(tRec);  // G4
    b.AddVar(tArr);  // G5
    CodeBuilder c;
    // Field 1 of the record G4, its S32; fields count from 0.
    c.Emit(OpAssign, {}, {IndexOperand(4, 1), C(11)});
    c.Emit(OpAssign, {}, {VarOperand(0), C(2)});
    // The index is taken from global 0, which holds 2: the last of the three elements of G5.
    c.Emit(OpAssign, {}, {VarIndexOperand(5, 0), C(22)});
    c.Emit(OpAssign, {}, {VarOperand(1), IndexOperand(4, 1)});
    c.Emit(OpAssign, {}, {VarOperand(2), VarIndexOperand(5, 0)});
    c.Emit(OpAssign, {}, {VarOperand(0), C(-1)});
    c.Emit(OpAssign, {}, {VarOperand(3), VarIndexOperand(5, 0)});  // index -1 is 4294967295: out of range
    c.Emit(OpReturn);
    Load(Main(c));
    EXPECT_FALSE(exec.RunScript());
    // Assignments made before the failing instruction stay in the globals, so both reads can be
    // checked after the failed run.
    EXPECT_EQ(G(1), 11);
    EXPECT_EQ(G(2), 22);
    EXPECT_EQ(exec.ExceptionCode(), ErOutOfRange);
}

}  // namespace
