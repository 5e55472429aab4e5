// The fast tier on hand-made bodies the compiler never writes: jumps into
// the middle of a fused group, frames whose shapes disagree where paths
// meet, pops below the frame, jumps into an instruction, loop back edges of
// every form. Each body runs on the byte interpreter and on the fast tier,
// and the end states must agree.
#include "script/vm/execution_loop.h"

#include "script/vm/fast_code.h"
#include "script/vm/instruction_set.h"
#include "tests/script/vm/code_builder.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

InstrOperand S32Const(uint32_t type, int32_t v) { return ConstOperand(type, ConstDataU32(uint32_t(v))); }

struct TierRun {
    bool result = false;
    TPSStatus status = isNotLoaded;
    TPSError code = ErNoError;
    uint32_t proc = 0, position = 0;
    std::vector<int32_t> globals;
    std::vector<uint8_t> stackTypes;
    bool operator==(const TierRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TierRun& r) {
    out << "result " << r.result << " status " << int(r.status) << " error " << int(r.code) << " at " << r.proc << ":"
        << r.position << " globals";
    for (int32_t g : r.globals) out << " " << g;
    out << " stack";
    for (uint8_t t : r.stackTypes) out << " " << int(t);
    return out;
}

// A program of S32 globals G0..G3 and a few types, run in either tier.
class FastTierImage : public ::testing::Test {
protected:
    ImageBuilder b;
    uint32_t tU8 = b.AddType(BaseTypeU8);
    uint32_t tS32 = b.AddType(BaseTypeS32);
    uint32_t tPtr = b.AddType(BaseTypePointer);
    uint32_t tArr = b.AddStaticArray(tS32, 4);

    FastTierImage() {
        for (int i = 0; i < 4; ++i) b.AddVar(tS32);
        b.AddVar(tArr);  // G4
    }
    InstrOperand C(int32_t v) const { return S32Const(tS32, v); }
    static InstrOperand L(uint32_t n) { return VarOperand(LocalVarNumber(n)); }

    TierRun Run(const std::string& main, bool bytes, std::string* listing = nullptr) {
        ImageBuilder one = b;
        one.SetMainProc(one.AddScriptProc("!MAIN", "-1", main));
        SetByteInterpreterOnly(bytes);
        TPSExec exec;
        EXPECT_TRUE(exec.LoadByteCode(one.Build()));
        TierRun r;
        r.result = exec.RunScript();
        SetByteInterpreterOnly(false);
        r.status = exec.Status();
        r.code = exec.ExceptionCode();
        r.proc = exec.ExceptionProcNo();
        r.position = exec.ExceptionPos();
        for (uint32_t i = 0; i < 4; ++i) r.globals.push_back(LoadValue<int32_t>(ItemData(exec.GetGlobalVarItem(i))));
        for (uint32_t i = 0; i < exec.RunStack().Count(); ++i)
            r.stackTypes.push_back(exec.RunStack().ValueAt(i)->FType->BaseType);
        auto* proc = static_cast<TPSInternalProcRec*>(exec.GetProcRecord(exec.MainProcNo()));
        if (listing && proc->Translation) *listing = DisassembleTranslation(*proc->Translation);
        return r;
    }
    // Runs in both tiers; the fast tier must end as the byte interpreter.
    TierRun Same(const CodeBuilder& c, std::string* listing = nullptr) {
        TierRun bytes = Run(c.Code(), true);
        TierRun fast = Run(c.Code(), false, listing);
        EXPECT_EQ(fast, bytes);
        return bytes;
    }
};

TEST_F(FastTierImage, JumpsIntoTheMiddleOfAFusedGroup) {
    // for G0 := 0 to 9: an if statement's test (a fused group) is entered
    // at its head on even rounds and at its setflag, with a Boolean of its
    // own, on odd rounds.
    CodeBuilder c;
    c.Emit(OpAssign, {}, {VarOperand(0), C(0)});
    uint32_t top = c.Pos();
    c.Emit(OpPushType, {tU8});  // L0
    c.Emit(OpAssign, {}, {L(0), VarOperand(0)});
    c.Emit(OpCalculate, {CalcAnd}, {L(0), C(1)});
    uint32_t toOdd = c.Emit(OpCondGoto, {0}, {L(0)});
    c.Emit(OpPop);
    uint32_t group = c.Emit(OpPushType, {tU8});  // the group: pushtype; compare; setflag; pop; flaggoto
    c.Emit(OpCompare, {CompareEqual}, {L(0), VarOperand(0), C(4)});
    uint32_t setflag = c.Emit(OpSetFlag, {1}, {L(0)});
    c.Emit(OpPop);
    uint32_t skip = c.Emit(OpFlagGoto, {0});
    c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), C(100)});  // G0 = 4 only
    uint32_t join = c.Pos();
    c.Emit(OpInc, {}, {VarOperand(2)});
    c.Emit(OpInc, {}, {VarOperand(0)});
    c.Emit(OpPushType, {tU8});
    c.Emit(OpCompare, {CompareLess}, {L(0), VarOperand(0), C(10)});
    c.Emit(OpSetFlag, {0}, {L(0)});
    c.Emit(OpPop);
    uint32_t again = c.Emit(OpFlagGoto, {0});
    c.Emit(OpReturn);
    uint32_t odd = c.Pos();  // L0 (1) still pushed: the group's setflag takes it
    c.Emit(OpCalculate, {CalcAdd}, {VarOperand(3), C(1)});
    uint32_t intoGroup = c.Emit(OpGoto, {0});
    c.PatchJump(toOdd, odd);
    c.PatchJump(skip, join);
    c.PatchJump(again, top);
    c.PatchJump(intoGroup, setflag);
    (void)group;
    std::string listing;
    TierRun r = Same(c, &listing);
    EXPECT_EQ(r.code, ErNoError);
    EXPECT_EQ(r.globals, (std::vector<int32_t>{10, 600, 10, 5}));  // 100 for G0 = 4 and each odd round
    // The setflag a jump enters is a block's start.
    char heading[32];
    std::snprintf(heading, sizeof heading, "block %04X:", unsigned(setflag));
    EXPECT_NE(listing.find(heading), std::string::npos) << listing;
}

