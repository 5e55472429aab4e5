// Small file and path helpers of the shell: existence tests, size-capped
// reading of regular files, the text-line conventions of the editor and
// the log, and the level-set file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/regular_file.h"
#include "script/host/script_api_routines.h"

// Anything at path (a file, a directory, a device...); a dangling link
// does not count.
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// path itself is a symbolic link (whether or not it points anywhere).
bool IsSymbolicLink(const std::string& path);
// A directory entry of that name, whatever it is: a dangling link counts.
bool EntryExists(const std::string& path);

// Size caps for the text files the shell reads. Scripts and include files
// are source text typed by people; the settings file holds a few keys.
constexpr std::size_t MaxScriptFileSize = 16u << 20;
constexpr std::size_t MaxSettingsFileSize = 1u << 20;

// OpenRegularFile and ReadRegularFile (core/regular_file.h) open and read them.

// Text split into lines the way the editor and the string lists do it: a
// line ends at CR LF, LF or a lone CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// Lines joined back, each followed by "\n" (the form scripts are compiled
// from and files are written in).
std::string JoinLines(const std::vector<std::string>& lines);
// Writes bytes to path atomically: the old file stays as it was when
// anything fails. Raises EInOutError.
void WriteBytesToFile(const std::string& path, const std::string& bytes);
// Writes lines, each followed by "\n", the same way.
void WriteLinesToFile(const std::string& path, const std::vector<std::string>& lines);

// The directory part of a path up to and including its last "/" (empty
// when there is none), and the part after it.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);

// A name ending in ".level": how a file given alone (on the command line,
// dropped on the editor) is told to be a level rather than a script.
bool IsLevelFileName(const std::string& path);

// Level sets are the files 000.level to 999.level of one directory; their
// numbers are written with PadNumber (script/host/script_api_routines.h).
// dir (ending in "/", or empty for the working directory) + NNN.level.
std::string LevelSetFileName(const std::string& dir, int number);
// What the batch and the window say about a directory without any of them.
std::string NoLevelFilesMessage(const std::string& dir);
