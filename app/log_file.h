// The log file: every line of the log, written the moment it is logged,
// so that the file holds the whole session (every level of a batch, also
// what the log pane no longer shows) and is complete as far as the program
// got when it ends early: stopped by a signal or out of memory.
//
// The file is outside the program's control: only a regular file is
// written (a symbolic link in its place is replaced by a new file, as a
// save replaces one), and a file that cannot be written is reported by the
// caller, never fatal.
#pragma once

#include <string>
#include <string_view>

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates or empties the file. False with a reason when it cannot be
    // had; the log then goes on without a file.
    bool Open(const std::string& path, std::string& error);
    // One line and its line end. Allocates nothing, so it also serves
    // when memory has run out. After a failed write the lines that follow
    // are dropped; Close tells why.
    void WriteLine(std::string_view line) noexcept;
    // False with the reason of the first failure (a write or the close).
    bool Close(std::string& error);

private:
    int fd_ = -1;
    int failure_ = 0;  // errno of the first failed write
};
