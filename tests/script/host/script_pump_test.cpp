// The host's event pump (OnPump): called every so many milliseconds of a
// run between two instructions, in either tier, wherever the run is; it
// may stop or pause the run, which then ends before its next instruction;
// it never comes while a run is paused or after it ended, and it leaves
// OnLine as it was for the hosts that set it.
#include "script/host/script_host.h"

#include "api_host.h"

#include "script/compiler/compiler.h"
#include "script/vm/debug_executer.h"
#include "script/vm/execution_loop.h"
#include "script/vm/executer.h"
#include "script/vm/fast_code.h"
#include "script/vm/host_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs on the byte interpreter alone, or with the fast tier, for its
// lifetime.
class TierScope {
public:
    explicit TierScope(bool bytesOnly) : was_(ByteInterpreterOnly()) { SetByteInterpreterOnly(bytesOnly); }
    ~TierScope() { SetByteInterpreterOnly(was_); }

private:
    bool was_;
};

class Pump : public ApiHost {
protected:
    void SetUp() override {
        ApiHost::SetUp();
        host.PumpInterval = 1;
        // procedure Tick;  counts its calls; the call numbered dueAt marks
        // a pump as due, as the host's timer does
        host.OnCompImport = [this](TPSScript& sender, TPSPascalCompiler& compiler) {
            RegisterScriptApi(compiler, nullptr);
            sender.AddNativeFunction(
                [this](TPSExec& exec, TPSExternalProcRec&, TPSStack&, TPSStack&) {
                    if (++ticks == dueAt) exec.PumpDue.store(true);
                    return true;
                },
                "procedure Tick;");
            // procedure Enter;  runs the script's procedure Spin from here
            sender.AddNativeFunction(
                [this](TPSExec& exec, TPSExternalProcRec&, TPSStack&, TPSStack&) {
                    const int32_t spin = exec.FindProcIndex("SPIN");
                    if (spin < 0) return false;
                    inNative = true;
                    const bool ok = InvokeProc(exec, std::vector<PPSVariant>{}, uint32_t(spin));
                    inNative = false;
                    return ok;
                },
                "procedure Enter;");
        };
    }
    // How often the fast tier entered the main procedure.
    uint64_t MainEntries() {
        auto* main = static_cast<TPSInternalProcRec*>(host.Exec().GetProcRecord(host.Exec().MainProcNo()));
        return main && main->Translation ? main->Translation->Entries : 0;
    }
    // After a run: no pump comes any more.
    void ExpectNoPumpLater() {
        const int before = pumps;
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(pumps, before);
        EXPECT_FALSE(host.Exec().OnPump);
        EXPECT_FALSE(host.Exec().PumpDue.load());
    }

    // Runs a script whose long loop ends by setting level.time to 2, in
    // both tiers, with Stop from the third pump: it stops inside the loop,
    // the fast tier entered at the start and after the pumps only.
    void ExpectStoppedInsideTheLoop(const std::string& script) {
        for (bool bytesOnly : {true, false}) {
            SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
            TierScope tier(bytesOnly);
            pumps = 0;
            host.OnPump = [&](TPSScript& s) {
                if (++pumps == 3) s.StopScript();
            };
            InitLevel(level, element_info);
            const int32_t before = level.time;
            EXPECT_TRUE(CompileAndRun(script));
            EXPECT_EQ(pumps, 3);
            EXPECT_EQ(int32_t{level.time}, before);  // stopped inside the loop
            if (!bytesOnly) {
                EXPECT_GE(MainEntries(), 1u);
                EXPECT_LE(MainEntries(), 3u);  // left only for the pumps
            }
            ExpectNoPumpLater();
        }
    }

    int pumps = 0;
    int ticks = 0;
    int dueAt = 0;
    bool inNative = false;
};

// A loop of the fast tier never leaves it except for the pump, and Stop
// from the pump ends it before its next instruction.
TEST_F(Pump, StopFromThePumpEndsALongLoopAtOnceInBothTiers) {
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        pumps = 0;
        int32_t atStop = -1;
        host.OnPump = [&](TPSScript& s) {
            EXPECT_TRUE(s.IsRunning());
            if (++pumps == 3) {
                atStop = level.time;
                s.StopScript();
            }
        };
        InitLevel(level, element_info);
        EXPECT_TRUE(CompileAndRun("begin\n  while true do level.time := level.time + 1;\nend."));
        EXPECT_EQ(pumps, 3);
        EXPECT_GT(atStop, 0);
        EXPECT_EQ(int32_t{level.time}, atStop);
        EXPECT_FALSE(host.IsRunning());
        EXPECT_FALSE(host.Exec().OnRunLine);  // no line hook: the fast tier runs its fused ops
        if (!bytesOnly) {
            // Left only for the pumps: entered once at the start and at
            // most once after each of the two pumps that did not stop it
            // (fewer where a pump came before the first entry).
            EXPECT_GE(MainEntries(), 1u);
            EXPECT_LE(MainEntries(), 3u);
        }
        ExpectNoPumpLater();
    }
}

