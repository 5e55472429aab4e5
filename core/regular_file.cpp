#include "core/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/save_fence.h"

namespace {

// The kernel's own file systems: what their files hold is the state of
// processes and of the machine, never a script's data. Writing one can
// overwrite the program's memory (/proc/self/mem) or change the machine.
struct KernelFileSystem {
    unsigned long magic;
    const char* name;
};
constexpr unsigned long ConfigFsMagic = 0x62656570;  // not in <linux/magic.h>
constexpr KernelFileSystem KernelFileSystems[] = {
    {PROC_SUPER_MAGIC, "proc"},      {BINFMTFS_MAGIC, "binfmt_misc"}, {SYSFS_MAGIC, "sys"},
    {DEBUGFS_MAGIC, "debugfs"},      {TRACEFS_MAGIC, "tracefs"},      {SECURITYFS_MAGIC, "securityfs"},
    {SELINUX_MAGIC, "selinuxfs"},    {SMACK_MAGIC, "smackfs"},        {CGROUP_SUPER_MAGIC, "cgroup"},
    {CGROUP2_SUPER_MAGIC, "cgroup2"}, {BPF_FS_MAGIC, "bpf"},          {PSTOREFS_MAGIC, "pstore"},
    {EFIVARFS_MAGIC, "efivarfs"},    {ConfigFsMagic, "configfs"},
};

constexpr const char* ThroughDescriptorLink =
    "named through a link to an open file (such as /dev/stdout or /proc/self/fd/N)";

// open(2), except for a script's path: the links of /proc that stand for
// open descriptors are not followed (ELOOP). A kernel without openat2
// opens the usual way; the checks on the file opened still hold there.
int OpenPath(const std::string& path, int flags, PathFrom from) {
    if (from == PathFrom::Script) {
        open_how how{};
        how.flags = uint64_t(flags);
        how.mode = (flags & O_CREAT) ? 0666 : 0;
        how.resolve = RESOLVE_NO_MAGICLINKS;
        long fd;
        do {
            fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != ENOSYS) return int(fd);
    }
    return ::open(path.c_str(), flags, 0666);
}

// Why a script's open failed: errno's text, unless the failure was a link
// to a descriptor, which the same open without that rule gets through.
std::string ScriptOpenFailure(const std::string& path, int flags, int err) {
    if (err == ELOOP) {
        int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW));
        if (fd >= 0) {
            ::close(fd);
            return ThroughDescriptorLink;
        }
    }
    return std::strerror(err);
}

// A script's path before it is opened: a device or a file of the kernel's
// file systems is refused without being opened, since opening some
// devices does something. Anything else passes (a missing file may be
// created, a directory gets the open's own refusal); the check after the
// open still decides.
bool LookBeforeOpening(const std::string& path, int flags, std::string& error) {
    PassSaveFence();
    int fd = OpenPath(path, O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW), PathFrom::Script);
    if (fd < 0) {
        if (errno != ELOOP) return true;
        error = ScriptOpenFailure(path, flags, ELOOP);
        errno = ELOOP;
        return false;
    }
    struct stat st;
    std::string reason;
    if (::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)))
        reason = DataFileRefusal(fd);
    ::close(fd);
    if (reason.empty()) return true;
    error = reason;
    return false;
}

template <class Text>
bool ReadWhole(int fd, std::size_t maxSize, Text& text, std::string& error) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) > maxSize) {
        error = "larger than " + std::to_string(maxSize) + " bytes";
        return false;
    }
    Text data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        if (data.size() + static_cast<std::size_t>(n) > maxSize) {  // grew while being read
            error = "larger than " + std::to_string(maxSize) + " bytes";
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    text = std::move(data);
    return true;
}

template <class Text>
bool ReadFile(const std::string& path, std::size_t maxSize, Text& text, std::string& error, PathFrom from) {
    int fd = OpenRegularFile(path, O_RDONLY, error, from);
    if (fd < 0) return false;
    try {
        bool ok = ReadWhole(fd, maxSize, text, error);
        ::close(fd);
        return ok;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace

std::string DataFileRefusal(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return std::strerror(errno);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device, not a regular file";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0) return std::strerror(errno);
    for (const KernelFileSystem& k : KernelFileSystems)
        if (static_cast<unsigned long>(fs.f_type) == k.magic)
            return std::string("a file of the kernel's ") + k.name + " file system";
    return {};
}

int OpenRegularFile(const std::string& path, int flags, std::string& error, PathFrom from) {
    PassSaveFence();
    if (from == PathFrom::Script && !LookBeforeOpening(path, flags, error)) return -1;
    flags |= O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = OpenPath(path, flags, from);
    if (fd < 0) {
        const int err = errno;
        error = from == PathFrom::Script ? ScriptOpenFailure(path, flags, err) : std::strerror(err);
        errno = err;
        return -1;
    }
    std::string reason;
    if (from == PathFrom::Script) {
        reason = DataFileRefusal(fd);
    } else {
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) reason = "not a regular file";
    }
    if (!reason.empty()) {
        error = reason;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& text, std::string& error) {
    return ReadFile(path, maxSize, text, error, PathFrom::Program);
}

bool ScriptMayOpen(const std::string& path, std::string& error) { return LookBeforeOpening(path, 0, error); }

bool ReadScriptFile(const std::string& path, std::size_t maxSize, ScriptBytes& text, std::string& error) {
    return ReadFile(path, maxSize, text, error, PathFrom::Script);
}
