// The main window's state and handlers, free of any toolkit: TAMain keeps
// the shell's state (settings, the running lock, what has changed), runs
// the script, level and level-set commands, and talks to the person only
// through MainView and to the script engine only through ScriptRunner.
// The program's level data are the globals `level` and `element_info`;
// the shared flags and the message sink are those of core/message_sink.h.
//
// Handlers that the original window shares between senders take the menu
// item that triggered them (MenuItemId::None for calls from elsewhere):
// saving is unattended (backup always, failures logged) in console mode
// and when the sender is Level_ProcessSet.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/log_file.h"
#include "app/main_view.h"
#include "app/save_pipeline.h"
#include "app/script_runner.h"
#include "app/settings_file.h"
#include "app/window_layout.h"
#include "core/message_sink.h"

inline constexpr const char* SettingsFileName = "quillmark.ini";
inline constexpr const char* SettingsSection = "Options";
inline constexpr const char* UserDataDirName = ".quarrex";
inline constexpr const char* LogFileName = "quillmarklog.txt";

// Where the shell finds its files.
struct ShellPaths {
    std::string homeDir;      // the user's home directory ("~/")
    std::string workingDir;   // prefix for files in the working directory: "" or a path ending in "/"
    std::string programFile;  // the program's own file name (command-line parameter 0)
};

// Batch runs only read the settings file: they never create or write it.
enum class SettingsAccess { ReadWrite, ReadOnly };

class TAMain : public ScriptHostEvents {
public:
    // Creates the window's state; runs FormCreate.
    TAMain(MainView& view, ScriptRunner& runner, ShellPaths paths,
           SettingsAccess settingsAccess = SettingsAccess::ReadWrite);
    ~TAMain() override;
    TAMain(const TAMain&) = delete;
    TAMain& operator=(const TAMain&) = delete;

    // ---- Window state and settings ----
    void FormCreate();
    // True when the window may close.
    bool FormCloseQuery();
    // Writes the Options check marks to the settings file.
    void FormClose();
    // Locks the window while a script runs or a level set is processed:
    // only Run (which then stops the script) and Exit stay usable.
    void SetRunningState(bool running);
    // The three message threshold items.
    void OutputMess_ErrWarnClick(MenuItemId sender);
    // Dispatches a click on any menu item (the font items are the view's
    // own business and do nothing here).
    void MenuItemClick(MenuItemId id);
    bool Checked(MenuItemId id) const { return checked_[static_cast<int>(id)]; }
    void SetChecked(MenuItemId id, bool checked);

    // ---- Script commands ----
    void Script_CompileClick();
    // How a run ended: Ran also for a run the user stopped (and for the
    // call that stops one); Failed when the script did not compile or
    // raised a run-time error; Interrupted when a signal stopped the batch
    // (app/interrupt.h).
    enum class RunResult { Ran, Failed, Interrupted };
    RunResult Script_RunClick(MenuItemId sender = MenuItemId::Script_Run);
    void Script_NewClick();
    void Script_LoadClick();
    // A script file chosen with the script file field's button. False when
    // nothing was loaded; value then holds the field's old text.
    bool ScriptFileAcceptFileName(std::string& value);
    // True when the script was written.
    bool Script_SaveClick();
    bool Script_SaveAsClick();
    void Script_ExitClick();
    void ScriptMemoChange() { ScriptChanged = true; }

    // ---- Level commands ----
    enum class LoadResult { Cancelled, Loaded, Failed };
    // A level file chosen with the level file field's button (also the
    // command line's and the level-set loop's way to load a level). On
    // Cancelled value holds the field's old text; otherwise the field
    // holds value afterwards. Failed: the reader did not read the file to
    // its end (it has said why).
    LoadResult LevelFileAcceptFileName(std::string& value, MenuItemId sender = MenuItemId::None);
    void Level_LoadClick();
    // True when the level was written.
    bool Level_SaveClick(MenuItemId sender = MenuItemId::Level_Save);
    bool Level_SaveAsClick(MenuItemId sender = MenuItemId::Level_SaveAs);
    void Level_ProcessSetClick(MenuItemId sender);

