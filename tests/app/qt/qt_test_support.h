// Fixtures for the Qt view's tests under Qt's offscreen platform: the
// application object, a scratch directory, and an answerer for the modal
// dialogs the code under test opens.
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

// A fresh directory under /tmp, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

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
