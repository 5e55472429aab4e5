// The tier differential of the fuzz targets (fuzz/tier_diff.h), the program
// generator that feeds it, the executer's own tier switch, and the pump
// that keeps the fuzz targets' run budget.
#include "tests/script/host/fuzz/tier_diff.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "script/vm/execution_loop.h"
#include "script/vm/value_storage.h"
#include "tests/level/fuzz/null_log.h"
#include "tests/script/host/fuzz/program_generator.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t GeneratedPrograms = 30;  // the sanitizer build runs a program some twenty times slower
#else
constexpr uint64_t GeneratedPrograms = 80;  // more replay through fuzz_replay.tier_diff_fuzz
#endif

class QuietLog : public ::testing::Test {
protected:
    QuietLog() { before_ = SetMessageLog(&log_); }
    ~QuietLog() override { SetMessageLog(before_); }

private:
    NullLog log_;
    MessageLog* before_;
};

// The data of the program's last global of a base type (a test's
// programs have one of the kind they change).
uint8_t* LastGlobal(TPSScript& host, uint8_t baseType) {
    TPSExec& exec = host.Exec();
    for (uint32_t i = exec.GlobalVarCount(); i-- > 0;)
        if (PPSVariant v = exec.GetGlobalVarItem(i); v->FType && v->FType->BaseType == baseType) return ItemData(v);
    ADD_FAILURE() << "no such global";
    static uint8_t none[8];
    return none;
}

// Long enough for the tests' programs however busy the machine and slow
// the build: each must end in both tiers.
constexpr std::chrono::milliseconds Patient{600000};

using TierSwitch = QuietLog;
using TierDiffTest = QuietLog;
using ProgramGenerator = QuietLog;
using FuzzBudget = QuietLog;

const char* const Loop =
    "var i, s: Integer; a: array[1..8] of Integer;\n"
    "begin for i := 1 to 2000 do begin a[(i and 7) + 1] := i; s := s + a[(i and 7) + 1]; end; end.";

// The instructions the byte interpreter ran for the script with the fast
// tier off ([0]) and on ([1]); the run must succeed in both.
void ByteSteps(const char* script, uint64_t (&steps)[2]) {
    FuzzHost engine;
    engine.SetBudget(Patient);
    ASSERT_TRUE(engine.Compile(script));
    for (bool fast : {false, true}) {
        ASSERT_TRUE(engine.Reload());
        TPSExec& exec = engine.host.Exec();
        exec.FastTier = fast;
        exec.ByteInterpreterSteps = 0;
        ASSERT_TRUE(engine.Run(false));
        EXPECT_TRUE(engine.Succeeded());
        steps[fast] = exec.ByteInterpreterSteps;
    }
}

TEST_F(TierSwitch, AnExecuterLeftToTheByteInterpreterRunsEveryInstructionThere) {
    if (ByteInterpreterOnly()) GTEST_SKIP() << "the whole process runs on the byte interpreter";
    uint64_t steps[2] = {};
    ByteSteps(Loop, steps);
    // Every one of some 2000 passes' instructions, against (nearly) none.
    EXPECT_GT(steps[false], 20000u);
    EXPECT_LT(steps[true] * 100, steps[false]);
}

// A try statement inside a loop: its sections end in the fast tier, and
// only the instructions that fail run in the byte interpreter.
TEST_F(TierSwitch, TryStatementsInsideALoopStayInTheFastTier) {
    if (ByteInterpreterOnly()) GTEST_SKIP() << "the whole process runs on the byte interpreter";
    const char* const scripts[] = {
        "var i, s, z: Integer; a: array[1..8] of Integer;\n"
        "begin for i := 1 to 2000 do\n"
        "  try a[(i and 7) + 1] := i; s := s + a[(i and 7) + 1]; if i mod 100 = 0 then s := s div z;\n"
        "  except s := s + 1; end;\n"
        "end.",
        // Finally blocks, one after an except block, entered and ended there.
        "var i, s, f, z: Integer;\n"
        "begin for i := 1 to 2000 do\n"
        "  try try s := s + i; if i mod 100 = 0 then s := s div z; finally f := f + 1; end;\n"
        "  except s := s + 1; finally f := f + 2; end;\n"
        "end.",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        uint64_t steps[2] = {};
        ByteSteps(script, steps);
        EXPECT_GT(steps[false], 20000u);
        EXPECT_LT(steps[true] * 100, steps[false]);
    }
}

TEST_F(TierSwitch, TheProcessSwitchStillHolds) {
    const bool before = ByteInterpreterOnly();
    SetByteInterpreterOnly(true);
    FuzzHost engine;
    engine.SetBudget(Patient);
    ASSERT_TRUE(engine.Compile(Loop));
    engine.host.Exec().ByteInterpreterSteps = 0;
    ASSERT_TRUE(engine.Run(false));
    SetByteInterpreterOnly(before);
    EXPECT_GT(engine.host.Exec().ByteInterpreterSteps, 20000u);
}

