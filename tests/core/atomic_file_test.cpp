#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/exceptions.h"
#include "core/message_sink.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<uint8_t>;

Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Each test has a directory of its own with the log captured.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLog = SetMessageLog(&log);
        std::string pattern = testing::TempDir() + "/qm_atomic_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(::mkdtemp(buf.data()), nullptr);
        dir = buf.data();
        target = Path("001.level");
        backup = target + ".bak";
    }
    void TearDown() override {
        ClearAtomicWriteFault();
        SetMessageLog(previousLog);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The level and an older backup, as a save finds them.
    void OldFiles() {
        ::unlink(target.c_str());  // the two may be one file, linked
        ::unlink(backup.c_str());
        WriteFile(target, oldFile);
        WriteFile(backup, olderBackup);
    }

    const Bytes oldFile = TextBytes("the old level file, byte for byte");
    const Bytes olderBackup = TextBytes("the backup before it");
    const Bytes newFile = TextBytes("the new level file, somewhat longer than the old one");
    std::string dir, target, backup;
    LineLog log;
    MessageLog* previousLog = nullptr;
};

// ---- Replacing, with and without a backup ----

TEST_F(AtomicFileTest, TheNewFileIsCompleteBesideTheOldBeforeItTakesTheName) {
    WriteFile(target, oldFile);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    {
        FileReplacement replacement(target);
        replacement.Write(newFile);
        replacement.Finish(false);
        // The old file is untouched; the new one is hidden beside it.
        EXPECT_EQ(ReadFile(target), oldFile);
        const std::vector<std::string> entries = Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].rfind(".001.level.", 0), 0u) << entries[0];
        EXPECT_EQ(ReadFile(Path(entries[0])), newFile);
        ASSERT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(ReadFile(target), newFile);
    EXPECT_EQ(ModeOf(target), 0640u);  // the replaced file's bits
    EXPECT_EQ(Entries(), std::vector<std::string>{"001.level"});

    // A new file gets the usual bits.
    const mode_t mask = ::umask(022);
    ReplaceFileAtomically(Path("new.level"), newFile);
    ::umask(mask);
    EXPECT_EQ(ModeOf(Path("new.level")), 0644u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AtomicFileTest, TheBackupHoldsTheFileAsItWasBeforeEachReplacement) {
    OldFiles();
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ReplaceResult result = ReplaceFileAtomically(target, newFile, backup);
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.backupError, 0);
    EXPECT_EQ(ReadFile(target), newFile);
    EXPECT_EQ(ReadFile(backup), oldFile);
    EXPECT_EQ(ModeOf(backup), 0640u);
    ReplaceFileAtomically(target, TextBytes("third"), backup);
    EXPECT_EQ(ReadFile(backup), newFile);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));

    // Where hard links are refused, the backup is a copy, with the bits.
    SetAtomicWriteFault(AtomicWriteStep::LinkBackup);
    result = ReplaceFileAtomically(target, TextBytes("fourth"), backup);
    EXPECT_EQ(result.backupError, 0);
    EXPECT_EQ(ReadFile(backup), TextBytes("third"));
    EXPECT_EQ(ModeOf(backup), 0640u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));

    // A new file has nothing to back up.
    result = ReplaceFileAtomically(Path("new.level"), newFile, Path("new.level.bak"));
    EXPECT_EQ(result.backupError, 0);
    EXPECT_FALSE(Exists(Path("new.level.bak")));
}

// A save stopped after its backup leaves the backup a second name of the
// level file; the next one replaces it and leaves no link behind.
TEST_F(AtomicFileTest, ABackupThatIsALinkToTheLevelAlreadyIsReplacedCleanly) {
    WriteFile(target, oldFile);
    ASSERT_EQ(::link(target.c_str(), backup.c_str()), 0);
    ReplaceFileAtomically(target, newFile, backup);
    EXPECT_EQ(ReadFile(target), newFile);
    EXPECT_EQ(ReadFile(backup), oldFile);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));
}

