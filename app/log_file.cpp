#include "app/log_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/file_util.h"
#include "core/fd_write.h"

LogFile::~LogFile() {
    std::string ignored;
    Close(ignored);
}

namespace {
// An old log that is a writable regular file of one name is replaced by a
// new file with its permissions instead of being emptied: the system
// starts writing a file emptied and rewritten out as soon as it is closed,
// and emptying it again at the next start waits for that write, which is
// a good part of a short run; a removed file's pages are simply dropped.
// -1 when the old file is anything else or the new one cannot be made;
// the caller then empties the file in place.
int ReplaceOldLog(const std::string& path, std::string& error) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return -1;
    if (::access(path.c_str(), W_OK) != 0 || ::unlink(path.c_str()) != 0) return -1;
    int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, error);
    if (fd >= 0) {
        // Only the permissions are lost when this fails.
        [[maybe_unused]] int kept = ::fchmod(fd, st.st_mode & 0777);
    }
    return fd;
}
}  // namespace

bool LogFile::Open(const std::string& path, std::string& error) {
    std::string ignored;
    Close(ignored);
    int fd = ReplaceOldLog(path, error);
    if (fd >= 0) {
        fd_ = fd;
        failure_ = 0;
        return true;
    }
    // A link is not followed but replaced; the type is checked before
    // anything is emptied.
    constexpr int flags = O_WRONLY | O_CREAT | O_NOFOLLOW;
    fd = OpenRegularFile(path, flags, error);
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
