// The program's script runner under the window logic, with the scripted
// view: what the shell sees of the real engine.
#include "app/host_script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "script/compiler/compiler.h"
#include "script/vm/executer.h"

namespace {

class HostRunnerShell : public ShellTest {
protected:
    // The window state on a real engine, which outlives it (the base
    // fixture's TearDown drops the window state first).
    TAMain& CreateWith() {
        engine = std::make_unique<HostScriptRunner>(ScriptRunnerKind::MainWindow);
        std::filesystem::create_directories(DataDir());
        main = std::make_unique<TAMain>(view, *engine, Paths());
        main->SetPumpInterval(std::chrono::milliseconds(1));
        return *main;
    }
    bool ShownContains(const std::string& part) const {
        for (const std::string& text : view.shown)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<HostScriptRunner> engine;
};

TEST_F(HostRunnerShell, IncludesAreLookedUpByTheShellAndMessagesNameTheInclude) {
    TAMain& m = CreateWith();
    // The first token the compiler meets is in lib.inc, row 3, column 3,
    // and cannot begin a program.
    WriteFile(DataDir() + "/lib.inc", "\n\n  @");
    view.SetEditorLines({"{$I lib.inc}", "begin end."});
    m.Script_CompileClick();
    EXPECT_TRUE(LogHas("Including file \"" + DataDir() + "/lib.inc\"")) << LogText();
    // The include line the shell adds names a file that is not there.
    EXPECT_TRUE(LogHas("Script \"quillmark.qmk\" was not found, trying to compile without it")) << LogText();
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_TRUE(ShownContains("[Error] lib.inc(3:3): ")) << view.shown[0];
}

// A run whose text and includes are those of the last compile loads that
// compile's program again; an include that changed is compiled anew, and
// each include is asked for (and logged) once per run either way.
TEST_F(HostRunnerShell, EveryRunAsksForItsIncludesAndUsesTheirTextOfNow) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    const std::string lib = DataDir() + "/lib.inc";
    const std::string included = "Including file \"" + lib + "\"";
    auto includedCount = [&] { return std::count(view.log.begin(), view.log.end(), included); };
    view.SetEditorLines({"{$I lib.inc}", "var runs: Integer;", "begin", "  runs := runs + 1;",
                         "  Alert(Said + IntToStr(runs));", "end."});
    struct Step { const char* lib; const char* shown; };
    const Step steps[] = {
        {"function Said: string; begin Result := 'first '; end;", "first 1"},
        {"function Said: string; begin Result := 'first '; end;", "first 1"},
        {"function Said: string; begin Result := 'second '; end;", "second 1"},
        {"function Said: string; begin Result := 'second '; end;", "second 1"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        WriteFile(lib, steps[i].lib);
        view.shown.clear();
        EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Ran) << i << LogText();
        EXPECT_EQ(view.shown, std::vector<std::string>{steps[i].shown}) << i;
        EXPECT_EQ(includedCount(), long(i + 1)) << LogText();
    }
    // An include that no longer compiles fails the run with its own error.
    WriteFile(lib, "\n  @");
    view.shown.clear();
    EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Failed);
    EXPECT_TRUE(ShownContains("[Error] lib.inc(2:3): ")) << LogText();
    EXPECT_EQ(includedCount(), 5) << LogText();
    // The script changed: compiled anew.
    WriteFile(lib, steps[0].lib);
    view.SetEditorLines({"{$I lib.inc}", "begin Alert('other ' + Said); end."});
    view.shown.clear();
    EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Ran);
    EXPECT_EQ(view.shown, std::vector<std::string>{"other first "});
}

TEST_F(HostRunnerShell, RunChangesTheWindowsLevelAndReachesTheShellsServices) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    level.gems_needed = 3;
    std::string captionDuringRun;
    view.SetCaption("Quillmark");
    view.SetEditorLines({"begin",
                         "  level.gems_needed := level.gems_needed + MAX_PLAYERS;",
                         "  Alert('Gems: ' + IntToStr(level.gems_needed));",
                         "end."});
    m.Script_RunClick();
    EXPECT_EQ(int32_t{level.gems_needed}, 7);  // packed fields: compare copies
    EXPECT_TRUE(ShownContains("Gems: 7")) << LogText();
    EXPECT_TRUE(LogHas("Script Executed")) << LogText();
    EXPECT_TRUE(LevelChanged);
    EXPECT_EQ(view.Caption(), "Quillmark");
    // The window was locked during the run and is usable again.
    EXPECT_TRUE(view.Enabled(MenuItemId::Script_Compile));
}

