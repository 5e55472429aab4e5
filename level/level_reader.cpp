#include "level/level_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/message_sink.h"
#include "core/ps_utils.h"
#include "level/cell_blocks.h"
#include "level/change_page_ref.h"
#include "level/chunk_loaders.h"
#include "level/read_problems.h"
#include "level/version_fixes.h"
#include "level/version_numbers.h"

const CChunkInfo LevelChunkTable[NumLevelChunkKinds] = {
    {"VERS", 8, LoadLevel_VERS},
    {"DATE", 4, LoadLevel_DATE},
    {"HEAD", 80, LoadLevel_HEAD},
    {"NAME", MAX_LEVEL_NAME_LEN, LoadLevel_NAME},
    {"AUTH", MAX_LEVEL_AUTHOR_LEN, LoadLevel_AUTH},
    {"INFO", AnyChunkSize, LoadLevel_INFO},
    {"BODY", AnyChunkSize, LoadLevel_BODY},
    {"CONT", AnyChunkSize, LoadLevel_CONT},
    {"CNT2", 160, LoadLevel_CNT2},
    {"CNT3", AnyChunkSize, LoadLevel_CNT3},
    {"CUS1", AnyChunkSize, LoadLevel_CUS1},
    {"CUS2", AnyChunkSize, LoadLevel_CUS2},
    {"CUS3", AnyChunkSize, LoadLevel_CUS3},
    {"CUS4", AnyChunkSize, LoadLevel_CUS4},
    {"GRP1", AnyChunkSize, LoadLevel_GRP1},
    {"CONF", AnyChunkSize, LoadLevel_CONF},
    {"ELEM", AnyChunkSize, LoadLevel_ELEM},
    {"NOTE", AnyChunkSize, LoadLevel_NOTE},
    {"CUSX", AnyChunkSize, LoadLevel_CUSX},
    {"GRPX", AnyChunkSize, LoadLevel_GRPX},
};

