/*
 * Holds an INI file in memory as a list of lines, each tagged with its section and, for an entry,
 * its key. Load fills lines_, the Read methods search it through Find, and the Write methods
 * change it through Set and then Save the whole list. Load has to come before the first write,
 * because Save puts out just what lines_ holds. A failed Load sets refused_, which blocks Save
 * until another Load succeeds.
 */
#include "app/settings_file.h"

#include "app/file_util.h"
#include "core/exceptions.h"
#include "core/ps_utils.h"

namespace {
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return AsciiUpperCase(a) == AsciiUpperCase(b); }
}  // namespace

bool SettingsFile::Load(std::string& error) {
    lines_.clear();
    refused_ = false;
    if (!PathExists(fileName_)) return true;
    std::string text;
    if (!ReadRegularFile(fileName_, MaxSettingsFileSize, text, error)) {
        refused_ = true;
        return false;
    }
    std::string section;
    for (const std::string& raw : SplitLines(text)) {
        Line line;
        line.text = raw;
        std::string t = Trim(raw);
        // The size test comes first because front and back are undefined on an empty string. "[
        // Paths ]" opens the section "Paths".
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            section = Trim(t.substr(1, t.size() - 2));
            line.header = true;
        } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
            std::size_t eq = t.find('=');
            // The first "=" splits the line, so "a=b=c" has the key "a"; "=x" gets no key and is
            // kept as plain text.
            if (eq != std::string::npos && eq > 0) line.key = Trim(t.substr(0, eq));
        }
        // A header is tagged with the section it opens, which Set relies on; lines above the first
        // header have an empty section.
        line.section = section;
        lines_.push_back(std::move(line));
    }
    return true;
}

bool SettingsFile::CreateIfMissing(std::string& error) {
    if (PathExists(fileName_) || refused_) return true;
    try {
        WriteLinesToFile(fileName_, {});
        return true;
    } catch (const Exception& e) {
        error = e.Message();
        return false;
    }
}

// The first of several equal keys wins. The pointer refers into lines_, so it holds until Load or
// Set changes the list.
const SettingsFile::Line* SettingsFile::Find(const std::string& section, const std::string& key) const {
    for (const Line& line : lines_)
        if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key)) return &line;
    return nullptr;
}

std::string SettingsFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
    const Line* line = Find(section, key);
    if (!line) return def;
    // A line with a key has an "=" in its text, so eq is a valid position here.
    std::size_t eq = line->text.find('=');
    return Trim(line->text.substr(eq + 1));
}

bool SettingsFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // A missing key and an empty value both come back as "" and so both give def.
    std::string value = ReadString(section, key, "");
    if (value.empty()) return def;
    if (SameName(value, "false")) return false;
    // Just the first character decides: "01" reads as false, "no" as true.
    return value[0] != '0';
}

int32_t SettingsFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
    int32_t value;
    return TryTextToInteger(ReadString(section, key, ""), value) ? value : def;
}

void SettingsFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    std::string text = key + "=" + value;
    for (Line& line : lines_)
        if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key)) {
            // The whole line is replaced, so its old spacing and key spelling give way to the
            // caller's.
            line.text = text;
            return;
        }
    // After the last line of the section, or a new section at the end.
    std::size_t insertAt = lines_.size();
    bool found = false;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (SameName(lines_[i].section, section) && (lines_[i].header || found)) {
            found = true;
            // Blank lines do not move the insertion point: with "[A]", "x=1", "", "[B]", a new key
            // for A goes in at index 2, ahead of the blank line.
            if (!Trim(lines_[i].text).empty()) insertAt = i + 1;
        }
    if (!found) {
        Line header;
        header.section = section;
        header.text = "[" + section + "]";
        header.header = true;
        lines_.push_back(header);
        insertAt = lines_.size();
    }
    Line line;
    line.section = section;
    line.key = key;
    line.text = text;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

std::string SettingsFile::Text() const {
    std::vector<std::string> texts;
    for (const Line& line : lines_) texts.push_back(line.text);
    return JoinLines(texts);
}

bool SettingsFile::Save(std::string& error) {
    if (refused_) {
        error = "the file could not be read, so it is not overwritten";
        return false;
    }
    std::vector<std::string> texts;
    for (const Line& line : lines_) texts.push_back(line.text);
    try {
        WriteLinesToFile(fileName_, texts);
        return true;
    } catch (const Exception& e) {
        error = e.Message();
        return false;
    }
}

bool SettingsFile::WriteString(const std::string& section, const std::string& key, const std::string& value,
                               std::string& error) {
    Set(section, key, value);
    return Save(error);
}

bool SettingsFile::WriteBool(const std::string& section, const std::string& key, bool value, std::string& error) {
    return WriteString(section, key, value ? "1" : "0", error);
}

bool SettingsFile::WriteInteger(const std::string& section, const std::string& key, int32_t value,
                                std::string& error) {
    return WriteString(section, key, std::to_string(value), error);
}