// A backup that cannot be made is asked about: going on replaces the
// file, declining or raising leaves everything as it was.
TEST_F(AtomicFileTest, ABackupThatCannotBeMadeIsAskedAbout) {
    WriteFile(target, oldFile);
    ASSERT_EQ(::mkdir(backup.c_str(), 0700), 0);  // a directory cannot be replaced by a file
    WriteFile(backup + "/keep", oldFile);
    int asked = 0;
    ReplaceResult result = ReplaceFileAtomically(target, newFile, backup, [&](int err) {
        ++asked;
        EXPECT_EQ(err, EISDIR);
        return false;
    });
    EXPECT_FALSE(result.replaced);
    EXPECT_EQ(ReadFile(target), oldFile);
    EXPECT_THROW(ReplaceFileAtomically(target, newFile, backup, [](int) -> bool { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(target), oldFile);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));

    result = ReplaceFileAtomically(target, newFile, backup, [&](int) { return ++asked > 0; });
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.backupError, EISDIR);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReadFile(target), newFile);
    // Without a question, the replacement goes on and says why.
    WriteFile(target, oldFile);
    result = ReplaceFileAtomically(target, newFile, backup);
    EXPECT_EQ(result.backupError, EISDIR);
    EXPECT_EQ(ReadFile(target), newFile);
}

// A link at the target is replaced by the new file; the file it named is
// left alone, and the backup is the link.
TEST_F(AtomicFileTest, ALinkIsReplacedNotFollowed) {
    WriteFile(Path("real.level"), oldFile);
    ASSERT_EQ(::symlink("real.level", target.c_str()), 0);
    ReplaceFileAtomically(target, newFile, backup);
    EXPECT_EQ(ReadFile(Path("real.level")), oldFile);
    EXPECT_EQ(ReadFile(target), newFile);
    struct stat st;
    ASSERT_EQ(::lstat(backup.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// ---- Failures leave the old file ----

TEST_F(AtomicFileTest, AFailureAtAnyStepLeavesTheFileAndItsBackup) {
    const AtomicWriteStep steps[] = {AtomicWriteStep::Write, AtomicWriteStep::SetMode, AtomicWriteStep::Flush,
                                     AtomicWriteStep::Rename};
    for (AtomicWriteStep step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        OldFiles();
        SetAtomicWriteFault(step);
        try {
            ReplaceFileAtomically(target, newFile, backup);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot write file \"" + target + "\": Input/output error");
        }
        ClearAtomicWriteFault();
        EXPECT_EQ(ReadFile(target), oldFile);
        // Only the last rename comes after the backup, which then holds
        // the old file.
        EXPECT_EQ(ReadFile(backup), step == AtomicWriteStep::Rename ? oldFile : olderBackup);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));
    }
}

TEST_F(AtomicFileTest, ARealFailingWriteLeavesTheOldFile) {
    // A file size limit makes the write fail with EFBIG, as a full disk
    // would with ENOSPC; the signal the limit raises is ignored meanwhile.
    WriteFile(target, oldFile);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ReplaceFileAtomically(target, Bytes(4000, 7)), EInOutError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFile(target), oldFile);
    EXPECT_EQ(Entries(), std::vector<std::string>{"001.level"});
}

TEST_F(AtomicFileTest, TheTargetMustBeAWritableFileOrNew) {
    EXPECT_THROW(ReplaceFileAtomically(Path("no/such/dir/x.level"), newFile), EInOutError);
    EXPECT_THROW(ReplaceFileAtomically("", newFile), EInOutError);
    ASSERT_EQ(::mkdir(Path("adir").c_str(), 0700), 0);
    EXPECT_THROW(ReplaceFileAtomically(Path("adir"), newFile), EInOutError);
    EXPECT_THROW(ReplaceFileAtomically(Path("adir/"), newFile), EInOutError);
    EXPECT_EQ(Entries(), std::vector<std::string>{"adir"});

    WriteFile(target, oldFile);
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    if (::access(target.c_str(), W_OK) == 0) GTEST_SKIP() << "permission bits do not bind this user (root)";
    EXPECT_THROW(ReplaceFileAtomically(target, newFile), EInOutError);
    EXPECT_EQ(ReadFile(target), oldFile);
}

