// The window's input dialogs under Qt's offscreen platform: laid out in
// dialog units of the default font, and the answers they give.
#include "app/qt_input_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <string>
#include <vector>

#include "qt_test_support.h"

namespace {
QRect Rect(const DialogRect& r) { return QRect(r.left, r.top, r.width, r.height); }

template <class W> W* Part(QWidget* dialog, const char* name) { return dialog->findChild<W*>(name); }

// Checks that the dialog's widgets stand where the layout puts them.
void ExpectLaidOut(QWidget* dialog, const InputDialogLayout& layout) {
    EXPECT_EQ(dialog->size(), QSize(layout.clientWidth, layout.clientHeight));
    auto* label = Part<QLabel>(dialog, "InputPrompt");
    EXPECT_EQ(label != nullptr, layout.hasLabel);
    if (label && layout.hasLabel) {
        EXPECT_EQ(label->geometry(), Rect(layout.label));
    }
    auto* ok = Part<QPushButton>(dialog, "InputOk");
    auto* cancel = Part<QPushButton>(dialog, "InputCancel");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(Part<QWidget>(dialog, "InputField")->geometry(), Rect(layout.field));
    EXPECT_EQ(ok->geometry(), Rect(layout.ok));
    EXPECT_EQ(cancel->geometry(), Rect(layout.cancel));
    EXPECT_TRUE(ok->isDefault());
    // Tab order: the field (and its own parts), OK, Cancel.
    QWidget* next = Part<QWidget>(dialog, "InputField")->nextInFocusChain();
    while (next != ok && next != cancel && next != dialog) next = next->nextInFocusChain();
    EXPECT_EQ(next, ok);
    EXPECT_EQ(ok->nextInFocusChain(), cancel);
}

class InputDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        view = MakeView();
        ASSERT_NE(view, nullptr);
        units = InputForm::MeasureUnits();
    }
    std::unique_ptr<MainView> view;
    CharSize units{};
};

TEST_F(InputDialogs, UnitsComeFromTheDefaultFont) {
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(units.cx, metrics.horizontalAdvance(QString::fromLatin1(DialogUnitSample)) / 52);
    EXPECT_EQ(units.cy, metrics.height());
    EXPECT_GT(units.cx, 0);
}

// The spin edit gets min, then max, then the value, so the bounds apply to
// the value; its text is selected for typing over.
TEST_F(InputDialogs, InputIntIsLaidOutAndBoundsTheValue) {
    DialogAnswers answers;
    answers.Then([&](QWidget* w) {
        ExpectLaidOut(w, LayoutInputDialog(units, 7));
        EXPECT_EQ(w->windowTitle(), "Caption");
        EXPECT_EQ(Part<QLabel>(w, "InputPrompt")->text(), "Number:");
        auto* spin = Part<QSpinBox>(w, "InputField");
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 100);
        EXPECT_EQ(spin->value(), 100);
        EXPECT_EQ(spin->findChild<QLineEdit*>()->selectedText(), "100");
        spin->setValue(42);
        Part<QPushButton>(w, "InputOk")->click();
    });
    int32_t value = 150;
    EXPECT_TRUE(view->InputInt("Caption", "Number:", value, 1, 100));
    EXPECT_EQ(value, 42);

    // Cancel keeps the value; an empty prompt has no label and the same
    // size; reversed bounds bound nothing.
    answers.Then([&](QWidget* w) {
        ExpectLaidOut(w, LayoutInputDialog(units, 0));
        EXPECT_EQ(Part<QSpinBox>(w, "InputField")->value(), 150);
        Part<QPushButton>(w, "InputCancel")->click();
    });
    value = 150;
    EXPECT_FALSE(view->InputInt("Caption", "", value, 10, 1));
    EXPECT_EQ(value, 150);
}

