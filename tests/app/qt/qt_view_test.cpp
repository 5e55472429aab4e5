// The Qt view under Qt's offscreen platform.
#include "app/qt_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/script_runner.h"
#include "core/message_sink.h"

#if defined(__SANITIZE_ADDRESS__)
// The system's font configuration library keeps caches for the whole
// process that the leak checker reports; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

namespace {
std::unique_ptr<MainView> MakeView() {
    static int argc = 1;
    static char name[] = "quill_app_qt_tests";
    static char* argv[] = {name, nullptr};
    return MakeQtView(argc, argv);
}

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
    EXPECT_TRUE(QtViewHighlighterAttached(*view));
    EXPECT_FALSE(QtViewHighlighterEnabled(*view));
}

TEST(QtView, TextsCrossAsLatin1) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr);
    const std::string bytes = "caf\xe9 \xff\xa0 end";
    view->SetLevelFileText(bytes);
    EXPECT_EQ(view->LevelFileText(), bytes);
    view->SetEditorLines({bytes, "", "x"});
    EXPECT_EQ(view->EditorLines(), (std::vector<std::string>{bytes, "", "x"}));
    view->SetEditorLines({});
    EXPECT_TRUE(view->EditorLines().empty());
    view->SetCaption(bytes);
    EXPECT_EQ(view->Caption(), bytes);
}

TEST(QtView, WindowLogicDrivesTheWidgets) {
    LevelChanged = Processing = ConsoleMode = false;
    OutputMessLevel = 2;
    auto view = MakeView();
    ASSERT_NE(view, nullptr);
    UnavailableScriptRunner runner;
    // A home without a data directory; the settings go to a scratch place.
    char dir[] = "/tmp/quill_qt_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    {
        TAMain main(*view, runner, ShellPaths{dir, std::string(dir) + "/", ""});
        EXPECT_EQ(view->Caption(), "Quillmark BETA 3");
        EXPECT_EQ(view->EditorLines(), DefaultScriptLines);
        EXPECT_FALSE(main.ScriptChanged);  // setting the editor is no edit

        QtViewAction(*view, MenuItemId::Options_Backup)->trigger();
        EXPECT_FALSE(main.Checked(MenuItemId::Options_Backup));
        EXPECT_FALSE(QtViewAction(*view, MenuItemId::Options_Backup)->isChecked());
        QtViewAction(*view, MenuItemId::OutputMess_ErrWarn)->trigger();
        EXPECT_EQ(OutputMessLevel, 0);
        EXPECT_FALSE(QtViewAction(*view, MenuItemId::OutputMess_Always)->isChecked());

        main.SetRunningState(true);
        EXPECT_FALSE(QtViewAction(*view, MenuItemId::Menu_Level)->isEnabled());
        EXPECT_TRUE(QtViewAction(*view, MenuItemId::Script_Run)->isEnabled());
        main.SetRunningState(false);
        EXPECT_TRUE(QtViewAction(*view, MenuItemId::Menu_Level)->isEnabled());
    }
    std::string cleanup = std::string("rm -rf ") + dir;
    EXPECT_EQ(std::system(cleanup.c_str()), 0);
    OutputMessLevel = 2;
}
}  // namespace