// A for loop whose body is only the test of an array cell that keeps
// failing (or a read of the cell, its test and a sum) runs in one op of
// the fast tier; it gives way to the pump all the same, and Stop from the
// pump ends the loop long before its end.
TEST_F(Pump, StopFromThePumpEndsALoopThatOnlyTestsACell) {
    const char* bodies[] = {"if g[x][x] = 99 then level.time := 1;",
                            "begin e := g[x][x]; if e = 99 then level.time := 1; s := s + e; end;"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        ExpectStoppedInsideTheLoop(
            "var\n  g: array[0..1] of array[0..1] of Integer;\n  x, y, e, s: Integer;\n"
            "begin\n  x := 1;\n"
            "  for y := 0 to 2147483646 do\n    " + std::string(body) + "\n"
            "  level.time := 2;\nend.");
    }
}

// Loops whose passes branch forward (if, case, and/or, continue, break,
// a test repeated for an edge) or go round through a case's table give
// way to the pump too: Stop from the pump ends each long before its end.
TEST_F(Pump, StopFromThePumpEndsLoopsThatBranchInside) {
    const char* loops[] = {
        "while (i < n) and (s >= 0) do begin\n"
        "  if i mod 2 = 0 then s := s + 1 else s := s - 1;\n  i := i + 1;\nend;",
        "repeat\n  case i mod 3 of\n    0: s := s + 1;\n    1: s := s + 2;\n  else s := s - 1;\n  end;\n"
        "  i := i + 1;\nuntil (i >= n) or (s < 0);",
        "for i := 0 to n do begin\n  j := 0;\n  while j < 3 do begin\n    j := j + 1;\n"
        "    if j = 2 then continue;\n    s := s + j;\n  end;\nend;",
        "while true do begin\n  i := i + 1;\n  if i > n then break;\n"
        "  if ((i and 1) = 0) or (i mod 5 = 0) then s := s + 1;\nend;",
        // (the loop's test is translated again before the case, whose
        // table then takes the loop back to the branch it took)
        "j := 3;\nrepeat\n  case j of\n    0: s := s + 1;\n    1: s := s + 2;\n    2: s := s + 3;\n    3: s := s - 6;\n  end;\n"
        "  i := i + 1;\nuntil i > n;",
    };
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        ExpectStoppedInsideTheLoop("var\n  i, j, s, n: Integer;\nbegin\n  n := 100000000;\n" + std::string(loop) +
                                   "\n  level.time := 2;\nend.");
    }
}

// A straight run of native calls, without a jump between them: a pump
// that falls due during a call comes before the next, and Stop there ends
// the run at once.
TEST_F(Pump, ThePumpComesBetweenTheCallsOfALongRunOfNativeCalls) {
    std::string script = "begin\n";
    for (int i = 0; i < 100; ++i) script += "  Tick;\n";
    script += "end.";
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        pumps = ticks = 0;
        dueAt = 40;
        int ticksAtPump = -1;
        host.PumpInterval = 100000;  // only the 40th call makes a pump due
        host.OnPump = [&](TPSScript& s) {
            ++pumps;
            ticksAtPump = ticks;
            s.StopScript();
        };
        EXPECT_TRUE(CompileAndRun(script));
        EXPECT_EQ(pumps, 1);
        EXPECT_EQ(ticksAtPump, 40);
        EXPECT_EQ(ticks, 40);
        ExpectNoPumpLater();
    }
}

// Script code that a native routine runs (a call back into the script)
// is pumped as well, and Stop there ends the whole run at once.
TEST_F(Pump, ScriptCodeRunFromANativeRoutineIsPumpedAndStops) {
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        InitLevel(level, element_info);
        level.fieldx = 0;
        pumps = 0;
        bool pumpedInNative = false;
        int32_t atStop = -1;
        // A pump may also fall due before the script reaches Enter (a slow,
        // loaded machine); the one that stops is the first inside it.
        host.OnPump = [&](TPSScript& s) {
            ++pumps;
            if (!inNative) return;
            pumpedInNative = true;
            atStop = level.time;
            s.StopScript();
        };
        EXPECT_TRUE(CompileAndRun("procedure Spin;\nbegin\n  while level.fieldx = 0 do level.time := level.time + 1;\n"
                                  "end;\n\nbegin\n  Enter;\n  level.fieldy := 7;\nend."));
        EXPECT_GE(pumps, 1);
        EXPECT_TRUE(pumpedInNative);
        EXPECT_EQ(int32_t{level.time}, atStop);
        EXPECT_NE(int32_t{level.fieldy}, 7);
        EXPECT_FALSE(host.IsRunning());
        ExpectNoPumpLater();
    }
}

