#include "core/message_sink.h"

#include <csignal>

bool LevelChanged = false;
bool Processing = false;
bool ConsoleMode = false;
int OutputMessLevel = 2;

namespace {
MessageLog* attachedLog = nullptr;
std::FILE* consoleStream = nullptr;
bool consoleFailed = false;
bool sigpipeIgnored = false;

void writeConsole(std::string_view text) {
    if (consoleFailed) return;
    if (!sigpipeIgnored) {
        // A reader that goes away must not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        sigpipeIgnored = true;
    }
    std::FILE* out = consoleStream ? consoleStream : stdout;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fputc('\n', out) == EOF ||
        std::fflush(out) != 0)
        consoleFailed = true;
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
    if (level == 1 && Processing) level = 2;
    if (level > OutputMessLevel) return;
    std::string line(text);
    (attachedLog ? *attachedLog : static_cast<MessageLog&>(DefaultMessageLog())).AppendLine(line);
    if (ConsoleMode) writeConsole(text);
}

bool ConsoleOutputFailed() { return consoleFailed; }

void SetConsoleStream(std::FILE* stream) {
    consoleStream = stream;
    consoleFailed = false;
}
