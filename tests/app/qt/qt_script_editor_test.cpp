// The script editor on its own: margins, folding, bookmarks, the tab and
// backspace keys, undo, the switched-off highlighter, bytes in and out.
#include "app/qt_script_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

#include "qt_test_support.h"

namespace {
using Sci = QsciScintillaBase;

class ScriptEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = MakeView();  // makes the application object
        editor = std::make_unique<ScriptEditor>(nullptr);
    }
    // The text as the editor shows it, one string per line.
    QString Line(int line) { return editor->text(line).remove('\n').remove('\r'); }
    void Type(const char* text) { QTest::keyClicks(editor.get(), QString::fromLatin1(text)); }
    // Characters beyond ASCII, as a keyboard sends them.
    void TypeUnicode(const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor.get(), &press);
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(editor.get(), key, modifiers); }
    bool LineVisible(int line) { return editor->SendScintilla(Sci::SCI_GETLINEVISIBLE, line) != 0; }

    std::unique_ptr<MainView> view;
    std::unique_ptr<ScriptEditor> editor;
};

TEST_F(ScriptEditorTest, MarginsShowNumbersBookmarksAndFolds) {
    EXPECT_EQ(editor->marginType(ScriptEditor::NumberMargin), QsciScintilla::NumberMargin);
    EXPECT_TRUE(editor->marginLineNumbers(ScriptEditor::NumberMargin));
    EXPECT_EQ(editor->marginType(ScriptEditor::BookmarkMargin), QsciScintilla::SymbolMargin);
    EXPECT_EQ(editor->marginMarkerMask(ScriptEditor::BookmarkMargin), 0x3FF);
    EXPECT_GT(editor->marginWidth(ScriptEditor::BookmarkMargin), 0);
    EXPECT_NE(editor->folding(), QsciScintilla::NoFoldStyle);
    EXPECT_EQ(editor->marginWidth(ScriptEditor::FoldMargin), ScriptEditor::FoldMarginWidth);

    // The number margin widens with the numbers.
    editor->SetText("a\n");
    const int narrow = editor->marginWidth(ScriptEditor::NumberMargin);
    EXPECT_GT(narrow, 0);
    editor->SetText(std::string(20000, '\n'));
    EXPECT_GT(editor->marginWidth(ScriptEditor::NumberMargin), narrow);
}

TEST_F(ScriptEditorTest, PascalBlocksCommentsAndConditionsFold) {
    const char* blocks[] = {
        "begin\n  x := 1;\nend.\n",
        "try\n  x := 1;\nexcept\nend;\n",
        "case x of\n  1: y;\nend;\n",
        "type R = record\n  a: integer;\nend;\n",
        "(* a comment\n   over lines *)\nbegin end.\n",
        "{ a comment\n  over lines }\nbegin end.\n",
        "{$IFDEF beta3}\n  x := 1;\n{$ENDIF}\n",
    };
    for (const char* text : blocks) {
        SCOPED_TRACE(text);
        editor->SetText(text);
        editor->SendScintilla(Sci::SCI_COLOURISE, 0, -1);
        const long level = editor->SendScintilla(Sci::SCI_GETFOLDLEVEL, 0);
        ASSERT_TRUE(level & Sci::SC_FOLDLEVELHEADERFLAG);
        editor->foldLine(0);
        EXPECT_FALSE(LineVisible(1));
        EXPECT_TRUE(LineVisible(0));
        editor->foldLine(0);
        EXPECT_TRUE(LineVisible(1));
    }
    // A plain statement is no fold header.
    editor->SetText("x := 1;\ny := 2;\n");
    editor->SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    EXPECT_FALSE(editor->SendScintilla(Sci::SCI_GETFOLDLEVEL, 0) & Sci::SC_FOLDLEVELHEADERFLAG);
}