// Nor a file of the kernel's own file systems, which no new file can be
// made beside: it is not written in place either.
TEST_F(AtomicFileTest, AKernelFileIsNotWrittenInPlace) {
    try {
        WriteFileAtomically("/proc/self/mem", newFile);
        ADD_FAILURE() << "written";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write file \"/proc/self/mem\": a file of the kernel's proc file system");
    }
}

// ---- Written in place where no new file can be made ----

TEST_F(AtomicFileTest, WithoutANewFileAnExistingFileIsWrittenInPlaceAfterACopyAsBackup) {
    struct Case {
        const char* what;
        Bytes old;
    };
    const Case cases[] = {{"shorter old file", TextBytes("old")}, {"longer old file", Bytes(20000, 0xAB)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(target, c.old);
        WriteFile(backup, olderBackup);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        SetAtomicWriteFault(AtomicWriteStep::CreateTemp);
        const ReplaceResult result = ReplaceFileAtomically(target, newFile, backup);
        ClearAtomicWriteFault();
        EXPECT_EQ(result.inPlaceReason, EIO);
        EXPECT_EQ(result.backupError, 0);
        EXPECT_EQ(ReadFile(target), newFile);
        EXPECT_EQ(ReadFile(backup), c.old);  // a copy: the bytes written over are not its own
        EXPECT_EQ(ModeOf(target), 0640u);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));
    }

    // WriteFileAtomically says so.
    SetAtomicWriteFault(AtomicWriteStep::CreateTemp);
    WriteFileAtomically(target, oldFile);
    EXPECT_EQ(log.lines, std::vector<std::string>{"WARNING: no temporary file could be created beside \"" + target +
                                                  "\" (Input/output error): the file was written in place, not "
                                                  "atomically"});
    // A new file is not made that way.
    EXPECT_THROW(ReplaceFileAtomically(Path("new.level"), newFile), EInOutError);
    EXPECT_FALSE(Exists(Path("new.level")));
}

TEST_F(AtomicFileTest, AWritableFileInAReadOnlyDirectoryIsWrittenInPlace) {
    WriteFile(target, oldFile);
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "permission bits do not bind this user (root)";
    const ReplaceResult result = ReplaceFileAtomically(target, newFile, backup);
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(result.inPlaceReason, EACCES);
    EXPECT_EQ(result.backupError, EACCES);  // no copy can be made there either
    EXPECT_EQ(ReadFile(target), newFile);
}

// ---- Stopped at any step ----

struct StopCase {
    AtomicWriteStep step;
    bool linksRefused;
    // After a failure at the step (a kill leaves either): what the name
    // and the backup hold: 'o' the old file, 'n' the new one, 'b' the
    // backup before.
    char name, backup;
};
constexpr StopCase StopCases[] = {
    {AtomicWriteStep::CreateTemp, false, 'n', 'o'},  // written in place, the backup a copy
    {AtomicWriteStep::Write, false, 'o', 'b'},
    {AtomicWriteStep::SetMode, false, 'o', 'b'},
    {AtomicWriteStep::Flush, false, 'o', 'b'},
    {AtomicWriteStep::LinkBackup, false, 'n', 'o'},  // the backup a copy
    {AtomicWriteStep::ReplaceBackup, false, 'n', 'b'},  // saved without a backup
    {AtomicWriteStep::Rename, false, 'o', 'o'},
    {AtomicWriteStep::FlushDirectory, false, 'n', 'o'},  // not reported
    {AtomicWriteStep::CopyBackup, true, 'n', 'b'},
    {AtomicWriteStep::ReplaceBackup, true, 'n', 'b'},
    {AtomicWriteStep::Rename, true, 'o', 'o'},
};

