/*
 * Builds a Pascal script editor on QScintilla with numbered bookmarks, column-aware Tab and
 * Backspace, and file drops. Changes by the person reach the SCN_MODIFIED handler, which marks the
 * touched lines; SetText and InsertFirstLine run under ProgramEdit, whose flag programEdit_
 * silences that handler and onChange. Text uses the marks to drop trailing blanks from edited
 * lines alone, so other lines come back as they were loaded. Positions exchanged with Scintilla
 * count bytes, while columns count display cells, and the code converts between them where tabs or
 * multi-byte characters could matter.
 */
#include "app/qt_script_editor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

#include "app/qt_text.h"
#include "app/window_layout.h"

namespace {
// Marker numbers: 0 to 9 are the bookmarks; this one, never drawn, marks
// the lines the person edited.
constexpr int EditedMarker = 20;
constexpr int EditedMask = 1 << EditedMarker;
// Scintilla names a set of markers by bits, marker n being bit n. Ten bookmarks give (1 << 10) - 1
// = 1023, which leaves bit 20, the edited mark, outside.
constexpr int BookmarkMask = (1 << ScriptEditor::BookmarkCount) - 1;

// The bookmark digit of a key, or -1. Shift changes what the digit keys
// send on most layouts, so the key's position counts too: the X and
// evdev key codes 10 to 19 are the top row's 1 to 9 and 0.
int BookmarkDigit(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    const quint32 code = event.nativeScanCode();
    // Code 10 gives 1, code 18 gives 9, and code 19 gives 10 % 10 = 0.
    if (code >= 10 && code <= 19) return static_cast<int>(code - 9) % 10;
    // Last resort when neither key nor position matched: the index is the digit whose Shift symbol
    // on a US layout stands there, so Key_At at index 2 means 2.
    static const int shifted[] = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,       Qt::Key_NumberSign,
                                  Qt::Key_Dollar,     Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                  Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    for (int digit = 0; digit < 10; ++digit)
        if (key == shifted[digit]) return digit;
    return -1;
}

// How new lines are ended: as the text's first line end is.
int EolModeOf(const std::string& text) {
    // A text without any line end counts as LF. In "a\r\nb" the search stops at the CR and the LF
    // after it makes it CRLF; a CR as the very last byte has nothing after it and counts as CR.
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos || text[end] == '\n') return QsciScintillaBase::SC_EOL_LF;
    return end + 1 < text.size() && text[end + 1] == '\n' ? QsciScintillaBase::SC_EOL_CRLF
                                                          : QsciScintillaBase::SC_EOL_CR;
}

// Lifts the editor's read-only state while the program changes the text
// (the window locks the editor while a level set is processed) and keeps
// the change from being reported as the person's.
class ProgramEdit {
public:
    // The old state is read before the lock is lifted, since Scintilla ignores text changes while
    // read-only. The destructor puts it back on every way out of the scope. Scopes must not be
    // nested: the inner one would clear the flag while the outer is still changing text.
    ProgramEdit(QsciScintilla& editor, bool& flag) : editor_(editor), flag_(flag), readOnly_(editor.isReadOnly()) {
        flag_ = true;
        editor_.setReadOnly(false);
    }
    ~ProgramEdit() {
        editor_.setReadOnly(readOnly_);
        flag_ = false;
    }

private:
    QsciScintilla& editor_;
    bool& flag_;
    bool readOnly_;
};
}  // namespace

// ---- PascalLexer ----

PascalLexer::PascalLexer(QObject* parent, bool enabled) : QsciLexerPascal(parent), enabled_(enabled) {}

// Styles not listed, and all styles when disabled, take the base QsciLexer colour and not the one
// QsciLexerPascal would give, so keywords, for instance, stay in the plain text colour.
QColor PascalLexer::defaultColor(int style) const {
    if (enabled_) {
        switch (style) {
        case Comment:
        case CommentParenthesis:
        case CommentLine: return Qt::blue;
        case Operator:
        case PreProcessor:
        case PreProcessorParenthesis: return Qt::red;
        default: break;
        }
    }
    return QsciLexer::defaultColor();
}