TEST_F(FastTierImage, ShapesThatDisagreeWhereJumpsMeet) {
    // Two paths reach the join with an S32 or a U8 on top: from there the
    // shape is unproven and the byte interpreter runs it; the loop before
    // it stays fast.
    CodeBuilder c;
    uint32_t top = c.Pos();
    c.Emit(OpInc, {}, {VarOperand(0)});
    c.Emit(OpPushType, {tU8});
    c.Emit(OpCompare, {CompareLess}, {L(0), VarOperand(0), C(50)});
    uint32_t loop = c.Emit(OpCondGoto, {0}, {L(0)});
    c.Emit(OpPop);
    c.Emit(OpPushType, {tS32});
    c.Emit(OpAssign, {}, {L(0), C(7)});
    uint32_t toJoin = c.Emit(OpGoto, {0});
    uint32_t other = c.Pos();
    c.Emit(OpPushType, {tU8});
    uint32_t join = c.Pos();
    c.Emit(OpAssign, {}, {VarOperand(1), L(0)});
    c.Emit(OpPop);
    c.Emit(OpReturn);
    c.PatchJump(loop, top);
    c.PatchJump(toJoin, join);
    (void)other;
    // The loop's condition pops its Boolean only when it leaves: each
    // round pushes one more, so even the loop has no proven shape.
    std::string listing;
    TierRun r = Same(c, &listing);
    EXPECT_EQ(r.code, ErNoError);
    // The byte interpreter runs where the shapes disagree: no block of the
    // translation starts there.
    char heading[32];
    std::snprintf(heading, sizeof heading, "block %04X:", unsigned(join));
    EXPECT_EQ(listing.find(heading), std::string::npos) << listing;
}

