// Memory running out is each subsystem's usual error, never an exception
// that escapes it: every test runs one operation again and again with a
// different allocation failing each time (failing_allocator.h). The
// operation must then either do its whole work (some allocations have a
// way around a failure) or fail with the subsystem's own report of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host_script_runner.h"
#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"
#include "level/level_writer.h"
#include "script/compiler/preprocessor.h"
#include "tests/oom/failing_allocator.h"

namespace {
const std::string ExampleLevel = std::string(QM_SOURCE_DIR) + "/examples/levels/002.level";

// Matches the text anywhere within a line, with case respected.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Collects the messages logged during a test in log, so that a check can look for the report of a
// failure. The level and element data outlive the fixture, so each test has to leave them in a
// usable state.
class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override { previous = SetMessageLog(&log); }
    void TearDown() override {
        // The former log goes back before the fixture is destroyed, as log is a member and a
        // pointer to it would dangle. The level is then reset so that a partly loaded one does not
        // reach the next test.
        SetMessageLog(previous);
        InitLevel(level, element_info);
    }
    LineLog log;
    MessageLog* previous = nullptr;
};

// Reads and writes a string, a dynamic array, the level and the script
// API's messages and element counts.
const char* const RunScript = R"(
var
  s: string;
  a: array of Integer;
  counts: ElementCountArray;
  i: Integer;
begin
  for i := 0 to 20 do
  begin
    s := s + IntToStr(i);
    SetArrayLength(a, i + 1);
    a[i] := i;
  end;
  level.name := s;
  CountElements(counts, level, True, True);
  Mess(s + ' ' + IntToStr(GetArrayLength(counts)));
end.
)";
}  // namespace

TEST_F(OutOfMemory, LevelReaderReportsItAsAProblemOfTheFile) {
    bool result = false;
    // Filled by the first check, which follows the run without a failure. Later runs that succeed
    // must save exactly the same bytes.
    std::vector<uint8_t> expected;
    SweepAllocationFailures(
        [&](auto arm) {
            // Resetting before arm() keeps this preparation out of the allocation count and out of
            // reach of the failure.
            InitLevel(level, element_info);
            log.lines.clear();
            arm();
            result = LoadLevelFile(level, element_info, ExampleLevel);
        },
        [&](bool failed) {
            // A run may succeed although an allocation failed. It then has to meet the same
            // demands as an undisturbed one: an empty log and an unchanged level.
            if (!failed || result) {
                EXPECT_TRUE(result);
                EXPECT_TRUE(log.lines.empty());
                std::vector<uint8_t> saved = BuildLevelFileBytes(level);
                if (expected.empty()) expected = saved;
                EXPECT_TRUE(saved == expected);
                return;
            }
            // The first letter is left out so that both "Out of memory" and "out of memory" match.
            EXPECT_TRUE(Mentions(log.lines, "ut of memory")) << log.lines.size();
        });
}

TEST_F(OutOfMemory, PreprocessorRaisesItsError) {
    // One preprocessor serves all the runs, so a failed run must also leave it fit for the next.
    TPSPreProcessor pp;
    pp.NeedFileHandler = [](TPSPreProcessor&, const std::string&, std::string& name, std::string& text) {
        text = "{$DEFINE " + name + "}const " + name + " = 1;\n";
        return true;
    };
    std::string expected, output, raised;
    SweepAllocationFailures(
        [&](auto arm) {
            // The inputs are set again and the results cleared before arm(), so nothing from the
            // previous run can satisfy the check.
            pp.HostDefines = {"beta3"};
            pp.RootText = "{$I a}{$I b}\n{$IFDEF A}x{$ELSE}y{$ENDIF}{$UNDEF A}{$IFDEF beta3}begin end.{$ENDIF}\n";
            output.clear();
            raised.clear();
            arm();
            // Only the preprocessor's own exception type is caught. A std::bad_alloc that got out
            // would leave the test body and make GoogleTest report a failure.
            try {
                pp.PreprocessScript("", output);
            } catch (const EPSPreProcessor& e) {
                raised = e.what();
            }
        },
        [&](bool failed) {
            // The first check belongs to the run without a failure, so its output becomes the
            // reference for the others.
            if (expected.empty()) expected = output;
            if (!failed || raised.empty()) {
                EXPECT_EQ(raised, "");
                EXPECT_EQ(output, expected);
                return;
            }
            EXPECT_EQ(raised, "Out of memory");
            // A failed run must not hand back a half-written text.
            EXPECT_EQ(output, "");
        });
}

// The main window's engine: the preprocessor with its include, the
// compiler, the program's script API and loading the byte code.
TEST_F(OutOfMemory, CompileFailsWithAnError) {
    // The same runner compiles again and again, so this also tests that a failed compile does not
    // spoil the next one.
    HostScriptRunner runner(ScriptRunnerKind::MainWindow);
    runner.SetScriptText(std::string("{$I quillmark.qmk}\n") + RunScript);
    bool compiled = false;
    std::string raised;
    SweepAllocationFailures(
        [&](auto arm) {
            raised.clear();
            arm();
            try {
                compiled = runner.Compile();
            } catch (const std::exception& e) {
                // An exception skips the assignment from Compile(), which would leave the previous
                // run's result in place.
                compiled = false;
                raised = e.what();
            }
        },
        [&](bool failed) {
            // The sweep disarms the allocator before calling the check, so copying the messages
            // here cannot be made to fail.
            std::vector<std::string> messages = runner.CompilerMessages();
            if (!failed || compiled) {
                EXPECT_TRUE(compiled) << (messages.empty() ? raised : messages[0]);
                return;
            }
            // The failure may arrive as a compiler message or as an exception. Adding the
            // exception's text lets one search cover both, and makes sure that messages[0] exists
            // for the failure output.
            messages.push_back(raised);
            EXPECT_TRUE(Mentions(messages, "Out of memory") || Mentions(messages, "Out Of Memory")) << messages[0];
        });
}

TEST_F(OutOfMemory, RunEndsWithTheRunTimeError) {
    HostScriptRunner runner(ScriptRunnerKind::MainWindow);
    runner.SetScriptText(RunScript);
    bool executed = false;
    SweepAllocationFailures(
        [&](auto arm) {
            // Compiling and binding come before arm(), so only allocations made by Execute() are
            // counted or failed. The reset also removes the name set by the previous run, which
            // could otherwise make a run that did nothing look right.
            InitLevel(level, element_info);
            ASSERT_TRUE(runner.Compile());
            runner.BindLevelData(level, element_info);
            arm();
            executed = runner.Execute();
        },
        [&](bool failed) {
            if (!failed || executed) {
                EXPECT_TRUE(executed);
                // The loop appends 0 to 20: ten single digits and eleven two-digit numbers, 32
                // characters in all.
                EXPECT_EQ(StrView(level.name), "01234567891011121314151617181920");
                return;
            }
            EXPECT_EQ(runner.RuntimeErrorText(), "Out Of Memory");
        });
}
