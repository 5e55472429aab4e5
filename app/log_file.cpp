#include "app/log_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/fd_write.h"

namespace {
constexpr int OpenFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
}  // namespace

LogFile::~LogFile() {
    std::string ignored;
    Close(ignored);
}

bool LogFile::Open(const std::string& path, std::string& error) {
    std::string ignored;
    Close(ignored);
    // Opened without following a link and without blocking (a FIFO under
    // the name must not stall the program); the type is checked on the
    // open descriptor before anything is emptied.
    int fd = ::open(path.c_str(), OpenFlags, 0666);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), OpenFlags | O_EXCL, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    failure_ = 0;
    return true;
}

void LogFile::WriteLine(std::string_view line) noexcept {
    if (fd_ < 0 || failure_ != 0) return;
    if (!WriteFully(fd_, line, "\n")) failure_ = errno ? errno : EIO;
}

bool LogFile::Close(std::string& error) {
    if (fd_ < 0) return true;
    int failure = failure_;
    if (::close(fd_) != 0 && failure == 0) failure = errno;
    fd_ = -1;
    failure_ = 0;
    if (failure == 0) return true;
    error = std::strerror(failure);
    return false;
}
