// The entry point of the window module (quillmark-window.so), which the
// quillmark executable loads only when a window is asked for.
#include "app/qt_view.h"

extern "C" MainView* QuillmarkMakeWindowView(int* argc, char** argv) { return MakeQtView(*argc, argv).release(); }
