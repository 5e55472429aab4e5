#include "app/main_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "app/console_view.h"
#include "app/file_util.h"
#include "app/interrupt.h"
#include "app/main_window.h"
#include "app/options_window.h"
#include "app/shell_platform.h"
#include "core/fd_write.h"
#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"

namespace {
constexpr std::size_t ConsoleModeParameterCount = 3;

// Loads the editor from a script file; false (reported) when it cannot be read.
bool LoadScriptIntoEditor(MainView& view, const std::string& path) {
    std::string text, error;
    if (!ReadRegularFile(path, MaxScriptFileSize, text, error)) {
        WriteMess("Could not read script \"" + path + "\": " + error, 0);
        return false;
    }
    view.SetEditorText(text);
    return true;
}

// A level loaded with the reader alone; an existing file that cannot be
// opened is reported like an unreadable one.
bool LoadLevelReported(const std::string& path) {
    try {
        return LoadLevelFile(level, element_info, path);
    } catch (const std::exception& e) {
        WriteMess(std::string("ERROR: ") + e.what(), 0);
        return false;
    }
}

// Opens the log file; one that cannot be written is reported, never fatal.
void StartLogFile(TAMain& main) {
    std::string error;
    if (!main.StartLogFile(error))
        std::fprintf(stderr, "quillmark: could not write the log file \"%s\": %s\n", main.LogFilePath().c_str(),
                     error.c_str());
}

// Says that the batch stops on a signal, and gives its exit status.
int StopOnSignal(int signal, const std::string& levelPath) {
    if (levelPath.empty())
        WriteMess("Batch stopped by " + SignalName(signal), 0);
    else
        WriteMess("Batch stopped by " + SignalName(signal) + ": " + levelPath + " was not saved", 0);
    return ExitSignalBase + signal;
}

// Runs the script on the level just loaded and, with saving, saves it,
// but only when the script ran without error: a level whose script did
// not compile or failed part-way stays as it was, and so does its backup.
// msgLevel is the level of the progress messages. Returns the exit status
// of a signal that stopped the batch, else 0.
int RunAndSave(TAMain& main, const std::string& levelPath, bool saveAfterRun, int msgLevel) {
    if (int signal = PendingInterrupt()) return StopOnSignal(signal, levelPath);
    WriteMess("Running script...", msgLevel);
    TAMain::RunResult result = main.Script_RunClick(MenuItemId::None);
    if (result == TAMain::RunResult::Interrupted) return StopOnSignal(PendingInterrupt(), levelPath);
    if (!saveAfterRun) return 0;
    if (result != TAMain::RunResult::Ran) {
        WriteMess("The script failed: " + levelPath + " was not saved", 0);
        return 0;
    }
    if (int signal = PendingInterrupt()) return StopOnSignal(signal, levelPath);
    WriteMess("Saving level...", msgLevel);
    main.Level_SaveClick(MenuItemId::None);
    return 0;
}

// The batch of three parameters. Opens the log file unless it ends early
// (wrong option, script missing or unreadable), which writes none.
int RunBatch(TAMain& main, const std::vector<std::string>& params) {
    MainView& view = main.View();
    const std::string& option = params[0];
    if (option != "-run" && option != "-rund") {
        WriteMess("With 3 parameters, the first parameter must be -run or -rund", 0);
        return ExitUsage;
    }
    const bool saveAfterRun = option == "-run";
    std::string levelPath = params[1];
    const std::string& scriptPath = params[2];
    if (!PathExists(scriptPath)) {
        WriteMess("Script file \"" + scriptPath + "\" was not found", 0);
        return ExitUsage;
    }
    WriteMess("Script file: " + scriptPath, 0);
    if (!LoadScriptIntoEditor(view, scriptPath)) return ExitUsage;
    StartLogFile(main);
    // Include files are looked for beside the script first.
    view.SetScriptFileText(scriptPath);

    BatchInterrupts interrupts(main.Runner());
    if (IsDirectory(levelPath)) {
        if (levelPath.back() == '/') levelPath.pop_back();
        const std::string levelSetDir = levelPath;
        // The levels are saved in groups that share their flushes
        // (app/save_pipeline.h).
        std::optional<GroupedSaves> grouped;
        if (saveAfterRun) grouped.emplace(main.Saves());
        bool found = false;
        for (int index = LevelSetFirstNumber; index <= LevelSetLastNumber; ++index) {
            if (int signal = PendingInterrupt()) return StopOnSignal(signal, "");
            std::string path = LevelSetFileName(levelSetDir + "/", index);
            // A name that is there but cannot be read (a link that points
            // nowhere) is a level that fails to load, not a gap.
            if (!EntryExists(path)) continue;
            found = true;
            main.Saves().BeforeReadingLevel(path);
            WriteMess("Level file: " + path, 1);
            view.SetLevelFileText(path);
            LevelChanged = false;
            if (main.LevelFileAcceptFileName(path) != TAMain::LoadResult::Loaded) {
                // A level that was not read is neither run on nor saved:
                // saving it would replace the file with a default level.
                WriteMess("Could not load level file", 0);
                continue;
            }
            if (int status = RunAndSave(main, path, saveAfterRun, 1)) return status;
        }
        if (!found) {
            WriteMess(NoLevelFilesMessage(levelSetDir + "/"), 0);
            return ExitJobFailed;
        }
    } else if (PathExists(levelPath)) {
        WriteMess("Level file: " + levelPath, 0);
        view.SetLevelFileText(levelPath);
        InitLevel(level, element_info);
        if (LoadLevelReported(levelPath)) {
            if (int status = RunAndSave(main, levelPath, saveAfterRun, 0)) return status;
        } else {
            ++main.JobFailures;
            WriteMess("Could not load level file", 0);
        }
    } else {
        WriteMess(levelPath + " is not a file or directory", 0);
        return ExitUsage;
    }
    return main.JobFailures > 0 ? ExitJobFailed : ExitSuccess;
}

int RunWindow(TAMain& main, const std::vector<std::string>& params) {
    MainView& view = main.View();
    if (params.size() == 1) {
        std::string path = params[0];
        if (PathExists(path) && IsLevelFileName(path)) {
            view.SetLevelFileText(path);
            main.LevelFileAcceptFileName(path);
        } else if (PathExists(path)) {
            view.SetScriptFileText(path);
            LoadScriptIntoEditor(view, path);
        }
    } else if (params.size() == 2) {
        const std::string& levelPath = params[0];
        const std::string& scriptPath = params[1];
        if (PathExists(levelPath) && PathExists(scriptPath)) {
            view.SetLevelFileText(levelPath);
            LoadScriptIntoEditor(view, scriptPath);
            if (!LoadLevelReported(levelPath)) {
                WriteMess("Could not load level \"" + levelPath + "\"", 0);
                return ExitJobFailed;
            }
        } else {
            if (!PathExists(levelPath)) WriteMess("Could not find level \"" + levelPath + "\"", 0);
            if (!PathExists(scriptPath)) WriteMess("Could not find script \"" + scriptPath + "\"", 0);
        }
    }
    view.RunEventLoop();
    return ExitSuccess;
}
// Said when memory runs out where nothing else catches it. Allocates
// nothing, since nothing can be allocated then.
constexpr const char* OutOfMemoryText = "Out Of Memory: the program stops here";

int RunProgram(const std::vector<std::string>& params, const ProgramEnvironment& env) {
    const bool windowMode = params.size() < ConsoleModeParameterCount;
    std::unique_ptr<MainView> view;
    if (windowMode) {
        if (env.makeWindowView) view = env.makeWindowView();
        if (!view) {
            std::fprintf(stderr, "%s\n", NoWindowText);
            return ExitNoWindow;
        }
    } else {
        view = env.makeConsoleView ? env.makeConsoleView() : std::make_unique<ConsoleView>();
    }
    auto makeRunner = env.makeRunner ? env.makeRunner : [](ScriptRunnerKind) -> std::unique_ptr<ScriptRunner> {
        return std::make_unique<UnavailableScriptRunner>();
    };
    std::unique_ptr<ScriptRunner> runner = makeRunner(ScriptRunnerKind::MainWindow);
    std::unique_ptr<ScriptRunner> optionsRunner = makeRunner(ScriptRunnerKind::PlainCompile);

    ShellPaths paths{env.homeDir.empty() ? UserHomeDirectory() : env.homeDir, env.workingDir, env.programFile};
    ConsoleMode = false;
    Processing = false;
    TAMain main(*view, *runner, paths, windowMode ? SettingsAccess::ReadWrite : SettingsAccess::ReadOnly);
    TAOptions options(*view, *optionsRunner, main.IncludeList);
    ShellPlatform platform(main, env.programFile);
    ConsoleMode = params.size() == ConsoleModeParameterCount;

    int status;
    try {
        if (windowMode) {
            StartLogFile(main);
            status = RunWindow(main, params);
        } else if (ConsoleMode) {
            status = RunBatch(main, params);
        } else {
            StartLogFile(main);
            std::fprintf(stderr, "usage: quillmark [LEVEL_OR_SCRIPT] | [LEVEL SCRIPT] | "
                                 "[-run|-rund LEVEL_OR_DIRECTORY SCRIPT]\n");
            status = ExitUsage;
        }
    } catch (const std::bad_alloc&) {
        // The level being saved, if any, is safe: saves are atomic or not
        // begun. The log has every line up to here.
        WriteMess(OutOfMemoryText, 0);
        status = ExitJobFailed;
    } catch (const std::exception& e) {
        WriteMess(std::string("Error: ") + e.what() + ": the program stops here", 0);
        status = ExitJobFailed;
    }
    std::string error;
    if (!main.FinishLogFile(error))
        std::fprintf(stderr, "quillmark: could not write the log file \"%s\": %s\n", main.LogFilePath().c_str(),
                     error.c_str());
    ConsoleMode = false;
    return status;
}
}  // namespace

int RunQuillmark(const std::vector<std::string>& params, const ProgramEnvironment& env) {
    try {
        return RunProgram(params, env);
    } catch (const std::bad_alloc&) {
        // Before the log exists or after it is closed: standard error only.
        ConsoleMode = false;
        WriteFully(STDERR_FILENO, "quillmark: ", OutOfMemoryText);
        WriteFully(STDERR_FILENO, "\n");
        return ExitJobFailed;
    }
}

std::string UserHomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}
