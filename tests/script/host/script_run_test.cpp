// Whole scripts through the host: compiled with the program's script API,
// bound to the program's level records and run.
#include "core/message_sink.h"
#include "script/host/script_host.h"

#include "api_host.h"

#include "core/exceptions.h"
#include "core/memory_budget.h"
#include "core/string_store.h"
#include "level/level_defaults.h"
#include "level/level_records.h"
#include "script/host/script_api.h"
#include "script/vm/debug_executer.h"
#include "script/vm/executer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST_F(ApiHost, ScriptsReadAndWriteTheProgramsLevelInPlace) {
    level.fieldx = 17;
    level.name = StrCreate("Old name");
    element_info[CE(1)].change_page[0].delay_fixed = 41;
    ASSERT_TRUE(CompileAndRun(
        "begin\n"
        "  level.name := level.name + ' and more';\n"
        "  level.fieldy := level.fieldx * 2;\n"
        "  element_info[CE(1)].change_page[0].delay_fixed := element_info[CE(1)].change_page[0].delay_fixed + 1;\n"
        "end."))
        << host.GetRuntimeErrorText();
    EXPECT_EQ(StrView(level.name), "Old name and more");
    EXPECT_EQ(int32_t{level.fieldy}, 34);  // packed fields: compare copies
    EXPECT_EQ(int32_t{element_info[CE(1)].change_page[0].delay_fixed}, 42);
}

// The routines whose parameters the compiler adds itself (array length,
// SizeOf) and an open-array API routine, run through a real compile: their
// image declarations must agree with the engine's bindings.
TEST_F(ApiHost, ArrayRoutinesSizeOfAndOpenArraysRunEndToEnd) {
    LineLog log;
    MessageLog* previous = SetMessageLog(&log);
    ASSERT_TRUE(CompileAndRun(
        "var a: array of Integer; counts: ElementCountArray;\n"
        "begin\n"
        "  SetArrayLength(a, 3);\n"
        "  a[2] := 7;\n"
        "  level.fieldx := GetArrayLength(a) + a[2];\n"
        "  level.fieldy := SizeOf(level) - 33819 + 5;\n"
        "  CountElements(counts, level, True, True);\n"
        "  Messi('values', [GetArrayLength(counts), a[2]]);\n"
        "end."))
        << host.GetRuntimeErrorText();
    SetMessageLog(previous);
    EXPECT_EQ(int32_t{level.fieldx}, 10);
    EXPECT_EQ(int32_t{level.fieldy}, 5);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("values"), std::string::npos) << log.lines.back();
}

TEST_F(ApiHost, TheScriptsTypesHaveTheProgramsRecordSizes) {
    host.SetScriptText("begin end.");
    ASSERT_TRUE(host.CompileScript());
    EXPECT_EQ(TPSScript::RuntimeTypeSize(host.LookupRuntimeType("LevelInfo")), sizeof(LevelInfo));
    EXPECT_EQ(TPSScript::RuntimeTypeSize(host.LookupRuntimeType("ElemInfoArr")), sizeof(ElemInfoArr));
    EXPECT_EQ(host.LookupRuntimeType("NoSuchType"), nullptr);
}

TEST_F(ApiHost, RunEventsComeInOrderWithTheLineEventInBetween) {
    std::vector<std::string> log;
    int lines = 0;
    host.OnExecute = [&](TPSScript& s) {
        EXPECT_FALSE(s.IsRunning());
        log.push_back("Execute");
    };
    host.OnLine = [&](TPSScript& s) {
        EXPECT_TRUE(s.IsRunning());
        if (lines++ == 0) log.push_back("Line");
    };
    host.OnAfterExecute = [&](TPSScript&) { log.push_back("AfterExecute"); };
    ASSERT_TRUE(CompileAndRun("var i: integer;\nbegin\n  for i := 1 to 10 do level.time := i;\nend."));
    EXPECT_EQ(log, (std::vector<std::string>{"Execute", "Line", "AfterExecute"}));
    EXPECT_GT(lines, 10);
    EXPECT_EQ(int32_t{level.time}, 10);
}

