#include "level/level_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "core/exceptions.h"
#include "core/fd_write.h"
#include "core/message_sink.h"
#include "level/config_lists.h"
#include "level/level_defaults.h"
#include "level/micro_chunks.h"
#include "level/version_numbers.h"

namespace {
std::string Num(int64_t v) { return std::to_string(v); }

std::function<DateInfo()>& SaveClock() {
    static std::function<DateInfo()> clock;
    return clock;
}

// Texts of the micro chunks carry their length in 16 bits.
constexpr int32_t MaxSavedTextLength = 0xFFFF;

// The fixed-width name fields (NAME, AUTH): the first 32 characters, zero
// bytes up to 32 after a shorter text.
int SaveNameField(TByteFile& f, StrHandle text) {
    std::string_view s = StrView(text);
    for (int i = 0; i < MAX_LEVEL_NAME_LEN; ++i)
        f.WriteByte(static_cast<size_t>(i) < s.size() ? static_cast<uint8_t>(s[static_cast<size_t>(i)]) : 0);
    return MAX_LEVEL_NAME_LEN;
}

// value limited to lo..hi, with a warning naming what when it was outside.
int32_t ClampReported(int32_t value, int32_t lo, int32_t hi, const std::string& what) {
    int32_t clamped = std::clamp(value, lo, hi);
    if (clamped != value)
        WriteMess("WARNING: " + what + " " + Num(value) + " is outside " + Num(lo) + ".." + Num(hi) + ", saved as " +
                      Num(clamped),
                  0);
    return clamped;
}

// A text field cut to what a 16-bit length can describe, with a warning.
StrHandle CutSavedText(StrHandle text, const std::string& what) {
    if (StrLength(text) <= static_cast<uint32_t>(MaxSavedTextLength)) return text;
    WriteMess("WARNING: " + what + " is longer than " + Num(MaxSavedTextLength) + " bytes, cut to " +
                  Num(MaxSavedTextLength),
              0);
    return ReplaceString(text, StrView(text).substr(0, MaxSavedTextLength));
}

// The copy of the caller's level that the savers write from, with every
// count the file format or the records limit brought into range.
void ClampLevelForSaving(LevelInfo& work) {
    work.fieldx = ClampReported(work.fieldx, 0, MAX_LEV_FIELDX, "playfield width");
    work.fieldy = ClampReported(work.fieldy, 0, MAX_LEV_FIELDY, "playfield height");
    work.num_yamyam_contents = ClampReported(work.num_yamyam_contents, 0, MAX_ELEMENT_CONTENTS, "num_yamyam_contents");
    work.num_ball_contents = ClampReported(work.num_ball_contents, 0, MAX_ELEMENT_CONTENTS, "num_ball_contents");
    work.num_android_clone_elements =
        ClampReported(work.num_android_clone_elements, 0, MAX_ANDROID_ELEMENTS, "num_android_clone_elements");
    for (int i = 0; i < NUM_ENVELOPES; ++i)
        work.envelope[i].text = CutSavedText(work.envelope[i].text, "text of envelope " + Num(EL_ENVELOPE_FIRST + i));
}

// Owns the level copy and releases its strings however the save ends.
struct LevelCopy {
    LevelCopy() : record(std::make_unique<LevelInfo>()) {}
    ~LevelCopy() { ClearLevelRecord(*record); }
    LevelCopy(const LevelCopy&) = delete;
    LevelCopy& operator=(const LevelCopy&) = delete;
    std::unique_ptr<LevelInfo> record;
};

// ---- The chunk table ----
using ChunkSaver = int (*)(TByteFile& f, const LevelInfo& level, int32_t element);

// Which entities a chunk is written for: once, or once per envelope,
// custom element or group element in ascending order.
enum class ChunkRepeat : uint8_t { Once, PerEnvelope, PerCustomElement, PerGroupElement };

struct ChunkSaveKind {
    char name[5];
    ChunkRepeat repeat;
    // The chunk is written when its body is longer than this: -1 for the
    // chunks that are always written; for the others the length of a body
    // that carries nothing beyond its fixed minimum.
    int32_t writtenAbove;
    // Custom and group element chunks are left out for levels that use the
    // custom element template.
    bool omittedWithTemplate;
    ChunkSaver save;
};

constexpr int32_t AlwaysWritten = -1;

// The chunks in file order.
constexpr ChunkSaveKind LevelSaveChunks[] = {
    {"VERS", ChunkRepeat::Once, AlwaysWritten, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_VERS(f, l); }},
    {"DATE", ChunkRepeat::Once, AlwaysWritten, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_DATE(f, l); }},
    {"NAME", ChunkRepeat::Once, AlwaysWritten, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_NAME(f, l); }},
    {"AUTH", ChunkRepeat::Once, AlwaysWritten, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_AUTH(f, l); }},
    {"INFO", ChunkRepeat::Once, AlwaysWritten, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_INFO(f, l); }},
    {"BODY", ChunkRepeat::Once, AlwaysWritten, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_BODY(f, l); }},
    // Only when some element setting differs from its default.
    {"ELEM", ChunkRepeat::Once, 0, false,
     [](TByteFile& f, const LevelInfo& l, int32_t) { return SaveLevel_ELEM(f, l); }},
    // The element number alone (2 bytes): an envelope at its defaults.
    {"NOTE", ChunkRepeat::PerEnvelope, 2, false, SaveLevel_NOTE},
    // Element number, page count and one page marker (6 bytes): a custom
    // element with one page, all at its defaults.
    {"CUSX", ChunkRepeat::PerCustomElement, 6, true, SaveLevel_CUSX},
    // The element number alone: a group element at its defaults.
    {"GRPX", ChunkRepeat::PerGroupElement, 2, true, SaveLevel_GRPX},
};

