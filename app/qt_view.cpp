/*
 * Builds the main window from Qt widgets and serves the window logic in main_ through the MainView
 * interface. Menu clicks, browse buttons, dropped files and close requests travel to main_, which
 * acts on the widgets and opens dialogs through the overridden methods. Widgets can send events
 * before Attach has set main_, so the handlers test it first. Bytes become Qt strings on the way
 * to the screen, and text the person left alone goes back as the bytes it came from. The
 * application object has to exist before a view is made, which MakeQtView sees to.
 */
#include "app/qt_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <exception>
#include <unistd.h>
#include <map>

#include "app/file_util.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "app/qt_font_dialog.h"
#include "app/qt_input_dialog.h"
#include "app/qt_platform.h"
#include "app/qt_script_editor.h"
#include "app/qt_text.h"
#include "core/fd_write.h"

namespace {
// Message texts use CR LF and lone CRs as line ends.
QString DialogText(const std::string& s) {
    QString t = ToQt(s);
    // The pairs must go first: replacing lone CRs first would turn each CR LF into two line ends.
    // "a\r\nb\rc" becomes three lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

// "Text|pattern" filters to Qt's "Text (pattern)" form.
QString QtFilter(const char* filter) {
    QString f = QString::fromLatin1(filter);
    int bar = f.indexOf('|');
    if (bar < 0) return f;
    QString name = f.left(bar), pattern = f.mid(bar + 1);
    // Qt reads the pattern from the parentheses, so a name that already has them is used alone and
    // the part after the bar is dropped. "Scripts|*.txt" becomes "Scripts (*.txt)".
    return name.contains('(') ? name : name + " (" + pattern + ")";
}

class QtView;

// Passes close requests on to the view, which decides. closeEvent is defined after QtView because
// it calls a method of that class, which is only declared at this point.
class Window : public QMainWindow {
public:
    explicit Window(QtView& view) : view_(view) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QtView& view_;
};

// Owns the window and, through Qt's parent links, the widgets in it. main_ is only borrowed: it is
// set by Attach and not deleted here.
class QtView : public MainView {
public:
    QtView();
    ~QtView() override { delete window_; }

    void Attach(TAMain* main) override { main_ = main; }
    void RunEventLoop() override {
        window_->show();
        QApplication::exec();
    }
    // Handles waiting events, the person's input included, and then returns. A menu handler can
    // therefore run inside the work that called this.
    void ProcessEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    // Takes the same way as the window's close button, through closeEvent and QueryClose, so the
    // request can be refused and the window stay open.
    void CloseWindow() override { window_->close(); }

    void ShowMessage(const std::string& text) override {
        QMessageBox::information(window_, ToQt(MainWindowCaption), DialogText(text));
    }
    ModalResult MessageDlg(const std::string& text, DialogType type, DialogButtons buttons) override;
    bool FileDialog(FileDialogKind kind, std::string& fileName) override;
    bool SelectDirectory(std::string& directory) override;
    // Kept as Qt strings because they serve only as starting places for the file and directory
    // dialogs.
    void SetDialogDirectories(const std::string& levelDir, const std::string& scriptDir) override {
        levelDir_ = FileNameToQt(levelDir);
        scriptDir_ = FileNameToQt(scriptDir);
    }
    bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput, std::string& value) override;
    bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                  int32_t max) override;
    bool InputBool(const std::string& caption, const std::string& prompt, bool& value) override;
    bool InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                     const std::vector<std::string>& items) override;

    // Gives back the bytes from the last SetLevelFileText while the field still shows them. The
    // setter must store through levelFileBytes_ as it fills the field, or this would compare with
    // an old text.
    std::string LevelFileText() override { return levelFileBytes_.Get(levelFile_->text()); }
    void SetLevelFileText(const std::string& text) override { levelFile_->setText(levelFileBytes_.Set(text)); }
    std::string ScriptFileText() override { return scriptFileBytes_.Get(scriptFile_->text()); }
    void SetScriptFileText(const std::string& text) override { scriptFile_->setText(scriptFileBytes_.Set(text)); }
    std::string EditorText() override { return editor_->Text(); }
    void SetEditorText(const std::string& text) override { editor_->SetText(text); }
    void InsertEditorFirstLine(const std::string& line) override { editor_->InsertFirstLine(line); }
    void ShowEditorPosition(uint32_t row, uint32_t col) override { editor_->ShowPosition(row, col); }
    // The reading is chosen for each line on its own, so a Latin-1 line does not change how its
    // UTF-8 neighbours show.
    void AppendLogLine(const std::string& line) override { log_->appendPlainText(ToQt(line)); }
    void ClearLog() override { log_->clear(); }
    // Only the program sets the caption: its bytes are kept as they were.
    std::string Caption() override { return caption_; }
    void SetCaption(const std::string& caption) override {
        caption_ = caption;
        window_->setWindowTitle(ToQt(caption));
    }
    void SetMenuItemEnabled(MenuItemId id, bool enabled) override { actions_[Index(id)]->setEnabled(enabled); }
    // setChecked does not send the triggered signal, so setting a mark from the program does not
    // come back as a menu click.
    void SetMenuItemChecked(MenuItemId id, bool checked) override { actions_[Index(id)]->setChecked(checked); }
    void SetFieldsEnabled(bool enabled) override {
        // The casts give the list a single element type; without them the mixed pointer types
        // would not compile.
        for (QWidget* w : {static_cast<QWidget*>(levelFile_), static_cast<QWidget*>(scriptFile_),
                           static_cast<QWidget*>(levelButton_), static_cast<QWidget*>(scriptButton_)})
            w->setEnabled(enabled);
    }
    // Applies to both panes: false makes the log editable too.
    void SetPanesReadOnly(bool readOnly) override {
        editor_->setReadOnly(readOnly);
        log_->setReadOnly(readOnly);
    }
    int32_t AverageCharWidth(const FontSpec& font) override { return QtAverageCharWidth(font); }
    Point MousePosition() override { return QtMousePosition(); }

    // Without main_ the window just closes. When FormCloseQuery throws, the failure is shown and
    // the window stays open. FormClose runs only after a yes, and a failure there is shown but no
    // longer stops the closing.
    bool QueryClose() {
        if (!main_) return true;
        if (!Guard([&] { closeAllowed_ = main_->FormCloseQuery(); })) return false;
        if (closeAllowed_) Guard([&] { main_->FormClose(); });
        return closeAllowed_;
    }

    QMainWindow* window() { return window_; }
    QAction* action(MenuItemId id) { return actions_[Index(id)]; }

