// Fixtures for the Qt view's tests under Qt's offscreen platform: the
// application object, the window logic on the view, and an answerer for
// the modal dialogs the code under test opens. Scratch directories and
// file helpers are the shell tests' (app_test_support.h).
#pragma once

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host_script_runner.h"
#include "app/main_view.h"
#include "app/main_window.h"
#include "app/qt_view.h"
#include "app_test_support.h"

class QWidget;
class ScriptEditor;

// A view made by MakeQtView (the application object is made once).
std::unique_ptr<MainView> MakeView();

// A widget of the window by its name.
template <class W> W* Child(MainView& view, const char* name) { return QtViewWindow(view)->findChild<W*>(name); }

// The window logic on the Qt view, with its settings in a scratch home.
class QtWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Log();
    int CaretLine();

    TempDir dir;
    std::unique_ptr<MainView> view;
    HostScriptRunner runner{ScriptRunnerKind::MainWindow};
    std::unique_ptr<TAMain> main;
    ScriptEditor* editor = nullptr;
};

// Answers the modal dialogs that open while it lives, in order, with the
// handlers queued by Then; a dialog that finds no handler left is closed
// (rejected). The texts of all message boxes seen are kept.
class DialogAnswers {
public:
    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers& Then(std::function<void(QWidget*)> answer);
    // A file dialog answered with the file at path. Until the dialog holds
    // the file (its name field ignores a selection while it has the focus)
    // or while accepting leaves it open, the answer is given again at the
    // next poll.
    DialogAnswers& ChooseFile(const std::string& path);
    // A message box answered with one of its standard buttons.
    DialogAnswers& Button(int standardButton);
    std::vector<QString> texts;

private:
    void Poll();
    QTimer timer_;
    // An answer says whether it is done; one that is not is given again.
    std::deque<std::function<bool(QWidget*)>> answers_;
};
