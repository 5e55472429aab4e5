// Everything a person sees of the main window, as an interface without
// toolkit types: message boxes and dialogs with their modal results, the
// two file-name fields, the editor and the log pane, the caption, menu
// check marks and enabled states, event pumping and the input dialogs.
// TAMain (main_window.h) holds the state and the handlers and talks only
// to this interface; the Qt view implements it for the window, the console
// view for batch runs, and tests use a scripted fake.
//
// Texts are 8-bit, as the program stores them; a view that shows them
// converts at its own edge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/file_util.h"
#include "app/window_layout.h"
#include "level/platform_services.h"

class TAMain;

// Modal results, with the numbers the message dialogs return.
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class DialogType { Warning, Error, Confirmation, Information };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class FileDialogKind { SaveLevel, SaveScript, OpenInclude };

// The log a view keeps in memory is its newest lines, at most this many:
// a long batch or a chatty script would otherwise grow it without bound.
// The log file has every line.
inline constexpr std::size_t MaxLogPaneLines = 100000;

class MainView {
public:
    virtual ~MainView() = default;

    // The window logic this view reports its events to (menu items, the
    // file-name fields' browse buttons, editor changes, closing).
    virtual void Attach(TAMain* main) = 0;
    // Shows the window and runs the event loop until the window closes.
    virtual void RunEventLoop() = 0;
    // Handles all pending window events and returns.
    virtual void ProcessEvents() = 0;
    // Closes the window (the close query runs first).
    virtual void CloseWindow() = 0;

    // ---- Dialogs ----
    virtual void ShowMessage(const std::string& text) = 0;
    virtual ModalResult MessageDlg(const std::string& text, DialogType type, DialogButtons buttons) = 0;
    // A save or open dialog; true with the chosen name when confirmed.
    virtual bool FileDialog(FileDialogKind kind, std::string& fileName) = 0;
    // The directory dialog; true with the chosen directory when confirmed.
    virtual bool SelectDirectory(std::string& directory) = 0;
    // Where the dialogs start: the level dialogs and the directory dialog
    // in levelDir, the script dialogs in scriptDir.
    virtual void SetDialogDirectories(const std::string& levelDir, const std::string& scriptDir) = 0;
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                            std::string& value) = 0;
    virtual bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                          int32_t max) = 0;
    virtual bool InputBool(const std::string& caption, const std::string& prompt, bool& value) = 0;
    // A combo box listing items and starting with value (for host
    // programs; no script calls it). A view without one answers Cancel.
    virtual bool InputChoice(const std::string& /*caption*/, const std::string& /*prompt*/, std::string& /*value*/,
                             const std::vector<std::string>& /*items*/) {
        return false;
    }

    // ---- Fields and panes ----
    virtual std::string LevelFileText() = 0;
    virtual void SetLevelFileText(const std::string& text) = 0;
    virtual std::string ScriptFileText() = 0;
    virtual void SetScriptFileText(const std::string& text) = 0;
    // The script editor's text as bytes: what was set, with the person's
    // edits. Setting it is not a user edit: it reports no change.
    virtual std::string EditorText() = 0;
    virtual void SetEditorText(const std::string& text) = 0;
    // Puts a line at the top of the editor, ended as the editor ends its
    // lines; not reported as a change either.
    virtual void InsertEditorFirstLine(const std::string& line) = 0;
    // Places the editor's caret on a row and column (1-based, as compiler
    // messages count them) and brings it into view.
    virtual void ShowEditorPosition(uint32_t row, uint32_t col) = 0;
    // The editor's text as lines (SplitLines, JoinLines).
    std::vector<std::string> EditorLines() { return SplitLines(EditorText()); }
    void SetEditorLines(const std::vector<std::string>& lines) { SetEditorText(JoinLines(lines)); }
    // Keeps at most MaxLogPaneLines lines, dropping the oldest.
    virtual void AppendLogLine(const std::string& line) = 0;
    virtual void ClearLog() = 0;
    virtual std::string Caption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // ---- States ----
    virtual void SetMenuItemEnabled(MenuItemId id, bool enabled) = 0;
    virtual void SetMenuItemChecked(MenuItemId id, bool checked) = 0;
    // The two file-name fields.
    virtual void SetFieldsEnabled(bool enabled) = 0;
    // The editor and the log pane.
    virtual void SetPanesReadOnly(bool readOnly) = 0;

    // ---- Screen (for the general utilities, app/shell_platform.h) ----
    // The average width in pixels of the letters A..Z and a..z in the font;
    // a view without fonts answers a console's cell width.
    virtual int32_t AverageCharWidth(const FontSpec&) { return DefaultCharWidth; }
    // The mouse cursor on the screen; 0, 0 where there is none.
    virtual Point MousePosition() { return {}; }
};

// A view that keeps everything in memory and shows nothing: the fields,
// the panes, the caption and the states are plain members. The console
// view and the tests' fake build on it.
class HeadlessView : public MainView {
public:
    HeadlessView() {
        for (const MenuItemInfo& item : MenuItems) {
            itemEnabled[Index(item.id)] = true;
            itemChecked[Index(item.id)] = item.checked;
        }
    }
    void Attach(TAMain* main) override { main_ = main; }
    void RunEventLoop() override {}
    void ProcessEvents() override {}
    void CloseWindow() override { closeRequested = true; }

    void SetDialogDirectories(const std::string& levelDir, const std::string& scriptDir) override {
        levelDialogDir = levelDir;
        scriptDialogDir = scriptDir;
    }
    std::string LevelFileText() override { return levelFile; }
    void SetLevelFileText(const std::string& text) override { levelFile = text; }
    std::string ScriptFileText() override { return scriptFile; }
    void SetScriptFileText(const std::string& text) override { scriptFile = text; }
    // The headless editor keeps lines, not bytes.
    std::string EditorText() override { return JoinLines(editor); }
    void SetEditorText(const std::string& text) override { editor = SplitLines(text); }
    void InsertEditorFirstLine(const std::string& line) override { editor.insert(editor.begin(), line); }
    void ShowEditorPosition(uint32_t row, uint32_t col) override {
        editorRow = row;
        editorCol = col;
    }
    void AppendLogLine(const std::string& line) override {
        log.push_back(line);
        if (log.size() > MaxLogPaneLines) log.pop_front();
    }
    void ClearLog() override { log.clear(); }
    std::string Caption() override { return caption; }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetMenuItemEnabled(MenuItemId id, bool enabled) override { itemEnabled[Index(id)] = enabled; }
    void SetMenuItemChecked(MenuItemId id, bool checked) override { itemChecked[Index(id)] = checked; }
    void SetFieldsEnabled(bool enabled) override { fieldsEnabled = enabled; }
    void SetPanesReadOnly(bool readOnly) override { panesReadOnly = readOnly; }

    static int Index(MenuItemId id) { return static_cast<int>(id); }

    std::string levelFile, scriptFile, caption, levelDialogDir, scriptDialogDir;
    std::vector<std::string> editor;
    std::deque<std::string> log;  // the log pane
    bool itemEnabled[NumMenuItems] = {};
    bool itemChecked[NumMenuItems] = {};
    uint32_t editorRow = 0, editorCol = 0;  // 0: the caret was never placed
    bool fieldsEnabled = true;
    bool panesReadOnly = false;
    bool closeRequested = false;

protected:
    TAMain* main_ = nullptr;
};