private:
    static int Index(MenuItemId id) { return static_cast<int>(id); }
    // No exception may cross Qt's event loop: a handler's failure is shown.
    template <class F> bool Guard(F f) {
        // The result tells whether f ran to its end. QueryClose needs it to tell a failed question
        // from an answered one.
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            QMessageBox::critical(window_, ToQt(MainWindowCaption), DialogText(e.what()));
            return false;
        }
    }
    void BuildMenus();
    void ChoosePaneFont(bool editor);
    void BrowseLevel();
    void BrowseScript();
    void DropFile(const std::string& fileName);
    // A text typed into a dialog, as bytes: in the editor's reading, so
    // that a script compares it with its own literals.
    std::string Typed(const QString& text) const { return FromQt(text, editor_->Latin1()); }

    Window* window_;
    QLineEdit* levelFile_;
    QLineEdit* scriptFile_;
    QToolButton* levelButton_;
    QToolButton* scriptButton_;
    ScriptEditor* editor_;
    QPlainTextEdit* log_;
    ShownBytes levelFileBytes_, scriptFileBytes_;
    std::string caption_;
    // Indexed by MenuItemId. BuildMenus fills the slots, so the menu setters need it to have run,
    // which the constructor ensures.
    QAction* actions_[NumMenuItems] = {};
    TAMain* main_ = nullptr;
    QString levelDir_, scriptDir_;
    bool closeAllowed_ = false;
};

void Window::closeEvent(QCloseEvent* event) {
    if (view_.QueryClose()) event->accept();
    else event->ignore();
}

