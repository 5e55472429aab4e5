/*
 * Carries out the commands of the main window and of batch runs: compiling and running a script on
 * the level in memory, loading and saving, settings and the log. Menu clicks enter through
 * MenuItemClick; a batch calls the run, load and save handlers directly, and ConsoleMode then
 * sends alerts to the log. A run goes from PrepareScript through CompileScript to the runner,
 * which calls back for include files, input and pumping. In the window that pumping handles events
 * in mid-run, so a handler can be entered while Script_RunClick still waits for Execute;
 * Processing and abandonRun_ tell the outer calls what such a nested one decided.
 */
#include "app/main_window.h"

#include <algorithm>
#include <exception>

#include "app/file_util.h"
#include "app/interrupt.h"
#include "core/exceptions.h"
#include "core/save_fence.h"
#include "level/level_defaults.h"
#include "level/level_reader.h"

namespace {
constexpr int MaxOutputMessLevel = 2;  // the three threshold items
}  // namespace

// The order of the steps matters: checked_ is filled first because FormCreate uses it for the
// defaults of the settings, and the log is installed before FormCreate so that its messages about
// the settings file are kept. The log file is not open yet; ShellLog holds these lines until
// StartLogFile. The lambda captures this, so the object must stay where it is.
TAMain::TAMain(MainView& view, ScriptRunner& runner, ShellPaths paths, SettingsAccess settingsAccess)
    : view_(view),
      runner_(runner),
      paths_(std::move(paths)),
      log_(view),
      settingsReadOnly_(settingsAccess == SettingsAccess::ReadOnly),
      saves_(view_, JobFailures, [this] { runner_.RequestPump(); }) {
    for (const MenuItemInfo& item : MenuItems) checked_[static_cast<int>(item.id)] = item.checked;
    previousLog_ = SetMessageLog(&log_);
    view_.Attach(this);
    runner_.SetEvents(this);
    view_.SetCaption(MainWindowCaption);
    view_.SetEditorLines(DefaultScriptLines);
    view_.ClearLog();
    log_.AppendLine(LogInitialLine);
    for (const MenuItemInfo& item : MenuItems) view_.SetMenuItemChecked(item.id, item.checked);
    FormCreate();
}

// Runner and view outlive this object, since it holds both by reference, so they are detached
// first and have no pointer left to call. The log that was installed before is put back last.
TAMain::~TAMain() {
    runner_.SetEvents(nullptr);
    view_.Attach(nullptr);
    SetMessageLog(previousLog_);
}

// ---- Window state and settings ----