struct ElementRange {
    int32_t first, last;
};
ElementRange RepeatRange(ChunkRepeat repeat) {
    switch (repeat) {
        case ChunkRepeat::PerEnvelope: return {EL_ENVELOPE_FIRST, EL_ENVELOPE_LAST};
        case ChunkRepeat::PerCustomElement: return {EL_CUSTOM_FIRST, EL_CUSTOM_LAST};
        case ChunkRepeat::PerGroupElement: return {EL_GROUP_FIRST, EL_GROUP_LAST};
        case ChunkRepeat::Once: break;
    }
    return {-1, -1};
}

// Micro chunks of list entries 0..high-1, in list order.
int SaveMicroChunks(TByteFile& f, const LevelFileConfigInfo* list, int high, bool withElement) {
    int sum = 0;
    for (int i = 0; i < high; ++i) sum += SaveLevel_MicroChunk(f, &list[i], withElement);
    return sum;
}

// Whether what a custom or group element chunk writes of r lies in the
// range the format and the record hold.
bool InRangeForSaving(const ElementInfo& r, int32_t e) {
    const int32_t pages = r.num_change_pages, members = r.group.num_elements;
    if (IsCustomElement(e) && (pages < 1 || pages > MaxChangePageCount)) return false;
    if (IsGroupElement(e) && (members < 0 || members > MAX_ELEMENTS_IN_GROUP)) return false;
    return StrLength(r.description) <= static_cast<uint32_t>(MaxSavedTextLength);
}

// Brings what a custom or group element chunk writes of r into that range,
// reporting each change.
void ClampElementForSaving(ElementInfo& r, int32_t e) {
    const std::string of = " of element " + Num(e);
    if (IsCustomElement(e))
        r.num_change_pages = static_cast<int8_t>(
            ClampReported(r.num_change_pages, 1, MaxChangePageCount, "num_change_pages" + of));
    if (IsGroupElement(e))
        r.group.num_elements =
            ClampReported(r.group.num_elements, 0, MAX_ELEMENTS_IN_GROUP, "number of group members" + of);
    r.description = CutSavedText(r.description, "description" + of);
}

void AppendBytes(TByteFile& out, const std::vector<uint8_t>& bytes) { out.WriteBytes(bytes.data(), bytes.size()); }

// ---- Atomic replacement ----
std::optional<AtomicWriteStep> injectedFault;

bool Faulted(AtomicWriteStep step) {
    if (injectedFault != step) return false;
    errno = EIO;
    return true;
}