TEST_F(ScriptEditorTest, NumberedBookmarksToggleAndJump) {
    editor->SetText("a\nb\nc\nd\n");
    editor->setCursorPosition(2, 0);
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->BookmarkLine(3), 2);
    EXPECT_EQ(editor->markersAtLine(2), 1 << 3);

    editor->setCursorPosition(0, 0);
    Key(Qt::Key_3, Qt::ControlModifier);
    int line = -1, index = -1;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);

    // Setting it on another line moves it; toggling it there clears it.
    editor->setCursorPosition(3, 0);
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->BookmarkLine(3), 3);
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->BookmarkLine(3), -1);
    EXPECT_FALSE(editor->GotoBookmark(3));
    // The text is not touched.
    EXPECT_EQ(editor->Text(), "a\nb\nc\nd\n");
}

// Each case: the text before, the caret's line and column, the keys, the
// line afterwards.
struct KeyCase {
    const char* text;
    int line, column;
    std::vector<Qt::Key> keys;
    const char* lineAfter;
};

TEST_F(ScriptEditorTest, TabInsertsSpacesAndBackspaceUnindents) {
    const KeyCase cases[] = {
        // No line above: the next tab stop, in spaces.
        {"", 0, 0, {Qt::Key_Tab}, "        "},
        {"abc", 0, 3, {Qt::Key_Tab}, "abc     "},
        // Smart tabs: under the next word of the line above.
        {"  abc def\n", 1, 0, {Qt::Key_Tab}, "  "},
        {"  abc def\n", 1, 0, {Qt::Key_Tab, Qt::Key_Tab}, "      "},
        // A shorter line above is passed over; a line without a next word
        // gives the next tab stop.
        {"if a then\n b\n  ", 2, 2, {Qt::Key_Tab}, "   "},
        {"if a then\n  b\n  ", 2, 2, {Qt::Key_Tab}, "        "},
        // Smart tab delete: back to the indentation of the line above
        // that is indented less.
        {"begin\n  if x then\n    y;\n    ", 3, 4, {Qt::Key_Backspace}, "  "},
        {"begin\n  x;\n\n    z", 3, 4, {Qt::Key_Backspace}, "  z"},
        {"  a\n  b", 1, 2, {Qt::Key_Backspace}, "b"},
        // Not in the indentation: one character.
        {"  ab", 0, 4, {Qt::Key_Backspace}, "  a"},
        // Auto indent: a new line starts where the last one did.
        {"  begin", 0, 7, {Qt::Key_Return}, "  "},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        editor->SetText(c.text);
        editor->setCursorPosition(c.line, c.column);
        for (Qt::Key key : c.keys) Key(key);
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        EXPECT_EQ(Line(line).toStdString(), c.lineAfter);
        EXPECT_EQ(editor->Text().find('\t'), std::string::npos);
    }
}

TEST_F(ScriptEditorTest, TypingIsUndoneAsOneStep) {
    editor->SetText("x\n");
    editor->setCursorPosition(0, 1);
    Type("abc");
    EXPECT_EQ(editor->Text(), "xabc\n");
    editor->undo();
    EXPECT_EQ(editor->Text(), "x\n");
    // Loading forgets what came before: nothing is left to undo.
    editor->SetText("y\n");
    EXPECT_FALSE(editor->isUndoAvailable());
}

TEST_F(ScriptEditorTest, HighlighterIsAttachedButShowsOneColour) {
    ASSERT_EQ(editor->lexer(), editor->Lexer());
    PascalLexer* lexer = editor->Lexer();
    EXPECT_FALSE(lexer->Enabled());
    for (int style = 0; style <= QsciLexerPascal::Asm; ++style) {
        EXPECT_EQ(lexer->color(style), lexer->color(QsciLexerPascal::Default)) << style;
        EXPECT_EQ(lexer->paper(style), lexer->paper(QsciLexerPascal::Default)) << style;
    }
    // Its colours, were it switched on.
    PascalLexer on(nullptr, true);
    EXPECT_EQ(on.color(QsciLexerPascal::Comment), QColor(Qt::blue));
    EXPECT_EQ(on.paper(QsciLexerPascal::CommentLine), QColor(Qt::cyan));
    EXPECT_EQ(on.paper(QsciLexerPascal::Number), QColor(Qt::yellow));
    EXPECT_EQ(on.paper(QsciLexerPascal::SingleQuotedString), QColor(192, 192, 192));
    EXPECT_EQ(on.color(QsciLexerPascal::Operator), QColor(Qt::red));
    EXPECT_EQ(on.color(QsciLexerPascal::PreProcessor), QColor(Qt::red));
}

