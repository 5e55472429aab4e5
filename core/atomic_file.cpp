#include "core/atomic_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "core/exceptions.h"
#include "core/fd_write.h"
#include "core/message_sink.h"
#include "core/regular_file.h"

namespace {
// ---- Faults on purpose ----
constexpr size_t StepCount = static_cast<size_t>(AtomicWriteStep::FlushDirectory) + 1;
enum : uint8_t { NoFault, FailFault, KillFault };
std::array<std::atomic<uint8_t>, StepCount> faults{};

uint8_t FaultAt(AtomicWriteStep step) { return faults[static_cast<size_t>(step)].load(std::memory_order_relaxed); }

// Whether step is to fail (errno := EIO); a step set to kill ends the
// process here.
bool Faulted(AtomicWriteStep step) {
    switch (FaultAt(step)) {
        case KillFault: ::raise(SIGKILL); break;
        case FailFault: errno = EIO; return true;
        default: break;
    }
    return false;
}

[[noreturn]] void RaiseWrite(const std::string& fileName, int err) { throw EInOutError(WriteErrorText(fileName, err)); }

// A path cut into its directory (with its trailing "/", or empty for the
// working directory) and its own name.
void SplitPath(const std::string& path, std::string& dir, std::string& base) {
    const size_t slash = path.rfind('/');
    dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The hidden names beside a file: "." + its name + "." + six letters or
// digits. The name is cut so that the whole stays within NAME_MAX.
constexpr size_t MaxBaseInTempName = 200;
constexpr size_t TempSuffixLength = 6;
constexpr std::string_view TempSuffixLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string TempPrefix(const std::string& dir, const std::string& base) {
    return dir + "." + base.substr(0, MaxBaseInTempName) + ".";
}

// A fresh suffix for a hidden name that mkstemp cannot make (a link).
std::string RandomSuffix() {
    static std::atomic<uint64_t> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (uint64_t(now.tv_nsec) << 20 ^ uint64_t(now.tv_sec) ^ uint64_t(::getpid()) << 40) +
                 counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    std::string s(TempSuffixLength, 'a');
    for (char& c : s) {
        c = TempSuffixLetters[x % TempSuffixLetters.size()];
        x /= TempSuffixLetters.size();
    }
    return s;
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of bytes; false (errno set) on a failing or stalled write. A
// fault on the write step strikes after half the bytes.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t end = bytes.size();
    if (FaultAt(AtomicWriteStep::Write) != NoFault) end /= 2;
    if (!WriteFully(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), end))) return false;
    return !Faulted(AtomicWriteStep::Write);
}

// Closes fd on every way out unless released.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

// A hidden file beside a target, removed again unless kept.
class FileReplacement::TempFile {
public:
    // Created exclusively (mkstemp) as prefix + six letters or digits;
    // nullptr (errno set) when no file can be made there.
    static std::unique_ptr<TempFile> Create(const std::string& prefix) {
        std::vector<char> path(prefix.begin(), prefix.end());
        path.insert(path.end(), TempSuffixLength, 'X');
        path.push_back('\0');
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<TempFile>(path.data(), fd);
    }
    TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Closes the descriptor; false (errno set) when the close fails.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    int fd_;
    bool kept_ = false;
};

