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
// This module knows nothing of the window: the shell attaches its log
// through MessageLog; until then (and in tests) the lines are kept in a
// plain list.
//
// WriteMess never raises: running out of memory while a message is logged
// (often while the program reports that memory ran out) costs at most the
// in-memory copy of that line; standard output and a log that writes its
// lines out still get it.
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
    // Called instead of AppendLine when memory ran out before the line
    // could be handed over (or while AppendLine stored it). A log that
    // writes its lines out writes this one all the same, without
    // allocating.
    virtual void AppendUnstoredLine(std::string_view) {}
};

// The default log: a list of lines.
class LineLog : public MessageLog {
public:
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

void WriteMess(std::string_view text, int level);
// Appends text to the log alone, whatever the threshold and without the
// standard-output copy: for what the batch already showed on standard
// output another way (the prompts of the input dialogs and their answers).
void AppendToLog(std::string_view text);

// Attaches the log that WriteMess appends to (nullptr: the built-in list).
// Returns the log attached before.
MessageLog* SetMessageLog(MessageLog* log);
// The built-in list, used while no other log is attached.
LineLog& DefaultMessageLog();

// Standard output in console mode, written line by line without
// buffering. A write that fails (a closed pipe, a full disk) stops further
// writes to standard output for the rest of the run instead of ending the
// program; the log keeps every line.
bool ConsoleOutputFailed();
// For tests: where console output goes (nullptr: standard output), and a
// fresh start after a failure.
void SetConsoleStream(std::FILE* stream);

// ---- Output held back ----
// A batch whose saves are flushed in groups holds its output back until the
// saves it follows are on the disk (app/save_pipeline.h). While a hold is
// attached, every line that WriteMess and AppendToLog would write (past the
// threshold) is offered to it first; it writes the lines it kept later, in
// order, with WriteHeldLine.
class OutputHold {
public:
    virtual ~OutputHold() = default;
    // True when the hold keeps the line; false to have it written now. It
    // must not raise: memory running out while the line is kept lets it
    // out at once rather than lose it.
    virtual bool HoldLine(std::string_view text, bool console) = 0;
};
// Attaches the hold (nullptr: none); returns the one attached before.
OutputHold* SetOutputHold(OutputHold* hold);
// Writes a line held back: to the log and, when console, to standard output.
void WriteHeldLine(std::string_view text, bool console);
