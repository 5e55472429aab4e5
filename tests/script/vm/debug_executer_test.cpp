#include "script/vm/debug_executer.h"

#include "core/exceptions.h"
#include "script/vm/debug_info.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the run state by hand the way the execution loop does: enter a
// procedure with a return-address frame, move to a position, call the
// line hook.
class SteppedExec : public TPSDebugExec {
public:
    void StartMain(uint32_t mainProc) {
        SetCurrentProc(static_cast<TPSInternalProcRec*>(GetProcRecord(mainProc)));
        FCurrentPosition = 0;
        FCurrStackBase = NoStackBase;
        FStatus = isRunning;
    }
    void Call(uint32_t procNo, uint32_t returnPos) {
        PPSVariant ra = FStack.PushValue(ReturnAddressType());
        StoreValue(ItemData(ra), TBTReturnAddress{FCurrProc ? FCurrProc->ProcNo : NoProcedure, returnPos,
                                                  FCurrStackBase});
        FCurrStackBase = FStack.Count() - 1;
        SetCurrentProc(static_cast<TPSInternalProcRec*>(GetProcRecord(procNo)));
        FCurrentPosition = 0;
    }
    void Return() {
        while (FStack.Count() > FCurrStackBase + 1) FStack.PopValue();
        TBTReturnAddress r = LoadValue<TBTReturnAddress>(ItemData(FStack.ValueAt(FCurrStackBase)));
        FStack.PopValue();
        SetCurrentProc(static_cast<TPSInternalProcRec*>(GetProcRecord(r.ProcNo)));
        FCurrentPosition = r.Position;
        FCurrStackBase = r.StackBase;
    }
    // The hook before the instruction at the position.
    void At(uint32_t position) {
        FCurrentPosition = position;
        LineHook();
    }
    void SetStackBase(uint32_t base) { FCurrStackBase = base; }
};

// A main procedure (0) and a procedure P (1), 40 bytes of body each, and
// one global G; debug records: P's slots and locals, lines of P at 0, 12
// and 20, lines of main at 0 and 10, and the name lists.
// A position record: file, byte-code position, source position, row, column.
TPositionData Pos(const char* file, uint32_t position, uint32_t sourcePos, uint32_t row, uint32_t col) {
    TPositionData p;
    p.FileName = file;
    p.Position = position;
    p.SourcePosition = sourcePos;
    p.Row = row;
    p.Col = col;
    return p;
}

struct Program {
    std::string image;
    std::string debug;
};

Program TwoProcProgram() {
    ImageBuilder b;
    uint32_t s32 = b.AddType(BaseTypeS32);
    uint32_t mainProc = b.AddScriptProc("!MAIN", "-1", std::string(40, '\x09'));
    b.AddScriptProc("P", "6 @6 @6", std::string(40, '\x09'));
    b.AddVar(s32, "G");
    b.SetMainProc(mainProc);
    Program p;
    p.image = b.Build();
    AppendDebugProcRecord(p.debug, 1, true, std::vector<std::string>{"A", "B"}, std::vector<std::string>{"X"});
    AppendDebugPosition(p.debug, 1, Pos("unit.qmk", 0, 30, 4, 2));
    AppendDebugPosition(p.debug, 1, Pos("unit.qmk", 12, 40, 5, 3));
    AppendDebugPosition(p.debug, 1, Pos("unit.qmk", 20, 50, 6, 3));
    AppendDebugPosition(p.debug, 0, Pos("", 0, 100, 10, 1));
    AppendDebugPosition(p.debug, 0, Pos("", 10, 110, 11, 1));
    AppendDebugNames(p.debug, std::vector<std::string>{"", "P"}, std::vector<std::string>{"G"});
    return p;
}

struct Loaded {
    SteppedExec exec;
    std::vector<uint32_t> rows;  // every source line notification
    Loaded() {
        Program p = TwoProcProgram();
        EXPECT_TRUE(exec.LoadByteCode(p.image));
        exec.LoadDebugInfo(p.debug);
        exec.OnSourceLine = [this](TPSDebugExec&, const std::string&, uint32_t, uint32_t row, uint32_t) {
            rows.push_back(row);
        };
    }
};

}  // namespace