QColor PascalLexer::defaultPaper(int style) const {
    if (enabled_) {
        switch (style) {
        case Comment:
        case CommentParenthesis:
        case CommentLine: return Qt::cyan;  // aqua
        case Number:
        case HexNumber: return Qt::yellow;
        case SingleQuotedString:
        case UnclosedString:
        case Character: return QColor(192, 192, 192);  // silver
        default: break;
        }
    }
    return QsciLexer::defaultPaper();
}

// Ignores the style, which bypasses the Pascal lexer's own fonts for comments and keywords and
// keeps one font throughout.
QFont PascalLexer::defaultFont(int) const { return QsciLexer::defaultFont(); }

// ---- ScriptEditor ----

ScriptEditor::ScriptEditor(QWidget* parent) : QsciScintilla(parent), lexer_(new PascalLexer(this)) {
    setUtf8(true);
    lexer_->setFoldComments(true);
    lexer_->setFoldPreprocessor(true);
    // Blank lines after a block stay visible when the block is folded.
    lexer_->setFoldCompact(false);
    setLexer(lexer_);

    setMarginType(NumberMargin, QsciScintilla::NumberMargin);
    setMarginLineNumbers(NumberMargin, true);
    setMarginType(BookmarkMargin, QsciScintilla::SymbolMargin);
    // Limits this margin to the bookmarks, so that fold symbols and the edited mark do not appear
    // in it.
    setMarginMarkerMask(BookmarkMargin, BookmarkMask);
    setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
    setMarginWidth(FoldMargin, FoldMarginWidth);
    // Scintilla tints the whole line for a marker that no margin shows; the Invisible symbol
    // prevents that for edited lines.
    markerDefine(QsciScintilla::Invisible, EditedMarker);

    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setTabWidth(TabWidth);
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    // The caret may stand beyond a line's end, in virtual space, which holds no characters.
    // SmartTab and SmartBackspace both have to allow for it.
    Send(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
    Send(SCI_SETSCROLLWIDTHTRACKING, 1);

    // The window's menu shortcuts win over the editor's own bindings
    // (Ctrl+L would otherwise cut the line instead of Script > Load).
    for (const MenuItemInfo& item : MenuItems) {
        if (!*item.shortcut) continue;
        // The combined value holds key and modifiers in one number, the form in which QsciCommand
        // stores its bindings; setting 0 removes a binding.
        const int key = QKeySequence(QString::fromLatin1(item.shortcut))[0].toCombined();
        for (QsciCommand* command : standardCommands()->commands()) {
            if (command->key() == key) command->setKey(0);
            if (command->alternateKey() == key) command->setAlternateKey(0);
        }
    }

    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!programEdit_ && onChange) onChange();
    });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                if (programEdit_) return;
                // An insertion can span several lines and passes its length. After a deletion only
                // the line at position is left of those touched, so the length is 0.
                if (type & SC_MOD_INSERTTEXT) MarkEdited(position, length);
                else if (type & SC_MOD_DELETETEXT) MarkEdited(position, 0);
            });
    // Back at the text as it was set (undo): nothing is edited any more.
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { markerDeleteAll(EditedMarker); });
    connect(this, &QsciScintilla::linesChanged, this, [this] { UpdateNumberMarginWidth(); });
    // The scroll hint: the top line while the scroll bar is dragged.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        // The slider counts displayed lines, which are fewer than the document's when blocks are
        // folded, so the value is converted first; the 1 makes the zero-based line readable.
        QToolTip::showText(QCursor::pos(), QStringLiteral("Top Line: %1").arg(Send(SCI_DOCLINEFROMVISIBLE, value) + 1),
                           this);
    });
    // Comes last because it needs the lexer in place and sizes the margins and bookmark pictures
    // from the font.
    SetEditorFont(lexer_->QsciLexer::defaultFont());
}

