// The font commands of the Options menu under Qt's offscreen platform:
// the dialog starts on the pane's font, nothing changes while browsing,
// Apply and OK set the font, Cancel keeps what was there (or applied).
#include "app/qt_font_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/qt_script_editor.h"
#include "qt_test_support.h"

namespace {
class FontCommands : public QtWindow {
protected:
    QPlainTextEdit* LogPane() { return Child<QPlainTextEdit>(*view, "LogMemo"); }
    // Opens a font command's dialog and lets act work in it.
    void Choose(MenuItemId command, const std::function<void(QFontDialog*)>& act) {
        DialogAnswers answers;
        bool seen = false;
        answers.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            act(dialog);
        });
        QtViewAction(*view, command)->trigger();
        EXPECT_TRUE(seen);
    }
    static void Apply(QFontDialog* dialog) {
        QPushButton* apply = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        ASSERT_NE(apply, nullptr);
        apply->click();
    }
    static QFont Larger(const QFont& font, int points) {
        QFont f = font;
        f.setPointSize(font.pointSize() + points);
        return f;
    }
};

TEST_F(FontCommands, TheDialogStartsOnThePanesFontAndOffersOnlyLatinFontsWithoutEffects) {
    const QFont editorFont = editor->EditorFont();
    Choose(MenuItemId::Options_ScriptFont, [&](QFontDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Select a font");
        EXPECT_EQ(dialog->currentFont().family(), QFontInfo(editorFont).family());
        EXPECT_EQ(dialog->currentFont().pointSize(), editorFont.pointSize());
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
            if (!group->findChildren<QCheckBox*>().isEmpty()) {
                EXPECT_FALSE(group->isVisibleTo(dialog));
            }
        for (QComboBox* box : dialog->findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(box->isVisibleTo(dialog));
        // The sample still shows its text.
        auto* sample = dialog->findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
        ASSERT_NE(sample, nullptr);
        EXPECT_GE(sample->height(), sample->fontMetrics().height());
        dialog->reject();
    });
    Choose(MenuItemId::Options_FontLog, [&](QFontDialog* dialog) {
        EXPECT_EQ(dialog->currentFont().family(), QFontInfo(LogPane()->font()).family());
        dialog->reject();
    });
}

TEST_F(FontCommands, ApplyAndOkSetTheFontCancelKeepsIt) {
    const QFont before = editor->EditorFont();
    const QFont applied = Larger(before, 4), browsed = Larger(before, 8);

    // Browsing and Cancel: no change.
    Choose(MenuItemId::Options_ScriptFont, [&](QFontDialog* dialog) {
        dialog->setCurrentFont(browsed);
        EXPECT_EQ(editor->EditorFont(), before);
        dialog->reject();
    });
    EXPECT_EQ(editor->EditorFont(), before);

    // Apply sets the font at once; a later Cancel keeps it.
    Choose(MenuItemId::Options_ScriptFont, [&](QFontDialog* dialog) {
        dialog->setCurrentFont(applied);
        Apply(dialog);
        EXPECT_EQ(editor->EditorFont().pointSize(), applied.pointSize());
        dialog->setCurrentFont(browsed);
        dialog->reject();
    });
    EXPECT_EQ(editor->EditorFont().pointSize(), applied.pointSize());

    // OK sets it.
    Choose(MenuItemId::Options_ScriptFont, [&](QFontDialog* dialog) {
        dialog->setCurrentFont(browsed);
        dialog->accept();
    });
    EXPECT_EQ(editor->EditorFont().pointSize(), browsed.pointSize());
}

// Apply in the log font's dialog changes the log pane only, also after
// the script font's dialog was open.
TEST_F(FontCommands, EachDialogAppliesToItsOwnPane) {
    const QFont editorFont = editor->EditorFont(), logFont = LogPane()->font();
    Choose(MenuItemId::Options_ScriptFont, [](QFontDialog* dialog) { dialog->reject(); });
    Choose(MenuItemId::Options_FontLog, [&](QFontDialog* dialog) {
        dialog->setCurrentFont(Larger(logFont, 6));
        Apply(dialog);
        dialog->reject();
    });
    EXPECT_EQ(LogPane()->font().pointSize(), logFont.pointSize() + 6);
    EXPECT_EQ(editor->EditorFont(), editorFont);
}
}  // namespace
