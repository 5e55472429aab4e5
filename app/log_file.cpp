#include "app/log_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "app/file_util.h"
#include "core/fd_write.h"

LogFile::~LogFile() {
    std::string ignored;
    Close(ignored);
}

bool LogFile::Open(const std::string& path, std::string& error) {
    std::string ignored;
    Close(ignored);
    // A link is not followed but replaced; the type is checked before
    // anything is emptied.
    constexpr int flags = O_WRONLY | O_CREAT | O_NOFOLLOW;
    int fd = OpenRegularFile(path, flags, error);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) fd = OpenRegularFile(path, flags | O_EXCL, error);
    if (fd < 0) return false;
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
