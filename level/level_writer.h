// The level file writer.
//
// SaveLevelFile writes a level and the program's element table
// (`element_info`) in the current chunked format: the "QRX1" container with
// size word 0, the bare "CAVE" marker, then the chunks of LevelSaveChunks
// in table order (see level_writer.cpp for the table and the rule deciding
// whether each chunk is written). Every number is big endian.
//
// Each chunk body is built in memory to learn its size, and the whole file
// is built in memory before anything touches the disk. The file then
// replaces the target atomically (WriteFileAtomically): a failure at any
// step leaves the old file as it was and raises EInOutError.
//
// Nothing in the records is trusted: scripts can store anything there. The
// writer clamps on its own copies, never in the caller's records:
//   fieldx, fieldy                0..128 (the playfield's size)
//   list counts (contents, android elements, group members)
//                                 0..the list's maximum
//   num_change_pages              1..33 (change_page has 33 entries)
//   texts written with a 16-bit length
//                                 cut to 65535 bytes
// Each clamp is reported with a "WARNING: " message at level 0.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "level/byte_file.h"
#include "level/level_records.h"

// ---- The date stamp ----
// The date a save stamps into creation_date: today's local date, or what
// the clock set for tests returns.
DateInfo LevelSaveDate();
// Sets the clock LevelSaveDate asks (an empty function: the system clock).
void SetLevelSaveClock(std::function<DateInfo()> clock);

// ---- Saving ----
// Writes level and element_info to fileName. On success: level's
// file_version := 3.0.0.0, game_version := 3.2.3.0 and creation_date :=
// LevelSaveDate() (these stay in the caller's level, which is otherwise
// unchanged), LevelChanged := false and "File saved to " + fileName is
// logged at level 1. On failure the exception passes to the caller, the
// old file, the caller's level and LevelChanged are as they were.
//
// beforeReplace, when given, runs once the new file is completely written
// beside the target and just before it takes the target's name (the save
// command renames the old file to its backup there). When it raises, the
// new file is removed and the exception passes on.
void SaveLevelFile(LevelInfo& level, const std::string& fileName,
                   const std::function<void()>& beforeReplace = {});

// The complete file SaveLevelFile writes for level as it stands (versions
// and date included as they are in level; nothing is stamped). Reads level
// and element_info in place (the working records are left alone, but for
// WorkElement when an element must be clamped), leaves the shared
// description default and the remembered descriptions as a save does and
// logs the clamp warnings.
std::vector<uint8_t> BuildLevelFileBytes(const LevelInfo& level);

// The stamps a save gives a level file: the format and game versions of
// the VERS chunk and the date of the DATE chunk.
struct LevelFileStamps {
    int32_t fileVersion;
    int32_t gameVersion;
    DateInfo date;
};
// The same file with the given stamps in place of level's own, level
// itself left as it is: a save need not stamp a copy of the level to learn
// its bytes.
std::vector<uint8_t> BuildLevelFileBytes(const LevelInfo& level, const LevelFileStamps& stamps);

// ---- Chunk savers ----
// Each writes one chunk body into f and returns the bytes written. They
// take the level as given: SaveLevelFile hands them its clamped copy.
int SaveLevel_VERS(TByteFile& f, const LevelInfo& level);
int SaveLevel_DATE(TByteFile& f, const LevelInfo& level);
int SaveLevel_NAME(TByteFile& f, const LevelInfo& level);
int SaveLevel_AUTH(TByteFile& f, const LevelInfo& level);
int SaveLevel_BODY(TByteFile& f, const LevelInfo& level);
// The chunks made of micro chunks: only what differs from the list
// defaults, besides the entries that are always written. They read the
// records where they lie through the lists' plans (micro_chunk_writer.h),
// not through the working records. CUSX and GRPX read the element from
// element_info, or from a copy in WorkElement brought into range when its
// counts or its description are out of range, and set the shared
// description default (DefaultDescriptionText) to the element's derived
// description; each gives 0 for a number outside its range.
int SaveLevel_INFO(TByteFile& f, const LevelInfo& level);
int SaveLevel_ELEM(TByteFile& f, const LevelInfo& level);
int SaveLevel_NOTE(TByteFile& f, const LevelInfo& level, int32_t e);
int SaveLevel_CUSX(TByteFile& f, const LevelInfo& level, int32_t e);
int SaveLevel_GRPX(TByteFile& f, const LevelInfo& level, int32_t e);

