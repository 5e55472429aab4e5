#include "app/main_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>

#include "app/console_view.h"
#include "app/file_util.h"
#include "app/interrupt.h"
#include "app/host_script_runner.h"
#include "app_test_support.h"
#include "core/message_sink.h"
#include "core/atomic_file.h"
#include "level/general_utils.h"
#include "level/level_writer.h"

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
        ClearAtomicWriteFault();
    }
    // Every file of the level set with its bytes.
    std::map<std::string, std::string> SetFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(tmp / "set"))
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return files;
    }

    int Run(const std::vector<std::string>& params) {
        ProgramEnvironment env;
        env.programFile = tmp / "bin/quillmark";
        env.homeDir = tmp / "home";
        env.workingDir = tmp / "work/";
        env.makeRunner = [this](ScriptRunnerKind kind) -> std::unique_ptr<ScriptRunner> {
            if (realEngine) return std::make_unique<HostScriptRunner>(kind);
            if (kind == ScriptRunnerKind::PlainCompile) return std::make_unique<FakeRunner>();
            auto r = std::make_unique<FakeRunner>();
            r->compileResult = compileResult;
            r->executeResult = executeResult;
            r->messages = messages;
            FakeRunner* raw = r.get();
            r->body = [this, raw] {
                runs.push_back(raw->ScriptText());
                if (onRun) onRun(*raw);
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
        if (makeConsoleView) env.makeConsoleView = makeConsoleView;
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
    bool realEngine = false;  // the program's own script engine instead of the fake
    std::function<void(FakeRunner&)> onRun;
    std::function<std::unique_ptr<MainView>()> makeConsoleView;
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
    // The log file holds the whole batch, in order: the settings messages
    // of the start (never on standard output), then what standard output
    // got.
    EXPECT_EQ(ReadFile(LogFile()),
              "Log output\nInifile location: " + tmp / "home/.quarrex/quillmark.ini" +
                  "\nNo inifile found: the default settings are used\n" + stdoutText);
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
    const std::string original = ReadFile(level);
    WriteFile(level + ".bak", "the only backup");
    // A script that does not compile, or fails while it runs, leaves the
    // level and its backup as they were, also with "-run".
    compileResult = false;
    messages = {"[Error] (1:1): x"};
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("\r\n[Error] (1:1): x\nThe script failed: " + level + " was not saved\n"),
              std::string::npos)
        << stdoutText;
    compileResult = true;
    executeResult = false;
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_EQ(stdoutText.find("Saving level..."), std::string::npos);
    EXPECT_EQ(ReadFile(level), original);
    EXPECT_EQ(ReadFile(level + ".bak"), "the only backup");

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

// A level-set name that is a link pointing nowhere is a level that does
// not load: reported, the batch fails, nothing is written through it.
TEST_F(CommandLine, ALinkThatPointsNowhereFailsTheBatch) {
    fs::create_symlink(tmp / "gone.level", Set(5));
    for (const char* option : {"-rund", "-run"}) {
        SCOPED_TRACE(option);
        runs.clear();
        EXPECT_EQ(Run({option, tmp / "set", tmp / "s.pas"}), ExitJobFailed);
        EXPECT_EQ(runs.size(), 3u);
        EXPECT_NE(stdoutText.find("Level file: " + Set(5) + "\nERROR: cannot read level '" + Set(5) +
                                  "'\nLoaded level, \nCould not load level file\nLevel file: " + Set(17) + "\n"),
                  std::string::npos)
            << stdoutText;
        EXPECT_TRUE(fs::is_symlink(Set(5)));
        EXPECT_FALSE(Exists(tmp / "gone.level"));
        EXPECT_FALSE(Exists(Set(5) + ".bak"));
    }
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
    EXPECT_EQ(Run({"-run", tmp / "empty/", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_EQ(stdoutText, "Script file: " + tmp / "s.pas" + "\n" + NoLevelFilesMessage(tmp / "empty/") + "\n");
    EXPECT_TRUE(runs.empty());
}

TEST_F(CommandLine, WindowModes) {
    EXPECT_EQ(Run({}), ExitSuccess);
    EXPECT_TRUE(eventLoopRan);
    EXPECT_EQ(editorAtLoop, DefaultScriptLines);
    EXPECT_TRUE(Exists(LogFile()));
    EXPECT_EQ(stdoutText, "");

    // One level file. Loading it clears the pane, not the log file.
    EXPECT_EQ(Run({Set(2)}), ExitSuccess);
    EXPECT_EQ(levelFieldAtLoop, Set(2));
    EXPECT_EQ(ReadFile(LogFile()), "Log output\nInifile location: " + tmp / "home/.quarrex/quillmark.ini" +
                                       "\nLoaded level, VERS,DATE,NAME,AUTH,INFO,BODY,ELEM,GRPX\n");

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

// A batch never loses a level: with "-run", only a level whose script ran
// without error is saved; the others and their backups stay byte for byte.
TEST_F(CommandLine, ScriptsThatFailLeaveTheirLevelsAndBackupsAlone) {
    realEngine = true;
    for (int n : {0, 2, 17}) WriteFile(Set(n) + ".bak", "backup " + std::to_string(n));
    const auto before = SetFiles();

    WriteFile(tmp / "s.pas", "begin\n  level.time := \nend.\n");  // does not compile
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_EQ(SetFiles(), before);
    EXPECT_NE(stdoutText.find("The script failed: " + Set(2) + " was not saved"), std::string::npos) << stdoutText;

    // Fails at run time on the second level only.
    WriteFile(tmp / "s.pas",
              "var j: Integer;\n"
              "begin\n"
              "  j := 0;\n"
              "  if Pos('002.level', Filename) > 0 then j := 1 div j;\n"
              "  level.time := level.time + 1;\n"
              "end.\n");
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitJobFailed);
    auto after = SetFiles();
    EXPECT_EQ(after["002.level"], before.at("002.level"));
    EXPECT_EQ(after["002.level.bak"], before.at("002.level.bak"));
    for (int n : {0, 17}) {
        std::string name = ExtractFileName(Set(n));
        EXPECT_NE(after[name], before.at(name)) << name;
        EXPECT_EQ(after[name + ".bak"], before.at(name)) << name;  // the old file became the backup
    }
    // The run-time error names the script file's own row and column.
    EXPECT_NE(stdoutText.find("[Runtime Error] (4:"), std::string::npos) << stdoutText;
    EXPECT_NE(stdoutText.find("): divide by Zero\nThe script failed: " + Set(2) + " was not saved\n"),
              std::string::npos)
        << stdoutText;
    // The log file has every level's messages.
    std::string log = ReadFile(LogFile());
    for (int n : {0, 2, 17}) EXPECT_NE(log.find("Level file: " + Set(n) + "\n"), std::string::npos) << n;
}

TEST_F(CommandLine, BatchMessagesGiveTheScriptFilesRows) {
    realEngine = true;
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    WriteFile(tmp / "s.pas", "begin\n  Mess('a');\n  Mess(1 +);\nend.\n");
    EXPECT_EQ(Run({"-rund", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("[Error] (3:11): "), std::string::npos) << stdoutText;
    // The preprocessor's too.
    WriteFile(tmp / "s.pas", "begin\n{$ENDIF}\nend.\n");
    EXPECT_EQ(Run({"-rund", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("No IFDEF for ENDIF at 2:1\n"), std::string::npos) << stdoutText;
}

// Errors on the script's first line, where the include of quillmark.qmk
// goes in a batch: every kind gives the file's own row and column whether
// the include is off, on without the file, or on with a file of several
// lines.
TEST_F(CommandLine, FirstLineMessagesGiveTheFilesOwnColumns) {
    realEngine = true;
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    struct Case { const char* script; std::vector<std::string> said; };
    const Case cases[] = {
        {"var x: Intger;\nbegin\nend.\n", {"[Error] (1:14): Unknown type 'Intger'"}},
        {"procedure P; var u: Integer; begin end; var b: Boolean; begin b := True and b; x; end.\n",
         {"[Hint] (1:18): Variable 'U' never used", "[Warning] (1:68): \"True and\" is not needed",
          "[Error] (1:80): Unknown identifier 'x'"}},
        {"{$FROBNICATE}\nbegin end.\n", {"Unknown compiler directives at 1:1"}},
        {"  {$ENDIF}\nbegin end.\n", {"No IFDEF for ENDIF at 1:3"}},
        {"var z: Integer; begin z := 1 div z; end.\n", {"[Runtime Error] (1:23): divide by Zero"}},
    };
    struct Setting { const char* name; const char* ini; const char* qmk; };
    const Setting settings[] = {
        {"include off", "[Options]\nInclude=0\n", nullptr},
        {"include on, no file", "", nullptr},
        {"include on, file", "", "const FromQmk = 1;\n\n// two more lines\n"},
    };
    for (const Setting& setting : settings) {
        WriteFile(tmp / "home/.quarrex/quillmark.ini", setting.ini);
        fs::remove(tmp / "quillmark.qmk");
        if (setting.qmk) WriteFile(tmp / "quillmark.qmk", setting.qmk);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(setting.name) + ": " + c.script);
            WriteFile(tmp / "s.pas", c.script);
            EXPECT_EQ(Run({"-rund", level, tmp / "s.pas"}), ExitJobFailed);
            // Compiler messages are joined by CR LF.
            for (const std::string& line : c.said)
                EXPECT_TRUE(stdoutText.find("\n" + line + "\n") != std::string::npos ||
                            stdoutText.find("\n" + line + "\r\n") != std::string::npos)
                    << line << "\n" << stdoutText;
        }
    }
}

TEST_F(CommandLine, BatchIncludesAreFoundBesideTheScript) {
    realEngine = true;
    fs::create_directories(tmp / "scripts");
    WriteFile(tmp / "scripts/lib.inc", "procedure Hello; begin Mess('hello from lib'); end;\n");
    WriteFile(tmp / "scripts/s.pas", "{$I lib.inc}\nbegin\n  Hello;\nend.\n");
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    EXPECT_EQ(Run({"-rund", level, tmp / "scripts/s.pas"}), ExitSuccess) << stdoutText;
    EXPECT_NE(stdoutText.find("hello from lib\n"), std::string::npos) << stdoutText;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A batch compiles its script once when nothing it depends on changes
// from level to level; every level still runs a freshly loaded program.
TEST_F(CommandLine, EveryLevelOfABatchRunsAFreshProgram) {
    realEngine = true;
    WriteFile(tmp / "lib.inc", "var fromLib: Integer;\n");
    WriteFile(tmp / "s.pas",
              "{$I lib.inc}\n"
              "var n: Integer; s: string; list: TStringList;\n"
              "begin\n"
              "  n := n + 1; fromLib := fromLib + 2; s := s + 'x';\n"
              "  if list = nil then list := TStringList.Create;\n"
              "  list.Add(s);\n"
              "  Mess('run ' + IntToStr(n) + ' ' + IntToStr(fromLib) + ' ' + s + ' ' + IntToStr(list.Count));\n"
              "end.\n");
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitSuccess) << stdoutText;
    const std::string perLevel = "Running script...\nScript \"quillmark.qmk\" was not found, trying to compile "
                                 "without it\nIncluding file \"" + tmp / "lib.inc" + "\"\nrun 1 2 x 1\nScript Executed\n";
    EXPECT_EQ(Occurrences(stdoutText, perLevel), 3u) << stdoutText;

    // A script that names a constant of the level file is compiled for
    // each level and sees that level's values.
    WriteFile(tmp / "s.pas", "begin\n  Mess('number ' + IntToStr(LevelNumber));\nend.\n");
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitSuccess) << stdoutText;
    for (int n : {0, 2, 17})
        EXPECT_NE(stdoutText.find("number " + std::to_string(n) + "\n"), std::string::npos) << stdoutText;

    // A script that fails at run time on one level (the first, 20 wide)
    // runs afresh on the next.
    WriteFile(tmp / "s.pas",
              "var n, z: Integer;\n"
              "begin\n"
              "  n := n + 1;\n"
              "  Mess('n ' + IntToStr(n));\n"
              "  if level.fieldx = 20 then n := n div z;\n"
              "end.\n");
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("n 1\n[Runtime Error] (5:"), std::string::npos) << stdoutText;
    EXPECT_EQ(stdoutText.find("n 2"), std::string::npos) << stdoutText;
    EXPECT_EQ(Occurrences(stdoutText, "n 1\nScript Executed\n"), 2u) << stdoutText;
}

TEST_F(CommandLine, BatchesCreateNoSettingsFile) {
    fs::remove_all(tmp / "home/.quarrex");
    EXPECT_EQ(Run({"-rund", tmp / "set", tmp / "s.pas"}), ExitSuccess);
    EXPECT_FALSE(Exists(tmp / "work/quillmark.ini"));
    EXPECT_NE(ReadFile(LogFile()).find("directory not found.\nInifile location: " + tmp / "work/quillmark.ini" +
                                       "\nNo inifile found: the default settings are used\n"),
              std::string::npos)
        << ReadFile(LogFile());
}

TEST_F(CommandLine, ALostBackupFailsTheBatch) {
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    fs::create_directories(level + ".bak/keep");  // cannot be replaced
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("Backup file could not be created"), std::string::npos);
    EXPECT_NE(stdoutText.find("File saved to " + level), std::string::npos);
}

// A directory batch flushes its saves in groups; what their outcomes say
// (a lost backup, a save that did not get through) stands where a save of
// its own would have put it, and counts in the job's status.
TEST_F(CommandLine, QueuedSavesReportTheirOutcomesInPlace) {
    fs::create_directories(Set(2) + ".bak/keep");  // cannot be replaced
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("Saving level...\nBackup file could not be created (Is a directory): the old file of " +
                              Set(2) + " is not kept\nFile saved to " + Set(2) + "\nLevel file: " + Set(17) + "\n"),
              std::string::npos)
        << stdoutText;
    for (int n : {0, 2, 17}) fs::remove_all(Set(n) + ".bak");

    // The last rename of every save fails: each level keeps its old file,
    // which is now also its backup, and no temporary file is left.
    const auto before = SetFiles();
    SetAtomicWriteFault(AtomicWriteStep::Rename);
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitJobFailed);
    ClearAtomicWriteFault();
    auto expected = before;
    for (const auto& [name, bytes] : before) expected[name + ".bak"] = bytes;
    EXPECT_TRUE(SetFiles() == expected);  // (the bytes are too many to print)
    for (int n : {0, 2, 17})
        EXPECT_NE(stdoutText.find("Saving level...\nCould not save the level: Cannot write file \"" + Set(n) +
                                  "\": Input/output error\n"),
                  std::string::npos)
            << n << stdoutText;
    EXPECT_EQ(stdoutText.find("File saved to"), std::string::npos);
    EXPECT_EQ(ReadFile(LogFile()).find("Log output\nInifile location: "), 0u);
    EXPECT_NE(ReadFile(LogFile()).find(stdoutText), std::string::npos);

    // Where no temporary file can be made, each level is written in place.
    SetAtomicWriteFault(AtomicWriteStep::CreateTemp);
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitSuccess);
    ClearAtomicWriteFault();
    for (int n : {0, 2, 17}) {
        EXPECT_NE(stdoutText.find("Saving level...\nWARNING: no temporary file could be created beside \"" + Set(n) +
                                  "\" (Input/output error): the file was written in place, not atomically\n"
                                  "File saved to " + Set(n) + "\n"),
                  std::string::npos)
            << n << stdoutText;
        EXPECT_TRUE(ReadFile(Set(n) + ".bak") == before.at(fs::path(Set(n)).filename().string())) << n;
    }
}

// A script that loads a level of its set, and the batch reading a level
// through a link, find the saves reported before on the disk, however long
// their group would still have waited.
TEST_F(CommandLine, AScriptFindsTheLevelsSavedBeforeIt) {
    realEngine = true;
    fs::create_symlink("000.level", Set(1));
    WriteFile(tmp / "s.pas",
              "begin\n"
              "  if Pos('000.level', Filename) > 0 then level.name := 'renamed by the batch'\n"
              "  else if Pos('001.level', Filename) > 0 then Mess('001 is: ' + level.name)\n"
              "  else if Pos('002.level', Filename) > 0 then begin\n"
              "    LoadLevel(0, level, element_info);\n"
              "    Mess('level 0 is now: ' + level.name);\n"
              "  end;\n"
              "end.\n");
    EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitSuccess) << stdoutText;
    EXPECT_NE(stdoutText.find("File saved to " + Set(0) + "\n"), std::string::npos) << stdoutText;
    EXPECT_NE(stdoutText.find("001 is: renamed by the batch\n"), std::string::npos) << stdoutText;
    EXPECT_NE(stdoutText.find("level 0 is now: renamed by the batch\n"), std::string::npos) << stdoutText;
    EXPECT_LT(stdoutText.find("File saved to " + Set(0)), stdoutText.find("level 0 is now"));
}

