// The settings file: INI text of "[Section]" headers and "Key=Value" lines.
// Section and key names compare without regard to ASCII case; lines that
// are neither (comments, blanks, junk) are kept as they are when the file
// is written back. Booleans are written as "1" and "0" and read as false
// for "0" or "false", true for any other non-empty value.
//
// Every write rewrites the whole file (atomically, so a failed write leaves
// the old file). The file is outside input: only a regular file is read,
// and at most MaxSettingsFileSize bytes; a file that cannot be read or
// written is reported by the caller and never stops the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SettingsFile {
public:
    explicit SettingsFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    // Reads the file. A missing file is an empty one (true). False with a
    // reason in error for a file that exists but cannot be used; the
    // settings are empty then, and writing is refused so that such a file
    // is never overwritten.
    bool Load(std::string& error);
    // Creates an empty file when none exists. False with a reason when
    // that fails.
    bool CreateIfMissing(std::string& error);

    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;

    // Each sets the value and rewrites the file; false with a reason in
    // error when the file could not be written (the value is kept in
    // memory all the same).
    bool WriteBool(const std::string& section, const std::string& key, bool value, std::string& error);
    bool WriteInteger(const std::string& section, const std::string& key, int32_t value, std::string& error);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                     std::string& error);

    // The file's text as it would be written.
    std::string Text() const;

private:
    struct Line {
        std::string section;  // the section this line belongs to
        std::string key;      // empty for headers and other lines
        std::string text;     // the whole line as written
        bool header = false;
    };
    const Line* Find(const std::string& section, const std::string& key) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    bool Save(std::string& error);

    std::string fileName_;
    std::vector<Line> lines_;
    bool refused_ = false;
};
