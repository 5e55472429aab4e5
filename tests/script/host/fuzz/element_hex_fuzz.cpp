// Fuzz target: the script API's SetElement with any element number and
// any text as the element's hex settings. Bad text raises the API's
// exception. Whatever was applied to a custom or group element must then
// save, and the saved level must read back stable: the reader normalises
// what a script may leave (a trigger player of 0 reads as any player), so
// the file saved after one read must save again byte for byte the same.
// The settings of any other element are in no chunk of a level file, so
// for those the target only applies them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/exceptions.h"
#include "level/level_reader.h"
#include "level/level_writer.h"
#include "script/host/script_api_routines.h"
#include "tests/level/fuzz/fresh_level.h"
#include "tests/level/fuzz/null_log.h"

namespace {
std::vector<uint8_t> ReadAndSave(const std::vector<uint8_t>& bytes) {
    ResetToFreshLevel();
    LoadLevelFromMemory(level, element_info, bytes, "fuzz.level");
    return BuildLevelFileBytes(level);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullLog log;
    SetMessageLog(&log);
    if (size < 2) return 0;
    // The first two bytes are the element number (signed).
    const int32_t element = static_cast<int16_t>(data[0] << 8 | data[1]);
    const int32_t changed = element < 0 ? -1 : MapLevelElement(element);
    const bool saved = IsCustomElement(changed) || IsGroupElement(changed);
    if (saved)
        ResetToFreshLevel();
    else if (changed >= 0)
        ResetToFreshElement(changed);
    try {
        SetElement(element, std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    } catch (const Exception&) {
    }
    if (!saved) return 0;
    const std::vector<uint8_t> once = ReadAndSave(BuildLevelFileBytes(level));
    if (ReadAndSave(once) != once) {
        std::fprintf(stderr, "the level saved after SetElement does not read back stable\n");
        std::abort();
    }
    return 0;
}
