// The Qt view under Qt's offscreen platform, with the window logic on it.
#include "app/qt_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/host_script_runner.h"
#include "app/main_window.h"
#include "app/qt_script_editor.h"
#include "app/script_runner.h"
#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_writer.h"
#include "app_test_support.h"
#include "qt_test_support.h"

namespace {

TEST(QtView, MenusFollowTheTable) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr) << "QT_QPA_PLATFORM=offscreen is expected";
    QMainWindow* window = QtViewWindow(*view);
    QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->text(), "&Script");
    EXPECT_EQ(bar[3]->text(), "&Help");
    for (const MenuItemInfo& item : MenuItems) {
        QAction* action = QtViewAction(*view, item.id);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }
    EXPECT_EQ(QtViewAction(*view, MenuItemId::Script_Run)->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(QtViewAction(*view, MenuItemId::Script_Compile)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    auto* editor = Child<ScriptEditor>(*view, "ScriptMemo");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lexer(), editor->Lexer());
    EXPECT_FALSE(editor->Lexer()->Enabled());
    EXPECT_NE(Child<QPlainTextEdit>(*view, "LogMemo"), nullptr);
}

TEST(QtView, TextsShowAsUtf8OrLatin1AndComeBackAsTheyWere) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr);
    const QString cafe = QString::fromUtf8("caf\xc3\xa9");
    const std::string latin1 = "caf\xe9 \xff\xa0 end", utf8 = "caf\xc3\xa9 end";
    for (const std::string& bytes : {latin1, utf8}) {
        view->SetLevelFileText(bytes);
        EXPECT_EQ(view->LevelFileText(), bytes);
        EXPECT_TRUE(Child<QLineEdit>(*view, "LevelFile")->text().startsWith(cafe));
        view->SetScriptFileText(bytes);
        EXPECT_EQ(view->ScriptFileText(), bytes);
        view->SetCaption(bytes);
        EXPECT_EQ(view->Caption(), bytes);
        EXPECT_TRUE(QtViewWindow(*view)->windowTitle().startsWith(cafe));
        view->SetEditorText(bytes + "\r\n\r\nx");
        EXPECT_EQ(view->EditorText(), bytes + "\r\n\r\nx");
        EXPECT_EQ(view->EditorLines(), (std::vector<std::string>{bytes, "", "x"}));
    }
    view->SetEditorLines({});
    EXPECT_TRUE(view->EditorLines().empty());

    // The log shows each line in its own reading.
    view->ClearLog();
    view->AppendLogLine("Level Name: caf\xc3\xa9");
    view->AppendLogLine("Level Name: caf\xe9");
    EXPECT_EQ(Child<QPlainTextEdit>(*view, "LogMemo")->toPlainText(),
              QString::fromUtf8("Level Name: caf\xc3\xa9\nLevel Name: caf\xc3\xa9"));
}

TEST_F(QtWindow, LogicDrivesTheWidgets) {
    EXPECT_EQ(view->Caption(), "Quillmark BETA 3");
    EXPECT_EQ(view->EditorLines(), DefaultScriptLines);
    EXPECT_FALSE(main->ScriptChanged);  // setting the editor is no edit

    QtViewAction(*view, MenuItemId::Options_Backup)->trigger();
    EXPECT_FALSE(main->Checked(MenuItemId::Options_Backup));
    EXPECT_FALSE(QtViewAction(*view, MenuItemId::Options_Backup)->isChecked());
    QtViewAction(*view, MenuItemId::OutputMess_ErrWarn)->trigger();
    EXPECT_EQ(OutputMessLevel, 0);
    EXPECT_FALSE(QtViewAction(*view, MenuItemId::OutputMess_Always)->isChecked());

    main->SetRunningState(true);
    EXPECT_FALSE(QtViewAction(*view, MenuItemId::Menu_Level)->isEnabled());
    EXPECT_TRUE(QtViewAction(*view, MenuItemId::Script_Run)->isEnabled());
    EXPECT_TRUE(editor->isReadOnly());
    main->SetRunningState(false);
    EXPECT_TRUE(QtViewAction(*view, MenuItemId::Menu_Level)->isEnabled());
    EXPECT_FALSE(editor->isReadOnly());
}

