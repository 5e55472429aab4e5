// What a running script does outside the program (opening, reading or
// writing a file, loading a level, asking the user) first passes a fence:
// the code that does it calls PassSaveFence. The shell sets the fence while
// a batch flushes its saves in groups (app/save_pipeline.h), to finish the
// saves still in flight first.
#pragma once

#include <functional>

// Sets the fence (an empty function: none).
void SetSaveFence(std::function<void()> fence);
// Calls the fence when one is set.
void PassSaveFence();
