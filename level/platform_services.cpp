#include "level/platform_services.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

#include "core/message_sink.h"

namespace {
// The command line is read from the process's own record of it; longer
// ones than this are cut (the system allows far less per parameter).
constexpr std::size_t MaxCommandLine = 1u << 20;

PlatformServices defaultServices;
PlatformServices* installed = nullptr;
}  // namespace

void PlatformServices::ShowMessage(const std::string& text) { WriteMess(text, 0); }
bool PlatformServices::SelectDirectory(std::string&) { return false; }
int32_t PlatformServices::AverageCharWidth(const FontSpec&) { return DefaultCharWidth; }
Point PlatformServices::MousePosition() { return {}; }
void PlatformServices::ProcessMessages() {}
std::string PlatformServices::ReadSetting(const std::string&, const std::string&) { return {}; }
bool PlatformServices::WriteSetting(const std::string&, const std::string&, const std::string&) { return false; }

std::string PlatformServices::ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return {};
    return std::string(path, static_cast<size_t>(n));
}

std::vector<std::string> PlatformServices::CommandLineParameters() {
    // NUL-separated parameters, the program's name first. /proc reports
    // no size for it, so it is read to its end.
    std::vector<std::string> params;
    std::FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (!f) return params;
    std::string text;
    char buffer[4096];
    size_t n;
    while (text.size() < MaxCommandLine && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        if (!first) params.emplace_back(text, start, end - start);
        first = false;
        start = end + 1;
    }
    return params;
}

PlatformServices& Platform() { return installed ? *installed : defaultServices; }

PlatformServices* InstallPlatformServices(PlatformServices* services) {
    PlatformServices* previous = installed;
    installed = services;
    return previous;
}