void TAMain::FormCreate() {
    IncludeList.clear();
    std::string home = paths_.homeDir;
    if (!home.empty() && home.back() != '/') home += '/';
    // With a home directory "/home/u" the "/" is added before the name; with an empty one the name
    // stands alone and is looked up relative to the working directory.
    UserDataDir = home + UserDataDirName;
    const bool inDataDir = IsDirectory(UserDataDir);
    std::string settingsPath;
    if (inDataDir) {
        view_.SetDialogDirectories(UserDataDir + "/levels", UserDataDir);
        settingsPath = UserDataDir + "/" + SettingsFileName;
    } else {
        settingsPath = paths_.workingDir + SettingsFileName;
        WriteMess(UserDataDir + " directory not found.", 0);
    }
    // The window creates a missing file; a batch only reads one that is
    // there and otherwise works with the defaults. Each message says which
    // of these happened.
    settings_ = std::make_unique<SettingsFile>(settingsPath);
    // Taken before the file may be created, because the messages below tell a file that was there
    // from one just made. For a batch without a file, existed and created are both false, which
    // gives "No inifile found".
    const bool existed = PathExists(settingsPath);
    std::string error;
    const bool loaded = settings_->Load(error);
    bool created = false;
    if (loaded && !existed && !settingsReadOnly_) {
        created = settings_->CreateIfMissing(error);
        if (!created) WriteMess("Could not create the settings file \"" + settingsPath + "\": " + error, 0);
    }
    if (!inDataDir && created) WriteMess("Inifile created at working directory", 0);
    if (!inDataDir && existed && loaded) WriteMess("Inifile read from working directory", 0);
    WriteMess("Inifile location: " + settingsPath, 0);
    if (!loaded) WriteMess("Could not read the settings file \"" + settingsPath + "\": " + error, 0);
    if (!existed && !created) WriteMess("No inifile found: the default settings are used", 0);

    for (MenuItemId id : {MenuItemId::Options_AutosaveLevel, MenuItemId::Options_Backup, MenuItemId::Options_Include})
        SetChecked(id, settings_->ReadBool(SettingsSection, id == MenuItemId::Options_AutosaveLevel ? "AutosaveLevel"
                                                             : id == MenuItemId::Options_Backup      ? "Backup"
                                                                                                     : "Include",
                                           Checked(id)));
    // A threshold outside the three items would hide even the errors
    // (below 0) or name no item: it is brought into range.
    OutputMessLevel = std::clamp<int32_t>(
        settings_->ReadInteger(SettingsSection, "OutputMess", MenuItem(MenuItemId::OutputMess_Always).tag), 0,
        MaxOutputMessLevel);
    // The three items act as a radio group: the one whose tag equals the threshold is checked and
    // its siblings are unchecked. A stored 7 has become 2 by now, and a stored -1 has become 0.
    for (const MenuItemInfo& item : MenuItems)
        if (item.parent == MenuItemId::Options_NonScriptMess) SetChecked(item.id, item.tag == OutputMessLevel);

    // A default level is in place from the start, so a script can run before any level is loaded.
    // The flags are cleared afterwards, as nothing here is a change worth asking about.
    InitLevel(level, element_info);
    LevelChanged = false;
    ScriptChanged = false;
}

// Changes the table and the view's check mark together; setting only one would let the menu show
// something other than what the handlers act on.
void TAMain::SetChecked(MenuItemId id, bool checked) {
    checked_[static_cast<int>(id)] = checked;
    view_.SetMenuItemChecked(id, checked);
}

// The caller passes the same reported flag to a series of writes, so that an unwritable file gives
// one message and not one for each key. With read-only settings, as in a batch, nothing is written
// and nothing is said.
void TAMain::WriteSetting(const std::string& key, const std::string& value, bool& reported) {
    if (settingsReadOnly_) return;
    std::string error;
    if (!settings_->WriteString(SettingsSection, key, value, error) && !reported) {
        WriteMess("Could not write the settings file \"" + settings_->FileName() + "\": " + error, 0);
        reported = true;
    }
}

// Unlike WriteSetting this tells the caller whether the value was stored, and reports each
// failure. Read-only settings give false without a message.
bool TAMain::WriteSettingValue(const std::string& section, const std::string& key, const std::string& value) {
    if (settingsReadOnly_) return false;
    std::string error;
    if (settings_->WriteString(section, key, value, error)) return true;
    WriteMess("Could not write the settings file \"" + settings_->FileName() + "\": " + error, 0);
    return false;
}

// The options are toggled in memory only and reach the file here. The message threshold is missing
// from the list because OutputMess_ErrWarnClick writes it at once.
void TAMain::FormClose() {
    bool reported = false;
    WriteSetting("AutosaveLevel", Checked(MenuItemId::Options_AutosaveLevel) ? "1" : "0", reported);
    WriteSetting("Backup", Checked(MenuItemId::Options_Backup) ? "1" : "0", reported);
    WriteSetting("Include", Checked(MenuItemId::Options_Include) ? "1" : "0", reported);
    WriteSetting("NonScriptMess", Checked(MenuItemId::Options_NonScriptMess) ? "1" : "0", reported);
    IncludeList.clear();
}

