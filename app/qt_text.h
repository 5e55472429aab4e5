// Where the program's 8-bit texts meet Qt's Unicode strings.
//
// The program keeps every text as the bytes it was given: scripts, level
// texts, messages, file names. On screen a text shows as UTF-8 when its
// bytes are valid UTF-8 and as Latin-1 otherwise, so that both a script
// written today and one from an 8-bit editor read right. Going back, a
// text shown as Latin-1 returns as Latin-1 as long as every character
// fits; anything else returns as UTF-8.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The text to show for bytes; latin1, when given, tells which reading
// was taken.
QString ToQt(std::string_view bytes, bool* latin1 = nullptr);
// The bytes for a text shown in the given reading.
std::string FromQt(const QString& text, bool latin1);

// File names go to and come from Qt's dialogs in the file system's own
// encoding, so a chosen name reaches the file system byte for byte.
QString FileNameToQt(const std::string& name);
std::string FileNameFromQt(const QString& name);

// Bytes shown in a Qt text field: gives the bytes back unchanged as long as
// the field shows what was set, and the edited text in the same reading
// once the user has changed it.
class ShownBytes {
public:
    // The text to put in the field.
    QString Set(const std::string& bytes);
    std::string Get(const QString& shown) const;

private:
    std::string bytes_;
    QString shown_;
    bool latin1_ = false;
};