TEST(DebugExecuter, MapsPositionsToTheRecordAtOrBefore) {
    Loaded l;
    struct Case { uint32_t position; uint32_t sourcePos, row, col; const char* file; };
    const Case cases[] = {
        {12, 40, 5, 3, "unit.qmk"},  // exactly a record
        {15, 40, 5, 3, "unit.qmk"},  // between records: the one before
        {39, 50, 6, 3, "unit.qmk"},  // after the last
        {0, 30, 4, 2, "unit.qmk"},
    };
    for (const Case& c : cases) {
        uint32_t sp = 9, row = 9, col = 9;
        std::string file = "x";
        ASSERT_TRUE(l.exec.MapToSourceLocation(1, c.position, sp, row, col, file)) << c.position;
        EXPECT_EQ(sp, c.sourcePos) << c.position;
        EXPECT_EQ(row, c.row) << c.position;
        EXPECT_EQ(col, c.col) << c.position;
        EXPECT_EQ(file, c.file) << c.position;
    }
    EXPECT_EQ(l.exec.MapToSourcePosition(0, 10), 110u);
    EXPECT_EQ(l.exec.MapToSourcePosition(5, 0), 0u);  // no such procedure

    // Before the first record: zeros and no file, but still an answer.
    SteppedExec exec;
    ImageBuilder b;
    b.SetMainProc(b.AddScriptProc("!MAIN", "-1", std::string(20, '\x09')));
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    std::string debug;
    AppendDebugPosition(debug, 0, Pos("f", 12, 7, 3, 4));
    AppendDebugNames(debug, std::vector<std::string>{""}, {});
    exec.LoadDebugInfo(debug);
    uint32_t sp = 9, row = 9, col = 9;
    std::string file = "x";
    EXPECT_TRUE(exec.MapToSourceLocation(0, 5, sp, row, col, file));
    EXPECT_EQ(sp, 0u);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(col, 0u);
    EXPECT_EQ(file, "");
}

TEST(DebugExecuter, NamesAndValuesOfTheCurrentFrame) {
    Loaded l;
    EXPECT_EQ(l.exec.ProcNames(), (std::vector<std::string>{"", "P"}));
    EXPECT_EQ(l.exec.GlobalVarNames(), (std::vector<std::string>{"G"}));
    l.exec.StartMain(0);
    EXPECT_EQ(l.exec.CurrentProcNumber(), 0);
    ASSERT_NE(l.exec.CurrentSlotNames(), nullptr);  // main has position records, no names
    EXPECT_TRUE(l.exec.CurrentSlotNames()->empty());
    EXPECT_EQ(l.exec.ProcSlotValue(0), nullptr);
    EXPECT_NE(l.exec.GlobalVarValue(0), nullptr);
    EXPECT_EQ(l.exec.GlobalVarValue(1), nullptr);

    // P(A, B): result slot, then A, then B are pushed last first.
    TPSTypeRec* s32 = l.exec.GetTypeRecord(0);
    PPSVariant b = l.exec.RunStack().PushValue(s32);
    PPSVariant a = l.exec.RunStack().PushValue(s32);
    PPSVariant result = l.exec.RunStack().PushValue(s32);
    l.exec.Call(1, 5);
    PPSVariant x = l.exec.RunStack().PushValue(s32);
    EXPECT_EQ(*l.exec.CurrentSlotNames(), (std::vector<std::string>{"Result", "A", "B"}));
    EXPECT_EQ(*l.exec.CurrentLocalNames(), (std::vector<std::string>{"X"}));
    EXPECT_EQ(l.exec.ProcSlotValue(0), result);
    EXPECT_EQ(l.exec.ProcSlotValue(1), a);
    EXPECT_EQ(l.exec.ProcSlotValue(2), b);
    EXPECT_EQ(l.exec.ProcSlotValue(3), nullptr);
    EXPECT_EQ(l.exec.ProcLocalValue(0), x);
    EXPECT_EQ(l.exec.ProcLocalValue(1), nullptr);
}