// The item's tag is the threshold itself, so a new item in this submenu needs a tag from 0 to
// MaxOutputMessLevel. A sender from another menu is ignored.
void TAMain::OutputMess_ErrWarnClick(MenuItemId sender) {
    const MenuItemInfo& item = MenuItem(sender);
    if (item.parent != MenuItemId::Options_NonScriptMess) return;
    OutputMessLevel = item.tag;
    for (const MenuItemInfo& other : MenuItems)
        if (other.parent == MenuItemId::Options_NonScriptMess) SetChecked(other.id, other.tag == OutputMessLevel);
    bool reported = false;
    WriteSetting("OutputMess", std::to_string(OutputMessLevel), reported);
}

void TAMain::SetRunningState(bool running) {
    // While a level set is processed the window stays locked even when a single run reports its
    // end with false. To unlock it, Processing must be cleared before the call, as
    // Level_ProcessSetClick does at its end.
    running = running || Processing;
    view_.SetFieldsEnabled(!running);
    for (const MenuItemInfo& item : MenuItems)
        if (item.lockedWhileRunning) view_.SetMenuItemEnabled(item.id, !running);
    view_.SetPanesReadOnly(running);
}

// It says "might" because LevelChanged is set after each script that ran, without comparing the
// level with what it was.
std::string TAMain::ChangedLevelQuestion() {
    return "The level " + view_.LevelFileText() + " might have been changed.\r\rDo you want to save the changes?";
}

// Returns true when the window may close. For unsaved work, an answer other than Yes or No, such
// as Cancel or a dismissed dialog, keeps the window open.
bool TAMain::FormCloseQuery() {
    if (runner_.IsRunning()) {
        ModalResult r = view_.MessageDlg(
            "Script is currently running, terminate script and exit program? (neither script or level will be saved)",
            DialogType::Error, DialogButtons::OkCancel);
        if (r == ModalResult::Ok) {
            // The run and a level set being processed end here, and
            // nothing is saved after it, as the question promised.
            runner_.Stop();
            // This is called from inside Execute, by way of ScriptPump, so the outer handlers go
            // on after it returns. Clearing Processing ends the loop over the level set, but only
            // after the current level; abandonRun_ keeps that level from being saved, and also
            // suppresses the autosave of a single run.
            Processing = false;
            abandonRun_ = true;
            return true;
        }
        if (r == ModalResult::Cancel) return false;
    }
    if (LevelChanged) {
        ModalResult r = view_.MessageDlg(ChangedLevelQuestion(), DialogType::Confirmation, DialogButtons::YesNoCancel);
        if (r == ModalResult::Yes) Level_SaveClick(MenuItemId::None);
        else if (r != ModalResult::No) return false;
    }
    if (ScriptChanged) {
        ModalResult r = view_.MessageDlg(
            "The script " + view_.ScriptFileText() + " has been changed.\r\rDo you want to save the changes?",
            DialogType::Confirmation, DialogButtons::YesNoCancel);
        if (r == ModalResult::Yes) Script_SaveClick();
        else if (r != ModalResult::No) return false;
    }
    return true;
}

void TAMain::MenuItemClick(MenuItemId id) {
    switch (id) {
    case MenuItemId::Script_New: Script_NewClick(); break;
    case MenuItemId::Script_Load: Script_LoadClick(); break;
    case MenuItemId::Script_Save: Script_SaveClick(); break;
    case MenuItemId::Script_SaveAs: Script_SaveAsClick(); break;
    case MenuItemId::Script_Compile: Script_CompileClick(); break;
    case MenuItemId::Script_Run: Script_RunClick(id); break;
    case MenuItemId::Script_Exit: Script_ExitClick(); break;
    case MenuItemId::Level_Load: Level_LoadClick(); break;
    case MenuItemId::Level_Save: Level_SaveClick(id); break;
    case MenuItemId::Level_SaveAs: Level_SaveAsClick(id); break;
    // Both items share one handler, which tells them apart by the id; the plain one saves each
    // level, the other does not.
    case MenuItemId::Level_ProcessSetNoSave:
    case MenuItemId::Level_ProcessSet: Level_ProcessSetClick(id); break;
    case MenuItemId::Options_Include:
    case MenuItemId::Options_Backup:
    case MenuItemId::Options_AutosaveLevel: SetChecked(id, !Checked(id)); break;
    case MenuItemId::OutputMess_ErrWarn:
    case MenuItemId::OutputMess_NotProcessing:
    case MenuItemId::OutputMess_Always: OutputMess_ErrWarnClick(id); break;
    case MenuItemId::Help_Help: Help_HelpClick(); break;
    case MenuItemId::Help_About: Help_AboutClick(); break;
    default: break;  // menus, submenus and the font items
    }
}