// The window gets a reference to a view still under construction. That works because its
// constructor only stores it.
QtView::QtView() : window_(new Window(*this)) {
    SetCaption(MainWindowCaption);
    window_->resize(MainWindowWidth, MainWindowHeight);
    window_->move(MainWindowLeft, MainWindowTop);
    auto* central = new QWidget(window_);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* panel = new QWidget(central);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 5, 4);
    levelFile_ = new QLineEdit(panel);
    scriptFile_ = new QLineEdit(panel);
    levelButton_ = new QToolButton(panel);
    scriptButton_ = new QToolButton(panel);
    levelFile_->setObjectName("LevelFile");
    scriptFile_->setObjectName("ScriptFile");
    levelButton_->setObjectName("LevelFileButton");
    scriptButton_->setObjectName("ScriptFileButton");
    levelButton_->setText("...");
    scriptButton_->setText("...");
    grid->addWidget(new QLabel(ToQt(LevelFileLabel), panel), 0, 0);
    grid->addWidget(levelFile_, 0, 1);
    grid->addWidget(levelButton_, 0, 2);
    grid->addWidget(new QLabel(ToQt(ScriptFileLabel), panel), 1, 0);
    grid->addWidget(scriptFile_, 1, 1);
    grid->addWidget(scriptButton_, 1, 2);
    layout->addWidget(panel);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A height in pixels, which SetEditorFont accepts and turns into points for the editor
    // component.
    fixed.setPixelSize(PaneFontHeight);
    auto* splitter = new QSplitter(Qt::Vertical, central);
    editor_ = new ScriptEditor(splitter);
    editor_->setObjectName("ScriptMemo");
    editor_->SetEditorFont(fixed);
    log_ = new QPlainTextEdit(splitter);
    log_->setObjectName("LogMemo");
    // Read back after SetEditorFont so that the log starts with the font the editor holds. Before
    // that call it would not be the fixed font chosen above.
    log_->setFont(editor_->EditorFont());
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Past this limit Qt drops the oldest lines from the top, so a long run cannot make the log
    // grow without end.
    log_->setMaximumBlockCount(static_cast<int>(MaxLogPaneLines));
    splitter->addWidget(editor_);
    splitter->addWidget(log_);
    // The sizes follow the order of the panes, editor first and log second, so both must already
    // be in the splitter.
    splitter->setSizes({EditorInitialHeight, 200});
    splitter->setHandleWidth(5);
    // The stretch of 1 gives the splitter the spare height, while the panel with the file names
    // keeps its own.
    layout->addWidget(splitter, 1);
    window_->setCentralWidget(central);

    // main_ is tested at the time of the call, not here, because the view is built before Attach
    // can be called.
    editor_->onChange = [this] {
        if (main_) main_->ScriptMemoChange();
    };
    editor_->onDropFile = [this](const std::string& fileName) { DropFile(fileName); };
    QObject::connect(levelButton_, &QToolButton::clicked, [this] { BrowseLevel(); });
    QObject::connect(scriptButton_, &QToolButton::clicked, [this] { BrowseScript(); });
    BuildMenus();
}