TEST_F(ApiHost, StopFromTheLineEventEndsTheRunAsASuccess) {
    int lines = 0;
    std::string again;
    host.OnLine = [&](TPSScript& s) {
        if (++lines == 50) {
            try {
                s.ExecuteScript();
            } catch (const Exception& e) {
                again = e.Message();
            }
            s.StopScript();
        }
    };
    EXPECT_TRUE(CompileAndRun("begin\n  while true do level.time := level.time + 1;\nend."));
    EXPECT_EQ(again, "Script engine already running");
    EXPECT_EQ(lines, 50);
    EXPECT_FALSE(host.IsRunning());
    // The byte code stays loaded: the script can run again.
    lines = 0;
    EXPECT_TRUE(host.ExecuteScript());
}

// OnLine every OnLineInterval-th instruction: a third as many events as
// with 1, and a handler's new interval counts from the event on. Without a
// handler the executer has no line hook at all.
TEST_F(ApiHost, TheLineEventComesEveryIntervalAndOnlyWithAHandler) {
    const std::string script = "var i: integer;\nbegin\n  for i := 1 to 100 do level.time := i;\nend.";
    uint32_t every = 0, third = 0, changed = 0;
    host.OnLine = [&](TPSScript&) { ++every; };
    ASSERT_TRUE(CompileAndRun(script));
    host.OnLineInterval = 3;
    host.OnLine = [&](TPSScript&) { ++third; };
    ASSERT_TRUE(host.ExecuteScript());
    EXPECT_EQ(third, every / 3);
    host.OnLine = [&](TPSScript& s) {
        if (++changed == 1) s.OnLineInterval = 1;
    };
    ASSERT_TRUE(host.ExecuteScript());
    EXPECT_EQ(changed, every - 2);  // the first after 3, then every one

    host.OnLine = nullptr;
    ASSERT_TRUE(host.ExecuteScript());
    EXPECT_FALSE(host.Exec().OnRunLine);
}

TEST_F(ApiHost, ARunTimeErrorGivesItsTextAndTheLineItStoppedAt) {
    bool ok = CompileAndRun(
        "var i, j: integer;\n"
        "begin\n"
        "  j := 0;\n"
        "  i := 10 div j;\n"
        "end.");
    EXPECT_FALSE(ok);
    EXPECT_NE(host.GetRuntimeErrorText(), "");
    // The error is recorded at the position after the failing instruction,
    // which here is the next statement's first; the row is the failing one.
    EXPECT_EQ(host.GetRuntimeErrorRow(), 4u);
    EXPECT_EQ(host.GetRuntimeErrorColumn(), 3u);
    EXPECT_EQ(host.GetRuntimeErrorFileName(), "");
    // The main procedure's first instruction is its first statement's.
    uint32_t row = 0, col = 0;
    std::string file = "x";
    ASSERT_TRUE(host.MapScriptPosition(host.Exec().MainProcNo(), 0, row, col, file));
    EXPECT_EQ(row, 3u);
    EXPECT_EQ(col, 3u);
    EXPECT_EQ(file, "");
    EXPECT_FALSE(host.MapScriptPosition(host.Exec().ProcCount(), 0, row, col, file));
}

// The host's executer is the debugging executer: with UseDebugInfo it gets
// the debug information of every compile and follows the source lines
// while a script runs; without it there are no source positions at all.
TEST_F(ApiHost, UseDebugInfoGivesTheDebuggingExecuterItsInformation) {
    const char* script =
        "var i, j: integer;\n"
        "begin\n"
        "  j := 0;\n"
        "  i := 10 div j;\n"
        "end.";
    TPSRuntimeClassImporter* imported = nullptr;
    host.OnExecImport = [&](TPSScript&, TPSExec& exec, TPSRuntimeClassImporter* x) {
        imported = x;
        BindScriptApi(exec, context);
    };
    EXPECT_FALSE(CompileAndRun(script));
    EXPECT_NE(imported, nullptr);
    EXPECT_EQ(imported, host.ClassImporter());
    TPSDebugExec& exec = host.DebugExec();
    EXPECT_EQ(&exec, &host.Exec());
    EXPECT_FALSE(exec.ProcNames().empty());
    EXPECT_GE(exec.CurrentRow(), 3u);  // the run was followed line by line
    EXPECT_GE(host.GetRuntimeErrorRow(), 4u);

    host.UseDebugInfo = false;
    EXPECT_FALSE(CompileAndRun(script));
    EXPECT_TRUE(exec.ProcNames().empty());
    EXPECT_EQ(exec.CurrentRow(), 0u);
    EXPECT_FALSE(exec.DebugEnabled);
    EXPECT_EQ(host.GetRuntimeErrorRow(), 0u);
    EXPECT_EQ(host.GetRuntimeErrorSourcePosition(), 0u);
    EXPECT_NE(host.GetRuntimeErrorText(), "");
}

