// The program's script runner under the window logic, with the scripted
// view: what the shell sees of the real engine.
#include "app/host_script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/exceptions.h"
#include "script/compiler/compiler.h"

namespace {

class HostRunnerShell : public ShellTest {
protected:
    // The window state on a real engine, which outlives it (the base
    // fixture's TearDown drops the window state first).
    TAMain& CreateWith(HostScriptRunner::ApiRegistration api = {}) {
        engine = std::make_unique<HostScriptRunner>(ScriptRunnerKind::MainWindow, std::move(api));
        std::filesystem::create_directories(DataDir());
        main = std::make_unique<TAMain>(view, *engine, Paths());
        main->SetLinePumpInterval(1, std::chrono::milliseconds(0));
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

TEST_F(HostRunnerShell, TheApiIsRegisteredDuringEveryCompileWithTheShellsServices) {
    std::vector<ScriptHostEvents*> calls;
    bool couldRegister = false;
    TAMain& m = CreateWith([&](TPSScript& host, ScriptHostEvents* events) {
        calls.push_back(events);
        couldRegister = host.DeclarePointerVariable("level", "Integer");
    });
    view.SetEditorLines({"begin end."});
    m.Script_CompileClick();
    m.Script_CompileClick();
    EXPECT_EQ(calls, (std::vector<ScriptHostEvents*>{&m, &m}));
    EXPECT_TRUE(couldRegister);
}

TEST_F(HostRunnerShell, TheMainWindowsEngineIsConfiguredAsThePlainOneIsNot) {
    HostScriptRunner mainEngine(ScriptRunnerKind::MainWindow), plain(ScriptRunnerKind::PlainCompile);
    EXPECT_TRUE(mainEngine.Host().UsePreProcessor);
    EXPECT_EQ(mainEngine.Host().Defines, std::vector<std::string>{"beta3"});
    EXPECT_EQ(mainEngine.Host().CompilerOptions,
              icAllowNoBegin | icAllowUnit | icAllowNoEnd | icBooleanShortCircuit);
    ASSERT_EQ(mainEngine.Host().Plugins().Count(), 1u);
    EXPECT_EQ(mainEngine.Host().Plugins().Items(0)->DisplayName(), "PSImport_Classes1");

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
