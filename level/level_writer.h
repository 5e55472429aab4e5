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
// replaces the target atomically (core/atomic_file.h): a failure at any
// step leaves the old file as it was and raises EInOutError. The shell's
// saves, with their backups and the batch's grouped flushes, build the
// same bytes (BuildLevelSave) and replace the file themselves
// (app/save_pipeline.h).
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

#include <cstdint>
#include <functional>
#include <string>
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
void SaveLevelFile(LevelInfo& level, const std::string& fileName);
// Logs that fileName was saved, as SaveLevelFile does.
void ReportLevelSaved(const std::string& fileName);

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

// A save in two halves: the file's bytes with the stamps of a save made
// now, and, once the file is in place, the stamps taken into the level
// (with LevelChanged := false), so that a save that fails leaves the level
// as it was.
struct LevelFileImage {
    std::vector<uint8_t> bytes;
    LevelFileStamps stamps;
};
LevelFileImage BuildLevelSave(const LevelInfo& level);
void TakeSaveStamps(LevelInfo& level, const LevelFileStamps& stamps);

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