FileReplacement::FileReplacement(std::string fileName, std::string backupName)
    : fileName_(std::move(fileName)), backupName_(std::move(backupName)) {
    SplitPath(fileName_, dir_, base_);
    SplitPath(backupName_, backupDir_, backupBase_);
    if (fileName_.empty()) RaiseWrite(fileName_, ENOENT);
    if (base_.empty()) RaiseWrite(fileName_, EISDIR);
    // The permission bits of the file being replaced (of the file a link
    // names), or those of a new file.
    struct stat st;
    if (::stat(fileName_.c_str(), &st) != 0) {
        mode_ = NewFileMode();
        return;
    }
    if (!S_ISREG(st.st_mode)) throw EInOutError("Cannot write file \"" + fileName_ + "\": not a regular file");
    // Replacing needs only the directory's permission; a file the user
    // may not write stays protected as it would be when written in place.
    if (::access(fileName_.c_str(), W_OK) != 0) RaiseWrite(fileName_, errno);
    mode_ = st.st_mode & 07777;
    targetExists_ = true;
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::Write(std::span<const uint8_t> bytes) {
    temp_ = Faulted(AtomicWriteStep::CreateTemp) ? nullptr : TempFile::Create(TempPrefix(dir_, base_));
    if (!temp_) {
        const int err = errno;
        if (!targetExists_) RaiseWrite(fileName_, err);
        result_.inPlaceReason = err;
        inPlaceBytes_.assign(bytes.begin(), bytes.end());
        return;
    }
    if (!WriteAll(temp_->fd(), bytes) || Faulted(AtomicWriteStep::SetMode) || ::fchmod(temp_->fd(), mode_) != 0)
        RaiseWrite(fileName_, errno);
}

int FileReplacement::fd() const { return temp_ ? temp_->fd() : -1; }

void FileReplacement::Finish(bool alreadyFlushed) {
    if (!temp_) return;
    if (!alreadyFlushed && (Faulted(AtomicWriteStep::Flush) || ::fsync(temp_->fd()) != 0)) RaiseWrite(fileName_, errno);
    if (!temp_->Close()) RaiseWrite(fileName_, errno);
}

bool FileReplacement::Commit(const BackupFailed& backupFailed) {
    if (!backupName_.empty() && targetExists_) {
        const int err = temp_ ? MakeBackup() : CopyToBackup();
        if (err != 0) {
            result_.backupError = err;
            if (backupFailed && !backupFailed(err)) return false;
        }
    }
    if (!temp_) {
        WriteInPlace();
    } else {
        if (Faulted(AtomicWriteStep::Rename) || ::rename(temp_->path().c_str(), fileName_.c_str()) != 0)
            RaiseWrite(fileName_, errno);
        temp_->Keep();
    }
    done_ = true;
    result_.replaced = true;
    return true;
}

// The old file becomes the backup without ever leaving its own name: a
// hard link to it, under a hidden name, is renamed over the backup. Where
// links are refused, a copy. Returns 0 or the errno of the failure.
int FileReplacement::MakeBackup() {
    const std::string prefix = TempPrefix(backupDir_, backupBase_);
    std::string link;
    int err = EEXIST;
    constexpr int MaxNameTries = 100;
    for (int tries = 0; tries < MaxNameTries && err == EEXIST; ++tries) {
        link = prefix + RandomSuffix();
        // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself,
        // as a rename of it would move the link.
        err = Faulted(AtomicWriteStep::LinkBackup) || ::linkat(AT_FDCWD, fileName_.c_str(), AT_FDCWD, link.c_str(), 0) != 0
                  ? errno
                  : 0;
    }
    if (err != 0) return CopyToBackup();
    err = Faulted(AtomicWriteStep::ReplaceBackup) || ::rename(link.c_str(), backupName_.c_str()) != 0 ? errno : 0;
    // A rename between two names of one file leaves both: the backup was
    // a link to the old file already (a save stopped after its backup).
    ::unlink(link.c_str());
    return err;
}

// The old file copied beside the backup, flushed and renamed over it.
// Returns 0 or the errno of the failure.
int FileReplacement::CopyToBackup() {
    if (Faulted(AtomicWriteStep::CopyBackup)) return errno;
    const int in = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in < 0) return errno;
    FdCloser closeIn{in};
    struct stat st;
    if (::fstat(in, &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    std::unique_ptr<TempFile> copy = TempFile::Create(TempPrefix(backupDir_, backupBase_));
    if (!copy) return errno;
    constexpr size_t CopyChunk = 1 << 16;
    std::vector<char> buffer(CopyChunk);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        if (!WriteFully(copy->fd(), std::string_view(buffer.data(), size_t(n)))) return errno;
    }
    if (::fchmod(copy->fd(), st.st_mode & 07777) != 0 || ::fsync(copy->fd()) != 0 || !copy->Close()) return errno;
    if (Faulted(AtomicWriteStep::ReplaceBackup) || ::rename(copy->path().c_str(), backupName_.c_str()) != 0)
        return errno;
    copy->Keep();
    return 0;
}

// The target rewritten in place. The file is first grown to its new size,
// so that a full disk stops the save before any old byte is overwritten;
// the bytes then go over the old ones and the file is cut to its length.
void FileReplacement::WriteInPlace() {
    // A link is not followed: the atomic way would have replaced it.
    const int fd = ::open(fileName_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode_);
    if (fd < 0) RaiseWrite(fileName_, errno);
    FdCloser closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) RaiseWrite(fileName_, errno);
    // Only a plain data file is written over: a regular file, and none of
    // the kernel's own file systems (a process's memory, the machine's
    // settings).
    if (std::string why = DataFileRefusal(fd); !why.empty())
        throw EInOutError("Cannot write file \"" + fileName_ + "\": " + why);
    const auto oldSize = st.st_size;
    const auto newSize = static_cast<off_t>(inPlaceBytes_.size());
    if (newSize > oldSize) {
        const int err = ::posix_fallocate(fd, 0, newSize);
        if (err != 0) {
            // Whatever the attempt added goes again; no old byte changed.
            [[maybe_unused]] int cut = ::ftruncate(fd, oldSize);
            RaiseWrite(fileName_, err);
        }
    }
    if (!WriteAll(fd, inPlaceBytes_) || ::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) {
        const int err = errno;
        throw EInOutError(WriteErrorText(fileName_, err) + " (it was being written in place and may be damaged)");
    }
    closer.fd = -1;
    if (::close(fd) != 0) RaiseWrite(fileName_, errno);
}

