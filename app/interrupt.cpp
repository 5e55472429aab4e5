#include "app/interrupt.h"

#include <cerrno>
#include <csignal>
#include <iterator>
#include <string>
#include <unistd.h>

#include "app/console_view.h"
#include "core/fd_write.h"

namespace {
constexpr int HandledSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t pendingSignal = 0;
ScriptRunner* volatile activeRunner = nullptr;
struct sigaction previous[std::size(HandledSignals)];

void OnSignal(int signal) {
    const int savedErrno = errno;
    if (pendingSignal != 0) {
        RestoreConsoleEcho();
        WriteFully(STDERR_FILENO, "quillmark: interrupted again, ending at once\n");
        ::_exit(128 + signal);
    }
    pendingSignal = signal;
    if (ScriptRunner* runner = activeRunner) runner->RequestStop();
    errno = savedErrno;
}
}  // namespace

BatchInterrupts::BatchInterrupts(ScriptRunner& runner) {
    activeRunner = &runner;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : HandledSignals) sigaddset(&action.sa_mask, s);
    // No SA_RESTART: a prompt waiting for standard input ends at once
    // (as Cancel) instead of waiting on; the shell's own writes go on
    // where a signal cut them short.
    action.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i) sigaction(HandledSignals[i], &action, &previous[i]);
}

BatchInterrupts::~BatchInterrupts() {
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i) sigaction(HandledSignals[i], &previous[i], nullptr);
    activeRunner = nullptr;
    pendingSignal = 0;  // the batch has dealt with it
}

int PendingInterrupt() { return pendingSignal; }

std::string SignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal);
    }
}
