/*
 * Drives a TAMain through menu clicks, form events and direct calls, then checks what reached the
 * view, the script runner and the disk. The view and runner are scripted beforehand: queued
 * answers stand for the user's replies to questions, and a runner body stands for the running
 * script, which may call back into the window. Part of the state is global, such as
 * OutputMessLevel, LevelChanged, Processing and ConsoleMode, so tests set it directly and read it
 * back. LevelSave and LevelSet extend the common fixture with a loaded level and a directory of
 * numbered levels.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/file_util.h"
#include "app_test_support.h"
#include "core/atomic_file.h"

namespace fs = std::filesystem;

namespace {
using ShellState = ShellTest;

// The four values in the file are the opposite of, or different from, the defaults that the next
// test pins down (autosave off, backup on, include on, threshold 2). A window that ignored the
// file would therefore fail here.
TEST_F(ShellState, FormCreateReadsSettingsFromTheDataDirectory) {
    fs::create_directories(DataDir());
    WriteFile(DataDir() + "/quillmark.ini", "[Options]\nAutosaveLevel=1\nBackup=0\nInclude=0\nOutputMess=1\n");
    // Has to come after the file is written, because the settings are read while the window is
    // being set up and not on first use.
    TAMain& m = Create();
    EXPECT_EQ(m.UserDataDir, Home() + "/.quarrex");
    // Comparing the whole log also proves what is absent: with a data directory there is no line
    // about a created or a missing file.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Log output", "Inifile location: " + DataDir() + "/quillmark.ini"}));
    EXPECT_TRUE(m.Checked(MenuItemId::Options_AutosaveLevel));
    EXPECT_FALSE(m.Checked(MenuItemId::Options_Backup));
    EXPECT_FALSE(m.Checked(MenuItemId::Options_Include));
    EXPECT_EQ(OutputMessLevel, 1);
    EXPECT_TRUE(view.IsChecked(MenuItemId::OutputMess_NotProcessing));
    EXPECT_FALSE(view.IsChecked(MenuItemId::OutputMess_Always));
    EXPECT_EQ(view.levelDialogDir, DataDir() + "/levels");
    EXPECT_EQ(view.scriptDialogDir, DataDir());
    EXPECT_EQ(view.caption, "Quillmark BETA 3");
    EXPECT_EQ(view.editor, DefaultScriptLines);
}

TEST_F(ShellState, WithoutDataDirectoryTheSettingsGoToTheWorkingDirectory) {
    // Starts without the data directory. The fallback file is created during the start itself, so
    // it exists below although FormClose has not been called.
    TAMain& m = Create(false);
    std::string ini = Work() + "/quillmark.ini";
    // The order matters to the reader of the log: first why the fallback was taken, then what was
    // done about it, then the path in use.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Log output", Home() + "/.quarrex directory not found.",
                                                      "Inifile created at working directory",
                                                      "Inifile location: " + ini}));
    EXPECT_TRUE(Exists(ini));
    // Defaults of the menu items.
    EXPECT_FALSE(m.Checked(MenuItemId::Options_AutosaveLevel));
    EXPECT_TRUE(m.Checked(MenuItemId::Options_Backup));
    EXPECT_TRUE(m.Checked(MenuItemId::Options_Include));
    EXPECT_EQ(OutputMessLevel, 2);
}

// A read-write window saves at two moments: at once when the message threshold changes, and at
// FormClose for the check marks. Both are triggered here with ReadOnly, and neither may leave a
// file behind.
TEST_F(ShellState, BatchesOnlyReadTheSettings) {
    main = std::make_unique<TAMain>(view, runner, Paths(), SettingsAccess::ReadOnly);
    std::string ini = Work() + "/quillmark.ini";
    main->MenuItemClick(MenuItemId::OutputMess_ErrWarn);
    main->FormClose();
    EXPECT_FALSE(Exists(ini));

    // An existing file is read.
    WriteFile(ini, "[Options]\nInclude=0\n");
    main = std::make_unique<TAMain>(view, runner, Paths(), SettingsAccess::ReadOnly);
    EXPECT_FALSE(main->Checked(MenuItemId::Options_Include));
    main->FormClose();
    // A byte comparison, because a close that merely added the missing keys would keep Include=0
    // and still have changed the user's file.
    EXPECT_EQ(ReadFile(ini), "[Options]\nInclude=0\n");
}

// What the start says about the settings file is what happened to it: the
// window creates a missing one, a batch works with the defaults.
TEST_F(ShellState, SettingsMessagesSayWhatHappened) {
    // Selects which of three paths the settings file has. Unwritable is a working directory that
    // does not exist, so a file cannot be created in it.
    enum Where { DataDirectory, WorkingDirectory, Unwritable };
    struct Case {
        const char* name;
        Where where;
        bool fileThere;
        SettingsAccess access;
        std::vector<std::string> after;  // the lines after "Log output" and the data directory's
        // Whether the settings file exists once the window is up; a read-only start must never
        // turn a false fileThere into a true one.
        bool fileAfter;
    };
    const std::string dataIni = DataDir() + "/quillmark.ini", workIni = Work() + "/quillmark.ini";
    // The directory "gone" is not created anywhere in this test, which makes the creation fail
    // without relying on permissions.
    const std::string missingIni = Work() + "/gone/quillmark.ini";
    const std::string defaults = "No inifile found: the default settings are used";
    const std::string created = "Inifile created at working directory";
    const std::string read = "Inifile read from working directory";
    // What happened to a fallback file is logged before its location, while the note about default
    // settings comes after it. With a data directory a newly created file gets no line of its own,
    // so the first two cases expect the same text.
    const Case cases[] = {
        {"window, data dir, new", DataDirectory, false, SettingsAccess::ReadWrite,
         {"Inifile location: " + dataIni}, true},
        {"window, data dir, there", DataDirectory, true, SettingsAccess::ReadWrite,
         {"Inifile location: " + dataIni}, true},
        {"batch, data dir, none", DataDirectory, false, SettingsAccess::ReadOnly,
         {"Inifile location: " + dataIni, defaults}, false},
        {"batch, data dir, there", DataDirectory, true, SettingsAccess::ReadOnly,
         {"Inifile location: " + dataIni}, true},
        {"window, working dir, new", WorkingDirectory, false, SettingsAccess::ReadWrite,
         {created, "Inifile location: " + workIni}, true},
        {"window, working dir, there", WorkingDirectory, true, SettingsAccess::ReadWrite,
         {read, "Inifile location: " + workIni}, true},
        {"batch, working dir, none", WorkingDirectory, false, SettingsAccess::ReadOnly,
         {"Inifile location: " + workIni, defaults}, false},
        {"batch, working dir, there", WorkingDirectory, true, SettingsAccess::ReadOnly,
         {read, "Inifile location: " + workIni}, true},
        {"window, cannot create", Unwritable, false, SettingsAccess::ReadWrite,
         {"Could not create the settings file \"" + missingIni + "\": ", "Inifile location: " + missingIni, defaults},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroys the previous window before its files are cleared away. Assigning the new one
        // alone would construct it while the old one still existed.
        main.reset();
        // Brings the disk back to a known state for the next case. Neither call treats a path that
        // is already gone as an error, so the first pass needs no special handling.
        fs::remove_all(DataDir());
        fs::remove(workIni);
        if (c.where == DataDirectory) fs::create_directories(DataDir());
        const std::string ini = c.where == DataDirectory ? dataIni : c.where == WorkingDirectory ? workIni : missingIni;
        if (c.fileThere) WriteFile(ini, "[Options]\nBackup=0\n");
        // The view outlives the windows of the single cases, so without this the lines of earlier
        // cases would still be in the comparison.
        view.log.clear();
        ShellPaths paths = Paths();
        if (c.where == Unwritable) paths.workingDir = Work() + "/gone/";
        main = std::make_unique<TAMain>(view, runner, paths, c.access);

        // Builds the full log from the parts that vary. For "batch, working dir, none" that gives
        // four lines: the heading, the missing directory, the location and the note about
        // defaults.
        std::vector<std::string> expected{"Log output"};
        if (c.where != DataDirectory) expected.push_back(Home() + "/.quarrex directory not found.");
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        std::vector<std::string> lines = LogLines();
        // The reason a file could not be created is the system's.
        for (size_t i = 0; i < lines.size() && i < expected.size(); ++i)
            if (expected[i].ends_with("\": ") && lines[i].starts_with(expected[i])) lines[i] = expected[i];
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(Exists(ini), c.fileAfter);
        // Backup is on by default and the prepared file turns it off, so the check mark shows
        // whether the file was really read: it is set exactly in the cases that started without a
        // file.
        EXPECT_EQ(main->Checked(MenuItemId::Options_Backup), !c.fileThere);
    }
}

TEST_F(ShellState, SettingsRoundTripAndWriteMoments) {
    TAMain& m = Create();
    std::string ini = DataDir() + "/quillmark.ini";
    m.MenuItemClick(MenuItemId::Options_Backup);  // toggles off
    m.MenuItemClick(MenuItemId::Options_AutosaveLevel);
    // The start has created the file but put nothing in it, so the two clicks above would show up
    // here if they were written early.
    EXPECT_EQ(ReadFile(ini), "");  // check marks wait for the close
    m.MenuItemClick(MenuItemId::OutputMess_ErrWarn);
    EXPECT_EQ(ReadFile(ini), "[Options]\nOutputMess=0\n");  // written at once
    EXPECT_EQ(OutputMessLevel, 0);
    EXPECT_TRUE(view.IsChecked(MenuItemId::OutputMess_ErrWarn));
    EXPECT_FALSE(view.IsChecked(MenuItemId::OutputMess_Always));
    m.FormClose();
    // Keys already in the file keep their place and new ones are appended, which is why
    // OutputMess, written first, stays ahead of the check marks. Settings that were not touched
    // are written too, with their current values.
    EXPECT_EQ(ReadFile(ini), "[Options]\nOutputMess=0\nAutosaveLevel=1\nBackup=0\nInclude=1\nNonScriptMess=0\n");

    main.reset();
    // The threshold is a global that survives the first window. Setting it to 2 makes sure the 0
    // expected below comes from the file and not from what that window left behind.
    OutputMessLevel = 2;
    TAMain& again = Create();
    EXPECT_TRUE(again.Checked(MenuItemId::Options_AutosaveLevel));
    EXPECT_FALSE(again.Checked(MenuItemId::Options_Backup));
    EXPECT_EQ(OutputMessLevel, 0);
}

// The valid range is 0 to 2. Numbers outside it go to the nearer end, so -1 becomes 0 and 9
// becomes 2, while text that is no number gives the default, which is also 2.
TEST_F(ShellState, ThresholdOutOfRangeIsBroughtIntoRange) {
    fs::create_directories(DataDir());
    // The first element fixes the type of the list; the bare braces after it are converted to that
    // same pair type, so the first one has to stay spelled out.
    for (auto [text, expected] : {std::pair{"-1", 0}, {"9", 2}, {"junk", 2}}) {
        WriteFile(DataDir() + "/quillmark.ini", std::string("[Options]\nOutputMess=") + text + "\n");
        main.reset();
        Create();
        EXPECT_EQ(OutputMessLevel, expected) << text;
    }
}

TEST_F(ShellState, UnusableSettingsFileIsReportedNotFatal) {
    fs::create_directories(DataDir() + "/quillmark.ini");  // a directory in its place
    // The window must come up in spite of the failed read. That failure is also remembered: the
    // close refuses to write, so contents that could not be read are never replaced by defaults.
    TAMain& m = Create();
    EXPECT_TRUE(LogHas("Could not read the settings file \"" + DataDir() + "/quillmark.ini\": not a regular file"))
        << LogText();
    m.FormClose();
    EXPECT_TRUE(LogHas("Could not write the settings file \"" + DataDir() +
                       "/quillmark.ini\": the file could not be read, so it is not overwritten"))
        << LogText();
    EXPECT_TRUE(fs::is_directory(DataDir() + "/quillmark.ini"));
}

// The loop compares the view with the lockedWhileRunning flags of the MenuItems table, so it would
// accept whatever flags the table holds. The named items after it pin down the flags that matter
// most.
TEST_F(ShellState, RunningLockLeavesOnlyRunAndExit) {
    TAMain& m = Create();
    m.SetRunningState(true);
    for (const MenuItemInfo& item : MenuItems) EXPECT_EQ(view.Enabled(item.id), !item.lockedWhileRunning) << item.name;
    EXPECT_TRUE(view.Enabled(MenuItemId::Script_Run));
    EXPECT_TRUE(view.Enabled(MenuItemId::Script_Exit));
    EXPECT_FALSE(view.Enabled(MenuItemId::Menu_Level));
    EXPECT_FALSE(view.fieldsEnabled);
    EXPECT_TRUE(view.panesReadOnly);
    // While a level set is processed, the end of a single script must not unlock the window, so
    // SetRunningState(false) has no effect until Processing is cleared as well. Clearing
    // Processing alone does not unlock it either; the second call does.
    Processing = true;  // processing keeps the lock
    m.SetRunningState(false);
    EXPECT_FALSE(view.Enabled(MenuItemId::Script_Compile));
    Processing = false;
    m.SetRunningState(false);
    for (const MenuItemInfo& item : MenuItems) EXPECT_TRUE(view.Enabled(item.id)) << item.name;
    EXPECT_TRUE(view.fieldsEnabled);
    EXPECT_FALSE(view.panesReadOnly);
}

// ---- Close query ----

TEST_F(ShellState, CloseQueryAsksAboutLevelThenScript) {
    // Questions take their replies from view.answers in order and are recorded in view.asked, so
    // the size of asked tells how far the close query got before it returned.
    TAMain& m = Create();
    view.levelFile = Work() + "/x.level";
    view.scriptFile = "s.pas";
    LevelChanged = true;
    m.ScriptChanged = true;

    view.answers = {ModalResult::Cancel};
    EXPECT_FALSE(m.FormCloseQuery());
    ASSERT_EQ(view.asked.size(), 1u);  // the script is not asked about
    EXPECT_EQ(view.asked[0], "The level " + view.levelFile + " might have been changed.\r\rDo you want to save the changes?");

    view.asked.clear();
    // A No to the level question discards nothing yet. The query goes on to the script, where a
    // Cancel still keeps the window open.
    view.answers = {ModalResult::No, ModalResult::Cancel};
    EXPECT_FALSE(m.FormCloseQuery());
    ASSERT_EQ(view.asked.size(), 2u);
    EXPECT_EQ(view.asked[1], "The script s.pas has been changed.\r\rDo you want to save the changes?");

    view.answers = {ModalResult::No, ModalResult::No};
    EXPECT_TRUE(m.FormCloseQuery());

    // Yes saves the level, then goes on to the script.
    view.asked.clear();
    // The level is asked about again because a No leaves LevelChanged set; only the save clears
    // it. The file is new, so neither a backup nor a further question comes in between.
    view.answers = {ModalResult::Yes, ModalResult::No};
    EXPECT_TRUE(m.FormCloseQuery());
    EXPECT_TRUE(Exists(view.levelFile));
    EXPECT_FALSE(LevelChanged);
}

// The close query is called from inside the running script, as happens when the user closes the
// window during a run. One Ok both stops the runner and lets the window close, although level and
// script are marked as changed.
TEST_F(ShellState, ClosingWhileRunningStopsAndSavesNothing) {
    TAMain& m = Create();
    view.levelFile = Work() + "/x.level";
    m.SetChecked(MenuItemId::Options_AutosaveLevel, true);
    LevelChanged = true;
    m.ScriptChanged = true;
    // Starts as false so that the test also fails when the body is never run.
    bool closeAnswer = false;
    runner.body = [&] {
        view.answers = {ModalResult::Ok};
        closeAnswer = m.FormCloseQuery();
        return true;
    };
    // The autosave that normally follows a run is the trap here: the option is on and the body
    // returns true, yet the level file must not appear after the user was told that nothing will
    // be saved.
    m.Script_RunClick();
    EXPECT_TRUE(closeAnswer);
    EXPECT_TRUE(runner.Stopped());
    EXPECT_EQ(view.asked.size(), 1u);  // no level or script question
    EXPECT_EQ(view.asked[0],
              "Script is currently running, terminate script and exit program? (neither script or level will be saved)");
    EXPECT_FALSE(Exists(view.levelFile));  // autosave suppressed
}

// ---- Script commands ----

TEST_F(ShellState, IncludeLineIsAddedOnlyWhenMissing) {
    // The include line is looked for as an exact whole line, at any position. A trailing space is
    // enough to make it a different line, so the third case gets a second include in front of the
    // first.
    TAMain& m = Create();
    struct Case { std::vector<std::string> editor; bool include; std::vector<std::string> expected; };
    const Case cases[] = {
        {{"begin end."}, true, {"{$I quillmark.qmk}", "begin end."}},
        {{"x", "{$I quillmark.qmk}"}, true, {"x", "{$I quillmark.qmk}"}},
        {{"{$I quillmark.qmk} "}, true, {"{$I quillmark.qmk}", "{$I quillmark.qmk} "}},
        {{"begin end."}, false, {"begin end."}},
    };
    for (const auto& c : cases) {
        view.editor = c.editor;
        m.SetChecked(MenuItemId::Options_Include, c.include);
        m.Script_CompileClick();
        EXPECT_EQ(view.editor, c.expected);
        // What is compiled has to be the editor's text after the line was added, so that compiler
        // messages name the rows the user sees.
        EXPECT_EQ(runner.compiled.back(), JoinLines(c.expected));
    }
}

// The batch's script file does not have the include line and is compiled
// as it is: the include goes in front of it, outside its text.
TEST_F(ShellState, InBatchesTheIncludeGoesInFrontOfTheUnchangedScript) {
    // Contrast with the window, which edits the script: here the compiled text equals the editor's
    // text and the include is handed to the runner separately. Rows in compiler messages therefore
    // stay those of the script file, where an added first line would move them down by one.
    TAMain& m = Create();
    ConsoleMode = true;
    // In console mode messages go to a stream, which a temporary file provides here.
    SetConsoleStream(std::tmpfile());
    struct Case { std::vector<std::string> editor; bool include; std::vector<std::string> includesFirst; };
    const Case cases[] = {
        {{"begin", "end."}, true, {"quillmark.qmk"}},
        {{}, true, {"quillmark.qmk"}},
        {{"x", "{$I quillmark.qmk}"}, true, {}},
        {{"begin", "end."}, false, {}},
    };
    for (const auto& c : cases) {
        view.editor = c.editor;
        m.SetChecked(MenuItemId::Options_Include, c.include);
        m.Script_RunClick();
        EXPECT_EQ(runner.compiled.back(), JoinLines(c.editor));
        EXPECT_EQ(runner.mainIncludes, c.includesFirst);
        EXPECT_EQ(view.editor, c.editor);
    }
    // An include line put into the editor would have been a change to the script; leaving the text
    // alone keeps the mark clear.
    EXPECT_FALSE(m.ScriptChanged);
}

// Each message is put after its own "\r\n". A success with messages adds one more "\r\n" after its
// heading, which gives the blank line before the hint, and a failure has no heading, so its text
// starts with the line break. When the compiler throws, its text is shown alone.
TEST_F(ShellState, CompileShowsTheMessages) {
    TAMain& m = Create();
    m.Script_CompileClick();
    runner.messages = {"[Hint] (3:1): h"};
    m.Script_CompileClick();
    runner.compileResult = false;
    runner.messages = {"[Error] (1:1): a", "[Error] x.inc(2:5): b"};
    m.Script_CompileClick();
    runner.compileThrows = "Unclosed IFDEF";
    m.Script_CompileClick();
    EXPECT_EQ(view.shown, (std::vector<std::string>{"Compile successful", "Compile successful\r\n\r\n[Hint] (3:1): h",
                                                    "\r\n[Error] (1:1): a\r\n[Error] x.inc(2:5): b",
                                                    "Unclosed IFDEF"}));
}

// Caption and menu lock are restored when the run ends, so the body has to record them while it is
// running.
TEST_F(ShellState, RunBindsRunsAndMarksTheLevel) {
    TAMain& m = Create();
    std::string captionDuringRun;
    bool lockedDuringRun = false;
    runner.body = [&] {
        captionDuringRun = view.caption;
        lockedDuringRun = !view.Enabled(MenuItemId::Script_Compile);
        return true;
    };
    m.Script_RunClick();
    // Compares addresses: the script works on the global level itself, not on a copy, and its
    // changes are there when the run returns.
    EXPECT_EQ(runner.boundLevel, &level);
    EXPECT_EQ(runner.boundElements, &element_info);
    EXPECT_EQ(captionDuringRun, "Quillmark BETA 3 - RUNNING SCRIPT");
    EXPECT_TRUE(lockedDuringRun);
    EXPECT_EQ(view.caption, "Quillmark BETA 3");
    EXPECT_TRUE(view.Enabled(MenuItemId::Script_Compile));
    // The body never touches the level. A run that succeeds marks the level as changed without
    // checking whether the script altered anything.
    EXPECT_TRUE(LevelChanged);
    EXPECT_TRUE(LogHas("Script Executed"));
    EXPECT_EQ(m.JobFailures, 0);
}

// Three ways to fail in a row: a runtime error without a place, one with a place, and a failed
// compile. After each of them the level stays unmarked and unsaved, although autosave is on.
TEST_F(ShellState, RunFailuresAlertAndLeaveTheLevelAlone) {
    TAMain& m = Create();
    m.SetChecked(MenuItemId::Options_AutosaveLevel, true);
    view.levelFile = Work() + "/x.level";
    runner.executeResult = false;
    runner.runtimeError = "Exception: boom";
    EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Failed);
    // Where the engine knows the place, the error names it as compiler
    // messages do.
    runner.runtimePlace = {"lib.inc", 4, 15};
    EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Failed);
    runner.compileResult = false;
    runner.messages = {"[Error] (1:1): a"};
    EXPECT_EQ(m.Script_RunClick(), TAMain::RunResult::Failed);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"Exception: boom", "[Runtime Error] lib.inc(4:15): Exception: boom",
                                                    "\r\n[Error] (1:1): a"}));
    EXPECT_FALSE(LevelChanged);
    EXPECT_FALSE(Exists(view.levelFile));  // no autosave
    // Failed compiles and failed runs both count, which gives 3, while the runner executed twice
    // because a script that does not compile is never started.
    EXPECT_EQ(m.JobFailures, 3);
    EXPECT_EQ(runner.executions, 2);

    // In console mode Alert is a level-0 message.
    ConsoleMode = true;
    SetConsoleStream(std::tmpfile());
    runner.compileThrows = "Include nesting too deep";
    m.Script_RunClick();
    EXPECT_EQ(LogLines().back(), "Include nesting too deep");
    // Still the three texts of the window runs: in console mode the alert goes to the log instead
    // of opening a message that nobody would be there to close.
    EXPECT_EQ(view.shown.size(), 3u);
}

TEST_F(ShellState, ErrorsOfTheMainScriptPlaceTheEditorsCaret) {
    // An empty file name in a place means the main script, the one text that the editor holds.
    // Places in an include file must leave the caret alone, since their row would point at an
    // unrelated line. Row 0 means that the place is not known.
    struct Case {
        bool compiles, runs;
        ScriptPlace compilePlace, runtimePlace;
        uint32_t row, col;  // 0: the caret stays
    };
    const Case cases[] = {
        {false, true, {"", 5, 3}, {}, 5, 3},
        {false, true, {"lib.inc", 2, 1}, {}, 0, 0},  // in an include file
        {true, false, {}, {"", 4, 7}, 4, 7},
        {true, false, {}, {"lib.inc", 4, 7}, 0, 0},
        {true, false, {}, {}, 0, 0},                  // place unknown
        {true, true, {"", 5, 3}, {"", 4, 7}, 0, 0},   // no error
    };
    TAMain& m = Create();
    for (const Case& c : cases) {
        // Labels a failure with the two rows as one number: the first case gives 5 * 10 + 0 = 50
        // and the last one 54. The third and fourth case both give 4.
        SCOPED_TRACE(c.compilePlace.row * 10 + c.runtimePlace.row);
        // Zero is no valid caret row, so a zero afterwards proves that the caret was not moved in
        // this pass.
        view.editorRow = view.editorCol = 0;
        view.shown.clear();
        runner.compileResult = c.compiles;
        runner.executeResult = c.runs;
        runner.compilePlace = c.compilePlace;
        runner.runtimePlace = c.runtimePlace;
        // The text names place 5:3 in all cases, also where compilePlace points into lib.inc. The
        // caret must follow the place reported by the runner and not numbers found in the message.
        runner.messages = {"[Error] (5:3): x"};
        m.Script_RunClick();
        EXPECT_EQ(view.editorRow, c.row);
        EXPECT_EQ(view.editorCol, c.col);
        // The messages are shown as they always were.
        if (!c.compiles) {
            EXPECT_EQ(view.shown, (std::vector<std::string>{"\r\n[Error] (5:3): x"}));
        } else if (!c.runs) {
            // The fixed "(4:7)" below fits because the failing runs that have a known place all
            // use row 4, column 7.
            const ScriptPlace& p = c.runtimePlace;
            EXPECT_EQ(view.shown, (std::vector<std::string>{
                                      p.row == 0 ? std::string("Runtime error")
                                                 : "[Runtime Error] " + p.fileName + "(4:7): Runtime error"}));
        }
    }
    // Compile alone and the level-set pre-check place it too.
    runner.compileResult = false;
    // A place that differs from the ones in the table, so a caret left over from the loop cannot
    // pass for the right one.
    runner.compilePlace = {"", 9, 2};
    view.editorRow = 0;
    m.Script_CompileClick();
    EXPECT_EQ(view.editorRow, 9u);
    view.editorRow = 0;
    m.Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_EQ(view.editorRow, 9u);
}

// The same run is made twice, first with the option off and then with it on. The first leaves the
// level marked as changed and unsaved; the second writes it and clears the mark.
TEST_F(ShellState, AutosaveOnlyInteractively) {
    TAMain& m = Create();
    view.levelFile = Work() + "/auto.level";
    m.Script_RunClick();
    EXPECT_FALSE(Exists(view.levelFile));
    m.SetChecked(MenuItemId::Options_AutosaveLevel, true);
    m.Script_RunClick();
    EXPECT_TRUE(Exists(view.levelFile));
    EXPECT_FALSE(LevelChanged);
}

TEST_F(ShellState, RunDuringARunStopsTheScript) {
    TAMain& m = Create();
    int lines = 0;
    // The script stands for a loop that pumps the window's events in each pass. In the third pass
    // the handler below clicks Run, which during a run means stop, so Stopped() ends the loop with
    // lines at 3. The bound of 100 keeps the test from hanging if the stop does not arrive.
    runner.body = [&] {
        for (int i = 0; i < 100 && !runner.Stopped(); ++i) {
            ++lines;
            runner.events->ScriptPump();
        }
        return true;
    };
    view.onProcessEvents = [&] {
        if (lines == 3) m.MenuItemClick(MenuItemId::Script_Run);
    };
    m.Script_RunClick();
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"Execution halted by user"}));
    EXPECT_TRUE(LogHas("Script Executed"));  // a stopped run counts as executed
    // The script may have changed the level before it was stopped, so the level is marked just as
    // after a complete run.
    EXPECT_TRUE(LevelChanged);
}

// A running script has the window's events pumped every so many
// milliseconds, as the window asks; in console mode it asks for no pump.
TEST_F(ShellState, PumpIntervalIsAskedForAndAbsentInConsoleMode) {
    view.SetCaption("x");
    TAMain window(view, runner, Paths());
    EXPECT_EQ(window.ScriptPumpInterval(), 10u);
    window.SetPumpInterval(std::chrono::milliseconds(3));
    EXPECT_EQ(window.ScriptPumpInterval(), 3u);
    // An interval of 0 is what asks for no pump at all, so a window that is given 0 milliseconds
    // raises it to 1 to stay responsive.
    window.SetPumpInterval(std::chrono::milliseconds(0));
    EXPECT_EQ(window.ScriptPumpInterval(), 1u);
    for (int i = 0; i < 5; ++i) window.ScriptPump();
    EXPECT_EQ(view.pumps, 5);
    ConsoleMode = true;
    EXPECT_EQ(window.ScriptPumpInterval(), 0u);
    // Besides asking for no pump, the window ignores one that arrives in console mode, so the
    // count stays at 5.
    window.ScriptPump();
    EXPECT_EQ(view.pumps, 5);
}

TEST_F(ShellState, IncludeFilesAreLookedUpInOrder) {
    // The order is the script's own directory, then the program's, then the data directory. The
    // test fills them from last to first under the same name, so each new file has to hide the one
    // found before it.
    TAMain& m = Create();
    fs::create_directories(tmp / "scripts/lib");
    fs::create_directories(tmp / "bin/lib");
    fs::create_directories(DataDir() + "/lib");
    view.scriptFile = tmp / "scripts/main.pas";
    // Line ends are normalised on reading: "\r\n" becomes "\n", and text without a final line
    // break, such as "program" below, gets one.
    WriteFile(DataDir() + "/lib/x.inc", "user\r\n");
    std::string name = "lib/x.inc", output = "old";
    ASSERT_TRUE(m.NeedFile("", name, output));
    EXPECT_EQ(output, "user\n");
    EXPECT_EQ(LogLines().back(), "Including file \"" + DataDir() + "/lib/x.inc\"");
    WriteFile(tmp / "bin/lib/x.inc", "program");
    ASSERT_TRUE(m.NeedFile("", name, output));
    EXPECT_EQ(output, "program\n");
    WriteFile(tmp / "scripts/lib/x.inc", "script");
    ASSERT_TRUE(m.NeedFile("", name, output));
    EXPECT_EQ(output, "script\n");
    // The name goes in as a modifiable string; a found file must not replace it with the full
    // path.
    EXPECT_EQ(name, "lib/x.inc");

    // A directory of that name is passed over.
    fs::create_directories(tmp / "scripts/d.inc");
    WriteFile(DataDir() + "/d.inc", "data");
    name = "d.inc";
    ASSERT_TRUE(m.NeedFile("", name, output));
    EXPECT_EQ(output, "data\n");

    // Missing: compiled as empty text.
    name = "none.inc";
    // Returns true although nothing was found, so the compile continues. The output has to be
    // emptied, or the text of the previous include would be compiled in its place.
    ASSERT_TRUE(m.NeedFile("", name, output));
    EXPECT_EQ(output, "");
    EXPECT_EQ(LogLines().back(), "Script \"none.inc\" was not found, trying to compile without it");

    // An empty script field means the working directory of the process;
    // an include too large to read is reported and compiled as empty.
    view.scriptFile = "";
    // One byte above the limit, the smallest file that is refused.
    WriteFile(DataDir() + "/big.inc", std::string(MaxScriptFileSize + 1, ' '));
    name = "big.inc";
    ASSERT_TRUE(m.NeedFile("", name, output));
    EXPECT_EQ(output, "");
    EXPECT_NE(LogLines().back().find("Could not read the include file"), std::string::npos);
}

TEST_F(ShellState, ScriptFileLoadAndSave) {
    TAMain& m = Create();
    std::string a = Work() + "/a.pas", b = Work() + "/b.pas";
    WriteFile(a, "line1\r\nline2\r\n");
    // The name is passed by reference and may be rewritten. When the load is refused or fails, it
    // is set back to the script that is still open, so the caller's field does not name a file
    // that was never loaded.
    std::string value = a;
    EXPECT_TRUE(m.ScriptFileAcceptFileName(value));
    EXPECT_EQ(view.editor, (std::vector<std::string>{"line1", "line2"}));
    EXPECT_EQ(view.scriptFile, a);

    // A changed script: Cancel keeps everything, Yes saves first.
    m.ScriptMemoChange();
    WriteFile(b, "other");
    value = b;
    view.answers = {ModalResult::Cancel};
    EXPECT_FALSE(m.ScriptFileAcceptFileName(value));
    EXPECT_EQ(value, a);
    EXPECT_EQ(view.editor.size(), 2u);

    view.editor = {"edited"};
    value = b;
    // Two questions come up because the changed script belongs to a file that exists: one whether
    // to save it, one whether to overwrite it. Both need a Yes before b.pas is loaded.
    view.answers = {ModalResult::Yes, ModalResult::Yes};  // save? overwrite?
    EXPECT_TRUE(m.ScriptFileAcceptFileName(value));
    EXPECT_EQ(ReadFile(a), "edited\n");
    EXPECT_FALSE(m.ScriptChanged);
    EXPECT_EQ(view.editor, (std::vector<std::string>{"other"}));

    // Every save of an existing file asks; No keeps the file.
    view.asked.clear();
    view.answers = {ModalResult::No};
    // The script has not been changed since it was loaded. Saving asks all the same, because the
    // question depends on the file being there and not on the change mark.
    EXPECT_FALSE(m.Script_SaveClick());
    EXPECT_EQ(view.asked, (std::vector<std::string>{"This will overwrite " + b + ", continue?"}));
    EXPECT_EQ(ReadFile(b), "other");

    // No name: Save as; a directory cannot be loaded.
    view.scriptFile = "";
    // The path that the file dialog returns. The file does not exist yet, so the save goes through
    // without an overwrite question.
    view.fileDialogAnswer = std::make_unique<std::string>(Work() + "/new.pas");
    EXPECT_TRUE(m.Script_SaveClick());
    EXPECT_EQ(view.dialogs.back(), FileDialogKind::SaveScript);
    EXPECT_EQ(ReadFile(Work() + "/new.pas"), "other\n");
    value = Work();
    EXPECT_FALSE(m.ScriptFileAcceptFileName(value));
    // Set back to new.pas and not to an empty name, which shows that Save as also made the new
    // file the current script.
    EXPECT_EQ(value, Work() + "/new.pas");
}

// The two Load items load nothing and only point to the edit fields, and Exit asks the view to
// close instead of ending the program itself. New leaves an empty editor, not the default script
// shown at the start.
TEST_F(ShellState, SmallCommands) {
    TAMain& m = Create();
    m.Script_NewClick();
    EXPECT_TRUE(view.editor.empty());
    m.MenuItemClick(MenuItemId::Script_Load);
    m.MenuItemClick(MenuItemId::Level_Load);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"Click the button next to the editbox \"script file\"",
                                                    "Click the button next to the editbox \"level file\""}));
    m.MenuItemClick(MenuItemId::Script_Exit);
    EXPECT_TRUE(view.closeRequested);
}

// ---- Level commands ----

TEST_F(ShellState, LoadingALevelClearsTheLogAndReports) {
    // The single line expected in the log shows that loading cleared what the start had written
    // there.
    TAMain& m = Create();
    std::string value = ExampleLevel(1);
    EXPECT_EQ(m.LevelFileAcceptFileName(value), TAMain::LoadResult::Loaded);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Loaded level, VERS,DATE,NAME,AUTH,INFO,BODY,NOTE,CUSX"}));
    EXPECT_EQ(view.levelFile, ExampleLevel(1));

    // A changed level: Cancel keeps the old level and name; No loads and
    // keeps LevelChanged.
    LevelChanged = true;
    value = ExampleLevel(2);
    view.answers = {ModalResult::Cancel};
    EXPECT_EQ(m.LevelFileAcceptFileName(value), TAMain::LoadResult::Cancelled);
    // On Cancel the caller's string is set back too, so the name shown and the level in memory
    // still belong together.
    EXPECT_EQ(value, ExampleLevel(1));
    EXPECT_EQ(view.levelFile, ExampleLevel(1));
    view.answers = {ModalResult::No};
    value = ExampleLevel(2);
    EXPECT_EQ(m.LevelFileAcceptFileName(value), TAMain::LoadResult::Loaded);
    EXPECT_TRUE(LevelChanged);

    // A file that is not a level.
    WriteFile(Work() + "/junk.level", "junk");
    value = Work() + "/junk.level";
    // Without this the change mark kept from the load above would bring up the save question
    // again, with no answer meant for it.
    LevelChanged = false;
    EXPECT_EQ(m.LevelFileAcceptFileName(value), TAMain::LoadResult::Failed);
    value = Work();  // a directory
    EXPECT_EQ(m.LevelFileAcceptFileName(value), TAMain::LoadResult::Failed);
}

// Starts the tests with a level that is loaded from x.level and then altered in memory. A save
// therefore writes bytes that differ from original, and a comparison with original tells whether
// the file was written.
class LevelSave : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Create();
        target = Work() + "/x.level";
        fs::copy_file(ExampleLevel(0), target);
        original = ReadFile(target);
        // A copy, because accepting a file name may rewrite the string it is given, while target
        // has to keep the path for the checks.
        std::string value = target;
        main->LevelFileAcceptFileName(value);
        level.fieldx = 10;  // differs from the file
    }
    std::string target, original;
};

TEST_F(LevelSave, BackupHoldsThePreviousFile) {
    ASSERT_TRUE(main->Level_SaveClick());
    EXPECT_EQ(ReadFile(target + ".bak"), original);
    std::string first = ReadFile(target);
    EXPECT_NE(first, original);
    EXPECT_TRUE(LogHas("File saved to " + target));
    // A second change, so that the two saves write different files. The backup must then hold the
    // result of the first save: one generation is kept, and the older backup is overwritten.
    level.fieldy = 11;
    ASSERT_TRUE(main->Level_SaveClick());
    EXPECT_EQ(ReadFile(target + ".bak"), first);  // the state of the first save
}

TEST_F(LevelSave, NoBackupWhenTheOptionIsOff) {
    main->SetChecked(MenuItemId::Options_Backup, false);
    ASSERT_TRUE(main->Level_SaveClick());
    EXPECT_FALSE(Exists(target + ".bak"));
    EXPECT_NE(ReadFile(target), original);
}

// In the window the user decides about a save without a backup. A No returns false and leaves the
// level as it was; a Yes overwrites it although the old contents are then kept nowhere.
TEST_F(LevelSave, FailedBackupAsksInTheWindow) {
    // A non-empty directory under the backup's name cannot be replaced.
    fs::create_directories(target + ".bak/keep");
    view.answers = {ModalResult::No};
    EXPECT_FALSE(main->Level_SaveClick());
    EXPECT_EQ(view.asked, (std::vector<std::string>{"Could not create backup of old level, overwrite current level anyway?"}));
    EXPECT_EQ(ReadFile(target), original);
    // Makes sure the directory has entries, since the loop below would pass without checking
    // anything if it had none.
    EXPECT_EQ(fs::directory_iterator(Work()) != fs::directory_iterator(), true);
    // Searching backwards from position 0 matches at the very start of the name only, so this
    // rejects files whose names begin with ".x.level".
    for (const auto& entry : fs::directory_iterator(Work()))  // no temporary file left
        EXPECT_EQ(entry.path().filename().string().rfind(".x.level", 0), std::string::npos) << entry.path();
    view.answers = {ModalResult::Yes};
    EXPECT_TRUE(main->Level_SaveClick());
    EXPECT_NE(ReadFile(target), original);
}

TEST_F(LevelSave, FailedBackupIsLoggedUnattended) {
    fs::create_directories(target + ".bak/keep");
    // Two kinds of unattended save: a level set in the window, and a save without a sender in
    // console mode. Neither may wait for an answer, so the failed backup goes to the log instead.
    for (MenuItemId sender : {MenuItemId::Level_ProcessSet, MenuItemId::None}) {
        ConsoleMode = sender == MenuItemId::None;
        if (ConsoleMode) SetConsoleStream(std::tmpfile());
        main->SetChecked(MenuItemId::Options_Backup, false);  // unattended saves back up regardless
        EXPECT_TRUE(main->Level_SaveClick(sender));
        // Saved all the same, but the loss of the old file is told and
        // counts as a failure of the job.
        EXPECT_EQ(LogLines().end()[-2],
                  "Backup file could not be created (Is a directory): the old file of " + target + " is not kept");
        EXPECT_TRUE(view.asked.empty());
    }
    // One for each of the two passes, although both saves returned true: the return value tells
    // that the level was written, the count that something was lost.
    EXPECT_EQ(main->JobFailures, 2);
}

TEST_F(LevelSave, NewFileNeedsNoBackup) {
    // There is no earlier file, so nothing is lost by writing. Backup is on by default, yet its
    // absence here is neither an error nor a reason to ask.
    view.levelFile = Work() + "/new.level";
    ASSERT_TRUE(main->Level_SaveClick());
    EXPECT_TRUE(view.asked.empty());
    EXPECT_TRUE(Exists(Work() + "/new.level"));
    EXPECT_FALSE(Exists(Work() + "/new.level.bak"));
}

TEST_F(LevelSave, FailedSaveKeepsTheOldFileAndReports) {
    // Fails the save once while the new contents are written and once while they are moved into
    // place. Either way the file under the level's name must still have its old bytes, and
    // LevelChanged must stay set so that the close query asks again.
    for (AtomicWriteStep step : {AtomicWriteStep::Write, AtomicWriteStep::Rename}) {
        SetAtomicWriteFault(step);
        LevelChanged = true;
        EXPECT_FALSE(main->Level_SaveClick());
        // The fault is set outside the window object and has to be cleared before further files
        // are written, or it would hit those as well.
        ClearAtomicWriteFault();
        EXPECT_EQ(ReadFile(target), original);  // the old file is back in place
        EXPECT_TRUE(LevelChanged);
        ASSERT_FALSE(view.asked.empty());
        EXPECT_EQ(view.asked.back().rfind("Could not save the level: ", 0), 0u) << view.asked.back();
    }
    EXPECT_EQ(main->JobFailures, 2);
}

TEST_F(LevelSave, SaveAsAndEmptyName) {
    // Without a name the save turns into Save as. A dialog without an answer counts as cancelled
    // and the save returns false; with one, the chosen path becomes the name of the level.
    view.levelFile = "";
    EXPECT_FALSE(main->Level_SaveClick());  // dialog cancelled
    EXPECT_EQ(view.dialogs, (std::vector<FileDialogKind>{FileDialogKind::SaveLevel}));
    view.fileDialogAnswer = std::make_unique<std::string>(Work() + "/other.level");
    EXPECT_TRUE(main->Level_SaveClick());
    EXPECT_EQ(view.levelFile, Work() + "/other.level");
    EXPECT_TRUE(Exists(Work() + "/other.level"));
}

// ---- The log ----

TEST_F(ShellState, TheLogFileGetsEveryLineWhenItIsLogged) {
    // Logging to the file can start late: the lines collected so far are written first, so the
    // file begins with the start messages although it was opened after them. From then on pane and
    // file are independent of each other.
    TAMain& m = Create();
    const std::string file = m.LogFilePath();
    WriteMess("before the file", 0);
    EXPECT_FALSE(Exists(file));
    std::string error;
    ASSERT_TRUE(m.StartLogFile(error)) << error;
    const std::string start =
        "Log output\nInifile location: " + DataDir() + "/quillmark.ini\nbefore the file\n";
    EXPECT_EQ(ReadFile(file), start);
    WriteMess("one", 0);
    EXPECT_EQ(ReadFile(file), start + "one\n");  // at once, not at the end
    // Clearing the pane does not clear the file.
    m.ClearLog();
    WriteMess("two", 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"two"}));
    // When the pane cannot take a line, the file still gets it.
    view.logOutOfMemory = true;
    WriteMess("three", 0);
    view.logOutOfMemory = false;
    ASSERT_TRUE(m.FinishLogFile(error)) << error;
    EXPECT_EQ(ReadFile(file), start + "one\ntwo\nthree\n");
}

TEST_F(ShellState, ThePaneKeepsTheNewestLinesAndTheFileAll) {
    TAMain& m = Create();
    std::string error;
    ASSERT_TRUE(m.StartLogFile(error));
    m.ClearLog();
    // Five lines more than the pane holds. Numbers 0 to 4 are dropped from the front, so the first
    // one left is 5 and the last one total - 1.
    const std::size_t total = MaxLogPaneLines + 5;
    for (std::size_t i = 0; i < total; ++i) WriteMess(std::to_string(i), 0);
    ASSERT_EQ(view.log.size(), MaxLogPaneLines);
    EXPECT_EQ(view.log.front(), "5");
    EXPECT_EQ(view.log.back(), std::to_string(total - 1));
    ASSERT_TRUE(m.FinishLogFile(error));
    std::vector<std::string> lines = SplitLines(ReadFile(m.LogFilePath()));
    // ClearLog emptied the pane after the file had been started, so the file still has the two
    // start lines in addition to all numbered ones.
    EXPECT_EQ(lines.size(), total + 2);  // the two lines of FormCreate first
    EXPECT_EQ(lines.back(), std::to_string(total - 1));
}

TEST_F(ShellState, OnlyARegularFileIsWrittenAsTheLog) {
    TAMain& m = Create();
    const std::string file = m.LogFilePath();
    std::string error;
    // A link in its place is replaced; what it pointed to is left alone.
    WriteFile(Work() + "/elsewhere", "keep");
    // Opening the path in the usual way would follow the link and overwrite "elsewhere". The log
    // has to become a regular file of its own under this name.
    fs::create_symlink(Work() + "/elsewhere", file);
    ASSERT_TRUE(m.StartLogFile(error)) << error;
    ASSERT_TRUE(m.FinishLogFile(error));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(Work() + "/elsewhere"), "keep");
    // A directory is refused, and the log goes on without a file.
    fs::remove(file);
    // Creating x below the log's path turns that path into a directory that is not empty, so it
    // cannot simply be replaced.
    fs::create_directories(file + "/x");
    EXPECT_FALSE(m.StartLogFile(error));
    EXPECT_EQ(error, "Is a directory");
    WriteMess("still logged", 0);
    EXPECT_TRUE(LogHas("still logged"));
    // Finishing succeeds even though the start failed, so a caller can finish without tracking
    // whether a file was open.
    EXPECT_TRUE(m.FinishLogFile(error));
}

TEST_F(ShellState, AnOldLogIsReplacedWithItsPermissionsUnlessItHasAnotherName) {
    TAMain& m = Create();
    const std::string file = m.LogFilePath();
    std::string error;
    // Longer than the new log, so that text left over from the old file would show up at the end.
    WriteFile(file, "an older session, longer than the new one\n");
    // Read and write for the owner, read for the group. The new log must carry the same rights
    // even though its contents are entirely new.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(m.StartLogFile(error)) << error;
    WriteMess("new", 0);
    ASSERT_TRUE(m.FinishLogFile(error));
    EXPECT_EQ(ReadFile(file), "Log output\nInifile location: " + DataDir() + "/quillmark.ini\nnew\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A log with a second name is emptied in place, as the other name
    // expects of the file they share.
    const std::string other = Work() + "/other-name";
    // Now two names share one file. Putting a new file under the log's name would leave the other
    // name with the old contents, so this file is emptied and rewritten instead.
    fs::create_hard_link(file, other);
    ASSERT_TRUE(m.StartLogFile(error)) << error;
    WriteMess("shared", 0);
    ASSERT_TRUE(m.FinishLogFile(error));
    EXPECT_EQ(ReadFile(other), ReadFile(file));
    EXPECT_NE(ReadFile(other).find("shared\n"), std::string::npos);
    // The line "new" went to the first log. It must be gone from the shared file, and starting the
    // second log must not bring it back from the earlier session.
    EXPECT_EQ(ReadFile(other).find("new\n"), std::string::npos);
}

// ---- Level sets ----

class LevelSet : public ShellTest {
protected:
    // Lays out a set with gaps: numbers 0, 2 and 17 become 000.level, 002.level and 017.level,
    // filled from examples 0, 2 and 2. The directory dialog is answered in advance, and the script
    // body notes which level is open in each run.
    void SetUp() override {
        ShellTest::SetUp();
        Create();
        dir = tmp / "set";
        fs::create_directories(dir);
        for (int n : {0, 2, 17}) fs::copy_file(ExampleLevel(n % 3), LevelSetFileName(dir + "/", n));
        view.directoryAnswer = std::make_unique<std::string>(dir);
        runner.body = [this] {
            visited.push_back(view.levelFile);
            return true;
        };
    }
    std::string dir;
    std::vector<std::string> visited;
};

// The gaps in the numbering must not end the set. This variant does not save, so the files get no
// backups, and LevelChanged is clear at the end although a successful run sets it.
TEST_F(LevelSet, VisitsTheLevelsInNumberOrder) {
    view.editor = {"begin end."};
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSetNoSave);
    EXPECT_EQ(visited, (std::vector<std::string>{dir + "/000.level", dir + "/002.level", dir + "/017.level"}));
    // The editor's text, checked before the set and run on each level.
    EXPECT_EQ(runner.compiled.size(), 4u);
    EXPECT_EQ(runner.compiled[0], "{$I quillmark.qmk}\nbegin end.\n");
    // A level loaded on its own clears the log. Within a set the loads must not do so, or the
    // first line would belong to the last level.
    EXPECT_EQ(LogLines().front(), "Processing Levelset: " + dir + "/");
    EXPECT_TRUE(LogHas("Processing Level: " + dir + "/017.level"));
    for (int n : {0, 2, 17}) EXPECT_FALSE(Exists(LevelSetFileName(dir + "/", n) + ".bak"));
    EXPECT_FALSE(Processing);
    EXPECT_FALSE(LevelChanged);
    EXPECT_EQ(view.caption, "Quillmark BETA 3");
    EXPECT_TRUE(view.Enabled(MenuItemId::Menu_Level));
}

TEST_F(LevelSet, SavingLeavesABackupOfEveryLevel) {
    // Taken before the set runs, because afterwards the backup has to hold exactly these bytes.
    std::string before = ReadFile(dir + "/002.level");
    std::vector<std::string> captions;
    runner.body = [&] {
        captions.push_back(view.caption);
        return true;
    };
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    for (int n : {0, 2, 17}) EXPECT_TRUE(Exists(LevelSetFileName(dir + "/", n) + ".bak")) << n;
    EXPECT_EQ(ReadFile(dir + "/002.level.bak"), before);
    // Index 1 is the second level visited. The caption shows the bare file name, without the
    // directory.
    EXPECT_EQ(captions[1], "Quillmark BETA 3 - Processing 002.level");
}

TEST_F(LevelSet, StopDuringTheSecondLevel) {
    runner.body = [&] {
        visited.push_back(view.levelFile);
        // Run is clicked inside the second script, which stops the set as well as the script. The
        // body still returns true, so level 2 counts as run and is saved with its backup, and
        // level 17 is never opened.
        if (visited.size() == 2) main->Script_RunClick();  // F9 while the script runs
        return true;
    };
    std::string third = ReadFile(dir + "/017.level");
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_TRUE(Exists(dir + "/002.level.bak"));  // level 2 saved
    EXPECT_FALSE(Exists(dir + "/017.level.bak"));
    EXPECT_EQ(ReadFile(dir + "/017.level"), third);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"Execution halted by user"}));
}

// Two ways out before a level is touched: the script does not compile, or no directory is chosen.
// The first shows one fixed text in place of the compiler's messages. Processing must be clear
// afterwards, since it would keep the menus locked.
TEST_F(LevelSet, FailedPreCheckOrCancelledDialogDoNothing) {
    runner.compileResult = false;
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_EQ(view.shown, (std::vector<std::string>{"Compiling Script failed"}));
    runner.compileResult = true;
    view.directoryAnswer.reset();
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_TRUE(visited.empty());
    EXPECT_FALSE(Processing);
}

TEST_F(LevelSet, ALevelWhoseScriptFailedIsNotSaved) {
    std::string second = ReadFile(dir + "/002.level");
    runner.body = [this] {
        visited.push_back(view.levelFile);
        // False on the second visit only, so the script fails on 002.level. The set goes on: level
        // 17 is run and saved, while the failed level keeps its old file and gets no backup.
        return visited.size() != 2;
    };
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_EQ(ReadFile(dir + "/002.level"), second);
    EXPECT_FALSE(Exists(dir + "/002.level.bak"));
    EXPECT_TRUE(Exists(dir + "/017.level.bak"));
    EXPECT_TRUE(LogHas("The script failed: " + dir + "/002.level was not saved")) << LogText();
}

TEST_F(LevelSet, ADirectoryWithoutLevelsSaysSo) {
    std::string empty = tmp / "empty";
    fs::create_directories(empty);
    // Replaces the directory prepared by the fixture. A wrong choice of directory would otherwise
    // look like a set that finished without trouble.
    view.directoryAnswer = std::make_unique<std::string>(empty);
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_TRUE(visited.empty());
    EXPECT_TRUE(LogHas(NoLevelFilesMessage(empty + "/"))) << LogText();
}

// A level-set name that is a link pointing nowhere is a level that does
// not load: reported, never written through.
TEST_F(LevelSet, ALinkThatPointsNowhereIsReportedAsALevelThatDoesNotLoad) {
    // Number 5 lies between the existing 2 and 17, so the levels after the broken link must still
    // be visited.
    const std::string link = dir + "/005.level";
    fs::create_symlink(dir + "/gone.level", link);
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_EQ(visited, (std::vector<std::string>{dir + "/000.level", dir + "/002.level", dir + "/017.level"}));
    const std::vector<std::string> lines = LogLines();
    const std::vector<std::string> reported{"Processing Level: " + link, "ERROR: cannot read level '" + link + "'",
                                            "Loaded level, ", "Could not load level file"};
    // Looks for the four lines as one unbroken run, which ties the messages to this link. The list
    // after "Loaded level, " is empty because no section could be read.
    EXPECT_NE(std::search(lines.begin(), lines.end(), reported.begin(), reported.end()), lines.end()) << LogText();
    EXPECT_EQ(main->JobFailures, 1);
    EXPECT_TRUE(fs::is_symlink(link));
    // Saving through the link would have created the file it points to, so the absence of that
    // file proves that nothing was written.
    EXPECT_FALSE(Exists(dir + "/gone.level"));
    EXPECT_FALSE(Exists(link + ".bak"));
}

TEST_F(LevelSet, LevelsThatDoNotLoadAreSkipped) {
    // A regular file with the wrong contents, in contrast to the link above. The script is not run
    // on it, and the file is neither saved nor backed up, so its text stays as it was.
    WriteFile(dir + "/002.level", "not a level");
    main->Level_ProcessSetClick(MenuItemId::Level_ProcessSet);
    EXPECT_EQ(visited, (std::vector<std::string>{dir + "/000.level", dir + "/017.level"}));
    EXPECT_EQ(ReadFile(dir + "/002.level"), "not a level");
    EXPECT_FALSE(Exists(dir + "/002.level.bak"));
    EXPECT_TRUE(LogHas("Could not load level file"));
}
}  // namespace