TEST_F(QtWindow, LevelInAFolderNamedWithAnAccentOpensFromTheDialog) {
    const std::string folder = dir / "caf\xc3\xa9";
    const std::string path = folder + "/001.level";
    std::filesystem::create_directories(folder);
    InitLevel(level, element_info);
    SaveLevelFile(level, path);

    DialogAnswers answers;
    answers.ChooseFile(path);
    Child<QToolButton>(*view, "LevelFileButton")->click();
    EXPECT_EQ(view->LevelFileText(), path);
    EXPECT_EQ(Child<QLineEdit>(*view, "LevelFile")->text(), QString::fromUtf8(path.c_str()));
    EXPECT_NE(Log().find("Loaded level"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

    // Saved back under the same name, the old file kept beside it.
    ASSERT_TRUE(main->Level_SaveClick(MenuItemId::None));
    EXPECT_TRUE(std::filesystem::exists(path + ".bak"));
}

TEST_F(QtWindow, ScriptKeepsItsBytesWhereverItWasNotEdited) {
    // Latin-1 text, CR LF line ends, trailing blanks, no final line end.
    const std::string original = "// caf\xe9  \r\nbegin \r\n  Mess('\xe9t\xe9');\t\r\nend.";
    const std::string path = dir / "old.pas";
    WriteFile(path, original);
    std::string value = path;
    ASSERT_TRUE(main->ScriptFileAcceptFileName(value));
    EXPECT_EQ(editor->text(0), QString::fromUtf8("// caf\xc3\xa9  \r\n"));
    EXPECT_FALSE(main->ScriptChanged);

    DialogAnswers answers;
    answers.Button(QMessageBox::Yes).Button(QMessageBox::Yes);  // "This will overwrite ..."
    ASSERT_TRUE(main->Script_SaveClick());
    EXPECT_EQ(ReadFile(path), original);

    // An edit changes its own line only; that line loses its trailing
    // blanks, the others keep theirs.
    editor->setCursorPosition(1, 5);
    QTest::keyClicks(editor, "  ");
    EXPECT_TRUE(main->ScriptChanged);
    ASSERT_TRUE(main->Script_SaveClick());
    EXPECT_EQ(ReadFile(path), "// caf\xe9  \r\nbegin\r\n  Mess('\xe9t\xe9');\t\r\nend.");
    EXPECT_FALSE(main->ScriptChanged);
}

TEST_F(QtWindow, ScriptChangedFollowsThePersonsEdits) {
    EXPECT_FALSE(main->ScriptChanged);
    const std::string path = dir / "a.pas";
    WriteFile(path, "begin end.\n");
    std::string value = path;
    ASSERT_TRUE(main->ScriptFileAcceptFileName(value));
    EXPECT_FALSE(main->ScriptChanged);  // loading is no edit
    QTest::keyClicks(editor, "x");
    EXPECT_TRUE(main->ScriptChanged);
    main->ScriptChanged = false;
    editor->undo();  // an undo is a change too
    EXPECT_TRUE(main->ScriptChanged);
}

TEST_F(QtWindow, DroppedFilesLoad) {
    const std::string script = dir / "dropped.pas", levelFile = dir / "002.level";
    WriteFile(script, "begin\r\n  Mess('dropped');\r\nend.\r\n");
    InitLevel(level, element_info);
    SaveLevelFile(level, levelFile);
    auto drop = [&](const std::string& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromUtf8(file.c_str()))});
        // Qt hands a drop to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &event);
    };
    drop(script);
    EXPECT_EQ(view->EditorText(), "begin\r\n  Mess('dropped');\r\nend.\r\n");
    EXPECT_EQ(view->ScriptFileText(), script);
    EXPECT_FALSE(main->ScriptChanged);

    // A level file loads as a level; the script stays.
    drop(levelFile);
    EXPECT_EQ(view->LevelFileText(), levelFile);
    EXPECT_EQ(view->EditorText(), "begin\r\n  Mess('dropped');\r\nend.\r\n");

    // Nothing is dropped while a script runs.
    main->SetRunningState(true);
    WriteFile(script, "changed\n");
    drop(script);
    EXPECT_EQ(view->EditorText(), "begin\r\n  Mess('dropped');\r\nend.\r\n");
    main->SetRunningState(false);
}

