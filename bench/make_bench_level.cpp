// Writes the benchmark level: a 128 x 128 playfield whose cells follow a
// fixed pattern, through the program's own level writer, so that the
// level-scan programs and their twins read the same numbers:
//   make_bench_level FILE
// Cell (x, y) holds (31x + 17y + xy) mod 100, except that the numbers the
// reader maps to others (5 and 8) are written as 1, so that a twin reading
// the BODY chunk sees exactly the script's level.field.
#include <cstdio>
#include <exception>

#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_records.h"
#include "level/level_writer.h"

int BenchCell(int x, int y) {
    int v = (31 * x + 17 * y + x * y) % 100;
    return v == 5 || v == 8 ? 1 : v;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_level FILE\n");
        return 2;
    }
    SetLevelSaveClock([] { return DateInfo{2024, 1, 1}; });
    InitLevel(level, element_info);
    level.name = ReplaceString(level.name, "Benchmark field");
    level.author = ReplaceString(level.author, "Quillmark bench");
    level.fieldx = MAX_LEV_FIELDX;
    level.fieldy = MAX_LEV_FIELDY;
    for (int x = 0; x < MAX_LEV_FIELDX; ++x)
        for (int y = 0; y < MAX_LEV_FIELDY; ++y) level.field[x][y] = static_cast<uint16_t>(BenchCell(x, y));
    try {
        SaveLevelFile(level, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_bench_level: %s\n", e.what());
        return 1;
    }
    return 0;
}