void ScriptEditor::SetEditorFont(const QFont& font) {
    font_ = font;
    // A font set in pixels reports no point size, while Scintilla is given sizes in points: 16
    // pixels at 96 dpi become 16 * 72 / 96 = 12 points.
    if (font_.pointSizeF() <= 0 && font_.pixelSize() > 0)
        font_.setPointSizeF(font_.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
    setFont(font_);
    lexer_->setDefaultFont(font_);
    // Style -1 stands for all styles.
    lexer_->setFont(font_, -1);
    setMarginsFont(font_);
    UpdateNumberMarginWidth();
    UpdateBookmarks();
}

// Each bookmark shows its digit in the editor's font, dark on white. The
// marks are drawn here: the component's own character marks are clipped
// to a sliver of the digit.
void ScriptEditor::UpdateBookmarks() {
    const QFontMetrics metrics(font_, this);
    const int width = metrics.horizontalAdvance(QStringLiteral("0")) + 4;
    const int height = metrics.ascent() + metrics.descent();
    constexpr double InchesPerMeter = 0.0254;
    for (int number = 0; number < BookmarkCount; ++number) {
        QImage mark(width, height, QImage::Format_ARGB32_Premultiplied);
        // Gives the picture the screen's resolution, so that a font sized in points comes out as
        // large as in the text: 96 dpi is 96 / 0.0254, or 3779 dots per metre.
        mark.setDotsPerMeterX(static_cast<int>(logicalDpiX() / InchesPerMeter));
        mark.setDotsPerMeterY(static_cast<int>(logicalDpiY() / InchesPerMeter));
        mark.fill(Qt::white);
        QPainter painter(&mark);
        painter.setFont(font_);
        painter.setPen(Qt::black);
        painter.drawText(mark.rect(), Qt::AlignCenter, QString::number(number));
        // Painting has to be finished before the image is handed over as a marker.
        painter.end();
        markerDefine(mark, number);
    }
    setMarginWidth(BookmarkMargin, width + 4);
}

void ScriptEditor::UpdateNumberMarginWidth() {
    // Room for one digit more than the highest line number has.
    const int digits = static_cast<int>(QString::number(std::max(1, lines())).size());
    // The width is measured from a sample string: 250 lines have three digits, so the margin fits
    // "9999". Measuring depends on the margin font, which is why SetEditorFont calls this after
    // setting it.
    setMarginWidth(NumberMargin, QString(digits + 1, QChar('9')));
}

std::string ScriptEditor::Text() const {
    const long length = Send(SCI_GETLENGTH);
    // Points into Scintilla's own buffer and holds only until the text next changes; the loop
    // below sends nothing but queries.
    const char* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    if (!data || length <= 0) return {};
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    long copied = 0;
    // Visits just the lines with the edited mark and ends when the search returns -1. Unmarked
    // lines are carried along in the piece copied next.
    for (long line = Send(SCI_MARKERNEXT, 0, EditedMask); line >= 0;
         line = Send(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), EditedMask)) {
        const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        long kept = end;
        while (kept > start && (data[kept - 1] == ' ' || data[kept - 1] == '\t')) --kept;
        if (kept == end) continue;
        // Copies up to the last kept character, then skips the blanks. For an edited "x  "
        // followed by "\ny", this appends "x", copied moves to 3, and the final append adds "\ny",
        // so the line end survives.
        text.append(data + copied, static_cast<std::size_t>(kept - copied));
        copied = end;
    }
    text.append(data + copied, static_cast<std::size_t>(length - copied));
    return text;
}

void ScriptEditor::SetText(const std::string& bytes) {
    ProgramEdit edit(*this, programEdit_);
    // Chooses how Scintilla reads the bytes before they go in. Bytes that are not valid UTF-8 are
    // taken in a single-byte mode, so Text can return them unchanged.
    setUtf8(IsValidUtf8(bytes));
    Send(SCI_CLEARALL);
    // The length is passed along, so a zero byte does not cut the text short.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    Send(SCI_SETEOLMODE, static_cast<unsigned long>(EolModeOf(bytes)));
    // Without this, undo could bring back the previous script. The save point that follows defines
    // the state at which undo clears the edited marks.
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETSAVEPOINT);
    // Removing lines can leave their markers gathered on a remaining line, so bookmarks of the old
    // text are deleted explicitly.
    markerDeleteAll();
    Send(SCI_GOTOPOS, 0);
}