TEST_F(ScriptEditorTest, BytesComeBackAsTheyWereSet) {
    const std::string texts[] = {
        "caf\xe9\r\nline  \r\nlast",          // Latin-1, CR LF, no final line end
        "caf\xc3\xa9\n\t x \t\n",              // UTF-8, trailing blanks kept
        "a\rb\rc\r",                           // CR line ends
        std::string("nul \0 inside\n", 13),    // a NUL byte
        "\xef\xbb\xbfwith a mark\n",           // UTF-8 byte order mark
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        editor->SetText(text);
        EXPECT_EQ(editor->Text(), text);
    }
    editor->SetText("caf\xe9\n");
    EXPECT_TRUE(editor->Latin1());
    EXPECT_EQ(Line(0), QString::fromUtf8("caf\xc3\xa9"));
    // Typed into Latin-1 text: one byte, or "?" for what Latin-1 cannot hold.
    editor->setCursorPosition(0, 4);
    TypeUnicode(QString::fromUtf8("\xc3\xa8\xe2\x82\xac"));
    EXPECT_EQ(editor->Text(), "caf\xe9\xe8?\n");
    editor->SetText("caf\xc3\xa9\n");
    EXPECT_FALSE(editor->Latin1());
    EXPECT_EQ(Line(0), QString::fromUtf8("caf\xc3\xa9"));
    editor->setCursorPosition(0, 4);  // after the fourth character
    TypeUnicode(QString::fromUtf8("\xe2\x82\xac"));
    EXPECT_EQ(editor->Text(), "caf\xc3\xa9\xe2\x82\xac\n");
}

TEST_F(ScriptEditorTest, EditedLinesLoseTrailingBlanksOthersKeepThem) {
    int changes = 0;
    editor->onChange = [&] { ++changes; };
    editor->SetText("one  \r\ntwo \t\r\nthree \r\n");
    EXPECT_EQ(changes, 0);
    editor->setCursorPosition(1, 3);
    Type("x ");
    EXPECT_GT(changes, 0);
    EXPECT_EQ(editor->Text(), "one  \r\ntwox\r\nthree \r\n");
    // A new line typed ends as the text's lines do.
    editor->setCursorPosition(2, 6);
    Key(Qt::Key_Return);
    Type("four");
    EXPECT_EQ(editor->Text(), "one  \r\ntwox\r\nthree\r\nfour\r\n");
    // Undone back to the text as set: every byte as it was.
    while (editor->isUndoAvailable()) editor->undo();
    EXPECT_EQ(editor->Text(), "one  \r\ntwo \t\r\nthree \r\n");
}

TEST_F(ScriptEditorTest, ProgramChangesAreNoEditsAndWorkWhileLocked) {
    int changes = 0;
    editor->onChange = [&] { ++changes; };
    editor->SetText("begin end.\r\n");
    editor->setReadOnly(true);
    editor->InsertFirstLine("{$I quillmark.qmk}");
    EXPECT_EQ(editor->Text(), "{$I quillmark.qmk}\r\nbegin end.\r\n");
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(changes, 0);
    Type("x");  // read-only: nothing happens
    EXPECT_EQ(changes, 0);
}

TEST_F(ScriptEditorTest, ShowPositionPlacesTheCaretOnTheRow) {
    editor->SetText("begin\n  caf\xc3\xa9 := 1;\nend.\n");
    editor->ShowPosition(2, 3);
    int line = -1, index = -1;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 2);
    // A column inside a character goes to its start, one past the end of
    // the line to the end, a row past the end to the last line.
    editor->ShowPosition(2, 7);
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(index, 5);
    editor->ShowPosition(1, 99);
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(index, 5);
    editor->ShowPosition(99, 1);
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 3);
    // A folded row is opened.
    editor->SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    editor->foldLine(0);
    ASSERT_FALSE(LineVisible(1));
    editor->ShowPosition(2, 1);
    EXPECT_TRUE(LineVisible(1));
}
}  // namespace