TEST_F(FastTierImage, PopsBelowTheFrameAndOddJumpTargets) {
    struct Case {
        const char* name;
        std::function<void(CodeBuilder&)> body;
    };
    const Case cases[] = {
        {"pop2goto with one item", [this](CodeBuilder& c) {
             c.Emit(OpPushType, {tS32});
             uint32_t j = c.Emit(OpPop2Goto, {0});
             c.Emit(OpInc, {}, {VarOperand(0)});
             uint32_t end = c.Pos();
             c.Emit(OpPop);
             c.Emit(OpReturn);
             c.PatchJump(j, end);
         }},
        {"jump into an instruction", [this](CodeBuilder& c) {
             c.Emit(OpAssign, {}, {VarOperand(0), C(3)});
             uint32_t j = c.Emit(OpGoto, {0});
             uint32_t inc = c.Emit(OpInc, {}, {VarOperand(1)});
             c.Emit(OpReturn);
             c.PatchJump(j, inc + 1);  // the operand's kind byte read as an opcode
         }},
        {"jump past the end", [this](CodeBuilder& c) {
             c.Emit(OpAssign, {}, {VarOperand(0), C(3)});
             uint32_t j = c.Emit(OpGoto, {0});
             c.Emit(OpReturn);
             c.PatchJump(j, c.Pos() + 9);
         }},
        {"runs off the end", [this](CodeBuilder& c) {
             c.Emit(OpAssign, {}, {VarOperand(0), C(3)});
             c.Emit(OpInc, {}, {VarOperand(0)});
         }},
        {"element out of range after a fused test", [this](CodeBuilder& c) {
             c.Emit(OpAssign, {}, {VarOperand(1), C(2)});
             uint32_t top = c.Pos();
             c.Emit(OpPushType, {tU8});
             c.Emit(OpCompare, {CompareEqual}, {L(0), VarIndexOperand(4, 1), C(0)});
             c.Emit(OpSetFlag, {1}, {L(0)});
             c.Emit(OpPop);
             uint32_t skip = c.Emit(OpFlagGoto, {0});
             c.Emit(OpInc, {}, {VarOperand(0)});
             uint32_t next = c.Pos();
             c.Emit(OpInc, {}, {VarOperand(1)});
             c.Emit(OpGoto, {0});
             c.PatchJump(skip, next);
             c.PatchJump(c.Pos() - 5, top);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CodeBuilder c;
        k.body(c);
        Same(c);
    }
}

TEST_F(FastTierImage, TestsReachedByBothWaysOfTheTestBefore) {
    // A chain of test blocks, each testing a fresh copy of a Boolean and
    // reaching the next block both when it holds and when it does not:
    // translated again for every way through, the chain would double at
    // every block. The translation stays within a bound of its size.
    const uint32_t flag = b.AddVar(tU8);  // G5
    CodeBuilder c;
    c.Emit(OpAssign, {}, {VarOperand(flag), ConstOperand(tU8, std::string(1, char(1)))});
    c.Emit(OpPushType, {tU8});  // L0
    std::vector<uint32_t> toNext;
    for (int k = 0; k < 20; ++k) {
        for (uint32_t j : toNext) c.PatchJump(j, c.Pos());
        toNext.clear();
        c.Emit(OpAssign, {}, {L(0), VarOperand(flag)});
        toNext.push_back(c.Emit(OpCondGoto, {0}, {L(0)}));
        toNext.push_back(c.Emit(OpGoto, {0}));
    }
    for (uint32_t j : toNext) c.PatchJump(j, c.Pos());
    c.Emit(OpInc, {}, {VarOperand(0)});
    c.Emit(OpPop);
    c.Emit(OpReturn);
    std::string listing;
    TierRun r = Same(c, &listing);
    EXPECT_EQ(r.code, ErNoError);
    EXPECT_EQ(r.globals[0], 1);
    EXPECT_LT(std::count(listing.begin(), listing.end(), '\n'), 2000) << listing;
}

TEST_F(FastTierImage, AResultComputedIntoTheVariableItIsAssignedTo) {
    // G1 := L0 right after L0 := G0 * G0: the product goes into G1 itself,
    // and L0, read again after G1 changes, still holds it. With L1, a copy
    // of G1 taken before, waiting too: L1 keeps the old value.
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting);
        CodeBuilder c;
        c.Emit(OpAssign, {}, {VarOperand(0), C(12)});
        c.Emit(OpAssign, {}, {VarOperand(1), C(3)});
        c.Emit(OpPushType, {tS32});  // L0
        c.Emit(OpPushType, {tS32});  // L1
        if (waiting) c.Emit(OpAssign, {}, {L(1), VarOperand(1)});
        c.Emit(OpAssign, {}, {L(0), VarOperand(0)});
        c.Emit(OpCalculate, {CalcMul}, {L(0), VarOperand(0)});
        c.Emit(OpAssign, {}, {VarOperand(1), L(0)});
        c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), C(5)});
        c.Emit(OpAssign, {}, {VarOperand(2), L(0)});
        c.Emit(OpAssign, {}, {VarOperand(3), L(1)});
        c.Emit(OpPop);
        c.Emit(OpPop);
        c.Emit(OpReturn);
        const TierRun r = Same(c);
        EXPECT_EQ(r.code, ErNoError);
        EXPECT_EQ(r.globals, (std::vector<int32_t>{12, 149, 144, waiting ? 3 : 0}));
    }
}