void TAMain::Help_HelpClick() { view_.ShowMessage(HelpText); }
void TAMain::Help_AboutClick() { view_.ShowMessage(AboutText); }

// ---- The log ----

void TAMain::ShellLog::AppendLine(const std::string& line) {
    // Until the file is started, lines wait in beforeStart_. When that is full, further lines are
    // left out of it, so the oldest are kept, whereas the pane keeps the newest.
    if (started_) {
        file.WriteLine(line);
    } else if (beforeStart_.size() < MaxLogPaneLines) {
        beforeStart_.push_back(line);
    }
    // The file has the line; the pane may go without it when memory ran out.
    try {
        view_.AppendLogLine(line);
    } catch (const std::bad_alloc&) {
    }
}

// The held lines are written before any new one, so the file has them in the order they were
// logged. When opening fails the loop does no harm, since LogFile drops lines while it has no
// file; started_ is set all the same, so that lines do not pile up in memory for a file that will
// not come.
bool TAMain::ShellLog::Start(const std::string& path, std::string& error) {
    started_ = true;
    bool opened = file.Open(path, error);
    for (const std::string& line : beforeStart_) file.WriteLine(line);
    beforeStart_.clear();
    beforeStart_.shrink_to_fit();
    return opened;
}

void TAMain::ClearLog() {
    // Only the pane is emptied; the log file keeps its lines. The clearing is handed to saves_ and
    // not done directly, so that it can be held along with the output that waits for queued saves.
    saves_.RunOrHold([this] { view_.ClearLog(); });
}

bool TAMain::StartLogFile(std::string& error) { return log_.Start(LogFilePath(), error); }

bool TAMain::FinishLogFile(std::string& error) { return log_.file.Close(error); }

// ---- Script commands ----

void TAMain::PrepareScript() {
    runner_.SetScriptText("");
    std::vector<std::string> lines = view_.EditorLines();
    std::vector<std::string> includesFirst;
    // The line must match exactly: one with an extra blank or other capitals counts as missing,
    // and the include is added.
    if (Checked(MenuItemId::Options_Include) && std::find(lines.begin(), lines.end(), IncludeLine) == lines.end()) {
        if (ConsoleMode) {
            // The batch's script file does not have the line and stays as
            // it is: the include is compiled in front of it instead, so
            // that every message gives the file's own rows and columns.
            includesFirst.push_back(IncludeFileName);
        } else {
            // The editor and the copy to be compiled both get the line, so that the rows of error
            // messages fit the editor: what stood in row 5 is row 6 in both. ScriptChanged is set
            // by hand because the view does not report this insertion.
            view_.InsertEditorFirstLine(IncludeLine);
            lines.insert(lines.begin(), IncludeLine);
            ScriptChanged = true;  // the editor's text now differs from its file
        }
    }
    // Also called with an empty list, which clears an include left from an earlier run.
    runner_.SetMainIncludes(includesFirst);
    runner_.SetScriptText(JoinLines(lines));
}

// Row 0 means that the place is unknown, and the caret then stays put. The callers do this before
// they show the message, so the place is already in view behind the dialog.
void TAMain::ShowScriptError(bool runtime) {
    ScriptPlace place = runtime ? runner_.RuntimeErrorPlace() : runner_.CompileErrorPlace();
    // Only the main script is in the editor; include files are named.
    if (place.row != 0 && place.fileName.empty()) view_.ShowEditorPosition(place.row, place.col);
}

