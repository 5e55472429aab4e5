#include "app/main_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <pwd.h>
#include <unistd.h>

#include "app/console_view.h"
#include "app/file_util.h"
#include "app/main_window.h"
#include "app/options_window.h"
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

// The batch of three parameters. Sets writeLog to false for the two early
// ends that write no log file.
int RunBatch(TAMain& main, const std::vector<std::string>& params, bool& writeLog) {
    MainView& view = main.View();
    const std::string& option = params[0];
    if (option != "-run" && option != "-rund") {
        WriteMess("With 3 parameters, the first parameter must be -run or -rund", 0);
        writeLog = false;
        return ExitUsage;
    }
    const bool saveAfterRun = option == "-run";
    std::string levelPath = params[1];
    const std::string& scriptPath = params[2];
    if (!PathExists(scriptPath)) {
        WriteMess("Script file \"" + scriptPath + "\" was not found", 0);
        writeLog = false;
        return ExitUsage;
    }
    WriteMess("Script file: " + scriptPath, 0);
    if (!LoadScriptIntoEditor(view, scriptPath)) {
        writeLog = false;
        return ExitUsage;
    }

    if (IsDirectory(levelPath)) {
        if (levelPath.back() == '/') levelPath.pop_back();
        const std::string levelSetDir = levelPath;
        for (int index = LevelSetFirstNumber; index <= LevelSetLastNumber; ++index) {
            std::string path = LevelSetFileName(levelSetDir + "/", index);
            if (!PathExists(path)) continue;
            WriteMess("Level file: " + path, 1);
            view.SetLevelFileText(path);
            LevelChanged = false;
            if (main.LevelFileAcceptFileName(path) != TAMain::LoadResult::Loaded) {
                // A level that was not read is neither run on nor saved:
                // saving it would replace the file with a default level.
                WriteMess("Could not load level file", 0);
                continue;
            }
            WriteMess("Running script...", 1);
            main.Script_RunClick(MenuItemId::None);
            if (saveAfterRun) {
                WriteMess("Saving level...", 1);
                main.Level_SaveClick(MenuItemId::None);
            }
        }
    } else if (PathExists(levelPath)) {
        WriteMess("Level file: " + levelPath, 0);
        view.SetLevelFileText(levelPath);
        InitLevel(level, element_info);
        if (LoadLevelReported(levelPath)) {
            WriteMess("Running script...", 0);
            main.Script_RunClick(MenuItemId::None);
            if (saveAfterRun) {
                WriteMess("Saving level...", 0);
                main.Level_SaveClick(MenuItemId::None);
            }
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
}  // namespace

std::string UserHomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

int RunQuillmark(const std::vector<std::string>& params, const ProgramEnvironment& env) {
    const bool windowMode = params.size() < ConsoleModeParameterCount;
    std::unique_ptr<MainView> view;
    if (windowMode) {
        if (env.makeWindowView) view = env.makeWindowView();
        if (!view) {
            std::fprintf(stderr, "quillmark: no window can be opened here; use -run or -rund for a batch run\n");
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
    TAMain main(*view, *runner, paths);
    TAOptions options(*view, *optionsRunner, main.IncludeList);
    ConsoleMode = params.size() == ConsoleModeParameterCount;

    int status;
    bool writeLog = true;
    if (windowMode) {
        status = RunWindow(main, params);
    } else if (ConsoleMode) {
        status = RunBatch(main, params, writeLog);
    } else {
        std::fprintf(stderr,
                     "usage: quillmark [LEVEL_OR_SCRIPT] | [LEVEL SCRIPT] | [-run|-rund LEVEL_OR_DIRECTORY SCRIPT]\n");
        status = ExitUsage;
    }
    if (writeLog) {
        std::string error;
        if (!main.WriteLogFile(error))
            std::fprintf(stderr, "quillmark: could not write the log file \"%s\": %s\n", main.LogFilePath().c_str(),
                         error.c_str());
    }
    ConsoleMode = false;
    return status;
}
