#include "core/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/save_fence.h"

int OpenRegularFile(const std::string& path, int flags, std::string& error) {
    PassSaveFence();
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        const int err = errno;
        error = std::strerror(err);
        errno = err;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& error) {
    int fd = OpenRegularFile(path, O_RDONLY, error);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) > maxSize) {
        error = "larger than " + std::to_string(maxSize) + " bytes";
        ::close(fd);
        return false;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > maxSize) {  // grew while being read
            error = "larger than " + std::to_string(maxSize) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    text = std::move(data);
    return true;
}
