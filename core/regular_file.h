// Size-capped reading of regular files, for every text or byte file the
// program reads whole (scripts, include files, settings, the files scripts
// load into string lists and memory streams).
#pragma once

#include <cstddef>
#include <string>

// Reads a whole regular file of at most maxSize bytes into text. Returns
// false with a reason in error ("not a regular file", "larger than N
// bytes", the system's text) without touching text. Never blocks on a
// FIFO or a device planted under the name.
bool ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& error);
