#include "qt_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <filesystem>

#include "app/qt_script_editor.h"
#include "core/message_sink.h"

#if defined(__SANITIZE_ADDRESS__)
// The system's font configuration library keeps caches for the whole
// process that the leak checker reports; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
#endif

std::unique_ptr<MainView> MakeView() {
    static int argc = 1;
    static char name[] = "quill_app_qt_tests";
    static char* argv[] = {name, nullptr};
    return MakeQtView(argc, argv);
}

void QtWindow::SetUp() {
    LevelChanged = Processing = ConsoleMode = false;
    OutputMessLevel = 2;
    view = MakeView();
    ASSERT_NE(view, nullptr);
    std::filesystem::create_directories(dir / "home/.quarrex");
    main = std::make_unique<TAMain>(*view, runner, ShellPaths{dir / "home", dir.path() + "/", ""});
    editor = Child<ScriptEditor>(*view, "ScriptMemo");
}

void QtWindow::TearDown() {
    main.reset();
    OutputMessLevel = 2;
}

std::string QtWindow::Log() { return Child<QPlainTextEdit>(*view, "LogMemo")->toPlainText().toStdString(); }

int QtWindow::CaretLine() {
    int line = -1, index = -1;
    editor->getCursorPosition(&line, &index);
    return line;
}

DialogAnswers::DialogAnswers() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

DialogAnswers::~DialogAnswers() { timer_.stop(); }

DialogAnswers& DialogAnswers::Then(std::function<void(QWidget*)> answer) {
    answers_.push_back([answer = std::move(answer)](QWidget* w) {
        answer(w);
        return true;
    });
    return *this;
}

DialogAnswers& DialogAnswers::ChooseFile(const std::string& path) {
    // About five seconds of polls, then the dialog is left to the reject
    // of a dialog nobody answers.
    auto triesLeft = std::make_shared<int>(500);
    answers_.push_back([path, triesLeft](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return true;
        const QString file = QString::fromUtf8(path.c_str());
        // selectFile leaves the file name field alone while it has the
        // focus, which the dialog gives it whenever the window system
        // gets round to it.
        if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
        dialog->selectFile(file);
        if (dialog->selectedFiles().value(0) != file) return --*triesLeft <= 0;
        QMetaObject::invokeMethod(dialog, "accept");
        return !dialog->isVisible() || --*triesLeft <= 0;
    });
    return *this;
}

DialogAnswers& DialogAnswers::Button(int standardButton) {
    return Then([standardButton](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->button(QMessageBox::StandardButton(standardButton)))
            box->button(QMessageBox::StandardButton(standardButton))->click();
        else if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
    });
}

void DialogAnswers::Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(w)) texts.push_back(box->text());
    if (!answers_.empty()) {
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        // A timer is not run again while its own timeout is handled, so an
        // answer that opens another modal dialog (a message box from the
        // dialog's own checks) would wait in it with nothing to answer it:
        // restarted, the timer is a new one that polls that dialog too.
        timer_.start();
        if (!answer(w)) answers_.push_front(std::move(answer));
    } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
    }
}