TEST_F(QtWindow, MenuShortcutsWinOverTheEditorsKeys) {
    QMainWindow* window = QtViewWindow(*view);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    editor->setFocus();
    view->SetEditorText("first line\nsecond line\n");
    DialogAnswers answers;
    // Ctrl+L: Script > Load (which points to the file field), not the
    // editor's own "cut line".
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], "Click the button next to the editbox \"script file\"");
    EXPECT_EQ(view->EditorText(), "first line\nsecond line\n");
    window->hide();
}

TEST_F(QtWindow, ErrorsOfTheMainScriptPutTheCaretOnTheirRow) {
    DialogAnswers answers;
    // The include line is row 1; the compiler stops at row 5.
    view->SetEditorText("{$I quillmark.qmk}\nvar\n  i: integer;\nbegin\n  i := ;\nend.\n");
    main->Script_CompileClick();
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_TRUE(answers.texts[0].contains("(5:")) << answers.texts[0].toStdString();
    EXPECT_EQ(CaretLine(), 4);

    // A run-time error: its row (the failing statement's, not the next).
    InitLevel(level, element_info);
    view->SetEditorText("{$I quillmark.qmk}\nvar j: integer;\nbegin\n  j := 0;\n  level.time := 1 div j;\nend.\n");
    main->Script_RunClick();
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_TRUE(answers.texts[1].contains("(5:3): ")) << answers.texts[1].toStdString();
    EXPECT_EQ(CaretLine(), 4);

    // An error in an include file leaves the caret where it was.
    view->SetScriptFileText(dir / "main.pas");
    WriteFile(dir / "bad.inc", "\n  @");
    view->SetEditorText("{$I quillmark.qmk}\n{$I bad.inc}\nbegin end.\n");
    editor->setCursorPosition(2, 0);
    main->Script_CompileClick();
    ASSERT_EQ(answers.texts.size(), 3u);
    EXPECT_TRUE(answers.texts[2].contains("bad.inc(2:3)")) << answers.texts[2].toStdString();
    EXPECT_EQ(CaretLine(), 2);
}
// A script running in the window leaves the window working: a timer of
// its event loop fires while the script runs, and Script > Run from there
// stops the run, whose message box is answered in the window as well.
TEST_F(QtWindow, ARunningScriptKeepsTheWindowWorkingAndStopsFromItsMenu) {
    DialogAnswers answers;
    InitLevel(level, element_info);
    view->SetEditorText("begin\n  while true do level.time := level.time + 1;\nend.\n");
    bool fired = false;
    QTimer::singleShot(20, [&] {
        fired = true;
        EXPECT_TRUE(runner.IsRunning());
        QtViewAction(*view, MenuItemId::Script_Run)->trigger();
    });
    main->Script_RunClick();
    EXPECT_TRUE(fired);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], "Execution halted by user");
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_GT(int32_t{level.time}, 0);
    EXPECT_FALSE(editor->isReadOnly());  // the window is unlocked again
}
}  // namespace