// A pump that pauses the run (the executer's own pause, its status
// isPaused): it ends before its next instruction, nothing pumps while it
// is paused, and the resumed run goes on pumping and ends as it would have.
TEST_F(Pump, APausedRunIsNotPumpedAndPumpsOnWhenResumed) {
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        InitLevel(level, element_info);
        level.fieldx = 0;
        pumps = 0;
        host.OnPump = [&](TPSScript& s) {
            if (++pumps == 1) s.Exec().TPSExec::PauseExecution();
            if (pumps == 3) level.fieldx = 1;  // the script's loop ends
        };
        EXPECT_TRUE(CompileAndRun(
            "begin\n  while level.fieldx = 0 do level.time := level.time + 1;\n  level.fieldy := 7;\nend."));
        ASSERT_EQ(host.Exec().Status(), isPaused);
        EXPECT_EQ(pumps, 1);
        const int32_t atPause = level.time;
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(pumps, 1);
        EXPECT_EQ(int32_t{level.time}, atPause);

        EXPECT_TRUE(host.ExecuteScript());
        EXPECT_FALSE(host.IsRunning());
        // The loop ends at the third pump, or at a later one when the
        // machine keeps the run from seeing it before the next is due.
        EXPECT_GE(pumps, 3);
        EXPECT_GT(int32_t{level.time}, atPause);
        EXPECT_EQ(int32_t{level.fieldy}, 7);
        ExpectNoPumpLater();
    }
}

// A pump deep inside a recursion (whose base cases the fast tier makes
// without frames): Stop ends the run there; a pause, resumed, returns
// through the frames made before it and ends as the byte interpreter does.
TEST_F(Pump, StopOrPauseFromThePumpDeepInsideARecursion) {
    const char* script = R"(
var calls: Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n
  else begin
    calls := calls + 1;
    if calls mod 40 = 0 then Tick;
    Result := Fib(n - 1) + Fib(n - 2);
  end;
end;
begin
  calls := 0;
  level.time := Fib(17);
  level.fieldx := calls;
end.)";
    for (bool pause : {false, true}) {
        for (bool bytesOnly : {true, false}) {
            SCOPED_TRACE(std::string(pause ? "pause" : "stop") + (bytesOnly ? ", byte interpreter" : ", fast tier"));
            TierScope tier(bytesOnly);
            InitLevel(level, element_info);
            const int32_t timeBefore = level.time;
            pumps = 0;
            ticks = 0;
            dueAt = 30;  // some 1,200 calls deep into the run
            host.OnPump = [&](TPSScript& s) {
                if (++pumps > 1) return;
                if (pause)
                    s.Exec().TPSExec::PauseExecution();
                else
                    s.StopScript();
            };
            EXPECT_TRUE(CompileAndRun(script));
            EXPECT_EQ(pumps, 1);
            EXPECT_EQ(int32_t{level.time}, timeBefore);
            if (!pause) {
                EXPECT_FALSE(host.IsRunning());
                ExpectNoPumpLater();
                continue;
            }
            ASSERT_EQ(host.Exec().Status(), isPaused);
            EXPECT_TRUE(host.ExecuteScript());
            EXPECT_FALSE(host.IsRunning());
            EXPECT_EQ(int32_t{level.time}, 1597);
            EXPECT_EQ(int32_t{level.fieldx}, 2583);
            ExpectNoPumpLater();
        }
    }
}

// The debugger's pause asked for from the pump: the run waits in the
// debugger's idle loop before its next instruction, where the pump does
// not come (the idle calls handle the window meanwhile); resumed, the run
// goes on pumping.
TEST_F(Pump, TheDebuggersPauseFromThePumpWaitsInItsIdleLoop) {
    auto& debug = static_cast<TPSDebugExec&>(host.Exec());
    InitLevel(level, element_info);
    level.fieldx = 0;
    int idles = 0, pumpsWhenIdle = -1;
    int32_t timeWhenIdle = -1;
    host.OnPump = [&](TPSScript& s) {
        if (++pumps == 1) s.Exec().PauseExecution();
        if (pumps >= 2) level.fieldx = 1;  // the script's loop ends
    };
    debug.OnIdleCall = [&](TPSDebugExec& exec) {
        if (++idles == 1) {
            pumpsWhenIdle = pumps;
            timeWhenIdle = level.time;
        }
        std::this_thread::sleep_for(2ms);  // pumps fall due meanwhile
        EXPECT_EQ(pumps, pumpsWhenIdle);
        EXPECT_EQ(int32_t{level.time}, timeWhenIdle);
        if (idles == 5) exec.ResumeRun();
    };
    EXPECT_TRUE(CompileAndRun(
        "begin\n  while level.fieldx = 0 do level.time := level.time + 1;\n  level.fieldy := 7;\nend."));
    debug.OnIdleCall = nullptr;
    EXPECT_EQ(idles, 5);
    EXPECT_EQ(pumpsWhenIdle, 1);
    // Resumed, the run pumps again; on a slow machine another pump can fall
    // due between the one that ends the loop and the end of the run.
    EXPECT_GE(pumps, 2);
    EXPECT_EQ(int32_t{level.fieldy}, 7);
    ExpectNoPumpLater();
}

