// The message sink through which the level code, the script API and the
// shell report, and the shell flags they share.
//
// WriteMess(text, level): level 0 is for errors, warnings and everything a
// script writes with Mess or Alert; 1 for information; 2 for information
// while a level set is processed. A level-1 message counts as level 2 while
// Processing is set. Messages above OutputMessLevel are dropped; the rest
// are appended to the attached log and, in console mode, written to
// standard output.
//
// This module knows nothing of the window: the shell attaches its log pane
// through MessageLog; until then (and in tests) the lines are kept in a
// plain list.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The level may differ from its file.
extern bool LevelChanged;
// A level set is being processed from the window.
extern bool Processing;
// Started with three command-line parameters: no window, messages on stdout.
extern bool ConsoleMode;
// Message threshold 0..2.
extern int OutputMessLevel;

// Where the log lines go.
class MessageLog {
public:
    virtual ~MessageLog() = default;
    virtual void AppendLine(const std::string& line) = 0;
};

// The default log: a list of lines.
class LineLog : public MessageLog {
public:
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

void WriteMess(std::string_view text, int level);

// Attaches the log that WriteMess appends to (nullptr: the built-in list).
// Returns the log attached before.
MessageLog* SetMessageLog(MessageLog* log);
// The built-in list, used while no other log is attached.
LineLog& DefaultMessageLog();

// Standard output in console mode. A write that fails (a closed pipe, a
// full disk) stops further writes to standard output for the rest of the
// run instead of ending the program; the log keeps every line.
bool ConsoleOutputFailed();
// For tests: where console output goes (nullptr: standard output), and a
// fresh start after a failure.
void SetConsoleStream(std::FILE* stream);