namespace {
// The window opens at its place and size; the message threshold items are
// one exclusive group, which shows radio marks, the check items are not.
TEST(QtView, WindowOpensInPlaceAndTheRadioItemsAreOneGroup) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QtViewWindow(*view)->pos(), QPoint(261, 123));
    EXPECT_EQ(QtViewWindow(*view)->size(), QSize(709, 561));
    QActionGroup* group = QtViewAction(*view, MenuItemId::OutputMess_ErrWarn)->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    for (MenuItemId id : {MenuItemId::OutputMess_NotProcessing, MenuItemId::OutputMess_Always})
        EXPECT_EQ(QtViewAction(*view, id)->actionGroup(), group);
    for (MenuItemId id : {MenuItemId::Options_Include, MenuItemId::Options_Backup, MenuItemId::Options_AutosaveLevel})
        EXPECT_EQ(QtViewAction(*view, id)->actionGroup(), nullptr);
}

// The editor's text, line numbers and bookmark digits are as high as the
// log pane's lines (same font), and a bookmark's digit shows whole in its
// margin, also with a larger font.
TEST(QtView, EditorTextIsAsHighAsTheLogsAndBookmarksShowTheirDigit) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr);
    auto* editor = Child<ScriptEditor>(*view, "ScriptMemo");
    auto* log = Child<QPlainTextEdit>(*view, "LogMemo");
    auto textHeight = [&] { return static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL)); };
    const int logLine = QFontMetrics(log->font()).lineSpacing();
    EXPECT_GE(textHeight(), logLine * 4 / 5);
    EXPECT_LE(textHeight(), logLine * 5 / 4);
    EXPECT_GT(editor->EditorFont().pointSizeF(), 0);

    view->SetEditorText("begin\nend.\n");
    editor->setCursorPosition(0, 0);
    editor->ToggleBookmark(8);
    for (int pixels : {0, 30}) {
        if (pixels) {
            QFont large = editor->EditorFont();
            large.setPixelSize(pixels);
            editor->SetEditorFont(large);
            EXPECT_GE(textHeight(), pixels);
        }
        // The dark pixels of the first line's bookmark margin: the digit 8.
        const QImage shot = editor->viewport()->grab().toImage();
        const int left = editor->marginWidth(ScriptEditor::NumberMargin);
        const int right = left + editor->marginWidth(ScriptEditor::BookmarkMargin);
        int inkLeft = right, inkRight = left - 1;
        for (int y = 0; y < textHeight() && y < shot.height(); ++y)
            for (int x = left; x < right && x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        const int digit = QFontMetrics(editor->EditorFont()).horizontalAdvance(QLatin1Char('8'));
        EXPECT_GE(inkRight - inkLeft + 1, digit * 3 / 5) << "font " << pixels << " px: the digit is cut off";
    }
}

TEST_F(QtWindow, HelpAndAboutShowTheirTexts) {
    auto shown = [](const char* text) { return QString::fromLatin1(text).replace("\r\n", "\n"); };
    DialogAnswers answers;
    QtViewAction(*view, MenuItemId::Help_Help)->trigger();
    QtViewAction(*view, MenuItemId::Help_About)->trigger();
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_EQ(answers.texts[0], shown(HelpText));
    EXPECT_EQ(answers.texts[1], shown(AboutText));
    EXPECT_TRUE(answers.texts[1].startsWith("Quillmark BETA 3\n"));
}

// Save as to an existing file: the dialog asks nothing of its own; the
// save makes its backup and writes.
TEST_F(QtWindow, LevelSaveAsAsksNoQuestionOfItsOwn) {
    const std::string path = dir / "003.level";
    InitLevel(level, element_info);
    SaveLevelFile(level, path);
    const std::string old = ReadFile(path);
    level.time = 123;
    DialogAnswers answers;
    answers.ChooseFile(path);
    EXPECT_TRUE(main->Level_SaveAsClick());
    EXPECT_TRUE(answers.texts.empty()) << answers.texts[0].toStdString();
    EXPECT_EQ(ReadFile(path + ".bak"), old) << Log();
    EXPECT_NE(ReadFile(path), old);
}
}  // namespace
