// Fuzz target: a level file read, saved, read again and saved again. The
// two saved files must be byte for byte the same: whatever the reader
// makes of a file, the writer stores it so that it reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "level/level_reader.h"
#include "level/level_writer.h"
#include "level/version_numbers.h"
#include "tests/level/fuzz/fresh_level.h"
#include "tests/level/fuzz/null_log.h"

namespace {
// Saving stamps the versions the program writes (SaveLevelFile does; the
// date it stamps is left as read, so that both saves agree on it).
std::vector<uint8_t> ReadAndSave(std::vector<uint8_t> bytes) {
    ResetToFreshLevel();
    LoadLevelFromMemory(level, element_info, std::move(bytes), "fuzz.level");
    level.file_version = CurrentFileVersion;
    level.game_version = CurrentGameVersion;
    return BuildLevelFileBytes(level);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullLog log;
    SetMessageLog(&log);
    std::vector<uint8_t> first = ReadAndSave(std::vector<uint8_t>(data, data + size));
    std::vector<uint8_t> second = ReadAndSave(first);
    if (first != second) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        std::fprintf(stderr, "saved files differ at byte %zu (%zu and %zu bytes)\n", at, first.size(), second.size());
        std::abort();
    }
    return 0;
}
