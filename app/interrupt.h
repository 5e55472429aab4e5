// Ctrl-C (SIGINT) and SIGTERM in batch runs. The first one stops the
// running script as the window's Stop does, before its next instruction;
// the batch then leaves the level being processed unsaved, writes no
// further level and ends with 128 + the signal's number (130, 143) after
// the log is complete. A second one ends the program at once: for a batch
// that does not come back (a script blocked on a full pipe, a stuck
// prompt), with the log complete up to then, since it is written line by
// line.
#pragma once

#include "app/script_runner.h"

// Installs the handlers for as long as the batch runs; the runner is the
// one whose script a signal stops.
class BatchInterrupts {
public:
    explicit BatchInterrupts(ScriptRunner& runner);
    ~BatchInterrupts();
    BatchInterrupts(const BatchInterrupts&) = delete;
    BatchInterrupts& operator=(const BatchInterrupts&) = delete;
};

// The signal that asked the running batch to stop, 0 while none did (and
// outside batches).
int PendingInterrupt();
// "SIGINT", "SIGTERM", or "signal N".
std::string SignalName(int signal);
