// Chunk loaders that LevelChunkTable names besides the fixed chunks of the
// reader: the chunks made of micro chunks (INFO, ELEM, CONF, NOTE, CUSX,
// GRPX) and the fixed-layout chunks of older game versions (HEAD, CONT,
// CNT2, CNT3, CUS1..CUS4, GRP1). Each has the TChunkLoader signature.
// HEAD is also called directly for the header of version 1.0 and 1.1
// files, with size 80.
#pragma once

#include <cstdint>

#include "level/byte_file.h"
#include "level/level_records.h"
#include "level/micro_chunk_loaders.h"  // INFO, ELEM, CONF, NOTE, CUSX, GRPX

int64_t LoadLevel_HEAD(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CONT(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CNT2(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CNT3(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CUS1(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CUS2(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CUS3(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CUS4(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_GRP1(TByteFile& f, int64_t size, LevelInfo& level);
