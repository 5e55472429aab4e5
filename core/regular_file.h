// Regular files only: opening and size-capped reading of the files the
// program works on whole (scripts, include files, settings, the log, the
// files scripts load into string lists and memory streams and open as file
// streams), never a FIFO, device or directory planted under the name.
#pragma once

#include "core/memory_budget.h"

#include <cstddef>
#include <string>

// Who named the path. The program's own files need only be regular files.
// A file a script names is held to more: it may not be a file of one of
// the kernel's own file systems (proc, sys and their kin: a process's
// memory, the machine's settings), nor be named through a link that
// stands for an open descriptor (/proc/self/fd/N, and /dev/fd/N and
// /dev/stdout, which lead there), which would reach whatever file the
// program has open under that number. Both are judged on the file opened,
// so neither a link nor a file swapped in under the name gets past.
enum class PathFrom { Program, Script };

// Opens path with the open flags given (O_RDONLY, O_WRONLY | O_CREAT...;
// a file created gets 0666 less the umask), without blocking, so that a
// FIFO planted under the name cannot stall the program, and checks on the
// open descriptor that it is a regular file. -1 with a reason in error
// otherwise (and errno as the open left it, when the open failed). The
// descriptor is close-on-exec and still non-blocking. A script's path is
// looked at before it is opened as well, so that no device is opened.
int OpenRegularFile(const std::string& path, int flags, std::string& error, PathFrom from = PathFrom::Program);
// Reads a whole regular file of at most maxSize bytes into text. Returns
// false with a reason in error ("not a regular file", "larger than N
// bytes", the system's text) without touching text.
bool ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& error);
// The same for a file a script names, into bytes charged to the script
// memory budget (EOutOfMemory beyond it).
bool ReadScriptFile(const std::string& path, std::size_t maxSize, ScriptBytes& text, std::string& error);
// The look a script's path gets before it is opened: false with the
// reason in error for a device, a file of the kernel's file systems or a
// link to a descriptor; true for anything else (a missing file included).
// For a path a script has written to, before the writing opens it.
bool ScriptMayOpen(const std::string& path, std::string& error);
// Why the file open as fd is no plain data file (a device, a directory or
// FIFO, a file of the kernel's file systems); empty when it is one.
std::string DataFileRefusal(int fd);