namespace {
// The level file being read, for the position in MapLevelElement's warning.
TByteFile* currentLevelFile = nullptr;

class CurrentFileScope {
public:
    explicit CurrentFileScope(TByteFile* f) : saved_(currentLevelFile) { currentLevelFile = f; }
    ~CurrentFileScope() { currentLevelFile = saved_; }
    CurrentFileScope(const CurrentFileScope&) = delete;
    CurrentFileScope& operator=(const CurrentFileScope&) = delete;

private:
    TByteFile* saved_;
};

std::string Num(int64_t v) { return std::to_string(v); }

// Text header of files before the "QRX1" container: 38 characters that
// hold the marker and a version like "1.2".
constexpr int TextHeaderLength = 38;
constexpr const char* FileVersionMarker = "_FILE_VERSION_";
// The header of version 1.0 and 1.1 files has the layout of a HEAD chunk.
constexpr int OldHeaderSize = 80;

// Name texts are stored as 32 bytes, zero-terminated when shorter. They are
// read byte by byte, so a chunk cut short raises "Read past end of file".
StrHandle ReadNameText(TByteFile& f, StrHandle old, int64_t size) {
    std::string text;
    bool ended = false;
    for (int64_t i = 0; i < size; ++i) {
        uint8_t c = ReadFileByte(f);
        if (c == 0) ended = true;
        if (!ended) text.push_back(static_cast<char>(c));
    }
    return ReplaceString(old, text);
}

// Dimensions from a file can be up to 65535 (or anything a 32-bit field
// holds); the playfield has room for 128 x 128. The cells outside were
// dropped while reading, and the dimensions are brought into the record's
// range here.
void ClampFieldSize(LevelInfo& level, const std::string& fileName) {
    struct Dim { int32_t LevelInfo::*field; const char* what; int32_t max; };
    const Dim dims[] = {{&LevelInfo::fieldx, "width", MAX_LEV_FIELDX}, {&LevelInfo::fieldy, "height", MAX_LEV_FIELDY}};
    for (const Dim& d : dims) {
        int32_t value = level.*d.field;
        if (value > d.max) {
            WriteMess("WARNING: playfield " + std::string(d.what) + " " + Num(value) + " of level file '" + fileName +
                          "' is larger than " + Num(d.max) + ", reduced to " + Num(d.max),
                      0);
            level.*d.field = d.max;
        }
    }
}

// The digit after the last "." of the text header is the minor version.
int32_t TextHeaderMinorVersion(const std::string& text) {
    size_t dot = text.rfind('.');
    std::string digit = dot == std::string::npos ? std::string() : text.substr(dot + 1, 1);
    int32_t d;
    if (digit.empty() || !TryTextToInteger(digit, d)) throw EConvertError("'" + digit + "' is not a valid integer value");
    return d;
}

enum class Outcome { Read, Rejected };

// Steps after opening: container detection and the chunk loop. Returns
// whether the file was rejected; result is true when the chunks were read
// to the end.
Outcome ReadLevelBody(TByteFile& f, LevelInfo& level, const std::string& fileName, bool& result) {
    const std::string inFile = " in level file \"" + fileName + "\"";
    std::string chunkName;
    uint32_t size = 0;
    try {
        ReadChunkHeaderBE(f, chunkName, nullptr);
        if (chunkName != "QRX1") {
            std::string text = chunkName + ReadFixedString(TextHeaderLength - 4, f, -1);
            if (text.size() >= 2 && text[text.size() - 2] == '\n') text[text.size() - 2] = '\0';
            if (text.find(FileVersionMarker) == std::string::npos) {
                level.no_valid_file = 1;
                WriteMess("ERROR: unsupported version of level file '" + fileName + "'", 0);
                return Outcome::Rejected;
            }
            int32_t d = TextHeaderMinorVersion(text);
            level.file_version = MakeVersion(1, d, 0, 0);
            level.game_version = level.file_version;
        } else {
            Read32BE(f);  // container size, not used
            ReadChunkHeaderBE(f, chunkName, nullptr);
            if (chunkName != "CAVE") {
                level.no_valid_file = 1;
                WriteMess("ERROR: unknown format of level filea '" + fileName + "'", 0);
                return Outcome::Rejected;
            }
            level.file_version = ContainerFileVersion;
        }

        if (level.file_version >= FirstChunkedFileVersion) {
            for (int chunks = 0;; ++chunks) {
                if (chunks == MaxLevelFileChunks && !f.Eof()) {
                    WriteMess("ERROR: more than " + GroupedNumber(MaxLevelFileChunks) + " chunks" + inFile +
                                  "; reading stopped at filepos " + Num(f.Position()),
                              0);
                    return Outcome::Read;
                }
                if (!ReadChunkHeaderBE(f, chunkName, &size)) break;
                LoadedChunkNames += "," + chunkName;
                const CChunkInfo* kind = FindLevelChunk(chunkName);
                if (!kind) {
                    ReportLevelProblem(LevelProblem::UnknownChunk, "ERROR: unknown chunk \"" + chunkName + "\"" +
                                                                       inFile + " at filepos " + Num(f.Position()));
                    SkipBytes(f, size);
                } else if (kind->size == AnyChunkSize || static_cast<int64_t>(kind->size) == size) {
                    int64_t n = kind->load(f, size, level);
                    if (n != static_cast<int64_t>(size))
                        ReportLevelProblem(LevelProblem::WrongChunkSize,
                                           "ERROR: wrong size (" + Num(size) + ") of chunk \"" + chunkName + "\"" + inFile);
                } else {
                    ReportLevelProblem(LevelProblem::WrongChunkSize, "ERROR: wrong size (" + Num(size) +
                                                                         ") of chunk \"" + chunkName + "\"" + inFile +
                                                                         " at filepos " + Num(f.Position()));
                    SkipBytes(f, size);
                }
            }
            result = true;
        } else {
            LoadLevel_HEAD(f, OldHeaderSize, level);
            LoadLevel_BODY(f, static_cast<int64_t>(level.fieldx) * level.fieldy, level);
            LoadedChunkNames = " no chunks (old style level)";
        }
    } catch (const std::exception& e) {
        WriteMess("ERROR: Load exception: " + std::string(ExceptionText(e)) + "; " + fileName + ", filepos " +
                      Num(f.Position()) + ", chunkname " + chunkName,
                  0);
    }
    return Outcome::Read;
}
}  // namespace

