// The main window in Qt 6 Widgets: the MainView of TAMain. Texts show as
// UTF-8 when they are valid UTF-8 and as Latin-1 otherwise, and the bytes
// of scripts, file names and the caption come back as they were given
// wherever the person did not edit them (app/qt_text.h); file names reach
// the file system byte for byte.
#pragma once

#include <memory>

#include "app/main_view.h"

// Creates the application object (once) and the window, not yet shown.
// nullptr when no display can be reached (no DISPLAY or WAYLAND_DISPLAY
// and no QT_QPA_PLATFORM chosen): Qt would end the program instead.
std::unique_ptr<MainView> MakeQtView(int& argc, char** argv);

// For the view's test: the window and the menu actions of a view made by
// MakeQtView (its widgets carry the names of the window's components:
// "LevelFile", "ScriptFile", "ScriptMemo", "LogMemo").
class QMainWindow;
class QAction;
QMainWindow* QtViewWindow(MainView& view);
QAction* QtViewAction(MainView& view, MenuItemId id);