// ---- Atomic replacement of a file ----
// Writes bytes to a new file beside fileName (same directory, a hidden
// temporary name), flushes it to the disk, gives it the permission bits of
// the file it replaces (or the usual bits for a new file: 0666 less the
// umask), runs beforeReplace and renames it over fileName. An existing
// file the user may not write is refused like a failed open. Any failure
// removes the temporary file, leaves fileName untouched and raises
// EInOutError naming fileName. A symbolic link at fileName is replaced by
// the new file; the file it pointed to is left alone.
//
// When no temporary file can be created (a directory the user may not
// write) but fileName exists, is a regular file and may be written, it is
// written in place instead: beforeReplace runs first, the file is grown to
// its new size before any old byte is overwritten (so a full disk stops
// the save with the old bytes intact), then rewritten and cut to length.
// A "WARNING: " message at level 0 says the save was not atomic. A failure
// after the first byte was overwritten can leave the file damaged; the
// exception then says so.
void WriteFileAtomically(const std::string& fileName, std::span<const uint8_t> bytes,
                         const std::function<void()>& beforeReplace = {});

// ---- Saves that share their flushes ----
// Flushing every saved file on its own makes a batch that saves many levels
// wait for the disk once per file. A SaveQueue takes the bytes of each save
// and leaves the rest to a thread of its own, which works through them in
// groups: it writes each new file beside its target, puts all of them on
// the disk with one flush of the file system, then in order makes each old
// file its backup and gives the new file its name, and makes the renames
// durable with one flush of the directory. Each file is replaced as atomically
// as by WriteFileAtomically: at any moment its name holds the old file or
// the complete new one (between the two renames of a save with a backup,
// only the backup holds it, as with WriteFileAtomically).
class SaveQueue {
public:
    // The outcome of one queued save.
    struct Outcome {
        std::string fileName;
        int backupError = 0;  // errno of a rename to the backup that failed:
                              // the old file was not kept, the save went on
        std::string error;    // why the save failed ("Cannot write file ..."),
                              // empty when it got through
        int inPlaceReason = 0;  // errno of the temporary file that could not
                                // be made: the file was written in place
    };
    // A group is flushed once it has GroupSize saves, or once its first
    // save has waited MaxGroupDelay; saves queued at most at one time: more
    // wait for the disk.
    static constexpr size_t GroupSize = 64;
    static constexpr std::chrono::milliseconds MaxGroupDelay{50};
    static constexpr size_t MaxQueuedSaves = 2 * GroupSize;

    SaveQueue();
    // Waits for every save queued.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Queues the replacement of fileName by bytes, written as
    // WriteFileAtomically writes them (the same temporary name and
    // permission bits, or in place where no temporary file can be made);
    // an existing fileName is first renamed to backupName, unless that is
    // empty. A target that cannot be replaced (not a regular file, a file
    // the user may not write) raises EInOutError at once, as
    // WriteFileAtomically does; failures of the writing itself come with
    // the outcome. False when no thread can be started: nothing is queued
    // and the caller saves the usual way.
    bool Add(const std::string& fileName, std::vector<uint8_t> bytes, const std::string& backupName);
    // The outcomes of the saves finished since the last call, in the order
    // they were queued; with wait, once every save queued has finished.
    std::vector<Outcome> TakeFinished(bool wait);
    // Saves queued and not yet finished.
    size_t Unfinished() const;
    // Called on the queue's own thread each time a group has finished;
    // set before the first save is queued.
    void SetGroupDone(std::function<void()> done) { groupDone_ = std::move(done); }

private:
    struct Entry;
    void work();
    std::vector<Outcome> commit(std::vector<std::unique_ptr<Entry>>& group);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Entry>> waiting_;
    std::chrono::steady_clock::time_point firstWaiting_;
    size_t inFlight_ = 0;
    int flushWanted_ = 0;
    std::vector<Outcome> finished_;
    bool stopping_ = false;
    std::function<void()> groupDone_;
    std::thread worker_;
};

// Saves level to fileName through queue, with the stamps SaveLevelFile
// gives: the new file is written now and the caller's level takes the
// stamps and LevelChanged := false at once; the replacement and its
// message ("File saved to ", ReportLevelSaved) come with the queue's
// outcome. False when the queue cannot take the save (nothing changed).
// Raises as SaveLevelFile does when fileName cannot be replaced.
bool QueueLevelSave(SaveQueue& queue, LevelInfo& level, const std::string& fileName, const std::string& backupName);
// Logs that fileName was saved, as SaveLevelFile does.
void ReportLevelSaved(const std::string& fileName);
// The warning of a save written in place: err says why no temporary file
// could be made beside fileName.
std::string InPlaceWarning(const std::string& fileName, int err);

// The steps of WriteFileAtomically, for tests that make one of them fail.
enum class AtomicWriteStep { CreateTemp, Write, Flush, SetMode, Rename };
// Makes the given step fail as if its system call had failed with EIO
// (Write fails after writing half the bytes) until ClearAtomicWriteFault;
// a SaveQueue fails the same steps.
// For tests only.
void SetAtomicWriteFault(AtomicWriteStep step);
void ClearAtomicWriteFault();