TEST_F(InputDialogs, InputBoolHasTheCheckBoxAndNoLabel) {
    DialogAnswers answers;
    answers.Then([&](QWidget* w) {
        ExpectLaidOut(w, LayoutInputDialog(units, 0));
        auto* box = Part<QCheckBox>(w, "InputField");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Check me");
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        Part<QPushButton>(w, "InputOk")->click();
    });
    bool value = true;
    EXPECT_TRUE(view->InputBool("Caption", "Check me", value));
    EXPECT_FALSE(value);
    answers.Then([](QWidget* w) {
        Part<QCheckBox>(w, "InputField")->setChecked(true);
        Part<QPushButton>(w, "InputCancel")->click();
    });
    EXPECT_FALSE(view->InputBool("Caption", "Check me", value));
    EXPECT_FALSE(value);
}

// A prompt or check box caption wider than the form widens it instead of
// being cut off.
TEST_F(InputDialogs, ALongPromptWidensTheForm) {
    const std::string prompt = "Which way should the rocks fall in the levels of this set, counted from the start?";
    auto fits = [&](QWidget* w, QWidget* text) {
        EXPECT_GT(w->width(), LayoutInputDialog(units, 0).clientWidth);
        EXPECT_LE(text->x() + text->sizeHint().width(), w->width() - text->x());
        EXPECT_GE(text->width(), text->sizeHint().width());
        w->close();
    };
    DialogAnswers answers;
    answers.Then([&](QWidget* w) { fits(w, Part<QLabel>(w, "InputPrompt")); })
        .Then([&](QWidget* w) { fits(w, Part<QCheckBox>(w, "InputField")); });
    int32_t value = 0;
    EXPECT_FALSE(view->InputInt("Caption", prompt, value, 0, 9));
    bool checked = false;
    EXPECT_FALSE(view->InputBool("Caption", prompt, checked));
}

// The combo box lists the items and starts with the value; an item or
// the untouched value comes back as its own bytes, a typed text as typed.
TEST_F(InputDialogs, InputChoiceOffersTheItemsAndTakesAnyText) {
    const std::vector<std::string> items = {"north", "caf\xe9", "south"};
    struct Case {
        std::function<void(QComboBox*)> act;
        std::string expected;
    };
    const Case cases[] = {
        {[](QComboBox* box) { box->setCurrentIndex(1); }, "caf\xe9"},
        {[](QComboBox* box) { box->setEditText("west"); }, "west"},
        {[](QComboBox*) {}, "start \xff"},
    };
    for (const Case& c : cases) {
        DialogAnswers answers;
        answers.Then([&](QWidget* w) {
            ExpectLaidOut(w, LayoutInputDialog(units, 6));
            auto* box = Part<QComboBox>(w, "InputField");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isEditable());
            ASSERT_EQ(box->count(), 3);
            EXPECT_EQ(box->itemText(1), QString::fromUtf8("caf\xc3\xa9"));
            EXPECT_EQ(box->currentText(), QString::fromUtf8("start \xc3\xbf"));
            EXPECT_EQ(box->lineEdit()->maxLength(), 255);
            c.act(box);
            Part<QPushButton>(w, "InputOk")->click();
        });
        std::string value = "start \xff";
        EXPECT_TRUE(view->InputChoice("Caption", "Where?", value, items));
        EXPECT_EQ(value, c.expected);
    }

    DialogAnswers answers;
    answers.Then([](QWidget* w) {
        Part<QComboBox>(w, "InputField")->setEditText("west");
        Part<QPushButton>(w, "InputCancel")->click();
    });
    std::string value = "north";
    EXPECT_FALSE(view->InputChoice("Caption", "Where?", value, items));
    EXPECT_EQ(value, "north");
}

// The window logic hands InputChoice to the window.
TEST_F(QtWindow, InputChoiceReachesTheWindow) {
    DialogAnswers answers;
    answers.Then([](QWidget* w) {
        Part<QComboBox>(w, "InputField")->setCurrentIndex(1);
        Part<QPushButton>(w, "InputOk")->click();
    });
    std::string value = "north";
    EXPECT_TRUE(main->InputChoice("Caption", "Where?", value, {"north", "south"}));
    EXPECT_EQ(value, "south");
}
}  // namespace