const CChunkInfo* FindLevelChunk(const std::string& name) {
    for (const CChunkInfo& kind : LevelChunkTable)
        if (name == kind.name) return &kind;
    return nullptr;
}

int64_t LevelFileReadPosition() { return currentLevelFile ? currentLevelFile->Position() : -1; }

int32_t MapLevelElement(int32_t e) {
    switch (e) {
        case 5: return 32;
        case 8: return 80;
        case 119: return 616;
        case 207: return 617;
        case 208: return 618;
        case 209: return 619;
        case 210: return 0;
        case 296: return 620;
        default: break;
    }
    if (e >= NUM_FILE_ELEMENTS) {
        ReportLevelProblem(LevelProblem::InvalidElement,
                           "WARNING: invalid level element " + Num(e) + ", at pos " + Num(LevelFileReadPosition()));
        return EL_UNKNOWN;
    }
    return e;
}

int64_t LoadLevel_VERS(TByteFile& f, int64_t size, LevelInfo& level) {
    level.file_version = ReadVersion(f);
    level.game_version = ReadVersion(f);
    return size;
}

int64_t LoadLevel_DATE(TByteFile& f, int64_t size, LevelInfo& level) {
    level.creation_date.year = Read16BE(f);
    level.creation_date.month = Read8(f);
    level.creation_date.day = Read8(f);
    return size;
}

int64_t LoadLevel_NAME(TByteFile& f, int64_t size, LevelInfo& level) {
    level.name = ReadNameText(f, level.name, size);
    return size;
}

int64_t LoadLevel_AUTH(TByteFile& f, int64_t size, LevelInfo& level) {
    level.author = ReadNameText(f, level.author, size);
    return size;
}

namespace {
// The cell numbers a file may hold, mapped once, and as many more entries
// again so that any number's low ten bits index it: the transposing copy
// below looks every cell up before it knows whether all were valid.
constexpr size_t CellTableSize = 1024;
static_assert(CellTableSize >= NUM_FILE_ELEMENTS && (CellTableSize & (CellTableSize - 1)) == 0);
const std::array<uint16_t, CellTableSize>& MappedCells() {
    static const auto table = [] {
        std::array<uint16_t, CellTableSize> t{};
        for (int32_t e = 0; e < NUM_FILE_ELEMENTS; ++e) t[size_t(e)] = static_cast<uint16_t>(MapLevelElement(e));
        return t;
    }();
    return table;
}

// Rows the transposing copy takes at once: the cells of a column within
// them are stored together.
constexpr int64_t CellBand = 32;

#if defined(__SSE2__)
// The numbers below NUM_FILE_ELEMENTS that MapLevelElement changes (5, 8,
// 119, 207 to 210 and 296), each with what to add to it, for comparing
// eight cells at once.
constexpr size_t RemappedCellCount = 8;
struct CellRemap {
    __m128i from, add;
};
struct CellRemaps {
    std::array<CellRemap, RemappedCellCount> list;
    bool complete = false;  // false: the mapping changes another number of them
};
const CellRemaps& SideBySideCellRemaps() {
    static const CellRemaps remaps = [] {
        CellRemaps r;
        size_t n = 0;
        const std::array<uint16_t, CellTableSize>& mapped = MappedCells();
        for (int e = 0; e < NUM_FILE_ELEMENTS; ++e) {
            if (mapped[size_t(e)] == e) continue;
            if (n == RemappedCellCount) return CellRemaps{};
            r.list[n++] = {_mm_set1_epi16(int16_t(e)), _mm_set1_epi16(int16_t(uint16_t(mapped[size_t(e)] - e)))};
        }
        r.complete = n == RemappedCellCount;
        return r;
    }();
    return remaps;
}

// The cells of a playfield whose width and height are multiples of 8, a
// block of 8 x 8 at a time: each row's 8 cells are widened or turned to
// the machine's byte order, checked and mapped side by side, and the block
// is transposed, so that each column's 8 cells go into the record as one
// piece. False when a cell number is not one a file may hold (only 16-bit
// cells can be one).
template <bool Wide>
bool StoreValidCellBlocks(const uint8_t* p, int64_t fieldx, int64_t fieldy, uint8_t* field) {
    const CellRemaps& remaps = SideBySideCellRemaps();
    const __m128i highestValid = _mm_set1_epi16(int16_t(NUM_FILE_ELEMENTS - 1));
    __m128i above = _mm_setzero_si128();  // lanes of cells past the highest valid number
    const int64_t rowBytes = fieldx * (Wide ? 2 : 1);
    for (int64_t y0 = 0; y0 < fieldy; y0 += 8) {
        for (int64_t x0 = 0; x0 < fieldx; x0 += 8) {
            __m128i r[8];
            for (int k = 0; k < 8; ++k) {
                const uint8_t* row = p + (y0 + k) * rowBytes;
                __m128i v;
                if constexpr (Wide) {
                    v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x0 * 2));
                    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
                    above = _mm_or_si128(above, _mm_subs_epu16(v, highestValid));
                } else {
                    v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x0)),
                                          _mm_setzero_si128());
                }
                __m128i add = _mm_setzero_si128();
