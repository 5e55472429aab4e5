#include "app/main_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/file_util.h"
#include "app_test_support.h"
#include "core/message_sink.h"

namespace fs = std::filesystem;

namespace {
// Runs the program in-process with a parameter vector; standard output of
// the batch is captured, the window is a FakeView.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        LevelChanged = Processing = ConsoleMode = false;
        OutputMessLevel = 2;
        fs::create_directories(tmp / "home/.quarrex");
        fs::create_directories(tmp / "work");
        fs::create_directories(tmp / "set");
        for (int n : {0, 2, 17}) fs::copy_file(ExampleLevel(n % 3), LevelSetFileName(tmp / "set/", n));
        WriteFile(tmp / "s.pas", "begin end.\n");
    }
    void TearDown() override {
        LevelChanged = Processing = ConsoleMode = false;
        OutputMessLevel = 2;
        SetConsoleStream(nullptr);
    }

    int Run(const std::vector<std::string>& params) {
        ProgramEnvironment env;
        env.programFile = tmp / "bin/quillmark";
        env.homeDir = tmp / "home";
        env.workingDir = tmp / "work/";
        env.makeRunner = [this](ScriptRunnerKind kind) -> std::unique_ptr<ScriptRunner> {
            if (kind == ScriptRunnerKind::PlainCompile) return std::make_unique<FakeRunner>();
            auto r = std::make_unique<FakeRunner>();
            r->compileResult = compileResult;
            r->executeResult = executeResult;
            r->messages = messages;
            FakeRunner* raw = r.get();
            r->body = [this, raw] {
                runs.push_back(raw->ScriptText());
                return executeResult;
            };
            return r;
        };
        env.makeWindowView = [this]() -> std::unique_ptr<MainView> {
            if (!haveWindow) return nullptr;
            auto v = std::make_unique<FakeView>();
            windowView = v.get();
            v->onEventLoop = [this, v = v.get()] {
                eventLoopRan = true;
                editorAtLoop = v->editor;
                levelFieldAtLoop = v->levelFile;
                scriptFieldAtLoop = v->scriptFile;
            };
            return v;
        };
        std::FILE* out = std::tmpfile();
        SetConsoleStream(out);
        int status = RunQuillmark(params, env);
        std::fflush(out);
        std::rewind(out);
        stdoutText.clear();
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) stdoutText.append(buffer, n);
        std::fclose(out);
        SetConsoleStream(nullptr);
        return status;
    }
    std::string LogFile() const { return tmp / "work/quillmarklog.txt"; }
    std::string Set(int n) const { return LevelSetFileName(tmp / "set/", n); }

    TempDir tmp;
    bool haveWindow = true, compileResult = true, executeResult = true;
    std::vector<std::string> messages;
    std::vector<std::string> runs;
    FakeView* windowView = nullptr;
    bool eventLoopRan = false;
    std::vector<std::string> editorAtLoop;
    std::string levelFieldAtLoop, scriptFieldAtLoop, stdoutText;
};

TEST_F(CommandLine, DirectoryBatchWithSaving) {
    std::string before = ReadFile(Set(2));
    EXPECT_EQ(Run({"-run", tmp / "set/", tmp / "s.pas"}), ExitSuccess);
    EXPECT_EQ(runs.size(), 3u);
    for (int n : {0, 2, 17}) EXPECT_TRUE(Exists(Set(n) + ".bak")) << n;
    EXPECT_EQ(ReadFile(Set(2) + ".bak"), before);
    std::string expectedStart = "Script file: " + tmp / "s.pas" + "\nLevel file: " + Set(0) +
                                "\nLoaded level, VERS,DATE,NAME,AUTH,INFO,BODY\nRunning script...\nScript Executed\n"
                                "Saving level...\nFile saved to " + Set(0) + "\nLevel file: " + Set(2) + "\n";
    EXPECT_EQ(stdoutText.substr(0, expectedStart.size()), expectedStart);
    // The log file holds what the log pane held: the messages since the
    // last level was loaded.
    EXPECT_EQ(ReadFile(LogFile()), "Loaded level, VERS,DATE,NAME,AUTH,INFO,BODY,ELEM,GRPX\nRunning script...\n"
                                   "Script Executed\nSaving level...\nFile saved to " + Set(17) + "\n");
    EXPECT_FALSE(ConsoleMode);
}

