// Writing to a file descriptor without the C library's buffering: the
// shell's log file, standard output in batch runs and the level writer
// use it, so that a line is on its way the moment it is written and
// nothing is left in a buffer when the program ends abruptly.
#pragma once

#include <string_view>

// Writes first and then second (which may be empty) with as few system
// calls as the descriptor allows: one for the whole when it takes it.
// Writes cut short by a signal or by a full pipe go on where they
// stopped. False (errno set) when a write fails or makes no progress.
// Allocates nothing, so it also serves when memory has run out.
bool WriteFully(int fd, std::string_view first, std::string_view second = {});