// Each message has its line break in front: A and B give "\r\nA\r\nB", and no messages give an
// empty text, which Script_CompileClick tests for.
std::string TAMain::CompilerMessageText() const {
    std::string text;
    for (const std::string& message : runner_.CompilerMessages()) text += "\r\n" + message;
    return text;
}

// An exception from the runner becomes an ordinary failure with its reason as text. Callers must
// go by the result and not by the text, which can hold messages after a successful compile too.
bool TAMain::CompileScript(std::string& text) {
    try {
        bool ok = runner_.Compile();
        text = CompilerMessageText();
        return ok;
    } catch (const std::exception& e) {
        text = ReasonOf(e);
        return false;
    }
}

// An error at row 12, column 5 of the main script, whose file name is empty, starts with "[Runtime
// Error] (12:5): "; one in an include file has that file's name before the bracket. Without a row
// the bare text is returned.
std::string TAMain::RuntimeErrorMessage() const {
    std::string text = runner_.RuntimeErrorText();
    ScriptPlace place = runner_.RuntimeErrorPlace();
    if (place.row == 0) return text;
    return "[Runtime Error] " + place.fileName + "(" + std::to_string(place.row) + ":" + std::to_string(place.col) +
           "): " + text;
}

void TAMain::Script_CompileClick() {
    PrepareScript();
    std::string messages;
    if (CompileScript(messages)) {
        view_.ShowMessage(messages.empty() ? std::string("Compile successful") : "Compile successful\r\n" + messages);
    } else {
        ShowScriptError(false);
        view_.ShowMessage(messages);
    }
}

// Starts a run, or stops the one in progress when entered a second time. Ran also answers a stop
// request, but to the nested caller; the outer call is still inside Execute and works out its own
// result. Failures are counted in JobFailures, from which a batch takes its exit status.
TAMain::RunResult TAMain::Script_RunClick(MenuItemId sender) {
    if (runner_.IsRunning()) {
        runner_.Stop();
        // Stopping during a level set ends the whole set, not just the level being run.
        Processing = false;
        Alert("Execution halted by user");
        return RunResult::Ran;
    }
    PrepareScript();
    std::string messages;
    if (!CompileScript(messages)) {
        ++JobFailures;
        ShowScriptError(false);
        Alert(messages);
        return RunResult::Failed;
    }
    try {
        runner_.BindLevelData(level, element_info);
    } catch (const std::exception& e) {
        ++JobFailures;
        Alert(ReasonOf(e));
        return RunResult::Failed;
    }
    // A signal that came while the script was compiled: it does not run.
    if (int signal = PendingInterrupt()) {
        WriteMess("Execution halted by " + SignalName(signal), 0);
        return RunResult::Interrupted;
    }
    // In a level set the caption and SavedCaption belong to Level_ProcessSetClick; saving again
    // here would take a "Processing" caption for the original. The returns above come before this
    // change and so have nothing to restore.
    if (!Processing) {
        SavedCaption = view_.Caption();
        view_.SetCaption(SavedCaption + RunningCaptionSuffix);
    }
    bool executed;
    std::string error;
    try {
        // Lives only as long as the try block, so it is gone before the catch handler and before
        // the autosave further down, which therefore does not count as part of the script's run.
        SavePipeline::ScriptRuns scriptRuns(saves_);
        executed = runner_.Execute();
        if (!executed) {
            error = RuntimeErrorMessage();
            ShowScriptError(true);
        }
    } catch (const std::exception& e) {
        executed = false;
        error = ReasonOf(e);
        // Unlocks the window itself, in case the exception cut the run off before its end was
        // reported. Within a level set Processing keeps it locked.
        SetRunningState(false);
    }
    RunResult result;
    // Tested before executed, so a script that finishes just as the signal arrives also counts as
    // interrupted.
    if (int signal = PendingInterrupt()) {
        // Stopped like the window's Stop, but the run does not count as
        // executed: the batch saves nothing after it.
        WriteMess("Execution halted by " + SignalName(signal), 0);
        result = RunResult::Interrupted;
    } else if (executed) {
        WriteMess("Script Executed", 1);
        LevelChanged = true;
        // A batch and a level set save through their own callers, so saving here as well would do
        // it twice, or do it where no saving was asked for.
        if (Checked(MenuItemId::Options_AutosaveLevel) && !ConsoleMode && !Processing && !abandonRun_)
            Level_SaveClick(sender);
        result = RunResult::Ran;
    } else {
        ++JobFailures;
        Alert(error);
        result = RunResult::Failed;
    }
    // Processing is read afresh: when a stop cleared it during the run, SavedCaption still holds
    // the caption from before the set, so restoring it is right then too.
    if (!Processing) view_.SetCaption(SavedCaption);
    return result;
}