    void Help_HelpClick();
    void Help_AboutClick();

    // ---- ScriptHostEvents ----
    bool NeedFile(const std::string& originFileName, std::string& fileName, std::string& output) override;
    void ScriptExecuting() override { SetRunningState(true); }
    void ScriptAfterExecute() override { SetRunningState(false); }
    uint32_t ScriptPumpInterval() override;
    void ScriptPump() override;
    std::string LevelFileName() override { return view_.LevelFileText(); }
    void Alert(const std::string& text) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                    std::string& value) override;
    bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                  int32_t max) override;
    bool InputBool(const std::string& caption, const std::string& prompt, bool& value) override;
    bool InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                     const std::vector<std::string>& items) override;

    // ---- The log ----
    // The log pane is the view's; the log file gets every line from the
    // moment StartLogFile opened it (the lines logged before are kept for
    // it until then), whether or not the pane still shows it.
    void ClearLog();
    // Opens the log file in the working directory; false with a reason
    // when it cannot be written (the log then has no file).
    bool StartLogFile(std::string& error);
    // Closes it; false with the reason when a line could not be written.
    bool FinishLogFile(std::string& error);
    std::string LogFilePath() const { return paths_.workingDir + LogFileName; }

    // How often a running script lets the window handle its events (at
    // least every millisecond; 10 unless set).
    void SetPumpInterval(std::chrono::milliseconds interval);

    MainView& View() { return view_; }
    // The level's saves: backups, grouped saves and the output held for
    // them.
    SavePipeline& Saves() { return saves_; }
    ScriptRunner& Runner() { return runner_; }
    const SettingsFile& Settings() const { return *settings_; }
    // A value of the settings file outside the Options section (the
    // general utilities keep file ages there). False when the settings are
    // only read (a batch) or the file could not be written (reported).
    bool WriteSettingValue(const std::string& section, const std::string& key, const std::string& value);

    // ---- State ----
    std::string UserDataDir;
    bool ScriptChanged = false;
    std::string SavedCaption;
    // Filled by the options window; read by nothing.
    std::vector<std::string> IncludeList;
    // Levels that failed to load, scripts that failed to compile or run,
    // and levels that failed to save since the start: the batch's exit
    // status.
    int JobFailures = 0;

private:
    // What WriteMess writes to: the log file (or the lines kept for it
    // until it opens) and the view's log pane.
    class ShellLog : public MessageLog {
    public:
        explicit ShellLog(MainView& view) : view_(view) {}
        void AppendLine(const std::string& line) override;
        void AppendUnstoredLine(std::string_view line) override { file.WriteLine(line); }
        bool Start(const std::string& path, std::string& error);

        LogFile file;

    private:
        MainView& view_;
        std::vector<std::string> beforeStart_;
        bool started_ = false;
    };

    // Puts the include line in the editor when it is due and hands the
    // editor's text to the runner.
    void PrepareScript();
    // Compiles the prepared text. False when it did not compile; the
    // reason is in text (the messages, or the preprocessor's exception).
    bool CompileScript(std::string& text);
    // Places the editor's caret on the last compile's error (runtime:
    // the last run-time error) when it lies in the main script.
    void ShowScriptError(bool runtime);
    std::string CompilerMessageText() const;
    // The run-time error with the place where it happened.
    std::string RuntimeErrorMessage() const;
    void WriteSetting(const std::string& key, const std::string& value, bool& reported);
    std::string ChangedLevelQuestion();

    MainView& view_;
    ScriptRunner& runner_;
    ShellPaths paths_;
    ShellLog log_;
    MessageLog* previousLog_ = nullptr;
    bool settingsReadOnly_;
    std::unique_ptr<SettingsFile> settings_;
    bool checked_[NumMenuItems] = {};
    // Set when the window is closed while a script runs: the person was
    // told that neither the script nor the level will be saved.
    bool abandonRun_ = false;
    SavePipeline saves_;
    // The window's event pump while a script runs (ScriptPump).
    std::chrono::milliseconds pumpInterval_{10};
};