TEST(DebugExecuter, LineHookReportsEachPositionRecordReached) {
    Loaded l;
    l.exec.StartMain(0);
    for (uint32_t pos = 0; pos < 12; ++pos) l.exec.At(pos);
    EXPECT_EQ(l.rows, (std::vector<uint32_t>{10, 11}));
    EXPECT_EQ(l.exec.CurrentRow(), 11u);
    EXPECT_EQ(l.exec.CurrentSourcePos(), 110u);
    l.exec.Call(1, 12);
    l.exec.At(0);
    EXPECT_EQ(l.exec.CurrentRow(), 4u);
    EXPECT_EQ(l.exec.CurrentFile(), "unit.qmk");

    // Switched off: no notification, the row stays.
    l.rows.clear();
    l.exec.DebugEnabled = false;
    l.exec.At(12);
    EXPECT_TRUE(l.rows.empty());
    EXPECT_EQ(l.exec.CurrentRow(), 4u);

    // The executer's own line event runs either way.
    int runLines = 0;
    l.exec.Id = &runLines;
    l.exec.OnRunLine = [](TPSExec& e) { ++*static_cast<int*>(e.Id); };
    l.exec.At(13);
    l.exec.DebugEnabled = true;
    l.exec.At(20);
    EXPECT_EQ(runLines, 2);
    EXPECT_EQ(l.rows, (std::vector<uint32_t>{6}));
}

TEST(DebugExecuter, StepIntoPausesAtTheNextLineAndIdlesUntilResumed) {
    Loaded l;
    l.exec.StartMain(0);
    l.exec.At(0);
    l.exec.StepIntoNext();
    int idles = 0;
    l.exec.OnIdleCall = [&](TPSDebugExec& e) {
        if (++idles == 3) e.ResumeRun();
    };
    l.exec.At(5);  // no line here: no pause
    EXPECT_EQ(idles, 0);
    l.exec.Call(1, 6);
    l.exec.At(0);  // first line inside P
    EXPECT_EQ(idles, 3);
    EXPECT_EQ(l.exec.DebugMode(), dmRun);
}

TEST(DebugExecuter, PauseWithoutIdleNotificationLetsTheRunGoOn) {
    Loaded l;
    l.exec.StartMain(0);
    l.exec.PauseExecution();
    EXPECT_EQ(l.exec.DebugMode(), dmPaused);
    EXPECT_EQ(l.exec.Status(), isRunning);  // the executer's status is left alone
    l.exec.At(0);                           // returns at once
    EXPECT_EQ(l.rows.size(), 1u);
    l.exec.StopExecution();
    EXPECT_EQ(l.exec.DebugMode(), dmRun);
    EXPECT_EQ(l.exec.Status(), isLoaded);
}

TEST(DebugExecuter, StepOverRunsThroughCalledProceduresAndStopsInTheCaller) {
    Loaded l;
    std::vector<uint32_t> pausedAt;
    l.exec.OnIdleCall = [&](TPSDebugExec& e) {
        pausedAt.push_back(e.CurrentRow());
        e.ResumeRun();
    };
    // Step over the main procedure's line 10, which calls P: P's lines run
    // through, the pause comes at main's line 11.
    l.exec.StartMain(0);
    l.exec.At(0);
    l.exec.StepOverCall();
    l.exec.Call(1, 4);
    l.exec.At(0);
    l.exec.At(12);
    l.exec.Return();
    l.exec.At(10);
    EXPECT_EQ(pausedAt, (std::vector<uint32_t>{11}));

    // Step over P's last line: P returns, the pause comes at the next line
    // reached in its caller.
    pausedAt.clear();
    l.exec.StartMain(0);
    l.exec.Call(1, 10);
    l.exec.At(20);
    l.exec.StepOverCall();
    l.exec.Return();
    l.exec.At(10);
    EXPECT_EQ(pausedAt, (std::vector<uint32_t>{11}));

    // Step over inside P, which calls itself: the inner call runs through.
    pausedAt.clear();
    l.exec.StartMain(0);
    l.exec.Call(1, 10);
    l.exec.At(0);
    l.exec.StepOverCall();
    l.exec.Call(1, 5);
    l.exec.At(0);
    l.exec.At(12);
    l.exec.Return();
    l.exec.At(12);
    EXPECT_EQ(pausedAt, (std::vector<uint32_t>{5}));
}