TEST_F(CommandLine, DirectoryBatchWithoutSavingAndQuietThreshold) {
    WriteFile(tmp / "home/.quarrex/quillmark.ini", "[Options]\nOutputMess=0\n");
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitSuccess);
    EXPECT_EQ(runs.size(), 3u);
    for (int n : {0, 2, 17}) EXPECT_FALSE(Exists(Set(n) + ".bak"));
    EXPECT_EQ(stdoutText, "Script file: " + tmp / "s.pas" + "\n");
}

TEST_F(CommandLine, SingleFileBatch) {
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitSuccess);
    EXPECT_EQ(stdoutText, "Script file: " + tmp / "s.pas" + "\nLevel file: " + level +
                              "\nRunning script...\nScript Executed\nSaving level...\nFile saved to " + level + "\n");
    EXPECT_TRUE(Exists(level + ".bak"));
    // The log pane is never cleared here: the settings message comes first.
    EXPECT_EQ(ReadFile(LogFile()).substr(0, 11), "Log output\n");
    EXPECT_NE(ReadFile(LogFile()).find("Inifile location: "), std::string::npos);
    EXPECT_EQ(stdoutText.find("Inifile"), std::string::npos);
}

TEST_F(CommandLine, BatchFailuresGiveAFailingStatus) {
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    compileResult = false;
    messages = {"[Error] (1:1): x"};
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("\r\n[Error] (1:1): x\n"), std::string::npos);
    EXPECT_TRUE(Exists(level + ".bak"));  // "-run" still saves

    compileResult = true;
    executeResult = false;
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitJobFailed);

    executeResult = true;
    WriteFile(tmp / "bad.level", "junk");
    EXPECT_EQ(Run({"-run", tmp / "bad.level", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("Could not load level file\n"), std::string::npos);
    EXPECT_EQ(ReadFile(tmp / "bad.level"), "junk");

    // In a directory, a level that does not load is skipped; the rest run.
    WriteFile(Set(2), "junk");
    runs.clear();
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(ReadFile(Set(2)), "junk");
}

TEST_F(CommandLine, WrongInvocations) {
    struct Case { std::vector<std::string> params; std::string out; bool logFile; };
    const Case cases[] = {
        {{"-RUN", tmp / "set", tmp / "s.pas"}, "With 3 parameters, the first parameter must be -run or -rund\n", false},
        {{"-run", tmp / "set", tmp / "none.pas"}, "Script file \"" + tmp / "none.pas" + "\" was not found\n", false},
        {{"-run", tmp / "none", tmp / "s.pas"}, "Script file: " + tmp / "s.pas" + "\n" + tmp / "none" + " is not a file or directory\n", true},
        {{"a", "b", "c", "d"}, "", true},
    };
    for (const auto& c : cases) {
        fs::remove(LogFile());
        EXPECT_EQ(Run(c.params), ExitUsage) << c.params[0];
        EXPECT_EQ(stdoutText, c.out);
        EXPECT_EQ(Exists(LogFile()), c.logFile) << c.params[0];
        EXPECT_TRUE(runs.empty());
    }
    EXPECT_EQ(windowView, nullptr);  // no window for any of them
}

TEST_F(CommandLine, EmptyDirectoryBatch) {
    fs::create_directories(tmp / "empty");
    EXPECT_EQ(Run({"-run", tmp / "empty/", tmp / "s.pas"}), ExitSuccess);
    EXPECT_EQ(stdoutText, "Script file: " + tmp / "s.pas" + "\n");
}

TEST_F(CommandLine, WindowModes) {
    EXPECT_EQ(Run({}), ExitSuccess);
    EXPECT_TRUE(eventLoopRan);
    EXPECT_EQ(editorAtLoop, DefaultScriptLines);
    EXPECT_TRUE(Exists(LogFile()));
    EXPECT_EQ(stdoutText, "");

    // One level file.
    EXPECT_EQ(Run({Set(2)}), ExitSuccess);
    EXPECT_EQ(levelFieldAtLoop, Set(2));
    EXPECT_EQ(ReadFile(LogFile()), "Loaded level, VERS,DATE,NAME,AUTH,INFO,BODY,ELEM,GRPX\n");

    // One script file.
    EXPECT_EQ(Run({tmp / "s.pas"}), ExitSuccess);
    EXPECT_EQ(scriptFieldAtLoop, tmp / "s.pas");
    EXPECT_EQ(editorAtLoop, (std::vector<std::string>{"begin end."}));

    // A missing file: nothing loaded, nothing said.
    EXPECT_EQ(Run({tmp / "none.level"}), ExitSuccess);
    EXPECT_EQ(levelFieldAtLoop, "");

    // Level and script: the script field stays empty.
    EXPECT_EQ(Run({Set(0), tmp / "s.pas"}), ExitSuccess);
    EXPECT_EQ(levelFieldAtLoop, Set(0));
    EXPECT_EQ(scriptFieldAtLoop, "");
    EXPECT_EQ(editorAtLoop, (std::vector<std::string>{"begin end."}));

    // Missing ones are named, and the window opens anyway.
    eventLoopRan = false;
    EXPECT_EQ(Run({tmp / "a.level", tmp / "b.pas"}), ExitSuccess);
    EXPECT_TRUE(eventLoopRan);
    std::string log = ReadFile(LogFile());
    EXPECT_NE(log.find("Could not find level \"" + tmp / "a.level" + "\"\nCould not find script \"" + tmp / "b.pas" + "\"\n"),
              std::string::npos);
}

TEST_F(CommandLine, TwoParametersWithAnUnreadableLevelEndAtOnce) {
    WriteFile(tmp / "bad.level", "junk");
    EXPECT_EQ(Run({tmp / "bad.level", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_FALSE(eventLoopRan);
    EXPECT_NE(ReadFile(LogFile()).find("Could not load level \"" + tmp / "bad.level" + "\""), std::string::npos);
}

TEST_F(CommandLine, WindowModesWithoutAWindow) {
    haveWindow = false;
    EXPECT_EQ(Run({}), ExitNoWindow);
    EXPECT_FALSE(Exists(LogFile()));
}

TEST_F(CommandLine, UnwritableLogFileIsNotFatal) {
    fs::create_directories(LogFile() + "/x");  // a directory in its place
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitSuccess);
    EXPECT_TRUE(fs::is_directory(LogFile()));
}

TEST(CommandLineWithoutEngine, BatchRefusesToPretend) {
    TempDir tmp;
    WriteFile(tmp / "s.pas", "begin end.");
    fs::copy_file(ExampleLevel(0), tmp / "x.level");
    ProgramEnvironment env;
    env.homeDir = tmp.path();
    env.workingDir = tmp.path() + "/";
    std::FILE* out = std::tmpfile();
    SetConsoleStream(out);
    int status = RunQuillmark({"-run", tmp / "x.level", tmp / "s.pas"}, env);
    SetConsoleStream(nullptr);
    std::fclose(out);
    OutputMessLevel = 2;
    EXPECT_EQ(status, ExitJobFailed);
    std::string log = ReadFile(tmp / "quillmarklog.txt");
    EXPECT_NE(log.find(UnavailableScriptRunner::Message), std::string::npos);
    EXPECT_EQ(log.find("Script Executed"), std::string::npos);
}
}  // namespace
