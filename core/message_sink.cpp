/*
 * Lines from WriteMess, past its threshold, and from AppendToLog meet in appendLine, which offers
 * them to the attached hold and otherwise writes them at once. WriteHeldLine goes round the hold,
 * so a line being released is not kept a second time. The log, hold and stream pointers are
 * borrowed.
 */
#include "core/message_sink.h"

#include <csignal>
#include <new>

#include "core/fd_write.h"

bool LevelChanged = false;
bool Processing = false;
bool ConsoleMode = false;
int OutputMessLevel = 2;

namespace {
MessageLog* attachedLog = nullptr;
std::FILE* consoleStream = nullptr;
bool consoleFailed = false;
bool sigpipeIgnored = false;

// Resolved at write time, so a held line goes to whichever log is attached when it is released.
MessageLog& currentLog() { return attachedLog ? *attachedLog : DefaultMessageLog(); }

void appendLineNow(std::string_view text) {
    MessageLog& log = currentLog();
    try {
        // The copy itself may throw, so it is made inside the try.
        log.AppendLine(std::string(text));
    } catch (const std::bad_alloc&) {
        log.AppendUnstoredLine(text);
    }
}

void writeConsoleNow(std::string_view text) {
    if (consoleFailed) return;
    if (!sigpipeIgnored) {
        // A reader that goes away must not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        sigpipeIgnored = true;
    }
    std::FILE* out = consoleStream ? consoleStream : stdout;
    std::fflush(out);  // whatever went through the stream comes first
    if (!WriteFully(fileno(out), text, "\n")) consoleFailed = true;
}

OutputHold* attachedHold = nullptr;

void appendLine(std::string_view text, bool console) {
    if (attachedHold && attachedHold->HoldLine(text, console)) return;
    WriteHeldLine(text, console);
}
}  // namespace

LineLog& DefaultMessageLog() {
    static LineLog log;
    return log;
}

MessageLog* SetMessageLog(MessageLog* log) {
    MessageLog* old = attachedLog;
    attachedLog = log;
    return old;
}

void WriteMess(std::string_view text, int level) {
    // With OutputMessLevel 1 and Processing set, level 1 becomes 2 and is dropped.
    if (level == 1 && Processing) level = 2;
    if (level > OutputMessLevel) return;
    appendLine(text, ConsoleMode);
}

void AppendToLog(std::string_view text) { appendLine(text, false); }

bool ConsoleOutputFailed() { return consoleFailed; }

void SetConsoleStream(std::FILE* stream) {
    consoleStream = stream;
    consoleFailed = false;
}

OutputHold* SetOutputHold(OutputHold* hold) {
    OutputHold* old = attachedHold;
    attachedHold = hold;
    return old;
}

void WriteHeldLine(std::string_view text, bool console) {
    // The log comes first, so a failing console cannot cost it the line.
    appendLineNow(text);
    if (console) writeConsoleNow(text);
}