std::string WriteErrorText(const std::string& fileName, int err) {
    return "Cannot write file \"" + fileName + "\": " + std::strerror(err);
}

[[noreturn]] void RaiseWrite(const std::string& fileName, int err) { throw EInOutError(WriteErrorText(fileName, err)); }

// Removes the temporary file unless the save got through.
class TempFile {
public:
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
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Keep() { kept_ = true; }
    bool kept() const { return kept_; }

private:
    std::string path_;
    int fd_;
    bool kept_ = false;
};

// Writes all of bytes; false (errno set) on a failing or stalled write.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t end = bytes.size();
    if (injectedFault == AtomicWriteStep::Write) end /= 2;
    if (!WriteFully(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), end))) return false;
    return !Faulted(AtomicWriteStep::Write);
}

// The fallback of WriteFileAtomically: fileName rewritten in place. The
// file is first grown to its new size, so that a full disk stops the save
// before any old byte is overwritten; the bytes then go over the old ones
// and the file is cut to its new length.
void WriteInPlace(const std::string& fileName, const std::vector<uint8_t>& bytes, mode_t mode,
                  const std::function<void()>& beforeReplace) {
    if (beforeReplace) beforeReplace();  // may have moved the old file away
    // A link is not followed: the atomic way would have replaced it.
    int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) RaiseWrite(fileName, errno);
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) RaiseWrite(fileName, errno);
    if (!S_ISREG(st.st_mode)) throw EInOutError("Cannot write file \"" + fileName + "\": not a regular file");
    const auto oldSize = st.st_size;
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        int err = ::posix_fallocate(fd, 0, newSize);
        if (err != 0) {
            // Whatever the attempt added goes again; no old byte changed.
            [[maybe_unused]] int cut = ::ftruncate(fd, oldSize);
            RaiseWrite(fileName, err);
        }
    }
    if (!WriteAll(fd, bytes) || ::ftruncate(fd, newSize) != 0 || ::fsync(fd) != 0) {
        int err = errno;
        throw EInOutError("Cannot write file \"" + fileName + "\": " + std::strerror(err) +
                          " (it was being written in place and may be damaged)");
    }
    closer.fd = -1;
    if (::close(fd) != 0) RaiseWrite(fileName, errno);
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
}  // namespace

