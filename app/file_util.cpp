/*
 * Answers questions about paths through stat or lstat, converts text to and from lines, and takes
 * path names apart or builds them. The tests hold no state and ask the file system afresh on each
 * call, so an answer can be outdated by the time it is used. Writing runs one way: lines are
 * joined into one string, whose bytes go to the atomic writer.
 */
#include "app/file_util.h"

#include <sys/stat.h>

#include "core/atomic_file.h"

bool PathExists(const std::string& path) {
    struct stat st;
    // Any stat failure gives false, so a path behind an unsearchable directory looks the same as a
    // missing one.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool EntryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is stepped over as one end: "a\r\nb" gives "a" and "b", with no empty line
            // between.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

void WriteBytesToFile(const std::string& path, const std::string& bytes) {
    WriteFileAtomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void WriteLinesToFile(const std::string& path, const std::vector<std::string>& lines) {
    WriteBytesToFile(path, JoinLines(lines));
}

std::string ExtractFilePath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsLevelFileName(const std::string& path) {
    static constexpr std::string_view extension = ".level";
    // The size test comes first because the unsigned subtraction would wrap on a shorter name. The
    // match is case-sensitive, and ".level" alone passes.
    return path.size() >= extension.size() && path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

std::string LevelSetFileName(const std::string& dir, int number) {
    // No "/" is inserted between dir and the number.
    return dir + PadNumber(number, 3) + ".level";
}

std::string NoLevelFilesMessage(const std::string& dir) {
    return "No level file was found in " + dir + " (the files of a level set are named 000.level to 999.level)";
}
