// libFuzzer target for the level file reader: any bytes, read as a level
// file into the global level and element table. Built only with clang
// (tests/level/CMakeLists.txt); run e.g.
//   build-clang/tests/level/level_file_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/message_sink.h"
#include "level/level_reader.h"
#include "level/version_numbers.h"

namespace {
// Messages are counted and dropped, so the log does not grow without end.
class NullLog : public MessageLog {
public:
    void AppendLine(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullLog log;
    SetMessageLog(&log);
    // The first byte picks the caller's field size, so that the 8-bit,
    // 16-bit and oversized BODY paths are all reachable.
    static const int32_t dims[][2] = {{64, 32}, {4, 3}, {2, 1}, {130, 2}, {65535, 65535}, {0, 5}, {-3, -4}, {128, 128}};
    uint8_t pick = size ? data[0] : 0;
    ClearLevelRecord(level);
    level.fieldx = dims[pick & 7][0];
    level.fieldy = dims[pick & 7][1];
    level.encoding_16bit_field = (pick & 8) ? 1 : 0;
    level.file_version = CurrentFileVersion;
    std::vector<uint8_t> bytes(data + (size ? 1 : 0), data + size);
    LoadLevelFromMemory(level, element_info, std::move(bytes), "fuzz.level");
    return 0;
}
