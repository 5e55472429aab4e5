#include "level/level_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/exceptions.h"
#include "core/fd_write.h"
#include "core/message_sink.h"
#include "core/regular_file.h"
#include "level/cell_blocks.h"
#include "level/config_lists.h"
#include "level/level_defaults.h"
#include "level/micro_chunk_writer.h"
#include "level/version_numbers.h"

namespace {
std::string Num(int64_t v) { return std::to_string(v); }

std::function<DateInfo()>& SaveClock() {
    static std::function<DateInfo()> clock;
    return clock;
}

// Texts of the micro chunks carry their length in 16 bits.
constexpr int32_t MaxSavedTextLength = 0xFFFF;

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
// The level's counts a file carries only within 0..hi. (At their offsets:
// the record is packed, so a count may lie where no int32_t reference may
// point.)
struct ClampedCount {
    size_t offset;
    int32_t hi;
    const char* what;
    int32_t In(const LevelInfo& level) const {
        int32_t v;
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(&level) + offset, sizeof v);
        return v;
    }
    void Set(LevelInfo& level, int32_t v) const {
        std::memcpy(reinterpret_cast<uint8_t*>(&level) + offset, &v, sizeof v);
    }
};
constexpr ClampedCount ClampedCounts[] = {
    {offsetof(LevelInfo, fieldx), MAX_LEV_FIELDX, "playfield width"},
    {offsetof(LevelInfo, fieldy), MAX_LEV_FIELDY, "playfield height"},
    {offsetof(LevelInfo, num_yamyam_contents), MAX_ELEMENT_CONTENTS, "num_yamyam_contents"},
    {offsetof(LevelInfo, num_ball_contents), MAX_ELEMENT_CONTENTS, "num_ball_contents"},
    {offsetof(LevelInfo, num_android_clone_elements), MAX_ANDROID_ELEMENTS, "num_android_clone_elements"},
};

void ClampLevelForSaving(LevelInfo& work) {
    for (const ClampedCount& c : ClampedCounts) c.Set(work, ClampReported(c.In(work), 0, c.hi, c.what));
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

// Whether ClampLevelForSaving would change anything in level.
bool NeedsClampingForSaving(const LevelInfo& level) {
    for (const ClampedCount& c : ClampedCounts)
        if (c.In(level) < 0 || c.In(level) > c.hi) return true;
    for (const EnvelopeInfo& envelope : level.envelope)
        if (StrLength(envelope.text) > static_cast<uint32_t>(MaxSavedTextLength)) return true;
    return false;
}

// ---- The chunk table ----
using Bytes = std::vector<uint8_t>;
// Appends one chunk body to out: of element (for the chunks written per
// element) of level, which is saved with stamps.
using ChunkBodyWriter = void (*)(Bytes& out, const LevelInfo& level, int32_t element, const LevelFileStamps& stamps);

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
    ChunkBodyWriter write;
};

constexpr int32_t AlwaysWritten = -1;
constexpr size_t ChunkHeaderBytes = 8;  // name, then the body size as 32 bits

// The plans of the lists the chunks are made of, worked out on first use.
const MicroChunkPlan& InfoPlan() {
    static const MicroChunkPlan plan(ConfigList_INFO, ConfigList_INFO_High);
    return plan;
}
const MicroChunkPlan& ElemPlan() {
    static const MicroChunkPlan plan(ConfigList_ELEM, ConfigList_ELEM_High);
    return plan;
}
const MicroChunkPlan& NotePlan() {
    static const MicroChunkPlan plan(ConfigList_NOTE, ConfigList_NOTE_High);
    return plan;
}
const MicroChunkPlan& CustomElementPlan() {
    static const MicroChunkPlan plan(ConfigList_CUSX, ConfigList_CUSX_High);
    return plan;
}
const MicroChunkPlan& ChangePagePlan() {
    static const MicroChunkPlan plan(ConfigList_CUSX_Change, ConfigList_CUSX_Change_High);
    return plan;
}
const MicroChunkPlan& GroupPlan() {
    static const MicroChunkPlan plan(ConfigList_GRPX, ConfigList_GRPX_High);
    return plan;
}

void AppendVersion(Bytes& out, int32_t v) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(VersionMajor(v)), static_cast<uint8_t>(VersionMinor(v)),
                              static_cast<uint8_t>(VersionPatch(v)), static_cast<uint8_t>(VersionBuild(v))};
    out.insert(out.end(), bytes, bytes + 4);
}