DateInfo LevelSaveDate() {
    if (SaveClock()) return SaveClock()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return DateInfo{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetLevelSaveClock(std::function<DateInfo()> clock) { SaveClock() = std::move(clock); }

int SaveLevel_VERS(TByteFile& f, const LevelInfo& level) {
    return WriteVersion(f, level.file_version) + WriteVersion(f, level.game_version);
}

int SaveLevel_DATE(TByteFile& f, const LevelInfo& level) {
    DateInfo date = level.creation_date;
    return Write16BE(f, static_cast<uint16_t>(date.year)) + Write8(f, static_cast<uint8_t>(date.month)) +
           Write8(f, static_cast<uint8_t>(date.day));
}

int SaveLevel_NAME(TByteFile& f, const LevelInfo& level) { return SaveNameField(f, level.name); }
int SaveLevel_AUTH(TByteFile& f, const LevelInfo& level) { return SaveNameField(f, level.author); }

// The BODY chunk stores the playfield row by row, two bytes per cell,
// whatever encoding_16bit_field says; a reader starting from the level
// defaults (16-bit cells) reads them back.
int SaveLevel_BODY(TByteFile& f, const LevelInfo& level) {
    const int32_t fieldx = std::clamp<int32_t>(level.fieldx, 0, MAX_LEV_FIELDX);
    const int32_t fieldy = std::clamp<int32_t>(level.fieldy, 0, MAX_LEV_FIELDY);
    uint8_t row[2 * MAX_LEV_FIELDX];
    for (int32_t y = 0; y < fieldy; ++y) {
        for (int32_t x = 0; x < fieldx; ++x) {
            const uint16_t cell = level.field[x][y];
            row[2 * x] = static_cast<uint8_t>(cell >> 8);
            row[2 * x + 1] = static_cast<uint8_t>(cell);
        }
        f.WriteBytes(row, size_t(2 * fieldx));
    }
    return fieldx * fieldy * 2;
}

int SaveLevel_INFO(TByteFile& f, const LevelInfo& level) {
    AssignLevel(WorkLevel, level);
    return SaveMicroChunks(f, ConfigList_INFO, ConfigList_INFO_High, false);
}

int SaveLevel_ELEM(TByteFile& f, const LevelInfo& level) {
    AssignLevel(WorkLevel, level);
    return SaveMicroChunks(f, ConfigList_ELEM, ConfigList_ELEM_High, true);
}

int SaveLevel_NOTE(TByteFile& f, const LevelInfo& level, int32_t e) {
    if (!IsEnvelopeElement(e)) return 0;
    int sum = Write16BE(f, static_cast<uint16_t>(e));
    AssignEnvelope(WorkEnvelope, level.envelope[e - EL_ENVELOPE_FIRST]);
    return sum + SaveMicroChunks(f, ConfigList_NOTE, ConfigList_NOTE_High, false);
}

namespace {
// The element a custom or group element chunk writes, read through the
// lists: element_info[e] itself when it is in range (the savers only read
// it), else a copy in WorkElement brought into range. The description
// FindCE and FindGE see after the save is the one written.
ElementInfo& ElementForSaving(int32_t e) {
    ElementInfo& r = element_info[e];
    if (InRangeForSaving(r, e)) return r;
    AssignElement(WorkElement, r);
    ClampElementForSaving(WorkElement, e);
    RememberElementDescription(e, WorkElement.description);
    return WorkElement;
}
}  // namespace

int SaveLevel_CUSX(TByteFile& f, const LevelInfo&, int32_t e) {
    if (!IsCustomElement(e)) return 0;
    ElementInfo& r = ElementForSaving(e);
    ConfElementScope onElement(r);
    int sum = Write16BE(f, static_cast<uint16_t>(e));
    // The description is written only when it differs from the one the
    // element's names give it, its editor name being the one the format
    // derives from its number.
    char editorName[32] = "custom element ";
    constexpr size_t prefix = sizeof "custom element " - 1;
    const char* end = std::to_chars(editorName + prefix, editorName + sizeof editorName, e - EL_CUSTOM_FIRST + 1).ptr;
    SetDefaultDescriptionText(
        ElementDescriptionText(StrView(r.custom_description), std::string_view(editorName, size_t(end - editorName))));
    sum += SaveMicroChunks(f, ConfigList_CUSX, ConfigList_CUSX_High, false);
    // Every page starts with its page marker, which is always written.
    for (int32_t p = 0; p < r.num_change_pages; ++p) {
        WorkChangePageNumber = p;
        WorkChangePage = r.change_page[p];
        ClearChangeEventBits();
        PageToChangeEventBits(r.change_page[p]);
        sum += SaveMicroChunks(f, ConfigList_CUSX_Change, ConfigList_CUSX_Change_High, false);
    }
    return sum;
}

int SaveLevel_GRPX(TByteFile& f, const LevelInfo&, int32_t e) {
    if (!IsGroupElement(e)) return 0;
    ElementInfo& r = ElementForSaving(e);
    ConfElementScope onElement(r);
    int sum = Write16BE(f, static_cast<uint16_t>(e));
    WorkGroup = r.group;
    SetDefaultDescriptionText(ElementDescriptionText(r));
    return sum + SaveMicroChunks(f, ConfigList_GRPX, ConfigList_GRPX_High, false);
}

std::vector<uint8_t> BuildLevelFileBytes(const LevelInfo& level) {
    RememberElementDescriptions(element_info);  // the savers correct the ones they cut
    LevelCopy copy;
    LevelInfo& work = *copy.record;
    AssignLevel(work, level);
    ClampLevelForSaving(work);

    TByteFile out;
    out.CreateMemory();
    WriteChunkHeaderBE(out, "QRX1", 0);  // the size word stays 0
    WriteChunkHeaderBE(out, "CAVE", -1);
    TByteFile body;
    for (const ChunkSaveKind& kind : LevelSaveChunks) {
        if (kind.omittedWithTemplate && work.use_custom_template) continue;
        ElementRange range = RepeatRange(kind.repeat);
        for (int32_t e = range.first; e <= range.last; ++e) {
            body.CreateMemory();
            int n = kind.save(body, work, e);
            if (n <= kind.writtenAbove) continue;
            WriteChunkHeaderBE(out, kind.name, n);
            AppendBytes(out, body.Bytes());
        }
    }
    return out.Bytes();
}

namespace {
// A level as a save writes it: the stamps go into a copy first, so that a
// failed save leaves the caller's level as it was.
class StampedLevel {
public:
    explicit StampedLevel(const LevelInfo& level) {
        AssignLevel(*copy_.record, level);
        copy_.record->file_version = CurrentFileVersion;
        copy_.record->game_version = CurrentGameVersion;
        copy_.record->creation_date = LevelSaveDate();
    }
    std::vector<uint8_t> Bytes() const { return BuildLevelFileBytes(*copy_.record); }
    // The save got through: the caller's level takes the stamps.
    void Saved(LevelInfo& level) const {
        level.file_version = copy_.record->file_version;
        level.game_version = copy_.record->game_version;
        level.creation_date = copy_.record->creation_date;
        LevelChanged = false;
    }

private:
    LevelCopy copy_;
};
}  // namespace

void SaveLevelFile(LevelInfo& level, const std::string& fileName, const std::function<void()>& beforeReplace) {
    StampedLevel stamped(level);
    WriteFileAtomically(fileName, stamped.Bytes(), beforeReplace);
    stamped.Saved(level);
    ReportLevelSaved(fileName);
}

bool QueueLevelSave(SaveQueue& queue, LevelInfo& level, const std::string& fileName, const std::string& backupName) {
    StampedLevel stamped(level);
    if (!queue.Add(fileName, stamped.Bytes(), backupName)) return false;
    stamped.Saved(level);
    return true;
}

void ReportLevelSaved(const std::string& fileName) { WriteMess("File saved to " + fileName, 1); }

std::string InPlaceWarning(const std::string& fileName, int err) {
    return "WARNING: no temporary file could be created beside \"" + fileName + "\" (" + std::strerror(err) +
           "): the file was written in place, not atomically";
}

namespace {
// Where a file is written: its directory (with its trailing "/", or empty
// for the working directory) and its own name.
struct TargetName {
    std::string dir, base;
};

TargetName SplitTarget(const std::string& fileName) {
    if (fileName.empty()) RaiseWrite(fileName, ENOENT);
    size_t slash = fileName.rfind('/');
    TargetName t;
    t.dir = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    t.base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (t.base.empty()) RaiseWrite(fileName, EISDIR);
    return t;
}

// The permission bits of the file being replaced (of the file a link
// names), or those of a new file.
mode_t ReplacedFileMode(const std::string& fileName) {
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0) return NewFileMode();
    if (!S_ISREG(st.st_mode)) throw EInOutError("Cannot write file \"" + fileName + "\": not a regular file");
    // Replacing needs only the directory's permission; a file the user
    // may not write stays protected as it would be when written in place.
    if (::access(fileName.c_str(), W_OK) != 0) RaiseWrite(fileName, errno);
    return st.st_mode & 07777;
}

// Hidden, beside the target (a rename only replaces within one file
// system), and unique: mkstemp creates it exclusively, so nothing planted
// under that name is followed or overwritten. nullptr (errno set) when no
// file can be made there.
std::unique_ptr<TempFile> CreateTempBeside(const TargetName& target) {
    constexpr size_t MaxBaseInTempName = 200;  // keeps the name within NAME_MAX
    std::string pattern = target.dir + "." + target.base.substr(0, MaxBaseInTempName) + ".XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    int fd = Faulted(AtomicWriteStep::CreateTemp) ? -1 : ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<TempFile>(path.data(), fd);
}

// No new file can be made beside fileName (a directory the user may not
// write, no free inodes): an existing file the user may write is written in
// place instead, as the only way left to save it.
void WriteInPlaceInstead(const std::string& fileName, const std::vector<uint8_t>& bytes, mode_t mode,
                         const std::function<void()>& beforeReplace, int err) {
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0) RaiseWrite(fileName, err);
    WriteInPlace(fileName, bytes, mode, beforeReplace);
    WriteMess(InPlaceWarning(fileName, err), 0);
}

// Makes the renames in dir durable; the new files are in place whether or
// not this succeeds, so a failure is not reported.
void FlushDirectory(const std::string& dir) {
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}
}  // namespace

void WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes,
                         const std::function<void()>& beforeReplace) {
    const TargetName target = SplitTarget(fileName);
    const mode_t mode = ReplacedFileMode(fileName);
    std::unique_ptr<TempFile> temp = CreateTempBeside(target);
    if (!temp) {
        WriteInPlaceInstead(fileName, bytes, mode, beforeReplace, errno);
        return;
    }

    if (!WriteAll(temp->fd(), bytes)) RaiseWrite(fileName, errno);
    if (Faulted(AtomicWriteStep::Flush) || ::fsync(temp->fd()) != 0) RaiseWrite(fileName, errno);
    if (Faulted(AtomicWriteStep::SetMode) || ::fchmod(temp->fd(), mode) != 0) RaiseWrite(fileName, errno);
    if (!temp->Close()) RaiseWrite(fileName, errno);

    if (beforeReplace) beforeReplace();
    if (Faulted(AtomicWriteStep::Rename) || ::rename(temp->path().c_str(), fileName.c_str()) != 0)
        RaiseWrite(fileName, errno);
    temp->Keep();
    FlushDirectory(target.dir);
}

// ---- Saves that share their flushes ----
struct SaveQueue::Entry {
    std::string fileName, backupName;
    TargetName target;
    mode_t mode;
    std::vector<uint8_t> bytes;
    std::unique_ptr<TempFile> temp;  // once written: not flushed, still open
};

