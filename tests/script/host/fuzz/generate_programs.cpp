// Writes generated programs (program_generator.h) into a folder, checking
// that each compiles with the fuzz targets' engine:
//   generate_programs OUTPUT_DIR COUNT [FIRST_SEED]
// writes gen_SEED.pas for COUNT seeds from FIRST_SEED (default 1), and
// gen_SEED.failed for a program that does not compile. The tier
// differential target's seed corpus is made with it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/level/fuzz/null_log.h"
#include "tests/script/host/fuzz/fuzz_host.h"
#include "tests/script/host/fuzz/program_generator.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR COUNT [FIRST_SEED]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const uint64_t count = std::strtoull(argv[2], nullptr, 10);
    const uint64_t first = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    std::filesystem::create_directories(out);
    NullLog log;
    SetMessageLog(&log);
    FuzzHost engine(true);
    int failed = 0;
    for (uint64_t seed = first; seed < first + count; ++seed) {
        const std::string text = GenerateProgram(seed);
        if (!engine.Compile(text)) {
            std::fprintf(stderr, "seed %llu: does not compile\n", static_cast<unsigned long long>(seed));
            for (uint32_t m = 0; m < engine.host.GetCompilerMessageCount(); ++m)
                std::fprintf(stderr, "  %s\n", engine.host.GetCompilerMessageText(m).c_str());
            std::ofstream(out / ("gen_" + std::to_string(seed) + ".failed"), std::ios::binary) << text;
            ++failed;
            continue;
        }
        std::ofstream(out / ("gen_" + std::to_string(seed) + ".pas"), std::ios::binary) << text;
    }
    return failed ? 1 : 0;
}