// The fixed-width name fields (NAME, AUTH): the first 32 characters, zero
// bytes up to 32 after a shorter text.
void AppendNameField(Bytes& out, StrHandle text) {
    std::string_view s = StrView(text).substr(0, MAX_LEVEL_NAME_LEN);
    out.insert(out.end(), s.begin(), s.end());
    out.insert(out.end(), MAX_LEVEL_NAME_LEN - s.size(), uint8_t{0});
}

void WriteVERS(Bytes& out, const LevelInfo&, int32_t, const LevelFileStamps& stamps) {
    AppendVersion(out, stamps.fileVersion);
    AppendVersion(out, stamps.gameVersion);
}

void WriteDATE(Bytes& out, const LevelInfo&, int32_t, const LevelFileStamps& stamps) {
    const DateInfo date = stamps.date;
    AppendU16BE(out, static_cast<uint32_t>(date.year));
    AppendU8(out, static_cast<uint32_t>(date.month));
    AppendU8(out, static_cast<uint32_t>(date.day));
}

void WriteNAME(Bytes& out, const LevelInfo& level, int32_t, const LevelFileStamps&) { AppendNameField(out, level.name); }
void WriteAUTH(Bytes& out, const LevelInfo& level, int32_t, const LevelFileStamps&) { AppendNameField(out, level.author); }

// The BODY chunk stores the playfield row by row, two bytes per cell,
// whatever encoding_16bit_field says; a reader starting from the level
// defaults (16-bit cells) reads them back. The record holds the field
// column by column, so the rows are made eight at a time, in blocks of
// 8 x 8 cells turned over at once (the field is 128 x 128, so a block
// never reaches past it, whatever part of it is in use), and appended as
// one run of bytes.
constexpr int32_t BlockCells = 8;
static_assert(MAX_LEV_FIELDX % BlockCells == 0 && MAX_LEV_FIELDY % BlockCells == 0);

// Rows y0..y0+7 of columns x0..x0+7, big endian, into rows (a row every
// rowBytes bytes, of which columns are used).
void TurnOverBlock(const uint8_t* field, int32_t x0, int32_t y0, int32_t columns, uint8_t* rows, size_t rowBytes) {
    auto column = [&](int32_t x) { return field + (size_t(x) * MAX_LEV_FIELDY + size_t(y0)) * 2; };
    uint8_t* to = rows + 2 * size_t(x0);
#if defined(__SSE2__)
    __m128i c[BlockCells];
#pragma GCC unroll 8
    for (int i = 0; i < BlockCells; ++i) c[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column(x0 + i)));
    __m128i r[BlockCells];
    TransposeCellBlock(c, r);
#pragma GCC unroll 8
    for (int j = 0; j < BlockCells; ++j, to += rowBytes) {
        const __m128i bigEndian = _mm_or_si128(_mm_slli_epi16(r[j], 8), _mm_srli_epi16(r[j], 8));
        if (columns == BlockCells) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bigEndian);
        } else {
            uint8_t cells[2 * BlockCells];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), bigEndian);
            std::memcpy(to, cells, 2 * size_t(columns));
        }
    }
#else
    for (int j = 0; j < BlockCells; ++j, to += rowBytes)
        for (int i = 0; i < columns; ++i) {
            to[2 * i] = column(x0 + i)[2 * j + 1];
            to[2 * i + 1] = column(x0 + i)[2 * j];
        }
#endif
}

void WriteBODY(Bytes& out, const LevelInfo& level, int32_t, const LevelFileStamps&) {
    const int32_t fieldx = std::clamp<int32_t>(level.fieldx, 0, MAX_LEV_FIELDX);
    const int32_t fieldy = std::clamp<int32_t>(level.fieldy, 0, MAX_LEV_FIELDY);
    const uint8_t* field = reinterpret_cast<const uint8_t*>(&level) + offsetof(LevelInfo, field);
    const size_t rowBytes = 2 * size_t(fieldx);
    uint8_t band[BlockCells * 2 * MAX_LEV_FIELDX];
    for (int32_t y0 = 0; y0 < fieldy; y0 += BlockCells) {
        for (int32_t x0 = 0; x0 < fieldx; x0 += BlockCells)
            TurnOverBlock(field, x0, y0, std::min(BlockCells, fieldx - x0), band, rowBytes);
        // Four rows at a time: copies of up to 1 KiB are made with vector
        // moves; longer ones the library may hand to a string instruction,
        // which costs more to start than it saves here.
        constexpr int32_t RowsPerCopy = 4;
        for (int32_t j = 0; j < BlockCells && y0 + j < fieldy; j += RowsPerCopy) {
            const uint8_t* from = band + rowBytes * size_t(j);
            out.insert(out.end(), from, from + rowBytes * size_t(std::min(RowsPerCopy, fieldy - y0 - j)));
        }
    }
}

