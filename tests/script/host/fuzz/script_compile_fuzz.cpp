// Fuzz target: any text compiled as a script by the main window's engine
// (preprocessor, compiler with the program's script API and libraries,
// loading of the byte code). A bad script gets messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/script/host/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost engine;
    engine.Compile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
