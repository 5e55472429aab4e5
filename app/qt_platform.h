// The screen services of the general utilities on Qt: font metrics, the
// mouse cursor, and the list control type of the Qt view.
#pragma once

#include "level/platform_services.h"

class QListWidget;

// The average width of the letters A..Z and a..z in the font (the
// application's default font where the font given leaves family or size
// open).
int32_t QtAverageCharWidth(const FontSpec& font);
// The mouse cursor on the screen.
Point QtMousePosition();

// A list widget as the utilities' list control: its lines (as UTF-8, the
// reading ToQt gives texts that are valid UTF-8), and the current line
// while it is selected.
class QtListControl : public ListControl {
public:
    explicit QtListControl(const QListWidget& list) : list_(list) {}
    int32_t ItemCount() const override;
    std::string ItemText(int32_t index) const override;
    int32_t ItemIndex() const override;

private:
    const QListWidget& list_;
};