// Whatever step a replacement is stopped at, by a failure or by a kill,
// the level's name holds the old or the new file and the backup the old
// file or the backup before it; the leftovers are hidden files, which a
// later run removes.
TEST_F(AtomicFileTest, StoppedAtAnyStepTheNameHoldsTheOldOrTheNewFile) {
    for (FaultAction action : {FaultAction::Fail, FaultAction::Kill}) {
        for (const StopCase& c : StopCases) {
            SCOPED_TRACE(testing::Message() << (action == FaultAction::Kill ? "killed" : "failing") << " at step "
                                            << static_cast<int>(c.step) << (c.linksRefused ? ", links refused" : ""));
            OldFiles();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (c.linksRefused) SetAtomicWriteFault(AtomicWriteStep::LinkBackup);
                SetAtomicWriteFault(c.step, action);
                try {
                    ReplaceFileAtomically(target, newFile, backup);
                } catch (...) {
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            const Bytes now = ReadFile(target), kept = ReadFile(backup);
            auto file = [&](char which) { return which == 'o' ? oldFile : which == 'n' ? newFile : olderBackup; };
            if (action == FaultAction::Kill) {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
                EXPECT_TRUE(now == oldFile || now == newFile);
                EXPECT_TRUE(kept == oldFile || kept == olderBackup);
            } else {
                EXPECT_TRUE(now == file(c.name));
                EXPECT_TRUE(kept == file(c.backup));
            }

            // The leftovers of the stopped replacement, once they are
            // older than the run, go with the next save of the level.
            const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            for (const std::string& name : Entries()) {
                if (name[0] == '.') {
                    ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), hourAgo, AT_SYMLINK_NOFOLLOW), 0);
                }
            }
            ForgetStaleTemporaryScans();
            RemoveStaleTemporaries(target);
            RemoveStaleTemporaries(backup);
            EXPECT_EQ(Entries(), (std::vector<std::string>{"001.level", "001.level.bak"}));
        }
    }
}

// ---- Leftovers of interrupted replacements ----

TEST_F(AtomicFileTest, OnlyOldLeftoversOfTheFileInTheProgramsPatternAreRemoved) {
    const std::vector<std::string> stale = {".001.level.Ab12Cd", ".001.level.bak.zz9ZZ9"};
    const std::vector<std::string> kept = {
        ".001.level.Ab12C",   // five characters
        ".001.level.Ab12C!",  // not a letter or digit
        ".001.level.Ab12Cde", // seven
        "001.level.Ab12Cd",   // not hidden
        ".002.level.Ab12Cd",  // another level's
        ".001.level.fresh1",  // made during this run
    };
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const std::vector<std::string>* names : {&stale, &kept}) {
        for (const std::string& name : *names) {
            WriteFile(Path(name), oldFile);
            if (name != ".001.level.fresh1") {
                ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), hourAgo, 0), 0);
            }
        }
    }
    ASSERT_EQ(::mkdir(Path(".001.level.dir123").c_str(), 0700), 0);  // not a regular file
    ASSERT_EQ(::utimensat(AT_FDCWD, Path(".001.level.dir123").c_str(), hourAgo, 0), 0);

    ForgetStaleTemporaryScans();
    EXPECT_EQ(RemoveStaleTemporaries(target), std::vector<std::string>{Path(stale[0])});
    EXPECT_EQ(RemoveStaleTemporaries(backup), std::vector<std::string>{Path(stale[1])});
    EXPECT_TRUE(RemoveStaleTemporaries(target).empty());
    for (const std::string& name : kept) EXPECT_TRUE(Exists(Path(name))) << name;
    EXPECT_TRUE(Exists(Path(".001.level.dir123")));

    // The directory is read once per run: what appears later stays.
    WriteFile(Path(".001.level.Late00"), oldFile);
    ASSERT_EQ(::utimensat(AT_FDCWD, Path(".001.level.Late00").c_str(), hourAgo, 0), 0);
    EXPECT_TRUE(RemoveStaleTemporaries(target).empty());
    EXPECT_EQ(RemoveStaleTemporaries(Path("002.level")), std::vector<std::string>{Path(".002.level.Ab12Cd")});
}
}  // namespace