void WriteINFO(Bytes& out, const LevelInfo& level, int32_t, const LevelFileStamps&) {
    ConfRecordBases bases;
    bases.Set(ConfRecord::Level, &level);
    InfoPlan().Write(out, bases, {}, false);
}

void WriteELEM(Bytes& out, const LevelInfo& level, int32_t, const LevelFileStamps&) {
    ConfRecordBases bases;
    bases.Set(ConfRecord::Level, &level);
    ElemPlan().Write(out, bases, {}, true);
}

void WriteNOTE(Bytes& out, const LevelInfo& level, int32_t e, const LevelFileStamps&) {
    AppendU16BE(out, static_cast<uint32_t>(e));
    ConfRecordBases bases;
    bases.Set(ConfRecord::Envelope, &level.envelope[e - EL_ENVELOPE_FIRST]);
    NotePlan().Write(out, bases, {}, false);
}

// "custom element 1" .. "custom element 256": the editor names the format
// derives from the custom element numbers.
std::string_view CustomEditorName(int32_t e) {
    static const std::array<std::string, NUM_CUSTOM_ELEMENTS> names = [] {
        std::array<std::string, NUM_CUSTOM_ELEMENTS> n;
        for (int i = 0; i < NUM_CUSTOM_ELEMENTS; ++i) n[size_t(i)] = "custom element " + Num(i + 1);
        return n;
    }();
    return names[size_t(e - EL_CUSTOM_FIRST)];
}

// The description a custom element chunk leaves out: the one the element's
// names give it, its editor name being the one the format derives from its
// number.
std::string_view CustomDescriptionDefault(const ElementInfo& r, int32_t e) {
    return ElementDescriptionText(StrView(r.custom_description), CustomEditorName(e));
}

// The event words of a change page, as PageToChangeEventBits sets them
// from zero; a page without events (the usual one) is found at a glance.
void ChangeEventWords(const ElementChangeInfo& page, uint32_t words[2]) {
    words[0] = words[1] = 0;
    static_assert(NUM_CHANGE_EVENTS == 5 * 8 + 4);
    uint64_t any = 0;
    for (int k = 0; k < 5; ++k) {
        uint64_t w;
        std::memcpy(&w, page.has_event + 8 * k, sizeof w);
        any |= w;
    }
    uint32_t tail;
    std::memcpy(&tail, page.has_event + 40, sizeof tail);
    if ((any | tail) == 0) return;
    for (int i = 0; i < NUM_CHANGE_EVENTS; ++i)
        if (page.has_event[i]) words[PropertyWordIndex(i)] |= PropertyBitMask(i);
}

// A custom element chunk of r, the element saved as e: its settings, then
// every page, each starting with its page marker, which is always written.
void WriteCustomElement(Bytes& out, const ElementInfo& r, int32_t e) {
    AppendU16BE(out, static_cast<uint32_t>(e));
    ConfRecordBases bases;
    bases.Set(ConfRecord::Element, &r);
    CustomElementPlan().Write(out, bases, CustomDescriptionDefault(r, e), false);
    for (int32_t p = 0; p < r.num_change_pages; ++p) {
        uint32_t events[2];
        ChangeEventWords(r.change_page[p], events);
        bases.Set(ConfRecord::ChangePage, &r.change_page[p]);
        bases.Set(ConfRecord::ChangeEvents, events);
        bases.Set(ConfRecord::ChangePageNumber, &p);
        ChangePagePlan().Write(out, bases, {}, false);
    }
}