void ScriptEditor::InsertFirstLine(const std::string& line) {
    ProgramEdit edit(*this, programEdit_);
    static const char* const ends[] = {"\r\n", "\r", "\n"};  // by SC_EOL_CRLF, SC_EOL_CR, SC_EOL_LF
    // Uses the line end SetText found in the script, so the added line matches the rest. The undo
    // history is kept here.
    const std::string text = line + ends[std::clamp<long>(Send(SCI_GETEOLMODE), 0, 2)];
    SendScintilla(SCI_INSERTTEXT, 0UL, text.c_str());
}

void ScriptEditor::ShowPosition(uint32_t row, uint32_t col) {
    // Rows and columns count from 1: row 0 is taken as the first line, and a row past the end as
    // the last.
    const long line = std::clamp<long>(row, 1, Send(SCI_GETLINECOUNT)) - 1;
    // Unfolds the line if it is hidden, before the caret goes there.
    Send(SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<unsigned long>(line));
    const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // The column counts bytes. If the line starts with a two-byte character, column 2 falls on its
    // second byte, and stepping back from start + 2 returns to start. A column past the end
    // becomes the line end.
    long position = start + std::max<long>(col, 1) - 1;
    // On the start of the character the column falls in.
    position = position >= end ? end : Send(SCI_POSITIONBEFORE, static_cast<unsigned long>(position + 1));
    Send(SCI_GOTOPOS, static_cast<unsigned long>(position));
    setFocus();
}

void ScriptEditor::MarkEdited(int position, int length) {
    const long first = Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long last = Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length));
    // Scintilla would add a second copy of a marker a line already has, so the check keeps typing
    // from piling up one per keystroke.
    for (long line = first; line <= last; ++line)
        if (!(Send(SCI_MARKERGET, static_cast<unsigned long>(line)) & EditedMask))
            markerAdd(static_cast<int>(line), EditedMarker);
}

// ---- Bookmarks ----

int ScriptEditor::BookmarkLine(int number) const {
    if (number < 0 || number >= BookmarkCount) return -1;
    // Gives the first line carrying this marker or -1, so an unset bookmark and a number out of
    // range look the same to callers.
    return static_cast<int>(Send(SCI_MARKERNEXT, 0, 1 << number));
}

void ScriptEditor::ToggleBookmark(int number) {
    if (number < 0 || number >= BookmarkCount) return;
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    // Must be read before the markers are deleted; afterwards the bookmark would seem to be
    // elsewhere and could not be switched off.
    const bool here = BookmarkLine(number) == line;
    // A numbered bookmark is on one line at most: setting it moves it.
    markerDeleteAll(number);
    if (!here) markerAdd(line, number);
}

bool ScriptEditor::GotoBookmark(int number) {
    const int line = BookmarkLine(number);
    if (line < 0) return false;
    Send(SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<unsigned long>(line));
    Send(SCI_GOTOLINE, static_cast<unsigned long>(line));
    return true;
}

// ---- Keys ----