#pragma GCC unroll 8
                for (const CellRemap& m : remaps.list)
                    add = _mm_add_epi16(add, _mm_and_si128(_mm_cmpeq_epi16(v, m.from), m.add));
                r[k] = _mm_add_epi16(v, add);
            }
            __m128i columns[8];
            TransposeCellBlock(r, columns);
            for (int j = 0; j < 8; ++j)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(field + ((x0 + j) * MAX_LEV_FIELDY + y0) * 2), columns[j]);
        }
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// Stores the cells of a playfield that fits the record (all of its bytes
// at hand at p) into field, when every cell is a number a file may hold;
// false, with field partly written, when one is not. The file lists the
// cells row by row, the record column by column: a band of rows at a time,
// each column's cells of the band go in as one piece.
// One band of rows (Rows of them, or rows when Rows is 0), column by
// column, each cell stored as it is read (a column's cells of the band lie
// side by side in the record); false when a cell number is not one a file
// may hold. The check ORs every number raised by CellTableSize -
// NUM_FILE_ELEMENTS, which reaches CellTableSize exactly for the numbers
// from NUM_FILE_ELEMENTS on, so no comparison waits for the one before.
template <bool Wide, int64_t Rows>
bool StoreCellBand(const uint8_t* in, int64_t fieldx, int64_t rows, uint8_t* out) {
    const std::array<uint16_t, CellTableSize>& mapped = MappedCells();
    constexpr int64_t cellBytes = Wide ? 2 : 1;
    constexpr uint32_t raise = CellTableSize - NUM_FILE_ELEMENTS;
    const int64_t rowBytes = fieldx * cellBytes;
    const int64_t count = Rows ? Rows : rows;
    uint32_t raised = 0;
    for (int64_t x = 0; x < fieldx; ++x, in += cellBytes, out += MAX_LEV_FIELDY * sizeof(uint16_t)) {
        const uint8_t* cellIn = in;
#pragma GCC unroll 8
        for (int64_t dy = 0; dy < count; ++dy, cellIn += rowBytes) {
            const uint32_t cell = Wide ? uint32_t(cellIn[0]) << 8 | cellIn[1] : cellIn[0];
            raised |= cell + raise;
            const uint16_t e = mapped[cell & (CellTableSize - 1)];
            std::memcpy(out + dy * sizeof(uint16_t), &e, sizeof e);
        }
    }
    return raised < CellTableSize;
}