void TAMain::Script_NewClick() { view_.SetEditorText(""); }

void TAMain::Script_LoadClick() { view_.ShowMessage("Click the button next to the editbox \"script file\""); }

// The name goes both ways: on a refusal or a failed read it is set back to the current script's,
// so that the field does not show a file that is not in the editor.
bool TAMain::ScriptFileAcceptFileName(std::string& value) {
    if (ScriptChanged) {
        ModalResult r = view_.MessageDlg(
            "The script " + view_.ScriptFileText() + " has been changed.\r\rDo you want to save the changes?",
            DialogType::Confirmation, DialogButtons::YesNoCancel);
        if (r == ModalResult::Yes) {
            Script_SaveClick();
        } else if (r != ModalResult::No) {
            value = view_.ScriptFileText();
            return false;
        }
    }
    std::string text, error;
    // Reads into a local text first, so a file that is unreadable or over the size limit leaves
    // the editor's contents alone.
    if (!ReadRegularFile(value, MaxScriptFileSize, text, error)) {
        view_.MessageDlg("Could not load the script \"" + value + "\": " + error, DialogType::Error, DialogButtons::Ok);
        value = view_.ScriptFileText();
        return false;
    }
    view_.SetEditorText(text);
    view_.SetScriptFileText(value);
    return true;
}

bool TAMain::Script_SaveClick() {
    std::string name = view_.ScriptFileText();
    // The two save handlers call each other, but it ends there: Script_SaveAsClick comes back only
    // after putting a name into the field. A name chosen there also meets the overwrite question
    // below.
    if (name.empty()) return Script_SaveAsClick();
    if (PathExists(name) &&
        view_.MessageDlg("This will overwrite " + name + ", continue?", DialogType::Warning, DialogButtons::YesNo) !=
            ModalResult::Yes)
        return false;
    try {
        WriteBytesToFile(name, view_.EditorText());
    } catch (const Exception& e) {
        view_.MessageDlg(e.Message(), DialogType::Error, DialogButtons::Ok);
        return false;
    }
    // Reached only after the write succeeded; a declined overwrite or a failed write leaves the
    // script marked as changed.
    ScriptChanged = false;
    return true;
}

bool TAMain::Script_SaveAsClick() {
    std::string name = view_.ScriptFileText();
    if (!view_.FileDialog(FileDialogKind::SaveScript, name) || name.empty()) return false;
    view_.SetScriptFileText(name);
    return Script_SaveClick();
}

void TAMain::Script_ExitClick() { view_.CloseWindow(); }

// ---- Script host events ----