// The pump stops an endless loop in either tier, however the fast tier
// fuses it; a batch run uses the same ops.
TEST_F(FuzzBudget, ThePumpEndsEndlessLoopsInBothTiers) {
    const char* const scripts[] = {
        "var i: Integer; begin while True do i := i + 1; end.",
        "var i: Integer; a: array[1..4] of Integer; begin repeat a[(i and 3) + 1] := i; i := i + 1; until False; end.",
        "procedure P(n: Integer); begin end; var i: Integer; begin while i >= 0 do begin P(i); i := i and 7; end; end.",
        "procedure Spin(var n: Integer); begin while n >= 0 do n := (n + 1) and 7; end; var i: Integer; begin Spin(i); end.",
    };
    for (const char* script : scripts) {
        for (bool fast : {false, true}) {
            FuzzHost engine;
            engine.SetBudget(std::chrono::milliseconds(20));
            ASSERT_TRUE(engine.Compile(script)) << script;
            engine.host.Exec().FastTier = fast;
            const auto started = std::chrono::steady_clock::now();
            EXPECT_FALSE(engine.Run(false)) << script;
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << script;
        }
    }
}

// The two scripts of the fast tier that did arithmetic on a null pointer
// (a fused element update, an element of a dynamic array at a variable
// index): clean under the undefined-behaviour sanitizer, and alike.
TEST_F(TierDiffTest, ScriptsThatOnceMadeUndefinedBehaviourRunAlike) {
    const char* const scripts[] = {
        "var fixed: array[1..5] of Integer; i: Integer; begin for i := 1 to 5 do fixed[i] := i * i; end.",
        "var a: array of Integer; i: Integer; begin SetArrayLength(a, 3); i := 3; a[i] := 7; end.",
        "var a: array of Integer; i: Integer; begin SetArrayLength(a, 3); i := 2; a[i] := 7; Mess(IntToStr(a[i])); end.",
    };
    TierDiff diff(ExampleLevelBytes());
    diff.Budget = Patient;
    for (const char* script : scripts) {
        const TierDiff::Result r = diff.Compare(script);
        EXPECT_EQ(r.outcome, TierDiff::Outcome::Same) << script << "\n" << r.firstDifference;
    }
}

TEST_F(TierDiffTest, FlagsADifferenceInAGlobal) {
    TierDiff diff(ExampleLevelBytes());
    diff.Budget = Patient;
    const char* const script = "var a, b: Integer; begin a := 1; b := 2; end.";
    ASSERT_EQ(diff.Compare(script).outcome, TierDiff::Outcome::Same);
    diff.AfterFastRun = [](TPSScript& host) { StoreValue<int32_t>(LastGlobal(host, BaseTypeS32), 3); };
    const TierDiff::Result r = diff.Compare(script);
    EXPECT_EQ(r.outcome, TierDiff::Outcome::Different);
    EXPECT_NE(r.firstDifference.find("globals"), std::string::npos) << r.firstDifference;
}

// Messages, files, the saved level, the elements and the error: each is
// compared. The fast tier's run starts with B set, so that the program
// itself does something else there.
TEST_F(TierDiffTest, FlagsADifferenceInWhatTheRunLeaves) {
    struct Case {
        const char* body;
        const char* where;  // in the line that differs
    };
    const Case cases[] = {
        {"if b then Mess('fast');", "lines"},
        {"with TStringList.Create do begin if b then Add('x'); SaveToFile('out.txt'); Free; end;", "out.txt"},
        {"if b then level.name := 'changed';", "level"},
        {"if b then element_info[5].move_stepsize := 1234;", "element 5"},
        {"if b then a := a div 0;", "error"},
    };
    TierDiff diff(ExampleLevelBytes());
    diff.Budget = Patient;
    for (const Case& c : cases) {
        const std::string script = std::string("var a: Integer; b: Boolean; begin ") + c.body + " b := False; end.";
        diff.BeforeFastRun = nullptr;
        ASSERT_EQ(diff.Compare(script).outcome, TierDiff::Outcome::Same) << script;
        diff.BeforeFastRun = [](TPSScript& host) { StoreValue<uint8_t>(LastGlobal(host, BaseTypeU8), 1); };
        const TierDiff::Result r = diff.Compare(script);
        EXPECT_EQ(r.outcome, TierDiff::Outcome::Different) << script;
        EXPECT_NE(r.firstDifference.find(c.where), std::string::npos) << script << "\n" << r.firstDifference;
    }
}

TEST_F(ProgramGenerator, ProgramsCompileEndAndRunAlikeInBothTiers) {
    TierDiff diff(ExampleLevelBytes());
    diff.Budget = Patient;
    for (uint64_t seed = 1; seed <= GeneratedPrograms; ++seed) {
        const std::string program = GenerateProgram(seed);
        const TierDiff::Result r = diff.Compare(program);
        ASSERT_NE(r.outcome, TierDiff::Outcome::NotCompiled) << "seed " << seed << ":\n" << program;
        EXPECT_EQ(r.outcome, TierDiff::Outcome::Same) << "seed " << seed << ":\n" << r.firstDifference << "\n" << program;
    }
}

TEST_F(ProgramGenerator, TheSameChoicesGiveTheSameProgram) {
    EXPECT_EQ(GenerateProgram(7), GenerateProgram(7));
    EXPECT_NE(GenerateProgram(7), GenerateProgram(8));
    const uint8_t bytes[] = {1, 2, 3, 200, 17};
    ProgramChoices a{5, bytes, sizeof bytes}, b{5, bytes, sizeof bytes}, c{5, bytes, 2};
    EXPECT_EQ(GenerateProgram(a), GenerateProgram(b));
    EXPECT_NE(GenerateProgram(a), GenerateProgram(c));
}

}  // namespace
