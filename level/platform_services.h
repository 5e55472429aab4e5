// What the general utilities (general_utils.h) need of the platform the
// program runs on: a message box, the directory dialog, font metrics, the
// mouse, the window's event processing, the settings file and the
// program's own file. The level code knows no window, so the shell
// installs its services at start (app/shell_platform.h); until then, and in
// batch tools and tests without a shell, a default answers harmlessly:
// messages go to the message sink, dialogs are cancelled, the mouse is at
// 0, 0, characters are DefaultCharWidth pixels wide, nothing is pumped and
// no setting is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A point in pixels.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// A font as the utilities name it; an empty family and a size of 0 stand
// for the toolkit's default font and size.
struct FontSpec {
    std::string family;
    int32_t pointSize = 0;
    bool bold = false;
    bool italic = false;
};

// The width of a text console's character cell, the answer where no font
// can be measured.
inline constexpr int32_t DefaultCharWidth = 8;

// A list control as the utilities see it: its lines and the selected one.
class ListControl {
public:
    virtual ~ListControl() = default;
    virtual int32_t ItemCount() const = 0;
    virtual std::string ItemText(int32_t index) const = 0;
    // The selected line; -1 when none is selected.
    virtual int32_t ItemIndex() const = 0;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text);
    // The directory dialog; false when it was cancelled.
    virtual bool SelectDirectory(std::string& directory);
    // The average width in pixels of the letters A..Z and a..z.
    virtual int32_t AverageCharWidth(const FontSpec& font);
    // The mouse cursor's position on the screen.
    virtual Point MousePosition();
    // Lets the window handle the events that are waiting.
    virtual void ProcessMessages();
    // A value of the program's settings file ("" when there is none).
    virtual std::string ReadSetting(const std::string& section, const std::string& key);
    // False when the value could not be stored.
    virtual bool WriteSetting(const std::string& section, const std::string& key, const std::string& value);
    // The running program's file ("" when it cannot be found out).
    virtual std::string ExecutablePath();
    // The command-line parameters, without the program's name.
    virtual std::vector<std::string> CommandLineParameters();
};

// The services in use: the installed ones, else the default.
PlatformServices& Platform();
// Installs services (nullptr: the default again) and returns the ones
// installed before. The caller keeps them alive while they are installed.
PlatformServices* InstallPlatformServices(PlatformServices* services);