bool TAMain::NeedFile(const std::string&, std::string& fileName, std::string& output) {
    // The script's own directory, then the program's, then the per-user
    // data directory. Only regular files count: a directory or a device
    // of that name is passed over.
    const std::string candidates[] = {
        ExtractFilePath(view_.ScriptFileText()) + fileName,
        ExtractFilePath(paths_.programFile) + fileName,
        UserDataDir + "/" + fileName,
    };
    // The first regular file wins. If it cannot be read the search ends there, and a file of the
    // same name in a later directory is not used in its place.
    for (const std::string& path : candidates) {
        if (!IsRegularFile(path)) continue;
        std::string text, error;
        if (!ReadRegularFile(path, MaxScriptFileSize, text, error)) {
            WriteMess("Could not read the include file \"" + path + "\": " + error + ", trying to compile without it",
                      0);
            output.clear();
            return true;
        }
        // Splitting and joining gives the include file the same line ends as the main script,
        // which PrepareScript joins in the same way.
        output = JoinLines(SplitLines(text));
        WriteMess("Including file \"" + path + "\"", 1);
        return true;
    }
    // Even a missing file is answered with true and an empty text, so the compiler goes on and
    // complains only if the script needs something from it.
    output.clear();
    WriteMess("Script \"" + fileName + "\" was not found, trying to compile without it", 1);
    return true;
}

void TAMain::SetPumpInterval(std::chrono::milliseconds interval) {
    // An interval of 0 is raised to 1 ms, because 0 is what ScriptPumpInterval answers when there
    // is to be no pumping; the window could then not be used to stop a script.
    pumpInterval_ = std::max(interval, std::chrono::milliseconds(1));
}

uint32_t TAMain::ScriptPumpInterval() {
    // A batch has no events; while its saves are queued, it pumps once a
    // group of them is on the disk, to let out the output held for them.
    if (ConsoleMode) return saves_.Grouped() ? PumpOnRequest : 0;
    return static_cast<uint32_t>(pumpInterval_.count());
}

void TAMain::ScriptPump() {
    // ProcessEvents can run any handler of the window before it returns, including the stop in
    // Script_RunClick and FormCloseQuery.
    if (ConsoleMode) saves_.ReportQueuedSaves(false);
    else view_.ProcessEvents();
}

// A batch has nobody to close a dialog, so the text goes to the log, at level 0, which even the
// lowest threshold lets through.
void TAMain::Alert(const std::string& text) {
    if (ConsoleMode) WriteMess(text, 0);
    else view_.ShowMessage(text);
}

// The person is asked with every message before the question shown.
bool TAMain::InputQuery(const std::string& caption, const std::string& prompt, bool maskInput, std::string& value) {
    PassSaveFence();
    return view_.InputQuery(caption, prompt, maskInput, value);
}

bool TAMain::InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                      int32_t max) {
    PassSaveFence();
    return view_.InputInt(caption, prompt, value, min, max);
}

bool TAMain::InputBool(const std::string& caption, const std::string& prompt, bool& value) {
    PassSaveFence();
    return view_.InputBool(caption, prompt, value);
}

bool TAMain::InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                         const std::vector<std::string>& items) {
    PassSaveFence();
    return view_.InputChoice(caption, prompt, value, items);
}

// ---- Level commands ----

TAMain::LoadResult TAMain::LevelFileAcceptFileName(std::string& value, MenuItemId sender) {
    // Loops over many levels clear LevelChanged before they call this, or the question would come
    // up for each level.
    if (LevelChanged) {
        ModalResult r = view_.MessageDlg(ChangedLevelQuestion(), DialogType::Confirmation, DialogButtons::YesNoCancel);
        if (r == ModalResult::Yes) {
            Level_SaveClick(sender);
        } else if (r != ModalResult::No) {
            value = view_.LevelFileText();
            return LoadResult::Cancelled;
        }
    }
    // In a level set the pane keeps the messages of all its levels; otherwise it starts afresh
    // with each level loaded.
    if (!Processing) ClearLog();
    InitLevel(level, element_info);
    // The reader keeps the names of the level before when it finds no file.
    LoadedChunkNames.clear();
    bool loaded;
    try {
        loaded = LoadLevelFile(level, element_info, value);
    } catch (const std::exception& e) {
        WriteMess("ERROR: " + ReasonOf(e), 0);
        loaded = false;
    }
    WriteMess("Loaded level, " + LoadedChunkNames, 1);
    // The field takes the new name even when loading failed, while memory may hold just the
    // default level. Callers must check for Loaded before they run a script or save.
    view_.SetLevelFileText(value);
    if (loaded) return LoadResult::Loaded;
    ++JobFailures;
    return LoadResult::Failed;
}

