// Replacing a file so that its name holds, at every instant, the old file
// or the complete new one, and its backup (when one is made) the old file
// or the backup before it; a crash or a kill at any moment cannot leave the
// name missing or a file half written under it.
//
// A replacement goes step by step (FileReplacement):
//   1. Write: the new bytes go to a hidden file beside the target, named
//      "." + name + ".XXXXXX" (beside it, since a rename only replaces
//      within one file system), created exclusively so that nothing
//      planted under that name is followed or overwritten, and given the
//      permission bits of the file it replaces.
//   2. Finish: the new file is flushed to the disk and closed (a caller
//      that writes many files may flush the whole file system once
//      instead).
//   3. Commit: the old file becomes the backup: it gets a second, hidden
//      name by a hard link, which is renamed over the backup (replacing
//      the older one in one step). Where the file system refuses hard
//      links, the old file is copied to a hidden file beside the backup,
//      flushed and renamed over it. Then the new file is renamed over the
//      target, which replaces it atomically.
//   4. The directories are flushed (FlushDirectories), so that the renames
//      outlast a crash.
// A failure before the last rename leaves the target as it was and removes
// the new file; the backup is then the old file or the backup before it.
//
// Where no new file can be made beside the target (a directory the user
// may not write, no free inodes) but the target exists, is a regular file
// and may be written, it is written in place instead: the backup is a copy
// (a link would share the bytes being overwritten), the file is grown to
// its new size before any old byte is overwritten (so a full disk stops the
// save with the old bytes intact), then rewritten, cut to length and
// flushed. A failure after the first byte was overwritten can leave the
// file damaged; the exception then says so.
//
// Failures raise EInOutError with a text naming the target ("Cannot write
// file ..."). A symbolic link at the target is replaced by the new file;
// the file it pointed to is left alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// What a replacement did besides replacing.
struct ReplaceResult {
    // False when the backup could not be made and the caller chose not to
    // go on without it: nothing was changed.
    bool replaced = false;
    // errno of a backup that could not be made (0: made, or none asked for
    // or needed); the replacement went on without it.
    int backupError = 0;
    // errno of the new file that could not be made beside the target: the
    // target was written in place (0: it was not).
    int inPlaceReason = 0;
};

// Asked when the backup cannot be made (err says why): true goes on
// without it, false leaves everything as it was. It may raise instead; the
// exception then passes on, with everything as it was.
using BackupFailed = std::function<bool(int err)>;

class FileReplacement {
public:
    // Replaces fileName; an existing file is first kept as backupName
    // (none when it is empty). Checks the target: it must be new, or a
    // regular file the user may write (as a failed open would refuse it);
    // raises EInOutError otherwise.
    explicit FileReplacement(std::string fileName, std::string backupName = {});
    // Removes the new file unless it took the target's name.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& FileName() const { return fileName_; }

    // Writes bytes to the new file beside the target. Where no file can be
    // made there, the bytes are kept and Commit writes them in place
    // (raises when the target does not exist).
    void Write(std::span<const uint8_t> bytes);
    // The new file's descriptor until Finish (-1 when written in place).
    int fd() const;
    // Flushes the new file unless alreadyFlushed, and closes it.
    void Finish(bool alreadyFlushed);
    // Makes the backup, then gives the new file the target's name (or
    // writes the target in place). backupFailed is asked when the backup
    // cannot be made; without it the replacement goes on. Returns whether
    // the target was replaced.
    bool Commit(const BackupFailed& backupFailed = {});
    // The new file took the target's name (or the target was written in
    // place).
    bool Done() const { return done_; }
    const ReplaceResult& Result() const { return result_; }
    // Adds the directories whose entries Commit changed to dirs (each once).
    void AddDirectoriesTo(std::vector<std::string>& dirs) const;

private:
    class TempFile;
    int MakeBackup();
    int CopyToBackup();
    void WriteInPlace();

    std::string fileName_, backupName_;
    std::string dir_, base_;              // of the target: dir_ ends in "/" or is empty
    std::string backupDir_, backupBase_;  // of the backup
    unsigned mode_ = 0;                   // the permission bits the new file gets
    bool targetExists_ = false;
    std::unique_ptr<TempFile> temp_;
    std::vector<uint8_t> inPlaceBytes_;
    bool done_ = false;
    ReplaceResult result_;
};

// Flushes each directory (empty: the working directory), so that the
// renames in it last. A failure is not reported: the files are in place
// whether or not it succeeds.
void FlushDirectories(const std::vector<std::string>& dirs);
// Flushes every file of the file system fd lies on; false (errno set) on
// failure.
bool FlushFileSystem(int fd);

// The whole replacement of fileName by bytes, its old file kept as
// backupName (none when empty; see BackupFailed).
ReplaceResult ReplaceFileAtomically(const std::string& fileName, std::span<const uint8_t> bytes,
                                    const std::string& backupName = {}, const BackupFailed& backupFailed = {});
// The same without a backup; a file written in place is reported with
// InPlaceWarning at level 0.
void WriteFileAtomically(const std::string& fileName, std::span<const uint8_t> bytes);

// "Cannot write file "<fileName>": <reason of err>".
std::string WriteErrorText(const std::string& fileName, int err);
// The warning of a file written in place: err says why no new file could
// be made beside fileName.
std::string InPlaceWarning(const std::string& fileName, int err);

// ---- Leftovers of interrupted replacements ----
// A replacement stopped by a kill or a crash leaves its hidden new file
// (or the hidden link or copy of its backup) beside the target. Removes
// those of fileName: regular files named "." + name + "." and six letters
// or digits, as this program names them, last changed before this run
// started (so never one a replacement of this run is still writing).
// Returns their paths. Each directory is read once per run; what it held
// then is what is removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& fileName);
// Forgets the directories read, so that the next call reads them again.
// For tests.
void ForgetStaleTemporaryScans();

// ---- Faults on purpose, for tests ----
enum class AtomicWriteStep {
    CreateTemp,     // the new file is created
    Write,          // its bytes are written (a fault strikes half-way)
    SetMode,        // its permission bits are set
    Flush,          // it (or its file system) is flushed
    LinkBackup,     // the old file is linked beside the backup
    CopyBackup,     // the old file is copied there instead
    ReplaceBackup,  // the link or copy is renamed over the backup
    Rename,         // the new file is renamed over the target
    FlushDirectory, // the directories are flushed
};
enum class FaultAction {
    Fail,  // the step's system call fails with EIO
    Kill,  // the process is killed (SIGKILL) at the step
};
// Makes step strike with action until ClearAtomicWriteFault (several
// steps may be set at once); every replacement, on any thread, meets it.
void SetAtomicWriteFault(AtomicWriteStep step, FaultAction action = FaultAction::Fail);
void ClearAtomicWriteFault();
