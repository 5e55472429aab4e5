// Regular files only: opening and size-capped reading of the files the
// program works on whole (scripts, include files, settings, the log, the
// files scripts load into string lists and memory streams and open as file
// streams), never a FIFO, device or directory planted under the name.
#pragma once

#include <cstddef>
#include <string>

// Opens path with the open flags given (O_RDONLY, O_WRONLY | O_CREAT...;
// a file created gets 0666 less the umask), without blocking, so that a
// FIFO planted under the name cannot stall the program, and checks on the
// open descriptor that it is a regular file. -1 with a reason in error
// otherwise (and errno as the open left it, when the open failed). The
// descriptor is close-on-exec and still non-blocking.
int OpenRegularFile(const std::string& path, int flags, std::string& error);
// Reads a whole regular file of at most maxSize bytes into text. Returns
// false with a reason in error ("not a regular file", "larger than N
// bytes", the system's text) without touching text.
bool ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& error);
