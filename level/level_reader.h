// The level file reader.
//
// A level file is either the current chunked format (the "QRX1" container
// holding a "CAVE" level, then chunks to the end of the file) or an older
// file that starts with a 38-character text header carrying the marker
// "_FILE_VERSION_"; such files hold chunks from version 1.2 on and, before
// that, an 80-byte header and the playfield bytes with no chunk structure.
// A chunk is a four-character name, a 32-bit big-endian body size and the
// body. The reader knows each chunk kind by name through LevelChunkTable.
//
// Format problems are not exceptions: they are logged through WriteMess at
// level 0 ("ERROR: ..." / "WARNING: ...") and reading goes on. Only a file
// that exists but cannot be opened raises (EInOutError) to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/byte_file.h"
#include "level/level_records.h"

// Reads one chunk body of the given size and returns the bytes it consumed
// (some loaders return the size they expected instead, so that the reader
// reports a wrong size). Sizes are 64-bit: a chunk size is an unsigned
// 32-bit number, and the size a loader expects can be larger still.
using TChunkLoader = int64_t (*)(TByteFile& f, int64_t size, LevelInfo& level);

// One chunk kind: its name, its expected body size (AnyChunkSize when any
// size goes) and its loader.
struct CChunkInfo {
    char name[5];
    int32_t size;
    TChunkLoader load;
};
constexpr int32_t AnyChunkSize = -1;
constexpr int NumLevelChunkKinds = 20;
extern const CChunkInfo LevelChunkTable[NumLevelChunkKinds];
// The entry whose name equals name exactly (case included), or nullptr.
const CChunkInfo* FindLevelChunk(const std::string& name);

// Bounds on the work one file can cause. The writer produces about 300
// chunks at most and files far below 16 MiB; past these bounds a file is
// damaged or hostile, and the reader stops there instead of walking it to
// its end (with the result false, as for a file cut short). Problems met
// again and again are logged only the first few times (read_problems.h).
constexpr int MaxLevelFileChunks = 10000;
constexpr int64_t MaxLevelFileSize = int64_t{16} << 20;

// Reads fileName into level and elements. The caller resets both first
// (InitLevel); the reader changes only what the file sets, plus the flag
// no_valid_file, which it only ever sets. A registered element table
// (change_page_ref.h) is read in place; any other is copied into
// WorkElements first, the chunks fill WorkElements and it is copied back
// at the end, except for a missing or rejected file. Afterwards every
// element's change token names a page of elements itself, or is 0 when
// elements is no registered element table, and the descriptions FindCE and
// FindGE search are those of elements. Returns true only for a file with
// chunks read to its end without an exception. Memory running out is
// reported as the file's problem (false). Afterwards LoadedChunkNames lists
// the chunk names read, separated by ",".
bool LoadLevelFile(LevelInfo& level, ElemInfoArr& elements, const std::string& fileName);
// The same for level file bytes held in memory (tests, the fuzzer); fileName
// only names the file in messages.
bool LoadLevelFromMemory(LevelInfo& level, ElemInfoArr& elements, std::vector<uint8_t> bytes,
                         const std::string& fileName);

// Maps an element number read from a level file to the program's element
// numbering: 5 -> 32, 8 -> 80, 119 -> 616, 207..209 -> 617..619, 210 -> 0,
// 296 -> 620, and 732 or more -> 656 with a warning naming the read
// position of the level file being loaded (-1 while no level file is being
// read, e.g. for the script API's SetElement).
int32_t MapLevelElement(int32_t e);
// The read position of the level file being loaded, or -1.
int64_t LevelFileReadPosition();

// The fixed chunks of the current format.
int64_t LoadLevel_VERS(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_DATE(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_NAME(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_AUTH(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_BODY(TByteFile& f, int64_t size, LevelInfo& level);
