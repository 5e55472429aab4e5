// The main window in Qt 6 Widgets: the MainView of TAMain. Texts cross
// into Qt as Latin-1 and back, so every byte of a script, a level name or
// a message survives the round trip.
#pragma once

#include <memory>

#include "app/main_view.h"

// Creates the application object (once) and the window, not yet shown.
// nullptr when no display can be reached (no DISPLAY or WAYLAND_DISPLAY
// and no QT_QPA_PLATFORM chosen): Qt would end the program instead.
std::unique_ptr<MainView> MakeQtView(int& argc, char** argv);

// For the view's test: the window and the menu actions of a view made by
// MakeQtView, and the state of the editor's highlighter.
class QMainWindow;
class QAction;
QMainWindow* QtViewWindow(MainView& view);
QAction* QtViewAction(MainView& view, MenuItemId id);
bool QtViewHighlighterAttached(MainView& view);
bool QtViewHighlighterEnabled(MainView& view);