TEST(DebugExecuter, StepOverWithABrokenFrameChainRaises) {
    Loaded l;
    l.exec.StartMain(0);
    l.exec.Call(1, 10);
    l.exec.StepOverCall();
    l.exec.Call(1, 5);
    // A stack base that points at no return address.
    l.exec.RunStack().PushValue(l.exec.GetTypeRecord(0));
    l.exec.SetStackBase(l.exec.RunStack().Count() - 1);
    try {
        l.exec.At(0);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), ExpectedReturnAddressText);
    }
}

TEST(DebugExecuter, DebugInformationGoesWithTheProgram) {
    Loaded l;
    l.exec.StartMain(0);
    l.exec.StepIntoNext();
    l.exec.ClearProgram();
    EXPECT_TRUE(l.exec.ProcNames().empty());
    EXPECT_TRUE(l.exec.GlobalVarNames().empty());
    EXPECT_EQ(l.exec.DebugMode(), dmRun);
    EXPECT_EQ(l.exec.MapToSourcePosition(1, 12), 0u);

    // Nothing is kept without a program, nor from a text that is not debug
    // information; a truncated text keeps what came before the cut.
    Program p = TwoProcProgram();
    l.exec.LoadDebugInfo(p.debug);
    EXPECT_TRUE(l.exec.DebugInfo().Empty());
    ASSERT_TRUE(l.exec.LoadByteCode(p.image));
    l.exec.LoadDebugInfo(p.debug + "\x09");
    EXPECT_TRUE(l.exec.DebugInfo().Empty());
    std::string truncated;
    AppendDebugPosition(truncated, 1, Pos("f", 12, 40, 5, 3));
    AppendDebugPosition(truncated, 1, Pos("f", 20, 50, 6, 3));
    truncated.resize(truncated.size() - 3);
    l.exec.LoadDebugInfo(truncated);
    EXPECT_EQ(l.exec.MapToSourcePosition(1, 25), 40u);

    // Records for positions beyond the body are harmless.
    std::string odd;
    AppendDebugPosition(odd, 1, Pos("f", 1000, 40, 5, 3));
    AppendDebugNames(odd, {}, {});
    l.exec.LoadDebugInfo(odd);
    l.exec.StartMain(0);
    l.exec.Call(1, 0);
    l.exec.At(39);
    EXPECT_EQ(l.exec.MapToSourcePosition(1, 2000), 40u);
}

TEST(DebugExecuter, TheExecutionLoopCallsTheLineHook) {
    TPSDebugExec exec;
    ImageBuilder b;
    // nop, nop, ret
    b.SetMainProc(b.AddScriptProc("!MAIN", "-1", "\xFF\xFF\x09"));
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    std::string debug;
    AppendDebugPosition(debug, 0, Pos("", 0, 0, 1, 1));
    AppendDebugPosition(debug, 0, Pos("", 2, 9, 2, 1));
    AppendDebugNames(debug, std::vector<std::string>{""}, {});
    exec.LoadDebugInfo(debug);
    std::vector<uint32_t> rows;
    exec.OnSourceLine = [&](TPSDebugExec&, const std::string&, uint32_t, uint32_t row, uint32_t) {
        rows.push_back(row);
    };
    EXPECT_TRUE(exec.RunScript());
    EXPECT_EQ(rows, (std::vector<uint32_t>{1, 2}));
}
