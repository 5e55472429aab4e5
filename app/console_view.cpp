#include "app/console_view.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <termios.h>
#include <unistd.h>

#include "app/file_util.h"
#include "app/interrupt.h"
#include "core/fd_write.h"
#include "core/message_sink.h"
#include "core/ps_utils.h"
#include "script/host/script_input.h"

namespace {
// Input lines longer than this are cut: an answer is a number, a yes or
// no, or one line of text.
constexpr std::size_t MaxInputLine = 64 * 1024;
constexpr const char* MaskedText = "***";

// The terminal settings from before a masked question switched the echo
// off; a signal handler puts them back.
termios echoTermios;
int echoFd = -1;
volatile std::sig_atomic_t echoOff = 0;

// Echo off on a terminal for as long as it lives.
class NoEcho {
public:
    explicit NoEcho(int fd) {
        if (!::isatty(fd) || ::tcgetattr(fd, &echoTermios) != 0) return;
        termios quiet = echoTermios;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        echoFd = fd;
        echoOff = 1;
        if (::tcsetattr(fd, TCSANOW, &quiet) != 0) echoOff = 0;
    }
    ~NoEcho() { RestoreConsoleEcho(); }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;
};
}  // namespace

void RestoreConsoleEcho() noexcept {
    if (!echoOff) return;
    echoOff = 0;
    ::tcsetattr(echoFd, TCSANOW, &echoTermios);
}

void ConsoleView::Write(const std::string& text) {
    std::fflush(out_);
    WriteFully(fileno(out_), text);
}

bool ConsoleView::ReadLine(std::string& line, bool& lineEnd) {
    line.clear();
    lineEnd = false;
    bool any = false;
    for (;;) {
        int c = std::fgetc(in_);
        if (c == EOF) {
            // A signal that stops the batch ends the question; any other
            // interruption is read through.
            if (std::ferror(in_) && errno == EINTR && !PendingInterrupt()) {
                std::clearerr(in_);
                continue;
            }
            break;
        }
        any = true;
        if (c == '\n') {
            lineEnd = true;
            break;
        }
        if (line.size() < MaxInputLine) line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any && !PendingInterrupt();
}

bool ConsoleView::Ask(const std::string& question, bool masked, std::string& answer) {
    Write(question);
    const int inFd = fileno(in_);
    bool lineEnd = false;
    bool answered;
    {
        std::optional<NoEcho> quiet;
        if (masked) quiet.emplace(inFd);
        answered = ReadLine(answer, lineEnd);
    }
    // A terminal that echoes has shown the answer and its line end;
    // elsewhere the answer is shown here, so that standard output reads
    // like the exchange it was.
    const bool echoed = !masked && lineEnd && ::isatty(inFd) && ::isatty(fileno(out_));
    std::string shown;
    if (answered) shown = masked && !answer.empty() ? MaskedText : answer;
    if (!echoed) Write(shown + "\n");
    AppendToLog(question + (answered ? shown : std::string("(cancelled)")));
    return answered;
}

void ConsoleView::Refuse(const std::string& reason) {
    Write(reason + "\n");
    AppendToLog(reason);
}

void ConsoleView::ShowMessage(const std::string& text) { Write(text + "\n"); }

ModalResult ConsoleView::MessageDlg(const std::string& text, DialogType, DialogButtons buttons) {
    Write(text + "\n");
    switch (buttons) {
    case DialogButtons::Ok: return ModalResult::Ok;
    case DialogButtons::OkCancel: return ModalResult::Cancel;
    default: return ModalResult::No;
    }
}

bool ConsoleView::InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                             std::string& value) {
    std::string shownValue = maskInput && !value.empty() ? MaskedText : value;
    std::string line;
    if (!Ask(caption + ": " + prompt + " [" + shownValue + "] ", maskInput, line)) return false;
    if (!line.empty()) value = line;
    return true;
}

bool ConsoleView::InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                           int32_t max) {
    // Like the dialog's spin edit, the bounds apply to the value it starts
    // with; an answer outside them is refused, not brought into range.
    // Bounds given the wrong way round do not apply.
    const bool bounded = min <= max;
    const int32_t start = bounded ? std::clamp(value, min, max) : value;
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    const std::string wanted =
        bounded ? "please answer with a number from " + std::to_string(min) + " to " + std::to_string(max)
                : "please answer with a whole number";
    for (;;) {
        std::string line;
        if (!Ask(caption + ": " + prompt + " (" + range + ") [" + std::to_string(start) + "] ", false, line))
            return false;
        int32_t n = start;
        if (!line.empty() && !TryTextToInteger(line, n)) {
            Refuse("Not a whole number: " + wanted);
            continue;
        }
        if (bounded && (n < min || n > max)) {
            Refuse("Out of range: " + wanted);
            continue;
        }
        value = n;
        return true;
    }
}

bool ConsoleView::SelectDirectory(std::string& directory) {
    const std::string start = directory.empty() ? levelDialogDir : directory;
    for (;;) {
        std::string line;
        if (!Ask(std::string(DirDialogTitle) + ": Directory [" + start + "] ", false, line)) return false;
        const std::string chosen = line.empty() ? start : line;
        if (chosen.empty()) {
            Refuse("Please answer with a directory");
        } else if (!IsDirectory(chosen)) {
            Refuse("Not a directory: " + chosen);
        } else {
            directory = chosen;
            return true;
        }
    }
}

bool ConsoleView::InputBool(const std::string& caption, const std::string& prompt, bool& value) {
    for (;;) {
        std::string line;
        if (!Ask(caption + ": " + prompt + " (y/n) [" + (value ? "y" : "n") + "] ", false, line)) return false;
        std::string answer = AsciiLowerCase(line);
        if (answer.empty()) return true;
        if (answer == "y" || answer == "yes" || answer == "1" || answer == "true") {
            value = true;
            return true;
        }
        if (answer == "n" || answer == "no" || answer == "0" || answer == "false") {
            value = false;
            return true;
        }
        Refuse("Please answer y (yes) or n (no)");
    }
}

bool ConsoleView::InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                              const std::vector<std::string>& items) {
    std::string question = caption + ": " + prompt;
    if (!items.empty()) {
        question += " (";
        for (std::size_t i = 0; i < items.size(); ++i) question += (i ? "|" : "") + items[i];
        question += ")";
    }
    question += " [" + value + "] ";
    for (;;) {
        std::string line;
        if (!Ask(question, false, line)) return false;
        // The window's combo box holds no more than this either.
        if (line.empty()) line = value.substr(0, MaxChoiceLength);
        if (line.size() > MaxChoiceLength) {
            Refuse("Please answer with at most " + std::to_string(MaxChoiceLength) + " characters");
            continue;
        }
        value = line;
        return true;
    }
}
