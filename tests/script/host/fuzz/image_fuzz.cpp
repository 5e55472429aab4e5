// Fuzz target: any bytes loaded as a byte-code image into the main
// window's engine (its natives and classes bound) and, when they load, run
// within the engine's budget. The loader checks what it reads, and the
// executer what it runs: a bad image is refused or ends with a run-time
// error, never a crash. The program's level records stay unbound, as only
// the compiler's own type declarations may be bound to them.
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
    if (engine.LoadImage(std::string_view(reinterpret_cast<const char*>(data), size))) engine.Run(false);
    return 0;
}