TEST_F(HostRunnerShell, ScriptsUseTheStandardAndClassesLibrariesBesideTheApi) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    size_t liveObjects = ObjLiveCount();
    view.SetEditorLines({"var s: TStringList; c: TComponent;",
                         "begin",
                         "  c := TComponent.Create(nil);",
                         "  s := TStringList.Create;",
                         "  s.Sorted := True;",
                         "  s.CommaText := 'pear,apple';",
                         "  s.Add(IntToStr(MAX_PLAYERS));",
                         "  Alert('List: ' + s.CommaText);",
                         "end."});
    m.Script_RunClick();
    EXPECT_TRUE(ShownContains("List: 4,apple,pear")) << LogText();
    EXPECT_TRUE(LogHas("Script Executed")) << LogText();
    // The script freed neither object: the end of the run did.
    EXPECT_EQ(ObjLiveCount(), liveObjects);
}

TEST_F(HostRunnerShell, RunTimeErrorsAreAlertedAndLeaveTheLevelUnmarked) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    view.SetEditorLines({"var j: integer;", "begin", "  j := 0;", "  level.time := 1 div j;", "end."});
    m.Script_RunClick();
    EXPECT_FALSE(LevelChanged);
    EXPECT_FALSE(LogHas("Script Executed"));
    EXPECT_EQ(m.JobFailures, 1);
    ASSERT_EQ(view.shown.size(), 1u);
    // The editor's row (the include line went on top) and column of the
    // statement.
    EXPECT_EQ(view.shown[0], "[Runtime Error] (5:3): divide by Zero");

    // In an include file, the file as its directive names it.
    WriteFile(DataDir() + "/lib.inc", "procedure Fail;\nbegin\n  Alert(IntToStr(1 div level.time));\nend;\n");
    view.SetEditorLines({"{$I lib.inc}", "begin", "  level.time := 0;", "  Fail;", "end."});
    m.Script_RunClick();
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[1], "[Runtime Error] lib.inc(3:3): divide by Zero");
}

// In the window the include line goes on top of the editor's text, so
// the script's first line is the editor's second: messages and caret give
// the editor's row and the line's own column, whatever quillmark.qmk holds.
TEST_F(HostRunnerShell, FirstLineErrorsPointAtTheirPlaceInTheEditor) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    WriteFile(DataDir() + "/quillmark.qmk", "const FromQmk = 1;\n\n// more\n");
    struct Case {
        std::vector<std::string> editor;
        std::vector<std::string> said;  // "#" stands for the row
        uint32_t row, col;              // the caret's in the script
    };
    const Case cases[] = {
        {{"var x: Intger;", "begin", "end."}, {"[Error] (#:14): Unknown type 'Intger'"}, 1, 14},
        {{"procedure P; var u: Integer; begin end; var b: Boolean; begin b := True and b; x; end."},
         {"[Hint] (#:18): Variable 'U' never used", "[Warning] (#:68): \"True and\" is not needed",
          "[Error] (#:80): Unknown identifier 'x'"},
         1, 80},
        {{"{$FROBNICATE}", "begin end."}, {"Unknown compiler directives at #:1"}, 1, 1},
        {{"var z: Integer; begin z := 1 div z; end."}, {"[Runtime Error] (#:23): divide by Zero"}, 1, 23},
    };
    for (bool include : {false, true}) {
        m.SetChecked(MenuItemId::Options_Include, include);
        const uint32_t shift = include ? 1 : 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(include ? "include on: " : "include off: ") + c.editor[0]);
            view.SetEditorLines(c.editor);
            view.editorRow = view.editorCol = 0;
            view.shown.clear();
            EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Failed);
            ASSERT_EQ(view.shown.size(), 1u);
            for (std::string line : c.said) {
                line.replace(line.find('#'), 1, std::to_string(1 + shift));
                EXPECT_NE(view.shown[0].find(line), std::string::npos) << line << "\n" << view.shown[0];
            }
            EXPECT_EQ(view.editorRow, c.row + shift);
            EXPECT_EQ(view.editorCol, c.col);
        }
    }
    // The include line written by hand on the first line (honoured with the
    // option off too): what follows it keeps its column in that line.
    m.SetChecked(MenuItemId::Options_Include, false);
    view.SetEditorLines({"{$I quillmark.qmk}var x: Intger;", "begin", "end."});
    view.shown.clear();
    m.Script_RunClick();
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_NE(view.shown[0].find("[Error] (1:32): Unknown type 'Intger'"), std::string::npos) << view.shown[0];
    EXPECT_EQ(view.editorRow, 1u);
    EXPECT_EQ(view.editorCol, 32u);
}

