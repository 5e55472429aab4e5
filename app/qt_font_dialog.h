// The window's font dialog ("Select a font") for the script editor and the
// log pane: the font lists start on the pane's font and offer only fonts
// for Latin text (no writing-system choice, no effects such as underline).
// Nothing changes while the person browses: Apply sets the pane's font at
// once (the dialog stays open, and a later Cancel keeps what was applied),
// OK sets it and closes, Cancel closes without a further change.
#pragma once

#include <QFont>
#include <functional>

class QWidget;

// Runs the dialog; apply sets the pane's font. True when closed with OK.
bool ChooseFont(QWidget* parent, const QFont& start, const std::function<void(const QFont&)>& apply);
