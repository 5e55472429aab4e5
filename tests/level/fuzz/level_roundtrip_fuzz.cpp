// Fuzz target: a level file read, saved, read again and saved again. The
// two saved files must be byte for byte the same: whatever the reader
// makes of a file, the writer stores it so that it reads back unchanged.
//
// One thing the format itself cannot keep: the eight-bit content chunk of
// older files stores its cells as they are, so a cell may hold an old
// element number that has a newer one (8 for 80, say). Every other chunk
// translates such numbers on reading, so no file can store the old number
// again: a save writes 8 and the next read makes it 80. The first read's
// contents are brought to what the file will hold before the first save.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "level/level_reader.h"
#include "level/level_records.h"
#include "level/level_writer.h"
#include "level/version_numbers.h"
#include "tests/level/fuzz/fresh_level.h"
#include "tests/level/fuzz/null_log.h"

namespace {
// Each content cell as a save and a read give it back: the old element
// numbers a file can no longer hold become their newer numbers.
void StoreContentsAsTheFileWill() {
    for (TContent& content : level.yamyam_content)
        for (auto& column : content.e)
            for (int32_t& cell : column)
                if (cell >= 0 && cell < NUM_FILE_ELEMENTS) cell = MapLevelElement(cell);
}

// Saving stamps the versions the program writes (SaveLevelFile does; the
// date it stamps is left as read, so that both saves agree on it).
std::vector<uint8_t> ReadAndSave(std::vector<uint8_t> bytes) {
    ResetToFreshLevel();
    LoadLevelFromMemory(level, element_info, std::move(bytes), "fuzz.level");
    StoreContentsAsTheFileWill();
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
