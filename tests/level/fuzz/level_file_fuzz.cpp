// Fuzz target: any bytes, read as a level file into the global level and
// element table. The reader must report what it cannot use and never
// crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/message_sink.h"
#include "level/level_reader.h"
#include "tests/level/fuzz/fresh_level.h"
#include "tests/level/fuzz/null_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullLog log;
    SetMessageLog(&log);
    // The field size the caller leaves in the record matters to a BODY
    // chunk that comes before INFO (or without it). The input's length
    // picks one, so that the 8-bit, 16-bit and oversized BODY paths are
    // all reached while the input itself stays a plain level file.
    static const int32_t dims[][2] = {{64, 32}, {4, 3}, {2, 1}, {130, 2}, {65535, 65535}, {0, 5}, {-3, -4}, {128, 128}};
    ResetToFreshLevel();
    level.fieldx = dims[size & 7][0];
    level.fieldy = dims[size & 7][1];
    level.encoding_16bit_field = (size & 8) ? 1 : 0;
    LoadLevelFromMemory(level, element_info, std::vector<uint8_t>(data, data + size), "fuzz.level");
    return 0;
}