// Stores the cells of a playfield that fits the record (all of its bytes
// at hand at p) into field, when every cell is a number a file may hold;
// false, with field partly written, when one is not. The file lists the
// cells row by row, the record column by column: a band of rows at a time,
// each column's cells of the band go in as one piece.
template <bool Wide>
bool StoreValidCells(const uint8_t* p, int64_t fieldx, int64_t fieldy, LevelInfo& level) {
    constexpr int64_t cellBytes = Wide ? 2 : 1;
    uint8_t* field = reinterpret_cast<uint8_t*>(&level) + offsetof(LevelInfo, field);
#if defined(__SSE2__)
    if (fieldx % 8 == 0 && fieldy % 8 == 0 && SideBySideCellRemaps().complete)
        return StoreValidCellBlocks<Wide>(p, fieldx, fieldy, field);
#endif
    bool valid = true;
    for (int64_t y0 = 0; y0 < fieldy; y0 += CellBand) {
        const uint8_t* in = p + y0 * fieldx * cellBytes;
        uint8_t* out = field + y0 * sizeof(uint16_t);
        const int64_t rows = std::min(CellBand, fieldy - y0);
        valid &= rows == CellBand ? StoreCellBand<Wide, CellBand>(in, fieldx, rows, out)
                                  : StoreCellBand<Wide, 0>(in, fieldx, rows, out);
    }
    return valid;
}
}  // namespace

// The BODY chunk stores the playfield row by row, one byte per cell, or
// two (big endian) when encoding_16bit_field is set. The expected size
// doubles only for files of 2.0.0.0 and later, while the cell width
// follows the flag alone. Every cell is read; only those inside the
// 128 x 128 field are stored.
int64_t LoadLevel_BODY(TByteFile& f, int64_t size, LevelInfo& level) {
    const int64_t fieldx = level.fieldx > 0 ? level.fieldx : 0;
    const int64_t fieldy = level.fieldy > 0 ? level.fieldy : 0;
    const bool wide = level.encoding_16bit_field != 0;
    int64_t expected = fieldx * fieldy;
    if (wide && level.file_version >= ContainerFileVersion) expected *= 2;
    if (size != expected) {
        int64_t left = size;
        while (left > 0 && !f.Eof()) {
            uint32_t step = left > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(left);
            SkipBytes(f, step);
            left -= step;
        }
        return expected;
    }
    const std::array<uint16_t, CellTableSize>& mapped = MappedCells();
    const int64_t cellBytes = wide ? 2 : 1;
    const size_t bodyBytes = static_cast<size_t>(fieldx * fieldy * cellBytes);
    if (const uint8_t* p = f.PeekAtHand(bodyBytes)) {
        // A playfield that fits, without a number that needs a warning,
        // goes in at once; any other is read cell by cell below, in the
        // file's order, so that the warnings come in that order.
        if (fieldx <= MAX_LEV_FIELDX && fieldy <= MAX_LEV_FIELDY &&
            (wide ? StoreValidCells<true>(p, fieldx, fieldy, level) : StoreValidCells<false>(p, fieldx, fieldy, level))) {
            f.TakeAtHand(bodyBytes);
            return size;
        }
        // In place: the file's position moved on to each invalid cell
        // before its warning names the position.
        size_t taken = 0, at = 0;
        for (int64_t y = 0; y < fieldy; ++y) {
            for (int64_t x = 0; x < fieldx; ++x, at += size_t(cellBytes)) {
                const int32_t cell = wide ? p[at] << 8 | p[at + 1] : p[at];
                int32_t e;
                if (cell < NUM_FILE_ELEMENTS) {
                    e = mapped[size_t(cell)];
                } else {
                    f.TakeAtHand(at + size_t(cellBytes) - taken);
                    taken = at + size_t(cellBytes);
                    e = MapLevelElement(cell);
                }
                if (x < MAX_LEV_FIELDX && y < MAX_LEV_FIELDY) level.field[x][y] = static_cast<uint16_t>(e);
            }
        }
        f.TakeAtHand(at - taken);
        return size;
    }
    for (int64_t y = 0; y < fieldy; ++y) {
        for (int64_t x = 0; x < fieldx; ++x) {
            int32_t cell = f.ReadByte();
            if (wide) cell = cell << 8 | f.ReadByte();
            int32_t e = cell < NUM_FILE_ELEMENTS ? mapped[size_t(cell)] : MapLevelElement(cell);
            if (x < MAX_LEV_FIELDX && y < MAX_LEV_FIELDY) level.field[x][y] = static_cast<uint16_t>(e);
        }
    }
    return size;
}

