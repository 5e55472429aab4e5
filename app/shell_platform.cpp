/*
 * Answers the platform service calls by passing them on to the view and the settings of the TAMain
 * it was given, which therefore has to outlive it.
 */
#include "app/shell_platform.h"

#include <filesystem>

#include "app/main_window.h"

// previous_ is the last member, so main_ and programFile_ are already set when this object is
// installed.
ShellPlatform::ShellPlatform(TAMain& main, std::string programFile)
    : main_(main), programFile_(std::move(programFile)), previous_(InstallPlatformServices(this)) {}

// Nested instances have to go in reverse order of creation, or an outdated pointer is put back.
ShellPlatform::~ShellPlatform() { InstallPlatformServices(previous_); }

void ShellPlatform::ShowMessage(const std::string& text) { main_.View().ShowMessage(text); }
bool ShellPlatform::SelectDirectory(std::string& directory) { return main_.View().SelectDirectory(directory); }
int32_t ShellPlatform::AverageCharWidth(const FontSpec& font) { return main_.View().AverageCharWidth(font); }
Point ShellPlatform::MousePosition() { return main_.View().MousePosition(); }
void ShellPlatform::ProcessMessages() { main_.View().ProcessEvents(); }

std::string ShellPlatform::ReadSetting(const std::string& section, const std::string& key) {
    return main_.Settings().ReadString(section, key, "");
}

bool ShellPlatform::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
    return main_.WriteSettingValue(section, key, value);
}

std::string ShellPlatform::ExecutablePath() {
    std::string path = PlatformServices::ExecutablePath();
    if (!path.empty()) return path;
    // Started by a path: that names the file; a bare name was found on
    // the search path, which is not known here.
    if (programFile_.find('/') == std::string::npos) return {};
    // A relative name is resolved against the working directory at the time of this call. With
    // "/work" current, "./bin/../qm" gives "/work/qm"; a failure gives an empty string.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(programFile_, error);
    return error ? std::string() : absolute.lexically_normal().string();
}