// A stop from outside the run (a signal handler's; another thread's here)
// ends a loop that no pump interrupts, in either tier, and leaves no pump
// due after the run.
TEST_F(Pump, AStopFromOutsideEndsALoopThatIsNotPumped) {
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        InitLevel(level, element_info);
        std::thread stopper([&] {
            while (*static_cast<volatile int32_t*>(&level.time) < 1000) std::this_thread::yield();
            host.StopScript();
        });
        EXPECT_TRUE(CompileAndRun("begin\n  while level.time < 2000000000 do level.time := level.time + 1;\nend."));
        stopper.join();
        EXPECT_LT(int32_t{level.time}, 2000000000);
        EXPECT_FALSE(host.IsRunning());
        EXPECT_FALSE(host.Exec().PumpDue.load());
    }
}

TEST_F(Pump, ARunThatEndsByItselfIsNotPumpedAfterwards) {
    host.OnPump = [&](TPSScript&) { ++pumps; };
    EXPECT_TRUE(CompileAndRun("begin\n  Tick;\n  level.time := 3;\nend."));
    EXPECT_EQ(int32_t{level.time}, 3);
    ExpectNoPumpLater();
    // Without a handler the executer has no pump.
    host.OnPump = nullptr;
    EXPECT_TRUE(host.ExecuteScript());
    EXPECT_FALSE(host.Exec().OnPump);
}

// Pumps due while small functions run among their caller's ops (their
// arguments and result pointers not made in their items) leave the fast
// tier with them made: the byte interpreter finishes each function and
// the run ends as it does on the byte interpreter. (The host's timer makes
// the pumps due, wherever the run is: many of them in the functions.)
TEST_F(Pump, PumpsInInlinedCallsFindTheirItemsMade) {
    const std::string script = R"(
function Larger(a, b: Integer): Integer; begin if a > b then Result := a else Result := b; end;
function Mix(a, b: Integer): Integer; begin if a and 1 = 0 then Result := (a * 7 + b) mod 1009 else Result := b - a; end;
procedure Run;
var i, k, sum: Integer;
begin
  sum := 0;
  for i := 1 to 1000000 do begin k := 4000 - i mod 8000; sum := (sum + Larger(i mod 977, k) + Mix(k, i)) mod 1000003; end;
  level.time := sum;
end;
begin Run; end.)";
    int32_t expected = 0;
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        pumps = 0;
        host.PumpInterval = 1;
        host.OnPump = [&](TPSScript&) { ++pumps; };
        InitLevel(level, element_info);
        ASSERT_TRUE(CompileAndRun(script));
        EXPECT_GT(pumps, 0);
        if (bytesOnly) expected = level.time;
        EXPECT_EQ(int32_t{level.time}, expected);
    }
}

// A host with an OnLine handler still sees every instruction, pump or no
// pump.
TEST_F(Pump, OnLineSeesEveryInstructionBesideThePump) {
    const std::string script = "var i: Integer;\nbegin\n  for i := 1 to 3000 do level.time := i;\nend.";
    for (bool bytesOnly : {true, false}) {
        SCOPED_TRACE(bytesOnly ? "byte interpreter" : "fast tier");
        TierScope tier(bytesOnly);
        uint32_t alone = 0, besidePump = 0;
        host.OnPump = nullptr;
        host.OnLine = [&](TPSScript&) { ++alone; };
        ASSERT_TRUE(CompileAndRun(script));

        pumps = 0;
        host.PumpInterval = 100000;  // only the line events make pumps due
        host.OnPump = [&](TPSScript&) { ++pumps; };
        host.OnLine = [&](TPSScript& s) {
            if (++besidePump % 2000 == 0) s.Exec().PumpDue.store(true);
        };
        ASSERT_TRUE(host.ExecuteScript());
        EXPECT_EQ(besidePump, alone);
        EXPECT_EQ(uint32_t(pumps), alone / 2000);
        EXPECT_EQ(int32_t{level.time}, 3000);
        host.OnLine = nullptr;
    }
}

}  // namespace