SaveQueue::SaveQueue() = default;

SaveQueue::~SaveQueue() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool SaveQueue::Add(const std::string& fileName, std::vector<uint8_t> bytes, const std::string& backupName) {
    auto entry = std::make_unique<Entry>();
    entry->target = SplitTarget(fileName);
    entry->mode = ReplacedFileMode(fileName);
    entry->fileName = fileName;
    entry->backupName = backupName;
    entry->bytes = std::move(bytes);

    std::unique_lock lock(mutex_);
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    // A script that outruns the disk waits here rather than piling up
    // the bytes of every level it saves.
    changed_.wait(lock, [&] { return waiting_.size() + inFlight_ < MaxQueuedSaves; });
    const bool first = waiting_.empty();
    if (first) firstWaiting_ = std::chrono::steady_clock::now();
    waiting_.push_back(std::move(entry));
    // The thread wakes for the first save of a group and for a full one;
    // in between it sleeps until the group is due.
    if (first || waiting_.size() == GroupSize) changed_.notify_all();
    return true;
}

std::vector<SaveQueue::Outcome> SaveQueue::TakeFinished(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        ++flushWanted_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return waiting_.empty() && inFlight_ == 0; });
        --flushWanted_;
    }
    return std::exchange(finished_, {});
}

size_t SaveQueue::Unfinished() const {
    std::unique_lock lock(mutex_);
    return waiting_.size() + inFlight_;
}

void SaveQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        // A group grows until it is big enough, its first save has waited
        // long enough, or somebody waits for it.
        changed_.wait_until(lock, firstWaiting_ + MaxGroupDelay, [&] {
            return stopping_ || flushWanted_ > 0 || waiting_.size() >= GroupSize;
        });
        std::vector<std::unique_ptr<Entry>> group = std::exchange(waiting_, {});
        inFlight_ = group.size();
        changed_.notify_all();
        lock.unlock();
        std::vector<Outcome> outcomes;
        try {
            outcomes = commit(group);
        } catch (const std::bad_alloc&) {
            // Memory ran out between the steps: whatever was not renamed
            // into place is not saved, and says so.
            outcomes.assign(group.size(), Outcome{});
            for (size_t i = 0; i < group.size(); ++i) {
                outcomes[i].fileName = group[i]->fileName;
                if (!group[i]->temp || !group[i]->temp->kept()) outcomes[i].error = "Out Of Memory";
            }
        }
        group.clear();  // removes the temporary files of saves that failed
        lock.lock();
        for (Outcome& o : outcomes) finished_.push_back(std::move(o));
        inFlight_ = 0;
        changed_.notify_all();
        if (groupDone_) groupDone_();
    }
}