TEST_F(FastTierImage, ForLoopBackEdgesOfEveryForm) {
    // A for loop's back edge (test, step, jump on the test) with a Boolean
    // of one or four bytes, the jump taken when the test holds or when it
    // does not: each runs as one op and ends as on the byte interpreter.
    struct Form {
        bool wide;
        bool onTrue;
        const char* op;
    } const forms[] = {
        {false, true, "forstep.lt.s32"}, {true, true, "forstep.s32"}, {false, false, "forstep.s32"}, {true, false, "forstep.s32"}};
    for (const Form& f : forms) {
        SCOPED_TRACE(std::string(f.op) + (f.wide ? " wide" : " byte") + (f.onTrue ? " on true" : " on false"));
        CodeBuilder c;
        c.Emit(OpPushType, {f.wide ? tS32 : tU8});  // L0
        c.Emit(OpAssign, {}, {VarOperand(0), C(0)});
        uint32_t top = c.Pos();
        c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), VarOperand(0)});
        c.Emit(OpCompare, {uint8_t(f.onTrue ? CompareLess : CompareGreaterEqual)}, {L(0), VarOperand(0), C(10)});
        c.Emit(OpInc, {}, {VarOperand(0)});
        uint32_t back = c.Emit(f.onTrue ? OpCondGoto : OpCondNotGoto, {0}, {L(0)});
        c.Emit(OpAssign, {}, {VarOperand(2), L(0)});
        c.Emit(OpPop);
        c.Emit(OpReturn);
        c.PatchJump(back, top);
        std::string listing;
        TierRun r = Same(c, &listing);
        EXPECT_EQ(r.code, ErNoError);
        EXPECT_EQ(r.globals, (std::vector<int32_t>{11, 55, f.onTrue ? 0 : 1, 0}));
        EXPECT_NE(listing.find(std::string(" ") + f.op + " "), std::string::npos) << listing;
    }
}

TEST_F(FastTierImage, TranslationsGoWithTheProgram) {
    // A second program loaded into the same executer runs its own code.
    TPSExec exec;
    for (int32_t add : {5, 9}) {
        CodeBuilder c;
        uint32_t top = c.Pos();
        c.Emit(OpCalculate, {CalcAdd}, {VarOperand(1), C(add)});
        c.Emit(OpInc, {}, {VarOperand(0)});
        c.Emit(OpPushType, {tU8});
        c.Emit(OpCompare, {CompareLess}, {L(0), VarOperand(0), C(10)});
        c.Emit(OpSetFlag, {0}, {L(0)});
        c.Emit(OpPop);
        uint32_t again = c.Emit(OpFlagGoto, {0});
        c.Emit(OpReturn);
        c.PatchJump(again, top);
        ImageBuilder one = b;
        one.SetMainProc(one.AddScriptProc("!MAIN", "-1", c.Code()));
        ASSERT_TRUE(exec.LoadByteCode(one.Build()));
        EXPECT_TRUE(exec.RunScript());
        EXPECT_EQ(LoadValue<int32_t>(ItemData(exec.GetGlobalVarItem(1))), 10 * add);
    }
}

}  // namespace
