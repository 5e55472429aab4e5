/*
 * Asks for one value in a modal form: each Ask function builds an InputForm on the stack, gives
 * one field its starting value and writes the caller's variable only after OK. The constructor
 * takes the layout from the measured font units and the prompt's length, Fit then widens it for
 * the label and the field, and Ask fixes the window size once both are placed.
 */
#include "app/qt_input_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <limits>

namespace {
QRect ToRect(const DialogRect& r) { return QRect(r.left, r.top, r.width, r.height); }
}  // namespace

CharSize InputForm::MeasureUnits() {
    const QFontMetrics metrics(QApplication::font());
    return DialogUnits(metrics.horizontalAdvance(QString::fromLatin1(DialogUnitSample)), metrics.height());
}

InputForm::InputForm(QWidget* parent, const QString& caption, const QString& prompt)
    : QDialog(parent), layout_(LayoutInputDialog(MeasureUnits(), static_cast<std::size_t>(prompt.size()))) {
    setWindowTitle(caption);
    if (layout_.hasLabel) {
        auto* label = new QLabel(prompt, this);
        label->setObjectName("InputPrompt");
        Fit(label, layout_.label);
    }
}

// The left margin is repeated on the right: at left 8 with 150 pixels needed, the form becomes at
// least 8 + 150 + 8 = 166 wide. It must run before setFixedSize reads clientWidth.
void InputForm::Fit(QWidget* widget, const DialogRect& place) {
    const int needed = widget->sizeHint().width();
    widget->setGeometry(place.left, place.top, std::max(place.width, needed), place.height);
    layout_.clientWidth = std::max(layout_.clientWidth, place.left + needed + place.left);
}

// The form takes ownership of the field, which callers create without a parent. They can still
// read it after this returns, because their form lives until they return themselves.
bool InputForm::Ask(QWidget* field) {
    // Made in tab order: the field, OK, Cancel.
    field->setParent(this);
    field->setObjectName("InputField");
    Fit(field, layout_.field);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setObjectName("InputOk");
    cancel->setObjectName("InputCancel");
    ok->setGeometry(ToRect(layout_.ok));
    cancel->setGeometry(ToRect(layout_.cancel));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(layout_.clientWidth, layout_.clientHeight);
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
    field->setFocus();
    return exec() == QDialog::Accepted;
}

bool AskInt(QWidget* parent, const QString& caption, const QString& prompt, int32_t& value, int32_t min,
            int32_t max) {
    InputForm form(parent, caption, prompt);
    auto* spin = new QSpinBox;
    // A new spin box holds only 0 to 99, so the range goes in before the value; otherwise a start
    // of 500 would be cut to 99.
    if (min <= max) spin->setRange(min, max);
    else spin->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    spin->setValue(value);
    spin->setSingleStep(1);
    spin->selectAll();
    if (!form.Ask(spin)) return false;
    // Turns typed text that is still pending into the value before it is read.
    spin->interpretText();
    value = spin->value();
    return true;
}

bool AskBool(QWidget* parent, const QString& caption, const QString& prompt, bool& value) {
    InputForm form(parent, caption, QString());
    auto* box = new QCheckBox(prompt);
    box->setChecked(value);
    if (!form.Ask(box)) return false;
    value = box->isChecked();
    return true;
}

bool AskChoice(QWidget* parent, const QString& caption, const QString& prompt, QString& text,
               const QStringList& items) {
    InputForm form(parent, caption, prompt);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Long items widen the list when it drops down, not the form.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->addItems(items);
    // Set before the starting text goes in, so that text is held to the limit too.
    combo->lineEdit()->setMaxLength(static_cast<int>(MaxChoiceLength));
    // The list marks the value when it is one of the items.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Comes after setCurrentIndex, which replaces the edit text and clears it for index -1; in the
    // other order a value outside the list would be lost.
    combo->setEditText(text);
    if (!form.Ask(combo)) return false;
    text = combo->currentText();
    return true;
}