namespace {
// The table the chunks are read into. A registered table (element_info,
// and the tables the script API registers for its LoadLevel) is read in
// place: its change page tokens can name its own pages, so working on it
// directly gives what the working copy and its copy back would, without
// two copies of 5.67 MB. Any other table goes through WorkElements, copied
// in first and back at the end. Either way FindCE and FindGE then see the
// descriptions the working table would hold.
class LoadTarget {
public:
    explicit LoadTarget(ElemInfoArr& elements)
        : elements_(elements), inPlace_(IsRegisteredElementTable(&elements[0], NUM_ELEMENT_ENTRIES)) {
        if (inPlace_)
            SetLoaderElements(&elements);
        else
            AssignElements(WorkElements, elements);
        RememberElementDescriptions(elements);  // a missing or rejected file ends with this
    }
    ~LoadTarget() { SetLoaderElements(nullptr); }
    LoadTarget(const LoadTarget&) = delete;
    LoadTarget& operator=(const LoadTarget&) = delete;

    ElemInfoArr& Table() { return LoaderElements(); }
    // What was read becomes the caller's.
    void Finish() {
        if (!inPlace_) AssignElements(elements_, WorkElements);
        RememberElementDescriptions(elements_);
    }

private:
    ElemInfoArr& elements_;
    bool inPlace_;
};

// Steps shared by the file and memory entry points once the file is open.
bool ReadOpenedLevel(TByteFile& f, LevelInfo& level, ElemInfoArr& elements, LoadTarget& target,
                     const std::string& fileName) {
    CurrentFileScope scope(&f);
    LevelProblemScope problems(fileName);
    bool result = false;
    const bool cut = f.Size() > MaxLevelFileSize;
    if (cut) {
        WriteMess("ERROR: level file \"" + fileName + "\" has " + GroupedNumber(static_cast<uint64_t>(f.Size())) +
                      " bytes; only the first " + GroupedNumber(MaxLevelFileSize) + " are read",
                  0);
        f.LimitReadSize(MaxLevelFileSize);
    }
    Outcome outcome = ReadLevelBody(f, level, fileName, result);
    if (cut) result = false;
    f.Close();
    problems.Finish();
    if (!LoadedChunkNames.empty()) LoadedChunkNames.erase(0, 1);  // the leading "," or blank
    if (outcome == Outcome::Rejected) return false;

    ClampFieldSize(level, fileName);
    // The fixes run on the table read, before it becomes the caller's.
    ApplyLevelVersionFixes(level, target.Table(), fileName);
    ApplyElementVersionFixes(level, target.Table(), fileName);
    target.Finish();
    // Elements read through the working table had their current page
    // pointed at its pages; the caller's table owns its own pages.
    OwnChangePages(elements, NUM_ELEMENT_ENTRIES);
    return result;
}

// Memory running out while a file is read is reported like the file's own
// problems; the caller's level may then hold part of the file.
bool OutOfMemory(const std::string& fileName) {
    WriteMess("ERROR: out of memory while reading level file \"" + fileName + "\"", 0);
    return false;
}
}  // namespace

bool LoadLevelFile(LevelInfo& level, ElemInfoArr& elements, const std::string& fileName) try {
    LoadTarget target(elements);

    // Any kind of directory entry counts as existing; opening then accepts
    // regular files only.
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0) {
        level.no_valid_file = 1;
        WriteMess("ERROR: cannot read level '" + fileName + "'", 0);
        return false;
    }

    LoadedChunkNames.clear();
    TByteFile f;
    f.OpenRead(fileName);  // a failure to open passes to the caller
    return ReadOpenedLevel(f, level, elements, target, fileName);
} catch (const std::bad_alloc&) {
    return OutOfMemory(fileName);
}

bool LoadLevelFromMemory(LevelInfo& level, ElemInfoArr& elements, std::vector<uint8_t> bytes,
                         const std::string& fileName) try {
    LoadTarget target(elements);
    LoadedChunkNames.clear();
    TByteFile f;
    f.OpenReadMemory(std::move(bytes));
    return ReadOpenedLevel(f, level, elements, target, fileName);
} catch (const std::bad_alloc&) {
    return OutOfMemory(fileName);
}