// Where no file can be created beside the level (a read-only directory)
// the level is written in place.
TEST_F(CommandLine, ALevelIsSavedInPlaceWhereNoTemporaryFileCanBeMade) {
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    std::string original = ReadFile(level);
    SetAtomicWriteFault(AtomicWriteStep::CreateTemp);
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitSuccess);
    ClearAtomicWriteFault();
    EXPECT_NE(ReadFile(level), original);
    EXPECT_EQ(ReadFile(level + ".bak"), original);
    EXPECT_NE(stdoutText.find("the file was written in place, not atomically\nFile saved to " + level),
              std::string::npos)
        << stdoutText;
}

// A signal stops the batch as the window's Stop stops a script: the level
// being processed is not saved, nothing after it is touched.
TEST_F(CommandLine, ASignalStopsTheBatchAndSavesNothingMore) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(SignalName(signal));
        fs::remove_all(tmp / "set");
        fs::create_directories(tmp / "set");
        for (int n : {0, 2, 17}) fs::copy_file(ExampleLevel(n % 3), Set(n));
        const auto before = SetFiles();
        bool stoppedInRun = false;
        onRun = [&](FakeRunner& runner) {
            if (runs.size() != 2) return;
            std::raise(signal);
            stoppedInRun = runner.Stopped();
        };
        EXPECT_EQ(Run({"-run", tmp / "set", tmp / "s.pas"}), ExitSignalBase + signal);
        EXPECT_TRUE(stoppedInRun);
        EXPECT_EQ(runs.size(), 2u);
        runs.clear();
        auto after = SetFiles();
        EXPECT_TRUE(after.count("000.level.bak"));
        EXPECT_EQ(after["002.level"], before.at("002.level"));
        EXPECT_FALSE(after.count("002.level.bak"));
        EXPECT_EQ(after["017.level"], before.at("017.level"));
        EXPECT_FALSE(after.count("017.level.bak"));
        const std::string tail = "Execution halted by " + SignalName(signal) + "\nBatch stopped by " +
                                 SignalName(signal) + ": " + Set(2) + " was not saved\n";
        EXPECT_EQ(ReadFile(LogFile()).substr(ReadFile(LogFile()).size() - tail.size()), tail);
    }
    // The program's own handling ends with the batch.
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Memory running out anywhere in the batch is a message and status 1,
// never an abort; the level is left as it was.
TEST_F(CommandLine, RunningOutOfMemoryEndsTheBatchCleanly) {
    std::string level = tmp / "one.level";
    fs::copy_file(ExampleLevel(1), level);
    const std::string original = ReadFile(level);
    // In the script's run.
    onRun = [](FakeRunner&) { throw std::bad_alloc(); };
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_NE(stdoutText.find("Out Of Memory\nThe script failed: " + level + " was not saved\n"), std::string::npos)
        << stdoutText;
    onRun = nullptr;
    // In the batch loop itself, with a log pane that cannot take a line
    // either: the log file still gets every line.
    struct StarvedView : ConsoleView {
        void SetLevelFileText(const std::string&) override { throw std::bad_alloc(); }
        void AppendLogLine(const std::string&) override { throw std::bad_alloc(); }
    };
    makeConsoleView = [] { return std::make_unique<StarvedView>(); };
    EXPECT_EQ(Run({"-run", level, tmp / "s.pas"}), ExitJobFailed);
    EXPECT_EQ(ReadFile(level), original);
    EXPECT_FALSE(Exists(level + ".bak"));
    std::string log = ReadFile(LogFile());
    EXPECT_NE(log.find("Level file: " + level + "\nOut Of Memory: the program stops here\n"), std::string::npos)
        << log;
}

// The program installs its platform services for the general utilities
// while it runs: in a batch the directory dialog is a question on standard
// input. Afterwards the harmless default answers again.
TEST_F(CommandLine, TheUtilitiesReachTheBatchsConsole) {
    const std::string dir = tmp / "set";
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fputs((dir + "\n").c_str(), in);
    std::rewind(in);
    makeConsoleView = [in, out] { return std::make_unique<ConsoleView>(in, out); };
    std::string chosen = "(not asked)";
    onRun = [&](FakeRunner&) { chosen = ChooseDirectory(); };
    EXPECT_EQ(Run({"-rund", tmp / "set/000.level", tmp / "s.pas"}), ExitSuccess);
    std::fclose(in);
    std::fclose(out);
    EXPECT_EQ(chosen, dir);
    EXPECT_NE(ReadFile(LogFile()).find("Select Levelset Directory: Directory [" + tmp / "home/.quarrex/levels" + "] " + dir + "\n"), std::string::npos);
    EXPECT_EQ(ChooseDirectory(), "");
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