void WriteGroupElement(Bytes& out, const ElementInfo& r, int32_t e) {
    AppendU16BE(out, static_cast<uint32_t>(e));
    ConfRecordBases bases;
    bases.Set(ConfRecord::Element, &r);
    bases.Set(ConfRecord::Group, &r.group);
    GroupPlan().Write(out, bases, ElementDescriptionText(r), false);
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

// The element a custom or group element chunk writes: element_info[e]
// itself when it is in range (the writers only read it), else a copy in
// WorkElement brought into range. The description FindCE and FindGE see
// after the save is the one written.
ElementInfo& ElementForSaving(int32_t e) {
    ElementInfo& r = element_info[e];
    if (InRangeForSaving(r, e)) return r;
    AssignElement(WorkElement, r);
    ClampElementForSaving(WorkElement, e);
    RememberElementDescription(e, WorkElement.description);
    return WorkElement;
}

void WriteCUSX(Bytes& out, const LevelInfo&, int32_t e, const LevelFileStamps&) { WriteCustomElement(out, ElementForSaving(e), e); }
void WriteGRPX(Bytes& out, const LevelInfo&, int32_t e, const LevelFileStamps&) { WriteGroupElement(out, ElementForSaving(e), e); }

// The chunks in file order.
constexpr ChunkSaveKind LevelSaveChunks[] = {
    {"VERS", ChunkRepeat::Once, AlwaysWritten, false, WriteVERS},
    {"DATE", ChunkRepeat::Once, AlwaysWritten, false, WriteDATE},
    {"NAME", ChunkRepeat::Once, AlwaysWritten, false, WriteNAME},
    {"AUTH", ChunkRepeat::Once, AlwaysWritten, false, WriteAUTH},
    {"INFO", ChunkRepeat::Once, AlwaysWritten, false, WriteINFO},
    {"BODY", ChunkRepeat::Once, AlwaysWritten, false, WriteBODY},
    // Only when some element setting differs from its default.
    {"ELEM", ChunkRepeat::Once, 0, false, WriteELEM},
    // The element number alone (2 bytes): an envelope at its defaults.
    {"NOTE", ChunkRepeat::PerEnvelope, 2, false, WriteNOTE},
    // Element number, page count and one page marker (6 bytes): a custom
    // element with one page, all at its defaults.
    {"CUSX", ChunkRepeat::PerCustomElement, 6, true, WriteCUSX},
    // The element number alone: a group element at its defaults.
    {"GRPX", ChunkRepeat::PerGroupElement, 2, true, WriteGRPX},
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

LevelFileStamps StampsOf(const LevelInfo& level) {
    return {level.file_version, level.game_version, level.creation_date};
}

// A chunk body appended to a byte file; returns its length.
template <class Write>
int BodyToFile(TByteFile& f, Write write) {
    Bytes body;
    write(body);
    f.WriteBytes(body.data(), body.size());
    return static_cast<int>(body.size());
}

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
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t end = bytes.size();
    if (injectedFault == AtomicWriteStep::Write) end /= 2;
    if (!WriteFully(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), end))) return false;
    return !Faulted(AtomicWriteStep::Write);
}

// The fallback of WriteFileAtomically: fileName rewritten in place. The
// file is first grown to its new size, so that a full disk stops the save
// before any old byte is overwritten; the bytes then go over the old ones
// and the file is cut to its new length.
void WriteInPlace(const std::string& fileName, std::span<const uint8_t> bytes, mode_t mode,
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
    // Only a plain data file is written over: a regular file, and none of
    // the kernel's own file systems (a process's memory, the machine's
    // settings).
    if (std::string why = DataFileRefusal(fd); !why.empty())
        throw EInOutError("Cannot write file \"" + fileName + "\": " + why);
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
    return BodyToFile(f, [&](Bytes& out) { WriteVERS(out, level, 0, StampsOf(level)); });
}
int SaveLevel_DATE(TByteFile& f, const LevelInfo& level) {
    return BodyToFile(f, [&](Bytes& out) { WriteDATE(out, level, 0, StampsOf(level)); });
}
int SaveLevel_NAME(TByteFile& f, const LevelInfo& level) {
    return BodyToFile(f, [&](Bytes& out) { WriteNAME(out, level, 0, StampsOf(level)); });
}
int SaveLevel_AUTH(TByteFile& f, const LevelInfo& level) {
    return BodyToFile(f, [&](Bytes& out) { WriteAUTH(out, level, 0, StampsOf(level)); });
}
int SaveLevel_BODY(TByteFile& f, const LevelInfo& level) {
    return BodyToFile(f, [&](Bytes& out) { WriteBODY(out, level, 0, StampsOf(level)); });
}
int SaveLevel_INFO(TByteFile& f, const LevelInfo& level) {
    return BodyToFile(f, [&](Bytes& out) { WriteINFO(out, level, 0, StampsOf(level)); });
}
int SaveLevel_ELEM(TByteFile& f, const LevelInfo& level) {
    return BodyToFile(f, [&](Bytes& out) { WriteELEM(out, level, 0, StampsOf(level)); });
}

int SaveLevel_NOTE(TByteFile& f, const LevelInfo& level, int32_t e) {
    if (!IsEnvelopeElement(e)) return 0;
    return BodyToFile(f, [&](Bytes& out) { WriteNOTE(out, level, e, StampsOf(level)); });
}

int SaveLevel_CUSX(TByteFile& f, const LevelInfo&, int32_t e) {
    if (!IsCustomElement(e)) return 0;
    const ElementInfo& r = ElementForSaving(e);
    SetDefaultDescriptionText(CustomDescriptionDefault(r, e));
    return BodyToFile(f, [&](Bytes& out) { WriteCustomElement(out, r, e); });
}