TEST_F(HostRunnerShell, RunDuringARunStopsTheScript) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    int pumps = 0;
    view.onProcessEvents = [&] {
        if (++pumps == 5) m.Script_RunClick();
    };
    view.SetEditorLines({"begin", "  while true do level.time := level.time + 1;", "end."});
    m.Script_RunClick();
    EXPECT_TRUE(ShownContains("Execution halted by user")) << LogText();
    EXPECT_TRUE(LogHas("Script Executed")) << LogText();
    EXPECT_GT(int32_t{level.time}, 0);
}

// With the window's own pump interval (events pumped every few
// milliseconds), Stop from the pump ends the run at once: no instruction
// runs after it.
TEST_F(HostRunnerShell, StopWorksAtOnceThroughTheThrottledPump) {
    engine = std::make_unique<HostScriptRunner>(ScriptRunnerKind::MainWindow);
    std::filesystem::create_directories(DataDir());
    main = std::make_unique<TAMain>(view, *engine, Paths());
    TAMain& m = *main;
    InitLevel(level, element_info);
    int pumps = 0;
    int32_t timeAtStop = -1;
    view.onProcessEvents = [&] {
        if (++pumps == 3) {
            timeAtStop = level.time;
            m.Script_RunClick();
        }
    };
    view.SetEditorLines({"begin", "  while true do level.time := level.time + 1;", "end."});
    m.Script_RunClick();
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(ShownContains("Execution halted by user")) << LogText();
    EXPECT_TRUE(LogHas("Script Executed")) << LogText();
    EXPECT_EQ(int32_t{level.time}, timeAtStop);
    EXPECT_GT(timeAtStop, 0);
}

// In a batch the shell wants no pump: the run has no hook or pump at all;
// in the window it has a pump and still no line hook.
TEST_F(HostRunnerShell, NoRunHasALineHookAndABatchHasNoPump) {
    TAMain& m = CreateWith();
    InitLevel(level, element_info);
    ConsoleMode = true;
    view.SetEditorLines({"begin", "  level.time := 5;", "end."});
    m.Script_RunClick();
    EXPECT_EQ(int32_t{level.time}, 5);
    EXPECT_FALSE(engine->Host().OnLine);
    EXPECT_FALSE(engine->Host().Exec().OnRunLine);
    EXPECT_FALSE(engine->Host().OnPump);
    EXPECT_EQ(view.pumps, 0);

    ConsoleMode = false;
    m.Script_RunClick();
    EXPECT_FALSE(engine->Host().OnLine);
    EXPECT_FALSE(engine->Host().Exec().OnRunLine);
    EXPECT_TRUE(engine->Host().OnPump);
}

TEST_F(HostRunnerShell, TheMainWindowsEngineIsConfiguredAsThePlainOneIsNot) {
    HostScriptRunner mainEngine(ScriptRunnerKind::MainWindow), plain(ScriptRunnerKind::PlainCompile);
    EXPECT_TRUE(mainEngine.Host().UsePreProcessor);
    EXPECT_EQ(mainEngine.Host().Defines, std::vector<std::string>{"beta3"});
    EXPECT_EQ(mainEngine.Host().CompilerOptions,
              icAllowNoBegin | icAllowUnit | icAllowNoEnd | icBooleanShortCircuit);
    // The script libraries, then the script API's handlers.
    ASSERT_EQ(mainEngine.Host().Plugins().Count(), 2u);
    EXPECT_EQ(mainEngine.Host().Plugins().Items(0)->DisplayName(), "PSImport_Classes1");
    EXPECT_EQ(mainEngine.Host().Plugins().Items(1)->DisplayName(), "ScriptApiBinding");

    EXPECT_FALSE(plain.Host().UsePreProcessor);
    EXPECT_TRUE(plain.Host().Defines.empty());
    EXPECT_EQ(plain.Host().CompilerOptions, 0);
    EXPECT_EQ(plain.Host().Plugins().Count(), 0u);
    EXPECT_FALSE(plain.Host().OnNeedFile);
    EXPECT_FALSE(plain.Host().OnLine);
}

TEST_F(HostRunnerShell, ARunWithoutTheLevelVariablesIsRefusedBeforeItStarts) {
    HostScriptRunner engine(ScriptRunnerKind::MainWindow);
    EXPECT_THROW(engine.BindLevelData(level, element_info), Exception);
    // Stopping an idle engine changes nothing and raises nothing.
    EXPECT_NO_THROW(engine.Stop());
    EXPECT_FALSE(engine.IsRunning());
}

TEST_F(HostRunnerShell, TheScriptTextIsKeptAsGiven) {
    HostScriptRunner engine(ScriptRunnerKind::PlainCompile);
    engine.SetScriptText("a\r\nb");
    EXPECT_EQ(engine.ScriptText(), "a\r\nb");
    EXPECT_EQ(engine.Host().Script, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
