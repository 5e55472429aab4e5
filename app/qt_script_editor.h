// The window's script editor (ScriptMemo) on QScintilla: line numbers,
// a bookmark margin and a folding margin driven by the Pascal lexer,
// auto indent, smart tabs that insert spaces, smart tab delete, bracket
// highlighting, drag-and-drop editing and dropped files, scrolling past
// the end of a line.
//
// The editor holds the script's own bytes. A text that is valid UTF-8 is
// edited as UTF-8, any other as Latin-1 (one byte, one character), so the
// bytes the person does not edit stay exactly as they were loaded, line
// ends included. Lines the person edits lose their trailing blanks when
// the text is taken.
#pragma once

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <functional>
#include <string>

// The Pascal highlighter: comments blue on aqua, numbers on yellow,
// strings on silver, symbols and directives red. Switched off, it shows
// every style in the editor's one colour and is kept for folding.
class PascalLexer : public QsciLexerPascal {
public:
    explicit PascalLexer(QObject* parent, bool enabled = false);
    bool Enabled() const { return enabled_; }

    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;

private:
    bool enabled_;
};

class ScriptEditor : public QsciScintilla {
public:
    // The margins, left to right.
    static constexpr int NumberMargin = 0, BookmarkMargin = 1, FoldMargin = 2;
    static constexpr int FoldMarginWidth = 14;
    static constexpr int TabWidth = 8;
    // Bookmarks 0 to 9 are the markers of the same numbers.
    static constexpr int BookmarkCount = 10;

    explicit ScriptEditor(QWidget* parent);

    // The person changed the text (typing, pasting, dropping text, undo).
    std::function<void()> onChange;
    // A file was dropped on the editor (its name as the file system has it).
    std::function<void(const std::string& fileName)> onDropFile;

    // The text as bytes; lines the person edited without their trailing
    // blanks.
    std::string Text() const;
    // Replaces the text, the undo history and the bookmarks; no change is
    // reported.
    void SetText(const std::string& bytes);
    // Puts line and a line end at the top; no change is reported.
    void InsertFirstLine(const std::string& line);
    // Caret on row and column (1-based; columns count bytes), unfolded,
    // scrolled into view, with the focus.
    void ShowPosition(uint32_t row, uint32_t col);
    // The text is edited as Latin-1 (it was not valid UTF-8).
    bool Latin1() const { return !isUtf8(); }
    // The editor's font: the text, the line numbers and the bookmark
    // digits. The editor component sizes its text by points only, so a
    // font sized in pixels is first converted to the same size in points.
    void SetEditorFont(const QFont& font);
    const QFont& EditorFont() const { return font_; }
    PascalLexer* Lexer() const { return lexer_; }

    // Numbered bookmarks (Ctrl+Shift+digit toggles, Ctrl+digit jumps).
    void ToggleBookmark(int number);
    bool GotoBookmark(int number);
    // The 0-based line of a bookmark, -1 when it is not set.
    int BookmarkLine(int number) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Marks the lines a change touched as edited (for trimming).
    void MarkEdited(int position, int length);
    bool SmartTab();
    bool SmartBackspace();
    void UpdateNumberMarginWidth();
    void UpdateBookmarks();
    std::string DroppedFile(const QMimeData* mime) const;
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
        return SendScintilla(message, wParam, lParam);
    }

    PascalLexer* lexer_;
    QFont font_;
    // Set while the program itself changes the text.
    bool programEdit_ = false;
};