// Scripts have a memory budget: what passes it is the run-time error
// "Out Of Memory", which a try statement takes like any other, and the
// memory of the failed attempt is given back. Strings (the recursion that
// passes an ever longer string, one grown in place) and dynamic arrays.
TEST_F(ApiHost, PassingTheMemoryBudgetIsARunTimeErrorScriptsCanHandle) {
    struct Case {
        const char* what;
        const char* declarations;
        const char* statement;
    };
    const Case cases[] = {
        {"a growing string passed down a recursion",
         "procedure F(n: Integer; s: string); begin F(n + 1, s + 'x'); end;", "F(0, '')"},
        {"a string grown in place", "var s: string; i: Integer;",
         "begin s := 'x'; for i := 1 to 40 do s := s + s; end"},
        {"a dynamic array", "var a: array of Integer;", "SetArrayLength(a, 100000000)"},
    };
    const size_t budget = ScriptMemoryBudget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetScriptMemoryBudget(ScriptMemoryUsed() + (8u << 20));
        const size_t before = ScriptMemoryUsed();
        EXPECT_FALSE(CompileAndRun(std::string(c.declarations) + "\nbegin\n  " + c.statement + ";\nend."));
        EXPECT_EQ(host.GetRuntimeErrorCode(), erOutOfMemory);
        EXPECT_EQ(host.GetRuntimeErrorText(), "Out Of Memory");
        // The failed run's stacks and globals go, and their memory with
        // them (a pool page or two may stay).
        host.StopScript();
        host.SetScriptText("begin end.");
        ASSERT_TRUE(host.CompileScript());
        EXPECT_LT(ScriptMemoryUsed(), before + (1u << 20));

        LineLog log;
        MessageLog* previous = SetMessageLog(&log);
        EXPECT_TRUE(CompileAndRun(std::string(c.declarations) + "\nbegin\n  try\n    " + c.statement +
                                  ";\n  except\n    Mess(ExceptionToString(ExceptionType, ExceptionParam));\n"
                                  "  end;\n  Mess('after');\nend."))
            << host.GetRuntimeErrorText();
        SetMessageLog(previous);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Out Of Memory", "after"}));
        SetScriptMemoryBudget(budget);
    }
}

TEST_F(ApiHost, ACompiledImageRunsInAnotherHostWithTheSameImports) {
    host.SetScriptText("begin level.time := 99; end.");
    ASSERT_TRUE(host.CompileScript());
    std::string image;
    host.GetCompiledImage(image);
    TPSScript other;
    ScriptApiContext otherContext;
    other.OnExecImport = [&](TPSScript&, TPSExec& exec, TPSRuntimeClassImporter*) {
        BindScriptApi(exec, otherContext);
    };
    other.LoadCompiledImage(image);
    other.BindVariableToMemory("level", &level, other.LookupRuntimeType("LevelInfo"));
    EXPECT_TRUE(other.ExecuteScript());
    EXPECT_EQ(int32_t{level.time}, 99);
}

TEST_F(ApiHost, UnusableBindingsAreRefused) {
    host.SetScriptText("begin end.");
    ASSERT_TRUE(host.CompileScript());
    EXPECT_THROW(host.BindVariableToMemory("level", &level, nullptr), Exception);
    EXPECT_THROW(host.BindVariableToMemory("no_such_variable", &level, host.LookupRuntimeType("LevelInfo")),
                 Exception);
}

}  // namespace
