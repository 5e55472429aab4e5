// Compiles scripts with the fuzz targets' engine and writes the byte code
// of each that compiles into a folder, named after the script:
//   fuzz_image_seeds OUTPUT_DIR SCRIPT...
// The image fuzz target's seeds are made with it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/script/host/fuzz/fuzz_host.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SCRIPT...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    FuzzHost engine;
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!engine.Compile(text)) {
            std::fprintf(stderr, "%s: does not compile\n", argv[i]);
            for (uint32_t m = 0; m < engine.host.GetCompilerMessageCount(); ++m)
                std::fprintf(stderr, "  %s\n", engine.host.GetCompilerMessageText(m).c_str());
            ++failed;
            continue;
        }
        std::ofstream(out / (std::filesystem::path(argv[i]).stem().string() + ".image"), std::ios::binary)
            << engine.Image();
    }
    return failed ? 1 : 0;
}