// Walks the MenuItems table once. A menu has to stand before its items and submenus there, since
// they look up their parent in menus, and an id not yet entered would yield a null pointer.
void QtView::BuildMenus() {
    std::map<int, QMenu*> menus;
    // The radio items of a menu form one group, which shows radio marks.
    std::map<int, QActionGroup*> radioGroups;
    for (const MenuItemInfo& item : MenuItems) {
        QString caption = QString::fromLatin1(item.caption);
        QAction* action = nullptr;
        if (item.kind == MenuItemKind::Menu) {
            QMenu* menu = window_->menuBar()->addMenu(caption);
            menus[Index(item.id)] = menu;
            action = menu->menuAction();
        } else if (item.kind == MenuItemKind::Submenu) {
            QMenu* menu = menus[Index(item.parent)]->addMenu(caption);
            menus[Index(item.id)] = menu;
            action = menu->menuAction();
        } else {
            action = menus[Index(item.parent)]->addAction(caption);
            // An empty shortcut string means the item has none; the pointer itself must not be
            // null.
            if (*item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            action->setCheckable(item.kind == MenuItemKind::Check || item.kind == MenuItemKind::Radio);
            action->setChecked(item.checked);
            if (item.kind == MenuItemKind::Radio) {
                // A reference to the map's slot, so the group made for a menu's first radio item
                // is found again by the later ones. The menu is its parent and deletes it.
                QActionGroup*& group = radioGroups[Index(item.parent)];
                if (!group) group = new QActionGroup(menus[Index(item.parent)]);
                action->setActionGroup(group);
            }
            MenuItemId id = item.id;
            // Qt flips the mark of a checkable item before this handler runs. The mark is first
            // put back to what main_ reports, so clicking an unchecked item that main_ still holds
            // as off clears it again. A new state then has to arrive through SetMenuItemChecked.
            QObject::connect(action, &QAction::triggered, [this, id, action] {
                // The window logic owns the check marks.
                if (main_) action->setChecked(main_->Checked(id));
                // The two font items are handled in the view and do not reach MenuItemClick, so
                // they work without main_ as well.
                if (id == MenuItemId::Options_ScriptFont) ChoosePaneFont(true);
                else if (id == MenuItemId::Options_FontLog) ChoosePaneFont(false);
                else if (main_) Guard([&] { main_->MenuItemClick(id); });
            });
        }
        action->setObjectName(QString::fromLatin1(item.name));
        // Menus and submenus are entered too, by their menu action, so SetMenuItemEnabled can grey
        // out a whole menu.
        actions_[Index(item.id)] = action;
    }
}

void QtView::ChoosePaneFont(bool editor) {
    // The editor's font comes from EditorFont and goes back through SetEditorFont, which also
    // covers line numbers and bookmark digits. The log is a plain Qt widget and uses the ordinary
    // font calls.
    ChooseFont(window_, editor ? editor_->EditorFont() : log_->font(), [this, editor](const QFont& f) {
        if (editor) editor_->SetEditorFont(f);
        else log_->setFont(f);
    });
}

void QtView::BrowseLevel() {
    QString name = QFileDialog::getOpenFileName(window_, ToQt(LoadLevelTitle), levelDir_, QtFilter(LoadLevelFilter));
    // A cancelled dialog returns an empty name, and the level in use is then left alone.
    if (name.isEmpty() || !main_) return;
    std::string value = FileNameFromQt(name);
    Guard([&] { main_->LevelFileAcceptFileName(value); });
}

void QtView::BrowseScript() {
    QString name = QFileDialog::getOpenFileName(window_, ToQt(OpenScriptTitle), scriptDir_, QtFilter(OpenScriptFilter));
    if (name.isEmpty() || !main_) return;
    std::string value = FileNameFromQt(name);
    Guard([&] { main_->ScriptFileAcceptFileName(value); });
}

// A file dropped on the editor loads as the command line's one file does:
// a level when its name ends in ".level", else a script.
void QtView::DropFile(const std::string& fileName) {
    // The name arrives in the file system's bytes already, so unlike a name from a dialog it needs
    // no conversion.
    if (!main_) return;
    std::string value = fileName;
    Guard([&] {
        if (IsLevelFileName(value)) main_->LevelFileAcceptFileName(value);
        else main_->ScriptFileAcceptFileName(value);
    });
}

ModalResult QtView::MessageDlg(const std::string& text, DialogType type, DialogButtons buttons) {
    // A type other than error, warning or confirmation gets the information icon.
    QMessageBox::Icon icon = type == DialogType::Error         ? QMessageBox::Critical
                             : type == DialogType::Warning      ? QMessageBox::Warning
                             : type == DialogType::Confirmation ? QMessageBox::Question
                                                                : QMessageBox::Information;
    QMessageBox::StandardButtons set = buttons == DialogButtons::Ok         ? QMessageBox::Ok
                                       : buttons == DialogButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                       : buttons == DialogButtons::YesNo    ? QMessageBox::Yes | QMessageBox::No
                                                                            : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(icon, ToQt(MainWindowCaption), DialogText(text), set, window_);
    // Escape counts as a button by Qt's rules: Cancel where there is one, No in a Yes and No box,
    // and Ok when it stands alone.
    switch (box.exec()) {
    case QMessageBox::Ok: return ModalResult::Ok;
    case QMessageBox::Cancel: return ModalResult::Cancel;
    case QMessageBox::Yes: return ModalResult::Yes;
    case QMessageBox::No: return ModalResult::No;
    default: return ModalResult::None;
    }
}

// fileName is both the suggestion and the result. It changes only when a name was chosen, so after
// a false return the caller still has its old one.
bool QtView::FileDialog(FileDialogKind kind, std::string& fileName) {
    QString name;
    // With no suggestion a level starts in the level directory, and both script kinds start in the
    // script directory.
    QString start = fileName.empty() ? (kind == FileDialogKind::SaveLevel ? levelDir_ : scriptDir_) : FileNameToQt(fileName);
    switch (kind) {
    case FileDialogKind::SaveLevel: {
        // A dialog object is used here because the static call in the next case has no parameter
        // for a default suffix.
        QFileDialog dialog(window_, ToQt(SaveLevelTitle), start, QtFilter(SaveLevelFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Saving asks its own question (when no backup can be made), so the
        // dialog asks none about a file that exists.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Drops the first character, as ".level" gives "level". Qt adds the suffix to a name typed
        // without one.
        dialog.setDefaultSuffix(QString::fromLatin1(SaveLevelDefaultExt).mid(1));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) name = dialog.selectedFiles().first();
        break;
    }
    case FileDialogKind::SaveScript:
        name = QFileDialog::getSaveFileName(window_, ToQt(SaveScriptTitle), start, QtFilter(SaveScriptFilter), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialogKind::OpenInclude:
        name = QFileDialog::getOpenFileName(window_, QStringLiteral("Open existing file"), start);
        break;
    }
    if (name.isEmpty()) return false;
    fileName = FileNameFromQt(name);
    return true;
}

bool QtView::SelectDirectory(std::string& directory) {
    // Starts in the level directory whatever the caller passed in; directory is written only after
    // a choice.
    QString dir = QFileDialog::getExistingDirectory(window_, ToQt(DirDialogTitle), levelDir_);
    if (dir.isEmpty()) return false;
    directory = FileNameFromQt(dir);
    return true;
}

bool QtView::InputQuery(const std::string& caption, const std::string& prompt, bool maskInput, std::string& value) {
    bool ok = false;
    const QString initial = ToQt(value);
    QString text = QInputDialog::getText(window_, ToQt(caption), ToQt(prompt),
                                         maskInput ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // An unchanged text leaves value alone, because converting it could change its bytes. The byte
    // E9 shows as one accented letter, and with the editor in UTF-8 Typed would return it as C3
    // A9. Accepting without an edit still returns true.
    if (ok && text != initial) value = Typed(text);
    return ok;
}

bool QtView::InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                      int32_t max) {
    return AskInt(window_, ToQt(caption), ToQt(prompt), value, min, max);
}

bool QtView::InputBool(const std::string& caption, const std::string& prompt, bool& value) {
    return AskBool(window_, ToQt(caption), ToQt(prompt), value);
}

bool QtView::InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                         const std::vector<std::string>& items) {
    QStringList shown;
    // Filled in the order of items, so that an index found in shown is valid in items too.
    for (const std::string& item : items) shown << ToQt(item);
    const QString initial = ToQt(value);
    QString text = initial;
    if (!AskChoice(window_, ToQt(caption), ToQt(prompt), text, shown)) return false;
    // An item or the untouched value comes back as its own bytes.
    const qsizetype item = shown.indexOf(text);
    // Items are tried before the untouched value. When two items look the same on screen, such as
    // the byte E9 and the bytes C3 A9, the first in the list gives its bytes.
    if (item >= 0) value = items[static_cast<std::size_t>(item)];
    else if (text != initial) value = Typed(text);
    return true;
}

}  // namespace

// For the view's test: reach the widgets of a view made by MakeQtView.
QMainWindow* QtViewWindow(MainView& view) { return static_cast<QtView&>(view).window(); }
// The cast is not checked at run time: a MainView of another class would give undefined behaviour.
QAction* QtViewAction(MainView& view, MenuItemId id) { return static_cast<QtView&>(view).action(id); }

namespace {
// While the application object starts: Qt ends the program with a fatal
// message when no platform plugin starts (a display without a server, an
// unknown plugin). That is a window that cannot be opened, not a crash.
void NoWindowOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    QByteArray text = message.toLocal8Bit();
    WriteFully(STDERR_FILENO, std::string_view(text.constData(), static_cast<size_t>(text.size())), "\n");
    // Warnings and other lesser messages are only printed, and the start goes on.
    if (type != QtFatalMsg) return;
    WriteFully(STDERR_FILENO, NoWindowText, "\n");
    // Leaves at once, without destructors or exit handlers, as the application object is only half
    // built. Returning from a fatal message would let Qt abort the process, and the caller would
    // not see ExitNoWindow.
    std::_Exit(ExitNoWindow);
}
}  // namespace

std::unique_ptr<MainView> MakeQtView(int& argc, char** argv) {
    // A second view in the same process uses the application object that is already there.
    if (!QApplication::instance()) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as not set, so an empty DISPLAY alone gives
        // nullptr.
        if (!(platform && *platform) && !(display && *display) && !(wayland && *wayland)) return nullptr;
        // Installed only while the application object is built. Later fatal messages are not about
        // a missing display and go to the previous handler again.
        QtMessageHandler previous = qInstallMessageHandler(NoWindowOnFatal);
        // QApplication keeps a reference to argc, which is why it is passed by reference down to
        // here and must outlive the application object.
        new QApplication(argc, argv);  // lives until the program ends
        qInstallMessageHandler(previous);
    }
    return std::make_unique<QtView>();
}
