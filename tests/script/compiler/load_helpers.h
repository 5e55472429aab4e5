// Loading a compiled image into the executer for compiler tests. The
// compiler's and the virtual machine's headers both define some engine
// names (attribute types among them), so no test file includes both: this
// header speaks in plain values only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LoadedImage {
    bool Loaded = false;
    int Error = 0;  // TPSError code when not loaded
    std::string ErrorParam;
    uint32_t ProcCount = 0;
    uint32_t TypeCount = 0;
    uint32_t GlobalCount = 0;
    uint32_t MainProc = 0;
    std::vector<std::string> Names;  // looked up with FindIndex
    std::vector<int32_t> ProcIndexes;
    std::vector<int32_t> TypeIndexes;
    std::vector<int32_t> GlobalIndexes;
};

// Loads the image into a new executer and looks each name up as a
// procedure, a type and a global. Every native routine the image imports
// by name is first registered as a routine that does nothing, so that the
// load checks what the compiler wrote, not which routines this executer
// provides; stubNatives off loads with the executer's own routines only.
LoadedImage LoadIntoExecuter(const std::string& image, const std::vector<std::string>& names = {},
                             bool stubNatives = true);
