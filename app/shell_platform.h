// The general utilities' platform services (level/platform_services.h) in
// the shell: message boxes, the directory dialog, font metrics, the mouse
// and event processing through the window's view (in a batch the console
// view: messages on standard output, the directory asked for on standard
// input); file ages in the settings file; the program's own file.
#pragma once

#include <string>

#include "level/platform_services.h"

class TAMain;

// Installed for as long as it lives; the services installed before come
// back when it goes.
class ShellPlatform : public PlatformServices {
public:
    // programFile: the program's name as it was started (command-line
    // parameter 0), for when the system cannot tell its file.
    ShellPlatform(TAMain& main, std::string programFile);
    ~ShellPlatform() override;
    ShellPlatform(const ShellPlatform&) = delete;
    ShellPlatform& operator=(const ShellPlatform&) = delete;

    void ShowMessage(const std::string& text) override;
    bool SelectDirectory(std::string& directory) override;
    int32_t AverageCharWidth(const FontSpec& font) override;
    Point MousePosition() override;
    void ProcessMessages() override;
    std::string ReadSetting(const std::string& section, const std::string& key) override;
    // Refused in a batch, which only reads the settings.
    bool WriteSetting(const std::string& section, const std::string& key, const std::string& value) override;
    std::string ExecutablePath() override;

private:
    TAMain& main_;
    std::string programFile_;
    PlatformServices* previous_;
};
