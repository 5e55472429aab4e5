// The reference writer of micro chunks: a copy of the level writer's
// first, entry-by-entry form, kept as the plain statement of the format's
// rule that the writer's plans (level/micro_chunk_writer.h) must keep. It
// reads one entry from the working record its list points into and writes
// it when its save mode asks for it (always, or when the value differs from
// its default), the way the format describes it. It must not change with
// the writer: the tests compare the plans, which read the records in place
// and skip records they can prove to be at their defaults, against it, and
// a reference that followed the writer's changes would agree with any
// fault they brought.
#pragma once

#include "level/byte_file.h"
#include "level/config_lists.h"

namespace reference {
// Writes one entry when its save mode asks for it and returns the bytes
// written. withElement puts the entry's owner_element in front as 2 bytes
// (ELEM chunks).
int SaveLevel_MicroChunk(TByteFile& f, pLevelFileConfigInfo entry, bool withElement);
}  // namespace reference
