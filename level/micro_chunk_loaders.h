// Loaders of the level file chunks made of micro chunks: INFO, ELEM, CONF,
// NOTE, CUSX and GRPX. Each has the reader's chunk loader signature, reads
// one chunk body of the given size and returns the bytes it consumed (the
// micro chunks, plus 2 for every element number read by itself). Each
// stops at the end of the file or as soon as that sum reaches the size; a
// sum beyond the size tells the reader that the body was malformed.
//
// Element settings go into the table the reader fills (LoaderElements:
// WorkElements, or the caller's table when it reads in place); change
// pages are written into that table's own pages.
#pragma once

#include <cstdint>

#include "level/byte_file.h"
#include "level/level_records.h"

// Level-wide settings (ConfigList_INFO).
int64_t LoadLevel_INFO(TByteFile& f, int64_t size, LevelInfo& level);
// Level settings stored per element: each micro chunk follows its element
// number (ConfigList_ELEM; CONF is the older form of player 80's settings).
int64_t LoadLevel_ELEM(TByteFile& f, int64_t size, LevelInfo& level);
int64_t LoadLevel_CONF(TByteFile& f, int64_t size, LevelInfo& level);
// One envelope: its element number, then its micro chunks. A number
// outside 620..623 stores into envelope 620. Starts from WorkEnvelope as
// the last envelope read, written or reset left it.
int64_t LoadLevel_NOTE(TByteFile& f, int64_t size, LevelInfo& level);
// One custom element: its number, its settings ending with the page
// count, then the micro chunks of its change pages, each page introduced
// by its page marker.
int64_t LoadLevel_CUSX(TByteFile& f, int64_t size, LevelInfo& level);
// One group element: its number, then its micro chunks.
int64_t LoadLevel_GRPX(TByteFile& f, int64_t size, LevelInfo& level);