int SaveLevel_GRPX(TByteFile& f, const LevelInfo&, int32_t e) {
    if (!IsGroupElement(e)) return 0;
    const ElementInfo& r = ElementForSaving(e);
    SetDefaultDescriptionText(ElementDescriptionText(r));
    return BodyToFile(f, [&](Bytes& out) { WriteGroupElement(out, r, e); });
}

std::vector<uint8_t> BuildLevelFileBytes(const LevelInfo& level) { return BuildLevelFileBytes(level, StampsOf(level)); }

std::vector<uint8_t> BuildLevelFileBytes(const LevelInfo& level, const LevelFileStamps& stamps) {
    RememberElementDescriptions(element_info);  // the savers correct the ones they cut
    // The chunks read the caller's level in place; only a level with a
    // count or a text out of range is copied, and the copy brought into
    // range.
    std::optional<LevelCopy> clamped;
    const LevelInfo* source = &level;
    if (NeedsClampingForSaving(level)) {
        clamped.emplace();
        AssignLevel(*clamped->record, level);
        ClampLevelForSaving(*clamped->record);
        source = clamped->record.get();
    }
    const LevelInfo& work = *source;

    Bytes out;
    // Room for the fixed chunks and the playfield; later chunks grow it.
    constexpr size_t FixedChunkBytes = 512;
    out.reserve(FixedChunkBytes + 2 * size_t(std::clamp<int32_t>(work.fieldx, 0, MAX_LEV_FIELDX)) *
                                      size_t(std::clamp<int32_t>(work.fieldy, 0, MAX_LEV_FIELDY)));
    const uint8_t container[] = {'Q', 'R', 'X', '1', 0, 0, 0, 0, 'C', 'A', 'V', 'E'};  // the size word stays 0
    out.insert(out.end(), std::begin(container), std::end(container));
    for (const ChunkSaveKind& kind : LevelSaveChunks) {
        if (kind.omittedWithTemplate && work.use_custom_template) continue;
        ElementRange range = RepeatRange(kind.repeat);
        const bool always = kind.writtenAbove == AlwaysWritten;
        for (int32_t e = range.first; e <= range.last; ++e) {
            // The body goes straight into the file. An always-written
            // chunk's header gets its room first; an optional chunk's
            // header is put in front of its body once the body is known to
            // be written (most are not, and are dropped again).
            const size_t head = out.size();
            if (always) out.insert(out.end(), ChunkHeaderBytes, uint8_t{0});
            kind.write(out, work, e, stamps);
            const size_t n = out.size() - head - (always ? ChunkHeaderBytes : 0);
            if (static_cast<int64_t>(n) <= kind.writtenAbove) {
                out.resize(head);
                continue;
            }
            const uint32_t size = static_cast<uint32_t>(n);
            const uint8_t header[ChunkHeaderBytes] = {
                static_cast<uint8_t>(kind.name[0]), static_cast<uint8_t>(kind.name[1]),
                static_cast<uint8_t>(kind.name[2]), static_cast<uint8_t>(kind.name[3]),
                static_cast<uint8_t>(size >> 24),   static_cast<uint8_t>(size >> 16),
                static_cast<uint8_t>(size >> 8),    static_cast<uint8_t>(size)};
            if (always)
                std::memcpy(out.data() + head, header, ChunkHeaderBytes);
            else
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(head), header, header + ChunkHeaderBytes);
        }
    }
    // The shared description default is left where the group element
    // chunks leave it: at the derived description of the last one.
    if (!work.use_custom_template) SetDefaultDescriptionText(ElementDescriptionText(element_info[EL_GROUP_LAST]));
    return out;
}

namespace {
// A level as a save writes it: the stamps go into the file, and into the
// caller's level only once the save got through, so that a failed save
// leaves the level as it was.
class StampedLevel {
public:
    explicit StampedLevel(const LevelInfo& level)
        : level_(level), stamps_{CurrentFileVersion, CurrentGameVersion, LevelSaveDate()} {}
    std::vector<uint8_t> Bytes() const { return BuildLevelFileBytes(level_, stamps_); }
    // The save got through: the caller's level takes the stamps.
    void Saved(LevelInfo& level) const {
        level.file_version = stamps_.fileVersion;
        level.game_version = stamps_.gameVersion;
        level.creation_date = stamps_.date;
        LevelChanged = false;
    }

private:
    const LevelInfo& level_;
    LevelFileStamps stamps_;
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
void WriteInPlaceInstead(const std::string& fileName, std::span<const uint8_t> bytes, mode_t mode,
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

void WriteFileAtomically(const std::string& fileName, std::span<const uint8_t> bytes,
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
