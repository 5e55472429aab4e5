// Fixtures for the Qt view's tests under Qt's offscreen platform: the
// application object and an answerer for the modal dialogs the code under
// test opens. Scratch directories and file helpers are the shell tests'
// (app_test_support.h).
#pragma once

#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_view.h"

class QWidget;

// A view made by MakeQtView (the application object is made once).
std::unique_ptr<MainView> MakeView();

// Answers the modal dialogs that open while it lives, in order, with the
// handlers queued by Then; a dialog that finds no handler left is closed
// (rejected). The texts of all message boxes seen are kept.
class DialogAnswers {
public:
    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers& Then(std::function<void(QWidget*)> answer);
    // A message box answered with one of its standard buttons.
    DialogAnswers& Button(int standardButton);
    std::vector<QString> texts;

private:
    void Poll();
    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> answers_;
};
