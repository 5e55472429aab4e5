// The window's input dialogs for scripts (InputInt, InputBool) and host
// programs (InputChoice): a fixed-size form laid out in dialog units of
// the toolkit's default font (LayoutInputDialog), centred on the screen,
// with the prompt's label, one field, OK (the default button) and Cancel.
// A prompt or a check box caption wider than its place widens the form,
// so that it is never cut off.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "script/host/script_input.h"

class InputForm : public QDialog {
public:
    // The measured dialog units of the toolkit's default font.
    static CharSize MeasureUnits();

    InputForm(QWidget* parent, const QString& caption, const QString& prompt);
    // Puts field in its place (the tab order is field, OK, Cancel), shows
    // the form modally and tells whether it was confirmed with OK.
    bool Ask(QWidget* field);

private:
    // Puts widget in its place, widened to the width its text needs, and
    // widens the form to show that width.
    void Fit(QWidget* widget, const DialogRect& place);

    InputDialogLayout layout_;
};

// The spin edit: min, then max, then value, so the bounds apply to value;
// with min > max no bounds apply.
bool AskInt(QWidget* parent, const QString& caption, const QString& prompt, int32_t& value, int32_t min,
            int32_t max);
// The check box, whose caption is the prompt (the form has no label).
bool AskBool(QWidget* parent, const QString& caption, const QString& prompt, bool& value);
// The editable combo box (at most MaxChoiceLength characters) listing
// items and starting with text.
bool AskChoice(QWidget* parent, const QString& caption, const QString& prompt, QString& text,
               const QStringList& items);