void TAMain::Level_LoadClick() { view_.ShowMessage("Click the button next to the editbox \"level file\""); }

bool TAMain::Level_SaveClick(MenuItemId sender) {
    const std::string name = view_.LevelFileText();
    // Nobody is there to answer in a batch or a level set: an empty name then opens no dialog, and
    // a backup is asked for whatever the Backup option says.
    const bool unattended = ConsoleMode || sender == MenuItemId::Level_ProcessSet;
    if (!unattended && name.empty()) return Level_SaveAsClick(sender);
    return saves_.SaveLevel(name, unattended || Checked(MenuItemId::Options_Backup), unattended);
}

bool TAMain::Level_SaveAsClick(MenuItemId sender) {
    std::string name = view_.LevelFileText();
    if (!view_.FileDialog(FileDialogKind::SaveLevel, name) || name.empty()) return false;
    // Must come before the save, which takes the name from the field and not from an argument.
    view_.SetLevelFileText(name);
    return Level_SaveClick(sender);
}

void TAMain::Level_ProcessSetClick(MenuItemId sender) {
    SavedCaption = view_.Caption();
    const bool noSave = sender == MenuItemId::Level_ProcessSetNoSave;
    ClearLog();
    // Clears what a close request during an earlier run left behind; otherwise no level of this
    // set would be saved.
    abandonRun_ = false;

    // The script that will run on every level must compile before any
    // level is touched.
    PrepareScript();
    // This compile is only a check, made before the directory is asked for; Script_RunClick
    // prepares and compiles the script again for each level.
    std::string messages;
    std::string dir;
    if (!CompileScript(messages)) {
        ShowScriptError(false);
        view_.ShowMessage("Compiling Script failed");
    } else if (view_.SelectDirectory(dir)) {
        Processing = true;
        SetRunningState(true);
        // The level-set directory itself, with its trailing "/".
        if (!dir.empty() && dir.back() != '/') dir += '/';
        WriteMess("Processing Levelset: " + dir, 0);
        bool found = false;
        // Processing is cleared from within a run, by a stop or a confirmed close, and is looked
        // at again before the next number.
        for (int i = LevelSetFirstNumber; i <= LevelSetLastNumber && Processing; ++i) {
            std::string path = LevelSetFileName(dir, i);
            if (!EntryExists(path)) continue;  // a link that points nowhere fails to load
            found = true;
            view_.SetCaption(SavedCaption + " - Processing " + PadNumber(i, 3) + ".level");
            view_.SetLevelFileText(path);
            WriteMess("Processing Level: " + path, 1);
            // The run on the level before has set this; left standing, it would make the load ask
            // whether to save.
            LevelChanged = false;
            if (LevelFileAcceptFileName(path, sender) != LoadResult::Loaded) {
                // Running on a level that was not read, and saving it, would
                // replace the file with a default level.
                WriteMess("Could not load level file", 0);
                continue;
            }
            // A script that failed leaves its level as it was: saving would
            // keep a half-done change and give away the only backup.
            if (Script_RunClick(sender) != RunResult::Ran) {
                if (!noSave) WriteMess("The script failed: " + path + " was not saved", 0);
                continue;
            }
            if (!noSave && !abandonRun_) Level_SaveClick(MenuItemId::Level_ProcessSet);
        }
        if (!found) WriteMess(NoLevelFilesMessage(dir), 0);
        // The last level has been saved or purposely left unsaved, so a later load or close should
        // not ask about it.
        LevelChanged = false;
    }
    // Has to come before SetRunningState(false), which would otherwise keep the window locked. A
    // failed compile or a cancelled directory dialog passes through here as well.
    Processing = false;
    view_.SetCaption(SavedCaption);
    SetRunningState(false);
}
