/*
 * Hands both pieces to the kernel in one writev call and, after a short write, moves on through
 * the same two-entry array until nothing is left.
 */
#include "core/fd_write.h"

#include <cerrno>
#include <sys/uio.h>
#include <unistd.h>

bool WriteFully(int fd, std::string_view first, std::string_view second) {
    iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                      {const_cast<char*>(second.data()), second.size()}};
    iovec* next = parts;
    int count = second.empty() ? 1 : 2;
    while (count > 0) {
        if (next->iov_len == 0) {
            ++next;
            --count;
            continue;
        }
        ssize_t n = ::writev(fd, next, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        auto done = static_cast<size_t>(n);
        // With pieces of 3 and 5 bytes and done = 4, the first is dropped, done becomes 1, and the
        // second resumes one byte in with 4 left.
        while (count > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return true;
}
