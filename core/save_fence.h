// What a running script does outside the program (opening, reading or
// writing a file, asking the user) first passes a fence. A batch that
// flushes its saves in groups sets the fence to a function that finishes
// the saves still in flight and lets their messages out, so that the script
// finds every file, and the user every message, as it would had each save
// been flushed on its own. The fence is passed only while a script runs
// (SaveFenceArmed); the shell's own reading (the next level, include files)
// does not wait for the saves.
#pragma once

#include <functional>

// Sets the fence (an empty function: none).
void SetSaveFence(std::function<void()> fence);
// Calls the fence when one is set and a script runs. A fence passed while
// the fence itself runs is not entered again.
void PassSaveFence();

// While it lives, a script runs: PassSaveFence calls the fence.
class SaveFenceArmed {
public:
    SaveFenceArmed();
    ~SaveFenceArmed();
    SaveFenceArmed(const SaveFenceArmed&) = delete;
    SaveFenceArmed& operator=(const SaveFenceArmed&) = delete;
};
