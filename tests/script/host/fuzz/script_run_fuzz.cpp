// Fuzz target: any text compiled as a script and, when it compiles, run
// against a fresh level within the engine's instruction and time budget
// (fuzz_host.h). A script ends with its result or a run-time error, never
// a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/message_sink.h"
#include "tests/level/fuzz/null_log.h"
#include "tests/script/host/fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullLog log;
    static FuzzHost engine;
    SetMessageLog(&log);
    if (engine.Compile(std::string_view(reinterpret_cast<const char*>(data), size))) engine.Run(true);
    return 0;
}