std::vector<SaveQueue::Outcome> SaveQueue::commit(std::vector<std::unique_ptr<Entry>>& group) {
    std::vector<Outcome> outcomes(group.size());
    for (size_t i = 0; i < group.size(); ++i) outcomes[i].fileName = group[i]->fileName;

    // Each new file is written beside its target as WriteFileAtomically
    // writes it, without its own flush.
    int anyFd = -1;
    for (size_t i = 0; i < group.size(); ++i) {
        Entry& e = *group[i];
        e.temp = CreateTempBeside(e.target);
        if (!e.temp) {
            outcomes[i].inPlaceReason = errno;
            continue;
        }
        if (!WriteAll(e.temp->fd(), e.bytes) || Faulted(AtomicWriteStep::SetMode) ||
            ::fchmod(e.temp->fd(), e.mode) != 0) {
            outcomes[i].error = WriteErrorText(e.fileName, errno);
            e.temp.reset();
            continue;
        }
        anyFd = e.temp->fd();
    }

    // One flush of the file system puts every new file of the group on the
    // disk. When it reports a failure, each file is flushed on its own to
    // find the ones it concerns.
    const bool flushed = anyFd < 0 || (!Faulted(AtomicWriteStep::Flush) && ::syncfs(anyFd) == 0);
    for (size_t i = 0; i < group.size(); ++i) {
        std::unique_ptr<TempFile>& temp = group[i]->temp;
        if (!temp) continue;
        if ((!flushed && (Faulted(AtomicWriteStep::Flush) || ::fdatasync(temp->fd()) != 0)) || !temp->Close()) {
            outcomes[i].error = WriteErrorText(group[i]->fileName, errno);
            temp.reset();
        }
    }

    // In order: the old file becomes the backup (replacing an older one),
    // then the new file takes its name; a new file that cannot take it
    // gives the old file its name back. A save without a temporary file
    // is written in place at its turn.
    std::vector<std::string> dirs;
    for (size_t i = 0; i < group.size(); ++i) {
        Entry& e = *group[i];
        Outcome& o = outcomes[i];
        if (!o.error.empty()) continue;
        struct stat st;
        bool backupMade = false;
        auto makeBackup = [&] {
            if (e.backupName.empty() || ::stat(e.fileName.c_str(), &st) != 0) return;
            if (::rename(e.fileName.c_str(), e.backupName.c_str()) == 0) backupMade = true;
            else o.backupError = errno;
        };
        auto restoreBackup = [&] {
            if (backupMade && ::stat(e.fileName.c_str(), &st) != 0) ::rename(e.backupName.c_str(), e.fileName.c_str());
        };
        if (!e.temp) {
            try {
                if (::stat(e.fileName.c_str(), &st) != 0) RaiseWrite(e.fileName, o.inPlaceReason);
                WriteInPlace(e.fileName, e.bytes, e.mode, makeBackup);
            } catch (const EInOutError& error) {
                o.error = error.what();
                restoreBackup();
            }
            continue;
        }
        makeBackup();
        if (Faulted(AtomicWriteStep::Rename) || ::rename(e.temp->path().c_str(), e.fileName.c_str()) != 0) {
            o.error = WriteErrorText(e.fileName, errno);
            restoreBackup();
            continue;
        }
        e.temp->Keep();
        if (std::find(dirs.begin(), dirs.end(), e.target.dir) == dirs.end()) dirs.push_back(e.target.dir);
    }
    for (const std::string& dir : dirs) FlushDirectory(dir);
    return outcomes;
}

void SetAtomicWriteFault(AtomicWriteStep step) { injectedFault = step; }
void ClearAtomicWriteFault() { injectedFault.reset(); }