void ScriptEditor::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped so that digits typed there count as well.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & Qt::ControlModifier) {
        const int digit = BookmarkDigit(*event);
        // Ctrl with a further modifier such as Alt goes on to the editor; keyboards with AltGr may
        // report it as Ctrl+Alt.
        if (digit >= 0 && (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
            if (modifiers & Qt::ShiftModifier) ToggleBookmark(digit);
            else GotoBookmark(digit);
            // Accepted even if the bookmark is not set, so the key does not go on to the editor.
            event->accept();
            return;
        }
    }
    if (modifiers == Qt::NoModifier && ((event->key() == Qt::Key_Tab && SmartTab()) ||
                                        (event->key() == Qt::Key_Backspace && SmartBackspace()))) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

// Tab without a selection moves to where the next word of the nearest
// longer line above starts, else to the next tab stop, filling with
// spaces.
bool ScriptEditor::SmartTab() {
    if (isReadOnly() || hasSelectedText()) return false;
    const long caret = Send(SCI_GETCURRENTPOS);
    const long virtualSpace = Send(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(Send(SCI_GETMAINSELECTION)));
    const long line = Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long caretColumn = Send(SCI_GETCOLUMN, static_cast<unsigned long>(caret));
    const long column = caretColumn + virtualSpace;
    auto blank = [this](long p) {
        const long c = Send(SCI_GETCHARAT, static_cast<unsigned long>(p));
        return c == ' ' || c == '\t';
    };
    long target = -1;
    for (long above = line - 1; above >= 0; --above) {
        const long end = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(above));
        if (Send(SCI_GETCOLUMN, static_cast<unsigned long>(end)) <= column) continue;  // too short
        // With "foo  bar" above and the caret at column 1, the first loop leaves "foo" at 3 and
        // the second stops at 5, the start of "bar". If no word follows, target stays -1; this
        // line still decides, and the search goes no further up.
        long p = Send(SCI_FINDCOLUMN, static_cast<unsigned long>(above), column);
        while (p < end && !blank(p)) p = Send(SCI_POSITIONAFTER, static_cast<unsigned long>(p));
        while (p < end && blank(p)) p = Send(SCI_POSITIONAFTER, static_cast<unsigned long>(p));
        if (p < end) target = Send(SCI_GETCOLUMN, static_cast<unsigned long>(p));
        break;
    }
    // Also keeps target greater than column, so the number of spaces is positive. With a TabWidth
    // of 4, column 5 goes to 8, and column 8, already on a stop, goes to 12.
    if (target <= column) target = (column / TabWidth + 1) * TabWidth;
    // The spaces also fill the virtual space the caret stood in.
    const std::string spaces(static_cast<std::size_t>(target - caretColumn), ' ');
    // Drops the virtual space first, or Scintilla would fill it in addition to these spaces. From
    // text ending at column 3 to target 10, exactly 7 are inserted.
    Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    SendScintilla(SCI_REPLACESEL, 0UL, spaces.c_str());
    return true;
}

// Backspace with only spaces before the caret goes back to the
// indentation of the nearest line above that is indented less.
bool ScriptEditor::SmartBackspace() {
    if (isReadOnly() || hasSelectedText()) return false;
    const long caret = Send(SCI_GETCURRENTPOS);
    // In virtual space there is no character to delete, so the standard Backspace handles it.
    if (Send(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(Send(SCI_GETMAINSELECTION))) > 0)
        return false;
    const long line = Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (caret == start) return false;
    for (long p = start; p < caret; ++p)
        if (Send(SCI_GETCHARAT, static_cast<unsigned long>(p)) != ' ') return false;
    // Bytes equal columns here because the loop above let only spaces through; a tab would have
    // ended the method.
    const long column = caret - start;
    long target = 0;
    for (long above = line - 1; above >= 0; --above) {
        const auto l = static_cast<unsigned long>(above);
        // The indentation reaches the line end, so the line has no text and says nothing about
        // block structure.
        if (Send(SCI_GETLINEINDENTPOSITION, l) == Send(SCI_GETLINEENDPOSITION, l)) continue;  // blank line
        const long indent = Send(SCI_GETLINEINDENTATION, l);
        if (indent < column) {
            target = indent;
            break;
        }
    }
    // At column 8 below a line indented by 4, this selects and removes columns 4 to 8. Without a
    // less indented line above, target is 0 and all the spaces go. As indent is below column, at
    // least one space is removed.
    Send(SCI_SETSEL, static_cast<unsigned long>(start + target), caret);
    SendScintilla(SCI_REPLACESEL, 0UL, "");
    return true;
}

// ---- Dropped files ----

std::string ScriptEditor::DroppedFile(const QMimeData* mime) const {
    // Takes the first local file and ignores any others; web links and plain text give an empty
    // string and are left to the editor's own handling.
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return FileNameFromQt(url.toLocalFile());
    return {};
}

void ScriptEditor::dragEnterEvent(QDragEnterEvent* event) {
    // The same test is made on entering, moving and dropping, so that the cursor shows what a drop
    // would do. Text drags, and drags over a locked editor, go to the base class.
    if (!isReadOnly() && onDropFile && !DroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
    else QsciScintilla::dragEnterEvent(event);
}

void ScriptEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (!isReadOnly() && onDropFile && !DroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
    else QsciScintilla::dragMoveEvent(event);
}

void ScriptEditor::dropEvent(QDropEvent* event) {
    // Tested again here, because the editor may have been locked since the drag began.
    const std::string file = isReadOnly() || !onDropFile ? std::string() : DroppedFile(event->mimeData());
    if (file.empty()) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    onDropFile(file);
}