void FileReplacement::AddDirectoriesTo(std::vector<std::string>& dirs) const {
    for (const std::string* dir : {&dir_, &backupDir_}) {
        if (dir == &backupDir_ && backupName_.empty()) continue;
        if (std::find(dirs.begin(), dirs.end(), *dir) == dirs.end()) dirs.push_back(*dir);
    }
}

void FlushDirectories(const std::vector<std::string>& dirs) {
    for (const std::string& dir : dirs) {
        if (Faulted(AtomicWriteStep::FlushDirectory)) continue;
        const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        ::fsync(fd);
        ::close(fd);
    }
}

bool FlushFileSystem(int fd) { return !Faulted(AtomicWriteStep::Flush) && ::syncfs(fd) == 0; }

ReplaceResult ReplaceFileAtomically(const std::string& fileName, std::span<const uint8_t> bytes,
                                    const std::string& backupName, const BackupFailed& backupFailed) {
    FileReplacement replacement(fileName, backupName);
    replacement.Write(bytes);
    replacement.Finish(false);
    if (!replacement.Commit(backupFailed)) return replacement.Result();
    std::vector<std::string> dirs;
    replacement.AddDirectoriesTo(dirs);
    FlushDirectories(dirs);
    return replacement.Result();
}

void WriteFileAtomically(const std::string& fileName, std::span<const uint8_t> bytes) {
    const ReplaceResult result = ReplaceFileAtomically(fileName, bytes);
    if (result.inPlaceReason != 0) WriteMess(InPlaceWarning(fileName, result.inPlaceReason), 0);
}

std::string WriteErrorText(const std::string& fileName, int err) {
    return "Cannot write file \"" + fileName + "\": " + std::strerror(err);
}

std::string InPlaceWarning(const std::string& fileName, int err) {
    return "WARNING: no temporary file could be created beside \"" + fileName + "\" (" + std::strerror(err) +
           "): the file was written in place, not atomically";
}

// ---- Leftovers of interrupted replacements ----
namespace {
// When this run started, by the clock the file system stamps files with
// (the coarse one): a file this run makes is never older.
timespec CoarseNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}
const timespec runStart = CoarseNow();

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The name a hidden temporary name stands beside ("" when name is none).
std::string_view TempTarget(std::string_view name) {
    const size_t tail = 1 + TempSuffixLength;
    if (name.size() < 1 + 1 + tail || name[0] != '.' || name[name.size() - tail] != '.') return {};
    for (char c : name.substr(name.size() - TempSuffixLength))
        if (TempSuffixLetters.find(c) == std::string_view::npos) return {};
    return name.substr(1, name.size() - 1 - tail);
}

// The leftovers found in each directory read: by the (cut) name they stand
// beside, their own names.
using Leftovers = std::map<std::string, std::vector<std::string>, std::less<>>;
std::mutex scansMutex;
std::map<std::string, Leftovers> scans;

Leftovers ScanDirectory(const std::string& dir) {
    Leftovers found;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return found;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view target = TempTarget(entry->d_name);
        if (target.empty()) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            !Before(st.st_mtim, runStart))
            continue;
        found[std::string(target)].emplace_back(entry->d_name);
    }
    ::closedir(d);
    return found;
}
}  // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::string& fileName) {
    std::string dir, base;
    SplitPath(fileName, dir, base);
    std::vector<std::string> removed;
    if (base.empty()) return removed;
    std::lock_guard lock(scansMutex);
    auto scan = scans.find(dir);
    if (scan == scans.end()) scan = scans.emplace(dir, ScanDirectory(dir)).first;
    auto entry = scan->second.find(std::string_view(base).substr(0, MaxBaseInTempName));
    if (entry == scan->second.end()) return removed;
    for (const std::string& name : entry->second) {
        const std::string path = dir + name;
        if (::unlink(path.c_str()) == 0) removed.push_back(path);
    }
    scan->second.erase(entry);
    return removed;
}

void ForgetStaleTemporaryScans() {
    std::lock_guard lock(scansMutex);
    scans.clear();
}

void SetAtomicWriteFault(AtomicWriteStep step, FaultAction action) {
    faults[static_cast<size_t>(step)].store(action == FaultAction::Kill ? KillFault : FailFault,
                                            std::memory_order_relaxed);
}

void ClearAtomicWriteFault() {
    for (auto& fault : faults) fault.store(NoFault, std::memory_order_relaxed);
}
